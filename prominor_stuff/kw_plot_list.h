// TKWPlotList: the key-word plot: one row (TKWPlotEntry) per positive key word of a
// text with its hits through the text, and an overall row that gathers every hit. A
// younger sister of the holder's key-word list (not owned); owns its rows and its
// overall row (Overall_PlotEntry, not a list row).
//
// Grid rows: while the list shows an overall row (OverallCount: two rows or more)
// grid row 0 is the overall row and grid row r is list row r - 1; otherwise grid row r
// is list row r. NumericalData, DrawgridDataRec, PlotData and GeneralPlotListOfRow take
// grid rows.
//
// Columns: 0 N, 1 key word, 2 dispersion, 3 keyness (or BIC), 4 links, 5 hits, 6 the
// plot; 7 and above Set and computed columns.
// Stream: docs/formats/plot-lists.md ("Key-word plot list").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "concordance/plotting_list.h"
#include "prominor_stuff/kw_plot_entry.h"

class TKWPlotList : public TVMPlottingList {
public:
    static constexpr int32_t kColWord = 1;
    static constexpr int32_t kColDispersion = 2;
    static constexpr int32_t kColKeyness = 3;
    static constexpr int32_t kColLinks = 4;
    static constexpr int32_t kColHits = 5;
    static constexpr int32_t kColPlot = 6;
    static constexpr int32_t kStandardColumns = 7;
    static constexpr int32_t kMinVersionWritten = 22;

    // The plotting list on the holder with the current tool's signature, AKWList as
    // eldest sister (the holder's key-word list); the standard headings; default sort;
    // an overall row with a zero record and positions for an undetermined number of
    // words and the ruler divisions of the settings library.
    TKWPlotList(TVMBaseHolder* APatrao, TVMEldestSister* AKWList);
    ~TKWPlotList() override;

    // ======== virtual operations supplied ========
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    int32_t GetPlotOrTimelineColumnNumber() override;  // 6
    // (word, the weight of cloud_column rounded (dispersion x 100), list row + 1); an
    // empty datum past the last row. The cursor always advances.
    TCloudDatum GetNextCloudDatum() override;
    // Column 6 also gets the plot-sort flag, the overall row's divisions and the five
    // chosen segments.
    TGrid_data_rec GetTopRowDataRec(int32_t ATrueCol) override;
    double NumericalData(int32_t ACol, int32_t ARow) override;
    // The list stream; from version 16 the overall row, from 17 the plot settings.
    // reliable_Kwlink_numbers := version above 21; below 22 the rows are numbered
    // 1, 2, 3 ... in wd_entry_number. False on failure (LastError()).
    bool ReadFromStream(TVMStream& Stream) override;
    TVMStringList SearchWordsAsStringlist() override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    // Raises the version to at least 22; the list stream, the overall row, the plot
    // settings.
    bool SaveToStream(TVMStream& Stream) override;
    void SetBase(int32_t level, const TVMBaseListObject& pivot) override;
    // Default sort on the word, ascending, then the whole list sorted.
    void SetSortAlphAscending() override;
    // The framework's defaults, then level 0 on the word.
    void SetSortSettingsToDefault(bool clearing) override;
    // The positions of a grid row; null outside the grid rows.
    TGeneralPlotDataList* GeneralPlotListOfRow(int32_t row) override;
    // The rows' words and the overall row's word.
    void ConvertEntriesToUnicode(int32_t codePage) override;

    // ======== rows ========
    // The record of grid row ARow (a zero record outside the grid rows).
    TKWPlot_entry_rec PlotData(int32_t ARow);
    // The word of list row row; empty outside the list.
    std::u16string PlotWordAtRow(int32_t row) const;
    // selected_sort_datum := the list row whose word is aname, -1 when none.
    void SetSelectedSortDataTo(const std::u16string& aname);
    TKWPlotEntry* Row(int32_t i) const { return static_cast<TKWPlotEntry*>(Get(i)); }
    // The row behind grid row ARow (the overall row, a list row, or null).
    TKWPlotEntry* EntryAtGridRow(int32_t ARow);
    // Why the last ReadFromStream or SaveToStream failed.

    static TGridHeaderList BaseGridHeadings();

    TKWPlot_entry_rec base_compare_data;
    std::unique_ptr<TKWPlotEntry> Overall_PlotEntry;
    int32_t spare_words_in_the_file = 0;  // the holder writes it after the link list
    bool reliable_Kwlink_numbers = false;
    bool sw_limit_reached = false;
    // The number column a word cloud of the plot weighs by (a true column).
    int32_t cloud_column = kColHits;

private:
};
