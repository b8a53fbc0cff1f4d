// The pass driver and one pass of the key-word comparison.
#include "prominor_stuff/kw_passes.h"

#include <cmath>
#include <exception>

#include "foundation/lists/lem_match_stop_lists.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "prominor_stuff/kw_affix_variants.h"
#include "prominor_stuff/kw_texts.h"

namespace Kw_compare {
namespace {

// Without a progress object the call does nothing, so the passes can also run with no progress
// display.
void reportPercent(int32_t percent) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ThisPercent(percent);
}

void showMessage(const char* text) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressShortMessage(U16(text));
}

// The lemma check comes first, so the stop check meets the rows as the lemma check left them. Each
// list's load flag is taken from the settings of the current tool.
void applyLemmaAndStopLists(TKeyWordList& kw, const TKWListFilters& f) {
    if (!f.lists || kw.Count() == 0) return;
    const uint8_t tool = My_types_mini::current_tool_var;
    if (f.use_lemma_list)
        kw.CheckLemmas(*f.lists, kLemmaWhileComputing,
                       Velbuf::GetLemmaListSettings(tool).LoadFlag() != 0, false);
    if (f.use_stop_list) kw.CheckStops(*f.lists, Velbuf::GetStopListSettings(tool).LoadFlag() != 0);
}

// Strongest first. The key-word list's number keys put the highest value first on an
// ascending level (keyword_list_sort.cpp), so that is the level's direction here.
void sortStrongestFirst(TKeyWordList& kw, int32_t column) {
    // The direction left by an earlier sort is not known here, so the level is toggled until it
    // reads ascending, and only then are the rows sorted. The last argument of DoASort is the
    // index of the last row.
    kw.SetSortLevelsAvailable(0);
    kw.Set1Sort(0, column, false);
    while (!kw.GetSortAscending(0)) kw.ToggleASortAscends(0);
    kw.DoASort(column, 0, kw.Count() - 1);
}
}  // namespace

namespace {
// FNV-1a over the units' bytes, the length mixed in.
uint64_t wordHash(const std::u16string& w) {
    uint64_t h = 1469598103934665603ull ^ w.size();
    // Both bytes of a unit enter the hash, the low one first, so units that differ only in the
    // high byte still hash differently at that step.
    for (char16_t c : w) {
        h = (h ^ (c & 0xFFu)) * 1099511628211ull;
        h = (h ^ (c >> 8)) * 1099511628211ull;
    }
    return h;
}
}  // namespace

// Linear probing from the hash's home slot. It returns the slot that holds w or, if w is absent,
// the free slot where it belongs. The loop has no other end, so at least one slot must be free,
// which Find ensures by growing first. The mask replaces a modulo only because the table size is a
// power of two (1024, then doubled).
TKWWordFinds::TSlot* TKWWordFinds::slotOf(uint64_t hash, const std::u16string& w) {
    const size_t mask = fSlots.size() - 1;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        TSlot& slot = fSlots[i];
        if (!slot.used) return &slot;
        // Hash and length are compared first, so the units are read only for a likely match; the
        // final comparison keeps two words with equal hashes apart.
        if (slot.hash == hash && slot.length == w.size() &&
            fUnits.compare(slot.start, slot.length, w) == 0)
            return &slot;
    }
}

// Doubles the table and places each used slot again by its stored hash. The words are distinct, so
// a free slot is enough and no text is compared. fUnits is not touched, which keeps the start
// offsets valid. Slot pointers taken earlier do not survive this.
void TKWWordFinds::grow() {
    std::vector<TSlot> old = std::move(fSlots);
    fSlots.assign(old.empty() ? 1024 : old.size() * 2, TSlot{});
    const size_t mask = fSlots.size() - 1;
    for (const TSlot& s : old) {
        if (!s.used) continue;
        size_t i = static_cast<size_t>(s.hash) & mask;
        while (fSlots[i].used) i = (i + 1) & mask;
        fSlots[i] = s;
    }
}

// Answers from the table or, on the first request, from the list's own search. Failed searches are
// stored too, so a word absent from the list is searched for once.
int32_t TKWWordFinds::Find(TVMWordList& list, const std::u16string& w) {
    // Case sensitivity can change which row a word finds, so a change of it empties the table just
    // as another list does.
    if (&list != fList || list.case_sensitive != fCaseSensitive) {
        Forget();
        fList = &list;
        fCaseSensitive = list.case_sensitive;
    }
    // Kept at most half full; words beyond what the offsets hold are not kept.
    if (2 * (fUsed + 1) > fSlots.size()) grow();
    const uint64_t hash = wordHash(w);
    // Taken after any growth, because growing replaces the slots this points into. The same slot
    // is filled below if the word is new.
    TSlot* slot = slotOf(hash, w);
    if (slot->used) return slot->row;
    const int32_t row = list.Find_Word(w);
    // Offsets are 32-bit. A word that no longer fits still gets its answer, but is searched for
    // again next time.
    if (fUnits.size() + w.size() > UINT32_MAX) return row;
    *slot = TSlot{hash, static_cast<uint32_t>(fUnits.size()), static_cast<uint32_t>(w.size()), row,
                  true};
    // Appended after the slot is written, since the slot's start is the size of fUnits before this
    // word.
    fUnits += w;
    ++fUsed;
    return row;
}

// With no slots left, the next Find grows the table to 1024 before it probes. Clearing fList makes
// that Find record its list and case setting afresh.
void TKWWordFinds::Forget() {
    fSlots.clear();
    fUnits.clear();
    fUsed = 0;
    fList = nullptr;
}

TKWComparison::TKWComparison(TVMWordList* text, TVMWordList* reference, TKeyWordList* kw_list,
                             TKWRunState* run, bool affix_matching, int32_t n_texts)
    : fLists{text, reference},
      fKW(kw_list),
      fRun(run),
      fAffixMatching(affix_matching),
      fNTexts(n_texts) {}

// Judges a record in stages: totals and keyness must be usable, then p must be within the limit,
// then positive words must also reach both minimums. Limits are inclusive, so with max_p_value
// 0.05 a p of exactly 0.05 passes.
bool TKWComparison::accepted(const TKeyword_entry_rec& rec) const {
    const TVM_prominor_settings_type32& s = fKW->KWSettings;
    // No total, no statistic: the word is not judged at all.
    if (Maths_routines::TotalOrComputed(totals[0], s.computed_tokens) <= 0 ||
        Maths_routines::TotalOrComputed(totals[1], s.computed_tokens) <= 0 ||
        std::isnan(rec.keyness))
        return false;
    const long double p = Maths_routines::Dalvero(rec.keyness);
    // Written as a negated comparison so that a NaN p is refused as well; p > max would let it
    // through.
    if (!(std::fabs(p) <= s.max_p_value)) return false;
    if (rec.is_negative) return true;  // the two minimums are for positive key words
    return rec.log_ratio >= s.min_log_ratio && rec.BIC >= s.min_bic;
}

// Steps 7 to 9 of a row: the walked word in the other list, its variant there, and the
// other slot's frequency and texts (0 when absent).
void TKWComparison::lookUpInOther(const TWordlistEntry& row, int32_t w, int32_t o) {
    TVMWordList& other = *fLists[o];
    const bool full = fKW->KWSettings.full_lemma_processing != 0;
    fWord.assign(row.data.w.View());
    // Only searches in the reference list (index 1) use the remembered finds. The second pass
    // searches the text list directly, which also keeps the table from being emptied by a change
    // of list.
    int32_t found =
        o == 1 && fReferenceFinds ? fReferenceFinds->Find(other, fWord) : other.Find_Word(fWord);
    // The variant search may replace the row number, so the slot, frequency and texts are read
    // only after it. The exact variant is sought when affix matching is on; otherwise the most
    // frequent one, if only the other list has affixes.
    if (found >= 0) {
        if (fAffixMatching)
            found = ExactAffixVariant(found, row.data, other);
        else if (!fLists[w]->StoredListInfo().HasAffixes() && other.StoredListInfo().HasAffixes())
            found = MostFrequentAffixVariant(found, row.data, other);
    }
    // A row number whose entry is null counts as not found. Each call therefore raises exactly one
    // of the two counters, and their sum is the number of words looked up.
    fSlots[o] = found >= 0 ? other.WordlistEntry(found) : nullptr;
    if (!fSlots[o]) {
        ++counters.not_found;
        fTexts[o] = 0;
        fFreqs[o] = 0;
    } else {
        ++counters.found;
        fFreqs[o] = other.CorrectFreq(found, full);
        fTexts[o] = fSlots[o]->data.n_texts;
    }
}

// Step 10: the statistics, from the text's side whichever list is walked. totals holds
// the walked list's total first (the second pass has exchanged them); each value goes
// with its own list's total, text first, so that a row of either pass has freq and the
// values of the text and the sign (keyness, log ratio, is_negative) of the text against
// the reference. G², BIC and p do not depend on the order.
TKeyword_entry_rec TKWComparison::statistics(int32_t w, int32_t o) const {
    const TVM_prominor_settings_type32& s = fKW->KWSettings;
    const bool byTexts = s.text_dispersion != 0;
    const std::array<int32_t, 2>& values = byTexts ? fTexts : fFreqs;
    std::array<int32_t, 2> listTotals{};
    // In the second pass w is 1 and o is 0, so totals {reference, text} lands as listTotals {text,
    // reference}, matching the order of fFreqs and fTexts.
    listTotals[static_cast<size_t>(w)] = totals[0];
    listTotals[static_cast<size_t>(o)] = totals[1];
    TKeyword_entry_rec rec =
        Maths_routines::KWStatsCalculated(s.computed_tokens, values, listTotals);
    // The statistics were computed from text counts, so the record's two frequencies are set from
    // the word frequencies here.
    if (byTexts) {
        rec.freq = fFreqs[0];
        rec.ref_freq = fFreqs[1];
    }
    return rec;
}

// Walks one list row by row with the cheap tests first: empty or joined rows, then the text
// threshold, then the minimum frequency. Only what remains is looked up, computed and judged. The
// fSlots, fFreqs and fTexts entries describe the current row only and are overwritten by the next.
void TKWComparison::CompareOneListWithOther(int32_t walked_index, int32_t other_index,
                                            bool second_pass) {
    const int32_t w = walked_index, o = other_index;
    TVMWordList& walked = *fLists[w];
    TVM_prominor_settings_type32& s = fKW->KWSettings;
    const bool full = s.full_lemma_processing != 0;
    // The share is cut down to a whole number: 45 texts at 10 percent give 4.5, so a word needs 4
    // texts.
    const int32_t threshold = static_cast<int32_t>(
        std::trunc(static_cast<double>(fNTexts) * s.min_texts_percent / 100.0));
    counters = TKWPassCounters();
    const int32_t n = walked.Count();
    for (int32_t r = 0; r < n; ++r) {
        // Widened to 64 bits because r * 100 passes the 32-bit range from row 21,474,837 on. n
        // cannot be zero inside the loop.
        reportPercent(static_cast<int32_t>(int64_t{r} * 100 / n));
        My_kpsmall::MyYieldProcess();
        const TWordlistEntry* row = walked.WordlistEntry(r);
        if (!row) continue;
        // Without full lemma processing, a row joined to another is left out. joined_rows_skipped
        // is a flag, not a count.
        if (row->JoinedElsewhere() && !full) {
            s.joined_rows_skipped = 1;
            continue;
        }
        fSlots[w] = row;
        ++fRun->considered;
        if (row->data.n_texts < threshold) {
            ++counters.below_threshold;
            continue;
        }
        fFreqs[w] = walked.CorrectFreq(r, full);
        fTexts[w] = row->data.n_texts;
        // The minimum applies to texts or to frequency, whichever the statistics use. Rows dropped
        // here enter none of the pass counters.
        if ((s.text_dispersion ? fTexts[w] : fFreqs[w]) < s.min_freq) continue;
        lookUpInOther(*row, w, o);
        const TKeyword_entry_rec rec = statistics(w, o);
        if (accepted(rec)) AddComputedKeyword(rec, *row, second_pass, fTexts[o], w);
    }
    fRun->below_threshold = counters.below_threshold;
}

void TKWComparison::AddComputedKeyword(TKeyword_entry_rec rec, const TWordlistEntry& walked_row,
                                       bool second_pass, int32_t other_texts,
                                       int32_t walked_index) {
    // The sign is already the text's against the reference in both passes, so this one test serves
    // both.
    if (fKW->KWSettings.negatives_excluded && rec.is_negative) return;
    if (second_pass && WordAlreadyKeyInFirstPass(walked_row.data)) return;
    // Texts from the text's side too: the text list's, then the reference's.
    const int32_t walkedTexts = fTexts[static_cast<size_t>(walked_index)];
    // In the second pass the walked list is the reference, so other_texts is the text list's count
    // and goes to n_texts.
    rec.n_texts = walked_index == 0 ? walkedTexts : other_texts;
    rec.ref_n_texts = walked_index == 0 ? other_texts : walkedTexts;
    const int32_t added = fKW->AddKeyword(
        rec, walked_row.data.w.Str(), walked_row.data.prefixo.Str(), walked_row.data.suffixo.Str());
    // Only pointers are kept, for the second pass to check against. They are good while the rows
    // exist, so the driver clears them before rows can be removed.
    if (!second_pass) first_pass_rows.push_back(fKW->Entry(added));
}

// Uses the list's own CompareWords, which takes one side from ftemp_KW_Rec, so "same word" means
// here what it means to the key-word list.
bool TKWComparison::WordAlreadyKeyInFirstPass(const TWordlist_entry_rec& walked_row_record) const {
    // The walked word, prefix and suffix are the base of the list's CompareWords.
    std::u16string w = walked_row_record.w.Str();
    std::u16string prefix = walked_row_record.prefixo.Str();
    std::u16string suffix = walked_row_record.suffixo.Str();
    // The shared record is borrowed and then put back. It must be restored before returning,
    // because until then it points at the three local strings.
    const TKeyword_entry_rec saved = fKW->ftemp_KW_Rec;
    fKW->ftemp_KW_Rec.w = &w;
    fKW->ftemp_KW_Rec.prefixo = &prefix;
    fKW->ftemp_KW_Rec.suffixo = &suffix;
    bool found = false;
    for (const TKeyWordEntry* e : first_pass_rows) {
        if (e && fKW->CompareWords(*e) == 0) {
            found = true;
            break;
        }
    }
    fKW->ftemp_KW_Rec = saved;
    return found;
}

int32_t ComputeKeyWordPasses(TVMWordList& text, TVMWordList& reference,
                             const TKWListFilters& filters, const TTextSettingsRec& settings,
                             int32_t n_texts, TKeyWordList& kw_list, TKWRunState& run,
                             TKWPassCounters* lastPass, TKWWordFinds* referenceFinds) {
    try {
        // Taken before the passes, because the result is the net change once the lemma list, stop
        // list and cut have been applied.
        const int32_t before = kw_list.Count();
        TVM_prominor_settings_type32& s = kw_list.KWSettings;
        const bool affix_matching = settings.TagHandlingOn() &&
                                    text.StoredListInfo().HasAffixes() &&
                                    reference.StoredListInfo().HasAffixes();
        TKWComparison c(&text, &reference, &kw_list, &run, affix_matching, n_texts);
        c.SetReferenceFinds(referenceFinds);
        // Must follow the same text_dispersion switch as statistics(), so that text counts are set
        // against numbers of texts and frequencies against tokens.
        c.totals = s.text_dispersion ? std::array<int32_t, 2>{s.text_files, s.ref_files}
                                     : std::array<int32_t, 2>{s.text_tokens, s.ref_tokens};
        const bool twoPasses = s.kw_handling_amount == 1;
        if (twoPasses) showMessage(Kw_texts::_VMFirstPass);
        c.CompareOneListWithOther(0, 1, false);
        // Counts words looked up, not rows walked: rows stopped by a threshold are not in it.
        const int32_t considered1 = c.counters.found + c.counters.not_found;
        // With 37 of 150 words found this gives 24.67, stored as 25. The lower bound of 1 avoids a
        // division by zero when nothing was looked up.
        s.percent_found = static_cast<int32_t>(
            std::lround(c.counters.found * 100.0 / std::max<int32_t>(1, considered1)));
        if (twoPasses) {
            showMessage(Kw_texts::_VMSecondPass);
            kw_list.wds_considered_for_Dice.first = considered1;
            // The walked list's total must come first, and the next pass walks the reference.
            Maths_routines::SwapAround(c.totals);
            c.CompareOneListWithOther(1, 0, true);
            const int32_t considered2 = c.counters.found + c.counters.not_found;
            kw_list.wds_considered_for_Dice.second = considered2;
            // The overlap of the two lists, never above 1.
            kw_list.DiceCoefficient = std::min(
                1.0f, Maths_routines::Dice_Coefficient(c.counters.found, considered1, considered2));
        } else {
            // With a single pass only the text list was walked, so its count stands for both
            // sides.
            kw_list.wds_considered_for_Dice = {considered1, considered1};
            kw_list.DiceCoefficient =
                Maths_routines::Dice_Coefficient(c.counters.found, considered1, considered1);
        }
        if (lastPass) *lastPass = c.counters;
        // Recorded before the lemma list, stop list and cut, so it can be larger than the final
        // number of rows.
        kw_list.n_actually_obtained = kw_list.Count();
        // The steps below may remove rows, which would leave these pointers dangling.
        c.first_pass_rows.clear();
        applyLemmaAndStopLists(kw_list, filters);
        CutAndSortKeyWords(kw_list, My_types_mini::current_tool_var);
        return kw_list.Count() - before;
    } catch (const std::exception&) {
        return -1;
    }
}

// Cuts first and orders afterwards. With a limit of 500, 700 rows from the word-list tool are
// sorted on keyness, cut to 500 and left in that order, while 300 rows are only sorted on BIC.
void CutAndSortKeyWords(TKeyWordList& kw_list, uint8_t tool) {
    // The sign of max_wanted is ignored: -500 keeps 500 rows. Widening first gives even the lowest
    // 32-bit value a magnitude.
    const int64_t maxWanted = std::llabs(static_cast<int64_t>(kw_list.KWSettings.max_wanted));
    bool cutOnKeyness = false;
    if (kw_list.Count() > maxWanted) {
        cutOnKeyness = tool == kToolWordlist || tool == kToolProminor;
        sortStrongestFirst(kw_list, cutOnKeyness ? kColumnKeyness : kColumnBIC);
        // Rows are emptied in place, so positions do not shift during the loop; Pack then closes
        // the gap.
        for (int32_t i = static_cast<int32_t>(maxWanted); i < kw_list.Count(); ++i)
            kw_list.Put(i, nullptr);
        kw_list.Pack();
    }
    if (!cutOnKeyness && kw_list.Count() > 1) sortStrongestFirst(kw_list, kColumnBIC);
}

}  // namespace Kw_compare
