// TVMTimelineList: hits of a set of words per date period of the texts. Each row
// (TTimeLineEntry) holds one word's hits and the running words per period; the
// overall row (Overall_TimeLineEntry, owned, not a list row) counts all hits and
// words. A younger sister with an overall row; the key-words database timeline derives
// from it (grid kind 26) and replaces the hit-counting step.
//
// Grid rows: with fewer than two rows grid row r is list row r; with two or more grid
// row 0 is the overall row and grid row r is list row r - 1. NumericalData,
// DrawgridDataRec, TimeLineData and TimeLineDataAsStringList take grid rows.
//
// Columns, grid kind 10: 0 N, 1 word, 2 words, 3 hits, 4 per 1000, 5 dispersion, 6 Set,
// 7 the timeline; grid kind 26: 0 N, 1 word, 2 hits, 3 per 1000, 4 dispersion, 5 Set,
// 6 the timeline. Columns after those are Set and computed columns.
//
// A computation runs ComputingTimeline_1 to _4, then FinalCompute.
// Stream: docs/formats/timeline-list.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/lists/list_sisters.h"
#include "platform/runtime/search_word_items.h"
#include "platform/settings/settings_records.h"
#include "wordlist_stuff/timeline_entry.h"

// What the sort dialog offers for a timeline.
struct TTimelineOrPlotMainSortAlternativesRec {
    TYearMonthDayArray dates;
    TTimeLineDisplayBasis display_basis = 0;
    double start_date = 0;
    double end_date = 0;
};

class TVMTimelineList : public TVMYoungerSister_W_Overall {
public:
    static constexpr TGrid_alternatives kGridKindTimeline = 10;
    static constexpr TGrid_alternatives kGridKindDatabaseTimeline = 26;
    static constexpr int32_t kColWord = 1;
    // Grid kind 10.
    static constexpr int32_t kColWords = 2;
    static constexpr int32_t kColHits = 3;
    static constexpr int32_t kColPer1000 = 4;
    static constexpr int32_t kColDispersion = 5;
    static constexpr int32_t kColSet = 6;
    static constexpr int32_t kColTimeline = 7;
    static constexpr int32_t kStandardColumns = 8;
    // Grid kind 26.
    static constexpr int32_t kDbColHits = 2;
    static constexpr int32_t kDbColPer1000 = 3;
    static constexpr int32_t kDbColDispersion = 4;
    static constexpr int32_t kDbColSet = 5;
    static constexpr int32_t kDbColTimeline = 6;
    static constexpr int32_t kMinVersionWritten = 23;

    // A younger sister of AMainList (may be null) with grid kind 10; the timeline
    // settings and sort preferences from the settings library; an overall row with a
    // zero record; the standard headings of grid kind 10; default sort.
    TVMTimelineList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                    TVMListObjectClass TheEntriesClass, int32_t signature, TVelmorianList ListType);
    ~TVMTimelineList() override;

    // ======== virtual operations supplied ========
    TTimeLineSettingsRec GetTimelineSettings() override;  // a copy of the 48 bytes
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    // Every row's chosen_state := 0, then the framework's sort.
    void DoASort(int32_t ATrueCol, int32_t start, int32_t finish) override;
    int32_t GetPlotOrTimelineColumnNumber() override;  // 6 for grid kind 26, else 7
    TGrid_data_rec GetTopRowDataRec(int32_t ATrueCol) override;
    double NumericalData(int32_t ACol, int32_t ARow) override;
    // The list stream, the overall row, from version 23 the 48 bytes of settings; then
    // the periods are recomputed and the settings become the current ones. False on
    // failure (TimelineStreamError()).
    bool ReadFromStream(TVMStream& Stream) override;
    TVMStringList SearchWordsAsStringlist() override;  // the framework's, then every word
    // Level 0 clears sort_by_chosen_periods; the comparison by the grid kind 10 column.
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    // Version at least 23; the list stream, the overall row, the 48 bytes of settings.
    bool SaveToStream(TVMStream& Stream) override;
    void SetBase(int32_t level, const TVMBaseListObject& pivot) override;
    // Sorts by period m (descending), then by word (kind 10) or per 1000 (kind 26).
    void SetTimelineFocussedSegment(int32_t m) override;
    // The framework's answer, and periods_chosen[0] is last_period_chosen.
    bool SortColumnChanged() override;
    void SetSortAlphAscending() override;                   // level 0 on the word, ascending
    void SetSortSettingsToDefault(bool clearing) override;  // level 0 on the word
    // One period text per item of dates: the text of the list's period of that index.
    TVMStringList TimeLineDataDateHeaders(const std::vector<double>& dates) override;

    // ======== virtual operation added ========
    // Step 4: one hit per line of AList (a concordance) in its search word's row and
    // in the overall row, at the period of the line's date.
    virtual void ComputingTimeline_4_InsertTimeData(TVMBaseDataClass& AList);

    // ======== the computation ========
    // Step 1: the periods from the earliest to the latest dated row of AList. Throws
    // std::length_error when there would be more than kMaxTimelinePeriods periods.
    void ComputingTimeline_1_SetupDates(TVMBaseDataClass& AList);
    // Step 2: a row per word, with zero counts (a row of the same word is replaced).
    // Over a key-words database: the rows OKtoAddTimelineEntry allows, words from
    // TimelineSearchword.
    void ComputingTimeline_2_InitEntries(TVMBaseDataClass& AList);
    void ComputingTimeline_2_InitEntries(const TSearchWordItems& AList);
    // Step 3: the running words of each text of AList (a statistics list) in its period,
    // in the overall row and every row.
    void ComputingTimeline_3_AddWordCounts(TVMBaseDataClass& AList);
    // Step 5: totals, dispersion and peaks of every row and the overall row.
    void FinalCompute();
    // hits more in row index's period of aDate, and 1 more in the overall row's.
    void AddHitsTo(int32_t index, uint32_t hits, double aDate);
    // The period of aDate, -1 when none.
    int32_t PeriodOfDate(double aDate) const;
    // Replaces the record of the row with d's word, or adds a row.
    void AddOrUpdateEntry(const TTimeLineDataRecApr2020& d);

    // ======== rows ========
    // The record of grid row ARow (is_overall 1 for the overall row; a zero record
    // outside the grid rows).
    TTimeLineDataRecApr2020 TimeLineData(int32_t ARow);
    // The entry behind grid row ARow (the overall row, a list row, or null).
    TTimeLineEntry* EntryAtGridRow(int32_t ARow);
    // The list row behind grid row ARow; -1 for the overall row or outside the list.
    int32_t ListRowOfGridRow(int32_t ARow);
    TTimeLineEntry* Row(int32_t i) const { return static_cast<TTimeLineEntry*>(Get(i)); }
    // Detail lines of grid row ARow for column TrueCol, fields joined by Separator.
    TVMStringList TimeLineDataAsStringList(int32_t TrueCol, int32_t ARow,
                                           const std::u16string& Separator, bool includeZeroHits,
                                           int32_t destination);
    TTimelineOrPlotMainSortAlternativesRec MainSortAlternatives() const;
    // selected_sort_datum := the list row whose word is aname, -1 when none.
    void SetSelectedSortDataTo(const std::u16string& aname);
    void SetTimesRounded(bool aRounded);
    void SetOverallData(const TTimeLineDataRecApr2020& aData);
    void ClearOverallData();

    // ======== settings ========
    TTimeLineSettingsRec TimeLineSettings() { return GetTimelineSettings(); }
    // Takes s when it differs from the list's, then raises OnTimelineSettingsChanged.
    void SetTimeLineSettings(const TTimeLineSettingsRec& s);
    TTimeLineDisplayBasis DisplayBasis() const;
    int16_t MinPeriods() const;
    float MinPer1000() const;
    bool DatesRounded() const;
    // Views of timeline_data_sort.
    TPeriodsChosen PeriodsChosen() const;
    void SetPeriodsChosen(const TPeriodsChosen& p);
    bool SortByChosenPeriods() const;
    void SetSortByChosenPeriods(bool on);
    // 0 chosen periods' share of hits, 1 their hits per 1000, 2 peak score sum, 3 first
    // peak, 4 last peak, 5 peak count.
    uint8_t TimelineSortSystem() const;
    int32_t PeriodCount() const { return static_cast<int32_t>(truedatearr.size()); }
    // Why the last ReadFromStream or SaveToStream failed.
    const std::string& TimelineStreamError() const;

    static TGridHeaderList BaseGridHeadings();

    TYearMonthDayArray truedatearr;
    double earliest_valid = 0;
    double latest = 0;
    std::unique_ptr<TTimeLineEntry> Overall_TimeLineEntry;
    TTimeLineDataRecApr2020 base_compare_data;
    int32_t last_period_chosen = -1;
    TTimelineOrPlotMainSortPreferencesRec timeline_data_sort;
    TYearMonthDay earliest_ymd;
    TYearMonthDay latest_ymd;
    // Raised when the settings change (the list's own handler does nothing).
    std::function<void()> OnTimelineSettingsChanged = [] {};

protected:
    // The comparison of sort level index for column ColumnPressed of grid kind kind
    // (the database timeline maps its columns with kind 26).
    void SetTimelineSortLevel(int32_t index, int32_t ColumnPressed, TGrid_alternatives kind);
    // The period key of a row by timeline_sort_system.
    double PeriodKey(TTimeLineEntry& e);

private:
    void recomputePeriods();
    void addPeriodLines(const TTimeLineEntry& e, TVMStringList& lines, const std::u16string& sep,
                        bool includeZeroHits, int32_t destination);

    // The start of every period in seconds, and the end of the last, for PeriodOfDate;
    // rebuilt when the periods or the basis change.
    struct TPeriodEdges {
        TTimeLineDisplayBasis basis = 0;
        TYearMonthDay first, last;
        std::vector<int64_t> starts;
    };
    const std::vector<int64_t>& periodEdges() const;

    TTimeLineSettingsRec fTimeLine_Settings;
    std::string fTimelineStreamError;
    mutable TPeriodEdges fPeriodEdges;
};
