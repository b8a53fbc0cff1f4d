/*
 * Holds the rows of a concordance plot, labelled by text and search word, and an overall row that
 * merges their hit positions. A row owns its positions through fPositions, while
 * data.general_PlotEntryList only borrows them, so code that replaces either one must set the
 * pointer again. RebuildOverallPlotEntry fills the overall row and decides whether it is shown.
 * When it is, it takes grid row 0 and the list rows move down by one, which the grid methods allow
 * for. A saved list holds the base part, the overall row and the plot settings, in that order.
 */
#include "concordance/conc_plot_list.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "concordance/plot_texts.h"
#include "platform/list_framework/vm_base_data_class.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/wordlist_texts.h"

namespace {
constexpr int32_t kDefaultDivisions = 8;

// Hits per 1,000 words, or per million when the display setting says so.
int32_t perWordsFactor() { return Velbuf::GetDisplayWordsPerMillion() >= 4 ? 1000000 : 1000; }

// Brings counts from a caller or a stream into the range the positions list works with: words no
// lower than kUndeterminedWords, divisions from 0 to kMaxDivisions.
std::unique_ptr<TGeneralPlotDataList> emptyPositionsFor(int32_t words, int32_t divisions) {
    return std::make_unique<TGeneralPlotDataList>(
        std::max(words, TGeneralPlotDataList::kUndeterminedWords),
        std::clamp(divisions, 0, TGeneralPlotDataList::kMaxDivisions));
}
// The version rows of a list made here are read by (a row outside a list).
constexpr int32_t kCurrentVersion = 22;

// The order of these calls is the stored layout. readStoredPart must take the same fields in the
// same order, or every later field of the row is misread.
void writeStoredPart(TVMStream& s, const TVersion21PlotEntryRec& d) {
    s.WriteSingle(d.dispersion_value);
    s.WriteInt32(d.divisions);
    s.WriteInt32(d.hits);
    s.WriteInt32(d.words_in_file);
    s.WriteInt32(d.plot_file_number);
    s.WriteInt32(d.plot_search_word_number);
    s.WriteBytes(d.spare.data(), d.spare.size());
    s.WriteBool(d.IsOverallEntryRec);
    s.WriteBool(d.spareB2);
    s.WriteBool(d.spareB3);
    s.WriteBool(d.spareB4);
}

void readStoredPart(TVMStream& s, TVersion21PlotEntryRec& d) {
    d.dispersion_value = s.ReadSingle();
    d.divisions = s.ReadInt32();
    d.hits = s.ReadInt32();
    d.words_in_file = s.ReadInt32();
    d.plot_file_number = s.ReadInt32();
    d.plot_search_word_number = s.ReadInt32();
    s.ReadExact(d.spare.data(), d.spare.size());
    d.IsOverallEntryRec = s.ReadBool();
    d.spareB2 = s.ReadBool();
    d.spareB3 = s.ReadBool();
    d.spareB4 = s.ReadBool();
}

// A length byte and that many 8-bit characters.
std::u16string readShortString(TVMStream& s) {
    uint8_t n = 0;
    s.ReadExact(&n, 1);
    std::string bytes(n, '\0');
    if (n) s.ReadExact(bytes.data(), n);
    std::u16string out;
    // The unsigned loop variable keeps bytes above 127 positive: 0xE9 becomes U+00E9, where a
    // signed char would give U+FFE9.
    for (unsigned char c : bytes) out.push_back(c);
    return out;
}
}  // namespace

// Moves a hit from its own text's scale to that of the largest text: position 50 in a text of 200
// words, with a largest text of 1,000, becomes 250. A text without a word count has no scale, so
// its position is returned as it is, which also avoids dividing by zero.
int32_t Conc_plot::ScaledMark(int32_t position, int32_t largest, int32_t words) {
    if (words <= 0) return position;
    // The product is formed as a double because position times largest can pass the 32-bit range.
    // The clamp must come before the cast, since converting an out-of-range double to an integer
    // is undefined.
    const double v = std::round(static_cast<double>(position) * largest / words);
    return static_cast<int32_t>(
        std::clamp(v, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// ---------------------------------------------------------------- row

TConcordancePlotEntry::TConcordancePlotEntry(TVMBaseDataClass* AParent)
    : TConcOrKWPlotEntry(AParent), fPositions(emptyPositionsFor(-1, 0)) {
    data.general_PlotEntryList = fPositions.get();
}

TConcordancePlotEntry::TConcordancePlotEntry(TVMBaseDataClass* AParent, bool IsOverall,
                                             const TVersion21PlotEntryRec& record,
                                             std::unique_ptr<TGeneralPlotDataList> positions)
    : TConcOrKWPlotEntry(AParent),
      data(record),
      fPositions(positions ? std::move(positions)
                           : emptyPositionsFor(record.words_in_file, record.divisions)) {
    // The copied record brings its own flag and pointer. Both are replaced, as the pointer may
    // refer to the positions of another row.
    data.IsOverallEntryRec = IsOverall;
    data.general_PlotEntryList = fPositions.get();
}

TConcordancePlotEntry::~TConcordancePlotEntry() = default;

void TConcordancePlotEntry::ZeroTheDataRec() {
    TConcOrKWPlotEntry::ZeroTheDataRec();
    data = TVersion21PlotEntryRec{};
    // The positions object is emptied, not replaced, so pointers to it stay valid. Assigning a new
    // record has overwritten the borrowed pointer, hence the next line.
    fPositions->Clear();
    data.general_PlotEntryList = fPositions.get();
}

// Resets this class's data and positions only; ZeroTheDataRec resets the base class's part as
// well.
void TConcordancePlotEntry::Clear() {
    fPositions->Clear();
    data = TVersion21PlotEntryRec{};
    data.general_PlotEntryList = fPositions.get();
}

bool TConcordancePlotEntry::SaveToStream(TVMStream& Stream) const {
    // A row outside a list is written as Unicode. ReadFromStream makes the same choice, so such a
    // row can be read back. On an exception the stream may already hold part of the row.
    const bool unicode = !fList || fList->IsTextFormatUnicode();
    try {
        writeStoredPart(Stream, data);
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.plot_filename, unicode);
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.plot_sw_string, unicode);
        fPositions->SaveToStream(Stream);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TConcordancePlotEntry::ReadFromStream(TVMStream& Stream) {
    const bool unicode = !fList || fList->IsTextFormatUnicode();
    const int32_t v = fList ? fList->GetVersionNumber() : kCurrentVersion;
    try {
        // Everything is read into d and a separate positions list and moved into the row at the
        // end, so a failure part way leaves the row as it was. The stream is not wound back.
        TVersion21PlotEntryRec d;
        // Records before version 15 are shorter: they hold no divisions, flag or spare bytes, so
        // the defaults are filled in here.
        if (v < 15) {
            d.dispersion_value = Stream.ReadSingle();
            d.hits = Stream.ReadInt32();
            d.words_in_file = Stream.ReadInt32();
            d.plot_file_number = -1;
            d.plot_search_word_number = -1;
            // In these old records a negative word count says that the text and search word
            // numbers follow. A stored -5000 means 5,000 words and two more integers to read; a
            // stored 5000 means neither number is there, and both stay -1.
            if (d.words_in_file < 0) {
                // The lowest 32-bit value has no positive counterpart, so negating it would
                // overflow; it becomes the highest value instead.
                d.words_in_file = d.words_in_file == std::numeric_limits<int32_t>::min()
                                      ? std::numeric_limits<int32_t>::max()
                                      : -d.words_in_file;
                d.plot_file_number = Stream.ReadInt32();
                d.plot_search_word_number = Stream.ReadInt32();
            }
            d.divisions = kDefaultDivisions;
            d.plot_filename = v < 12 ? readShortString(Stream)
                                     : My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
            // Old records have no overall flag, so the row is recognised by its name.
            d.IsOverallEntryRec = d.plot_filename == Utf8ToU16(Plot_texts::_VMOverall);
        } else {
            readStoredPart(Stream, d);
            d.plot_filename = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
            // Versions 15 to 20 leave plot_sw_string empty; FilenameWithSW then looks the word up
            // by its number.
            if (v >= 21)
                d.plot_sw_string = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
        }
        auto positions = emptyPositionsFor(d.words_in_file, d.divisions);
        positions->ReadFromStream(Stream);
        // Sorted after reading, so nothing later depends on the order in which the marks were
        // stored.
        positions->SortByPosition();
        // This frees the old positions, so a pointer obtained earlier from GeneralPlotListOfRow
        // for this row is no longer valid. The borrowed pointer is set only after data has been
        // replaced, as the move would overwrite it.
        fPositions = std::move(positions);
        data = std::move(d);
        data.general_PlotEntryList = fPositions.get();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The caller becomes the owner. The row gets a new empty list with the same words and divisions,
// so fPositions is not left null, while the hits and dispersion in data keep their old values.
std::unique_ptr<TGeneralPlotDataList> TConcordancePlotEntry::TakePositions() {
    std::unique_ptr<TGeneralPlotDataList> taken = std::move(fPositions);
    fPositions = emptyPositionsFor(data.words_in_file, data.divisions);
    data.general_PlotEntryList = fPositions.get();
    return taken;
}

// ---------------------------------------------------------------- list

TConcPlotList::TConcPlotList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList, int32_t signature)
    : TVMPlottingList(APatrao, AMainList, &EntryClassOf<TConcordancePlotEntry>, signature,
                      kListTypeConcPlot, kGridKindConcPlot) {
    TVersion21PlotEntryRec overall;
    overall.divisions = kDefaultDivisions;
    overall.plot_file_number = -1;
    overall.plot_search_word_number = -1;
    // Made here so that the overall row exists before any rebuild or read; CPlotDatum and
    // GetTopRowDataRec use it without a null test.
    Overall_PlotEntry = std::make_unique<TConcordancePlotEntry>(this, true, overall, nullptr);
    SetSortSettingsToDefault(true);
}

TConcPlotList::~TConcPlotList() = default;

int32_t TConcPlotList::OverallCount(TGrid_alternatives) { return overall_row_wanted ? 1 : 0; }

// Takes a grid row: with the overall row shown, grid row 3 is list row 2, otherwise it is list row
// 3. A row outside the list gives a default record. The result is a copy, but its
// general_PlotEntryList still points to the positions owned by the row.
TVersion21PlotEntryRec TConcPlotList::CPlotDatum(int32_t ARow) {
    const int32_t overall = overall_row_wanted ? 1 : 0;
    if (overall && ARow == 0) return Overall_PlotEntry->data;
    const int32_t row = ARow - overall;
    if (row < 0 || row >= Count()) return TVersion21PlotEntryRec{};
    return Row(row)->data;
}

TGeneralPlotDataList* TConcPlotList::GeneralPlotListOfRow(int32_t row) {
    if (row < 0 || row >= OverallCount(kGridKindConcPlot) + Count()) return nullptr;
    return CPlotDatum(row).general_PlotEntryList;
}

// Used for sorting, where a fixed factor of 1,000 gives the same order as any other. 5 hits in
// 2,000 words give 2.5. A row without a word count gets -1 and so ranks below a row with no hits.
double TConcPlotList::HitsPerThousand(const TVersion21PlotEntryRec& r) {
    if (r.words_in_file <= 0) return -1;
    return static_cast<double>(r.hits) * 1000.0 / r.words_in_file;
}

double TConcPlotList::NumericalData(int32_t ACol, int32_t ARow) {
    if (ARow < 0 || ARow >= OverallCount(kGridKindConcPlot) + Count()) return kMissingValue;
    const TVersion21PlotEntryRec r = CPlotDatum(ARow);
    switch (ACol) {
        case 0:
            return ARow + 1;
        case kColWords:
            return r.words_in_file;
        case kColHits:
            return r.hits;
        case kColPerThousand:
            // The shown value follows the display setting: 5 hits in 2,000 words appear as 2.5 or
            // as 2,500. Multiplying as a double keeps large hit counts from overflowing.
            return r.words_in_file <= 0
                       ? kMissingValue
                       : static_cast<double>(r.hits) * perWordsFactor() / r.words_in_file;
        case kColDispersion:
            return r.dispersion_value;
        default:
            // The overall row has no list entry the base could look up, so it is answered here.
            // Other rows go to the base by their list row, without the overall row's offset.
            if (r.IsOverallEntryRec) return ACol >= kColPlot + 1 ? 1 : kMissingValue;
            return TVMPlottingList::NumericalData(ACol, ARow - OverallCount(kGridKindConcPlot));
    }
}

TGrid_data_rec TConcPlotList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    const int32_t overall = OverallCount(kGridKindConcPlot);
    const bool isOverall = overall > 0 && ARow == 0;
    const int32_t listRow = ARow - overall;
    const TConcordancePlotEntry* e = isOverall ? nullptr : Row(listRow);
    TGrid_data_rec d = plotDatum(ATrueCol, ARow, e);
    // e is null for the overall row as well, so a null entry alone does not mean that the row is
    // absent.
    if ((!e && !isOverall) || !d.shown || d.deleted) return d;
    const TVersion21PlotEntryRec r = CPlotDatum(ARow);
    d.is_overall = r.IsOverallEntryRec;
    if (ATrueCol == kColName) {
        d.kind = TGridDatumKind::Text;
        d.word = FilenameWithSW(r);
    } else if (ATrueCol == kColPlot) {
        PlotPositionsToGridDataRec(d, r.general_PlotEntryList);
        // The overall marks are scaled to the largest text, while words_in_file of that row is the
        // sum of all texts. With texts of 1,000 and 200 words the sum is 1,200 but the marks span
        // 1,000, so the width comes from the positions list.
        d.plot_width = r.IsOverallEntryRec && r.general_PlotEntryList
                           ? r.general_PlotEntryList->Words()
                           : r.words_in_file;
        d.sort_by_segments = SortByChosenSegments();
        d.chosen_segments = PeriodsChosen();
        d.words_in_largest_file = words_in_largest_file;
        d.words_in_all_relevant_files = words_in_all_relevant_files;
    } else if (IsASetColumnColumn(ATrueCol)) {
        d.kind = TGridDatumKind::Text;
        if (e) {
            d.word = e->GetCategory(ATrueCol);
            d.category_colour = e->GetCategoryColour(ATrueCol);
        }
    } else {
        const double v = NumericalData(ATrueCol, ARow);
        // A missing value leaves the cell without a number, so kMissingValue itself is not drawn
        // or coloured.
        if (v == kMissingValue) return d;
        d.kind = TGridDatumKind::Number;
        d.is_number = true;
        d.number = v;
        if (ATrueCol == 0) d.number_kind = 0;
        if (Velbuf::GetShouldColourPercentages(ListType()))
            d.text_colour =
                Velbuf::GetAPercentageColour(ListType(), static_cast<int32_t>(std::lround(v)));
    }
    return d;
}

TGrid_data_rec TConcPlotList::GetTopRowDataRec(int32_t ATrueCol) {
    return PlotTopRowDataRec(ATrueCol, kColPlot, Overall_PlotEntry->data.divisions);
}

std::u16string TConcPlotList::CheckedPPMFormatHeading(int32_t ATrueCol,
                                                      const TGrid_data_rec& datum) {
    const std::u16string caption = TVMPlottingList::CheckedPPMFormatHeading(ATrueCol, datum);
    // The heading uses the same factor as NumericalData, so caption and figures change together
    // with the setting.
    if (ATrueCol != kColPerThousand) return caption;
    return U16(perWordsFactor() == 1000 ? Wordlist_texts::_VMPerThousand
                                        : Wordlist_texts::_VMPerMillion);
}

std::u16string TConcPlotList::FullFilenameFromPlot(const TVersion21PlotEntryRec& r) const {
    // plot_file_number counts from 1 and the file list from 0: number 3 asks for index 2. The
    // overall row's -1 gives an empty name.
    if (!fFileList || r.plot_file_number < 1) return {};
    return fFileList->FullFilename(r.plot_file_number - 1, false);
}

void TConcPlotList::SetSelectedSortDataTo(const std::u16string& aname) {
    // Stays -1 when no row matches; with equal labels the first row wins. The comparison is exact,
    // so aname needs the capitals and word order that FilenameWithSW produces.
    selected_sort_datum = -1;
    for (int32_t i = 0; i < Count(); ++i)
        if (const TConcordancePlotEntry* e = Row(i); e && FilenameWithSW(e->data) == aname) {
            selected_sort_datum = i;
            return;
        }
}

int32_t TConcPlotList::GetEntryWhoseMainWordIs(const std::u16string& wd) {
    for (int32_t i = 0; i < Count(); ++i)
        if (const TConcordancePlotEntry* e = Row(i); e && FilenameWithSW(e->data) == wd) return i;
    return TVMPlottingList::GetEntryWhoseMainWordIs(wd);
}

TVMStringList TConcPlotList::SearchWordsAsStringlist() {
    TVMStringList l = TVMPlottingList::SearchWordsAsStringlist();
    for (int32_t i = 0; i < Count(); ++i)
        if (const TConcordancePlotEntry* e = Row(i)) l.Add(FilenameWithSW(e->data));
    return l;
}

// Works in two passes, because marks can be scaled only when the largest text is known. It has to
// run again after rows or their counts change, as nothing here updates the overall row piecemeal.
void TConcPlotList::RebuildOverallPlotEntry() {
    words_in_all_relevant_files = 0;
    words_in_largest_file = 0;
    int32_t hits = 0;
    int32_t divisions = kDefaultDivisions;
    int32_t firstText = -1, firstWord = -1;
    bool severalTexts = false, severalWords = false;
    // The sum is kept in 64 bits, since the word counts of many texts can pass the 32-bit range;
    // it is capped when stored below.
    int64_t total = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const TVersion21PlotEntryRec& r = Row(i)->data;
        // Remembers the first number that is not negative; any different number after it, -1
        // included, marks the list as having several texts. Numbers 1, 1, 2 do so, while 1, 1, 1
        // do not. Search words are treated the same way below.
        if (firstText < 0 && r.plot_file_number >= 0)
            firstText = r.plot_file_number;
        else if (firstText >= 0 && r.plot_file_number != firstText)
            severalTexts = true;
        if (firstWord < 0 && r.plot_search_word_number >= 0)
            firstWord = r.plot_search_word_number;
        else if (firstWord >= 0 && r.plot_search_word_number != firstWord)
            severalWords = true;
        total += std::max(r.words_in_file, 0);
        hits += r.hits;
        // The last row decides the divisions of the overall row; an empty list keeps the default.
        divisions = r.divisions;
        words_in_largest_file = std::max(words_in_largest_file, r.words_in_file);
    }
    words_in_all_relevant_files =
        static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    // Clear empties the positions but keeps the object, so the reference taken next stays good
    // while data is filled in.
    Overall_PlotEntry->Clear();
    TGeneralPlotDataList& overall = *Overall_PlotEntry->PlotPositions();
    overall.SetDivisions(std::clamp(divisions, 0, TGeneralPlotDataList::kMaxDivisions));
    overall.SetWords(words_in_largest_file);
    for (int32_t i = 0; i < Count(); ++i) {
        const TConcordancePlotEntry& row = *Row(i);
        // A row without a word count cannot be scaled and adds no marks, though its hits were
        // counted above. The overall hits can therefore exceed the number of marks.
        if (row.data.words_in_file <= 0) continue;
        const TGeneralPlotDataList& marks = *row.PlotPositions();
        for (int32_t m = 0; m < marks.Count(); ++m)
            overall.Add(Conc_plot::ScaledMark(marks.Position(m), words_in_largest_file,
                                              row.data.words_in_file),
                        marks.Context(m));
    }
    // Marks were added row by row, so positions start again from low values with each row; they
    // are put in order before the dispersion is worked out.
    overall.SortByPosition();
    TVersion21PlotEntryRec& d = Overall_PlotEntry->data;
    d.IsOverallEntryRec = true;
    d.words_in_file = words_in_all_relevant_files;
    d.hits = hits;
    d.divisions = overall.Divisions();
    d.plot_file_number = -1;
    d.plot_search_word_number = -1;
    d.plot_filename = Utf8ToU16(Plot_texts::_VMOverall);
    d.dispersion_value = overall.DispersionValue();
    // The overall row is shown only when it merges different texts or search words. A change here
    // shifts the grid number of every list row by one.
    overall_row_wanted = severalTexts || severalWords;
}

bool TConcPlotList::SaveToStream(TVMStream& Stream) {
    try {
        // Rows are written in one layout, whatever version the list was read from, so the number
        // is raised before anything is written. A reader picks the layout by that number.
        SetVersionNumber(std::max(GetVersionNumber(), kMinVersionWritten));
        return TVMPlottingList::SaveToStream(Stream) && Overall_PlotEntry->SaveToStream(Stream) &&
               SavePlotSettings(Stream);
    } catch (const std::exception&) {
        return false;
    }
}

bool TConcPlotList::ReadFromStream(TVMStream& Stream) {
    try {
        if (!TVMPlottingList::ReadFromStream(Stream)) return false;
        const int32_t version = GetVersionNumber();
        // The list part must be read first, because the overall row asks its list for the version
        // and text format. Lists before version 16 hold no overall row and keep the present one
        // until a rebuild.
        if (version >= 16) {
            auto overall = std::make_unique<TConcordancePlotEntry>(this);
            if (!overall->ReadFromStream(Stream)) return false;
            // Set whatever the stream held, since drawing and NumericalData tell the overall row
            // by this flag.
            overall->data.IsOverallEntryRec = true;
            Overall_PlotEntry = std::move(overall);
        }
        return version < 22 || ReadPlotSettings(Stream);
    } catch (const std::exception&) {
        return false;
    }
}

std::u16string TConcPlotList::FilenameWithSW(const TVersion21PlotEntryRec& r) const {
    icu::UnicodeString u(reinterpret_cast<const UChar*>(r.plot_filename.data()),
                         static_cast<int32_t>(r.plot_filename.size()));
    // Capitals can change the length, as when one sharp s becomes SS, so the size is taken from
    // the result. The mapping follows ICU's default locale.
    u.toUpper();
    const std::u16string name(reinterpret_cast<const char16_t*>(u.getBuffer()),
                              static_cast<size_t>(u.length()));
    std::u16string sw = r.plot_sw_string;
    // Lists up to version 20 may lack the word's text, so it is fetched from the holder by number.
    // With a single search word nothing is fetched, as the word would not tell rows apart.
    if (GetVersionNumber() <= 20 && r.plot_search_word_number >= 0 && SearchWordsOfHolder) {
        const TSearchWordItems* sws = SearchWordsOfHolder();
        if (sws && sws->Count() > 1 && r.plot_search_word_number < sws->Count())
            sw = sws->PlainSearchWord(r.plot_search_word_number);
    }
    if (sw.empty()) return name;
    if (name.empty()) return sw;
    // File a.txt and word cat give "A.TXT cat" or "cat A.TXT"; only the file name is put in
    // capitals.
    return text_first_in_names ? name + u" " + sw : sw + u" " + name;
}

namespace {
const TConcordancePlotEntry& plotRow(const TVMBaseListObject& e) {
    return static_cast<const TConcordancePlotEntry&>(e);
}
}  // namespace

void TConcPlotList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    // Choosing a new main sort ends sorting by chosen segments; setting a lower level leaves it
    // on.
    if (index == 0) SetSortByChosenSegments(false);
    TVMPlottingList::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    using C = TSortComparison;
    switch (ColumnPressed) {
        case kColName:
            // Compares the label as shown, so text_first_in_names decides whether rows group by
            // text or by search word. The function holds a pointer to this list and must not
            // outlive it.
            return SetLevelComparison(index, C::ByText([this](const TVMBaseListObject& e, int32_t) {
                                          return FilenameWithSW(plotRow(e).data);
                                      }));
        case kColWords:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return plotRow(e).data.words_in_file;
                                      }));
        case kColHits:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return plotRow(e).data.hits;
                                      }));
        case kColPerThousand:
            return SetLevelComparison(index, C::ByFloat([](const TVMBaseListObject& e, int32_t) {
                                          return HitsPerThousand(plotRow(e).data);
                                      }));
        case kColDispersion:
            return SetLevelComparison(index, C::ByFloat([](const TVMBaseListObject& e, int32_t) {
                                          return plotRow(e).data.dispersion_value;
                                      }));
        case kColPlot:
            return SetPlotColumnComparison(index);
        default:
            return;
    }
}

void TConcPlotList::SetBase(int32_t level, const TVMBaseListObject& pivot) {
    TVMPlottingList::SetBase(level, pivot);
    // A copy of the pivot's data, so raising its word count to at least 1 leaves the row itself
    // unchanged.
    base_compare_data = plotRow(pivot).data;
    if (base_compare_data.words_in_file < 1) base_compare_data.words_in_file = 1;
}

void TConcPlotList::SetSortSettingsToDefault(bool clearing) {
    TVMPlottingList::SetSortSettingsToDefault(clearing);
    // Comes after the base's defaults, so that the name column replaces whatever main sort they
    // set.
    Set1Sort(0, kColName, false);
}

void TConcPlotList::SetSortAlphAscending() {
    SetSortSettingsToDefault(false);
    Set1Sort(0, kColName, false);
    // The direction must be settled before DoASort runs. The last index is inclusive and is -1 for
    // an empty list.
    ToggleMainSortAscendsUntilAscending();
    DoASort(kColName, 0, Count() - 1);
}
