// Draws a run of a list grid's rows as one picture, the heading row on top, through the
// same cell painter as the screen: printing draws pages with it and image export draws
// into a QImage. Hidden columns are left out; columns take the grid's widths.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

class QPainter;
class TVM_Grid;

namespace Grid_render {
// The size of the heading and `rows` rows from grid row firstRow (clamped to the grid).
QSize RowsSize(const TVM_Grid& grid, int32_t firstRow, int32_t rows);
// Draws them with the painter's top left at (0, 0); returns the number of rows drawn.
int32_t RenderRows(QPainter& p, const TVM_Grid& grid, int32_t firstRow, int32_t rows);
// The same, as an image.
QImage RowsImage(const TVM_Grid& grid, int32_t firstRow, int32_t rows);
}  // namespace Grid_render
