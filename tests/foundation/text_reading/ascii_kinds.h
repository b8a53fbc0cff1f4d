// Test helpers: kind words for ASCII test text (the class-1 bits a locale gives
// ASCII characters) and a text buffer of either character width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

uint16_t AsciiKind(char c);
std::vector<uint16_t> AsciiKinds(std::string_view text);
// The Unicode kind of an ASCII character, for the entity lists of tests.
uint16_t AsciiKindOf(char16_t ch, int32_t lcid);

// A chunk of ASCII test text as 8-bit or UTF-16 characters, with its kinds.
template <typename CharT>
struct TTestBuffer {
    explicit TTestBuffer(std::string_view ascii) : kinds(AsciiKinds(ascii)) {
        for (char c : ascii) text.push_back(static_cast<CharT>(static_cast<unsigned char>(c)));
    }
    CharT* t() { return text.data(); }
    uint16_t* k() { return kinds.data(); }
    int32_t n() const { return static_cast<int32_t>(text.size()); }
    // The text as ASCII, with U+0018/U+0019 shown as '}' and '{'.
    std::string Str() const {
        std::string s;
        for (CharT c : text) {
            const auto v = static_cast<uint32_t>(static_cast<std::make_unsigned_t<CharT>>(c));
            s.push_back(v == 0x18 ? '}' : v == 0x19 ? '{' : static_cast<char>(v));
        }
        return s;
    }
    // Indexes whose kind equals `kind`.
    std::vector<int32_t> Where(uint16_t kind) const {
        std::vector<int32_t> at;
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == kind) at.push_back(static_cast<int32_t>(i));
        }
        return at;
    }
    std::basic_string<CharT> text;
    std::vector<uint16_t> kinds;
};

// One line of a kinds picture: '.' class bits only, 'i' ignored (0x0800),
// 'n' a kept tag's number (0x0801..), 'm' a marker, 's' a sentence end,
// '0' not looked at, 'c' 0x0020 (blanked part).
template <typename CharT>
std::string KindsPicture(const TTestBuffer<CharT>& b) {
    std::string s;
    for (uint16_t k : b.kinds) {
        if (k == 0) {
            s.push_back('0');
        } else if (k == 0x880F) {
            s.push_back('s');
        } else if ((k & 0x8800) == 0x8800) {
            s.push_back('m');
        } else if (k == 0x0800) {
            s.push_back('i');
        } else if (k > 0x0800 && k < 0x1000) {
            s.push_back('n');
        } else if (k == 0x0020) {
            s.push_back('c');
        } else {
            s.push_back('.');
        }
    }
    return s;
}
