// The interface texts of whole concordance runs: progress, notes and the text list.
// Texts with %s and %d take their arguments in the order the callers pass them
// (Vm_format).
#pragma once

namespace Quindle_texts {
// Supplies the wording of a run's messages as constants that share one definition across the
// program, because they are inline. Some are complete texts, while others are patterns for a
// caller to fill. The compiler does not tie a pattern to its arguments, so a change to the number,
// type or order of its placeholders needs the same change in the calls that use it.
inline constexpr const char* _VMProcessingNmanyFiles = "Processing %d files";
inline constexpr const char* _VMConcordancingX = "Concordancing %s";  // search words
inline constexpr const char* _VMSeekingX = "Seeking %s";              // words
inline constexpr const char* _VMCreating = "Creating";
inline constexpr const char* _VMDone = "Done";
inline constexpr const char* _VMConcordance = "Concordance";
inline constexpr const char* _VMXList = "%s list";
inline constexpr const char* _VMBasedOnNmanyFiles = "based on %d files";
inline constexpr const char* _VMDTagsHandled = "%d tags handled";
inline constexpr const char* _VMFunctionNFound = "%s: %d found";  // what, count
inline constexpr const char* _VMSort = "Sort";
inline constexpr const char* _VMTextFileOrder = "text-file order";
// With "Hits" and 500 this reads "Hits reached your preset limit of 500 per search word".
inline constexpr const char* _VMXReachedYourPresetLimitsY =
    "%s reached your preset limit of %d per search word";  // what, limit
// hits, entries, word, percentage of all lines
inline constexpr const char* _VMNmanyXFoundForXPercent = "%d hits, %d entries for \"%s\" (%s%%)";
inline constexpr const char* _VMUnreadableText = "Could not read %s";  // text
inline constexpr const char* _VMSearchWordLog = "Search word \"%s\"";
inline constexpr const char* _VMSettings = "Settings";
inline constexpr const char* _VMNTextsContainX = "%d texts contain %s";  // count, words
inline constexpr const char* _VMNTextsDoNotContainX = "%d texts do not contain %s";
inline constexpr const char* _VMNmanyWords = "%d words";
// One hit has its own text because the plural pattern below would give "1 hits"; the caller
// chooses by count.
inline constexpr const char* _VM1hit = "1 hit";
inline constexpr const char* _VMNHits = "%d hits";
// Words come before the count here, the reverse of _VMNTextsDoNotContainX, so the two patterns
// cannot be exchanged without reordering the arguments.
inline constexpr const char* _VMXNotFound = "%s not found: %d texts";  // words, count
inline constexpr const char* _VMNotFoundIn = "not found in %s";
inline constexpr const char* _VMEtc = "etc.";
inline constexpr const char* _VMSaveTextFileDataCanList =
    "Save the text-file data to list every text";
inline constexpr const char* _VMCharactersSaved = "Characters saved per entry: %d";
inline constexpr const char* _VMCollocateHorizons = "Collocate horizons: L%d R%d";
inline constexpr const char* _VMContextWordsX = "Context words: %s";
inline constexpr const char* _VMContextHorizonsLeft = "Context horizons: L%d";
inline constexpr const char* _VMContextHorizonsRight = "Context horizons: R%d";
// Left comes first: 5 and 3 give "L5 R3".
inline constexpr const char* _VMContextHorizonsBoth = "Context horizons: L%d R%d";
inline constexpr const char* _VMExclusionWordsX = "Exclusion words: %s";
inline constexpr const char* _VMClusterLengths = "Word clusters: %d to %d words";
inline constexpr const char* _VMMinimalProcessing = "Minimal processing";
// All three arguments are numbers, so a swapped pair would still format but report the wrong
// settings.
inline constexpr const char* _VMCollocateSettings =
    "Collocates: minimum length %d, frequency %d, texts %d";
inline constexpr const char* _VMFoundCounts =
    "Found: %d collocates, %d patterns, %d clusters, %d plots, %d timelines";
inline constexpr const char* _VMLostFilename = "lost_filename.txt";
inline constexpr const char* _VMHitsWantedLog = "Hits: %d of %d wanted per search-word";
}  // namespace Quindle_texts
