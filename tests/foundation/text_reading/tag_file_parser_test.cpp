/*
 * Checks the tag parser at two levels. Single lines and short texts go straight to the splitting
 * and parsing functions, which fill one record and say whether the line was added or why not.
 * Whole files go through the keep and translate lists, which turn them into indexed entries, count
 * the bad lines and may ask through a dialog. Those tests first set up a TEnvironmentGuard, whose
 * dialogs supply the answers and record the questions.
 */
#include "foundation/text_reading/tag_file_parser.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ascii_kinds.h"
#include "platform/runtime/dialogs.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

namespace {

// The temporary stream is closed at the end of its statement, so the file is complete before a
// list opens the path.
std::string writeFile(const TScratchDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::vector<std::u16string> items(const std::u16string& text) {
    std::vector<std::u16string> out;
    int32_t quotes = 0;
    Tag_file_parser::SplitUserTagText(text, quotes,
                                      [&out](const std::u16string& s) { out.push_back(s); });
    return out;
}

}  // namespace

TEST(TagFileSyntax, ItemsCommasInQuotesAndComments) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::u16string> items;
    };
    // Blank lines give no item and outer spaces go. A comma splits items except within quotes, and
    // a comma after a leading semicolon is part of the comment.
    const Case cases[] = {
        {"lines and CR LF", u"<a>\r\n<b>\n\n  <c>  ", {u"<a>", u"<b>", u"<c>"}},
        {"comma separates", u"<a>,<b>", {u"<a>", u"<b>"}},
        {"comma inside quotes",
         u"<a> /description \"x, y\",<b>",
         {u"<a> /description \"x, y\"", u"<b>"}},
        {"comment to the end of its line", u"; a comment, <x>\r\n<y>", {u"<y>"}},
        {"paragraph separator", u"<a>\u2029<b>", {u"<a>", u"<b>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(items(c.text), c.items);
    }
}

TEST(TagFileSyntax, KeepLineOptionsAndColours) {
    // Three different values show which one was used: a tag without a colour option gets the first
    // two, and a lone foreground colour gets the third as its background.
    const TTagStyleColours style{0x111111, 0x222222, 0x333333};
    struct Case {
        const char* name;
        std::u16string line;
        Tag_file_parser::TLineResult result;
        int32_t fore;
        int32_t back;
    };
    using R = Tag_file_parser::TLineResult;
    // Colours keep red in the lowest byte, so red is 0x0000FF and yellow, red with green, is
    // 0x00FFFF. Equal colours would hide the text, so blue on blue turns into 0 on 0xFFFFFF.
    const Case cases[] = {
        {"red on yellow", u"<hi> /colour=\"red on yellow\"", R::Added, 0x0000FF, 0x00FFFF},
        {"red alone takes the ordinary background", u"<hi> /color=\"Red\"", R::Added, 0x0000FF,
         0x333333},
        {"no option keeps the style's tag colours", u"<hi>", R::Added, 0x111111, 0x222222},
        {"equal colours become black on white", u"<hi> /colour=\"blue on blue\"", R::Added, 0,
         0xFFFFFF},
        {"cream", u"<hi> /colour=\"cream on dollar green\"", R::Added, 0xF0FFFF, 0xC0DCC0},
        {"greys", u"<hi> /colour=\"dark grey on medium grey\"", R::Added, 0xA9A9A9, 0xA4A0A0},
        {"light purple", u"<hi> /colour=\"light purple\"", R::Added, 0xD670DA, 0x333333},
        {"missing closing quote", u"<hi> /colour=\"red", R::Bad, 0, 0},
        {"too short", u"<>", R::Dropped, 0, 0},
        {"no angle brackets", u"hello", R::NotATag, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStoredTagRec rec;
        EXPECT_EQ(Tag_file_parser::ParseKeepLine(c.line, style, rec), c.result);
        // The zeros in the refused cases are not expected colours; the record is not checked for
        // them.
        if (c.result != R::Added) continue;
        EXPECT_EQ(rec.tag, u"<hi>");
        EXPECT_EQ(rec.foreground_colour, c.fore);
        EXPECT_EQ(rec.background_colour, c.back);
        EXPECT_EQ(rec.partner, -1);
    }
    TStoredTagRec rec;
    ASSERT_EQ(Tag_file_parser::ParseKeepLine(
                  u"<sec> /description \"section\" /play media /tagstring_only", style, rec),
              R::Added);
    EXPECT_EQ(rec.tag, u"<sec>");
    EXPECT_EQ(rec.description, u"section");
    EXPECT_TRUE(rec.isMediaTag);
    EXPECT_EQ(rec.added.isTagForTagStringOnlyDisplay, 1);
}

TEST(TagFileSyntax, ExcludeAndEntityLines) {
    using R = Tag_file_parser::TLineResult;
    TStoredTagRec ex;
    EXPECT_EQ(Tag_file_parser::ParseExcludeLine(u"<note>", ex), R::Bad);  // no "/"
    // The start tag and the end tag, joined by an asterisk, stay together in one tag string.
    ASSERT_EQ(Tag_file_parser::ParseExcludeLine(u"<note>*</note> /description \"notes\"", ex),
              R::Added);
    EXPECT_EQ(ex.tag, u"<note>*</note>");
    EXPECT_EQ(ex.description, u"notes");
    EXPECT_EQ(ex.tag_type, on_middle_and_off_again_tag);

    struct Case {
        std::u16string line;
        bool ok;
        char16_t shortForm;
        std::u16string longForm;
    };
    // The short form may be the character itself, a decimal number after # or a hexadecimal one
    // after #x: #169 is ©, #x20AC is €. A negative number, a stray letter after the digits or no
    // short form at all gets the line refused.
    const Case cases[] = {
        {u"&eacute; \u00e9", true, u'\u00e9', u"&eacute;"},
        {u"&copy; #169", true, 169, u"&copy;"},
        {u"&euro; #x20AC", true, 0x20AC, u"&euro;"},
        {u"&bad; #-5", false, 0, u""},
        {u"&bad; #12z", false, 0, u""},
        {u"&nothing;", false, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.line));
        TTranslateTagRec rec;
        EXPECT_EQ(Tag_file_parser::ParseEntityLine(c.line, rec) == R::Added, c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(rec.short_form, c.shortForm);
        EXPECT_EQ(rec.long_form, c.longForm);
    }
}

TEST(TagUserFiles, KeepFilePairsOnAndOffTags) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TTagsToKeepList keep(1033, 1252);
    ASSERT_TRUE(
        keep.ReadFromUserSpecifiedFile(writeFile(dir, "tags.txt", "<b>\n</b>\n<b>\n<i>\n")));
    ASSERT_EQ(keep.Count(), 4);
    EXPECT_EQ(keep.Items(0).tag_type, on_tag);
    EXPECT_EQ(keep.Items(1).tag_type, off_tag);
    EXPECT_EQ(keep.Items(2).tag_type, on_tag);
    // Entries 0 and 1 point at each other. The second opening tag, entry 2, also points at 1, but
    // 1 is already paired and still points at 0. The i tag has no closing tag, so its partner
    // stays -1.
    EXPECT_EQ(keep.Items(0).partner, 1);
    EXPECT_EQ(keep.Items(1).partner, 0);  // keeps the first
    EXPECT_EQ(keep.Items(2).partner, 1);
    EXPECT_EQ(keep.Items(3).tag_type, unique_tag);
    EXPECT_EQ(keep.Items(3).partner, -1);
    EXPECT_FALSE(keep.ReadFromUserSpecifiedFile(dir.File("missing.txt")));
}

// A UTF-16 tag file without a byte-order mark, in either byte order, gives its tags.
TEST(TagUserFiles, Utf16WithoutAMarkIsRead) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const std::u16string text = u"<b>\r\n</b>\r\n<h\u00e9ad>\r\n";
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        std::string bytes;
        // Without a mark the reader has to find the byte order from the content. A wrong choice
        // would turn é (0x00E9) into 0xE900, and the tag comparisons below would fail.
        for (char16_t c : text) {
            const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
            bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        TTagsToKeepList keep(1033, 1252);
        ASSERT_TRUE(keep.ReadFromUserSpecifiedFile(writeFile(dir, "tags16.txt", bytes)));
        ASSERT_EQ(keep.Count(), 3);
        EXPECT_EQ(keep.Items(0).tag, u"<b>");
        EXPECT_EQ(keep.Items(2).tag, u"<h\u00e9ad>");
    }
}

TEST(TagUserFiles, AKeepLineWithoutBracketsIsOfferedUnlessQuiet) {
    TEnvironmentGuard env;
    TScratchDir dir;
    std::string utf16 = "\xFF\xFE";
    // After the little-endian mark FF FE, each ASCII character becomes two bytes, itself and a
    // zero. The braces keep that zero, which a C string would lose.
    for (char c : std::string("hello\n<a>\nbye")) utf16 += std::string{c, '\0'};
    const std::string path = writeFile(dir, "tags.txt", utf16);
    // Used in order: yes for hello, no for bye. The line with brackets asks nothing, so two
    // entries are kept, and the accepted line still counts as bad.
    env.dialogs.answers = {TMsgResult::Yes, TMsgResult::No};
    TTagsToKeepList keep(1033, 1252);
    ASSERT_TRUE(keep.ReadFromUserSpecifiedFile(path));
    ASSERT_EQ(env.dialogs.asked.size(), 2u);
    EXPECT_EQ(env.dialogs.asked[0].helpNumber, 1850);
    ASSERT_EQ(keep.Count(), 2);
    EXPECT_EQ(keep.Items(0).tag, u"hello");
    EXPECT_EQ(keep.Items(1).tag, u"<a>");
    EXPECT_EQ(keep.BadLines(), 2);

    // In quiet mode the same file raises no question and neither doubtful line is taken: the
    // number asked stays at 2 and just the bracketed tag is kept.
    Vm_dialogs::SetQuietMode(true);
    TTagsToKeepList quiet(1033, 1252);
    ASSERT_TRUE(quiet.ReadFromUserSpecifiedFile(path));
    Vm_dialogs::SetQuietMode(false);
    EXPECT_EQ(env.dialogs.asked.size(), 2u);
    EXPECT_EQ(quiet.Count(), 1);
    EXPECT_EQ(quiet.BadLines(), 2);
}

TEST(TagUserFiles, OnlyTheFirstFiveBadEntityLinesAreShown) {
    TEnvironmentGuard env;
    TScratchDir dir;
    // The list stores a character's kind beside its short form, so the function has to be set
    // before the file is read.
    Tag_swap_lists::SetCharKindFunction(&AsciiKindOf);
    std::string text = "&amp; &\n";
    for (int i = 0; i < 7; ++i) text += "&bad; #-1\n";
    TTagsToTranslateList entities(1033, 1252);
    ASSERT_TRUE(entities.ReadFromUserSpecifiedFile(writeFile(dir, "entities.txt", text)));
    Tag_swap_lists::SetCharKindFunction(nullptr);
    ASSERT_EQ(entities.Count(), 1);
    EXPECT_EQ(entities.Items(0).short_form, u'&');
    EXPECT_EQ(entities.Items(0).short_C1, AsciiKind('&'));
    EXPECT_EQ(entities.BadLines(), 7);
    ASSERT_EQ(env.dialogs.asked.size(), 5u);
    EXPECT_EQ(env.dialogs.asked[0].text,
              u"The line \"&bad; #-1\" is not in the right format for character entities.");
    // A new reading counts afresh.
    ASSERT_TRUE(entities.ReadFromUserSpecifiedFile(writeFile(dir, "two.txt", "&x; #-1\n")));
    EXPECT_EQ(entities.BadLines(), 1);
    // One more question after the earlier 5: the limit on shown lines starts again with the new
    // reading, as the count does.
    EXPECT_EQ(env.dialogs.asked.size(), 6u);
}
