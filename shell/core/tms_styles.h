// The window styles and their palettes. The program-wide style is read from the
// settings library at creation and on every style change (controller code 703);
// the Qt side turns a palette into a QPalette (shell/qt/styled_form_view.h).
#pragma once

#include <cstdint>
#include <string>

enum class TTMSStyle : int32_t {
    OfficeLightGreyYellow = 0,  // the application styler's own style
    OfficeBlue = 1,             // the menu styler's own style
};
constexpr int32_t kTMSStyleCount = 2;

// Colours as 0xRRGGBB.
struct TStylePalette {
    uint32_t window;
    uint32_t windowText;
    uint32_t base;  // the style's base background colour (edits, grids, notes)
    uint32_t alternateBase;
    uint32_t text;
    uint32_t button;
    uint32_t buttonText;
    uint32_t highlight;
    uint32_t highlightText;
    uint32_t statusBar;
    uint32_t statusBarText;
    uint32_t disabledText;
};

const TStylePalette& StylePalette(TTMSStyle style);
std::u16string StyleName(TTMSStyle style);
// Any stored number gives a style; unknown numbers give the first.
TTMSStyle StyleFromNumber(int64_t n);

namespace My_tmsstylebase {
// The program-wide style.
inline TTMSStyle Global_TMSStyle = TTMSStyle::OfficeLightGreyYellow;
}  // namespace My_tmsstylebase

namespace Shell_styles {
// The settings library's current style ("TMSStyle").
TTMSStyle GetCurrentTMSStyle();
void SetCurrentTMSStyle(TTMSStyle style);
}  // namespace Shell_styles
