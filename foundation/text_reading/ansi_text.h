// Conversions between the engine's UTF-16 strings and 8-bit text in a Windows
// code page number, for the 8-bit forms of tags, contexts and user files.
// Code page 0 means windows-1252. Characters the code page cannot hold become '?'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Ansi_text {
std::string FromWide(std::u16string_view text, int32_t codepage);
std::u16string ToWide(std::string_view text, int32_t codepage);
// True when the bytes are well-formed UTF-8 (::IsValidUtf8).
bool IsValidUtf8(std::string_view bytes);
// The bytes as UTF-8 when they are well-formed UTF-8, else in the code page.
std::u16string Utf8OrCodePage(std::string_view bytes, int32_t codepage);
}  // namespace Ansi_text
