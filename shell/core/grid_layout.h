// TGridLayout: how a list grid lays a list out, in plain C++ so that the widget, the
// printer and the tests agree. Grid rows count from the top: the heading row and any
// extra header rows are the fixed rows; below them come the list's overall rows
// (OverallCount of the grid kind) and then its entries. Grid columns follow the list's
// headings in display order; a hidden heading keeps its grid column at no width.
//
// The list hands DrawgridDataRec the data row (grid row - fixed rows), which counts
// the overall rows; entries are the list's row indexes below them.
// Not owned: the list. Call Rebuild after the list, its headings or its rows change.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/list_framework/vm_base_data_class.h"

class TGridLayout {
public:
    // What a grid row is.
    enum class TRowKind { Heading, ExtraHeader, Overall, Entry, None };

    TGridLayout() = default;
    TGridLayout(TVMBaseDataClass* list, TGrid_alternatives kind, int32_t extraHeaderRows = 0);
    void Rebuild(TVMBaseDataClass* list, TGrid_alternatives kind, int32_t extraHeaderRows = 0);

    TVMBaseDataClass* List() const { return fList; }
    TGrid_alternatives Kind() const { return fKind; }

    // ---- rows ----
    int32_t FixedRows() const { return 1 + fExtraHeaderRows; }
    int32_t ExtraHeaderRows() const { return fExtraHeaderRows; }
    int32_t OverallRows() const { return fOverallRows; }
    int32_t EntryCount() const { return fEntries; }
    // Fixed rows, overall rows and entries; at least 2 (an empty grid keeps one blank row).
    int32_t RowCount() const;
    TRowKind KindOfRow(int32_t gridRow) const;
    // The data row handed to DrawgridDataRec and NumericalData, or -1 for a fixed row
    // or a row past the end.
    int32_t DataRow(int32_t gridRow) const;
    // The entry (list row) shown on a grid row, or -1 (fixed, overall or past the end).
    int32_t EntryOfRow(int32_t gridRow) const;
    // The grid row of an entry, or -1 outside the list.
    int32_t RowOfEntry(int32_t entry) const;
    // Rows that stay at the top under the headings while the grid scrolls: the overall
    // rows when FreezeOverallRows is on.
    int32_t FrozenRows() const { return fFreezeOverall ? fOverallRows : 0; }
    void SetFreezeOverallRows(bool on) { fFreezeOverall = on; }

    // ---- columns ----
    int32_t ColumnCount() const { return static_cast<int32_t>(fTrueColumns.size()); }
    // The list's true column behind a grid column, or -1.
    int32_t TrueColumn(int32_t gridCol) const;
    // The grid column of a true column, or -1 when no heading shows it.
    int32_t GridColumnOfTrue(int32_t trueCol) const;
    bool IsHidden(int32_t gridCol) const;
    // The first column is fixed (the row numbers) while the list has columns.
    int32_t FixedColumns() const { return ColumnCount() > 0 ? 1 : 0; }

    // Pixels per row for a number of text lines (at least one) of a font height.
    static int32_t RowHeightForLines(int32_t lines, int32_t fontHeight);

private:
    TVMBaseDataClass* fList = nullptr;
    TGrid_alternatives fKind = 0;
    int32_t fExtraHeaderRows = 0;
    int32_t fOverallRows = 0;
    int32_t fEntries = 0;
    bool fFreezeOverall = true;
    std::vector<int32_t> fTrueColumns;
    std::vector<bool> fHidden;
};

// Where the marks of a plot cell fall: mark i of d sits at x = PlotMarkX(d, i, width)
// from the cell's left edge. The painter draws there and hit-testing reads the same.
namespace Grid_plot {
// The length the marks are laid against: the cell's plot width, else the largest mark.
int64_t PlotSpan(const TGrid_data_rec& d);
int32_t PlotMarkX(const TGrid_data_rec& d, size_t i, int32_t width);
// The index of the mark within `slack` pixels of x (the nearest), or -1.
int32_t PlotMarkAt(const TGrid_data_rec& d, int32_t width, int32_t x, int32_t slack = 3);
}  // namespace Grid_plot
