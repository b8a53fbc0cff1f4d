// TKeyWordList: construction, rows, the columns and grid cells, lookups, lemma texts
// and cloud data. Sorting is in keyword_list_sort.cpp, the settings details and
// running words in keyword_list_details.cpp, streams in keyword_list_stream.cpp.
#include "wordlist_stuff/keyword_list.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"

namespace {
namespace C = Keyword_columns;

// Fills one heading for StandardHeadings. Word, lemma and set columns get alignment 0, all others
// 1. The number of decimals travels in number_kind; number_format only tells whole numbers from
// numbers with decimals, so 2 and 4 decimals share one format text.
TGridHeading heading(const char* caption, int32_t col, int32_t width, uint8_t decimals,
                     int8_t kind = kColumnStandard) {
    TGridHeading h;
    h.caption = Utf8ToU16(caption);
    h.true_column = col;
    h.width = width;
    h.alignment = col == C::kWord || col == C::kLemmas || col == C::kSet ? 0 : 1;
    h.number_kind = decimals;
    h.computed_kind = kind;
    h.number_format = decimals > 0 ? u"#,##0.00" : u"#,##0";
    return h;
}

// NumericalData and lemmaFormsLine both ask this, so the lemma column's total and its text agree
// on whether the head word counts.
bool lemmaHeadWordFreqOnly() { return Velbuf::Library().GetInt("LemmaHeadWordFreqOnly") != 0; }

}  // namespace

namespace Keyword_list {
// The headings go in by ascending true column, 0 to 12. Cells, sorting and captions work from
// true_column, so each caption must stay paired with its own constant. Only Set carries a
// computed_kind other than the standard one.
TGridHeaderList StandardHeadings() {
    TGridHeaderList h;
    h.Add(heading("N", C::kRowNumber, 40, 0));
    h.Add(heading("Key word", C::kWord, 160, 0));
    h.Add(heading("Freq.", C::kFreq, 70, 0));
    h.Add(heading("%", C::kFreqShare, 60, 2));
    h.Add(heading("Texts", C::kTexts, 60, 0));
    h.Add(heading("RC. Freq.", C::kRefFreq, 80, 0));
    h.Add(heading("RC. %", C::kRefShare, 60, 2));
    h.Add(heading("BIC", C::kBIC, 70, 2));
    h.Add(heading("Keyness", C::kKeyness, 80, 2));
    h.Add(heading("Log_R", C::kLogRatio, 60, 2));
    h.Add(heading("P", C::kPValue, 80, 4));
    h.Add(heading("Lemmas", C::kLemmas, 120, 0));
    h.Add(heading("Set", C::kSet, 60, 0, kColumnSet));
    return h;
}

int32_t NFilesCorrected(int32_t n_texts, bool basedOnOneTextFile) {
    // A list of one text counts the text's parts in n_texts: the word is in the text.
    if (basedOnOneTextFile) return n_texts > 0 ? 1 : 0;
    // With several texts the count passes through: 7 stays 7. With one text 7 becomes 1, and 0
    // stays 0.
    return n_texts;
}
}  // namespace Keyword_list

// ---------------------------------------------------------------- construction

TKeyWordList::TKeyWordList(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
                           int32_t signature, TVelmorianList)
    : TVMEldestSister(APatrao, TheEntriesClass ? TheEntriesClass : &EntryClassOf<TKeyWordEntry>,
                      signature, kListTypeKeyWords, kGridKeyWords) {
    SetVersionNumber(kKeywordListVersion);
    SetGridHeadings(Keyword_list::StandardHeadings());
    fKWStats = std::make_unique<TVMStatsList>(
        APatrao, kListTypeFilenames, kGridFilenames, &EntryClassOf<TVMBaseStatsEntry>,
        My_types::CurrentSignature(My_types_mini::current_tool_var));
    // A virtual call made here runs this class's override, which puts the BIC sort on level 0; the
    // base constructor could not reach that override. A class derived from this one must apply its
    // own defaults in its own constructor.
    SetSortSettingsToDefault(true);
}

TKeyWordList::~TKeyWordList() { fKWStats.reset(); }

// Gives null when the slot is empty or holds another row class, and the methods here take null to
// mean that there is no such row.
TKeyWordEntry* TKeyWordList::Entry(int32_t i) const { return dynamic_cast<TKeyWordEntry*>(Get(i)); }

// The row gets this list as its parent, and the three texts are moved into it, so the pointers in
// d are not needed for them.
int32_t TKeyWordList::AddKeyword(const TKeyword_entry_rec& d, std::u16string word,
                                 std::u16string prefix, std::u16string suffix) {
    return Add(std::make_unique<TKeyWordEntry>(this, d, std::move(word), std::move(prefix),
                                               std::move(suffix)));
}

void TKeyWordList::Remove(int32_t index) {
    if (index < 0 || index >= Count()) return;
    // The slot is set to null before the base class removes it, so the base class's Remove meets
    // an empty slot. An index outside the rows changes nothing.
    Put(index, nullptr);
    TVMEldestSister::Remove(index);
}

// ---------------------------------------------------------------- lookups

TKeyword_entry_rec TKeyWordList::KeywordData(int32_t ARow) const {
    // The copy is shallow: its pointers still lead to the row's own strings, so they hold only as
    // long as that row lives. For a missing row they are null.
    const TKeyWordEntry* e = Entry(ARow);
    return e ? e->data() : TKeyword_entry_rec{};
}

std::u16string TKeyWordList::GetKWAsString(int32_t ARow) const {
    const TKeyWordEntry* e = Entry(ARow);
    return e ? e->MainWordOnly() : std::u16string();
}

TVMStringList TKeyWordList::WordsAsStringList() const {
    TVMStringList words;
    // Adds one string for each row in row order, with "" for a row that has no entry, so the
    // number of strings added equals Count().
    for (int32_t i = 0; i < Count(); ++i) words.Add(GetKWAsString(i));
    return words;
}

// With max_wanted at 500 the limit is reached once the 500th row is in. A max_wanted of 0 counts
// as reached even for an empty list.
bool TKeyWordList::LimitReached() const { return Count() >= KWSettings.max_wanted; }

double TKeyWordList::LowestBICScore() const {
    // The search starts from the empty-list value and takes the stored BIC as it is, without the
    // correction for negative key words that the BIC sort applies.
    double lowest = kNoLowestBIC;
    for (int32_t i = 0; i < Count(); ++i)
        if (const TKeyWordEntry* e = Entry(i)) lowest = std::min<double>(lowest, e->data().BIC);
    return lowest;
}

bool TKeyWordList::SavedToFileByWordList(const std::u16string&) const { return true; }

bool TKeyWordList::BasedOnOneTextFile() {
    // The holder's list wins whenever it is set, even if it is empty. With neither list the answer
    // is false, and NFilesCorrected then leaves the counts alone.
    const TVMStatsList* stats = fHolderStats ? fHolderStats : fKWStats.get();
    return stats && stats->Count() == 1;
}

int32_t TKeyWordList::Find_PosWord(const std::u16string& w, bool case_sensitively, bool at_start,
                                   bool at_end, bool is_number, int32_t from_row) {
    return TVMEldestSister::Find_PosWord(w, case_sensitively, at_start, at_end, is_number,
                                         from_row);
}

int32_t TKeyWordList::Find_Word(const std::u16string& w) { return TVMEldestSister::Find_Word(w); }

int32_t TKeyWordList::Find_Word(const std::u16string& w, const std::u16string& prefix,
                                const std::u16string& suffix) {
    return TVMEldestSister::Find_Word(w, prefix, suffix);
}

bool TKeyWordList::MergeWith(TVMSister& Another) { return TVMEldestSister::MergeWith(Another); }

// ---------------------------------------------------------------- columns

double TKeyWordList::shareOf(double value, double total) const {
    // Every display setting other than 4 falls back to mode 2. CheckedPPMFormatHeading tests for
    // the same 4, so the two must change together or the caption would not match the numbers.
    const int32_t mode = Velbuf::GetDisplayWordsPerMillion() == 4 ? 4 : 2;
    return Maths_routines::AsPercentOrPPMOfTotal(value, total, mode);
}

double TKeyWordList::NumericalData(int32_t ACol, int32_t ARow) {
    const TKeyWordEntry* e = Entry(ARow);
    if (!e) return kMissingValue;
    // ftemp_KW_Rec is also where SetBase keeps the pivot for CompareWords, so fetching a cell
    // between those two calls replaces the pivot. The name r below is a reference to this field,
    // not a copy.
    ftemp_KW_Rec = e->data();
    // The framework's method runs for every column, though its answer is used only in the default
    // case.
    const double base = TVMEldestSister::NumericalData(ACol, ARow);
    const TKeyword_entry_rec& r = ftemp_KW_Rec;
    const TVM_prominor_settings_type32& s = KWSettings;
    const bool byTexts = s.text_dispersion != 0;
    switch (ACol) {
        case C::kRowNumber:
            return ARow + 1.0;
        case C::kFreq:
            return r.freq;
        // The shares use the totals the statistics used (a count not known is the
        // computed one).
        case C::kFreqShare: {
            // With text dispersion on, the share is texts over text files; otherwise it is
            // frequency over tokens. A freq of 50 in 10,000 tokens is a share of 0.5 per cent.
            const double total =
                byTexts ? s.text_files
                        : Maths_routines::TotalOrComputed(s.text_tokens, s.computed_tokens);
            // With no total there is nothing to divide by, so the cell counts as missing instead
            // of showing zero.
            if (total <= 0) return kMissingValue;
            return shareOf(byTexts ? r.n_texts : r.freq, total);
        }
        case C::kTexts:
            return Keyword_list::NFilesCorrected(r.n_texts, BasedOnOneTextFile());
        case C::kRefFreq:
            return r.ref_freq;
        case C::kRefShare: {
            const double total =
                byTexts ? s.ref_files
                        : Maths_routines::TotalOrComputed(s.ref_tokens, s.computed_tokens);
            if (total < 1) return kMissingValue;
            return shareOf(byTexts ? r.ref_n_texts : r.ref_freq, total);
        }
        case C::kBIC:
            // A list without BIC scores reports a missing value, so the number stored in the
            // record is not taken for a real score.
            return has_BIC_Scores ? r.BIC : kMissingValue;
        case C::kKeyness:
            return r.keyness;
        case C::kLogRatio:
            return has_LOGR_scores ? r.log_ratio : kMissingValue;
        case C::kPValue:
            // P is not read from the record but worked out from keyness on each call, which is why
            // both columns share one sort key.
            return static_cast<double>(Maths_routines::Dalvero(r.keyness));
        case C::kLemmas:
            // With a joined total of 7 and a head word freq of 10 this gives 17, or 7 when the
            // setting leaves the head word out.
            return static_cast<double>(GetTotalJoinedFreq(ARow)) +
                   (lemmaHeadWordFreqOnly() ? 0 : r.freq);
        default:
            return base;
    }
}

double TKeyWordList::NumericalDataAndNegative(int32_t ACol, int32_t ARow, bool& negative) {
    const TKeyWordEntry* e = Entry(ARow);
    // The sign comes from the record's flag, not from the number returned. A missing row sets
    // negative to false, so the caller's old value never survives.
    negative = e && e->data().is_negative != 0;
    return NumericalData(ACol, ARow);
}

std::u16string TKeyWordList::CheckedPPMFormatHeading(int32_t ATrueCol,
                                                     const TGrid_data_rec& datum) {
    std::u16string caption = TVMEldestSister::CheckedPPMFormatHeading(ATrueCol, datum);
    if ((ATrueCol == C::kFreqShare || ATrueCol == C::kRefShare) &&
        Velbuf::GetDisplayWordsPerMillion() == 4) {
        // Only the first per cent sign is replaced, so "RC. %" becomes "RC. PPM". A caption
        // without one stays as the framework gave it.
        if (const size_t at = caption.find(u'%'); at != std::u16string::npos)
            caption.replace(at, 1, u"PPM");
    }
    return caption;
}

std::u16string TKeyWordList::lemmaFormsLine(int32_t ARow) const {
    const TKeyWordEntry* head = Entry(ARow);
    std::vector<const TVMBaseListObject*> forms;
    // Row ARow must have an entry, because head is used below without a null test; DrawgridDataRec
    // checks this before it calls.
    if (!lemmaHeadWordFreqOnly()) forms.push_back(head);
    for (const TVMBaseListObject* f : JoinedWordData(ARow)) forms.push_back(f);
    std::u16string line;
    for (const TVMBaseListObject* f : forms) {
        if (!line.empty()) line += u' ';
        // A head "go" with freq 10 and a joined "goes" with freq 4 give "[10] go [4] goes".
        line += u"[" + NumberText(f->MainWordFrequency()) + u"] ";
        line += f->MainWordPrefix() + f->MainWordOnly() + f->MainWordSuffix();
    }
    return line;
}

TGrid_data_rec TKeyWordList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    // The framework builds the cell first and the rest only adjusts it. Cells that are not shown
    // or are deleted, and rows without an entry, go back untouched.
    TGrid_data_rec d = TVMEldestSister::DrawgridDataRec(ATrueCol, ARow);
    const TKeyWordEntry* e = Entry(ARow);
    if (!e || !d.shown || d.deleted) return d;
    const bool negative = e->data().is_negative != 0;
    // This must come before the test for numbers below, since it turns the lemma cell into text
    // and returns without any sign or percentage marking.
    if (ATrueCol == C::kLemmas && lemmatised_display && e->HasJoined()) {
        d.kind = TGridDatumKind::Text;
        d.is_number = false;
        d.word = lemmaFormsLine(ARow);
        return d;
    }
    if (d.kind != TGridDatumKind::Number) return d;
    // An unjoined row takes its sign in every number column. For a joined row only Texts and
    // Lemmas are handled: they take the sign or are marked as not applicable. Its other columns
    // keep the framework's sign.
    if (!d.joined) {
        d.negative = d.draw_negative = negative;
    } else if (ATrueCol == C::kTexts || ATrueCol == C::kLemmas) {
        if (busy_state == 3 || StoredListInfo().NotLemmatisedOrNTextsChecked())
            d.negative = d.draw_negative = negative;
        else
            Wdef::SetDataRecStringNonApplicable(d);
    }
    if ((ATrueCol == C::kFreqShare || ATrueCol == C::kRefShare) &&
        d.kind == TGridDatumKind::Number) {
        d.is_percentage = true;
        // The colour is looked up by the cell's number rounded to a whole one, halves going away
        // from zero: 2.5 is looked up as 3.
        if (Velbuf::GetShouldColourPercentages(ListType()))
            d.text_colour = Velbuf::GetAPercentageColour(
                ListType(), static_cast<int32_t>(std::lround(d.number)));
    }
    return d;
}

// ---------------------------------------------------------------- lemma texts and clouds

void TKeyWordList::AddJoinedWordDataToStringlist(int32_t ARow, TVMStringList& aList) {
    TVMEldestSister::AddJoinedWordDataToStringlist(ARow, aList);
    // Adds one string for each joined form, with that form's own frequency. The head word is not
    // added here.
    for (const TVMBaseListObject* f : JoinedWordData(ARow))
        aList.Add(f->MainWordPrefix() + f->MainWordOnly() + f->MainWordSuffix(),
                  f->MainWordFrequency());
}

TVMStringList TKeyWordList::LemmaListFromThisList() {
    TVMStringList lines = TVMEldestSister::LemmaListFromThisList();
    for (int32_t i = 0; i < Count(); ++i) {
        My_kpsmall::MyYieldProcess();
        const TKeyWordEntry* e = Entry(i);
        // Rows without joined forms give no line, so line numbers in the result do not match row
        // numbers.
        if (!e || !e->HasJoined()) continue;
        std::u16string line =
            e->MainWordPrefix() + e->MainWordOnly() + e->MainWordSuffix() + u" -> ";
        bool first = true;
        for (const TVMBaseListObject* f : JoinedWordData(i)) {
            // The forms are parted by a comma without a space: "go -> goes,went".
            if (!first) line += u',';
            first = false;
            line += f->MainWordPrefix() + f->MainWordOnly() + f->MainWordSuffix();
        }
        lines.Add(std::move(line));
    }
    return lines;
}

TCloudDatum TKeyWordList::GetNextCloudDatum() {
    // The position moves on even when the row has no entry, so a gap gives one empty datum and the
    // next call carries on behind it. The third value counts from 1.
    const int32_t row = cloud_position++;
    const TKeyWordEntry* e = Entry(row);
    if (!e) return {};
    return {e->MainWordOnly(), std::round(static_cast<double>(e->data().keyness)), row + 1};
}

// ---------------------------------------------------------------- index lemmas

TVMBaseListObject* TIndexLemmasToAdd::Get(int32_t i) const {
    // The list keeps ownership of what it returns. Null means either an index outside the list or
    // a slot already emptied by Extract.
    if (i < 0 || i >= Count()) return nullptr;
    return fItems[static_cast<size_t>(i)].get();
}

std::unique_ptr<TVMBaseListObject> TIndexLemmasToAdd::Extract(int32_t i) {
    if (i < 0 || i >= Count()) return nullptr;
    // The emptied slot stays in place, so Count() and the other indexes hold while a caller loops
    // over the items.
    return std::move(fItems[static_cast<size_t>(i)]);
}

// Closes the gaps left by Extract and keeps the order of the remaining items. Their indexes shift,
// so it must not run inside a loop that counts by index.
void TIndexLemmasToAdd::Pack() { std::erase(fItems, nullptr); }

void TIndexLemmasToAdd::Clear() {
    for (auto& item : fItems) item.reset();
    Pack();
    fItems.clear();
}
