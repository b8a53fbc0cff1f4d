// The small HTML dialect in which the list exports write coloured cells, and its
// reading into runs. Understood: <b>, <i>, <font color = "#RRGGBB"> (quotes and
// '#' optional, RRGGBB as in HTML) with their closing tags, nested; the entities
// &lt; &gt; &amp; &quot; &apos; &#N; &#xH;. Any other '<' or '&' is plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/excel_types.h"

namespace Vm_excel {

// The runs of the text: adjacent runs of the same look are joined, empty ones dropped.
std::vector<TExcelRun> RunsFromHtml(std::u16string_view html);

// The six hexadecimal digits (RRGGBB, upper case) that a <font color> takes for a
// 0x00BBGGRR colour.
std::u16string HtmlColourHex(uint32_t bgr);

// Joins adjacent runs of the same look and drops empty ones.
std::vector<TExcelRun> NormalisedRuns(const std::vector<TExcelRun>& runs);

}  // namespace Vm_excel
