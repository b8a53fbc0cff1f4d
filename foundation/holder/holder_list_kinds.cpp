/*
 * Answers questions about a list type from two sources: a fixed table that gives its file
 * extension, and a registry filled at run time that gives its grid headings. Extension lookups
 * scan the table and fall back to ".dat" when the type has no row. The headings functions share
 * one registry, which starts empty, so a list type's headings must be registered before they can
 * be copied.
 */
#include "foundation/holder/holder_list_kinds.h"

#include <map>

#include "foundation/lists/list_texts.h"
#include "platform/text/utf.h"

namespace {
struct TKind {
    TVelmorianList type;
    const char16_t* extension;
};
const TKind kKinds[] = {
    {0, u".lst"},
    {1, u".kws"},
    {2, u".kdb"},
    {3, u".cnc"},
    {4, u".dcl"},
    {5, u".cnc"},
    {6, u".kdb"},
    {10, u".cnc"},
    {11, u".kws"},
    {15, u".kdb"},
    {16, u".kdb"},
    {17, u".dat"},
    {18, u".kws"},
    {19, u".lst"},
    {22, u".txt"},
    {23, u".tokens"},
    {24, u".kws"},
    {25, u".dat"},
    {28, u".relationships"},
};

const TKind* kindOf(TVelmorianList t) {
    for (const auto& k : kKinds) {
        if (k.type == t) return &k;
    }
    // The caller must test for null: types such as 7 to 9 have no row.
    return nullptr;
}

std::map<TVelmorianList, TGridHeaderList>& registry() {
    // Built on the first call, so registering during static initialisation finds a constructed
    // map.
    static std::map<TVelmorianList, TGridHeaderList> r;
    return r;
}
}  // namespace

namespace Holder_list_kinds {
std::u16string ListTypeName(TVelmorianList t) { return List_texts::ListTypeName(t); }

std::u16string DefaultExtension(TVelmorianList t) {
    if (const TKind* k = kindOf(t)) return k->extension;
    return u".dat";
}
}  // namespace Holder_list_kinds

namespace Wdef {
TVelmorianList DiskFileType(const TCheckSignature& check) {
    // The range test precedes the cast: 300 becomes 25 instead of being cut to fit.
    const int32_t t = ListTypeFromSignatureText(check.Name());
    return (t < 0 || t > 255) ? TVelmorianList{25} : static_cast<TVelmorianList>(t);
}
}  // namespace Wdef

namespace Base_headings {
void RegisterBaseHeadings(TVelmorianList t, const TGridHeaderList& headings) {
    registry()[t] = headings;
}
bool HasBaseHeadings(TVelmorianList t) {
    const auto it = registry().find(t);
    return it != registry().end() && it->second.Count() > 0;
}
TGridHeaderList CopyOfBaseHeadings(TVelmorianList t) {
    const auto it = registry().find(t);
    return it == registry().end() ? TGridHeaderList{} : it->second;
}
}  // namespace Base_headings
