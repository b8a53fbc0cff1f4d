/*
 * Writes workbooks into a scratch folder and then looks at what is on disk, chiefly by reading XML
 * parts out of the saved zip. The target appears only at Close, so its entries are read after that
 * call. The cases cover contents and formats, Excel's limits with the report of what was clipped,
 * failed and abandoned saves, and how long a sheet can still be renamed.
 */
#include "platform/excel/excel_workbook.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/excel/excel_rich_text.h"
#include "support/scratch.h"

namespace {

// One entry of a zip file as text; "" when missing.
std::string zipEntry(const std::string& path, const char* name) {
    // A file that cannot be opened gives an empty string, on which a search for expected text
    // fails. A check that some text is absent would pass on it, so such checks need a positive one
    // on the same part beside them.
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) return {};
    std::string out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, name, 0)) {
            // The buffer takes the uncompressed size, then shrinks to what was really read; a read
            // error, reported as -1, leaves it empty.
            out.resize(st.size);
            const zip_int64_t n = zip_fread(f, out.data(), st.size);
            out.resize(n < 0 ? 0 : static_cast<size_t>(n));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// Sorted because a directory iterator promises no order, and callers compare the whole list.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The target's path comes from dir, so dir must be declared before it. The framework builds a new
// fixture for each test, so no test sees another's files.
class ExcelWorkbookTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
    TScratchDir dir;
    std::string target = dir.File("out.xlsx");

    std::string entry(const char* name) const { return zipEntry(target, name); }
};

// A macro, so that a failure is reported at the caller's line; the needle is added because the
// standard message would show only positions.
#define EXPECT_HAS(haystack, needle) \
    EXPECT_NE((haystack).find(needle), std::string::npos) << "missing: " << (needle)

TEST_F(ExcelWorkbookTest, WritesSheetsCellsStringsMergesAndFormatsThatUnzip) {
    {
        TExcelWorkbook wb(target);
        const int32_t words = wb.AddSheet(u"Words");
        const int32_t other = wb.AddSheet(u"Z\u00fcrich \u4e2d");
        // Sheet numbers start at 1, as do rows and columns.
        EXPECT_EQ(words, 1);
        EXPECT_EQ(other, 2);
        const int32_t sci = wb.NumberFormat("0.000E+00");
        TExcelFormat title;
        title.bold = true;
        title.fontSize = 14;
        const int32_t titleFormat = wb.DefinedFormatNum0Based(title);

        // After the sheet come first row, first column, last row and last column: 1, 1, 1, 4 is
        // A1:D1.
        EXPECT_TRUE(wb.MergeCells(words, 1, 1, 1, 4, u"Title row", titleFormat));
        EXPECT_TRUE(wb.WriteText(words, 2, 1, u"Gr\u00f6\u00dfe \u4e2d\u6587 \U0001F600"));
        EXPECT_TRUE(wb.WriteNumber(words, 2, 2, 1234.5, sci));
        EXPECT_TRUE(wb.WriteNumber(words, 2, 3, 42));
        EXPECT_TRUE(wb.WriteHtmlText(words, 3, 1,
                                     u"left <font color = \"#FF0000\">hit</font> right &lt;x&gt;"));
        EXPECT_TRUE(wb.WriteRichText(words, 3, 2,
                                     {{u"plain ", Vm_excel::kNoColour, false, false},
                                      {u"strong", 0x00FF0000 /* blue */, true, false}}));
        // Black is a colour of its own, not "unset": it must win over the cell's red.
        TExcelFormat redText;
        redText.fontColour = 0x0000FF;
        EXPECT_TRUE(wb.WriteRichText(
            words, 3, 3,
            {{u"black", 0x000000, false, false}, {u" and red", Vm_excel::kNoColour, false, true}},
            wb.DefinedFormatNum0Based(redText)));
        EXPECT_TRUE(wb.SetColumnWidth(words, 3, 30));
        EXPECT_TRUE(wb.WriteText(other, 5, 2, u"second sheet"));
        EXPECT_FALSE(std::filesystem::exists(target));
        wb.Close();
        EXPECT_FALSE(wb.ClipReport().Any());
    }
    // Comparing the whole folder also proves that no temporary file stays behind after a good
    // save.
    EXPECT_EQ(filesIn(dir.Path()), std::vector<std::string>{"out.xlsx"});

    const std::string book = entry("xl/workbook.xml");
    EXPECT_HAS(book, "name=\"Words\"");
    EXPECT_HAS(book, "name=\"Z\xc3\xbcrich \xe4\xb8\xad\"");

    const std::string sheet1 = entry("xl/worksheets/sheet1.xml");
    EXPECT_HAS(sheet1, "<mergeCell ref=\"A1:D1\"/>");
    // B2 was written with a format and carries a style attribute; C2 had none, so its value
    // follows the reference directly.
    EXPECT_HAS(sheet1, "<c r=\"B2\" s=\"");
    EXPECT_HAS(sheet1, "<v>1234.5</v>");
    EXPECT_HAS(sheet1, "<c r=\"C2\"><v>42</v></c>");
    // The search text ends at the point, which leaves the digits of the fraction open.
    EXPECT_HAS(sheet1, "<col min=\"3\" max=\"3\" width=\"30.");
    // Type s means that the cell holds an index into the shared strings, so the texts themselves
    // are looked for in that part.
    EXPECT_HAS(entry("xl/worksheets/sheet2.xml"), "<c r=\"B5\" t=\"s\">");

    const std::string strings = entry("xl/sharedStrings.xml");
    EXPECT_HAS(strings, "<t>Title row</t>");
    // The literal is split after the sharp s, since the e would otherwise count as a hex digit of
    // the escape.
    EXPECT_HAS(strings,
               "Gr\xc3\xb6\xc3\x9f"
               "e \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80");
    // The file puts alpha first, then red, green and blue, while the code's colours have red in
    // the low byte: 0x0000FF becomes FFFF0000 and 0x00FF0000 becomes FF0000FF.
    EXPECT_HAS(strings, "<color rgb=\"FFFF0000\"/>");
    EXPECT_HAS(strings, "<t>hit</t>");
    // Without the attribute a reader may drop the blank at the start of this run, and the words
    // would touch.
    EXPECT_HAS(strings, "<t xml:space=\"preserve\"> right &lt;x&gt;</t>");
    EXPECT_HAS(strings, "<color rgb=\"FF0000FF\"/>");
    EXPECT_HAS(strings, "<t>strong</t>");
    EXPECT_HAS(strings, "<color rgb=\"FF000000\"/>");
    EXPECT_HAS(entry("xl/styles.xml"), "formatCode=\"0.000E+00\"");
}

TEST_F(ExcelWorkbookTest, WritesBeyondExcelsLastRowOrColumnAreRefusedAndReported) {
    TExcelWorkbook wb(target);
    const int32_t s = wb.AddSheet();
    // The last column is XFD, number 16384; a write there succeeds and the next column is refused.
    EXPECT_TRUE(wb.WriteNumber(s, 1, Vm_excel::kMaxColumns, 1));
    EXPECT_FALSE(wb.WriteNumber(s, 1, Vm_excel::kMaxColumns + 1, 1));
    EXPECT_TRUE(wb.WriteText(s, Vm_excel::kMaxRows, 1, u"last row"));
    EXPECT_FALSE(wb.WriteText(s, Vm_excel::kMaxRows + 1, 1, u"past it"));
    EXPECT_FALSE(wb.WriteText(s, 0, 1, u"row 0"));
    EXPECT_FALSE(wb.WriteHtmlText(s, 2, 0, u"<b>col 0</b>"));
    EXPECT_FALSE(wb.SetColumnWidth(s, Vm_excel::kMaxColumns + 1, 10));
    // A merge running past the last column is cut there.
    EXPECT_FALSE(
        wb.MergeCells(s, 3, Vm_excel::kMaxColumns - 1, 3, Vm_excel::kMaxColumns + 5, u"m"));
    // One over an earlier merge is not made; its text still lands in its first cell.
    EXPECT_TRUE(wb.MergeCells(s, 5, 1, 6, 3, u"first"));
    EXPECT_FALSE(wb.MergeCells(s, 6, 3, 7, 4, u"second"));
    // False does not mean that nothing was written: the text is stored cut to 32767 characters,
    // and infinity is stored as the text INF.
    EXPECT_FALSE(wb.WriteText(s, 8, 1, std::u16string(40000, u'a')));
    EXPECT_FALSE(wb.WriteNumber(s, 9, 1, std::numeric_limits<double>::infinity()));

    const TExcelClipReport& r = wb.ClipReport();
    // The four are one column too far, one row too far, row 0 and column 0. The refused column
    // width has a counter of its own.
    EXPECT_EQ(r.cellsOutside, 4);
    EXPECT_EQ(r.columnsOutside, 1);
    EXPECT_EQ(r.mergesClipped, 1);
    EXPECT_EQ(r.mergesRefused, 1);
    EXPECT_EQ(r.textsShortened, 1);
    EXPECT_EQ(r.numbersNotFinite, 1);
    EXPECT_HAS(r.Text(), "4 cells beyond Excel's last row or column left out");
    wb.Close();

    const std::string sheet = entry("xl/worksheets/sheet1.xml");
    EXPECT_HAS(sheet, "<c r=\"XFD1\"><v>1</v></c>");
    EXPECT_HAS(sheet, "r=\"A1048576\"");
    // XFE would be the column after the last one, so it must not turn up in a cell, a width or a
    // merge.
    EXPECT_EQ(sheet.find("XFE"), std::string::npos);
    EXPECT_HAS(sheet, "<mergeCell ref=\"XFC3:XFD3\"/>");
    EXPECT_HAS(sheet, "<mergeCell ref=\"A5:C6\"/>");
    EXPECT_EQ(sheet.find("C6:D7"), std::string::npos);
    const std::string strings = entry("xl/sharedStrings.xml");
    EXPECT_HAS(strings, "<t>" + std::string(32767, 'a') + "</t>");
    EXPECT_HAS(strings, "<t>INF</t>");
}

TEST_F(ExcelWorkbookTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    { std::ofstream(target) << "old"; }
    TExcelWorkbook wb(target);
    wb.WriteText(wb.AddSheet(), 1, 1, u"new");
    // The test does not know the temporary name, so it takes the one file that is not the target;
    // it has to exist before Close for this to work.
    std::string temp;
    for (const std::string& n : filesIn(dir.Path()))
        if (n != "out.xlsx") temp = dir.File(n);
    ASSERT_FALSE(temp.empty());
    // A folder in the way of the temporary file makes the write fail.
    std::filesystem::remove(temp);
    std::filesystem::create_directory(temp);
    EXPECT_THROW(wb.Close(), EExcelError);
    // A failed Close still ends the workbook, so the write further down throws instead of adding
    // to a book that can no longer be saved.
    EXPECT_FALSE(wb.IsOpen());
    // The folder put in the way is gone as well, so the cleanup removes whatever bears the
    // temporary name.
    EXPECT_EQ(filesIn(dir.Path()), std::vector<std::string>{"out.xlsx"});
    std::ifstream in(target);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");
    EXPECT_THROW(wb.WriteText(1, 1, 1, u"x"), EExcelError);
}

TEST_F(ExcelWorkbookTest, AWorkbookNotClosedLeavesNothing) {
    {
        TExcelWorkbook wb(target);
        wb.WriteText(wb.AddSheet(), 1, 1, u"never saved");
    }
    // Leaving the scope without Close discards the temporary file and never creates the target.
    EXPECT_TRUE(filesIn(dir.Path()).empty());
}

TEST_F(ExcelWorkbookTest, SheetsAreNamedUniquelyAndOnlyBeforeTheyHoldCells) {
    TExcelWorkbook wb(target);
    EXPECT_EQ(wb.AddSheet(), 1);
    EXPECT_EQ(wb.SheetName(1), u"Sheet1");
    wb.AddSheet(u"TEXT.TXT");
    wb.AddSheet(u"text.txt");
    // Differs from sheet 2 only in case, so it gets a number but keeps its own spelling.
    EXPECT_EQ(wb.SheetName(3), u"text.txt (2)");
    // A renamed sheet gives its old name back.
    EXPECT_EQ(wb.NameSheet(2, u"Frequency"), u"Frequency");
    EXPECT_EQ(wb.NameSheet(3, u"Text.txt"), u"Text.txt");
    EXPECT_EQ(wb.NameSheet(1, u"frequency"), u"frequency (2)");
    // Column widths do not fix a name; a cell does, on that sheet and those before it.
    wb.SetColumnWidthPixels(2, 1, 144, 144);
    EXPECT_EQ(wb.NameSheet(2, u"Alphabetical"), u"Alphabetical");
    wb.WriteText(2, 1, 1, u"x");
    EXPECT_THROW(wb.NameSheet(1, u"late"), EExcelError);
    EXPECT_THROW(wb.NameSheet(2, u"late"), EExcelError);
    EXPECT_EQ(wb.NameSheet(3, u"Details"), u"Details");
    // A wrong sheet or format number throws, unlike a cell outside the limits, which returns false
    // and is counted.
    EXPECT_THROW(wb.WriteText(4, 1, 1, u"no such sheet"), EExcelError);
    EXPECT_THROW(wb.WriteText(1, 1, 1, u"no such format", 99), EExcelError);

    TExcelFormat f;
    f.numberFormat = "#,##0";
    f.align = TExcelAlign::Right;
    const int32_t n = wb.DefinedFormatNum0Based(f);
    // Equal formats share one number. The next call asks for the same number format without right
    // alignment, which is a different format and gets the next number.
    EXPECT_EQ(wb.DefinedFormatNum0Based(f), n);
    EXPECT_EQ(wb.NumberFormat("#,##0"), n + 1);
    EXPECT_EQ(wb.Format(n), f);
    wb.Close();

    const std::string book = entry("xl/workbook.xml");
    const size_t a = book.find("name=\"frequency (2)\"");
    const size_t b = book.find("name=\"Alphabetical\"");
    const size_t c = book.find("name=\"Details\"");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    ASSERT_NE(c, std::string::npos);
    // Sheets stand in the book by number, whatever the order in which they were named.
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_HAS(entry("xl/worksheets/sheet2.xml"), "<col min=\"1\" max=\"1\" width=\"");
}

}  // namespace
