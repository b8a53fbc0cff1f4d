// Extracting one zip entry into the private temporary folder. The file gets a
// generated name there (a number and the entry's safe base name), is created
// exclusively (never through an existing file or link), and is removed again
// when the extraction fails. Entries with ".." or an absolute name are refused.
#pragma once

#include <cstdint>
#include <string>

#include "platform/zip/vm_zip.h"

namespace Vm_zip {
// REQUIRES: Velmor_paths::my_temp_path() is set. entryIndex is 0-based.
// Returns the extracted file's path; throws EZipError on any failure, including
// an entry larger than maxBytes.
std::string ExtractEntryToTempFolder(const TZipReader& zip, int32_t entryIndex,
                                     int64_t maxBytes = kDefaultEntryCap);
}  // namespace Vm_zip

namespace My_filestreamu {
// The runtime's form: entry zipnum (1-based) of archive zipPath opened into the
// temporary folder; "" on any failure (the reason goes to the log).
std::string OpenedAZipFileToTempDir(const std::string& zipPath, int32_t zipnum,
                                    int64_t maxBytes = Vm_zip::kDefaultEntryCap);
}  // namespace My_filestreamu
