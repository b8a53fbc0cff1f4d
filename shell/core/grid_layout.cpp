/*
 * Turns a list's counts and headings into grid coordinates and back. Rebuild takes a snapshot of
 * the list; the row and column queries answer from that snapshot alone and never ask the list
 * again. Grid row to data row or entry goes through KindOfRow, while RowOfEntry runs the same sum
 * the other way. The Grid_plot functions keep no state: they scale a plot cell's marks to pixels,
 * and PlotMarkAt tests against the positions PlotMarkX gives.
 */
#include "shell/core/grid_layout.h"

#include <algorithm>
#include <cstdlib>

TGridLayout::TGridLayout(TVMBaseDataClass* list, TGrid_alternatives kind, int32_t extraHeaderRows) {
    Rebuild(list, kind, extraHeaderRows);
}

void TGridLayout::Rebuild(TVMBaseDataClass* list, TGrid_alternatives kind,
                          int32_t extraHeaderRows) {
    fList = list;
    fKind = kind;
    fExtraHeaderRows = std::max(0, extraHeaderRows);
    fTrueColumns.clear();
    fHidden.clear();
    fEntries = list ? list->Count() : 0;
    fOverallRows = list ? std::max(0, list->OverallCount(kind)) : 0;
    if (!list) return;
    // Both vectors grow in step, so one grid column index serves them both.
    for (const TGridHeading& h : list->GridHeadings().Items()) {
        fTrueColumns.push_back(h.true_column);
        fHidden.push_back(!h.visible);
    }
}

int32_t TGridLayout::RowCount() const {
    // With 1 fixed row, 2 overall rows and 10 entries this is 13; with no list it is 2, and row 1
    // is then TRowKind::None.
    return std::max(FixedRows() + fOverallRows + fEntries, FixedRows() + 1);
}

TGridLayout::TRowKind TGridLayout::KindOfRow(int32_t gridRow) const {
    if (gridRow < 0) return TRowKind::None;
    if (gridRow == 0) return TRowKind::Heading;
    if (gridRow < FixedRows()) return TRowKind::ExtraHeader;
    const int32_t data = gridRow - FixedRows();
    if (data < fOverallRows) return TRowKind::Overall;
    if (data < fOverallRows + fEntries) return TRowKind::Entry;
    return TRowKind::None;
}

int32_t TGridLayout::DataRow(int32_t gridRow) const {
    const TRowKind k = KindOfRow(gridRow);
    if (k != TRowKind::Overall && k != TRowKind::Entry) return -1;
    return gridRow - FixedRows();
}

int32_t TGridLayout::EntryOfRow(int32_t gridRow) const {
    if (KindOfRow(gridRow) != TRowKind::Entry) return -1;
    // With 1 fixed row and 2 overall rows, grid row 3 is entry 0.
    return gridRow - FixedRows() - fOverallRows;
}

int32_t TGridLayout::RowOfEntry(int32_t entry) const {
    if (entry < 0 || entry >= fEntries) return -1;
    return FixedRows() + fOverallRows + entry;
}

int32_t TGridLayout::TrueColumn(int32_t gridCol) const {
    if (gridCol < 0 || gridCol >= ColumnCount()) return -1;
    return fTrueColumns[static_cast<size_t>(gridCol)];
}

int32_t TGridLayout::GridColumnOfTrue(int32_t trueCol) const {
    const auto it = std::find(fTrueColumns.begin(), fTrueColumns.end(), trueCol);
    return it == fTrueColumns.end() ? -1 : static_cast<int32_t>(it - fTrueColumns.begin());
}

bool TGridLayout::IsHidden(int32_t gridCol) const {
    if (gridCol < 0 || gridCol >= ColumnCount()) return true;
    return fHidden[static_cast<size_t>(gridCol)];
}

int32_t TGridLayout::RowHeightForLines(int32_t lines, int32_t fontHeight) {
    return std::max(1, lines) * std::max(1, fontHeight) + 8;
}

namespace Grid_plot {

int64_t PlotSpan(const TGrid_data_rec& d) {
    if (d.plot_width > 0) return d.plot_width;
    int64_t span = 0;
    for (int32_t m : d.plot_marks) span = std::max<int64_t>(span, m);
    return span;
}

int32_t PlotMarkX(const TGrid_data_rec& d, size_t i, int32_t width) {
    const int64_t span = PlotSpan(d);
    if (i >= d.plot_marks.size() || span <= 0 || width <= 1) return 0;
    // A mark beyond a set plot width lands on the right edge.
    const int64_t p = std::clamp<int64_t>(d.plot_marks[i], 0, span);
    // Mark 50 of span 100 in 201 pixels gives 50 * 200 / 100 = 100; the product is 64-bit.
    return static_cast<int32_t>(p * (width - 1) / span);
}

int32_t PlotMarkAt(const TGrid_data_rec& d, int32_t width, int32_t x, int32_t slack) {
    int32_t best = -1;
    // Starting at slack + 1 accepts a gap equal to slack; on a tie the earlier mark stays.
    int32_t bestGap = slack + 1;
    for (size_t i = 0; i < d.plot_marks.size(); ++i) {
        const int32_t gap = std::abs(PlotMarkX(d, i, width) - x);
        if (gap < bestGap) best = static_cast<int32_t>(i), bestGap = gap;
    }
    return best;
}

}  // namespace Grid_plot
