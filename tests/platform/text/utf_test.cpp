#include "platform/text/utf.h"

#include <gtest/gtest.h>

// Any bytes a file name may hold come back to the same bytes through the engine's
// UTF-16 names, and names that are UTF-8 are plain UTF-16.
TEST(PathNames, EveryNameComesBackToItsBytes) {
    const std::string cases[] = {
        "plain.txt",
        "caf\xC3\xA9 \xF0\x9F\x98\x80.txt",
        "latin1 \xE9t\xE9.txt",         // 8-bit bytes
        "cut \xC3",                     // a sequence cut at the end
        "\xED\xB2\x80 surrogate form",  // UTF-8 form of U+DC80: not UTF-8
        "\xC0\xAF overlong",
        std::string("\xFF\xFE\x80", 3),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        const std::u16string name = PathToU16(bytes);
        EXPECT_EQ(U16ToPath(name), bytes);
        if (IsValidUtf8(bytes)) {
            EXPECT_EQ(name, Utf8ToU16(bytes));
        }
    }
    EXPECT_NE(PathToU16("a\xFF"), PathToU16("a\xFE"));  // two such names stay two
    EXPECT_EQ(PathToU16("a\xFF"), (std::u16string{u'a', char16_t{0xDCFF}}));
    // A lone surrogate no name decodes to has no bytes of its own.
    EXPECT_EQ(U16ToPath(std::u16string{u'x', char16_t{0xD800}}), "x\xEF\xBF\xBD");
}

TEST(PathNames, CarriedBytesAreShownEscaped) {
    EXPECT_EQ(PathForDisplay(PathToU16("a\xE9"
                                       "b.txt")),
              u"a\\xE9b.txt");
    EXPECT_EQ(PathForDisplay(u"caf\u00e9 \U0001F600"), u"caf\u00e9 \U0001F600");
}
