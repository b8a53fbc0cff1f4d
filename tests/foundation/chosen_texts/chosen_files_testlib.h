// Helpers for the chosen-files tests: files and archives made on the spot.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/chosen_texts/chosen_files.h"

namespace Chosen_test {
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// An archive made by libzip directly (so it may hold names the writer refuses).
void WriteArchive(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& entries);
TChosenFile_BaseRec Rec(const std::u16string& name, int64_t size, int32_t words = -1);
std::vector<std::u16string> FullNames(const TSharedChosenFilesClass& list);
}  // namespace Chosen_test
