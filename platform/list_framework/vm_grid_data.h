// TGrid_data_rec: what one grid cell shows, as a list's DrawgridDataRec fills it for a
// true column and a data row. The grid, the exports and the status bar read it; it is
// never stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/list_framework/vm_list_types.h"
#include "platform/runtime/timeline_rec.h"

enum class TGridDatumKind : uint8_t {
    Empty = 0,   // nothing to show (no row, a missing value)
    Text = 1,    // word, with prefix and suffix
    Number = 2,  // number, drawn by number_kind
    NotApplicable = 3,
    Plot = 4,      // plot marks
    Timeline = 5,  // values per period
    ConcordanceLine = 6,
};

// A piece of text in its own colour (a cell shows up to three).
struct TGridTextSegment {
    std::u16string text;
    uint32_t colour = 0;  // 0xRRGGBB
};

struct TGrid_data_rec {
    TGridDatumKind kind = TGridDatumKind::Empty;
    int32_t row = -1;  // the data row (-1 for a heading cell)
    int32_t true_column = -1;
    bool shown = true;  // false for a hidden column

    // Text cells.
    std::u16string word;
    std::u16string prefix;
    std::u16string suffix;
    bool in_angle_brackets = false;  // plain-text export puts the text in < >
    std::array<TGridTextSegment, 3> segments;
    int32_t segment_count = 0;

    // Number cells.
    bool is_number = false;  // the numeric-cell flag
    double number = 0;
    uint8_t number_kind = 0;  // 0 a rounded integer, 1 to 4 that many decimals
    bool is_percentage = false;
    bool negative = false;       // negative mark (a negative key word)
    bool draw_negative = false;  // the grid draws the cell as negative

    // The row's marks.
    bool deleted = false;
    bool matched = false;
    bool joined = false;  // the joined-form flag: the row heads joined forms
    bool joined_elsewhere = false;
    bool not_for_saving = false;
    bool marked = false;     // the mark flag: drawn as a marked cell
    uint8_t mark_level = 0;  // 0 none, 1 first mark, 2 further marks

    TVMFilestatus file_status = kFileStatusPresent;
    uint32_t text_colour = 0;        // 0 the grid's own
    uint32_t background_colour = 0;  // 0 the grid's own
    uint32_t category_colour = 0;    // a Set column's colour, 0 none

    // Concordance lines.
    int32_t centre_position = 0;
    int32_t start_column = 0;

    // Plots and timelines.
    bool is_overall = false;     // the cell belongs to the list's overall row
    int32_t plot_divisions = 0;  // a plot heading: the ruler divisions of the overall row
    std::vector<int32_t> plot_marks;
    int32_t plot_width = 0;
    bool sort_by_segments = false;
    std::array<int32_t, 5> chosen_segments{{-1, -1, -1, -1, -1}};
    int64_t words_in_largest_file = 0;
    int64_t words_in_all_relevant_files = 0;
    std::vector<double> period_values;  // a timeline cell: the row's period scores

    // Timelines: a timeline cell carries its row's record, the heading cell the overall
    // record; chosen_segments are the chosen periods, sort_by_segments sorting by them.
    TTimeLineDataRecApr2020 timeline_record;
    TYearMonthDayArray timeline_dates;  // the periods' starts (heading; database timeline)
    TTimeLineDisplayBasis display_basis = 0;
    uint8_t chosen_state = 0;
    float overall_per_1000 = 0;
};

namespace Wdef {
// Turns a cell into the not-applicable cell ("n/a", no number).
void SetDataRecStringNonApplicable(TGrid_data_rec& d);
}  // namespace Wdef
