// The class-1 character kinds (the bits of char_kinds.h) from ICU character
// properties: one function for a code point, with a table for the BMP built once,
// and fillers for a UTF-16 or an 8-bit buffer. The kinds do not depend on a locale.
// How each bit is derived: docs/text-and-zip.md.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Char_kinds {

// The class-1 bits of one code point (0 for an unassigned one or one above U+10FFFF).
uint16_t KindOf(char32_t c);

// One kind per UTF-16 unit: both units of a surrogate pair get the kind of the code
// point they form; an unpaired surrogate gets kDefined only.
// REQUIRES: kinds has room for n entries.
void FillKinds(const char16_t* text, size_t n, uint16_t* kinds);

// One kind per byte of 8-bit text in codePage (a Windows code page number; an unknown
// one is read as windows-1252). A byte that the code page leaves undefined, and every
// byte of a multi-byte code page that is no character by itself, gets 0.
void FillKindsAnsi(int32_t codePage, const uint8_t* text, size_t n, uint16_t* kinds);

// The runtime's form: the class-1 kinds of a UTF-16 buffer in a locale. The locale
// does not change the kinds.
inline void GetStringTypeExNT2000(int32_t /*lcid*/, const char16_t* text, size_t n,
                                  uint16_t* kinds) {
    FillKinds(text, n, kinds);
}

}  // namespace Char_kinds
