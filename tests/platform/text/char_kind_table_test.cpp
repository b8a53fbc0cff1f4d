/*
 * Pins the class bits that KindOf gives to single code points, then the two bulk fills that must
 * agree with it: FillKinds for UTF-16 text and FillKindsAnsi for bytes in a code page. The first
 * test compares KindOf with literal masks. The later ones mostly take KindOf as their reference,
 * so a wrong class shows in the first test and a wrong fill in the others.
 */
#include "platform/text/char_kind_table.h"

#include <gtest/gtest.h>

#include "platform/text/char_kinds.h"

using namespace Char_kinds;

TEST(CharKinds, ClassOneBitsOfATableOfCharacters) {
    struct Case {
        const char* what;
        // A whole code point, so characters above U+FFFF are given as one value and not as a
        // surrogate pair.
        char32_t c;
        uint16_t kind;
    };
    // The rows mark the borders between classes: a has the hex bit and z does not, digits of other
    // scripts count as hex digits too, combining marks are alphabetic, and symbols are
    // punctuation. Tab is blank but line feed is not. Unassigned and out-of-range values give 0,
    // without even kDefined.
    const Case cases[] = {
        {"Latin capital A (also hex)", U'A', kUpper | kHexDigit | kAlpha | kDefined},
        {"Latin small a", U'a', kLower | kHexDigit | kAlpha | kDefined},
        {"Latin small z", U'z', kLower | kAlpha | kDefined},
        {"e acute", U'\u00E9', kLower | kAlpha | kDefined},
        {"Greek alpha", U'\u03B1', kLower | kAlpha | kDefined},
        {"Cyrillic De", U'\u0414', kUpper | kAlpha | kDefined},
        {"Arabic beh", U'\u0628', kAlpha | kDefined},
        {"Hebrew alef", U'\u05D0', kAlpha | kDefined},
        {"CJK ideograph", U'\u4E2D', kAlpha | kDefined},
        {"Hiragana", U'\u3072', kAlpha | kDefined},
        {"Hangul syllable", U'\uD55C', kAlpha | kDefined},
        {"Devanagari ka", U'\u0915', kAlpha | kDefined},
        {"Devanagari vowel sign i (a mark)", U'\u093F', kAlpha | kDefined},
        {"combining acute", U'\u0301', kAlpha | kDefined},
        {"digit 0", U'0', kDigit | kHexDigit | kDefined},
        {"Arabic-Indic three", U'\u0663', kDigit | kHexDigit | kDefined},
        {"apostrophe", U'\'', kPunct | kDefined},
        {"right single quotation mark", U'\u2019', kPunct | kDefined},
        {"hyphen-minus", U'-', kPunct | kDefined},
        {"hyphen", U'\u2010', kPunct | kDefined},
        {"dollar (a symbol)", U'$', kPunct | kDefined},
        {"low line", U'_', kPunct | kDefined},
        {"space", U' ', kSpace | kBlank | kDefined},
        {"no-break space", U'\u00A0', kSpace | kBlank | kDefined},
        {"ideographic space", U'\u3000', kSpace | kBlank | kDefined},
        {"tab", U'\t', kSpace | kControl | kBlank | kDefined},
        {"line feed", U'\n', kSpace | kControl | kDefined},
        {"carriage return", U'\r', kSpace | kControl | kDefined},
        {"NUL", U'\0', kControl | kDefined},
        {"DEL", U'\x7F', kControl | kDefined},
        {"zero-width joiner", U'\u200D', kControl | kDefined},
        {"unassigned", U'\u0378', 0},
        {"mathematical bold A", U'\U0001D400', kUpper | kAlpha | kDefined},
        {"CJK extension B", U'\U00020000', kAlpha | kDefined},
        {"emoji (a symbol)", U'\U0001F600', kPunct | kDefined},
        {"beyond Unicode", char32_t{0x110000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KindOf(c.c), c.kind);
    }
}

TEST(CharKinds, FillingABufferGivesOneKindPerUnitAndPairsShareTheirKind) {
    const std::u16string text = u"Ab \U0001D400\u4E2D\xD800x\xDC00";  // a pair, then lone halves
    // The two extra slots keep 0xFFFF if FillKinds writes exactly one kind per unit and nothing
    // beyond.
    std::vector<uint16_t> kinds(text.size() + 2, 0xFFFF);
    FillKinds(text.data(), text.size(), kinds.data());
    const std::vector<uint16_t> want = {KindOf(U'A'),
                                        KindOf(U'b'),
                                        KindOf(U' '),
                                        KindOf(U'\U0001D400'),
                                        KindOf(U'\U0001D400'),
                                        KindOf(U'\u4E2D'),
                                        kDefined,
                                        KindOf(U'x'),
                                        kDefined,
                                        0xFFFF,
                                        0xFFFF};
    EXPECT_EQ(kinds, want);
    // The table and the direct computation agree over the whole BMP.
    std::u16string bmp;
    // Surrogates are left out because DBFF and DC00 would meet in this rising run and be read as a
    // pair, whose kind is that of another character. That leaves 65,536 - 2,048 = 63,488 units.
    for (char32_t c = 0; c < 0x10000; ++c)
        if (c < 0xD800 || c > 0xDFFF) bmp += static_cast<char16_t>(c);
    std::vector<uint16_t> all(bmp.size());
    FillKinds(bmp.data(), bmp.size(), all.data());
    for (size_t i = 0; i < bmp.size(); ++i)
        ASSERT_EQ(all[i], KindOf(bmp[i])) << std::hex << int(bmp[i]);
}

TEST(CharKinds, EightBitTextTakesTheKindsOfItsCodePage) {
    const uint8_t bytes[] = {'a', 0xC4, 0x92, 0x81};
    uint16_t k1251[4], k1252[4];
    // One kind is written per byte, so four bytes fill the four slots.
    FillKindsAnsi(1251, bytes, 4, k1251);
    FillKindsAnsi(1252, bytes, 4, k1252);
    EXPECT_EQ(k1251[0], KindOf(U'a'));
    EXPECT_EQ(k1251[1], KindOf(U'\u0414'));    // Д
    EXPECT_EQ(k1252[1], KindOf(U'\u00C4'));    // Ä
    EXPECT_EQ(k1252[2], kPunct | kDefined);    // ’
    EXPECT_EQ(k1252[3], kControl | kDefined);  // 1252 maps it to U+0081
}
