// TVMWordList: construction, rows, the frequency order, the comparison with a base
// word and the holder link. Grid and sorting: wordlist_grid.cpp; streams:
// wordlist_stream.cpp; lemmas, merging, import and clusters: wordlist_lemmas.cpp;
// compounds: wordlist_compounds.cpp.
#include "wordlist_stuff/wordlist.h"

#include <algorithm>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/wordlist_texts.h"

namespace {
// This is a step between reports, not the threshold for showing them: a list of 3000 rows passes
// kProgressRows but reports a percentage only at row 0.
constexpr int32_t kPercentEvery = 4096;

bool progressVisible() {
    const TProgressClass* p = Velmor_minimal_progress::Progress();
    return p && !p->IsHidden();
}

TGridHeading heading(const char16_t* caption, int32_t col, int32_t width, uint8_t alignment,
                     uint8_t numberKind = 0, int8_t kind = kColumnStandard) {
    TGridHeading h;
    h.caption = caption;
    h.true_column = col;
    h.width = width;
    h.alignment = alignment;
    h.number_kind = numberKind;
    h.computed_kind = kind;
    return h;
}

// Whether order lists the rows by their keys, highest first (each key holds its row's
// index, so that keys falling all the way mean each row once: the order the sort makes).
bool orderFollowsKeys(const std::vector<int32_t>& order, const std::vector<uint64_t>& keys) {
    if (order.size() != keys.size()) return false;
    uint64_t previous = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t row = order[i];
        // The order may have been read with the list, so each index is checked before it is used
        // to address keys.
        if (row < 0 || static_cast<size_t>(row) >= keys.size()) return false;
        const uint64_t k = keys[static_cast<size_t>(row)];
        if (i > 0 && k >= previous) return false;
        previous = k;
    }
    return true;
}
}  // namespace

TWordlistSettingsRec IWordlistHolderLink::WordlistSettings() const {
    TWordlistSettingsRec r;
    Velbuf::GetWordlistSettings(r);
    return r;
}

TVMWordList::TVMWordList(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
                         int32_t signature, TVelmorianList ListType)
    : TVMEldestSister(APatrao, TheEntriesClass ? TheEntriesClass : &EntryClassOf<TWordlistEntry>,
                      signature, ListType, kAlphabeticalWindow) {
    SetVersionNumber(kStreamVersion);
    TGridHeaderList h;
    h.Add(heading(u"N", kColN, 50, 1));
    h.Add(heading(u"Word", kColWord, 160, 0));
    h.Add(heading(u"Freq.", kColFreq, 70, 1));
    h.Add(heading(u"%", kColPercent, 60, 1, 2));
    h.Add(heading(u"Texts", kColTexts, 60, 1));
    h.Add(heading(u"%", kColTextsPercent, 60, 1, 2));
    h.Add(heading(u"Dispersion", kColDispersion, 70, 1, 2));
    h.Add(heading(u"Lemmas", kColLemmas, 160, 0));
    h.Add(heading(u"Set", kColSet, 60, 0, 0, kColumnSet));
    SetGridHeadings(h);
    StoredListInfo().SetHasDispersionData(ListType == kListTypeWordlist);
    SetSortSettingsToDefault(true);
}

TVMWordList::~TVMWordList() = default;

// ---------------------------------------------------------------- rows

TWordlistEntry* TVMWordList::WordlistEntry(int32_t ARow) const {
    // The cast is unchecked. Every class given as TheEntriesClass must therefore make rows that
    // derive from TWordlistEntry.
    return static_cast<TWordlistEntry*>(Get(ARow));
}

int32_t TVMWordList::AddWord(const std::u16string& w, int32_t freq, int32_t n_texts,
                             float dispersion, const std::u16string& prefix,
                             const std::u16string& suffix) {
    TWordlist_entry_rec d;
    d.w = w;
    d.freq = freq;
    d.n_texts = n_texts;
    d.dispersion = dispersion;
    d.prefixo = prefix;
    d.suffixo = suffix;
    // The range is widened here, but the new row's place by frequency is not worked out:
    // AdjustEntryCount puts it last until DoAnyFreqSorting runs.
    NoteFrequency(freq);
    return Add(std::make_unique<TWordlistEntry>(this, std::move(d)));
}

TWordlist_entry_rec TVMWordList::WordlistData(bool ByFrequency, int32_t ARow) {
    // A row number outside the order comes back unchanged, finds no row below and so ends as the
    // empty record.
    if (ByFrequency) ARow = Converted_Freq_Overall(ARow, kFrequencyWindow);
    const TWordlistEntry* e = WordlistEntry(ARow);
    return e ? e->data : TWordlist_entry_rec();
}

int64_t TVMWordList::LemmaFrequency(int32_t ARow) const {
    const TWordlistEntry* e = WordlistEntry(ARow);
    if (!e) return 0;
    return e->OwnFrequency() + e->JoinedFormsFrequency();
}

int32_t TVMWordList::CorrectFreq(int32_t ARow, bool Afull_lemma_processing) const {
    const TWordlistEntry* e = WordlistEntry(ARow);
    if (!e) return 0;
    if (!Afull_lemma_processing) return e->data.freq;
    // The 64-bit total is cut to the range of the result: 2,000,000,000 with joined forms of
    // 500,000,000 gives 2,147,483,647 instead of wrapping to a negative number.
    return static_cast<int32_t>(std::clamp<int64_t>(LemmaFrequency(ARow), INT32_MIN, INT32_MAX));
}

int64_t TVMWordList::ComputedCurrentTokens() const {
    int64_t n = 0;
    // This adds data.freq and not LemmaFrequency: a joined form that is still a row is added in
    // its own turn, and would count twice if its head brought it in too.
    for (int32_t i = 0; i < Count(); ++i)
        if (const TWordlistEntry* e = WordlistEntry(i)) n += e->data.freq;
    return n;
}

void TVMWordList::AddASpaceToWordNumber(int32_t n) {
    TWordlistEntry* e = WordlistEntry(n);
    if (!e) return;
    std::u16string w = e->data.w.Str();
    // The added character has no width, so the word looks the same in the grid while its stored
    // string is different.
    w.push_back(u'\u200B');
    e->data.w = w;
    MarkEdited(kColWord);
}

void TVMWordList::DeleteAllTaggedWords(bool deleting_marked_words) {
    for (int32_t i = 0; i < Count(); ++i) {
        const TWordlistEntry* e = WordlistEntry(i);
        if (!e) continue;
        const std::u16string s = e->GetAWordPlusAffixesAsString(i, kColWord);
        const bool tagged =
            s.find(u'<') != std::u16string::npos && s.find(u'>') != std::u16string::npos;
        // The mark is set on every row, tagged or not, so deletion marks made earlier do not
        // survive this call.
        SetDeleted(i, tagged == deleting_marked_words);
    }
}

void TVMWordList::Remove(int32_t index) { TVMEldestSister::Remove(index); }

// ---------------------------------------------------------------- frequency order

void TVMWordList::NoteFrequency(int32_t freq) {
    // The range only ever widens here. It starts at INT32_MAX and 0, so a first frequency of 12
    // makes both ends 12, and an untouched range has its lowest above its highest. Removing a row
    // does not narrow it; ResetFrequencyRange sets both ends outright.
    fLowestFreq = std::min(fLowestFreq, freq);
    fHighestFreq = std::max(fHighestFreq, freq);
}

void TVMWordList::ResetFrequencyRange(int32_t lowest, int32_t highest) {
    fLowestFreq = lowest;
    fHighestFreq = highest;
}

// The framework calls this after every change of the row count. One row appended goes
// last in the frequency order; any other change leaves the order to be made again
// before it is next used (an old index could point past the rows).
void TVMWordList::AdjustEntryCount() {
    TVMEldestSister::AdjustEntryCount();
    const size_t n = static_cast<size_t>(Count());
    if (n == 0) {
        fFreqNums.clear();
        fFreqNumsStale = false;
    } else if (!fFreqNumsStale && n == fFreqNums.size() + 1) {
        // With four entries and five rows, index 4 is added at the end whatever its frequency. The
        // order still counts as current, so FreqNums() will not sort it; code that adds rows and
        // needs true frequency order has to call DoAnyFreqSorting.
        fFreqNums.push_back(static_cast<int32_t>(n - 1));
    } else if (n != fFreqNums.size()) {
        // Once set, the flag outlasts later additions, even when the counts agree again: removing
        // one row and adding another leaves the sizes equal but the indexes wrong. In this method
        // only an emptied list clears it.
        fFreqNumsStale = true;
    }
}

void TVMWordList::rebuildFreqNumsIfStale() {
    // The size is compared as well as the flag, so an order of the wrong length is remade even if
    // nothing marked it stale.
    if (fFreqNumsStale || fFreqNums.size() != static_cast<size_t>(Count())) DoAnyFreqSorting();
}

const std::vector<int32_t>& TVMWordList::FreqNums() {
    rebuildFreqNumsIfStale();
    return fFreqNums;
}

// Makes the order from LemmaFrequency, so a head is placed by its total with joined forms and not
// by the frequency in its own record. The rows themselves do not move; only fFreqNums changes.
void TVMWordList::DoAnyFreqSorting() {
    TVMEldestSister::DoAnyFreqSorting();
    const int32_t n = Count();
    fFreqNumsStale = false;
    if (n == 0) {
        fFreqNums.clear();
        return;
    }
    // Both later exits put the old busy state back, and a new early return after this point must
    // do the same.
    const int32_t oldBusy = busy_state;
    busy_state = 3;
    const bool messages = n > kProgressRows && progressVisible();
    if (messages) ReportProgressShortMessage(U16(Wordlist_texts::_VMFrequencyInput));
    // Frequency in the high half and row index in the low half: one descending sort
    // gives descending frequency with the higher row index first on a tie.
    std::vector<uint64_t> keys(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (messages && i % kPercentEvery == 0)
            ReportProgressPercent(static_cast<int32_t>(int64_t{i} * 100 / n));
        const int64_t f = std::clamp<int64_t>(LemmaFrequency(i), INT32_MIN, INT32_MAX);
        // Flipping the top bit makes unsigned order match signed order: 5 becomes 0x80000005 and
        // -1 becomes 0x7FFFFFFF, so -1 sorts below 5. Without it, negative frequencies would come
        // out highest.
        const uint32_t biased = static_cast<uint32_t>(f) ^ 0x80000000u;
        // Rows 2 and 7, both of frequency 5, get keys that differ only in the low half, so row 7
        // comes first. Since no two keys are equal, the unstable std::sort still gives one fixed
        // result.
        keys[static_cast<size_t>(i)] = (uint64_t{biased} << 32) | static_cast<uint32_t>(i);
    }
    // An order that is already this one (read with the list, or made before a sort that
    // moved no row) stands.
    if (!messages && orderFollowsKeys(fFreqNums, keys)) {
        frequency_order_ready = true;
        busy_state = oldBusy;
        return;
    }
    if (messages) ReportProgressShortMessage(U16(Wordlist_texts::_VMFrequencySort));
    std::sort(keys.begin(), keys.end(), std::greater<uint64_t>());
    if (messages) ReportProgressShortMessage(U16(Wordlist_texts::_VMFrequencyOutput));
    fFreqNums.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (messages && i % kPercentEvery == 0)
            ReportProgressPercent(static_cast<int32_t>(int64_t{i} * 100 / n));
        // The low half of the key is the row index, so the sorted keys give the order directly
        // without going back to the rows.
        fFreqNums[static_cast<size_t>(i)] =
            static_cast<int32_t>(keys[static_cast<size_t>(i)] & 0xFFFFFFFFu);
    }
    frequency_order_ready = true;
    busy_state = oldBusy;
}

int32_t TVMWordList::Converted_Freq_Overall(int32_t ARow, TGrid_alternatives window) {
    // In any other window, or before a frequency order exists, grid rows and list rows are the
    // same and the number passes through.
    if (window != kFrequencyWindow || !frequency_order_ready) return ARow;
    rebuildFreqNumsIfStale();
    if (ARow < 0 || ARow >= static_cast<int32_t>(fFreqNums.size())) return ARow;
    return fFreqNums[static_cast<size_t>(ARow)];
}

int32_t TVMWordList::ConvertedToFrequency(int32_t ARow, TGrid_alternatives window) {
    if (window != kFrequencyWindow || !frequency_order_ready) return ARow;
    rebuildFreqNumsIfStale();
    // This is the inverse of Converted_Freq_Overall: with the order {3, 0, 2, 1}, grid row 1 shows
    // row 0, and row 0 converts back to 1. It searches from the start on each call, while the
    // other direction is a single lookup, so calling it for every row costs the square of the row
    // count.
    const auto it = std::find(fFreqNums.begin(), fFreqNums.end(), ARow);
    return it == fFreqNums.end() ? ARow : static_cast<int32_t>(it - fFreqNums.begin());
}

int32_t TVMWordList::Cumulative_distinguisher() { return GridKind() == kFrequencyWindow ? 2 : 1; }

// ---------------------------------------------------------------- the base word

void TVMWordList::SetBaseWord(const std::u16string& w, const std::u16string& prefix,
                              const std::u16string& suffix) {
    fBaseWord = w;
    fBasePrefix = prefix;
    fBaseSuffix = suffix;
}

int TVMWordList::CompareWithBaseWord(int32_t ARow) const {
    const TWordlistEntry* e = WordlistEntry(ARow);
    // A missing row counts as greater than the base word and never as equal to it.
    if (!e) return 1;
    const IWordComparison& cmp = WordComparison();
    int r = cmp.Compare(e->data.w.View(), fBaseWord, false);
    // The mode is tested bit by bit: 4 still compares prefixes, and 5 (1 + 4) skips both. The
    // prefix is decided before the suffix, which matters only when word and prefix are both equal.
    if (r == 0 && (affix_ignore_mode & kPrefixesIgnored) == 0)
        r = cmp.Compare(e->data.prefixo.View(), fBasePrefix, false);
    if (r == 0 && (affix_ignore_mode & kSuffixesIgnored) == 0)
        r = cmp.Compare(e->data.suffixo.View(), fBaseSuffix, false);
    return r;
}

void TVMWordList::SetBase(int32_t level, const TVMBaseListObject& pivot) {
    TVMEldestSister::SetBase(level, pivot);
    // The three strings are copied out of the pivot, so later comparisons do not depend on that
    // row staying in its place while others move.
    SetBaseWord(std::u16string(pivot.MainWordAsPointer()), pivot.MainWordPrefix(),
                pivot.MainWordSuffix());
}

// ---------------------------------------------------------------- holder

IWordlistHolderLink* TVMWordList::HolderLink() const {
    // The result is null when there is no holder and also when the holder does not implement the
    // link, so every caller tests it before use.
    return dynamic_cast<IWordlistHolderLink*>(Patrao());
}

TWordlistSettingsRec TVMWordList::CurrentWordlistSettings() const {
    if (const IWordlistHolderLink* link = HolderLink()) return link->WordlistSettings();
    TWordlistSettingsRec r;
    Velbuf::GetWordlistSettings(r);
    return r;
}

bool TVMWordList::BasedOnOneTextFile() {
    const IWordlistHolderLink* link = HolderLink();
    // Without a link the answer is false: an unknown number of texts is not taken for one.
    return link && link->StatisticsTextCount() == 1;
}

bool TVMWordList::DataHasAssociatedIndexData() {
    const IWordlistHolderLink* link = HolderLink();
    return link && link->HasIndexOpen();
}

void TVMWordList::RecomputeTokens() {
    // The total is computed only when there is a link to receive it, as it takes a pass over all
    // rows.
    if (IWordlistHolderLink* link = HolderLink())
        link->SetTokensUsedInWordlist(ComputedCurrentTokens());
}

void TVMWordList::AdjustStopListWordLengths(const TVMBaseListObject* AObject) {
    if (!AObject) return;
    // Lengths above 50 share the last slot, so a word of 63 characters is counted under 50. The
    // array must have at least 51 elements.
    const int32_t len = std::clamp(AObject->MainWordLength(), 0, 50);
    // The slot grows by the word's frequency, not by one, so it counts running words and not
    // different words.
    stoplist_word_lengths[static_cast<size_t>(len)] += AObject->MainWordFrequency();
}

TCloudDatum TVMWordList::GetNextCloudDatum() {
    // The cursor moves on with every call, even past the last row, where an empty datum is
    // returned. It must be set back before another pass.
    const int32_t cursor = cloud_position++;
    // The cursor counts places in the window shown: in the frequency window the data come most
    // frequent first, in the alphabetical one in row order. The last field returned is the place
    // counted from 1.
    const int32_t row = Converted_Freq_Overall(cursor, GridKind());
    const TWordlistEntry* e = cursor < Count() ? WordlistEntry(row) : nullptr;
    if (!e) return {};
    return {e->data.w.Str(), static_cast<double>(e->data.freq), cursor + 1};
}
