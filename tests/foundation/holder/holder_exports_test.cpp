// Exports of a list through the holder: plain text, XML, RTF and a workbook; the
// details of a list, export names and the file-information file.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "foundation/lists/stats_list.h"
#include "holder_test_holder.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// A UTF-16 file (with its byte-order mark) as text.
std::u16string readUtf16(const std::string& path) {
    // The loop below starts at 2 to pass over the byte-order mark and joins each pair low byte
    // first, so 0x41 0x00 becomes "A". An odd last byte is dropped, and a file of two bytes or
    // fewer gives an empty string.
    const std::vector<uint8_t> b = ReadWholeFile(path);
    std::u16string s;
    for (size_t i = 2; i + 1 < b.size(); i += 2)
        s.push_back(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    return s;
}

std::string readText(const std::string& path) {
    // The bytes are taken as they stand, so a byte-order mark would show up in an exact
    // comparison.
    const std::vector<uint8_t> b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}

// The holder is declared last: it is built after the environment guard and destroyed before it.
// Its list starts empty, which the tests of empty exports rely on.
class HolderExportTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
    TScratchDir dir;
    TTinyHolder h;

    void twoRows() {
        h.list.AddWord(u"alpha", 3);
        h.list.AddWord(u"beta", 1);
    }
};

TEST_F(HolderExportTest, PlainTextRowsAndNoFileWithoutRows) {
    EXPECT_FALSE(h.SaveListAsTXT(&h.list, Utf8ToU16(dir.File("empty.txt"))));
    EXPECT_FALSE(fs::exists(dir.File("empty.txt")));
    twoRows();
    // With both rows deleted the list is not empty but has nothing to export, and the outcome must
    // be the same: false, and no file.
    h.list.SetDeleted(0, true);
    h.list.SetDeleted(1, true);
    EXPECT_FALSE(h.SaveListAsTXT(&h.list, Utf8ToU16(dir.File("deleted.txt"))));
    EXPECT_FALSE(fs::exists(dir.File("deleted.txt")));
    h.list.SetDeleted(1, false);
    ASSERT_TRUE(h.SaveListAsTXT(&h.list, Utf8ToU16(dir.File("rows.txt"))));
    const std::u16string text = readUtf16(dir.File("rows.txt"));
    // The number is the row's place in the list, not a count of exported lines, so beta stays 2
    // without alpha. Each cell is followed by a tab, the last one too.
    EXPECT_EQ(text, u"2\tbeta\t1\t\r\n");  // the deleted row is not exported
}

TEST_F(HolderExportTest, XmlOfAnEmptyListHasItsFourFramingLines) {
    // Unlike plain text, XML of an empty list succeeds and leaves a file. The last framing line
    // has no line break after it.
    ASSERT_TRUE(h.SaveListAsXML(&h.list, Utf8ToU16(dir.File("e.xml"))));
    EXPECT_EQ(readText(dir.File("e.xml")),
              "<Velmorian_Tools>\r\n<word_list>\r\n</word_list>\r\n</Velmorian_Tools>");
    twoRows();
    ASSERT_TRUE(h.SaveListAsXML(&h.list, Utf8ToU16(dir.File("r.xml"))));
    const std::string x = readText(dir.File("r.xml"));
    // Row elements are numbered from 1, so beta at index 1 becomes Row_2.
    EXPECT_NE(x.find("\t<Row_2>\r\n"), std::string::npos);
    EXPECT_NE(x.find("\t\t<Word>\"beta\"</Word>\r\n"), std::string::npos);
    EXPECT_NE(x.find("\t</Row_2>\r\n"), std::string::npos);
}

TEST_F(HolderExportTest, RtfStartsWithItsThreeLines) {
    twoRows();
    h.OpenedFilename = u"/x/list.lst";
    TRtfWriter rtf;
    ASSERT_TRUE(h.SaveListAsRTF(&h.list, Utf8ToU16(dir.File("l.rtf")), rtf));
    // Three opening lines and one paragraph for each of the two rows make 5.
    EXPECT_EQ(rtf.ParagraphCount(), 5);
    const std::string doc = readText(dir.File("l.rtf"));
    EXPECT_NE(doc.find("word list"), std::string::npos);
    EXPECT_NE(doc.find("/x/list.lst"), std::string::npos);
    EXPECT_NE(doc.find("alpha"), std::string::npos);
}

TEST_F(HolderExportTest, WorkbookHoldsTheTitleTheHeadingsAndTheRows) {
    twoRows();
    h.OpenedFilename = u"/x/list.lst";
    Holder_settings::SetExportHeaderText(u"my header");
    ASSERT_TRUE(h.SaveListAsExcel(&h.list, Utf8ToU16(dir.File("l.xlsx"))));
    // The holder must not keep hold of the workbook once the export is over.
    EXPECT_EQ(h.ExcelBook(), nullptr);
    // A workbook is a zip of XML parts: cell texts are looked up in the shared strings, cell
    // positions in the sheet.
    const Vm_zip::TZipReader zip(dir.File("l.xlsx"));
    const int32_t strings = zip.Find("xl/sharedStrings.xml");
    ASSERT_GE(strings, 0);
    const std::vector<uint8_t> b = zip.ReadEntry(strings);
    const std::string s(b.begin(), b.end());
    for (const char* want : {"Velmorian Tools 8.0 word list (/x/list.lst)", "my header", "Word",
                             "Freq", "alpha", "beta"}) {
        EXPECT_NE(s.find(want), std::string::npos) << want;
    }
    const int32_t sheet = zip.Find("xl/worksheets/sheet1.xml");
    ASSERT_GE(sheet, 0);
    const std::vector<uint8_t> sb = zip.ReadEntry(sheet);
    const std::string x(sb.begin(), sb.end());
    EXPECT_NE(x.find("<mergeCell ref=\"A1:G1\"/>"), std::string::npos);
    // Column A belongs to N, so the words stand in column B. With the headings in row 6, alpha
    // falls in row 7 and beta in row 8.
    EXPECT_NE(x.find("r=\"B6\""), std::string::npos);  // the heading row
    EXPECT_NE(x.find("r=\"B8\""), std::string::npos);  // the second row
    // The sheet's name comes from the list type.
    const std::vector<uint8_t> wb = zip.ReadEntry(zip.Find("xl/workbook.xml"));
    // The sheet name is the list type's name, "word list", followed by " list".
    EXPECT_NE(std::string(wb.begin(), wb.end()).find("word list list"), std::string::npos);
}

// A statistics list of three texts in the statistics window: the overall row is grid
// row 0, the texts grid rows 1 to 3. The second text is deleted.
class OverallRowExportTest : public HolderExportTest {
protected:
    // The list is given the address of the base fixture's holder. Base members are built first and
    // destroyed last, so the holder is there for the list's whole life.
    OverallRowExportTest() : stats(&h, kListTypeStatistics, kGridStatistics, nullptr, 0) {
        TGridHeaderList headings;
        for (int32_t c : {1, 4}) {
            TGridHeading g;
            g.caption = c == 1 ? u"File" : u"Tokens";
            g.true_column = c;
            headings.Add(g);
        }
        stats.SetGridHeadings(headings);
        for (const char* name : {"/t/one.txt", "/t/two.txt", "/t/three.txt"}) {
            TOne_text_stats_rec r;
            r.filename = Utf8ToU16(name);
            // Count is read before the row is added, so the three texts get 100, 200 and 300
            // tokens.
            r.tokens = 100 * (stats.Count() + 1);
            stats.AddStats(r);
        }
        // The overall figure is set by hand as 100 + 200 + 300, with the deleted text included, so
        // it also shows that exports take this row as it is and do not add up the visible ones.
        stats.Overall_stats.tokens = 600;
        // The index counts texts, not grid rows: text 1 is two.txt, which stands in grid row 2.
        stats.SetDeleted(1, true);
    }
    TVMStatsList stats;
};

TEST_F(OverallRowExportTest, EveryExportWalksTheGridRows) {
    // The overall row first, then each text that is not deleted, the last one included.
    const std::vector<std::string> want{"Overall", "one.txt", "three.txt"};
    // Each search starts where the previous match ended, so a name in the wrong place counts as
    // missing. An empty result means success; otherwise the returned message appears in the test's
    // output.
    auto inOrder = [&](const std::string& text) {
        size_t at = 0;
        for (const std::string& w : want) {
            const size_t found = text.find(w, at);
            if (found == std::string::npos) return "missing or out of order: " + w;
            at = found + w.size();
        }
        // The deleted name is looked for in the whole text, not just after the last match. The
        // explicit std::string on the returns keeps them all of one type, as a lambda with a
        // deduced return type requires.
        if (text.find("two.txt") != std::string::npos) return std::string("the deleted text");
        return std::string();
    };
    ASSERT_TRUE(h.SaveListAsTXT(&stats, Utf8ToU16(dir.File("s.txt"))));
    const std::string txt = U16ToUtf8(readUtf16(dir.File("s.txt")));
    EXPECT_EQ(inOrder(txt), "") << txt;
    EXPECT_NE(txt.find("Overall\t600"), std::string::npos) << txt;
    EXPECT_NE(txt.find("three.txt\t300"), std::string::npos) << txt;

    ASSERT_TRUE(h.SaveListAsXML(&stats, Utf8ToU16(dir.File("s.xml"))));
    const std::string xml = readText(dir.File("s.xml"));
    EXPECT_EQ(inOrder(xml), "") << xml;
    // Grid row 3 is written as Row_4, so the deleted row leaves a gap in the numbering instead of
    // shifting later rows.
    EXPECT_NE(xml.find("<Row_4>"), std::string::npos) << xml;

    TRtfWriter rtf;
    ASSERT_TRUE(h.SaveListAsRTF(&stats, Utf8ToU16(dir.File("s.rtf")), rtf));
    EXPECT_EQ(inOrder(readText(dir.File("s.rtf"))), "");

    ASSERT_TRUE(h.SaveListAsExcel(&stats, Utf8ToU16(dir.File("s.xlsx"))));
    const Vm_zip::TZipReader zip(dir.File("s.xlsx"));
    const std::vector<uint8_t> b = zip.ReadEntry(zip.Find("xl/sharedStrings.xml"));
    // The shared strings hold the texts in the order they were written, but not the numbers, which
    // are checked as cell values in the sheet below.
    EXPECT_EQ(inOrder(std::string(b.begin(), b.end())), "");
    const std::vector<uint8_t> sb = zip.ReadEntry(zip.Find("xl/worksheets/sheet1.xml"));
    const std::string sheet(sb.begin(), sb.end());
    EXPECT_NE(sheet.find("<v>600</v>"), std::string::npos);
    EXPECT_NE(sheet.find("<v>300</v>"), std::string::npos);
    EXPECT_EQ(sheet.find("<v>200</v>"), std::string::npos);
}

TEST_F(HolderExportTest, AWorkbookThatCannotBeSavedIsReportedOnce) {
    twoRows();
    // The folder does not exist, so the workbook has nowhere to go; the failure must come back as
    // false and as a single message.
    EXPECT_FALSE(h.SaveListAsExcel(&h.list, Utf8ToU16(dir.File("no/such/l.xlsx"))));
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
}

TEST_F(HolderExportTest, DetailsOfAListAndOfTheNotes) {
    twoRows();
    h.MainNotes().Add(u"a note");
    std::vector<std::u16string> series;
    const std::u16string base = Utf8ToU16(dir.File("run"));
    const TVMStringList list = h.ExportedDetailsOfAList(base, series, kListTypeWordlist, &h.list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Text(0), u"<Name=\"LIST\";Value=\"word list\">");
    // A null list makes the call export the main notes instead, whatever the list type says. Both
    // calls append their file name to the same series, which therefore ends with two.
    const TVMStringList notes =
        h.ExportedDetailsOfAList(base, series, kListTypeStatistics, nullptr);
    ASSERT_EQ(notes.Count(), 1);
    EXPECT_EQ(notes.Text(0), u"<Name=\"LIST\";Value=\"NOTES\">");
    ASSERT_EQ(series.size(), 2u);
    // The file name is the base, two underscores and the type's name in capitals.
    EXPECT_EQ(series[0], base + u"__WORD LIST.txt");
    EXPECT_TRUE(fs::exists(U16ToUtf8(series[0])));
    EXPECT_EQ(readUtf16(U16ToUtf8(series[1])), u"a note\r\n");
}

TEST_F(HolderExportTest, ExportAndFileInformationNames) {
    Velbuf::Library().SetText("UserReadWriteFolder", Utf8ToU16(dir.Path()));
    h.OpenedFilename = u"/x/results.lst";
    // The answer decides the result: No gives an empty name, Yes gives one.
    env.dialogs.answers = {TMsgResult::No};
    EXPECT_TRUE(h.SetupPlainTextExportFilename().empty());
    env.dialogs.answers = {TMsgResult::Yes};
    const std::string name = U16ToUtf8(h.SetupPlainTextExportFilename());
    // The name carries the time of the export, so only its shape can be checked. The whole name
    // has to match, so nothing, not even an extension, may follow the closing bracket.
    EXPECT_TRUE(std::regex_match(
        name,
        std::regex(".*/Prominor_results_VM8_\\(exported_\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d\\)")))
        << name;
    EXPECT_TRUE(std::regex_match(U16ToUtf8(h.FileInfoFilename()),
                                 std::regex("/x/results\\(\\d{4}\\)_FileInfo\\.txt")));

    // Without an opened file, the name is built from the suggested one and placed in the tool's
    // last opened folder.
    h.OpenedFilename.clear();
    h.SuggestedFilename = u"texts.lst";
    Velbuf::SetLastOpenedFolder(kToolProminor, Utf8ToU16(dir.Path()));
    const std::u16string info = h.FileInfoFilename();
    EXPECT_EQ(info.rfind(Utf8ToU16(dir.Path() + "/texts("), 0), 0u);
    TVMStringList files;
    // The number marks a file as found (1) or not found (0). The report puts the found ones first
    // and numbers each group from 1, so c.txt becomes 2 and b.txt starts again at 1.
    files.Add(u"/t/a.txt", 1);
    files.Add(u"/t/b.txt", 0);
    files.Add(u"/t/c.txt", 1);
    std::u16string opened;
    // This stands in for a real editor and only notes which file it was asked to open.
    TVelmorianholder::OnOpenInEditor = [&](const std::u16string& f, const std::u16string&) {
        opened = f;
    };
    ASSERT_TRUE(h.CopyFilenamesInfoToNotepad(files));
    // The callback is static and refers to a local string, so it is taken out before that string
    // goes.
    TVelmorianholder::OnOpenInEditor = nullptr;
    EXPECT_EQ(opened, info);
    EXPECT_EQ(readUtf16(U16ToUtf8(info)),
              u"2 found\r\n1\t/t/a.txt\r\n2\t/t/c.txt\r\n1 not found\r\n1\t/t/b.txt\r\n");
}

}  // namespace
