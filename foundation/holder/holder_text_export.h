// A list's plain-text export (the holder's SaveListAsTXT) under one line of the list's
// column captions, as the command-line programs write their exports.
#pragma once

#include <string>

class TVelmorianholder;
class TVMBaseLemmaMatchCapableList;

namespace Holder_exports {
// Asks the settings library for exports of every column with headings (for a run whose
// settings are never saved).
void ExportAllColumns();

// Writes target (UTF-16 with a byte-order mark) through a file beside it, renamed when
// complete. False, with the reason in why, when the export wrote nothing or failed.
bool SaveListAsTXTUnderHeadings(TVelmorianholder& holder, TVMBaseLemmaMatchCapableList& list,
                                const std::string& target, std::string& why);
}  // namespace Holder_exports
