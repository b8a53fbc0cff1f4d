// Concordance lines exported in span sections (text and workbook) and as workbook
// cells with their markup escaped.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "concordance/quindle_holder.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/excel/excel_workbook.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "support/scratch.h"

namespace {

// "<left> cat <right>" with the node at its place.
TQuindleEntryRec line(const std::u16string& left, const std::u16string& right) {
    TQuindleEntryRec r;
    r.conc_line = left + u" cat " + right;
    // One more than the left text, for the space before the node. No positions are recorded for
    // the neighbours, so the words in the exported columns can only come from the text of the
    // line.
    r.midpoint = static_cast<int16_t>(left.size() + 1);
    r.hit_characters = 3;
    r.fixed_sort_positions[50 - kFirstFixedPosition] = {0, 3, 0, 0};
    r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
    return r;
}

std::vector<std::u16string> utf16Lines(const std::string& path) {
    const std::vector<uint8_t> b = ReadWholeFile(path);
    std::u16string text;
    // A file without the little-endian UTF-16 mark gives no lines at all, so a wrong encoding
    // shows up as a wrong line count in the caller.
    if (b.size() < 2 || b[0] != 0xFF || b[1] != 0xFE) return {};
    // Bytes are taken in pairs, the low one first; the bound i + 1 leaves out an odd last byte.
    for (size_t i = 2; i + 1 < b.size(); i += 2)
        text.push_back(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    std::vector<std::u16string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find(u"\r\n", at);
        // For a last line without CR LF, end is npos and end - at is far larger than the rest;
        // substr cuts it to what is there, so the line is kept before the loop breaks. A file
        // ending in CR LF adds no empty line.
        lines.push_back(text.substr(at, end - at));
        if (end == std::u16string::npos) break;
        at = end + 2;
    }
    return lines;
}

class ConcordanceExport : public ::testing::Test {
protected:
    ConcordanceExport() : handler(1033, 1252) {
        holder = std::make_unique<T_WholeQuindleHolder>(nullptr, nullptr, &handler, nullptr);
        holder->fSettings.Set<int16_t>(1704, 2);  // collocates L2 to R2
        holder->fSettings.Set<int16_t>(1706, 2);
        holder->fSWs->AddedSearchWords(u"cat");
    }
    TConcordanceList& list() { return *holder->fConcordanceList; }
    void add(TQuindleEntryRec r) {
        list().Add(std::make_unique<TConcordanceEntry>(&list(), std::move(r)));
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    // Declared before holder, which is given its address. Members are destroyed in reverse order,
    // so the handler is still there while the holder is taken down.
    TTextTagHandler handler;
    std::unique_ptr<T_WholeQuindleHolder> holder;
};

TEST_F(ConcordanceExport, TextFileHasThreeHeadingLinesAndANumberedLinePerLine) {
    // Tried before any line is added: a list without lines refuses to export.
    EXPECT_FALSE(list().ExportedInColumnsTo(Utf8ToU16(dir.File("empty.txt"))));
    add(line(u"a big", u"sat down"));
    add(line(u"the", u"ran"));
    const std::string path = dir.File("columns.txt");
    ASSERT_TRUE(list().ExportedInColumnsTo(Utf8ToU16(path))) << list().LastError();
    const std::vector<std::u16string> lines = utf16Lines(path);
    ASSERT_EQ(lines.size(), 5u);  // three headings, two lines
    EXPECT_EQ(lines[0].find(u": concordance ("), lines[0].find(u':')) << U16ToUtf8(lines[0]);
    EXPECT_EQ(lines[1], u"Search word: cat");
    EXPECT_EQ(lines[2], std::u16string(60, u'*'));
    // The line number, then one column for each place from L2 to R2.
    EXPECT_EQ(lines[3], u"1\ta\tbig\tcat\tsat\tdown");
    // A missing word keeps its tab: L2 is empty before "the" and R2 after "ran", so the node stays
    // in the same column on every line.
    EXPECT_EQ(lines[4], u"2\t\tthe\tcat\tran\t");
    const TVMStringList details = list().DetailsOfCurrentSettings();
    ASSERT_GT(details.Count(), 0);
    // The search word closes the list of settings too, in the same words as the second heading of
    // the exported file.
    EXPECT_EQ(details.Text(details.Count() - 1), u"Search word: cat");
}

TEST_F(ConcordanceExport, WorkbookOfSectionsAndEscapedCells) {
    add(line(u"1 < 2 &", u"<b>"));
    const std::string path = dir.File("columns.xlsx");
    // The same call as for the text file; the extension of the path is what asks for a workbook.
    ASSERT_TRUE(list().ExportedInColumnsTo(Utf8ToU16(path))) << list().LastError();
    Vm_zip::TZipReader zip(path);
    const int32_t sheet = zip.Find("xl/worksheets/sheet1.xml");
    // Find gives a negative number for a name that is not in the zip, so this shows that the
    // worksheet was written.
    ASSERT_GE(sheet, 0);

    // One cell: the markup of the line stays text; only the hit is bold.
    const std::string cellPath = dir.File("cell.xlsx");
    {
        TExcelWorkbook book(cellPath);
        book.AddSheet(u"Concordance");
        // The formats are set up in the book before a cell is exported, as the cell's bold hit
        // relies on them.
        list().DefineExcelFormats(book);
        list().ExportConcLineToExcel(book, list().DrawgridDataRec(1, 0), {1, 1, 1});
        // The book must be finished on disk before the reader below opens the same path.
        book.Close();
    }
    Vm_zip::TZipReader cells(cellPath);
    // An xlsx file can keep cell texts in this shared part, so the escaped line is looked for here
    // and not in the worksheet.
    const std::vector<uint8_t> bytes = cells.ReadEntry(cells.Find("xl/sharedStrings.xml"));
    const std::string strings(bytes.begin(), bytes.end());
    EXPECT_NE(strings.find("1 &lt; 2 &amp;"), std::string::npos) << strings;
    EXPECT_NE(strings.find("&lt;b&gt;"), std::string::npos) << strings;
    // The line's own markup is stored as escaped text, so an unescaped bold element can only be
    // formatting.
    EXPECT_NE(strings.find("<b/>"), std::string::npos) << strings;  // the bold hit
}

TEST_F(ConcordanceExport, NeverOverOneOfItsTexts) {
    const std::string source = dir.File("source.txt");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the export is tried.
    std::ofstream(source, std::ios::binary) << "the cat sat";
    TQuindleFilenamelist& files = *holder->fTextFilesWithSearchWord;
    // Registers the path as one of the concordance's texts; this entry is what the export can
    // compare its target with.
    files.Add(
        std::make_unique<TQuindleFilenameEntry>(&files, 11, Utf8ToU16(source), 0.0,
                                                TQuindleFilenamelist::kMinStreamVersion, 1, 0),
        nullptr);
    // A line is needed here, since an empty list refuses any export and the test would pass for
    // the wrong reason.
    add(line(u"the", u"sat"));
    EXPECT_FALSE(list().ExportedInColumnsTo(Utf8ToU16(source)));
    const std::vector<uint8_t> b = ReadWholeFile(source);
    // The refusal has to come before the target is opened for writing, since opening alone could
    // empty the text.
    EXPECT_EQ(std::string(b.begin(), b.end()), "the cat sat");
}

}  // namespace
