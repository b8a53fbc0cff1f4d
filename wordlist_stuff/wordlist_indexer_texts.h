// The interface texts of the text index. Texts with %s or %d take their arguments in
// the order the callers pass them (Vm_format).
#pragma once

namespace Wordlist_indexer_texts {
inline constexpr const char* _VMError = "Error";
inline constexpr const char* _VMXORYNotFoundOrFaulty = "%s or %s not found or faulty";
inline constexpr const char* _VMIndex = "text index";
inline constexpr const char* _VMAddingToIndex = "Adding to index";
inline constexpr const char* _VMReadingIndex = "Reading index";
inline constexpr const char* _VMDone = "Done";
// The log line of a phrase query: the first word and its occurrences, then each
// occurrence's token place.
inline constexpr const char* _VMContextsLog = "%s has %d contexts: ";
inline constexpr const char* _VMAll = "all";
inline constexpr const char* _VMSelected = "selected";
inline constexpr const char* _VMTextFile = "text file";
inline constexpr const char* _VMOther = "other";
inline constexpr const char* _VMNmanyTexts = "%d texts";
inline constexpr const char* _VMWordLengths = "Word lengths";
inline constexpr const char* _VMBytePositions = "Byte positions";
inline constexpr const char* _VMNmanyEntriesFound = "%d entries found";
inline constexpr const char* _VMNManyX = "%d %s";
inline constexpr const char* _VMSentences = "sentences";
inline constexpr const char* _VMMinimumXIs = "Minimum %s: %d";
inline constexpr const char* _VMMaximumXIs = "Maximum %s: %d";
inline constexpr const char* _VMMaximumFloatIs = "Maximum %s: %s";
inline constexpr const char* _VMIncludingXY = "Including %s: %s";
inline constexpr const char* _VMXContainingYWillBEExcludedQ = "%s containing %s will be excluded";
inline constexpr const char* _VMStopAt = "Stop at: %s";
inline constexpr const char* _VMIndexFrequency = "index frequency";
inline constexpr const char* _VMStopList = "stop list";
inline constexpr const char* _VMClusters = "clusters";
inline constexpr const char* _VMStopListWords = "stop-list words";
inline constexpr const char* _VMNumbers = "numbers";
inline constexpr const char* _VMDispersion = "dispersion";
inline constexpr const char* _VMPhraseFrames = "phrase frames";
inline constexpr const char* _VMSecondsPerWord = "seconds per word";
inline constexpr const char* _VMClusterSize = "cluster size";
inline constexpr const char* _VMWorkingPercent = "working percent";
inline constexpr const char* _VMFrequency = "frequency";
inline constexpr const char* _VMYes = "yes";
inline constexpr const char* _VMNo = "no";
// The stop-at levels 0 to 5 (relationship settings byte 1), by the boundary marks.
inline constexpr const char* kStopAtNames[6] = {"none",      "punctuation", "sentence",
                                                "paragraph", "heading",     "text"};
}  // namespace Wordlist_indexer_texts
