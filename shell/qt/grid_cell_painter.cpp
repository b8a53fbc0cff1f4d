/*
 * Turns one grid data record into pixels: the background first, then either plot marks or a single
 * line of text, and last the ruler of a plot heading. CellText chooses the text and Paint chooses
 * colours, font and alignment. Both colour choices are chains of assignments in which the last
 * match wins, so their order is the priority. The painter's state is saved and restored around
 * each cell, so the caller's pen and font survive.
 */
#include "shell/qt/grid_cell_painter.h"

#include <QPainter>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/qt/qt_strings.h"
#include "shell/core/grid_layout.h"

namespace {
QColor fromRgb(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void paintPlot(QPainter& p, const QRect& r, const TGrid_data_rec& d, const TGridCellLook& look) {
    const QRect area = r.adjusted(2, 3, -2, -3);
    p.setPen(look.plot_mark);
    for (size_t i = 0; i < d.plot_marks.size(); ++i) {
        const int x = area.left() + Grid_plot::PlotMarkX(d, i, area.width());
        p.drawLine(x, area.top(), x, area.bottom());
    }
}
// A plot heading's ruler: a tick at each division along the bottom, the chosen
// segments underlined.
void paintRuler(QPainter& p, const QRect& r, const TGrid_data_rec& d, const TGridCellLook& look) {
    // The division below needs n above 0, which Paint checks before calling.
    const QRect area = r.adjusted(2, 0, -2, -2);
    const int n = d.plot_divisions;
    p.setPen(look.plot_mark);
    for (int k = 0; k <= n; ++k) {
        // Multiplying before dividing keeps the ticks evenly spread, and width - 1 puts the last
        // one on the area's right edge. For a width of 101 and 4 divisions they fall at 0, 25, 50,
        // 75 and 100.
        const int x = area.left() + (area.width() - 1) * k / n;
        p.drawLine(x, area.bottom() - 4, x, area.bottom());
    }
    for (int32_t s : d.chosen_segments) {
        // Segments count from 0, so n itself is already outside. With the numbers above, segment 1
        // is underlined from 25 to 50.
        if (s < 0 || s >= n) continue;
        const int x0 = area.left() + (area.width() - 1) * s / n;
        const int x1 = area.left() + (area.width() - 1) * (s + 1) / n;
        p.drawLine(x0, area.bottom() - 1, x1, area.bottom() - 1);
    }
}
}  // namespace

namespace Grid_cell_painter {

QString CellText(const TGrid_data_rec& d) {
    switch (d.kind) {
        case TGridDatumKind::Number:
            return ToQ(TVMBaseDataClass::FormatDataAsString(d.number, d.number_kind)) +
                   (d.is_percentage ? QStringLiteral("%") : QString());
        case TGridDatumKind::NotApplicable:
            return QStringLiteral("n/a");
        case TGridDatumKind::Text:
        case TGridDatumKind::Timeline:
        case TGridDatumKind::ConcordanceLine:
            // When segments are present they replace prefix, word and suffix, and at most the
            // first three are joined.
            if (d.segment_count > 0) {
                QString s;
                for (int32_t i = 0; i < d.segment_count && i < 3; ++i)
                    s += ToQ(d.segments[static_cast<size_t>(i)].text);
                return s;
            }
            return ToQ(d.prefix + d.word + d.suffix);
        default:
            return QString();
    }
}

void Paint(QPainter& p, const QRect& rect, const TGrid_data_rec& d, const TGridCellLook& look,
           bool fixed, bool selected) {
    p.save();
    QColor back = fixed ? look.fixed_background : look.background;
    // A colour of 0 means none is set. Selection beats the category colour, which beats marking,
    // which beats the record's own background; marking is ignored in fixed cells.
    if (d.background_colour != 0) back = fromRgb(d.background_colour);
    if (d.marked && !fixed) back = look.marked;
    if (d.category_colour != 0) back = fromRgb(d.category_colour);
    if (selected) back = look.highlight;
    p.fillRect(rect, back);

    // A plot cell shows no text and leaves early, so it needs its own restore to balance the save.
    if (d.kind == TGridDatumKind::Plot) {
        paintPlot(p, rect, d, look);
        p.restore();
        return;
    }
    QColor ink = look.text;
    if (d.text_colour != 0) ink = fromRgb(d.text_colour);
    if (d.negative || d.draw_negative) ink = look.negative;
    if (d.deleted) ink = look.deleted;
    if (selected) ink = look.highlight_text;
    p.setPen(ink);
    QFont f = p.font();
    f.setStrikeOut(d.deleted);
    // Bold is only ever switched on, so a font that is already bold stays bold for cells that are
    // not joined.
    if (d.joined) f.setBold(true);
    p.setFont(f);
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (fixed && d.row < 0) {
        flags |= Qt::AlignCenter;
    } else if (look.alignment == 1 || (look.alignment == 0 && d.is_number)) {
        flags |= Qt::AlignRight;
    } else if (look.alignment == 2) {
        flags |= Qt::AlignHCenter;
    } else {
        flags |= Qt::AlignLeft;
    }
    const QRect inner = rect.adjusted(4, 0, -4, 0);
    p.drawText(inner, flags,
               p.fontMetrics().elidedText(CellText(d), Qt::ElideRight, inner.width()));
    if (d.row < 0 && d.plot_divisions > 0) paintRuler(p, rect, d, look);
    p.restore();
}

}  // namespace Grid_cell_painter
