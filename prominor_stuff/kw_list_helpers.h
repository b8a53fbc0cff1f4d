// What the key-words lists (plot, links, link clusters) share: row strings converted
// from an 8-bit code page, the word comparison of a sort level, a number cell and a
// column heading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/list_framework/work_vm_base.h"

namespace Kw_list_helpers {
// An 8-bit row string (one unit per byte, as an 8-bit list reads it) in UTF-16. A
// string holding a unit above 255 is already UTF-16 and is kept as it is.
std::u16string ConvertedFromCodePage(std::u16string_view units, int32_t codePage);

// The word comparison of sort level index: the list's word order, negated when the
// list's reversed-word flag is set and level 0 is descending.
TSortComparison WordComparisonOfLevel(TVMBaseDataClass& list, int32_t index);
// Sort level index of list compares words (WordComparisonOfLevel); level 0 makes the
// main sort alphabetical.
void SetWordSortLevel(TVMBaseDataClass& list, int32_t index);

// d becomes a number cell of value v (nothing for the missing value), coloured by its
// rounded value when the settings library colours the list type's percentages.
void SetNumberCell(TGrid_data_rec& d, double v, TVelmorianList listType);

// A standard column heading; numberKind 0 shows "#,##0", else "#,##0.000".
TGridHeading Heading(const char16_t* caption, int32_t column, int32_t width, uint8_t alignment,
                     uint8_t numberKind = 0);
}  // namespace Kw_list_helpers
