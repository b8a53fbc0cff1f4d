// TDetailedConsistencyList and its relations list: construction, rows, columns, sorts.
// The stream is in detailed_consistency_stream.cpp.
#include "wordlist_stuff/detailed_consistency.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/holder/velmorian_holder.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/maths_routines.h"
#include "platform/settings/velbuf.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"

namespace {
TGridHeading heading(const char16_t* caption, int32_t col, int32_t width,
                     int8_t kind = kColumnStandard) {
    TGridHeading h;
    h.caption = caption;
    h.true_column = col;
    h.width = width;
    h.computed_kind = kind;
    // The word and Set columns get alignment 0 and the others 1; a list with other text columns
    // has to correct them itself, as the relations list does.
    h.alignment = col == TDetailedConsistencyList::kColWord || kind == kColumnSet ? 0 : 1;
    return h;
}

// The cast is unchecked: e must be a row of TDetailedConsistencyEntry. The sort comparisons need
// it because they are handed base-class rows.
const TDetailedConsistencyEntry& dcRow(const TVMBaseListObject& e) {
    return static_cast<const TDetailedConsistencyEntry&>(e);
}

const TDetailedConsistencyRelationsEntry& relRow(const TVMBaseListObject& e) {
    return static_cast<const TDetailedConsistencyRelationsEntry&>(e);
}
}  // namespace

// ---------------------------------------------------------------- settings

int32_t TDetConsistSettings::Get(size_t at) const {
    // Puts the number together from four bytes, lowest first, whatever the byte order of the
    // machine: 01 02 00 00 gives 1 + 2 * 256 = 513. at() throws when the four bytes run past the
    // end.
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(bytes.at(at + i)) << (8 * i);
    return static_cast<int32_t>(v);
}

void TDetConsistSettings::Set(size_t at, int32_t v) {
    // Shifting the unsigned form keeps negative values exact: -1 is stored as FF FF FF FF, and Get
    // turns that back into -1.
    const auto u = static_cast<uint32_t>(v);
    for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(u >> (8 * i));
}

// ---------------------------------------------------------------- entry

TDetailedConsistencyEntry::TDetailedConsistencyEntry(TVMBaseDataClass* AList)
    : TVMBaseListObject(AList) {}

TDetailedConsistencyEntry::~TDetailedConsistencyEntry() = default;

void TDetailedConsistencyEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    // A fresh record empties freqs as well, so code that reads a list's frequency has to check the
    // size first.
    data = TDetailedConsistency_rec_Jan2020{};
}

// Expects data.w to hold one code-page byte in each character, as only the low byte is kept. It
// must not run on a word that is Unicode already: U+0142 would be cut to 0x42, the letter "B".
void TDetailedConsistencyEntry::ConvertEntryToUnicode(int32_t codePage) {
    std::string bytes;
    for (char16_t c : data.w.View()) bytes.push_back(static_cast<char>(c & 0xFF));
    data.w = Unicode_string_conversion::ConvertedStringToUnicode(bytes, codePage);
}

std::u16string TDetailedConsistencyEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    if (AColNum == TDetailedConsistencyList::kColWord) return data.w.Str();
    if (AColNum == TDetailedConsistencyList::kColSet) return GetCategory(AColNum);
    return TVMBaseListObject::GetAWordAsString(ARowNum, AColNum);
}

void TDetailedConsistencyEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum,
                                                 const std::u16string& Value) {
    if (AColNum == TDetailedConsistencyList::kColWord) {
        data.w = Value;
        // An entry can stand without a list, in which case there is nothing to tell of the edit.
        if (fList) fList->MarkEdited(AColNum);
        return;
    }
    if (AColNum == TDetailedConsistencyList::kColSet) {
        // Hands the row's present colour back in, so that a new Set text does not change it.
        SetCategory(AColNum, Value, GetCategoryColour(AColNum));
        if (fList) fList->MarkEdited(AColNum);
        return;
    }
    TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
}

std::u16string TDetailedConsistencyEntry::MainWordOnly() const { return data.w.Str(); }

std::u16string_view TDetailedConsistencyEntry::MainWordAsPointer() const { return data.w.View(); }

// ---------------------------------------------------------------- relations

TDetailedConsistencyRelationsEntry::TDetailedConsistencyRelationsEntry(TVMBaseDataClass* AList)
    : TVMBaseListObject(AList) {}

std::u16string TDetailedConsistencyRelationsEntry::GetAWordAsString(int32_t ARowNum,
                                                                    int32_t AColNum) const {
    if (AColNum == 1) return dcr_data.file1_name;
    if (AColNum == 3) return dcr_data.file2_name;
    return TVMBaseListObject::GetAWordAsString(ARowNum, AColNum);
}

TDetailedConsistencyRelationsList::TDetailedConsistencyRelationsList(
    TVMBaseHolder* APatrao, TDetailedConsistencyList* AMain, int32_t signature)
    : TVMYoungerSister(APatrao, AMain, &EntryClassOf<TDetailedConsistencyRelationsEntry>, signature,
                       kListTypeRelations, 0) {
    TGridHeaderList h;
    h.Add(heading(u"N", 0, 40));
    h.Add(heading(u"File 1", 1, 150));
    h.Add(heading(u"Total 1", 2, 70));
    h.Add(heading(u"File 2", 3, 150));
    h.Add(heading(u"Total 2", 4, 70));
    h.Add(heading(u"Matches", 5, 70));
    h.Add(heading(u"Relation", 6, 70));
    // heading() knows the text columns of the main list, not these, so the two file-name columns
    // are set by hand. The headings are added in column order, so Get(1) and Get(3) are columns 1
    // and 3.
    h.Get(1).alignment = h.Get(3).alignment = 0;
    h.Get(6).number_kind = 3;
    SetGridHeadings(h);
    SetSortSettingsToDefault(true);
}

// Replaces the rows with blank entries, one for each pair among n lists. square_n has to be kept
// with them, because Pair needs the same n to turn i and j into a position.
void TDetailedConsistencyRelationsList::SetUp(int32_t n) {
    Clear();
    square_n = n;
    const int32_t pairs = Maths_routines::SingleArrayLengthForXInterRelationships(n);
    for (int32_t i = 0; i < pairs; ++i)
        Add(std::make_unique<TDetailedConsistencyRelationsEntry>(this));
}

TDetailedConsistencyRelationsEntry* TDetailedConsistencyRelationsList::Pair(int32_t i,
                                                                            int32_t j) const {
    // Finds the entry by position and not by content, so the answer is the pair i, j only while
    // the rows stand in the order SetUp added them.
    const int32_t pos = Maths_routines::SingleArrayPosForXYValue(i, j, square_n);
    // Callers must be ready for null, which is what a position outside the rows gives.
    if (pos < 0 || pos >= Count()) return nullptr;
    return Row(pos);
}

double TDetailedConsistencyRelationsList::NumericalData(int32_t ACol, int32_t ARow) {
    const TDetailedConsistencyRelationsEntry* e = ARow >= 0 && ARow < Count() ? Row(ARow) : nullptr;
    // The row number, the two file names and columns above 6 are left to the base class, as is a
    // row out of range. That leaves default below to stand for the Relation column, 6.
    if (!e || ACol == 0 || ACol == 1 || ACol == 3 || ACol > 6)
        return TVMYoungerSister::NumericalData(ACol, ARow);
    switch (ACol) {
        case 2:
            return e->dcr_data.file1_Total;
        case 4:
            return e->dcr_data.file2_total;
        case 5:
            return e->dcr_data.word_type_matches;
        default:
            return e->dcr_data.relation;
    }
}

void TDetailedConsistencyRelationsList::Set1Sort(int32_t index, int32_t ColumnPressed,
                                                 bool Toggle) {
    // The base class goes first because SetLevelComparison then puts this list's own comparison on
    // the level; columns without a case keep what the base class chose.
    TVMYoungerSister::Set1Sort(index, ColumnPressed, Toggle);
    using C = TSortComparison;
    using R = const TVMBaseListObject&;
    switch (ColumnPressed) {
        case 1:
            return SetLevelComparison(
                index, C::ByText([](R e, int32_t) { return relRow(e).dcr_data.file1_name; }));
        case 3:
            return SetLevelComparison(
                index, C::ByText([](R e, int32_t) { return relRow(e).dcr_data.file2_name; }));
        case 2:
            return SetLevelComparison(
                index, C::ByInteger([](R e, int32_t) { return relRow(e).dcr_data.file1_Total; }));
        case 4:
            return SetLevelComparison(
                index, C::ByInteger([](R e, int32_t) { return relRow(e).dcr_data.file2_total; }));
        case 5:
            return SetLevelComparison(index, C::ByInteger([](R e, int32_t) {
                                          return relRow(e).dcr_data.word_type_matches;
                                      }));
        case 6:
            return SetLevelComparison(
                index, C::ByFloat([](R e, int32_t) { return relRow(e).dcr_data.relation; }));
        default:
            return;
    }
}

void TDetailedConsistencyRelationsList::SetSortSettingsToDefault(bool clearing) {
    TVMYoungerSister::SetSortSettingsToDefault(clearing);
    // Makes Relation the first sort level, on top of the base class's defaults.
    Set1Sort(0, 6, false);
}

// ---------------------------------------------------------------- list

TDetailedConsistencyList::TDetailedConsistencyList(TVMBaseHolder* APatrao,
                                                   TVMListObjectClass TheEntriesClass,
                                                   int32_t signature, TVelmorianList ListType)
    : TVMEldestSister(APatrao, TheEntriesClass, signature, ListType, kGridKindDetailedConsistency) {
    SetGridHeadings(BaseGridHeadings());
    SetSortSettingsToDefault(true);
    // The relations list is owned here and receives a pointer to this list while the constructor
    // is still running, so its constructor may use it only as far as it is built by then: headings
    // and sort levels are set, the relations list itself is not.
    fDetailedConsistencyRelationsList =
        std::make_unique<TDetailedConsistencyRelationsList>(APatrao, this, signature);
}

TDetailedConsistencyList::~TDetailedConsistencyList() = default;

// Holds just the fixed columns. The columns of the single word lists are numbered from
// kFirstListColumn and have no heading here.
TGridHeaderList TDetailedConsistencyList::BaseGridHeadings() {
    TGridHeaderList h;
    h.Add(heading(u"N", 0, 40));
    h.Add(heading(u"Word", kColWord, 150));
    h.Add(heading(u"Total", kColTotal, 70));
    h.Add(heading(u"Texts", kColLists, 60));
    h.Add(heading(u"Lemmas", kColLemmas, 60));
    h.Add(heading(u"Set", kColSet, 60, kColumnSet));
    return h;
}

const TDetailedConsistency_rec_Jan2020& TDetailedConsistencyList::DetailedConsistencyData(
    int32_t ARow) const {
    // One shared empty record lets the method return a reference even for a row that does not
    // exist; being static, it outlives the call.
    static const TDetailedConsistency_rec_Jan2020 kNone;
    const TDetailedConsistencyEntry* e = ARow >= 0 && ARow < Count() ? Row(ARow) : nullptr;
    return e ? e->data : kNone;
}

// Works out each row's total and the list in which its word is relatively most frequent.
// Column_totals should be filled first, by ComputeColumnTotals, because a column without a total
// is judged by its bare frequency instead of its share.
void TDetailedConsistencyList::FinalUpdate(int32_t files) {
    for (int32_t r = 0; r < Count(); ++r) {
        TDetailedConsistencyEntry* e = Row(r);
        if (!e) continue;
        auto& d = e->data;
        // Brings each row to exactly one frequency per list: missing ones become 0 and surplus
        // ones are dropped.
        d.freqs.resize(static_cast<size_t>(std::max(files, 0)), 0);
        int64_t total = 0;
        double best = 0;
        // Stays -1 when the word occurs in none of the lists.
        d.most_frequent_column = -1;
        for (int32_t c = 0; c < files; ++c) {
            const int32_t f = d.freqs[static_cast<size_t>(c)];
            total += f;
            const int32_t colTotal = c < static_cast<int32_t>(Column_totals.size())
                                         ? Column_totals[static_cast<size_t>(c)]
                                         : 0;
            // With frequencies 10 and 6 and column totals 1000 and 200, the shares are 1.0 and
            // 3.0, so the second list wins although its count is lower.
            const double share = colTotal > 0 ? 100.0 * f / colTotal : f;
            if (share > best) {  // the first list with the highest share
                best = share;
                d.most_frequent_column = static_cast<int16_t>(c);
            }
        }
        // Summed in 64 bits and capped at INT32_MAX, so a huge total cannot wrap round to a
        // negative one.
        d.row_total = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    }
}

// Sums each word list's frequencies over the rows that are not deleted. The argument is ignored;
// the number of columns comes from WordlistCount().
void TDetailedConsistencyList::ComputeColumnTotals(int32_t) {
    const int32_t n = WordlistCount();
    std::vector<int64_t> sums(static_cast<size_t>(std::max(n, 0)), 0);
    for (int32_t r = 0; r < Count(); ++r) {
        const TDetailedConsistencyEntry* e = Row(r);
        if (!e || e->Deleted()) continue;
        // A row with fewer frequencies than there are lists adds nothing to the remaining columns.
        for (size_t c = 0; c < sums.size() && c < e->data.freqs.size(); ++c)
            sums[c] += e->data.freqs[c];
    }
    Column_totals.assign(sums.size(), 0);
    for (size_t c = 0; c < sums.size(); ++c)
        Column_totals[c] = static_cast<int32_t>(std::min<int64_t>(sums[c], INT32_MAX));
    has_col_totals = true;
}

void TDetailedConsistencyList::CompleteResort(uint32_t newLCID, int32_t ATrueCol) {
    SetLCID(static_cast<int32_t>(newLCID));
    TProgressClass* p = Velmor_minimal_progress::Progress();
    // Decided once, so that the bars are cleared at the end exactly when the message was put up,
    // even if Count() were to change meanwhile. Lists of 2048 rows or fewer are sorted without a
    // message.
    const bool shown = p && Count() > 2048;
    if (shown) {
        std::u16string language;
        // With a holder of another class the language stays empty and the message reads "Sort ()".
        if (const auto* h = dynamic_cast<const TVelmorianholder*>(Patrao()))
            language = h->TextSettings().LanguageName();
        p->ProgressShortMessage(u"Sort (" + language + u")");
    }
    // The level's comparison has to be in place before DoASort runs over the rows.
    Set1Sort(0, ATrueCol, false);
    DoASort(ATrueCol, 0, Count() - 1);
    if (shown) p->ClearBarsOnly();
}

double TDetailedConsistencyList::NumericalData(int32_t ACol, int32_t ARow) {
    const TDetailedConsistencyEntry* e = ARow >= 0 && ARow < Count() ? Row(ARow) : nullptr;
    if (!e) return TVMEldestSister::NumericalData(ACol, ARow);
    const auto& d = e->data;
    switch (ACol) {
        case kColTotal:
            return d.row_total;
        case kColLists:
            // The number of texts is shown only when the stored list information allows it;
            // otherwise the cell gets the marker kDoesNotApply in place of a number.
            if (!StoredListInfo().NotLemmatisedOrNTextsChecked())
                return Maths_routines::kDoesNotApply;
            return d.n_wlist_files;
        case kColLemmas:
            // Adds the entries joined to this row to the count stored in its record; Set1Sort uses
            // the same sum, so the order agrees with the figures shown.
            return e->JoinCount() + d.lemma_count;
        default:
            break;
    }
    // From here on the column is one of the word lists: kFirstListColumn gives c = 0, the next
    // column c = 1.
    const int32_t c = ACol - kFirstListColumn;
    if (c < 0 || c >= WordlistCount()) return TVMEldestSister::NumericalData(ACol, ARow);
    // A side effect on the list, not on the row: it tells of the last word-list cell asked for.
    // The other columns leave it alone, which is why DrawgridDataRec clears it first.
    most_frequent = c == d.most_frequent_column;
    const double f = static_cast<size_t>(c) < d.freqs.size() ? d.freqs[static_cast<size_t>(c)] : 0;
    double total = 0;
    // What the frequency is measured against: the column's total if above 0, else the list's token
    // count, else the row's total. With no column total and 2000 tokens, a frequency of 5 is taken
    // out of 2000.
    if (static_cast<size_t>(c) < Column_totals.size() && Column_totals[static_cast<size_t>(c)] > 0)
        total = Column_totals[static_cast<size_t>(c)];
    else if (static_cast<size_t>(c) < tokens.size() && tokens[static_cast<size_t>(c)] > 0)
        total = tokens[static_cast<size_t>(c)];
    else
        total = d.row_total;
    return Maths_routines::AsPercentOrPPMOfTotal(f, total, Velbuf::GetDisplayWordsPerMillion());
}

TGrid_data_rec TDetailedConsistencyList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    most_frequent = false;
    TGrid_data_rec d = TVMEldestSister::DrawgridDataRec(ATrueCol, ARow);
    const int32_t c = ATrueCol - kFirstListColumn;
    if (c >= 0 && c < WordlistCount() && ARow >= 0 && ARow < Count()) {
        // The mark is read from the row's record, and one already set by the base class is kept.
        d.marked = d.marked || DetailedConsistencyData(ARow).most_frequent_column == c;
        const int32_t display = Velbuf::GetDisplayWordsPerMillion();
        d.is_percentage = display >= 2;
        if (d.is_percentage && Velbuf::GetShouldColourPercentages(ListType()))
            d.text_colour =
                Velbuf::GetAPercentageColour(ListType(), static_cast<int32_t>(d.number + 0.5));
    }
    return d;
}

// Hands out one row per call, in the list's present order, and moves cloud_position on. Past the
// last row it returns an untouched datum; the position is not set back here, so a new round needs
// it reset first.
TCloudDatum TDetailedConsistencyList::GetNextCloudDatum() {
    TCloudDatum datum;
    const int32_t row = cloud_position++;
    if (row < 0 || row >= Count()) return datum;
    const auto& d = DetailedConsistencyData(row);
    datum.word = d.w.Str();
    datum.value = d.row_total;
    datum.rank = row + 1;
    return datum;
}

std::u16string TDetailedConsistencyList::CheckedPPMFormatHeading(int32_t ATrueCol,
                                                                 const TGrid_data_rec& datum) {
    std::u16string caption = TVMEldestSister::CheckedPPMFormatHeading(ATrueCol, datum);
    const int32_t c = ATrueCol - kFirstListColumn;
    if (c < 0 || c >= WordlistCount()) return caption;
    // With a display setting of 3 or more the caption is left in its own case and just gains the
    // sign.
    if (Velbuf::GetDisplayWordsPerMillion() >= 3) return caption + u" %";
    bool start = true;  // title case
    for (char16_t& ch : caption) {
        // Only a to z are raised and only a space starts a new word: "my sub-list" becomes "My
        // Sub-list". Capitals already there are left as they are.
        if (start && ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
        start = ch == u' ';
    }
    return caption;
}

void TDetailedConsistencyList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    TVMEldestSister::Set1Sort(index, ColumnPressed, Toggle);
    // Must come before current_dc_freqnum is touched, since index is used to address it.
    if (index < 0 || index >= kSortLevels) return;
    using C = TSortComparison;
    using R = const TVMBaseListObject&;
    // Records which word list a level sorts by. It is cleared first, so that a level moved from a
    // word-list column to Total does not keep the old list's number.
    current_dc_freqnum[static_cast<size_t>(index)] = -1;
    switch (ColumnPressed) {
        case kColTotal:
            return SetLevelComparison(
                index, C::ByInteger([](R e, int32_t) { return dcRow(e).data.row_total; }));
        case kColLists:
            return SetLevelComparison(
                index, C::ByInteger([](R e, int32_t) { return dcRow(e).data.n_wlist_files; }));
        case kColLemmas:
            return SetLevelComparison(index, C::ByInteger([](R e, int32_t) {
                                          return e.JoinCount() + dcRow(e).data.lemma_count;
                                      }));
        default:
            break;
    }
    const int32_t c = ColumnPressed - kFirstListColumn;
    if (c < 0 || c >= WordlistCount()) return;  // the word, Set and computed columns
    current_dc_freqnum[static_cast<size_t>(index)] = c;
    // c is captured by value because the comparison is used after this call has returned. A row
    // too short to have this column sorts as 0.
    SetLevelComparison(index, C::ByInteger([c](R e, int32_t) -> int64_t {
                           const auto& f = dcRow(e).data.freqs;
                           return static_cast<size_t>(c) < f.size() ? f[static_cast<size_t>(c)] : 0;
                       }));
}

void TDetailedConsistencyList::SetSortSettingsToDefault(bool clearing) {
    TVMEldestSister::SetSortSettingsToDefault(clearing);
}

void TDetailedConsistencyList::SetSortAlphAscending() { TVMEldestSister::SetSortAlphAscending(); }

// Adds the three minimums after the base class's lines, for instance "Minimum overall frequency is
// 5".
TVMStringList TDetailedConsistencyList::DetailsOfCurrentSettings() {
    TVMStringList lines = TVMEldestSister::DetailsOfCurrentSettings();
    const auto line = [&](const char16_t* what, int32_t v) {
        lines.Add(std::u16string(u"Minimum ") + what + u" is " + NumberText(v));
    };
    line(u"overall frequency", MinOverallFrequency());
    line(u"individual frequency", MinOneListFrequency());
    line(u"number of word lists", MinWordlists());
    return lines;
}

// Moves no rows: the answer is true only when the other list is empty, and so has nothing to bring
// in, and false as soon as it holds a row.
bool TDetailedConsistencyList::MergeWith(TVMSister& Another) { return Another.Count() == 0; }
