// Plain records of the workbook writer: Excel's limits, cell formats, coloured runs.
// Colours are 0x00BBGGRR, as everywhere in the engine; a value with any of the top
// eight bits set (kNoColour, a system colour) means "none": the default is kept.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Vm_excel {

// Rows and columns are counted from 1, as Excel shows them.
inline constexpr int32_t kMaxRows = 1048576;
inline constexpr int32_t kMaxColumns = 16384;
// Characters one cell holds.
inline constexpr int32_t kMaxCellText = 32767;

inline constexpr uint32_t kNoColour = 0x1FFFFFFF;
inline constexpr int32_t kNoFormat = -1;

inline bool IsColour(uint32_t bgr) { return (bgr & 0xFF000000u) == 0; }
// 0x00BBGGRR to 0xRRGGBB.
inline uint32_t RgbFromColour(uint32_t bgr) {
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
inline uint32_t ColourFromRgb(uint32_t rgb) { return RgbFromColour(rgb); }

}  // namespace Vm_excel

// Horizontal alignment, numbered as Excel numbers it.
enum class TExcelAlign : int32_t { General = 0, Left = 1, Centre = 2, Right = 3 };

// One cell format. Equal records give the same format number.
struct TExcelFormat {
    std::string numberFormat;  // UTF-8; "" is Excel's General, "@" text
    TExcelAlign align = TExcelAlign::General;
    bool bold = false;
    bool italic = false;
    bool wrap = false;
    double fontSize = 0;      // points; 0 keeps the default
    std::u16string fontName;  // empty keeps the default
    uint32_t fontColour = Vm_excel::kNoColour;
    uint32_t background = Vm_excel::kNoColour;  // a solid fill

    friend bool operator==(const TExcelFormat&, const TExcelFormat&) = default;
    friend auto operator<=>(const TExcelFormat&, const TExcelFormat&) = default;
};

// A stretch of a rich-text cell. A run's colour replaces the cell format's font
// colour; bold and italic are added to the cell format's.
struct TExcelRun {
    std::u16string text;
    uint32_t colour = Vm_excel::kNoColour;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TExcelRun&, const TExcelRun&) = default;
};
