/*
 * Decides which tool a file belongs to, by two separate routes. For a suite file, readHeader loads
 * the fixed-size check header, and the signature or list kind in it gives the answer. For a name,
 * FileExt cuts the extension, ListTypeFromFileExt turns it into a list type and
 * ToolTypeFromListType into a tool. BatchZipEntriesForTool runs that second chain over the entry
 * names of an archive.
 */
#include "shell/core/tool_files.h"

#include <cstring>
#include <fstream>
#include <optional>

#include "foundation/holder/holder_list_kinds.h"
#include "platform/runtime/signatures.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_names.h"

namespace Wdef {
namespace {
constexpr int32_t kOldSignatureBase = 0x564D0000;  // "VM", version 0

struct THeader {
    int32_t signature = 0;
    TCheckSignature check;
};

std::optional<THeader> readHeader(const std::u16string& fileName) {
    std::ifstream in(U16ToUtf8(fileName), std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char b[TCheckSignature::kSize];
    // A file shorter than the whole header fails here, even when its signature is complete.
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
    THeader h;
    // Assembled lowest byte first, so the result does not depend on the machine's byte order:
    // bytes 00 00 4D 56 give 0x564D0000.
    h.signature = static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                                       uint32_t{b[3]} << 24);
    if (b[16] > 40) return std::nullopt;
    h.check.rec.signature = h.signature;
    h.check.rec.nameLength = b[16];
    std::memcpy(h.check.rec.name, b + 17, sizeof h.check.rec.name);
    return h;
}

char16_t lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }
}  // namespace

uint8_t ToolTypeFromListType(TVelmorianList t) {
    switch (t) {
        case 0:
        case 4:
        case 19:
        case 23:
        case 28:
            return kToolWordlist;
        case 3:
        case 10:
        case 17:
            return 1;
        case 1:
        case 2:
        case 6:
        case 11:
        case 15:
        case 16:
        case 18:
        case 24:
            return kToolProminor;
        case 22:
            return 5;
        default:
            return kNoTool;
    }
}

TVelmorianList ListTypeFromFileExt(const std::u16string& ext) {
    std::u16string e;
    for (char16_t c : ext) e += lower(c);
    if (e == u".txt") return kListTypePlainText;
    // Caught before the loop, since an empty extension would match any list type whose default
    // extension is empty.
    if (e.empty() || e == u".dat") return kListTypeNone;
    // The lowest list type wins when several share an extension.
    for (int t = 0; t < 48; ++t) {
        if (Holder_list_kinds::DefaultExtension(static_cast<TVelmorianList>(t)) == e) {
            return static_cast<TVelmorianList>(t);
        }
    }
    return kListTypeNone;
}

std::u16string DefaultExtFromToolType(uint8_t tool) {
    switch (tool) {
        case kToolWordlist:
            return Holder_list_kinds::DefaultExtension(0);
        case 1:
            return Holder_list_kinds::DefaultExtension(10);
        case kToolProminor:
            return Holder_list_kinds::DefaultExtension(1);
        case 5:
            return u".txt";
        default:
            return u".dat";
    }
}

int WhichToolsVelmorian32BitFile(const std::u16string& fileName) {
    const auto h = readHeader(fileName);
    return h ? My_types::ToolOfSignature(h->signature) : -1;
}

TVelmorianList ListTypeOfVelmorian32BitFile(const std::u16string& fileName) {
    const auto h = readHeader(fileName);
    if (!h || My_types::ToolOfSignature(h->signature) < 0) return kListTypeNone;
    return DiskFileType(h->check);
}

bool IsAVelmorian32BitFileForTool(const std::u16string& fileName, uint8_t tool) {
    // The tool is widened to int for the comparison, so the -1 of an unrecognised file does not
    // equal even kNoTool (255).
    return WhichToolsVelmorian32BitFile(fileName) == tool;
}

bool WasAVelmorian32BitFile(const std::u16string& fileName) {
    const auto h = readHeader(fileName);
    if (!h) return false;
    // Widened to 64 bits so that a negative signature cannot overflow the subtraction; 0x564D0000
    // to 0x564D00FF pass.
    const int64_t d = int64_t{h->signature} - kOldSignatureBase;
    return d >= 0 && d <= 0xFF;
}

int32_t BatchZipEntriesForTool(const std::u16string& fileName, uint8_t tool) {
    const std::string path = U16ToUtf8(fileName);
    if (!Zip_utils::IsAZipFile(path)) return 0;
    try {
        Vm_zip::TZipReader zip(path);
        int32_t n = 0;
        for (const Vm_zip::TZipEntryInfo& e : zip.Entries()) {
            if (e.isDirectory) continue;
            const TVelmorianList t = ListTypeFromFileExt(FileExt(Utf8ToU16(e.name)));
            // An unknown extension gives type 25, which maps to kNoTool; without the first test a
            // call with tool 255 would count those entries.
            if (t != kListTypeNone && t != kListTypePlainText && ToolTypeFromListType(t) == tool) {
                ++n;
            }
        }
        return n;
    } catch (const std::exception&) {
        // An archive that fails part way gives 0, not the count reached so far.
        return 0;
    }
}

std::u16string FileExt(const std::u16string& fileName) {
    const size_t slash = fileName.find_last_of(u'/');
    const size_t dot = fileName.find_last_of(u'.');
    // A dot before the last slash belongs to a folder: "a.b/list" gives "", "a.b/list.txt" gives
    // ".txt".
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return {};
    return fileName.substr(dot);
}
}  // namespace Wdef
