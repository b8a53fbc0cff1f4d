/*
 * Checks conversions of headings, markup and entities, the loading of entity lists and the choice
 * of spreadsheet number formats. Entity decoding looks names up in a TEntityRecList, filled from
 * defaults, single lines or a file. Called without a list, the decoder uses the program-wide one,
 * which has to be created first and is null again once freed.
 */
#include "foundation/text_reading/text_helpers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/text_reading/entity_list.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

TEST(TextHelpers, XMLNamesFromHeadings) {
    struct Case {
        std::u16string heading;
        int32_t n;
        std::u16string name;
    };
    // A number above 0 puts Col_ and that number in front. A run of unusable characters becomes
    // one underscore, and one at the end is dropped: in the key/word heading the blank and the
    // bracket after it give a single underscore. A hyphen may stay but not come first.
    const Case cases[] = {
        {u"% of texts", 3, u"Col_3_Percent_of_texts"},
        {u"Total.", 0, u"Total"},  // no trailing "_"
        {u"# texts", 0, u"Num_texts"},
        {u"a  b", 0, u"a_b"},
        {u"1st", 0, u"_1st"},  // a name cannot start with a digit
        {u" x", 0, u"x"},
        {u"", 0, u"_"},
        {u"key/word (x)", 2, u"Col_2_key_word_x"},
        {u"tab\there", 0, u"tab_here"},
        {u"caf\u00e9-2", 0, u"caf\u00e9-2"},
        {u"-dash", 0, u"_-dash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.heading));
        EXPECT_EQ(Text_helpers::XMLNameFromHeading(c.heading, c.n), c.name);
    }
}

TEST(TextHelpers, EscapingForHTMLAndXML) {
    EXPECT_EQ(Text_helpers::HTMLEscaped(u"a<b>&\"c\\\u00e9\u0100"),
              u"a&lt;b&gt;&amp;&quot;c&#92;&#233;\u0100");
    // XML 1.0 allows tab, CR and LF but no other character below the blank and no lone surrogate,
    // so those are dropped, not escaped.
    EXPECT_EQ(Text_helpers::XMLTextEscaped(u"a\x01\tb\r\n\x1f<\xd800x"), u"a\tb\r\n&lt;x");
    // The low byte of the colour is red, so 0x0000FF is written as FF0000. A bracket that is never
    // closed is left as it is.
    EXPECT_EQ(Text_helpers::TagsAsColouredHTML(u"x <b>y</b> <open", 0x0000FF),
              u"x <font color = \"#FF0000\">&lt;b&gt;</font>y<font color = "
              u"\"#FF0000\">&lt;/b&gt;</font> <open");
}

TEST(TextHelpers, EntityTranslationInPlace) {
    TEntityRecList list;
    list.LoadUpDefaults();
    list.AddIfFormatOK(u"&amp;\t38");
    struct Case {
        std::u16string text;
        std::u16string after;
    };
    // Names ignore case, and a number at the very end of the text needs no semicolon. 0x1D400 less
    // 0x10000 is 0xD400, which gives the pair D835 DC00, so that result is 3 units long with the
    // x. The eleven-digit number does not fit in 32 bits and must not wrap round to a valid
    // character.
    const Case cases[] = {
        {u"R&amp;D", u"R&D"},
        {u"&amp no", u"&amp no"},  // only an entity named with the blank would match
        {u"&#x41;&#66;&#67", u"ABC"},
        {u"&#0; &#zz;", u"&#0; &#zz;"},
        {u"&GT;&Lt;x &gt &gt", u"><x &gt &gt"},
        {u"tail &", u"tail "},
        {u"&unknown; &ast;", u"&unknown; *"},
        {u"&#x1D400;x", u"\U0001D400x"},  // beyond U+FFFF: a surrogate pair
        {u"&#128512;", u"\U0001F600"},
        {u"&#x10FFFF;", u"\U0010FFFF"},
        {u"&#x110000; &#99999999999;", u"&#x110000; &#99999999999;"},  // no character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.text));
        std::u16string buf = c.text + u'\0';
        const int32_t n = Text_helpers::TranslateHTMLEntities(buf.data(), list);
        EXPECT_EQ(n, static_cast<int32_t>(c.after.size()));
        // c_str() reads up to the first zero, so this also shows that the shortened text got a new
        // terminator.
        EXPECT_EQ(std::u16string(buf.c_str()), c.after);
    }
    std::u16string amp = u"x&amp;y";
    EXPECT_EQ(Text_helpers::TranslateHTMLEntities(amp.data(), list), 3);  // four characters shorter
}

TEST(TextHelpers, EntityListLinesAndTheProgramWideList) {
    TEntityRecList list;
    // Of these lines only the one without a leading ampersand is refused. A tab or a blank may
    // separate the parts, and a value that is no number stands for its first character, so "X y"
    // gives the code of X.
    for (const char16_t* line :
         {u"&copy;\t169", u"&nbsp; 160", u"&x;\tX y", u"&empty;\t", u"nope 5", u"&\t3"}) {
        list.AddIfFormatOK(line);
    }
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Get(0).char_num, 169);
    EXPECT_EQ(list.Get(0).human, u"&copy;");
    EXPECT_EQ(list.Get(0).len, 6);
    EXPECT_EQ(list.Get(1).char_num, 160);
    EXPECT_EQ(list.Get(2).char_num, u'X');
    EXPECT_EQ(list.Get(3).char_num, 0);  // nothing after the tab
    EXPECT_EQ(list.Get(4).human, u"&");
    EXPECT_EQ(list.Get(4).char_num, 3);

    Text_helpers::CreateGlobalEntityList();
    ASSERT_NE(Text_helpers::GlobalEntityList(), nullptr);
    EXPECT_EQ(Text_helpers::GlobalEntityList()->Count(), 3);
    std::u16string t = u"a&lt;b";
    EXPECT_EQ(Text_helpers::TranslateHTMLEntities(t.data()), 3);
    Text_helpers::FreeGlobalEntityList();
    EXPECT_EQ(Text_helpers::GlobalEntityList(), nullptr);
}

TEST(TextHelpers, SimpleUserFilesInBothWidths) {
    TScratchDir dir;
    const std::string narrow = dir.File("narrow.txt");
    {
        // Entries end at a line break or a comma. The line that starts with a semicolon is skipped
        // whole, what follows its comma included, so three entries load.
        std::ofstream(narrow, std::ios::binary)
            << "&copy;\t169\r\n; a comment, &no;\t1\n&reg;\t174,&deg;\t176";
    }
    TEntityRecList list;
    ASSERT_TRUE(list.LoadedFromFile(narrow));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(2).human, u"&deg;");

    std::string wide = "\xFE\xFF";  // big-endian UTF-16
    // Each character gets a zero byte in front, high byte first to match the mark above. Round
    // brackets separate entries as well.
    for (char c : std::string("&a;\t1(&b;\t2)&c;\t3")) wide += std::string{'\0', c};
    const std::string widePath = dir.File("wide.txt");
    { std::ofstream(widePath, std::ios::binary) << wide; }
    ASSERT_TRUE(list.LoadedFromFile(widePath));  // cleared first
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(1).human, u"&b;");
    EXPECT_FALSE(list.LoadedFromFile(dir.File("missing.txt")));
    TVMMemoryStream one(std::vector<uint8_t>{'x'});
    EXPECT_FALSE(list.LoadedFromStream(one));
}

namespace {
class TRecordingFormats : public IExcelFormatWriter {
public:
    int32_t DefinedFormatNum0Based(const TExcelFormatRequest& r) override {
        asked.push_back(r);
        return static_cast<int32_t>(asked.size()) + 20;
    }
    std::vector<TExcelFormatRequest> asked;
};
}  // namespace

TEST(TextHelpers, ExcelNumberFormats) {
    TRecordingFormats w;
    const TExcelStyleColours style{0x111111, 0x222222};
    // Each colour is followed by the flag that switches it on, then come alignment and decimals: 4
    // becomes alignment 1 in the request, and 3 gives three zeros after the point.
    TExcelHeadingFormatData own{0x00AA00, true, 0x0000BB, true, 4, 3};
    EXPECT_EQ(Text_helpers::DefineExcelNumberFormat(w, own, style), 21);
    TExcelFormatRequest expected;
    expected.formatText = u"#,##0.000";
    expected.alignment = 1;
    expected.textColour = 0x00AA00;
    expected.background = 0x0000BB;
    EXPECT_EQ(w.asked[0], expected);
    // With both flags off the style's colours are used, and 0 decimals drop the point as well as
    // the zeros.
    Text_helpers::DefineExcelNumberFormat(w, TExcelHeadingFormatData{0, false, 0, false, 2, 0},
                                          style);
    EXPECT_EQ(w.asked[1].formatText, u"#,##0");
    EXPECT_EQ(w.asked[1].alignment, 2);
    EXPECT_TRUE(w.asked[1].usesStyleColour);
    EXPECT_EQ(w.asked[1].textColour, 0x111111);
    EXPECT_EQ(w.asked[1].background, 0x222222);
    Text_helpers::DefineExcelTwoDecimalsFormat(w, style);
    EXPECT_EQ(w.asked[2].formatText, u"#,##0.00");
    EXPECT_TRUE(w.asked[2].usesStyleColour);
    EXPECT_EQ(w.asked[2].seventh, 0x1FFFFFFFu);
}
