// The interface texts of the key-word computation (the comparison of one text, the
// computation run and their Excel summary). Texts with %s or %d take their arguments
// in the order the callers pass them (Vm_format::Format).
#pragma once

namespace Kw_texts {
extern const char* const _VMEtc;  // after the first of many texts
extern const char* const _VMFirstPass;
extern const char* const _VMSecondPass;
extern const char* const _VMCannotComputeXIfLangsDiffer;  // what
extern const char* const _VMProminor;
extern const char* const _VMXList;  // list kind
extern const char* const _VMKeyword;
extern const char* const _VMBasedOnNmanyFiles;  // number of texts
extern const char* const _VMSort;
extern const char* const _VMFrequency;
extern const char* const _VMAlphabetical;
extern const char* const _VMDetails;
extern const char* const _VMWords;
extern const char* const _VMTexts;
extern const char* const _VMFailedToReadX;  // file name
extern const char* const _VMBugElderSister;
extern const char* const _VMCreating;
// The note of a run whose plot step had no plot computation to call.
extern const char* const _VMKWPlotNotComputed;
// The key-word plot and links.
extern const char* const _VMCouldnTFindFileS;  // file name
extern const char* const _VMLinks;
}  // namespace Kw_texts
