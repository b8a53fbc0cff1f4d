// The shell's small program-wide tables, made at start-up and released at shutdown: the
// character blocks, each with a sorted list of font names; the names of the Unicode
// sub-range bits of a font signature; and a grid heading list per list type (0 to 42),
// copies of the base headings of list types 0, 1 and 10. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/list_framework/vm_grid_headings.h"

struct charset_info {
    std::u16string nome;
    // Sorted font names; null until CreateFontLists(true).
    std::unique_ptr<std::vector<std::u16string>> fonts;
    uint8_t n = 0;  // the character-set code
    bool installed = false;
};

namespace Ini_file_tables {
constexpr int kCharsetCount = 15;
constexpr int kSubRangeCount = 84;
constexpr int kMaxHeadingListType = 42;

std::array<charset_info, kCharsetCount>& Charsets();
// The name of Unicode sub-range bit 0 to 83; empty out of range.
std::u16string SubRangeName(int bit);

// With the flag each block gets a new, empty font list; without, each list is freed.
void CreateFontLists(bool create);
// Entries 0, 1 and 10 become copies of the registered base headings.
void CopyBaseHeadings();
void FreeBaseHeadings();
// The heading list of a list type; null when none (or out of range).
const TGridHeaderList* HeadingTable(int listType);

// The start-up and shutdown steps of the tables ("quit iniFileU, " goes to the log).
void Startup();
void Shutdown();
}  // namespace Ini_file_tables
