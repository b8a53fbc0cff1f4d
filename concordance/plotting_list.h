// TVMPlottingList: the base list of the concordance plot and the key-word plot. It
// keeps the plot sort preferences (chosen ruler segments, burst thresholds, the plot
// sort kind), the last hit the user went to, and the grid operations on plot marks
// (nearest hit to a click, stepping from hit to hit, the word under a pixel).
//
// Plot settings: the 60 bytes a result holder keeps (TPlotSettingsRecord; the holder's
// TGeneralPlotSettings is one). The holder points the list at its own block
// (SetHolderPlotSettings); until then the list uses a block of its own, so its streams
// work without a holder.
// Stream of the plot settings: docs/formats/plot-lists.md ("Plot settings").
//
// Grid rows: a derived list decides where its overall row is (GeneralPlotListOfRow).
// Owns its rows (the framework) and nothing else; the holder and the eldest sister
// are not owned.
#pragma once

#include <cstdint>
#include <string>

#include "concordance/plot_entry.h"
#include "foundation/lists/list_sisters.h"
#include "platform/runtime/general_plotlist.h"
#include "platform/settings/settings_records.h"

// The hit a click or a step landed on.
struct TContextHitnumAndWordnum_rec {
    std::u16string ctx;           // the mark's context text
    int32_t grid_row_number = 0;  // the grid row of the plot row
    int32_t total_hits = 0;       // the marks of that row
    int32_t hitnum = 0;           // the mark's index in its position list
    int32_t wrdnum = 0;           // the mark's word number
    bool operator==(const TContextHitnumAndWordnum_rec&) const = default;
};

class TVMPlottingList : public TVMYoungerSister_W_Overall {
public:
    // Sister creation; last_period_chosen := -1; the sort preferences from the settings
    // library; default sort settings.
    TVMPlottingList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                    TVMListObjectClass TheEntriesClass, int32_t ASignature,
                    TVelmorianList AlistType, TGrid_alternatives AbaseGridKind);
    ~TVMPlottingList() override;

    // ======== overrides ========
    bool CloudDataNeedsSorting() override;  // true
    // The framework's answer, and the first chosen segment is last_period_chosen.
    bool SortColumnChanged() override;
    // The sister's lines, then whether plots compute context, the most lines that keep
    // context and the characters of context.
    TVMStringList DetailsOfCurrentSettings() override;

    // ======== virtual operation added ========
    // The position list of a grid row; null here.
    virtual TGeneralPlotDataList* GeneralPlotListOfRow(int32_t row);

    // ======== grid operations on plot marks ========
    // The mark of aList nearest to wordnum within words_in_file / 100 words (the first
    // of equals); a zeroed result when none. A hit is remembered as
    // LastGoodContextHitnumAndWordNumRec. REQUIRES: aList sorted by position.
    TContextHitnumAndWordnum_rec NearestContextWord(const TGeneralPlotDataList* aList,
                                                    int32_t words_in_file, int32_t wordnum,
                                                    int32_t plot_width, int32_t GridRownum);
    // Steps from the remembered hit by next (+1 or -1), over to the first mark of the
    // next row or the last mark of the previous one. Returns the position list of the
    // row reached (datarow its data row; the remembered hit moves there), or null when
    // there is no further mark.
    TGeneralPlotDataList* NextGeneralPlotList(int32_t next, int32_t& datarow);
    // The word number under pixel_position of a plot rect_width pixels wide:
    // round(pixel_position * W / |rect_width|), W the list's words for the overall row,
    // else words_in_file. 0 for a width of 0.
    int32_t WordNumFromPlotPixelPosition(const TGeneralPlotDataList* aList, bool IsOverallEntry,
                                         int32_t words_in_file, int32_t pixel_position,
                                         int32_t rect_width);
    // The cell becomes a plot cell with a copy of every mark (none for a null list).
    static void PlotPositionsToGridDataRec(TGrid_data_rec& d, const TGeneralPlotDataList* list);

    // ======== plot settings ========
    // The holder's 60 bytes; true when 60 bytes were moved. A short stream gives false
    // and leaves the settings unchanged.
    bool ReadPlotSettings(TVMStream& Stream);
    bool SavePlotSettings(TVMStream& Stream);
    // Points the list at the holder's block (not owned; null: the list's own block).
    void SetHolderPlotSettings(TPlotSettingsRecord* settings) { fHolderPlotSettings = settings; }
    TPlotSettingsRecord& PlotSettings();
    const TPlotSettingsRecord& PlotSettings() const;

    // ======== sort preferences (views of plot_data_sort) ========
    TPeriodsChosen PeriodsChosen() const;
    float MinBurstGapPercent() const;
    int32_t MinBurstMembers() const;
    bool SortByChosenSegments() const;
    void SetSortByChosenSegments(bool on);
    // 0 chosen segments, 1 burstiness, 2 first position, 3 last position.
    uint8_t PlotSortKind() const;
    // Sort level index of the plot column by the sort preferences' kind.
    void SetPlotColumnComparison(int32_t index);
    // The heading cell of a column; the plot column's carries the segment sort, the
    // overall row's divisions and the segments chosen.
    TGrid_data_rec PlotTopRowDataRec(int32_t ATrueCol, int32_t plotColumn,
                                     int32_t overallDivisions);

    int32_t last_period_chosen = -1;
    TTimelineOrPlotMainSortPreferencesRec plot_data_sort;
    TContextHitnumAndWordnum_rec LastGoodContextHitnumAndWordNumRec;

protected:
    // A cell's frame for grid row gridRow showing row e (null: no row): its place, the
    // heading's visibility and number kind, and e's marks.
    TGrid_data_rec plotDatum(int32_t ATrueCol, int32_t gridRow, const TVMBaseListObject* e) const;

private:
    TPlotSettingsRecord fOwnPlotSettings;
    TPlotSettingsRecord* fHolderPlotSettings = nullptr;
};
