// TVMTimelineList: construction, settings, rows and the grid. The computation is in
// timeline_list_compute.cpp, sorting in timeline_list_sort.cpp, the stream in
// timeline_list_stream.cpp and the detail lines in timeline_list_details.cpp.
#include "wordlist_stuff/timeline_list.h"

#include <cmath>
#include <cstring>

#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/timeline_texts.h"

namespace {
using TPrefs = TTimelineOrPlotMainSortPreferencesRec;
using TSet = TTimeLineSettingsRec;

// decimals is kept as number_kind, and any value above 0 selects the same two-decimal format.
// Alignment is 0 for the Word, Set and Timeline columns and 1 for the others.
TGridHeading heading(const char16_t* caption, int32_t col, int32_t width, uint8_t decimals,
                     int8_t kind = kColumnStandard) {
    TGridHeading h;
    h.caption = caption;
    h.true_column = col;
    h.width = width;
    h.alignment = col == TVMTimelineList::kColWord || kind == kColumnSet ||
                          col == TVMTimelineList::kColTimeline
                      ? 0
                      : 1;
    h.number_kind = decimals;
    h.computed_kind = kind;
    h.number_format = decimals > 0 ? u"#,##0.00" : u"#,##0";
    return h;
}
}  // namespace

// A null TheEntriesClass means rows of TTimeLineEntry. Virtual calls made in this body stop at
// this class's versions, even when a derived list is being built.
TVMTimelineList::TVMTimelineList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                                 TVMListObjectClass TheEntriesClass, int32_t signature,
                                 TVelmorianList ListType)
    : TVMYoungerSister_W_Overall(APatrao, AMainList,
                                 TheEntriesClass ? TheEntriesClass : &EntryClassOf<TTimeLineEntry>,
                                 signature, ListType, kGridKindTimeline) {
    TTimeLineSettingsRec s;
    Velbuf::GetTimeLineSettings(s);
    SetTimeLineSettings(s);
    Velbuf::GetTimeLineOrPlotSortPreferences(timeline_data_sort);
    last_period_chosen = -1;
    // The overall row lives outside the list rows, owned here. Other methods dereference it
    // without a null test, so it has to exist for the list's whole life.
    Overall_TimeLineEntry = std::make_unique<TTimeLineEntry>(this);
    SetVersionNumber(kMinVersionWritten);
    SetGridHeadings(BaseGridHeadings());
    // Needs both earlier steps: DatesRounded reads the settings loaded above, and the flag is
    // written into the grid headings just set.
    SetTimesRounded(DatesRounded());
    SetSortSettingsToDefault(true);
}

TVMTimelineList::~TVMTimelineList() {
    truedatearr.clear();
    // The overall entry was given a pointer to this list, so it is released while the list's own
    // members still exist.
    Overall_TimeLineEntry.reset();
}

// These are the column numbers of the ordinary timeline grid; a database timeline uses the kDbCol
// numbers, which is why the cell methods below test GridKind() first.
TGridHeaderList TVMTimelineList::BaseGridHeadings() {
    TGridHeaderList h;
    h.Add(heading(u"N", 0, 40, 0));
    h.Add(heading(u"Word", kColWord, 150, 0));
    h.Add(heading(u"Words", kColWords, 80, 0));
    h.Add(heading(u"Hits", kColHits, 60, 0));
    h.Add(heading(u"Per 1,000", kColPer1000, 70, 3));
    h.Add(heading(u"Dispersion", kColDispersion, 80, 3));
    h.Add(heading(u"Set", kColSet, 60, 0, kColumnSet));
    h.Add(heading(u"Timeline", kColTimeline, 400, 0));
    return h;
}

// ---------------------------------------------------------------- settings

TTimeLineSettingsRec TVMTimelineList::GetTimelineSettings() { return fTimeLine_Settings; }

void TVMTimelineList::SetTimeLineSettings(const TTimeLineSettingsRec& s) {
    // Setting equal values is silent. The new settings are stored before the handler runs, so a
    // handler that asks the list sees them.
    if (s == fTimeLine_Settings) return;
    fTimeLine_Settings = s;
    if (OnTimelineSettingsChanged) OnTimelineSettingsChanged();
}

TTimeLineDisplayBasis TVMTimelineList::DisplayBasis() const {
    return fTimeLine_Settings.Get<uint8_t>(TSet::kDisplayBasis);
}
// The settings are read by offset, so the type given to Get has to match the field's stored width:
// 16 bits here, a float for MinPer1000.
int16_t TVMTimelineList::MinPeriods() const {
    return fTimeLine_Settings.Get<int16_t>(TSet::kMinPeriods);
}
float TVMTimelineList::MinPer1000() const {
    return fTimeLine_Settings.Get<float>(TSet::kMinPer1000);
}
bool TVMTimelineList::DatesRounded() const {
    return fTimeLine_Settings.Get<uint8_t>(TSet::kDatesRounded) != 0;
}

// The five indexes lie next to each other as 32-bit numbers: the one at i = 3 starts 12 bytes
// after kPeriodsChosen. SetPeriodsChosen has to use the same layout.
TPeriodsChosen TVMTimelineList::PeriodsChosen() const {
    TPeriodsChosen p;
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = timeline_data_sort.Get<int32_t>(TPrefs::kPeriodsChosen + 4 * i);
    return p;
}

void TVMTimelineList::SetPeriodsChosen(const TPeriodsChosen& p) {
    for (size_t i = 0; i < p.size(); ++i)
        timeline_data_sort.Set<int32_t>(TPrefs::kPeriodsChosen + 4 * i, p[i]);
}

bool TVMTimelineList::SortByChosenPeriods() const {
    return timeline_data_sort.Get<uint8_t>(TPrefs::kSortByChosenPeriods) != 0;
}
void TVMTimelineList::SetSortByChosenPeriods(bool on) {
    timeline_data_sort.Set<uint8_t>(TPrefs::kSortByChosenPeriods, on ? 1 : 0);
}
uint8_t TVMTimelineList::TimelineSortSystem() const {
    return timeline_data_sort.Get<uint8_t>(TPrefs::kTimelineSortSystem);
}

void TVMTimelineList::SetTimesRounded(bool aRounded) {
    GridHeadings().SetDatesTimesRounded(aRounded);
}

// ---------------------------------------------------------------- rows

int32_t TVMTimelineList::ListRowOfGridRow(int32_t ARow) {
    // Overall rows come on top of the grid. With one of them and 10 list rows, grid row 0 gives
    // -1, grid row 1 gives list row 0, and grid row 11 gives -1 again, being past the end.
    const int32_t overall = OverallCount(GridKind());
    if (ARow < overall) return -1;
    const int32_t row = ARow - overall;
    return row < Count() ? row : -1;
}

TTimeLineEntry* TVMTimelineList::EntryAtGridRow(int32_t ARow) {
    // Has to come first: a negative row is also below the overall count and would otherwise return
    // the overall entry. The pointer returned stays owned by the list.
    if (ARow < 0) return nullptr;
    if (ARow < OverallCount(GridKind())) return Overall_TimeLineEntry.get();
    const int32_t row = ListRowOfGridRow(ARow);
    return row < 0 ? nullptr : Row(row);
}

TTimeLineDataRecApr2020 TVMTimelineList::TimeLineData(int32_t ARow) {
    const TTimeLineEntry* e = EntryAtGridRow(ARow);
    if (!e) return {};
    TTimeLineDataRecApr2020 r = e->data;
    // is_overall is set from which entry this is, in the copy only; the stored record keeps its
    // own value. A row outside the grid gives an empty record.
    r.is_overall = e == Overall_TimeLineEntry.get() ? 1 : 0;
    return r;
}

// Matches the exact word, case included, by scanning from the top, so each call costs up to
// Count() comparisons. A match has its whole record replaced, scores and chosen_state too; nothing
// is recomputed here, so d has to bring its figures or they must be computed afterwards.
void TVMTimelineList::AddOrUpdateEntry(const TTimeLineDataRecApr2020& d) {
    for (int32_t i = 0; i < Count(); ++i) {
        if (TTimeLineEntry* e = Row(i); e && e->data.word == d.word) {
            e->data = d;
            SetModifiedFlag(kModifiedRows);
            return;
        }
    }
    Add(std::make_unique<TTimeLineEntry>(this, d));
}

void TVMTimelineList::SetSelectedSortDataTo(const std::u16string& aname) {
    // Cleared first, so an unknown name leaves -1 and not the previous choice. The value stored is
    // a list row, without the overall rows, and it refers to the current row order.
    selected_sort_datum = -1;
    for (int32_t i = 0; i < Count(); ++i) {
        if (const TTimeLineEntry* e = Row(i); e && e->data.word == aname) {
            selected_sort_datum = i;
            return;
        }
    }
}

// The record is taken as given. ComputeTotals looks at its is_overall, so aData must have that set
// if periods without hits are to keep their words.
void TVMTimelineList::SetOverallData(const TTimeLineDataRecApr2020& aData) {
    Overall_TimeLineEntry->data = aData;
}

// Empties the entry but keeps the object, as the code comparing with it or reading its dates
// expects it to be there.
void TVMTimelineList::ClearOverallData() { Overall_TimeLineEntry->Clear(); }

TVMStringList TVMTimelineList::SearchWordsAsStringlist() {
    TVMStringList l = TVMYoungerSister_W_Overall::SearchWordsAsStringlist();
    for (int32_t i = 0; i < Count(); ++i)
        if (const TTimeLineEntry* e = Row(i)) l.Add(e->data.word);
    return l;
}

TTimelineOrPlotMainSortAlternativesRec TVMTimelineList::MainSortAlternatives() const {
    TTimelineOrPlotMainSortAlternativesRec r;
    r.dates = truedatearr;
    r.display_basis = DisplayBasis();
    // The range comes from the overall row, so that row must be filled before the sort
    // alternatives are asked for.
    r.start_date = Overall_TimeLineEntry->data.start_date;
    r.end_date = Overall_TimeLineEntry->data.end_date;
    return r;
}

// Only the number of dates is used; the texts come from truedatearr. Five dates with three entries
// there give three texts and two empty strings, so the result still has one header per date.
TVMStringList TVMTimelineList::TimeLineDataDateHeaders(const std::vector<double>& dates) {
    TVMStringList l;
    for (size_t i = 0; i < dates.size(); ++i)
        l.Add(i < truedatearr.size()
                  ? Juliandateroutines::PeriodText(truedatearr[i], DisplayBasis(), DatesRounded())
                  : std::u16string());
    return l;
}

// ---------------------------------------------------------------- grid

int32_t TVMTimelineList::GetPlotOrTimelineColumnNumber() {
    return GridKind() == kGridKindDatabaseTimeline ? kDbColTimeline : kColTimeline;
}

double TVMTimelineList::NumericalData(int32_t ACol, int32_t ARow) {
    const TTimeLineEntry* e = EntryAtGridRow(ARow);
    if (!e) return kMissingValue;
    const TTimeLineDataRecApr2020& d = e->data;
    // Counts grid rows from 1, so an overall row on top is number 1 and the first list row 2.
    if (ACol == 0) return static_cast<double>(ARow) + 1;
    if (GridKind() == kGridKindDatabaseTimeline) {
        switch (ACol) {
            case kDbColHits:
                return d.total_hits;
            case kDbColPer1000:
                // Sort systems 0 and 1 show the rate of the chosen periods, which PeriodPer1000
                // leaves in chosen_per_1000; the others show the rate of the whole row.
                return TimelineSortSystem() < 2 ? d.chosen_per_1000 : d.per_1000;
            case kDbColDispersion:
                return d.dispersion;
            default:
                break;
        }
    } else {
        switch (ACol) {
            case kColWords:
                return d.total_words;
            case kColHits:
                return d.total_hits;
            case kColPer1000:
                return d.per_1000;
            case kColDispersion:
                return d.dispersion;
            default:
                break;
        }
    }
    // Columns up to kColSet that no case above took return 1, so only higher ones reach the base
    // class. That class is given the list row, and an overall row, having none, yields
    // kMissingValue.
    if (ACol <= kColSet) return 1;
    // Set and computed columns belong to list rows.
    const int32_t row = ListRowOfGridRow(ARow);
    return row < 0 ? kMissingValue : TVMYoungerSister_W_Overall::NumericalData(ACol, row);
}

TGrid_data_rec TVMTimelineList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    const TTimeLineEntry* e = EntryAtGridRow(ARow);
    const int32_t listRow = ListRowOfGridRow(ARow);
    // An overall row is passed on as row -1 with a null entry, since it has no list row; e itself
    // is still used for its figures below.
    TGrid_data_rec d = rowDatum(ATrueCol, ARow, listRow >= 0 ? e : nullptr);
    if (!e || !d.shown) return d;
    // A copy from TimeLineData, not e->data, because only the copy is sure to have is_overall
    // right.
    const TTimeLineDataRecApr2020 r = TimeLineData(ARow);
    d.chosen_state = r.chosen_state;
    d.is_overall = r.is_overall != 0;
    d.display_basis = DisplayBasis();
    const bool db = GridKind() == kGridKindDatabaseTimeline;
    if (ATrueCol == kColWord) {
        d.kind = TGridDatumKind::Text;
        d.word = r.word;
    } else if (ATrueCol == GetPlotOrTimelineColumnNumber()) {
        d.kind = TGridDatumKind::Timeline;
        d.word = r.word;
        d.period_values.assign(r.period_scores.begin(), r.period_scores.end());
        d.sort_by_segments = SortByChosenPeriods();
        // The overall rate goes along with each timeline cell, so the drawing code has it without
        // access to the list.
        d.overall_per_1000 = Overall_TimeLineEntry->data.per_1000;
        d.chosen_segments = PeriodsChosen();
        d.timeline_record = r;
        if (db) d.timeline_dates = truedatearr;
    } else if (IsASetColumnColumn(ATrueCol)) {
        d.kind = TGridDatumKind::Text;
        // In an overall row the Set cell stays a text cell without category or colour.
        if (listRow >= 0) {
            d.word = e->GetCategory(ATrueCol);
            d.category_colour = e->GetCategoryColour(ATrueCol);
        }
    } else {
        const double v = NumericalData(ATrueCol, ARow);
        // A missing value leaves before the cell is marked as a number, so kMissingValue is not
        // shown as a figure.
        if (v == kMissingValue) return d;
        d.kind = TGridDatumKind::Number;
        d.is_number = true;
        d.number = v;
        if (ATrueCol == 0) d.number_kind = 0;
        // The same figure has a different column number in the two grids, so the number kinds are
        // assigned by these and not by fixed columns.
        const int32_t perCol = db ? kDbColPer1000 : kColPer1000;
        const int32_t dispCol = db ? kDbColDispersion : kColDispersion;
        if (ATrueCol == perCol) d.number_kind = 3;
        if (ATrueCol == dispCol) d.number_kind = 1;
        // The colour is looked up by whole percent, halves rounded away from zero: 12.5 uses the
        // colour of 13.
        if (d.is_percentage && Velbuf::GetShouldColourPercentages(ListType()))
            d.text_colour =
                Velbuf::GetAPercentageColour(ListType(), static_cast<int32_t>(std::lround(v)));
    }
    return d;
}

TGrid_data_rec TVMTimelineList::GetTopRowDataRec(int32_t ATrueCol) {
    TGrid_data_rec d = TVMYoungerSister_W_Overall::GetTopRowDataRec(ATrueCol);
    if (ATrueCol != GetPlotOrTimelineColumnNumber()) return d;
    const TTimeLineDataRecApr2020& overall = Overall_TimeLineEntry->data;
    d.timeline_dates = truedatearr;
    d.timeline_record = overall;
    d.sort_by_segments = SortByChosenPeriods();
    d.chosen_segments = PeriodsChosen();
    d.display_basis = DisplayBasis();
    // Saved now because d.word, the base class's caption, is overwritten below.
    const std::u16string caption = d.word;
    const std::u16string basis = Wdef::TimeLinePlotbaseStr(DisplayBasis());
    if (fTimeLine_Settings.Get<int16_t>(TSet::kLinesPerRow) == 2) {
        d.word.clear();
    } else if (overall.end_date - overall.start_date >= 365.25) {
        // A range of 365.25 days or more can span several years, so no single year is named.
        d.word = Utf8ToU16(Vm_format::Format("%s (%s)", caption, basis));
    } else {
        // 1 January to 31 December 2000 is a difference of 365 days, below the limit, so the
        // caption names 2000. The year is that of the end date, also when the range began the year
        // before; an end date that is not a timeline date gives 0.
        const int32_t year = Juliandateroutines::IsTimelineDate(overall.end_date)
                                 ? Juliandateroutines::TrueDateOfDate(overall.end_date).year
                                 : 0;
        d.word = Utf8ToU16(Vm_format::Format("%s (%d) (%s)", caption, year, basis));
    }
    return d;
}
