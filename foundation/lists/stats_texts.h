// The interface texts of the statistics list. Texts with %s take their arguments in
// the order the callers pass them.
#pragma once

namespace Stats_texts {
extern const char* const _VMOverall;   // the overall row's label
extern const char* const _VMVerbNoun;  // verb, noun: "Merging statistics"
extern const char* const _VMMerging;
extern const char* const _VMStatistics;
}  // namespace Stats_texts
