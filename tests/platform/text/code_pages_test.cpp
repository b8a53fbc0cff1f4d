/*
 * Tests conversion between bytes in a numbered code page and UTF-16, both whole and in pieces.
 * ToUtf16 returns the text and the number of bytes it used up; when told that more bytes will
 * follow, it leaves a character cut at the end unconsumed, and the caller passes those bytes again
 * at the front of the next chunk. The remaining tests cover round trips, substitutes for what
 * cannot be converted, unknown page numbers and the independence of successive calls.
 */
#include "platform/text/code_pages.h"

#include <gtest/gtest.h>

using namespace Code_pages;

namespace {
// Stops at the first NUL, so the UTF-16 rows build their strings with an explicit length instead.
std::string bytes(const char* s) { return s; }

// Decodes in chunks of the given size the way a chunked reader does: each chunk
// starts with the bytes the previous one did not consume.
std::u16string decodeInChunks(int32_t cp, const std::string& all, size_t chunk) {
    std::u16string out;
    size_t pos = 0;
    while (pos < all.size()) {
        const size_t n = std::min(chunk, all.size() - pos);
        const bool atEnd = pos + n == all.size();
        TDecoded d = ToUtf16(cp, all.data() + pos, n, atEnd);
        // Appended before the consumed count is looked at, so a call that consumes nothing must
        // also return no text, or the retry would double it.
        out += d.text;
        // Without the wider chunk the same bytes would be offered for ever. With chunk 1 in UTF-8,
        // the first byte of the two-byte ü consumes 0, so the chunk grows to 5 and stays at least
        // that wide.
        if (!atEnd && d.consumed == 0) {  // a character longer than the chunk: widen it
            chunk += 4;
            continue;
        }
        pos += d.consumed;
    }
    return out;
}
}  // namespace

TEST(CodePages, WindowsCodePagesRoundTrip) {
    struct Case {
        int32_t cp;
        std::string in;
        std::u16string text;
    };
    const Case cases[] = {
        {1252, bytes("caf\xE9 \x93quoted\x94 \x80 \x92"),
         u"caf\u00E9 \u201Cquoted\u201D \u20AC \u2019"},
        {1251, bytes("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0"),
         u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440"},
        {65001, bytes("\xE2\x82\xAC \xF0\x9F\x98\x80"), u"\u20AC \U0001F600"},
        {1200, std::string("a\0\xAC\x20", 4), u"a\u20AC"},
        {1201, std::string("\0a\x20\xAC", 4), u"a\u20AC"},
        {932, bytes("\x93\xFA\x96\x7B"), u"\u65E5\u672C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp);
        TDecoded d = ToUtf16(c.cp, c.in.data(), c.in.size());
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.consumed, c.in.size());
        // Compared byte for byte, so the 1200 and 1201 rows also show that no byte order mark is
        // put in front.
        EXPECT_EQ(FromUtf16(c.cp, c.text), c.in);
    }
    // U+0436 has no place in 1252 and becomes a question mark. In the other direction a bad byte
    // becomes U+FFFD; that literal is split because b is a hex digit and would extend the escape.
    EXPECT_EQ(FromUtf16(1252, u"a\u0436b"), "a?b");
    EXPECT_EQ(ToUtf16(65001,
                      "a\xFF"
                      "b",
                      3)
                  .text,
              u"a\uFFFDb");
}

TEST(CodePages, ACharacterCutAtTheEndIsNotConsumed) {
    struct Case {
        int32_t cp;
        std::string in;
        std::u16string text;
        size_t consumed;
    };
    // The count is in bytes, not characters: ab and a whole euro sign make 2 + 3 = 5, while a cut
    // one leaves 2.
    const Case cases[] = {
        {65001, bytes("ab\xE2\x82"), u"ab", 2},
        {65001, bytes("ab\xF0"), u"ab", 2},
        {65001, bytes("ab\xF0\x9F\x98"), u"ab", 2},
        {65001, bytes("ab\xE2\x82\xAC"), u"ab\u20AC", 5},
        {1200, std::string("a\0b", 3), u"a", 2},
        {932, bytes("a\x93"), u"a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        TDecoded d = ToUtf16(c.cp, c.in.data(), c.in.size(), false);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.consumed, c.consumed);
    }
    // At the end of the text a cut character becomes U+FFFD and all bytes count.
    TDecoded last = ToUtf16(65001, "ab\xE2\x82", 4, true);
    EXPECT_EQ(last.text, u"ab\uFFFD");
    EXPECT_EQ(last.consumed, 4u);
}

TEST(CodePages, ChunkedDecodingNeitherLosesNorDoublesText) {
    const std::u16string text =
        u"Grüße, \u041F\u0440\u0438\u0432\u0435\u0442 \u65E5\u672C \U0001F600 end";
    // The emoji takes four bytes in each of these pages, so the small chunk sizes cut it at
    // different points.
    for (int32_t cp : {65001, 1200, 1201, 54936}) {
        const std::string all = FromUtf16(cp, text);
        for (size_t chunk = 1; chunk <= 9; ++chunk) {
            SCOPED_TRACE(testing::Message() << cp << " chunk " << chunk);
            EXPECT_EQ(decodeInChunks(cp, all, chunk), text);
        }
    }
}

TEST(CodePages, KnownAndUnknownCodePages) {
    EXPECT_EQ(ConverterName(1252), "windows-1252");
    EXPECT_EQ(ConverterName(65001), "UTF-8");
    for (int32_t cp : {1250, 1251, 1253, 1254, 1255, 1256,  1257,  1258,  874,   932,  936,
                       949,  950,  437,  850,  866,  20866, 28591, 28605, 54936, 12000})
        EXPECT_TRUE(IsKnown(cp)) << cp;
    EXPECT_FALSE(IsKnown(12345));
    EXPECT_FALSE(IsKnown(0));
    EXPECT_THROW(ToUtf16(12345, "a", 1), ECodePageError);
    EXPECT_THROW(FromUtf16(-1, u"a"), ECodePageError);
}

// Converters are kept open between calls: nothing of one call reaches the next.
TEST(CodePages, EachCallStartsAfresh) {
    EXPECT_EQ(ToUtf16(65001, "ab\xE2\x82", 4, false).text, u"ab");
    EXPECT_EQ(ToUtf16(65001, "cd", 2).text, u"cd");
    // A shift into Japanese that the first text never shifts back out of.
    EXPECT_EQ(ToUtf16(50220, "\x1B$BF|", 5, false).text, u"\u65E5");
    EXPECT_EQ(ToUtf16(50220, "ab", 2).text, u"ab");
    // The later rounds meet converters that have already served, with other pages and the opposite
    // direction used in between.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToUtf16(1251, "\xCF", 1).text, u"\u041F");
        EXPECT_EQ(ToUtf16(1252, "\xE9", 1).text, u"\u00E9");
        EXPECT_EQ(FromUtf16(1252, u"\u00E9\u0436"), "\xE9?");
    }
}
