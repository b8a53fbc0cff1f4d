// Worksheet names that Excel accepts, and the set of names one workbook has taken.
// A legal name has 1 to 31 UTF-16 units, none of []:*?/\ nor a control character,
// does not begin or end with an apostrophe and is not "History" (Excel keeps that
// one for itself). Within a workbook names differ without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Vm_excel {

inline constexpr int32_t kMaxSheetNameLength = 31;

// The name made legal: each forbidden or control character (and a lone surrogate)
// becomes '_', apostrophes at either end are dropped, the rest is cut to 31 units
// without splitting a surrogate pair; an empty result becomes "Sheet" and "History"
// becomes "History_".
std::u16string LegalSheetName(std::u16string_view name);

}  // namespace Vm_excel

// The names taken in one workbook. Not thread-safe.
class TExcelSheetNames {
public:
    // Makes the name legal and, when a name equal but for case is taken, unique by
    // a suffix " (2)", " (3)", ... (the name cut to leave room); takes and returns it.
    std::u16string TakeLegalUniqueName(std::u16string_view name);
    // Gives a taken name back (before a sheet is renamed).
    void Release(std::u16string_view name);
    bool IsTaken(std::u16string_view name) const;

private:
    std::unordered_set<std::u16string> fTaken;                // case-folded
    std::unordered_map<std::u16string, int32_t> fNextSuffix;  // folded legal name → next n
};
