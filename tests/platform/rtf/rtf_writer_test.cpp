/*
 * Checks the RTF writer from single escapes up to whole documents and saved files. Text, colours,
 * fonts and paragraph settings go in through the writer's calls, and Document() assembles header,
 * tables and paragraphs into one string, which the tests compare exactly or check for balanced
 * braces. Colours and fonts are added first, since the formats refer to them by the index that
 * adding returns.
 */
#include "platform/rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/stream/vm_stream.h"
#include "support/scratch.h"

namespace {

// True when every '{' has its '}' (escaped braces and "\\" skipped) and the
// document is one group.
bool bracesBalanced(const std::string& rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0) return false;
            // Once the outer group closes, only line ends may follow; "{a}{b}" is balanced but
            // fails here as two groups.
            if (depth == 0 && rtf.find_first_not_of("\r\n", i + 1) != std::string::npos)
                return false;
        }
    }
    return depth == 0;
}

TEST(RtfWriter, EscapesTextAsRtf) {
    struct Case {
        const char* name;
        std::u16string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", u"abc 123", "abc 123"},
        {"backslash", u"a\\b", "a\\\\b"},
        {"braces", u"{x}", "\\{x\\}"},
        {"e acute", u"\u00e9", "\\u233?"},
        {"CJK", u"\u4e2d", "\\u20013?"},
        {"above 0x7FFF is negative", u"\uFF01", "\\u-255?"},
        {"emoji as a surrogate pair", u"\U0001F600", "\\u-10179?\\u-8704?"},
        {"lone surrogate",
         u"a\xDC00"
         u"b",
         "a\\u-3?b"},
        {"tab", u"a\tb", "a\\tab b"},
        {"control characters dropped",
         u"a\x01\x7F"
         u"b",
         "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Vm_rtf::EscapedText(c.in), c.out);
    }
}

TEST(RtfWriter, ColourTableHoldsEachColourOnceInTheOrderAdded) {
    TRtfWriter w;
    EXPECT_EQ(w.AddColour(0x0000FF), 1);  // red, 0x00BBGGRR
    EXPECT_EQ(w.AddColour(0x00FF00), 2);
    EXPECT_EQ(w.AddColour(0xFF0000FF), 1);  // top byte ignored
    // Two colours were added, but the count is 3: entry 0 is the empty one before the first ";" in
    // the table. Valid indexes are therefore 0 to 2, and 3 throws.
    EXPECT_EQ(w.ColourCount(), 3);
    w.SetColour(2);
    w.Write(u"green");
    EXPECT_THROW(w.SetColour(3), ERtfError);
    const std::string doc = w.Document();
    EXPECT_NE(doc.find("{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"),
              std::string::npos);
    EXPECT_NE(doc.find("\\cf2 green"), std::string::npos);
}

TEST(RtfWriter, SmallDocumentIsExactAndBalanced) {
    TRtfWriter w(u"Arial", 12);
    const int32_t heading = w.AddColour(0x800000);
    const int32_t hit = w.AddColour(0x0000FF);
    w.Write(u"Caption {1}\nKey words\r\n");
    w.SetColour(heading);
    w.Write(u"Word\tFreq.\n");
    // AddFont returns 1 here, as Arial from the constructor holds index 0. Sizes are given in
    // points and written in half-points, so 10 becomes \fs20.
    w.SetCharFormat(TRtfCharFormat{w.AddFont(u"Noto Sans CJK"), 10, 0, 0, false, false, false});
    w.Write(u"left ");
    w.SetColour(hit);
    w.SetBold(true);
    w.Write(u"\u4e2d");
    // The shorter initialiser leaves colour and bold at their defaults, which ends the red bold
    // run; the last run of the paragraph has neither \cf nor \b.
    w.SetCharFormat(TRtfCharFormat{1, 10});
    w.Write(u" right");
    w.Tab();
    w.EndParagraph();
    w.SetParagraph(TRtfAlign::Right, true);
    w.Write(u"a\u2028b");
    // "\r\n" counts as one break and U+2028 becomes \line inside its paragraph, so the five are:
    // caption, key words, word and frequency, left to right, and "a, b".
    EXPECT_EQ(w.ParagraphCount(), 5);

    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
        "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Noto Sans CJK;}}\n"
        "{\\colortbl;\\red0\\green0\\blue128;\\red255\\green0\\blue0;}\n"
        "{\\*\\generator Prominor;}\\viewkind4\n"
        "\\pard\\ql\\ltrpar{\\f0\\fs24 Caption \\{1\\}}\\par\n"
        "\\pard\\ql\\ltrpar{\\f0\\fs24 Key words}\\par\n"
        "\\pard\\ql\\ltrpar{\\f0\\fs24\\cf1 Word\\tab Freq.}\\par\n"
        "\\pard\\ql\\ltrpar{\\f1\\fs20 left }{\\f1\\fs20\\cf2\\b \\u20013?}{\\f1\\fs20  right\\tab "
        "}"
        "\\par\n"
        "\\pard\\qr\\rtlpar{\\f1\\fs20 a\\line b}}\n";
    const std::string doc = w.Document();
    EXPECT_EQ(doc, expected);
    EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
    EXPECT_TRUE(bracesBalanced(doc));
}

TEST(RtfWriter, EveryDocumentIsOneBalancedGroup) {
    // Mixes unmatched braces, backslashes, a surrogate pair and a lone surrogate, so one missed
    // escape would upset the brace count.
    const std::u16string nasty = u"}{\\{\\}\\\\{{}} \U0001F600\xD800\n\r\t";
    TRtfWriter w(u"Font{;}\u00e9");
    EXPECT_TRUE(w.IsEmpty());
    EXPECT_TRUE(bracesBalanced(w.Document()));
    for (int i = 0; i < 3; ++i) {
        w.SetBold(i % 2 == 0);
        w.Write(nasty);
        w.SetParagraph(TRtfAlign::Centre);
    }
    const std::string doc = w.Document();
    EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
    EXPECT_TRUE(bracesBalanced(doc));
    // The font name is escaped too, and its ";" is dropped because that character ends an entry in
    // the font table.
    EXPECT_NE(doc.find("Font\\{\\}\\u233?;}"), std::string::npos);
    w.Clear();
    EXPECT_TRUE(w.IsEmpty());
    EXPECT_TRUE(bracesBalanced(w.Document()));
}

TEST(RtfWriter, SavesAtomicallyToAFileOrAStream) {
    TScratchDir dir;
    TRtfWriter w;
    w.Write(u"saved");
    const std::string path = dir.File("list.rtf");
    w.SaveToFile(path);
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), w.Document());
    TVMMemoryStream s;
    w.SaveToStream(s);
    EXPECT_EQ(s.Data(), bytes);
    EXPECT_THROW(w.SaveToFile(dir.File("missing/list.rtf")), EStreamError);
    // One entry in the directory means that neither the good save nor the failed one left a
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
