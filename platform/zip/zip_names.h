// Names around zip archives: how a chosen text inside an archive is named
// ("<archive path>|<entry name>"), which entry names may be extracted, and the safe
// base name an entry gets before it touches the file system.
#pragma once

#include <string>
#include <string_view>

namespace Zip_utils {

// Between an archive's path and the entry's stored name in the full name of a text
// inside an archive. Folders and archive names may hold '|' themselves.
constexpr char16_t kZipSeparator = u'|';

struct TZipNameParts {
    std::u16string archive;  // the archive's path ("" when the name has no separator)
    std::u16string entry;    // the entry's stored name
};
// Splits at the separator after the archive's own name: the first '|' that follows
// ".zip" (any case; of several, the first whose archive exists), else the first '|'.
TZipNameParts SplitZipName(std::u16string_view fullName);
std::u16string JoinZipName(std::u16string_view archive, std::u16string_view entry);
bool IsZipEntryName(std::u16string_view fullName);

// True when the file begins like a zip archive (a local header, or the end record
// of an empty archive). A missing or unreadable file is not one.
bool IsAZipFile(const std::string& path);

// True for names no extraction may use: absolute ("/x", "\x", "C:x"), or with a
// ".." component (either separator), or empty.
bool EntryNameRefused(std::string_view name);

// The last component of name (after '/', '\' or a drive letter), without control characters
// (below U+0020, U+007F); "." and ".." give "". The result holds no separator.
std::string SafeBaseName(std::string_view name);

}  // namespace Zip_utils
