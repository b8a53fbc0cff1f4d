// The interface texts of the word list. Texts with %s or %d take their arguments in
// the order the callers pass them.
#pragma once

namespace Wordlist_texts {
inline constexpr const char* _VMFrequencyInput = "Frequency order: reading the rows";
inline constexpr const char* _VMFrequencySort = "Frequency order: sorting";
inline constexpr const char* _VMFrequencyOutput = "Frequency order: storing";
inline constexpr const char* _VMSort = "Sorting";
inline constexpr const char* _VMMinimumXIs = "Minimum %s: %d";
inline constexpr const char* _VMMaximumXIs = "Maximum %s: %d";
inline constexpr const char* _VMFrequency = "frequency";
inline constexpr const char* _VMTexts = "texts";
inline constexpr const char* _VMWordLength = "word length";
inline constexpr const char* _VMCaseSensitive = "Case sensitive";
inline constexpr const char* _VMimported = "imported";
inline constexpr const char* _VMLanguageUsed = "Language used: %s";
inline constexpr const char* _VMCompounds = "Compounds";
inline constexpr const char* _VMMinFrequencyX = "Minimum frequency: %d";
inline constexpr const char* _VMMinimumLengthLetters = "Minimum length: %d letters";
inline constexpr const char* _VMXList = "%s list";
inline constexpr const char* _VMPrefix = "prefix";
inline constexpr const char* _VMSuffix = "suffix";
inline constexpr const char* _VMNEntries = "%d entries";
inline constexpr const char* _VMWordList = "Word list";
inline constexpr const char* _VMPerThousand = "Per 1,000";
inline constexpr const char* _VMPerMillion = "Per million";
// The names of the sort kinds 0 to 13, for the sort message.
inline constexpr const char* kSortKindNames[14] = {
    "alphabetical", "capitals",  "reversed word",    "word length",   "prefix",
    "suffix",       "texts",     "dispersion",       "set",           "lemmas",
    "column",       "frequency", "relative entropy", "words in entry"};
}  // namespace Wordlist_texts
