// Per list type: its name, the default extension of its results file, the list type
// a check header names (DiskFileType), and the base headings each list unit registers
// for its type (ResetAllGridHeadings copies them). Table: docs/formats/results-file.md.
#pragma once

#include <string>

#include "platform/list_framework/vm_grid_headings.h"
#include "platform/list_framework/vm_list_types.h"
#include "platform/runtime/signatures.h"

namespace Holder_list_kinds {
// The list type's name (List_texts::ListTypeName).
std::u16string ListTypeName(TVelmorianList t);
// With its dot: ".lst", ".kws", ".kdb", ".cnc"; ".dat" for the others.
std::u16string DefaultExtension(TVelmorianList t);
}  // namespace Holder_list_kinds

namespace Wdef {
// The list type the header's list-kind name stands for; 25 (none) when it names none.
TVelmorianList DiskFileType(const TCheckSignature& check);
}  // namespace Wdef

namespace Base_headings {
// A list unit registers the headings of its type once (a later call replaces them;
// registering none takes them away).
void RegisterBaseHeadings(TVelmorianList t, const TGridHeaderList& headings);
bool HasBaseHeadings(TVelmorianList t);
// A copy of the registered headings; empty when none are registered.
TGridHeaderList CopyOfBaseHeadings(TVelmorianList t);
}  // namespace Base_headings
