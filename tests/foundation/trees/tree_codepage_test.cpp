/*
 * Checks conversion between code-page bytes and UTF-16, and the choice of an ANSI code page for a
 * Windows locale id, each from a table of cases run in one loop.
 */
#include "foundation/trees/tree_codepage.h"

#include <gtest/gtest.h>

namespace {
TEST(TreeCodepage, ConvertsWordsOfACodePage) {
    struct Case {
        uint16_t codepage;
        const char* bytes;
        std::u16string want;
    };
    const Case cases[] = {
        {1252, "\x80uro", u"\u20ACuro"},
        {1252, "", u""},
        {0, "caf\xE9", u"caf\u00E9"},  // the system code page
        {1251, "\xC0\xE1", u"\u0410\u0431"},
        {1253, "\xE1", u"\u03B1"},
        {932, "\x82\xA0", u"\u3042"},
        {1258, "a\xCC", u"\u00E0"},  // a + combining grave, precomposed
        {12345, "\x80", u"\u20AC"},  // unknown: taken as 1252
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.codepage));
        EXPECT_EQ(Tree_codepage::CodePageToU16(c.codepage, c.bytes), c.want);
    }
    Tree_codepage::TCodePageConverter cp1251(1251);
    // Two of the three characters exist in 1251; the hiragana letter does not, so it comes out as
    // a question mark.
    EXPECT_EQ(cp1251.FromU16(u"\u0410z\u3042"), "\xC0z?");
    EXPECT_EQ(cp1251.ToU16(cp1251.FromU16(u"\u0436\u0443\u043A")), u"\u0436\u0443\u043A");
}

TEST(TreeCodepage, CodePageOfALocale) {
    struct Case {
        uint32_t lcid;
        uint16_t want;
    };
    // 0x0C1A and 0x041A share the primary language 0x1A but need 1251 and 1250, so the sublanguage
    // bits must take part in the choice.
    const Case cases[] = {{0x0409, 1252}, {0x0407, 1252}, {0x0419, 1251}, {0x0411, 932},
                          {0x0804, 936},  {0x0404, 950},  {0x0C1A, 1251}, {0x041A, 1250},
                          {0x0415, 1250}, {0x041F, 1254}, {0x0401, 1256}, {0x041E, 874}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcid);
        EXPECT_EQ(Tree_codepage::AnsiCodePageOfLCID(c.lcid), c.want);
    }
}
}  // namespace
