/*
 * Copies a style's text, base and highlight colours for drawing cells, starting with the
 * program-wide style at construction.
 */
#include "shell/core/grid_cell_handler.h"

TVMGridCellHandler::TVMGridCellHandler() : fPrinters(std::make_unique<TFixedPrinterOrganiser>()) {
    TakeStyleColours(My_tmsstylebase::Global_TMSStyle);
}

void TVMGridCellHandler::TakeStyleColours(TTMSStyle style) {
    const TStylePalette& p = StylePalette(style);
    fText = p.text;
    fBackground = p.base;
    fHighlight = p.highlight;
}

bool TVMGridCellHandler::AllColoursMatchStyle(TTMSStyle style, uint32_t baseBackground) const {
    const TStylePalette& p = StylePalette(style);
    // The background is compared with the caller's colour, not the palette's own base.
    return fBackground == baseBackground && fText == p.text && fHighlight == p.highlight;
}
