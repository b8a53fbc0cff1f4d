// The Excel cell exports of TVMBaseLemmaMatchCapableList: formats, column widths,
// heading, text, number, plot and timeline cells. RTF, plain text and XML cells are in
// list_text_exports.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/lists/lemma_match_capable_list.h"
#include "foundation/lists/list_texts.h"
#include "foundation/text_reading/text_helpers.h"
#include "platform/excel/excel_workbook.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace {
constexpr int32_t kMainSheet = 1;
constexpr int32_t kDetailsSheet = 2;
constexpr int32_t kNoteRow = 2;
constexpr int32_t kPlotNoteColumn = 6;
constexpr int32_t kTimelineNoteColumn = 7;
// With the row number in column 1 and the file name in column 2, marks fill columns 3 to 16384,
// the last one a sheet has: 2 + 16382 = 16384.
constexpr int32_t kMaxPlotPositions = 16382;
constexpr int32_t kMaxTimelinePeriods = 16384;
constexpr double kExtraColumnWidth = 12;
constexpr double kTimelinePeriodWidth = 50;

// The style's word colours: black on no fill.
const TExcelStyleColours kStyleColours{0, static_cast<int32_t>(Vm_excel::kNoColour)};

// The text helpers' format requests, made into the workbook's formats.
class TWorkbookFormats : public IExcelFormatWriter {
public:
    TWorkbookFormats(TExcelWorkbook& book, double fontSize) : fBook(book), fFontSize(fontSize) {}
    int32_t DefinedFormatNum0Based(const TExcelFormatRequest& r) override {
        TExcelFormat f;
        f.numberFormat = U16ToUtf8(r.formatText);
        // Alignment 1 is left; every other value falls to right.
        f.align = r.alignment == 1 ? TExcelAlign::Left : TExcelAlign::Right;
        f.fontColour = static_cast<uint32_t>(r.textColour);
        f.background = static_cast<uint32_t>(r.background);
        f.fontSize = fFontSize;
        return fBook.DefinedFormatNum0Based(f);
    }

private:
    TExcelWorkbook& fBook;
    double fFontSize;
};

double textSettingsFontSize() {
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    return ts.FontSize();
}

// The mask drops the top byte, so the result has exactly six digits and, with the closing zero,
// fits the eight-byte buffer. For example 0xFF00000A gives "00000A".
std::u16string hex6(uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return Utf8ToU16(buf);
}

// The text is escaped before it goes between the tags, so a "<" or "&" in a word shows as a
// character and is not read as markup.
std::u16string fontElement(const TGridTextSegment& s) {
    return u"<font color = \"#" + hex6(s.colour) + u"\">" + Text_helpers::HTMLEscaped(s.text) +
           u"</font>";
}

std::u16string u16(const char* s) { return Utf8ToU16(s); }
}  // namespace

// The order matters: the default format has to exist before the last call, which first fills every
// column format with it. The other cell exports use the numbers stored here, which are -1 until
// this has run.
void TVMBaseLemmaMatchCapableList::DefineExcelFormats(TExcelWorkbook& book) {
    const double fontSize = textSettingsFontSize();
    TWorkbookFormats writer(book, fontSize);
    fExcelDefaultFormat = Text_helpers::DefineExcelTwoDecimalsFormat(writer, kStyleColours);
    TExcelFormat number;
    number.numberFormat = "#,##0";
    number.align = TExcelAlign::Right;
    number.fontColour = static_cast<uint32_t>(kStyleColours.wordColour);
    number.background = static_cast<uint32_t>(kStyleColours.wordBackground);
    number.fontSize = fontSize;
    fExcelNumberFormat = book.DefinedFormatNum0Based(number);
    // Copying the number format keeps font size and colours the same for both, so only the format
    // code and the alignment differ. "@" is Excel's text format: a word made of digits stays as
    // written.
    TExcelFormat text = number;
    text.numberFormat = "@";
    text.align = TExcelAlign::Left;
    fExcelTextFormat = book.DefinedFormatNum0Based(text);
    GetExtraColsAndDefineXLColWidthsAndColFormats(book);
}

// Walks the headings with two counters: i is the heading's place in the list, excelCol the place
// on the sheet. They part company as soon as a column is left out or a concordance line is split.
// Column formats are stored by i, because DoExportaCellToExcel looks them up by heading, while
// widths are set by excelCol.
int32_t TVMBaseLemmaMatchCapableList::GetExtraColsAndDefineXLColWidthsAndColFormats(
    TExcelWorkbook& book) {
    const TVMBaseHolder* holder = Patrao();
    int32_t extra = 0;
    // A concordance line split into sections needs one column per section, and the heading already
    // supplies one. Sections 48 to 52 make five columns, so extra is 52 - 48 = 4. The max keeps
    // extra at 0 if the bounds are reversed.
    if (ListType() == kListTypeConcordance && holder && holder->ExportsConcInSpanSections())
        extra = std::max(0, holder->RightmostSection() - holder->LeftmostSection());
    const TGridHeaderList& headings = GridHeadings();
    // One slot per heading, then extra slots at the end for the split line. Assigning also clears
    // what an earlier export left behind.
    fExcelColumnFormats.assign(static_cast<size_t>(headings.Count() + extra), fExcelDefaultFormat);
    TWorkbookFormats writer(book, textSettingsFontSize());
    int32_t excelCol = 1;
    const int32_t n = std::min(headings.Count(), Vm_excel::kMaxColumns);
    for (int32_t i = 0; i < n; ++i) {
        // A column left out keeps the default format and does not advance excelCol. With headings
        // 1 and 3 exported, the width of heading 3 goes to Excel column 2.
        if (holder && !holder->IsExportedColumn(i + 1)) continue;
        const TGridHeading& h = headings.Get(i);
        TExcelHeadingFormatData d;
        d.dataKind = h.alignment == 0 ? 0 : 1;
        d.decimals = h.number_kind;
        const int32_t format = Text_helpers::DefineExcelNumberFormat(writer, d, kStyleColours);
        fExcelColumnFormats[static_cast<size_t>(i)] = format;
        const bool concLine = IsConcordanceLineColumn(h.true_column);
        // The first test that holds decides the width, so hidden and empty columns shrink to 1
        // even in a split export. When a line is split, the remaining columns all get the fixed
        // width, not just those of the line.
        if (!h.visible) {
            book.SetColumnWidth(kMainSheet, excelCol, 1);
        } else if (IsEmptyDataColumn(h.true_column)) {
            book.SetColumnWidth(kMainSheet, excelCol, 1);
        } else if (extra > 0) {
            book.SetColumnWidth(kMainSheet, excelCol, kExtraColumnWidth);
        } else if (concLine) {
            // One tenth is added to the character count as room: 80 characters give a width of 88.
            book.SetColumnWidth(kMainSheet, excelCol,
                                ConcCharactersToExport(false, 0) * 11.0 / 10.0);
        } else {
            book.SetColumnWidthPixels(kMainSheet, excelCol, h.width, 96);
        }
        ++excelCol;
        // A split line fills extra + 1 columns, as the export writes it: the
        // heading's own and extra more.
        // A hidden one too: the export moves on by as many columns.
        if (concLine && extra > 0) {
            // With extra 4 and the line's heading in Excel column 2, this sets columns 3 to 6, and
            // the next heading starts at 7.
            for (int32_t k = 0; k < extra; ++k) {
                book.SetColumnWidth(kMainSheet, excelCol++, h.visible ? kExtraColumnWidth : 1);
                fExcelColumnFormats[static_cast<size_t>(headings.Count() + k)] = format;
            }
        }
    }
    return extra;
}

TColRowAndSheet TVMBaseLemmaMatchCapableList::ExcelFileCell(TExcelWorkbook& book, int32_t /*ARow*/,
                                                            const TColRowAndSheet& previous) {
    TColRowAndSheet next{1, previous.row + 1, previous.sheet};
    // The last row of a sheet is still used; only the row after it moves on to the next sheet.
    if (next.row > Vm_excel::kMaxRows) {
        ++next.sheet;
        while (book.SheetCount() < next.sheet) book.AddSheet();
        next.row = 1;
    }
    return next;
}

void TVMBaseLemmaMatchCapableList::DoExportAHeadingCell(TExcelWorkbook& book,
                                                        const TColRowAndSheet& ThisCellRec,
                                                        const std::u16string& aHeading) {
    // The workbook takes sheet, row, column, the reverse of the order in TColRowAndSheet. All
    // three are integers, so the compiler would not notice a swap.
    book.WriteText(ThisCellRec.sheet, ThisCellRec.row, ThisCellRec.col, aHeading, fExcelTextFormat);
}

void TVMBaseLemmaMatchCapableList::ExportConcLineToExcel(TExcelWorkbook&, const TGrid_data_rec&,
                                                         const TColRowAndSheet&) {}

namespace {
// The name counts only when the sheet is added here; a second sheet that already exists keeps its
// own.
void ensureDetailsSheet(TExcelWorkbook& book, const std::u16string& name) {
    while (book.SheetCount() < kDetailsSheet) book.AddSheet(name);
}

void plotCell(TVMBaseLemmaMatchCapableList& list, TExcelWorkbook& book, const TGrid_data_rec& data,
              int32_t ADataRow, int32_t textFormat) {
    TVMBaseHolder* holder = list.Patrao();
    // The holder remembers that the headings are done, so later plot cells skip this block.
    // Without a holder nothing can remember it, and each cell writes the note and headings again.
    if (!holder || !holder->ExcelPlotSheetMade()) {
        book.WriteText(
            kMainSheet, kNoteRow, kPlotNoteColumn,
            u16(Vm_format::Format(List_texts::_VMNextWorksheet, List_texts::_VMPlotDetails)
                    .c_str()),
            textFormat);
        ensureDetailsSheet(book, u16(List_texts::_VMPositions));
        book.WriteText(kDetailsSheet, 1, 1, u16(List_texts::_VMN), textFormat);
        book.WriteText(kDetailsSheet, 1, 2, u16(List_texts::_VMFilename), textFormat);
        book.MergeCells(kDetailsSheet, 1, 3, 1, 2 + kMaxPlotPositions,
                        List_texts::TitleCase(u16(List_texts::_VMPositions)), textFormat);
        if (holder) holder->SetExcelPlotSheetMade(true);
    }
    // Data row 0 goes to sheet row 3, below the headings in row 1 and an empty row 2. The number
    // shown in column 1 counts from 1.
    const int32_t row = ADataRow + 3;
    book.WriteNumber(kDetailsSheet, row, 1, ADataRow + 1);
    book.WriteText(kDetailsSheet, row, 2, data.prefix + data.word + data.suffix, textFormat);
    // Marks beyond the last column are dropped.
    const size_t n = std::min(data.plot_marks.size(), static_cast<size_t>(kMaxPlotPositions));
    for (size_t k = 0; k < n; ++k)
        book.WriteNumber(kDetailsSheet, row, 3 + static_cast<int32_t>(k), data.plot_marks[k]);
}

// Sheet 2: rows 1 to 3 hold the period headings, the words and the hits of row 0 (the
// overall row when the list shows one); each further row goes one row lower than its
// data row + 3, leaving row 4 empty.
void timelineCell(TVMBaseLemmaMatchCapableList& list, TExcelWorkbook& book,
                  const TGrid_data_rec& data, int32_t ADataRow, int32_t textFormat) {
    TVMBaseHolder* holder = list.Patrao();
    const std::vector<THitAndWordCountRec>& counts = data.timeline_record.period_counts;
    // The sheet has 16,384 columns, the first three taken.
    const int32_t periods = std::min(static_cast<int32_t>(counts.size()), kMaxTimelinePeriods - 3);
    if (!holder || !holder->ExcelTimelineSheetMade()) {
        book.WriteText(
            kMainSheet, kNoteRow, kTimelineNoteColumn,
            u16(Vm_format::Format(List_texts::_VMNextWorksheet, List_texts::_VMPlotDetails)
                    .c_str()),
            textFormat);
        const bool here = My_types_mini::current_tool_var == kToolProminor;
        ensureDetailsSheet(book, List_texts::TitleCase(List_texts::ListTypeName(here ? 6 : 20)));
        book.WriteText(kDetailsSheet, 1, 1, u16(List_texts::_VMN), textFormat);
        book.WriteText(kDetailsSheet, 1, 2,
                       u16(here ? List_texts::_VMKeyword : List_texts::_VMSearchWord), textFormat);
        book.WriteText(kDetailsSheet, 1, 3, u"", textFormat);
        book.WriteText(kDetailsSheet, 2, 3, u16(List_texts::_VMWords), textFormat);
        book.WriteText(kDetailsSheet, 3, 3, u16(List_texts::_VMHits), textFormat);
        // The list gets one zero per period, so the vector carries the number of periods but no
        // dates.
        const TVMStringList headings =
            list.TimeLineDataDateHeaders(std::vector<double>(static_cast<size_t>(periods)));
        for (int32_t p = 0; p < periods; ++p) {
            book.SetColumnWidth(kDetailsSheet, 4 + p, kTimelinePeriodWidth);
            // A period with no heading, or an empty one, shows its number counted from 1 instead.
            if (p < headings.Count() && !headings.Text(p).empty())
                book.WriteText(kDetailsSheet, 1, 4 + p, headings.Text(p), textFormat);
            else
                book.WriteNumber(kDetailsSheet, 1, 4 + p, p + 1);
        }
        if (holder) holder->SetExcelTimelineSheetMade(true);
    }
    // Data row 0 goes to row 3, row 1 to row 5 and row 2 to row 6.
    const int32_t row = ADataRow == 0 ? 3 : ADataRow + 4;
    book.WriteNumber(kDetailsSheet, row, 1, ADataRow + 1);
    book.WriteText(kDetailsSheet, row, 2, data.prefix + data.word + data.suffix, textFormat);
    for (int32_t p = 0; p < periods; ++p) {
        const THitAndWordCountRec& c = counts[static_cast<size_t>(p)];
        book.WriteNumber(kDetailsSheet, row, 4 + p, c.hits);
        // The word counts in row 2 come from data row 0 alone; later rows add only their hits.
        if (ADataRow == 0) book.WriteNumber(kDetailsSheet, 2, 4 + p, c.words);
    }
}
}  // namespace

void TVMBaseLemmaMatchCapableList::DoExportaCellToExcel(TExcelWorkbook& book,
                                                        const TColRowAndSheet& ThisCellRec,
                                                        const TGrid_data_rec& data,
                                                        int32_t ADataRow, int32_t ATrueColumn) {
    // Formats are stored by heading position, so the true column is turned into that first. A
    // column without a heading, or one beyond the stored formats, gets the default. Only number
    // cells use the result; text cells take the text format.
    const int32_t at = GridHeadings().IndexOfTrueColumn(ATrueColumn);
    const int32_t format = at >= 0 && at < static_cast<int32_t>(fExcelColumnFormats.size())
                               ? fExcelColumnFormats[static_cast<size_t>(at)]
                               : fExcelDefaultFormat;
    // The names bind in the order the struct declares its fields: column, row, sheet.
    const auto [col, row, sheet] = ThisCellRec;
    switch (data.kind) {
        case TGridDatumKind::ConcordanceLine:
            ExportConcLineToExcel(book, data, ThisCellRec);
            break;
        case TGridDatumKind::Text:
        case TGridDatumKind::NotApplicable: {
            // A concordance column can also deliver its line as plain text, and it must take the
            // same route as a real line. In a list that does not override ExportConcLineToExcel,
            // the cell stays unwritten.
            if (IsConcordanceLineColumn(ATrueColumn)) {
                ExportConcLineToExcel(book, data, ThisCellRec);
                break;
            }
            if (data.segment_count <= 0 && data.prefix.empty() && data.word.empty() &&
                data.suffix.empty())
                break;  // nothing to show
            std::u16string html;
            if (data.segment_count > 0) {
                // At most three segments are read, whatever the count says. Each keeps its own
                // colour, whereas a datum without segments is written in one colour, affixes
                // included.
                const int32_t n = std::min(data.segment_count, 3);
                for (int32_t k = 0; k < n; ++k)
                    html += fontElement(data.segments[static_cast<size_t>(k)]);
            } else {
                html = fontElement({data.prefix + data.word + data.suffix, data.text_colour});
            }
            book.WriteHtmlText(sheet, row, col, html, fExcelTextFormat);
            break;
        }
        case TGridDatumKind::Number:
            // A missing value leaves the cell blank, so the marker number never reaches the sheet.
            if (data.number == kMissingValue) break;
            // Number kind 0 stores a whole number, not just the look of one: 2.6 is written as 3,
            // and halves go away from zero, so 2.5 also gives 3.
            book.WriteNumber(sheet, row, col,
                             data.number_kind == 0 ? std::round(data.number) : data.number, format);
            break;
        case TGridDatumKind::Plot:
            // Plot and timeline cells ignore ThisCellRec: their place on the second sheet follows
            // from ADataRow, and the main sheet gets only the note.
            plotCell(*this, book, data, ADataRow, fExcelTextFormat);
            break;
        case TGridDatumKind::Timeline:
            timelineCell(*this, book, data, ADataRow, fExcelTextFormat);
            break;
        case TGridDatumKind::Empty:
            break;
    }
}
