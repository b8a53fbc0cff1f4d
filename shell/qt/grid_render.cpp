/*
 * Lays out the heading and a clamped run of rows as a grid of equal-height cells and has the cell
 * painter fill each one. RowsSize and RenderRows share the same column list, clamping and row
 * height, so the measured size matches what is drawn; a change to one must be made in the other.
 */
#include "shell/qt/grid_render.h"

#include <QHeaderView>
#include <QPainter>
#include <algorithm>

#include "shell/qt/list_grid_model.h"
#include "shell/qt/vm_grid.h"

namespace {
// The rows [first, first + count) that exist below the heading row.
std::pair<int32_t, int32_t> clampRows(const TVM_Grid& g, int32_t first, int32_t count) {
    // Row 0 is the heading, so the run starts at 1 or later. In a grid of 10 rows, first 8 and
    // count 5 give {8, 10}; first 20 gives the empty run {20, 20}, never a negative one.
    const int32_t lo = std::max(first, 1);
    const int32_t hi = std::min(g.Layout().RowCount(), first + std::max(0, count));
    return {lo, std::max(lo, hi)};
}

std::vector<int32_t> shownColumns(const TVM_Grid& g) {
    std::vector<int32_t> cols;
    for (int32_t c = 0; c < g.Layout().ColumnCount(); ++c) {
        if (!g.Layout().IsHidden(c)) cols.push_back(c);
    }
    return cols;
}
}  // namespace

namespace Grid_render {

QSize RowsSize(const TVM_Grid& grid, int32_t firstRow, int32_t rows) {
    int width = 0;
    for (int32_t c : shownColumns(grid)) width += grid.columnWidth(c);
    const auto [lo, hi] = clampRows(grid, firstRow, rows);
    const int rowH = grid.verticalHeader()->defaultSectionSize();
    return {width, rowH * (1 + hi - lo)};
}

int32_t RenderRows(QPainter& p, const TVM_Grid& grid, int32_t firstRow, int32_t rows) {
    const std::vector<int32_t> cols = shownColumns(grid);
    const auto [lo, hi] = clampRows(grid, firstRow, rows);
    const int rowH = grid.verticalHeader()->defaultSectionSize();
    const TGridLayout& l = grid.Layout();
    p.save();
    p.setFont(grid.font());
    const auto drawRow = [&](int32_t gridRow, int y) {
        int x = 0;
        for (int32_t c : cols) {
            const QRect r(x, y, grid.columnWidth(c), rowH);
            const bool fixed = gridRow < l.FixedRows() || c < l.FixedColumns();
            Grid_cell_painter::Paint(p, r, grid.Model().Datum(gridRow, c), grid.Look(), fixed,
                                     false);
            // Set for each cell because Paint restores the painter's earlier pen. The rectangle
            // shrinks by 1 since a one-pixel outline otherwise falls just outside the right and
            // bottom edges.
            p.setPen(QColor(200, 200, 200));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            x += r.width();
        }
    };
    drawRow(0, 0);
    // The 1 leaves room for the heading: with lo 5 and a height of 20, row 5 is drawn at 20 and
    // row 6 at 40.
    for (int32_t g = lo; g < hi; ++g) drawRow(g, rowH * (1 + g - lo));
    p.restore();
    return hi - lo;
}

QImage RowsImage(const TVM_Grid& grid, int32_t firstRow, int32_t rows) {
    QImage image(RowsSize(grid, firstRow, rows), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter p(&image);
    RenderRows(p, grid, firstRow, rows);
    return image;
}

}  // namespace Grid_render
