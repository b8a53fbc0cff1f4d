// TConcPlotList: the concordance plot, list type 12: one row (TConcordancePlotEntry)
// per text and search word (or per chosen group of each) with its hits through the
// text, and an overall row (Overall_PlotEntry, owned, not a list row) that gathers
// every hit scaled to the largest text. A younger sister of the concordance list (not
// owned); owns its rows. The holder's ComputePlot fills it.
//
// Grid rows: with overall_row_wanted grid row 0 is the overall row and grid row r is
// list row r - 1; otherwise grid row r is list row r.
// Columns: 0 N, 1 text and search word, 2 words, 3 hits, 4 hits per 1,000 words (per
// million when the display setting says so), 5 dispersion, 6 the plot; 7 and above set
// columns (1 for the overall row).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "concordance/plotting_list.h"
#include "concordance/quindle_filenames.h"
#include "platform/runtime/search_word_items.h"

// A plot row's record. Rows store the first 52 bytes (dispersion_value .. spareB4);
// the names and the position list are held in memory only.
struct TVersion21PlotEntryRec {
    float dispersion_value = 0;
    int32_t divisions = 0;
    int32_t hits = 0;
    int32_t words_in_file = 0;
    int32_t plot_file_number = 0;         // 1-based; -1 overall; -2 chosen groups
    int32_t plot_search_word_number = 0;  // 0-based; -1 overall; -2 chosen groups
    std::array<uint8_t, 24> spare{};
    bool IsOverallEntryRec = false;
    bool spareB2 = false;
    bool spareB3 = false;
    bool spareB4 = false;
    std::u16string plot_filename;
    std::u16string plot_sw_string;
    // Owned by the row the record belongs to; in a copy a reference into that row.
    TGeneralPlotDataList* general_PlotEntryList = nullptr;
};

namespace Conc_plot_rec {
constexpr size_t kStoredBytes = 52;
static_assert(offsetof(TVersion21PlotEntryRec, spare) == 24);
static_assert(offsetof(TVersion21PlotEntryRec, IsOverallEntryRec) == 48);
static_assert(offsetof(TVersion21PlotEntryRec, spareB4) == kStoredBytes - 1);
}  // namespace Conc_plot_rec

class TConcordancePlotEntry : public TConcOrKWPlotEntry {
public:
    // A blank row: a zero record and an empty position list.
    explicit TConcordancePlotEntry(TVMBaseDataClass* AParent);
    // Copies the record and takes over the positions (null: an empty list for the
    // record's words and divisions); IsOverallEntryRec := IsOverall.
    TConcordancePlotEntry(TVMBaseDataClass* AParent, bool IsOverall,
                          const TVersion21PlotEntryRec& record,
                          std::unique_ptr<TGeneralPlotDataList> positions);
    ~TConcordancePlotEntry() override;

    // The base's, then the whole record zeroed; the position list stays, empty.
    void ZeroTheDataRec() override;
    std::u16string_view MainWordAsPointer() const override { return data.plot_filename; }
    TGeneralPlotDataList* PlotPositions() const override { return fPositions.get(); }
    // The 52 bytes, the text name, the search-word name, the positions.
    bool SaveToStream(TVMStream& Stream) const override;
    // By the list's version: below 15 the 12-byte head (words below 0 bring the two
    // numbers; divisions 8) and the name (a short string below 12); 15 to 20 the 52
    // bytes and the text name; from 21 both names. Then the positions, sorted. False
    // on a short or damaged stream (the row is then unchanged).
    bool ReadFromStream(TVMStream& Stream) override;

    // Empties the marks and zeroes the stored part and both names.
    void Clear();
    // The positions, taken away from the row (which keeps an empty list).
    std::unique_ptr<TGeneralPlotDataList> TakePositions();

    TVersion21PlotEntryRec data;

private:
    std::unique_ptr<TGeneralPlotDataList> fPositions;
};

class TConcPlotList : public TVMPlottingList {
public:
    static constexpr TVelmorianList kListTypeConcPlot = 12;
    static constexpr TGrid_alternatives kGridKindConcPlot = 2;
    static constexpr int32_t kColName = 1;
    static constexpr int32_t kColWords = 2;
    static constexpr int32_t kColHits = 3;
    static constexpr int32_t kColPerThousand = 4;
    static constexpr int32_t kColDispersion = 5;
    static constexpr int32_t kColPlot = 6;
    static constexpr int32_t kMinVersionWritten = 22;

    // The plotting list with grid kind 2; an overall row with an empty position list
    // of 8 divisions; default sort settings.
    TConcPlotList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList, int32_t signature);
    ~TConcPlotList() override;

    // ======== virtual operations supplied ========
    int32_t OverallCount(TGrid_alternatives AGridKind) override;  // 1 with overall_row_wanted
    int32_t GetPlotOrTimelineColumnNumber() override { return kColPlot; }
    // Columns 0 to 5 of a grid row (see above); kMissingValue outside the rows or for
    // a per-thousand value of a row without words.
    double NumericalData(int32_t ACol, int32_t ARow) override;
    TGeneralPlotDataList* GeneralPlotListOfRow(int32_t row) override;
    // A grid row's cell: numbers (percentages coloured when the settings say so), the
    // name in column 1, the marks in column 6 with the width they are drawn against
    // (the overall row: its list's words; else the row's words), the sort-by-segments
    // flag, the chosen segments and the text totals; a Set column of a data row shows
    // its category.
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    // Column 6 also gets the sort-by-segments flag, the overall row's divisions and the
    // chosen segments.
    TGrid_data_rec GetTopRowDataRec(int32_t ATrueCol) override;
    // Column 4's heading in the per-thousand or per-million form of the display setting
    // (per thousand below that); other headings unchanged.
    std::u16string CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec& datum) override;
    // The first row whose FilenameWithSW is wd, else the framework's answer.
    int32_t GetEntryWhoseMainWordIs(const std::u16string& wd) override;
    // The sister's list, then FilenameWithSW of every row.
    TVMStringList SearchWordsAsStringlist() override;
    // The framework's sort; a main-level sort clears the sort-by-segments flag. Columns:
    // 1 FilenameWithSW, 2 words, 3 hits, 4 hits per 1,000 words (-1 without words),
    // 5 dispersion, 6 the plot sort kind (the sort-by-segments flag := kind 0).
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    void SetBase(int32_t level, const TVMBaseListObject& pivot) override;
    // The framework's defaults, then level 0 on column 1.
    void SetSortSettingsToDefault(bool clearing) override;
    // Main sort on column 1 ascending, then the list sorted.
    void SetSortAlphAscending() override;
    // Raises the version to at least 22; the list stream, the overall row, the plot
    // settings.
    bool SaveToStream(TVMStream& Stream) override;
    // The list stream; from version 16 the overall row, from 22 the plot settings.
    // False on a short or damaged stream.
    bool ReadFromStream(TVMStream& Stream) override;

    // ======== rows ========
    TConcordancePlotEntry* Row(int32_t i) const {
        return dynamic_cast<TConcordancePlotEntry*>(Get(i));
    }
    // The record of grid row ARow; a zero record outside the grid rows.
    TVersion21PlotEntryRec CPlotDatum(int32_t ARow);
    // Remakes the overall row from the rows.
    void RebuildOverallPlotEntry();
    // The row's text name in upper case and its search-word name, the text first when
    // text_first_in_names (the holder's plot row order), else the search word first.
    // Rows of lists up to version 20 kept no search-word name: with more than one
    // search word their search word is the holder's (SearchWordsOfHolder) of the row's
    // number.
    std::u16string FilenameWithSW(const TVersion21PlotEntryRec& r) const;
    // The holder's search words (null: none).
    std::function<const TSearchWordItems*()> SearchWordsOfHolder;
    // Hits per 1,000 words; -1 for a row without words.
    static double HitsPerThousand(const TVersion21PlotEntryRec& r);
    // The full name of the row's text (text number - 1 in the file list); empty when
    // there is no such text.
    std::u16string FullFilenameFromPlot(const TVersion21PlotEntryRec& r) const;
    // selected_sort_datum := the first row whose FilenameWithSW is aname, else -1.
    void SetSelectedSortDataTo(const std::u16string& aname);
    // The holder's file list the rows' text numbers refer to (not owned; may be null).
    void SetFileList(const TQuindleFilenamelist* files) { fFileList = files; }

    std::unique_ptr<TConcordancePlotEntry> Overall_PlotEntry;
    bool overall_row_wanted = false;
    int32_t words_in_all_relevant_files = 0;
    int32_t words_in_largest_file = 0;
    TVersion21PlotEntryRec base_compare_data;
    bool text_first_in_names = false;

private:
    const TQuindleFilenamelist* fFileList = nullptr;
};

namespace Conc_plot {
// round(position * largest / words) in 64 bits, kept within int32; the position itself
// when words is 0 or less.
int32_t ScaledMark(int32_t position, int32_t largest, int32_t words);
}  // namespace Conc_plot
