// Helpers shared by the chosen-files units (not for other callers).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Chosen_files_detail {

// The extension of a name (from its last '.' after the last '/', '\' or '|'), or "".
std::u16string ExtensionOf(const std::u16string& name);
std::u16string Lower(const std::u16string& s);
// A folder ending with '/' (an empty one stays empty).
std::u16string NormalisedFolder(const std::u16string& folder);
// DOS date and time (local time) of a Unix time; 1980-01-01 for anything earlier.
int32_t DosDateTime(int64_t unixSeconds);
// True when name matches one of the masks ('*' and '?', any case); no masks match all.
bool MatchesMask(const std::u16string& name, const std::vector<std::u16string>& masks);
std::vector<std::u16string> SplitMasks(const std::u16string& masks);

}  // namespace Chosen_files_detail
