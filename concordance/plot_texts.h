// The interface texts of the plot lists. Texts with %s or %d take their arguments in
// the order the callers pass them.
#pragma once

namespace Plot_texts {
extern const char* const _VMOverall;       // the overall row's name
extern const char* const _VMVerbNounNoun;  // noun, verb, noun
extern const char* const _VMPlots;
extern const char* const _VMCompute;
extern const char* const _VMContextPlain;
extern const char* const _VMMaximumXIs;  // what, number
extern const char* const _VMEntries;
extern const char* const _VMContextLength;
extern const char* const _VMYes;
extern const char* const _VMNo;
}  // namespace Plot_texts
