// TGridCellPainter: draws one grid cell from its TGrid_data_rec with a plain QPainter.
// The grid's delegate, printing and image export all draw through it, so a cell looks
// the same on the screen, on paper and in a picture.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "platform/list_framework/vm_grid_data.h"

class QPainter;

struct TGridCellLook {
    QColor text{0, 0, 0};
    QColor background{255, 255, 255};
    QColor fixed_background{230, 230, 230};
    QColor highlight{51, 153, 255};
    QColor highlight_text{255, 255, 255};
    QColor negative{200, 0, 0};     // a negative key word
    QColor deleted{150, 150, 150};  // a deleted row, struck through
    QColor marked{255, 255, 170};
    QColor plot_mark{0, 0, 160};
    int32_t alignment = 0;  // 0 left, 1 right, 2 centre (the heading's)
};

namespace Grid_cell_painter {
// The text a cell shows: its number in its number kind, "n/a", or prefix+word+suffix.
QString CellText(const TGrid_data_rec& d);
// Draws d in rect. `fixed` paints a heading or fixed cell, `selected` the selection.
void Paint(QPainter& p, const QRect& rect, const TGrid_data_rec& d, const TGridCellLook& look,
           bool fixed, bool selected);
}  // namespace Grid_cell_painter
