/*
 * Maps list type numbers to a display name and a default file extension through one constant
 * table, and turns the text of a file signature into such a number. It also keeps one shared map
 * of headings per list type, which RegisterBaseHeadings fills and the two lookups after it read. A
 * type the table lacks still gets a name and an extension.
 */
#include "foundation/holder_list_kinds.h"

#include <map>

#include "platform/text/utf.h"

namespace {
struct TKind {
    TVelmorianList type;
    const char16_t* name;
    const char16_t* extension;
};
const TKind kKinds[] = {
    {0, u"word list", u".lst"},
    {1, u"key words", u".kws"},
    {2, u"key-words database", u".kdb"},
    {3, u"concordance (old)", u".cnc"},
    {4, u"detailed consistency", u".dcl"},
    {5, u"collocates", u".cnc"},
    {6, u"database timeline", u".kdb"},
    {10, u"concordance", u".cnc"},
    {11, u"plot", u".kws"},
    {15, u"associates", u".kdb"},
    {16, u"clumps", u".kdb"},
    {17, u"file names", u".dat"},
    {18, u"links", u".kws"},
    {19, u"statistics", u".lst"},
    {22, u"plain text", u".txt"},
    {23, u"index", u".tokens"},
    {24, u"link clusters", u".kws"},
    {25, u"none", u".dat"},
    {28, u"relationships", u".relationships"},
};

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free. Null means the type has no row, as with 7.
const TKind* kindOf(TVelmorianList t) {
    for (const auto& k : kKinds) {
        if (k.type == t) return &k;
    }
    return nullptr;
}

// Built on the first call, so code that registers headings during static initialisation finds a
// live map.
std::map<TVelmorianList, TGridHeaderList>& registry() {
    static std::map<TVelmorianList, TGridHeaderList> r;
    return r;
}
}  // namespace

namespace Holder_list_kinds {
std::u16string ListTypeName(TVelmorianList t) {
    if (const TKind* k = kindOf(t)) return k->name;
    return u"list type " + Utf8ToU16(std::to_string(t));
}

std::u16string DefaultExtension(TVelmorianList t) {
    if (const TKind* k = kindOf(t)) return k->extension;
    return u".dat";
}
}  // namespace Holder_list_kinds

namespace Wdef {
TVelmorianList DiskFileType(const TCheckSignature& check) {
    const int32_t t = ListTypeFromSignatureText(check.Name());
    // A number outside 0 to 255 becomes 25, the "none" row, rather than being narrowed: 300 gives
    // 25, while 255 passes through although it has no row.
    return (t < 0 || t > 255) ? TVelmorianList{25} : static_cast<TVelmorianList>(t);
}
}  // namespace Wdef

namespace Base_headings {
void RegisterBaseHeadings(TVelmorianList t, const TGridHeaderList& headings) {
    registry()[t] = headings;
}
bool HasBaseHeadings(TVelmorianList t) { return registry().count(t) != 0; }
TGridHeaderList CopyOfBaseHeadings(TVelmorianList t) {
    const auto it = registry().find(t);
    // Uses find rather than [], which would add an empty entry and make HasBaseHeadings true for a
    // type that was never registered.
    return it == registry().end() ? TGridHeaderList{} : it->second;
}
}  // namespace Base_headings
