/*
 * Builds kind words for test text by testing character ranges and combining the bits; 'b', for
 * example, is defined, lower, alpha and hex digit.
 */
#include "ascii_kinds.h"
#include "platform/text/char_kinds.h"

using namespace Char_kinds;

uint16_t AsciiKind(char c) {
    // Where char is signed, bytes from 128 up would be negative and miss the last range test.
    const auto u = static_cast<unsigned char>(c);
    uint16_t k = kDefined;
    if (u >= 'A' && u <= 'Z') k |= kUpper | kAlpha;
    if (u >= 'a' && u <= 'z') k |= kLower | kAlpha;
    if ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')) k |= kHexDigit;
    if (u >= '0' && u <= '9') k |= kDigit | kHexDigit;
    if (u == ' ') k |= kSpace | kBlank;
    if (u == '\t') k |= kSpace | kBlank | kControl;
    if (u >= 10 && u <= 13) k |= kSpace | kControl;
    if (u < 32 && !(u >= 9 && u <= 13)) k |= kControl;
    if ((u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) ||
        (u >= 123 && u <= 126)) {
        k |= kPunct;
    }
    if (u >= 128) k |= kAlpha;  // test texts use them as letters
    return k;
}

std::vector<uint16_t> AsciiKinds(std::string_view text) {
    std::vector<uint16_t> kinds;
    kinds.reserve(text.size());
    for (char c : text) kinds.push_back(AsciiKind(c));
    return kinds;
}

uint16_t AsciiKindOf(char16_t ch, int32_t) {
    // Testing before narrowing keeps U+0141 from being cut to 0x41, 'A'.
    return ch < 128 ? AsciiKind(static_cast<char>(ch)) : static_cast<uint16_t>(kDefined | kAlpha);
}
