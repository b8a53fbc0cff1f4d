// The interface texts of the text index. Texts with %s or %d take their arguments in
// the order the callers pass them (Vm_format).
#pragma once

namespace Wordlist_indexer_texts {
inline constexpr const char* _VMError = "Error";
inline constexpr const char* _VMXORYNotFoundOrFaulty = "%s or %s not found or faulty";
inline constexpr const char* _VMIndex = "text index";
inline constexpr const char* _VMAddingToIndex = "Adding to index";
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
}  // namespace Wordlist_indexer_texts
