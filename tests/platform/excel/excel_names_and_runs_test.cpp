/*
 * Checks the text rules for Excel output: making a sheet name legal, keeping names unique, and
 * turning simple HTML markup into runs of one look. The conversions are called afresh for each
 * table case. TExcelSheetNames remembers the names it gave out, so each expectation on it depends
 * on the calls before it.
 */
#include <gtest/gtest.h>

#include "platform/excel/excel_rich_text.h"
#include "platform/excel/excel_sheet_names.h"

namespace {

TEST(ExcelSheetNames, LegalNames) {
    struct Case {
        const char* name;
        std::u16string in, out;
    };
    // This character takes two UTF-16 units, and the limit of 31 counts units: 29 + 2 fits, while
    // 30 + 2 does not and the pair is dropped whole.
    const std::u16string emoji = u"\U0001F600";
    // In the case with the apostrophe at the cut, 32 units are cut to 31, which leaves the
    // apostrophe last, and it then goes too. Trimming has to follow the cut, or the name would end
    // in one. The lone surrogate literal is written in two pieces so that the b is not read as
    // another hex digit.
    const Case cases[] = {
        {"kept", u"Key words", u"Key words"},
        {"forbidden characters", u"a[b]c:d*e?f/g\\h", u"a_b_c_d_e_f_g_h"},
        {"control characters", u"a\tb\nc", u"a_b_c"},
        {"cut to 31", std::u16string(40, u'x'), std::u16string(31, u'x')},
        {"pair not split at 31", std::u16string(30, u'x') + emoji, std::u16string(30, u'x')},
        {"pair kept within 31", std::u16string(29, u'x') + emoji, std::u16string(29, u'x') + emoji},
        {"lone surrogate",
         u"a\xD800"
         u"b",
         u"a_b"},
        {"apostrophes at the ends", u"'quoted'", u"quoted"},
        {"apostrophe inside", u"it's", u"it's"},
        {"apostrophe at the cut", std::u16string(30, u'x') + u"'y", std::u16string(30, u'x')},
        {"empty", u"", u"Sheet"},
        {"only apostrophes", u"'''", u"Sheet"},
        {"reserved", u"HISTORY", u"HISTORY_"},
        {"non-Latin", u"\u4e2d\u6587 \u00e9", u"\u4e2d\u6587 \u00e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Vm_excel::LegalSheetName(c.in), c.out);
    }
}

TEST(ExcelSheetNames, UniqueWithoutRegardToCaseAndStillAtMost31) {
    TExcelSheetNames names;
    EXPECT_EQ(names.TakeLegalUniqueName(u"Text"), u"Text");
    EXPECT_EQ(names.TakeLegalUniqueName(u"TEXT"), u"TEXT (2)");
    EXPECT_EQ(names.TakeLegalUniqueName(u"text"), u"text (3)");
    EXPECT_EQ(names.TakeLegalUniqueName(u"\u00c9t\u00e9"), u"\u00c9t\u00e9");
    EXPECT_EQ(names.TakeLegalUniqueName(u"\u00e9T\u00c9"), u"\u00e9T\u00c9 (2)");
    EXPECT_TRUE(names.IsTaken(u"text (2)"));
    // A name already taken as somebody's suffix form moves on to the next number.
    EXPECT_EQ(names.TakeLegalUniqueName(u"Word (2)"), u"Word (2)");
    EXPECT_EQ(names.TakeLegalUniqueName(u"Word"), u"Word");
    EXPECT_EQ(names.TakeLegalUniqueName(u"Word"), u"Word (3)");

    const std::u16string longName(31, u'L');
    EXPECT_EQ(names.TakeLegalUniqueName(longName), longName);
    const std::u16string second = names.TakeLegalUniqueName(longName + u"more");
    // The suffix takes 4 units, so the name is cut to 27 to stay at 31 in all.
    EXPECT_EQ(second, std::u16string(27, u'L') + u" (2)");
    // From 10 on the suffix grows to 5 units, so the name before it must shrink once more.
    for (int i = 3; i <= 12; ++i) {
        const std::u16string next = names.TakeLegalUniqueName(longName);
        EXPECT_LE(next.size(), 31u);
        EXPECT_EQ(next.back(), u')');
    }
    // Released and looked up in different case, as both go by the same caseless comparison.
    names.Release(u"TEXT (2)");
    EXPECT_FALSE(names.IsTaken(u"text (2)"));
}

TEST(ExcelRichText, HtmlCellsBecomeRuns) {
    using Runs = std::vector<TExcelRun>;
    // Red sits in the low byte here but comes first in HTML, so #FF0000 must turn into 0x0000FF.
    const uint32_t red = 0x0000FF;  // 0x00BBGGRR
    const uint32_t blue = 0xFF0000;
    const uint32_t none = Vm_excel::kNoColour;
    struct Case {
        const char* name;
        std::u16string html;
        Runs runs;
    };
    // A run joins the one before it when colour and flags are equal, so two bold elements side by
    // side give the single run ab, and an element without text gives none.
    const Case cases[] = {
        {"plain", u"just text", {{u"just text", none, false, false}}},
        {"three coloured segments",
         u"<font color = \"#FF0000\">a</font><font color = \"#0000FF\">b</font>c",
         {{u"a", red, false, false}, {u"b", blue, false, false}, {u"c", none, false, false}}},
        {"bold colour without #",
         u"L <b><font color = \"0000FF\">hit</font></b> R",
         {{u"L ", none, false, false}, {u"hit", blue, true, false}, {u" R", none, false, false}}},
        {"nested fonts restore the outer colour",
         u"<font color=#FF0000>a<font color='#0000ff'>b</font>c</font>",
         {{u"a", red, false, false}, {u"b", blue, false, false}, {u"c", red, false, false}}},
        {"entities",
         u"&lt;tag&gt; &amp; &quot;&#233;&#x4E2D;&apos;",
         {{u"<tag> & \"\u00e9\u4e2d'", none, false, false}}},
        {"unknown tags and lone signs stay text",
         u"a <br> b < c & d &zz; e",
         {{u"a <br> b < c & d &zz; e", none, false, false}}},
        {"a bad colour keeps the outer one",
         u"<font color=\"#GG0000\">x</font>",
         {{u"x", none, false, false}}},
        {"same look joins, empty drops", u"<b>a</b><b>b</b><i></i>", {{u"ab", none, true, false}}},
        {"empty", u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Vm_excel::RunsFromHtml(c.html), c.runs);
    }
    // The low byte 0x11 is red and is written first.
    EXPECT_EQ(Vm_excel::HtmlColourHex(0x00332211), u"112233");
}

}  // namespace
