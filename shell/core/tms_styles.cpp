/*
 * Turns the stored style number into one of two fixed palettes or a caption. Numbers read from the
 * library go through StyleFromNumber, so a missing setting (0) or an unknown one ends as light
 * grey and yellow.
 */
#include "shell/core/tms_styles.h"

#include "platform/settings/velbuf.h"

namespace {
constexpr TStylePalette kLightGreyYellow = {
    0xECECEC, 0x1E1E1E, 0xFFFFFF, 0xF5F5F0, 0x1E1E1E, 0xE1E1E1,
    0x1E1E1E, 0xFFD75E, 0x1E1E1E, 0xD6D6D6, 0x1E1E1E, 0x8A8A8A,
};
constexpr TStylePalette kOfficeBlue = {
    0xDFE9F5, 0x15283C, 0xFFFFFF, 0xEEF4FB, 0x15283C, 0xC9DBF0,
    0x15283C, 0x2B579A, 0xFFFFFF, 0x2B579A, 0xFFFFFF, 0x7F8FA3,
};
}  // namespace

const TStylePalette& StylePalette(TTMSStyle style) {
    return style == TTMSStyle::OfficeBlue ? kOfficeBlue : kLightGreyYellow;
}

std::u16string StyleName(TTMSStyle style) {
    return style == TTMSStyle::OfficeBlue ? u"Office blue" : u"Office light grey and yellow";
}

// Tests both bounds because the stored value is signed: 1 gives OfficeBlue, -1 and 2 give the
// first style.
TTMSStyle StyleFromNumber(int64_t n) {
    return n >= 0 && n < kTMSStyleCount ? static_cast<TTMSStyle>(n)
                                        : TTMSStyle::OfficeLightGreyYellow;
}

namespace Shell_styles {
TTMSStyle GetCurrentTMSStyle() { return StyleFromNumber(Velbuf::Library().GetInt("TMSStyle", 0)); }
void SetCurrentTMSStyle(TTMSStyle style) {
    Velbuf::Library().SetInt("TMSStyle", static_cast<int64_t>(style));
}
}  // namespace Shell_styles
