// Files handed between tools through the private temporary folder
// (Velmor_paths::my_temp_path()). Only plain base names are accepted; a file is
// never opened through a symbolic link, is read only when it is a regular file,
// and is written as a new file (O_EXCL) beside the target that then replaces it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Private_temp_files {

enum class TReadResult { Ok, Missing, Failed };

// The full path of a base name in the private temporary folder; empty when the
// name is not a plain base name or the folder is not set.
std::string PathOf(const std::string& baseName);
bool Exists(const std::string& baseName);
// Reads the whole file; on failure `error` says why and `bytes` is left alone.
TReadResult Read(const std::string& baseName, std::vector<uint8_t>& bytes, std::string& error);
// Writes the whole file; false (with `error`) when it cannot be written.
bool Write(const std::string& baseName, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace Private_temp_files
