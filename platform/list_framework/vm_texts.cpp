/*
 * Defines the text table; the extern declarations in the header give these const pointers external
 * linkage, which they would otherwise lack.
 */
#include "platform/list_framework/vm_texts.h"

namespace Vm_texts {
const char* const _VMBugReport =
    "Something went wrong during \"%s\" (in %s). Please report it with a short note of what you "
    "were doing.";
const char* const _VMError = "Error";
const char* const _VMHalting = "Halting";
const char* const _VMWarning = "Warning";
const char* const _VMInformation = "Information";
const char* const _VMTokens = "tokens";
const char* const _VMTheseFiles = "these files (%s)";
// The number comes before the text, so a rewording must keep %d ahead of %s.
const char* const _VMNManyTextFilesLoadedFrom = "%d text files loaded from %s";
const char* const _VMEncipheredTextRefused = "Enciphered texts cannot be read here: %s";
}  // namespace Vm_texts
