// The interface texts of the word-list holder. Texts with %s or %d take their
// arguments in the order the callers pass them (Vm_format).
#pragma once

namespace Wordlist_holder_texts {
inline constexpr const char* _VMSettings = "Settings";
inline constexpr const char* _VMSettingsSuccess = ": %s success: %s";  // procedure, True/False
inline constexpr const char* _VMTagTreatment = "Tag treatment ";
inline constexpr const char* _VMEqualsX = "= %s";
// The word-list tag treatments 0 to 3 as the notes name them.
inline constexpr const char* kTagTreatmentNames[4] = {"tags ignored", "tags as prefix",
                                                      "tag as the word", "only tagged words"};
inline constexpr const char* _VMComputed = "Computed";
inline constexpr const char* _VMXtoYWordClusters = "%d to %d word clusters";
inline constexpr const char* _VMDone = "Done";
inline constexpr const char* _VMProblemMakingX = "Problem making %s: %s";  // list type, text
inline constexpr const char* _VMBasedOnNmanyFiles = "based on %d files";
inline constexpr const char* _VMXList = "%s list";
inline constexpr const char* _VMWord = "word";
inline constexpr const char* _VMCreating = "Creating";
inline constexpr const char* _VMFirstNWords = "First %d words: ";
inline constexpr const char* _VMWordNIs = "word %d is %s";
// Why a make ended without a list.
inline constexpr const char* _VMNoTextsChosen = "no texts chosen";
inline constexpr const char* _VMNoTextCouldBeRead = "none of the texts could be read";
inline constexpr const char* _VMStoppedByUser = "stopped before the end";
inline constexpr const char* _VMNoIndexToFill = "no text index ready";
// Comparing two word lists: words considered (both passes), the maximum p value, the
// Dice coefficient; and the frequency headings with a file's name.
inline constexpr const char* _VMDiceCoefficientIs =
    "words considered %d and %d, max. p %s: Dice coefficient %s";
inline constexpr const char* _VMFreqInX = "Freq. in %s";
inline constexpr const char* _VMConsistency = "consistency";
inline constexpr const char* _VMFiles = "files";
inline constexpr const char* _VMDetailedConsistency = "Detailed Consistency";
inline constexpr const char* _VMBasedOnStr = "Based on:\n%s";
}  // namespace Wordlist_holder_texts
