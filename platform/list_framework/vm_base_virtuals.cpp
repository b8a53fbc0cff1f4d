// The base behaviour of TVMBaseDataClass's virtual operations (those that are not in
// the units for rows, sorting and streams), and the grid operations.
#include <algorithm>
#include <cmath>

#include "platform/list_framework/vm_base_data_class.h"

namespace {
std::u16string cellText(const TGrid_data_rec& d) {
    switch (d.kind) {
        case TGridDatumKind::Text:
        case TGridDatumKind::ConcordanceLine:
            return d.prefix + d.word + d.suffix;
        case TGridDatumKind::Number:
            return TVMBaseDataClass::FormatDataAsString(d.number, d.number_kind);
        case TGridDatumKind::NotApplicable:
            return d.word;
        default:
            return {};
    }
}
}  // namespace

void TVMBaseDataClass::Grow() { fRows.reserve(std::max<size_t>(16, 2 * fRows.capacity())); }
void TVMBaseDataClass::AdjustEntryCount() {}
void TVMBaseDataClass::AdjustStopListWordLengths(const TVMBaseListObject*) {}
bool TVMBaseDataClass::CanDeleteRandomly() const { return false; }

std::u16string TVMBaseDataClass::CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec&) {
    return OneGridHeading(ATrueCol).caption;
}

int TVMBaseDataClass::CompareDispersions(const TVMBaseListObject& a, const TVMBaseListObject& b) {
    return FloatComparison(a.GetDispersion(), b.GetDispersion());
}

int TVMBaseDataClass::CompareWordsByLength(const TVMBaseListObject& a, const TVMBaseListObject& b) {
    return IntegerComparison(a.MainWordLength(), b.MainWordLength());
}

void TVMBaseDataClass::DoAnyFreqSorting() {}
TTimeLineSettingsRec TVMBaseDataClass::GetTimelineSettings() { return {}; }
TVMFilestatus TVMBaseDataClass::GetAFileStatus(int32_t) { return kFileStatusPresent; }
void TVMBaseDataClass::SetAFileStatus(int32_t, TVMFilestatus) {}
bool TVMBaseDataClass::ReportProgressPercent(int32_t) { return true; }
void TVMBaseDataClass::ReportProgressShortMessage(const std::u16string&) {}
void TVMBaseDataClass::AddJoinedWordDataToStringlist(int32_t, TVMStringList&) {}

std::u16string TVMBaseDataClass::ALineAsTextOnly(int32_t ARow) {
    std::u16string line;
    bool first = true;
    for (const TGridHeading& h : fHeadings.Items()) {
        if (!h.visible) continue;
        if (!first) line += u'\t';
        first = false;
        line += cellText(DrawgridDataRec(h.true_column, ARow));
    }
    return line;
}

bool TVMBaseDataClass::BasedOnOneTextFile() { return false; }

bool TVMBaseDataClass::CanEdit(int32_t ATrueCol) {
    return ATrueCol == MainWordColumn() || IsASetColumnColumn(ATrueCol);
}

void TVMBaseDataClass::ChangeListType(TVelmorianList newType) { fListType = newType; }
bool TVMBaseDataClass::CloudDataNeedsSorting() { return false; }

void TVMBaseDataClass::ComputeColumnTotals(int32_t) {
    fColumnTotals.assign(static_cast<size_t>(fHeadings.Count()), 0.0);
    for (int32_t k = 0; k < fHeadings.Count(); ++k) {
        const int32_t col = fHeadings.Get(k).true_column;
        double total = 0;
        for (int32_t r = 0; r < Count(); ++r) {
            if (!Get(r) || GetDeleted(r)) continue;
            const double v = NumericalDataOfDataRow(col, r);
            if (v != kMissingValue && std::isfinite(v)) total += v;
        }
        fColumnTotals[static_cast<size_t>(k)] = total;
    }
    column_totals_on = true;
}

int32_t TVMBaseDataClass::Converted_Freq_Overall(int32_t ARow, TGrid_alternatives) { return ARow; }
int32_t TVMBaseDataClass::ConvertedToFrequency(int32_t ARow, TGrid_alternatives) { return ARow; }
int32_t TVMBaseDataClass::Cumulative_distinguisher() { return 1; }
bool TVMBaseDataClass::DataHasAssociatedIndexData() { return false; }
int32_t TVMBaseDataClass::DefaultMainSortColumn() { return MainWordColumn(); }
void TVMBaseDataClass::DoPostJoinOrUnjoiningOperation() {}

TGrid_data_rec TVMBaseDataClass::rowDatum(int32_t ATrueCol, int32_t gridRow,
                                          const TVMBaseListObject* e) const {
    TGrid_data_rec d;
    d.row = gridRow;
    d.true_column = ATrueCol;
    if (const TGridHeading* h = fHeadings.OfTrueColumn(ATrueCol)) {
        d.shown = h->visible;
        d.number_kind = h->number_kind;
    }
    if (!e) return d;
    d.deleted = e->Deleted();
    d.matched = e->Matched();
    d.joined = e->HasJoined();
    d.joined_elsewhere = e->JoinedElsewhere();
    d.not_for_saving = e->NotForSaving();
    d.mark_level = static_cast<uint8_t>(e->MarkLevel());
    d.marked = d.mark_level > 0;
    return d;
}

TGrid_data_rec TVMBaseDataClass::baseDatum(int32_t ATrueCol, int32_t ARow) {
    const TVMBaseListObject* e = Get(ARow);
    TGrid_data_rec d = rowDatum(ATrueCol, ARow, e);
    if (e) d.file_status = kFileStatusPresent;
    return d;
}

TGrid_data_rec TVMBaseDataClass::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d = baseDatum(ATrueCol, ARow);
    const TVMBaseListObject* e = Get(ARow);
    if (!e) return d;
    if (ATrueCol == MainWordColumn()) {
        d.kind = TGridDatumKind::Text;
        d.word = e->MainWordOnly();
        d.prefix = e->MainWordPrefix();
        d.suffix = e->MainWordSuffix();
    } else if (IsASetColumnColumn(ATrueCol)) {
        d.kind = TGridDatumKind::Text;
        d.word = e->GetCategory(ATrueCol);
        d.category_colour = e->GetCategoryColour(ATrueCol);
    } else {
        const double v = NumericalData(ATrueCol, ARow);
        if (v == kMissingValue) {
            // Relative entropy is worked out for rows that head joined forms only.
            const TGridHeading* h = fHeadings.OfTrueColumn(ATrueCol);
            if (h && h->computed_kind == kColumnRelEntropy && !e->HasJoined())
                Wdef::SetDataRecStringNonApplicable(d);
            return d;
        }
        d.kind = TGridDatumKind::Number;
        d.is_number = true;
        d.number = v;
        if (ATrueCol == 0) d.number_kind = 0;
    }
    return d;
}

int32_t TVMBaseDataClass::DoAFilenameSearchAndReplace(const std::u16string&, const std::u16string&,
                                                      bool) {
    return 0;
}

std::u16string TVMBaseDataClass::EntryDetailsAsString(int32_t ARow) {
    std::u16string out;
    for (const TGridHeading& h : fHeadings.Items()) {
        if (!h.visible) continue;
        if (!out.empty()) out += u'\t';
        out += h.caption + u": " + cellText(DrawgridDataRec(h.true_column, ARow));
    }
    return out;
}

int32_t TVMBaseDataClass::GetEntryWhoseMainWordIs(const std::u16string& wd) {
    for (int32_t i = 0; i < Count(); ++i)
        if (const auto* e = Get(i); e && e->MainWordAsPointer() == wd) return i;
    return -1;
}

int32_t TVMBaseDataClass::GetPlotOrTimelineColumnNumber() { return -1; }

TCloudDatum TVMBaseDataClass::GetOneCloudDatum(int32_t index) {
    const TVMBaseListObject* e = Get(index);
    if (!e) return {};
    return {e->MainWordOnly(), static_cast<double>(e->MainWordFrequency()), index + 1};
}

TCloudDatum TVMBaseDataClass::GetNextCloudDatum() { return GetOneCloudDatum(cloud_position++); }

std::u16string TVMBaseDataClass::GetStatusbarDataAsString(int32_t ATrueCol, int32_t ARow) {
    return cellText(DrawgridDataRec(ATrueCol, ARow));
}

int32_t TVMBaseDataClass::GotoNext() {
    if (Count() == 0) return current_position = -1;
    current_position = std::min(current_position + 1, Count() - 1);
    return current_position;
}

int32_t TVMBaseDataClass::GotoPrevious() {
    if (Count() == 0) return current_position = -1;
    current_position = std::clamp(current_position - 1, 0, Count() - 1);
    return current_position;
}

TGrid_data_rec TVMBaseDataClass::GetTopRowDataRec(int32_t ATrueCol) {
    TGrid_data_rec d = baseDatum(ATrueCol, -1);
    d.kind = TGridDatumKind::Text;
    d.word = OneGridHeading(ATrueCol).caption;
    return d;
}

int32_t TVMBaseDataClass::HeaderColumnToSortNeeded(int32_t, int32_t ATrueCol) {
    if (ATrueCol == MainWordColumn()) return kSortKindWord;
    if (IsASetColumnColumn(ATrueCol)) return kSortKindCategory;
    return kSortKindNumber;
}

bool TVMBaseDataClass::IsEmptyDataColumn(int32_t) { return false; }
int64_t TVMBaseDataClass::ImportDataFromStringList(const TVMStringList&, int64_t) { return 0; }
TVMStringList TVMBaseDataClass::LemmaListFromThisList() { return {}; }
void TVMBaseDataClass::ModifySourceTexts() {}

double TVMBaseDataClass::NumericalData(int32_t ACol, int32_t ARow) {
    if (!Get(ARow)) return kMissingValue;
    if (ACol == 0) return static_cast<double>(ARow) + 1;
    if (IsAComputedColumn(ACol)) return GetParsedValue(ACol, ARow);
    return kMissingValue;
}

TGridHeading TVMBaseDataClass::OneGridHeading(int32_t ATrueCol) {
    if (const TGridHeading* h = fHeadings.OfTrueColumn(ATrueCol)) return *h;
    TGridHeading blank;
    blank.true_column = ATrueCol;
    return blank;
}

int32_t TVMBaseDataClass::OverallCount(TGrid_alternatives) { return 0; }

double TVMBaseDataClass::NumericalDataOfDataRow(int32_t ACol, int32_t dataRow) {
    if (dataRow < 0) return NumericalData(ACol, dataRow);  // no row: as it stands
    return NumericalData(ACol, dataRow + OverallCount(GridKind()));
}
void TVMBaseDataClass::RecomputeTokens() {}
int32_t TVMBaseDataClass::LemmaWordColumn() { return -1; }
int32_t TVMBaseDataClass::MainWordColumn() { return 1; }
bool TVMBaseDataClass::OKtoAddTimelineEntry(int32_t) { return true; }
TVMStringList TVMBaseDataClass::SearchWordsAsStringlist() { return {}; }
void TVMBaseDataClass::SetColumnIsEmptyInItem(int32_t, int32_t) {}
void TVMBaseDataClass::SetTimelineFocussedSegment(int32_t) {}
void TVMBaseDataClass::SetABookmark(int32_t ARow) { bookmark = Get(ARow) ? ARow : -1; }
TVMBaseDataClass* TVMBaseDataClass::SortAndTagList() { return nullptr; }
TVMStringList TVMBaseDataClass::SelectedStatsFilenames() { return {}; }
void TVMBaseDataClass::TellLemmasNoLongerJoined(int32_t) {}
int32_t TVMBaseDataClass::TimelineDataNumber(int32_t) { return -1; }
int32_t TVMBaseDataClass::TimelineWordCount(int32_t) { return 0; }
double TVMBaseDataClass::TextualDateAndTime(int32_t) { return 0; }
TVMStringList TVMBaseDataClass::TimeLineDataDateHeaders(const std::vector<double>&) { return {}; }
std::u16string TVMBaseDataClass::TimelineSearchword(int32_t) { return {}; }

// ---------------------------------------------------------------- sorting defaults

void TVMBaseDataClass::DoASort(int32_t ATrueCol, int32_t start, int32_t finish) {
    if (ATrueCol >= 0) fSort.last_sorted_column = ATrueCol;
    SortThem(start, finish);
    RememberSortAsPrevious();
    if (ATrueCol >= 0) {
        bool ascending = false;
        for (int32_t l = GetSortLevelsAvailable(); l >= 0; --l) {
            if (GetSortColumn(l) == ATrueCol) {
                ascending = GetSortAscending(l);
                break;
            }
        }
        SetColumnSortStateAscending(ATrueCol, ascending);
    }
    DoAnyFreqSorting();
}

void TVMBaseDataClass::DoASimpleSort(int32_t ATrueCol) {
    Set1Sort(0, ATrueCol, false);
    fSort.level_count = 1;
    SortThem(0, Count() - 1);
}

void TVMBaseDataClass::SetSortAsMainWordSort() { Set1Sort(0, MainWordColumn(), false); }

void TVMBaseDataClass::Set3Sorts(int32_t col0, int32_t col1, int32_t col2) {
    const int32_t cols[kSortLevels] = {col0, col1, col2};
    int32_t n = 0;
    while (n < kSortLevels && cols[n] >= 0) {
        Set1Sort(n, cols[n], false);
        ++n;
    }
    fSort.level_count = std::max(n, 1);
}

bool TVMBaseDataClass::SortColumnChanged() {
    return fSort.level_count != fPreviousSort.level_count || fSort.levels != fPreviousSort.levels;
}

void TVMBaseDataClass::SortOnCategory(bool ascending, int32_t ATrueCol) {
    Set1Sort(0, ATrueCol, false);
    SetSortAscending(0, ascending);
    fSort.level_count = 1;
    DoASort(ATrueCol, 0, Count() - 1);
}

void TVMBaseDataClass::SetSortAlphAscending() {
    SetSortSettingsToDefault(false);
    SetMainSortAlphabetical();
    Set1Sort(0, MainWordColumn(), false);
    ToggleMainSortAscendsUntilAscending();
}

void TVMBaseDataClass::SetSortSettingsToDefault(bool clearing) {
    if (clearing) {
        fSort = TVMSortSettings{};
    } else {
        TVMSortSettings kept;
        kept.word_sort_mode = fSort.word_sort_mode;
        kept.compare_prefixes = fSort.compare_prefixes;
        kept.compare_suffixes = fSort.compare_suffixes;
        kept.reversed_words = fSort.reversed_words;
        kept.sorted_extra_column = fSort.sorted_extra_column;
        kept.last_sorted_column = fSort.last_sorted_column;
        kept.lcid = fSort.lcid;
        fSort = kept;
    }
    fSort.level_count = 1;
    fSort.levels[0].ascending = true;
    Set1Sort(0, DefaultMainSortColumn(), false);
}

// ---------------------------------------------------------------- grid

bool TVMBaseDataClass::IsASetColumnColumn(int32_t ATrueCol) const {
    const TGridHeading* h = fHeadings.OfTrueColumn(ATrueCol);
    return h && h->IsSetColumn();
}

int32_t TVMBaseDataClass::CheckedTrueColumnNumber(int32_t ATrueCol) const {
    return fHeadings.OfTrueColumn(ATrueCol) ? ATrueCol : -1;
}

int32_t TVMBaseDataClass::Original_Column(int32_t gridCol) const {
    if (gridCol < 0 || gridCol >= fHeadings.Count()) return -1;
    return fHeadings.Get(gridCol).true_column;
}

bool TVMBaseDataClass::IsAnExportableGridRow(int32_t ARow) const {
    const TVMBaseListObject* e = Get(ARow);
    return e && !e->Deleted() && !e->JoinedElsewhere();
}

std::vector<TGrid_data_rec> TVMBaseDataClass::EntryDetailsAsGridDataRecs(int32_t ARow) {
    std::vector<TGrid_data_rec> recs;
    recs.reserve(static_cast<size_t>(fHeadings.Count()));
    for (const TGridHeading& h : fHeadings.Items())
        recs.push_back(DrawgridDataRec(h.true_column, ARow));
    return recs;
}

int32_t TVMBaseDataClass::ConvertedForOverallCount(int32_t gridRow, TGrid_alternatives AGridKind) {
    return gridRow - OverallCount(AGridKind);
}
