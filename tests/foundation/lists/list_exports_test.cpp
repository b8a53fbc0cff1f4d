/*
 * Runs a small sample list through the plain text, XML, Excel and RTF exports, checks the files
 * written, and checks how a concordance line is cut into sections. Whole-list exports go through
 * the holder; the file is then read back with small readers defined here, so a fault in the format
 * shows up as well as a wrong text. Some Excel tests feed single cells straight to the list's cell
 * writer: they define the formats first and close the book before reading its zip entries. The
 * section tests need no file and compare what is returned for a given datum.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/holder/holder_test_holder.h"
#include "foundation/lists/sort_and_tag_positions.h"
#include "foundation/text_reading/text_helpers.h"
#include "platform/excel/excel_workbook.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "support/scratch.h"
#include "word_number_list.h"

namespace {
using Lines = std::vector<std::u16string>;

// apple 5, fish & "chips" <b> 12 (a category), pear 3 (deleted: not exported).
void makeSample(TWordNumberList& l) {
    // The ampersand, quotes and angle brackets are there to need escaping in XML and to pass
    // unchanged in text and RTF. Rows count from 0 in the calls below, so 1 is the fish row and 2
    // the pear row.
    l.AddRow(u"apple", 5);
    l.AddRow(u"fish & \"chips\" <b>", 12);
    l.AddRow(u"pear", 3);
    l.SetACategoryString(1, Word_number_list::kSetCol, u"food");
    l.SetDeleted(2, true);
}

std::string fileText(const std::string& path) {
    const std::vector<uint8_t> b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}

// The list's text headers, then the lines of the holder's plain-text export (UTF-16
// with a byte-order mark, lines ended by CR LF).
Lines textLines(TWordNumberList& l, TVelmorianholder& holder, const std::string& path) {
    Lines lines;
    const TVMStringList headers = l.ExportAsTabDelimitedTextHeaders();
    for (const TVMStringItem& h : headers.Items()) lines.push_back(h.text);
    if (!holder.SaveListAsTXT(&l, Utf8ToU16(path))) return lines;
    const std::vector<uint8_t> b = ReadWholeFile(path);
    std::u16string text;
    // Skips the two mark bytes and joins each pair low byte first. The test on i + 1 keeps an odd
    // last byte from reading past the end.
    for (size_t i = 2; i + 1 < b.size(); i += 2)
        text.push_back(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    // A CR LF at the very end adds no empty line, because the position then equals the size and
    // the loop ends. Text without a final CR LF is kept as a last line: the count passed to substr
    // is then huge and is cut to what is left.
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find(u"\r\n", at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::u16string::npos) break;
        at = end + 2;
    }
    return lines;
}

// A minimal XML reader for the export's dialect: elements without attributes, text
// with the five entities and numeric references. Returns false with a reason on the
// first fault; fills the text of every element named `want`.
bool checkXml(const std::string& xml, const std::string& want, std::vector<std::string>& texts,
              std::string& why) {
    std::vector<std::string> open;
    size_t i = 0;
    std::string text;
    // The casts matter: isalpha and isalnum are undefined for a negative char, which a UTF-8 byte
    // can be. An empty name fails first, before its first letter is looked at.
    auto nameOk = [](const std::string& n) {
        if (n.empty() || !(isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_')) return false;
        for (char c : n)
            if (!(isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
                return false;
        return true;
    };
    while (i < xml.size()) {
        const char c = xml[i];
        if (c == '<') {
            const size_t close = xml.find('>', i);
            if (close == std::string::npos) return why = "unclosed tag", false;
            std::string tag = xml.substr(i + 1, close - i - 1);
            const bool closing = !tag.empty() && tag[0] == '/';
            if (closing) tag.erase(0, 1);
            if (!nameOk(tag)) return why = "bad name <" + tag + ">", false;
            if (closing) {
                if (open.empty() || open.back() != tag)
                    return why = "mismatched </" + tag + ">", false;
                // The text is cleared at every tag, so what is collected here is what stands since
                // the last one. That is the full text for an element without children, such as
                // Word.
                if (tag == want) texts.push_back(text);
                open.pop_back();
            } else {
                open.push_back(tag);
            }
            text.clear();
            i = close + 1;
        } else if (c == '&') {
            const size_t semi = xml.find(';', i);
            if (semi == std::string::npos) return why = "unended entity", false;
            // Numeric references are read as decimal and give one UTF-16 unit: 65 after the #
            // becomes A. An unlisted name fails rather than passing through, so an ampersand left
            // unescaped is caught.
            const std::string e = xml.substr(i + 1, semi - i - 1);
            if (e == "amp")
                text += '&';
            else if (e == "lt")
                text += '<';
            else if (e == "gt")
                text += '>';
            else if (e == "quot")
                text += '"';
            else if (e == "apos")
                text += '\'';
            else if (e.size() > 1 && e[0] == '#')
                text += U16ToUtf8(std::u16string(1, char16_t(std::stoi(e.substr(1)))));
            else
                return why = "unknown entity &" + e + ";", false;
            i = semi + 1;
        } else if (c == '>') {
            return why = "stray '>'", false;
        } else {
            text += c;
            ++i;
        }
    }
    if (!open.empty()) return why = "unclosed <" + open.back() + ">", false;
    return true;
}

// Returns 0 when the braces match, a positive depth when groups stay open, and -1 as soon as one
// closes too early. Skipping the character after a backslash keeps escaped braces out: {a\{b}
// gives 0.
int braceBalance(const std::string& rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;  // an escaped character or the first letter of a control word
            continue;
        }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}' && --depth < 0) return -1;
    }
    return depth;
}

std::string entryText(const Vm_zip::TZipReader& zip, const std::string& name) {
    const int32_t i = zip.Find(name);
    // A missing entry gives an empty string, in which any search for text fails. A test that
    // something is absent therefore first needs proof that the entry is there.
    if (i < 0) return {};
    const std::vector<uint8_t> b = zip.ReadEntry(i);
    return std::string(b.begin(), b.end());
}

TGrid_data_rec concLine(const std::u16string& line, int32_t centre, int32_t startColumn) {
    TGrid_data_rec d;
    d.kind = TGridDatumKind::ConcordanceLine;
    d.word = line;
    d.centre_position = centre;
    d.start_column = startColumn;
    d.row = 0;
    return d;
}
}  // namespace

TEST(ListExports, PlainTextLines) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TTinyHolder holder;
    TWordNumberList l(&holder);
    makeSample(l);
    // The total says 3 although two rows follow: the deleted row still counts in the list but is
    // not written. Each row ends with a tab, so apple, with no category, has two.
    const Lines want{
        u"<Name=\"LIST\";Value=\"word list\">",
        u"<Name=\"TOTAL ENTRIES\";Value=\"3\">",
        u"1\tapple\t5\t\t",
        u"2\tfish & \"chips\" <b>\t12\tfood\t",
    };
    EXPECT_EQ(textLines(l, holder, dir.File("l.txt")), want);
    TGrid_data_rec marked = l.DrawgridDataRec(1, 0);
    marked.in_angle_brackets = true;
    EXPECT_EQ(l.DoExportaCellToTXT(marked, 0, 1), u"<apple>");
}

TEST(ListExports, XmlIsWellFormedAndKeepsTheText) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TTinyHolder holder;
    TWordNumberList l(&holder);
    makeSample(l);
    ASSERT_TRUE(holder.SaveListAsXML(&l, Utf8ToU16(dir.File("l.xml"))));
    const std::string xml = fileText(dir.File("l.xml"));
    std::vector<std::string> words;
    std::string why;
    ASSERT_TRUE(checkXml(xml, "Word", words, why)) << why << "\n" << xml;
    // The outer quotes belong to the exported cell text, the inner ones to the word itself.
    // Comparing the whole vector also shows that the deleted row gave no third word.
    EXPECT_EQ(words, (std::vector<std::string>{"\"apple\"", "\"fish & \"chips\" <b>\""}));
    EXPECT_EQ(l.DoExportaCellToXML(l.DrawgridDataRec(2, 0), 0, 2), u"<Number>\"5\"</Number>");
}

TEST(ListExports, TheWorkbookOpensWithItsSheetsAndCells) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TTinyHolder holder;
    TWordNumberList l(&holder);
    makeSample(l);
    const std::string path = dir.File("list.xlsx");
    ASSERT_TRUE(holder.SaveListAsExcel(&l, Utf8ToU16(path)));
    Vm_zip::TZipReader zip(path);
    const std::string sheet1 = entryText(zip, "xl/worksheets/sheet1.xml");
    const std::string strings = entryText(zip, "xl/sharedStrings.xml");
    // Without this, the check below that A9 is absent would pass on an empty string. With headings
    // on row 6 the data take rows 7 and 8, so a third row would be at A9.
    ASSERT_FALSE(sheet1.empty());
    // Headings on row 6, the two rows below; the deleted row is not there.
    EXPECT_NE(sheet1.find("<c r=\"C7\""), std::string::npos) << sheet1;
    EXPECT_NE(sheet1.find("<v>5</v>"), std::string::npos);
    EXPECT_NE(sheet1.find("<v>12</v>"), std::string::npos);
    EXPECT_EQ(sheet1.find("<c r=\"A9\""), std::string::npos);
    EXPECT_NE(sheet1.find("<cols>"), std::string::npos);
    EXPECT_NE(strings.find("apple"), std::string::npos);
    EXPECT_NE(strings.find("fish &amp; \"chips\" &lt;b&gt;"), std::string::npos);
    EXPECT_NE(strings.find("Number"), std::string::npos);

    // A plot cell makes the positions sheet.
    {
        TExcelWorkbook book(dir.File("plot.xlsx"));
        book.AddSheet(u"Word list");
        l.DefineExcelFormats(book);
        EXPECT_EQ(l.ExcelColumnFormats().size(), 4u);
        EXPECT_EQ(book.Format(l.ExcelTextFormat()).numberFormat, "@");
        EXPECT_EQ(book.Format(l.ExcelNumberFormat()).numberFormat, "#,##0");
        EXPECT_EQ(book.Format(l.ExcelDefaultFormat()).numberFormat, "#,##0.00");
        TGrid_data_rec plot = l.DrawgridDataRec(1, 0);
        plot.kind = TGridDatumKind::Plot;
        plot.plot_marks = {3, 9};
        l.DoExportaCellToExcel(book, {1, 2, 1}, plot, 0, 1);
        EXPECT_TRUE(holder.ExcelPlotSheetMade());
        book.Close();
    }
    Vm_zip::TZipReader plotZip(dir.File("plot.xlsx"));
    EXPECT_NE(entryText(plotZip, "xl/worksheets/sheet1.xml").find("<c r=\"F2\""),
              std::string::npos);
    EXPECT_NE(entryText(plotZip, "xl/workbook.xml").find("name=\"positions\""), std::string::npos);
    const std::string sheet2 = entryText(plotZip, "xl/worksheets/sheet2.xml");
    EXPECT_NE(sheet2.find("<v>9</v>"), std::string::npos);
    EXPECT_NE(sheet2.find("<mergeCell "), std::string::npos);
}

TEST(ListExports, ExcelCellsGoOnOnANewSheetAfterTheLastRow) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TWordNumberList l;
    TExcelWorkbook book(dir.File("big.xlsx"));
    book.AddSheet(u"one");
    // The next cell starts in column 1 of the following row: from row 10 to row 11. From the last
    // allowed row it goes to row 1 of a sheet that is added on the spot, which is why the count
    // becomes 2.
    EXPECT_EQ(l.ExcelFileCell(book, 5, {3, 10, 1}), (TColRowAndSheet{1, 11, 1}));
    EXPECT_EQ(l.ExcelFileCell(book, 5, {1, Vm_excel::kMaxRows, 1}), (TColRowAndSheet{1, 1, 2}));
    EXPECT_EQ(book.SheetCount(), 2);
}

TEST(ListExports, RtfIsAValidDocument) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TTinyHolder holder;
    TWordNumberList l(&holder);
    makeSample(l);
    TRtfWriter rtf;
    ASSERT_TRUE(holder.SaveListAsRTF(&l, Utf8ToU16(dir.File("l.rtf")), rtf));
    const std::string doc = fileText(dir.File("l.rtf"));
    EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(braceBalance(doc), 0);
    EXPECT_EQ(doc.substr(doc.find_last_not_of("\r\n"), 1), "}");
    EXPECT_NE(doc.find("\\fs24"), std::string::npos);  // the first lines in 12 points
    EXPECT_NE(doc.find("\\fs20"), std::string::npos);  // data in 10 points
    EXPECT_NE(doc.find("fish & \"chips\" <b>"), std::string::npos);
    EXPECT_EQ(doc.find("pear"), std::string::npos);
    EXPECT_EQ(rtf.ParagraphCount(), 5);  // three lines, two rows
}

TEST(ConcordanceLines, ThreeSectionsKeepTheWantedCharacters) {
    TWordNumberList l(nullptr, kListTypeConcordance);
    const std::u16string line = u"the cat sat on the mat";
    struct Case {
        int32_t chars, startColumn;
        const char16_t *left, *centre, *right;
    };
    // The number of characters is shared between both sides, without the node: 8 gives 4 to the
    // left and 4 to the right. 0 means no limit. The start column cuts only the left side: 4 drops
    // the first four characters, "the ", and 2 leaves "e cat ".
    const Case cases[] = {
        {0, 0, u"the cat ", u"sat", u" on the mat"},
        {8, 0, u"cat ", u"sat", u" on "},
        {0, 4, u"cat ", u"sat", u" on the mat"},
        {0, 2, u"e cat ", u"sat", u" on the mat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chars << " " << c.startColumn);
        l.conc_characters_for_text_only = c.chars;
        const TThreeSectionsOFConcLine s = l.ConcLinein3Sections(concLine(line, 8, c.startColumn));
        EXPECT_EQ(s.left, c.left);
        EXPECT_EQ(s.centre, c.centre);
        EXPECT_EQ(s.right, c.right);
    }
    l.conc_characters_for_text_only = 0;
    EXPECT_EQ(l.DoExportaCellToTXT(concLine(line, 8, 0), 0, 1), line);
    EXPECT_EQ(l.ConcCharactersToExport(true, 99), 0);
    EXPECT_EQ(l.ConcCharactersToExport(false, 99), 99);
}

// A list whose lines have a sort-and-tag list: the node word's position there.
class TTaggedLines : public TWordNumberList {
public:
    TTaggedLines() : TWordNumberList(nullptr, kListTypeConcordance) {}
    // The cutting gets the positions from the list through this method, so handing out the member
    // here is enough to bring the tag lookup into play. The member lives as long as the list.
    TVMBaseDataClass* SortAndTagList() override { return &positions; }
    void AddPosition(int32_t span, int32_t start, bool isTag) {
        auto e = std::make_unique<TSortAndTagPosEntry>(&positions);
        e->span_position = span;
        e->start = start;
        e->is_tag = isTag;
        positions.Add(std::move(e));
    }
    TVMBaseDataClass positions{nullptr, &EntryClassOf<TSortAndTagPosEntry>, 10, 10, 1};
};

TEST(ConcordanceLines, ThreeSectionsCentreOnTheNonTagNodeOfTheSortAndTagList) {
    TTaggedLines l;
    const std::u16string line = u"the cat <b>sat on the mat";
    // The datum's centre is the tag before the node; the node word starts at 11.
    EXPECT_EQ(l.ConcLinein3Sections(concLine(line, 8, 0)).centre, u"<b>sat");
    // Span 50 is the node and 49 the word before it. The node has two entries, the tag at 8 and
    // the word at 11; the one that is not a tag wins, which moves the tag into the left part.
    l.AddPosition(49, 4, false);
    l.AddPosition(50, 8, true);
    l.AddPosition(50, 11, false);
    const TThreeSectionsOFConcLine s = l.ConcLinein3Sections(concLine(line, 8, 0));
    EXPECT_EQ(s.left, u"the cat <b>");
    EXPECT_EQ(s.centre, u"sat");
    EXPECT_EQ(s.right, u" on the mat");
}

TEST(ConcordanceLines, SpanSectionsStopAtTheWantedSpans) {
    TWordNumberList l(nullptr, kListTypeConcordance);
    // Index 50 is the node, lower numbers lie to the left. Words exist beyond the range as well, b
    // at 47 and mat at 53, but only 48 to 52 were asked for and those two stay empty.
    const TAllConcSpanSectionsOFConcLine s =
        l.ConcLineinAllSections(concLine(u"a b the cat sat on the mat", 12, 0), 48, 52);
    EXPECT_EQ(s[50], u"sat");
    EXPECT_EQ(s[49], u"cat");
    EXPECT_EQ(s[48], u"the");
    EXPECT_EQ(s[47], u"");
    EXPECT_EQ(s[51], u"on");
    EXPECT_EQ(s[52], u"the");
    EXPECT_EQ(s[53], u"");
}

TEST(ListExports, TimelineCellsGoToASheetNamedAfterTheTimelineList) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TVMBaseHolder holder;
    TWordNumberList l(&holder);
    l.AddRow(u"peace", 4);
    const std::string path = dir.File("timeline.xlsx");
    {
        TExcelWorkbook book(path);
        book.AddSheet(u"Word list");
        l.DefineExcelFormats(book);
        TGrid_data_rec d = l.DrawgridDataRec(1, 0);
        d.kind = TGridDatumKind::Timeline;
        d.timeline_record.period_counts = {{2, 10}, {0, 0}, {5, 20}};
        l.DoExportaCellToExcel(book, {2, 5, 1}, d, 0, 1);
        d.timeline_record.period_counts = {{1, 10}, {0, 0}, {3, 20}};
        // Each of the two data rows gets a block of its own on the timeline sheet, three rows
        // apart: row 0 starts at 2, row 1 at 2 + 3 = 5, with row 4 left as a gap.
        l.DoExportaCellToExcel(book, {2, 6, 1}, d, 1, 1);
        EXPECT_TRUE(holder.ExcelTimelineSheetMade());
        EXPECT_EQ(book.SheetName(2), u"Database Timeline");
        book.Close();
    }
    Vm_zip::TZipReader zip(path);
    const std::string sheet2 = entryText(zip, "xl/worksheets/sheet2.xml");
    // Row 0: its words per period in row 2, its hits in row 3; data row 1 in row 5.
    EXPECT_NE(sheet2.find("<c r=\"F2\""), std::string::npos);
    EXPECT_NE(sheet2.find("<c r=\"F3\""), std::string::npos);
    EXPECT_EQ(sheet2.find("<c r=\"A4\""), std::string::npos);
    EXPECT_NE(sheet2.find("<c r=\"F5\""), std::string::npos);
    EXPECT_NE(entryText(zip, "xl/worksheets/sheet1.xml").find("<c r=\"G2\""), std::string::npos);
}

namespace {
struct TSpanHolder : TVMBaseHolder {
    // 48 to 52 is two words either side of the node at 50, five sections in all.
    uint16_t CurrentContextSpans() const override { return PackContextSpans(48, 52); }
};

// The widths of sheet 1's columns, by column.
std::map<int32_t, std::string> columnWidths(const std::string& path) {
    Vm_zip::TZipReader zip(path);
    const std::string sheet = entryText(zip, "xl/worksheets/sheet1.xml");
    std::map<int32_t, std::string> widths;
    // The space after col keeps the enclosing cols element from matching.
    for (size_t at = sheet.find("<col "); at != std::string::npos;
         at = sheet.find("<col ", at + 1)) {
        const size_t min = sheet.find("min=\"", at) + 5;
        const size_t max = sheet.find("max=\"", at) + 5;
        const size_t w = sheet.find("width=\"", at) + 7;
        const int32_t first = std::stoi(sheet.substr(min));
        const int32_t last = std::stoi(sheet.substr(max));
        // One element can cover a run of columns, from min to max, so its width is entered for
        // each. stoi stops at the closing quote, which lets the numbers be read without cutting
        // them out.
        for (int32_t c = first; c <= last; ++c) widths[c] = sheet.substr(w, sheet.find('"', w) - w);
    }
    return widths;
}
}  // namespace

TEST(ListExports, ASplitConcordanceColumnTakesAsManyWidthsAsItsCells) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TVMExportRec e;
    e.separate_conc_columns = true;
    // The export settings reach the holder through the shared buffer: they are stored there first,
    // then CheckExportSettings fetches them. In the other order the holder would not see the
    // split.
    Velbuf::SetExportSettings(e.FixedPart());
    TSpanHolder holder;
    holder.CheckExportSettings();
    TWordNumberList l(&holder);
    l.ChangeListType(kListTypeConcordance);
    l.AddRow(u"a cat sat", 1);
    const std::string path = dir.File("split.xlsx");
    {
        TExcelWorkbook book(path);
        book.AddSheet(u"Concordance");
        l.DefineExcelFormats(book);
        book.Close();
    }
    // Column 1 the row number, 2 to 6 the five sections L2 to R2, then one column
    // for each further heading.
    const std::map<int32_t, std::string> widths = columnWidths(path);
    ASSERT_FALSE(widths.empty());
    // One heading becomes five columns, which adds four to the heading count. rbegin gives the
    // highest column, since the map is sorted by column.
    EXPECT_EQ(widths.rbegin()->first, l.GridHeadings().Count() + 4);
    EXPECT_EQ(l.ExcelColumnFormats().size(), static_cast<size_t>(l.GridHeadings().Count() + 4));
}
