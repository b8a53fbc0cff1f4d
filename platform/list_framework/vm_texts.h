// The interface texts of the runtime layer, in one table. Texts with %s take
// their arguments in the order the callers pass them.
#pragma once

namespace Vm_texts {
extern const char* const _VMBugReport;  // caption, routine
extern const char* const _VMError;
extern const char* const _VMHalting;
extern const char* const _VMWarning;
extern const char* const _VMInformation;
extern const char* const _VMTokens;
extern const char* const _VMTheseFiles;                // folder names
extern const char* const _VMNManyTextFilesLoadedFrom;  // count, list file
extern const char* const _VMEncipheredTextRefused;     // file name
}  // namespace Vm_texts
