// The interface texts the lists' exports write, and the names of the list types.
// Texts with %s take their arguments in the order the callers pass them.
#pragma once

#include <cstdint>
#include <string>

namespace List_texts {
extern const char* const _VMList;
extern const char* const _VMAdjNoun;  // adjective, noun
extern const char* const _VMTotal;
extern const char* const _VMEntries;
extern const char* const _VMNextWorksheet;  // what is there
extern const char* const _VMPlotDetails;
extern const char* const _VMTimelineDetails;
extern const char* const _VMPositions;
extern const char* const _VMN;
extern const char* const _VMFilename;
extern const char* const _VMKeyword;
extern const char* const _VMSearchWord;
extern const char* const _VMWords;
extern const char* const _VMHits;
extern const char* const _VMLemma;
extern const char* const _VMVariant;
extern const char* const _VMDeleted;

// The name of a list type as the user sees it ("word list", "key words", ...);
// "list type <n>" for a type without one.
std::u16string ListTypeName(int32_t listType);
// Each word's first letter in upper case ("key words" -> "Key Words").
std::u16string TitleCase(const std::u16string& s);
// The text in upper case.
std::u16string UpperCase(const std::u16string& s);
}  // namespace List_texts
