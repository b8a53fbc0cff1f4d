/*
 * Prepares the export settings and writes a list as tab-separated text with a heading line. The
 * rows come from the holder's own plain-text export, so the file follows the export settings in
 * force at the time; ExportAllColumns therefore has to run before the save to have an effect on
 * it.
 */
#include "foundation/holder/holder_text_export.h"

#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/lemma_match_capable_list.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace Holder_exports {

void ExportAllColumns() {
    TExportSettingsRec r;
    Velbuf::GetExportSettings(r);
    TVMExportRec e;
    // Starts from the stored settings, so the two flags set below are the only deliberate changes.
    e.TakeFixedPart(r);
    e.all_columns = true;
    e.with_headings = true;
    Velbuf::SetExportSettings(e.FixedPart());
}

bool SaveListAsTXTUnderHeadings(TVelmorianholder& holder, TVMBaseLemmaMatchCapableList& list,
                                const std::string& target, std::string& why) {
    holder.CheckExportSettings();
    const std::u16string body = holder.PlainTextOfList(list);
    if (body.empty()) {
        why = "the list has no rows to export";
        return false;
    }
    std::u16string text;
    const TGridHeaderList& headings = list.GridHeadings();
    // Tabs go between captions, so captions A and B give "A", tab, "B", and the line end adds the
    // last tab.
    for (int32_t c = 0; c < headings.Count(); ++c)
        text += (c ? u"\t" : u"") + headings.Get(c).caption;
    text += u"\t\r\n";  // every exported line ends with the row's mark field
    text += body;
    try {
        WriteUtf16TextFileAtomically(target, text);
        return true;
    } catch (const std::exception& e) {
        why = std::string("cannot write the export: ") + e.what();
        return false;
    }
}

}  // namespace Holder_exports
