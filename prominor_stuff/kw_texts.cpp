/*
 * Defines the message texts of the key-word computation as constant pointers to literals. The
 * include matters: a const object at namespace scope has internal linkage unless an earlier
 * declaration says extern, and the header supplies it.
 */
#include "prominor_stuff/kw_texts.h"

namespace Kw_texts {
const char* const _VMEtc = " etc.";
const char* const _VMFirstPass = "First pass";
const char* const _VMSecondPass = "Second pass";
// With "key words" for %s this reads "Cannot compute key words when..."; keep the placeholder in
// step with the callers' arguments.
const char* const _VMCannotComputeXIfLangsDiffer =
    "Cannot compute %s when the text and the reference corpus are in different languages.";
const char* const _VMProminor = "key words";
const char* const _VMXList = "%s list";
const char* const _VMKeyword = "Keyword";
const char* const _VMBasedOnNmanyFiles = "based on %d text file(s)";
const char* const _VMSort = "Sort";
const char* const _VMFrequency = "Frequency";
const char* const _VMAlphabetical = "Alphabetical";
const char* const _VMDetails = "Details";
const char* const _VMWords = "Words";
const char* const _VMTexts = "Texts";
const char* const _VMFailedToReadX = "Failed to read %s";
const char* const _VMBugElderSister = "The word list holder has no main word list";
const char* const _VMCreating = "Creating";
const char* const _VMKWPlotNotComputed = "Key-word plot: not computed (no plot computation yet)";
const char* const _VMCouldnTFindFileS = "Couldn't find file %s";
const char* const _VMLinks = "Links";
}  // namespace Kw_texts
