/*
 * Turns the counts a workbook keeps of what it left out, cut or wrote in another form into one
 * sentence for the user. The text stays empty when no count is above zero.
 */
#include <string>

#include "platform/excel/excel_workbook.h"

namespace {

void addPart(std::string& out, int64_t n, const char* one, const char* many, const char* what) {
    if (n <= 0) return;
    // The separator goes in only between parts: 2 cells outside and 1 refused merge give "2 cells
    // beyond Excel's last row or column left out; 1 merge over merged cells not made."
    if (!out.empty()) out += "; ";
    out += std::to_string(n) + " " + (n == 1 ? one : many) + " " + what;
}

}  // namespace

bool TExcelClipReport::Any() const {
    return cellsOutside || columnsOutside || mergesClipped || mergesRefused || textsShortened ||
           richTextsPlain || numbersNotFinite;
}

std::string TExcelClipReport::Text() const {
    std::string out;
    addPart(out, cellsOutside, "cell", "cells", "beyond Excel's last row or column left out");
    addPart(out, columnsOutside, "column width", "column widths",
            "beyond Excel's last column not set");
    addPart(out, mergesClipped, "merged range", "merged ranges",
            "cut at Excel's last row or column");
    addPart(out, mergesRefused, "merge", "merges", "over merged cells not made");
    addPart(out, textsShortened, "text", "texts", "cut to 32,767 characters");
    addPart(out, richTextsPlain, "coloured text", "coloured texts",
            "too long for colours written plain");
    addPart(out, numbersNotFinite, "number", "numbers", "not finite written as text");
    if (!out.empty()) out += ".";
    return out;
}
