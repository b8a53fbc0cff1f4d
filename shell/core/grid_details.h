// Status texts, reading a row aloud and the detail windows of the grid operations: the
// details of a plot row or a timeline row shown in the lemma shower, the counts of a
// breakdown, the word cloud and the sort dialog of a grid. The windows are reached
// through IDetailWindows (Qt widgets in the program, a recording fake in tests).
// Nothing is owned. User-interface thread only. docs/grid-operations.md.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/list_framework/vm_list_types.h"

class TVMBaseDataClass;
class TVMBaseLemmaMatchCapableList;
class TVMTimelineList;
class TGeneralPlotDataList;
class TPanelStatusBar;
class IListGridView;

// The lines of a lemma-shower window and how they are cut into cells.
// parse treatment: 1 a text and its number, 2 tab-separated cells, other one cell.
struct TDetailsText {
    std::u16string caption;
    std::vector<std::u16string> headers;
    TVMStringList lines;
    int32_t parse_treatment = 2;
    bool top_line_separate = true;
};

// What the word-cloud window takes from a list before it computes.
struct TWordCloudRequest {
    double min_frequency = 0;
    double max_frequency = 0;
    uint8_t output_case = 0;
    bool case_may_change = true;
    bool needs_sorting = false;
    std::u16string caption;
};

// The speech voice handed to the grid (none: the desktop's default).
struct TSpeechVoice {
    std::u16string name;
};

class IDetailWindows {
public:
    virtual ~IDetailWindows() = default;
    // The lemma shower, made for these lines and shown (not modal).
    virtual void ShowLemmaShower(const TDetailsText& details) = 0;
    // Makes the word-cloud window (once); false when it cannot be made.
    virtual bool MakeWordCloudWindow() = 0;
    // The cloud computed in that window; next gives the cloud's data.
    virtual bool ShowWordCloud(const TWordCloudRequest& request,
                               const std::function<TCloudDatum()>& next) = 0;
    // "Word Cloud Options" for the list: true when closed with OK.
    virtual bool WordCloudOptions(TVelmorianList listType, TVMBaseDataClass& list) = 0;
    // The "Sort" dialog's modal result; nothing when it cannot be made.
    virtual std::optional<int32_t> SortDialog(TVMBaseDataClass& list, int32_t currentColumn,
                                              int32_t trueColumn, int32_t helpNumber) = 0;
    // Reads a text aloud (nothing happens without speech on the system).
    virtual void Speak(const std::u16string& text, const TSpeechVoice& voice) = 0;
};

// One category of a breakdown for one search item.
struct TBreakdownRec {
    std::u16string category;
    int32_t hits = 0;     // entries of the category that match the item
    int32_t entries = 0;  // entries of the list in the category
};

// One element per search item in each.
struct TBreakdownResult {
    std::vector<int32_t> categories_with_hits;
    std::vector<int32_t> hits;
    std::vector<float> sums;
    std::vector<std::vector<TBreakdownRec>> per_category;  // most entries first
};

namespace Grid_operations {

// ---- status bar ----
void ShowEntriesInStatusBar(TPanelStatusBar& bar, int64_t n);
// targetPanel 1 replaces the row number by text; 3 shows it as progress text; 10 in
// the message panel; any other leaves it out.
void ShowRowStatus(TPanelStatusBar& bar, int32_t row, int32_t entryCount,
                   const std::u16string& text, int32_t targetPanel);
void SetStatusPanelProgress(TPanelStatusBar& bar, int32_t position, int32_t panel);

// ---- reading aloud, clouds, sorting ----
// The current cell's text without markup, as SpeakGridLine reads it.
std::u16string GridLineToSpeak(IListGridView& grid);
void SpeakGridLine(IListGridView& grid, IDetailWindows& windows, const TSpeechVoice& voice);
bool ShowWordCloudForGrid(IListGridView& grid, IDetailWindows& windows, bool askOptionsFirst,
                          const std::u16string& fileText);
int32_t ShowThreeWaySortDialog(IDetailWindows& windows, TVMBaseDataClass& list,
                               int32_t currentColumn, int32_t trueColumn, int32_t helpNumber);

// ---- breakdown ----
// Refused (false, nothing counted) while a computation runs; items stop being taken
// once the cancel state is set (those left stay 0). searchColumn: the column the items
// are matched in.
bool ComputeBreakdownCounts(TVMBaseLemmaMatchCapableList* list, bool sum, bool byCategory,
                            int32_t searchColumn, int32_t valueColumn, int32_t categoryColumn,
                            const std::vector<std::u16string>& items, TBreakdownResult& out);

// ---- detail texts ----
// The plot divisions of the settings' ruler, plot and word-cloud features.
int32_t PlotDivisionsSetting();
TDetailsText PlotDetailsText(int32_t textLength, const std::u16string& caption,
                             const TGeneralPlotDataList& data, int32_t divisions);
TDetailsText PlotDetailsText(int32_t textLength, const std::u16string& caption,
                             const TGeneralPlotDataList& data);
// row: the grid row (the fixed heading row counted).
TDetailsText TimelineDetailsText(TVMTimelineList& list, int32_t trueColumn, int32_t row);
void ShowTextsInLemmaShower(IDetailWindows& windows, const std::u16string& caption,
                            const std::vector<std::u16string>& headers, int32_t parseTreatment,
                            const TVMStringList& lines, bool topLineSeparate);

}  // namespace Grid_operations

namespace Lemma_shower {
// The cells of a line by the parse treatment.
std::vector<std::u16string> CellsOfLine(const TVMStringItem& line, int32_t parseTreatment);
// The rows sorted on the text of one cell (numbers compared as numbers).
void SortLines(TVMStringList& lines, int32_t parseTreatment, int32_t column, bool ascending,
               bool keepTopLine);
}  // namespace Lemma_shower
