#include "foundation/holder/holder_text_export.h"

#include <filesystem>

#include "foundation/lists/lemma_match_capable_list.h"
#include "foundation/holder/velmorian_holder.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace Holder_exports {

void ExportAllColumns() {
    TExportSettingsRec r;
    Velbuf::GetExportSettings(r);
    TVMExportRec e;
    e.TakeFixedPart(r);
    e.all_columns = true;
    e.with_headings = true;
    Velbuf::SetExportSettings(e.FixedPart());
}

bool SaveListAsTXTUnderHeadings(TVelmorianholder& holder, TVMBaseLemmaMatchCapableList& list,
                                const std::string& target, std::string& why) {
    const std::string part = target + ".rows";
    std::error_code ec;
    if (!holder.SaveListAsTXT(&list, Utf8ToU16(part))) {
        why = holder.LastFileError().empty() ? "the list has no rows to export"
                                             : "cannot write the export: " + holder.LastFileError();
        std::filesystem::remove(part, ec);
        return false;
    }
    try {
        const std::vector<uint8_t> body = ReadWholeFile(part);
        std::filesystem::remove(part, ec);
        std::u16string line;
        const TGridHeaderList& headings = list.GridHeadings();
        for (int32_t c = 0; c < headings.Count(); ++c) line += (c ? u"\t" : u"") + headings.Get(c).caption;
        line += u"\t\r\n";  // every exported line ends with the row's mark field
        std::vector<uint8_t> bytes{0xFF, 0xFE};
        for (char16_t ch : line) {
            bytes.push_back(static_cast<uint8_t>(ch & 0xFF));
            bytes.push_back(static_cast<uint8_t>(ch >> 8));
        }
        const size_t bom = body.size() >= 2 && body[0] == 0xFF && body[1] == 0xFE ? 2 : 0;
        bytes.insert(bytes.end(), body.begin() + static_cast<std::ptrdiff_t>(bom), body.end());
        WriteWholeFileAtomically(target, bytes.data(), bytes.size());
        return true;
    } catch (const std::exception& e) {
        std::filesystem::remove(part, ec);
        why = std::string("cannot write the export: ") + e.what();
        return false;
    }
}

}  // namespace Holder_exports
