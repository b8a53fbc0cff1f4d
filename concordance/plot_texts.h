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
// Log lines and notes of a one-file concordance.
extern const char* const _VMFolder;
extern const char* const _VMFilename;
extern const char* const _VMConcordance;
extern const char* const _VMNOfNWantedPerSearchWord;  // lines so far, entries wanted
extern const char* const _VMXList;                    // list kind
}  // namespace Plot_texts
