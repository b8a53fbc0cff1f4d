// The file dialect's tables: tool signatures, list types and their signature
// texts, and the 57-byte check header that begins every results file, index file
// and batch entry. Values: docs/file-formats.md ("Signatures and list kinds").
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/globals.h"

class TVMStream;

namespace My_types {
// The tool's signature, the first int32 of its results files.
int32_t CurrentSignature(uint8_t tool);
// The tool whose signature this is, or -1.
int ToolOfSignature(int32_t signature);
}  // namespace My_types

namespace Wdef {
// The signature text of a list type, as the check header stores it.
std::string list_signature32(int32_t listType);
// The list type whose signature text this is, or -1.
int32_t ListTypeFromSignatureText(const std::string& text);
}  // namespace Wdef

#pragma pack(push, 1)
struct TCheckSignatureRec {
    int32_t signature = 0;
    int32_t field1 = 0;  // results files: the screen's pixels per inch, negated
    int32_t field2 = 0;  // results files: the main window's client height
    int32_t field3 = 0;  // results files: the main window's client width
    uint8_t nameLength = 0;
    char name[40] = {};  // zero-filled; name[39] doubles as the extra-block mark
};
#pragma pack(pop)
static_assert(sizeof(TCheckSignatureRec) == 57);

class TCheckSignature {
public:
    static constexpr size_t kSize = 57;
    static constexpr uint8_t kExtraBlockMark = 9;
    // Names are cut to 39 characters so the mark byte never overwrites one.
    static constexpr size_t kMaxName = 39;

    TCheckSignatureRec rec;

    void SetName(const std::string& name);
    std::string Name() const;
    bool HasExtraBlockMark() const { return static_cast<uint8_t>(rec.name[39]) == kExtraBlockMark; }
    void SetExtraBlockMark(bool on) { rec.name[39] = on ? static_cast<char>(kExtraBlockMark) : 0; }

    void WriteTo(TVMStream& s) const;
    // Reads 57 bytes; throws EStreamError when fewer are left or the length byte exceeds 40.
    void ReadFrom(TVMStream& s);
};
