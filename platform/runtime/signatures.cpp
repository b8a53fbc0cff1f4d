/*
 * Translates between the numbers and texts that head a file and the tools and list types they
 * stand for, and fills, writes and reads the check header. The two list functions search one table
 * and share a numbered fallback, so a type without a row still survives the round trip. The header
 * goes to the stream as the packed record itself.
 */
#include "platform/runtime/signatures.h"

#include <cstring>

#include "platform/stream/vm_stream.h"

namespace {
struct TListName {
    int32_t type;
    const char* text;
};
const TListName kListNames[] = {
    {0, "VM_WORDLIST"},
    {1, "VM_KEYWORDS"},
    {2, "VM_KEYWORDS_DATABASE"},
    {3, "VM_CONCORDANCE_OLD"},
    {4, "VM_DETAILED_CONSISTENCY"},
    {6, "VM_DATABASE_TIMELINE"},
    {10, "VM_CONCORDANCE"},
    {11, "VM_PLOT"},
    {15, "VM_ASSOCIATES"},
    {16, "VM_CLUMPS"},
    {17, "VM_FILENAMES"},
    {18, "VM_LINKS"},
    {19, "VM_STATISTICS"},
    {22, "VM_PLAIN_TEXT"},
    {23, "VM_INDEX"},
    {24, "VM_LINK_CLUSTERS"},
    {25, "VM_NONE"},
    {28, "VM_RELATIONSHIPS"},
};
constexpr int32_t kSignatureBase = 0x564D0000;  // "VM" in the high half
}  // namespace

namespace My_types {
int32_t CurrentSignature(uint8_t tool) { return kSignatureBase + 0x100 + tool; }
int ToolOfSignature(int32_t signature) {
    // In 64 bits: any four bytes of a file may be given, far from the base.
    const int64_t t = int64_t{signature} - kSignatureBase - 0x100;
    return (t >= 0 && t <= 255) ? static_cast<int>(t) : -1;
}
}  // namespace My_types

namespace Wdef {
std::string list_signature32(int32_t listType) {
    for (const auto& n : kListNames) {
        if (n.type == listType) return n.text;
    }
    // Type 5 has no row, so it gives "VM_LIST_5", which ListTypeFromSignatureText turns back into
    // 5.
    return "VM_LIST_" + std::to_string(listType);
}

int32_t ListTypeFromSignatureText(const std::string& text) {
    for (const auto& n : kListNames) {
        if (text == n.text) return n.type;
    }
    if (text.rfind("VM_LIST_", 0) == 0) {
        // stoi throws on a missing or oversized number; both then end in -1.
        try {
            return std::stoi(text.substr(8));
        } catch (...) {
        }
    }
    return -1;
}
}  // namespace Wdef

void TCheckSignature::SetName(const std::string& name) {
    // The mark shares the name array that memset clears, so it is read first and put back last.
    const bool mark = HasExtraBlockMark();
    std::memset(rec.name, 0, sizeof rec.name);
    const size_t n = name.size() < kMaxName ? name.size() : kMaxName;
    std::memcpy(rec.name, name.data(), n);
    rec.nameLength = static_cast<uint8_t>(n);
    SetExtraBlockMark(mark);
}

std::string TCheckSignature::Name() const {
    size_t n = rec.nameLength > kMaxName ? kMaxName : rec.nameLength;
    return std::string(rec.name, n);
}

void TCheckSignature::WriteTo(TVMStream& s) const { s.WriteBytes(&rec, kSize); }

void TCheckSignature::ReadFrom(TVMStream& s) {
    // A local record takes the bytes, so a refused length leaves rec as it was.
    TCheckSignatureRec r;
    s.ReadExact(&r, kSize);
    if (r.nameLength > 40) s.Fail("check header: name length " + std::to_string(r.nameLength));
    rec = r;
}
