// The interface texts of the key-words holder: its notes, its log lines and the sheet
// names of a batch summary. Texts with %s or %d take their arguments in the order the
// callers pass them (Vm_format).
#pragma once

namespace Prominor_holder_texts {
extern const char* const _VMPercentKWsIgnoredforConsistency;  // percent, minimum texts percent
extern const char* const _VMMinimalProcessing;
extern const char* const _VMLinks;
extern const char* const _VMClusters;
extern const char* const _VMSettings;
extern const char* const _VMReferenceCorpus;
extern const char* const _VMSourceText;
extern const char* const _VMFrequency;
extern const char* const _VMAlphabetical;
extern const char* const _VMDetails;
}  // namespace Prominor_holder_texts
