// Conversions between UTF-8 (file names, terminals) and the engine's UTF-16 strings.
// Ill-formed input becomes U+FFFD; nothing throws.
#pragma once

#include <string>
#include <string_view>

std::u16string Utf8ToU16(std::string_view s);
std::string U16ToUtf8(std::u16string_view s);
// Shorthand for literals and paths at the edges.
inline std::u16string U16(std::string_view s) { return Utf8ToU16(s); }
