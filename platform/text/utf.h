// Conversions between UTF-8 (file names, terminals) and the engine's UTF-16 strings,
// and the pieces of UTF-8 and UTF-16 they are made of. Ill-formed input becomes
// U+FFFD; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

std::u16string Utf8ToU16(std::string_view s);
std::string U16ToUtf8(std::u16string_view s);
// A whole number in decimal digits.
std::u16string NumberText(int64_t v);
// Shorthand for literals and paths at the edges.
inline std::u16string U16(std::string_view s) { return Utf8ToU16(s); }

// What Utf8SequenceAt gives for an overlong form, a surrogate or a value above U+10FFFF.
constexpr uint32_t kNotACodePoint = 0xFFFFFFFF;
// The length of the UTF-8 sequence a lead byte starts: 1 for ASCII, 2 to 4, 0 for a
// byte that leads none (a continuation byte, 0xC0, 0xC1, 0xF5 and above).
size_t Utf8LeadLength(uint8_t lead);
// The UTF-8 sequence at the start of the n bytes at b: its length with its code point
// in cp, or kNotACodePoint in cp when the sequence is overlong, a surrogate or above
// U+10FFFF; 0 when no sequence starts there (no lead byte, or fewer continuation
// bytes than the lead byte calls for). REQUIRES: n > 0.
size_t Utf8SequenceAt(const uint8_t* b, size_t n, uint32_t& cp);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Appends cp (at most U+10FFFF) as one UTF-16 unit or a surrogate pair.
void AppendUtf16(std::u16string& out, uint32_t cp);
// The code point of a surrogate pair. REQUIRES: a high then a low surrogate.
inline char32_t CodePointOfSurrogates(char16_t high, char16_t low) {
    return 0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
}
inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The text without the code units up to the space (controls, tabs, line ends) at either
// end: the one idea of a blank for lines of user files and typed values.
std::u16string_view TrimmedView(std::u16string_view s);
inline std::u16string Trimmed(std::u16string_view s) { return std::u16string(TrimmedView(s)); }
