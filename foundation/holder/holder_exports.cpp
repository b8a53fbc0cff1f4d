// Exports of a list: an Excel workbook with its header, RTF, tab-separated plain text
// and XML, driven row by row and cell by cell through the list's own cell exports; the
// details of a list for a plain-text export, export file names and the file-information
// file. Workbook layout: docs/formats/results-file.md ("Exports").
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>

#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/holder_texts.h"
#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/list_texts.h"
#include "foundation/text_reading/text_helpers.h"
#include "platform/excel/excel_workbook.h"
#include "platform/rtf/rtf_writer.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace fs = std::filesystem;
namespace T = Holder_texts;
using Vm_format::Format;

namespace {

// The sheet DoStartAnExcelFile adds when it opens the workbook. Title, header texts, totals and
// the heading line all go here, so the sheet has to exist before any of them is written.
constexpr int32_t kMainSheet = 1;
// Row 1 the title; row 2 is the lists' note row (plot and timeline sheets); rows 4 and
// 5 the header texts; then the column-total rows, then the headings.
constexpr int32_t kTitleRow = 1;
// The caller's added header takes row 4 and moves the export header from the settings down to row
// 5; without an added header the export header itself stands in row 4.
constexpr int32_t kAddedHeaderRow = 4;
// With no totals the headings land in row 6. With the one totals row, that row is 6 and the
// headings move to 7, so neither can run into the header texts above.
constexpr int32_t kTotalsRowsBase = 5;  // totals row i (from 1) is row 5 + i

// Format, the text constants and the paths are UTF-8, while list texts and the holder's file names
// are UTF-16; this is the bridge in one direction and U16ToUtf8 in the other.
std::u16string u(const std::string& s) { return Utf8ToU16(s); }

std::u16string upper(const std::u16string& s) { return List_texts::UpperCase(s); }

// Each column the holder exports, in heading order, whose cell of row shows: f(d, true column).
template <typename F>
void forEachShownExportedCell(const TVMBaseHolder& holder, TVMBaseLemmaMatchCapableList& list,
                              int32_t row, F f) {
    // Two column numbers are in play: IsExportedColumn takes the heading's position counted from
    // 1, while DrawgridDataRec and f take the heading's true column. They are not interchangeable.
    const TGridHeaderList& headings = list.GridHeadings();
    for (int32_t hi = 0; hi < headings.Count(); ++hi) {
        const int32_t tc = headings.Get(hi).true_column;
        if (!holder.IsExportedColumn(hi + 1)) continue;
        My_kpsmall::MyYieldProcess();
        // The export test comes first, so no cell data is built for a column that is left out.
        const TGrid_data_rec d = list.DrawgridDataRec(tc, row);
        if (d.shown) f(d, tc);
    }
}

// Local time, not UTC. The buffer holds 39 characters and the end mark; the longest format used
// here, year to minute with underscores, needs 16.
std::string timeText(const char* fmt) {
    char buf[40] = {};
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(buf, sizeof buf, fmt, &tm);
    return buf;
}

// An empty folder stays empty, so a name put after it remains relative and does not turn into one
// at the file system root.
std::u16string withSlash(std::u16string folder) {
    if (!folder.empty() && folder.back() != u'/') folder += u'/';
    return folder;
}

// The number of column-total rows of a list's export.
int32_t totalsRows(const TVMBaseLemmaMatchCapableList& list) {
    return list.column_totals_on ? 1 : 0;
}

// The text a span section's heading shows: "L3" ... "Centre" ... "R2".
std::u16string spanText(int32_t section) {
    // The number is the distance from the centre on either side: a section three below
    // kConcCentreSection gives "L3", one two above it gives "R2".
    if (section == kConcCentreSection) return u"Centre";
    if (section < kConcCentreSection) return u(Format("L%d", kConcCentreSection - section));
    return u(Format("R%d", section - kConcCentreSection));
}

// The exports walk grid rows, as the grid shows them in the list's grid kind: the
// overall rows first (a list that shows one), then the data rows. DrawgridDataRec takes
// a grid row; the row marks belong to the data row behind it.
int32_t gridRowCount(TVMBaseLemmaMatchCapableList& list) {
    return list.Count() + list.OverallCount(list.GridKind());
}

// The data row behind a grid row; negative for an overall row.
int32_t dataRowOf(TVMBaseLemmaMatchCapableList& list, int32_t gridRow) {
    return list.ConvertedForOverallCount(gridRow, list.GridKind());
}

// Overall rows have no data row and so no marks to ask about; they pass at once, and the list is
// only asked about real data rows.
bool isExportableGridRow(TVMBaseLemmaMatchCapableList& list, int32_t gridRow) {
    const int32_t dataRow = dataRowOf(list, gridRow);
    return dataRow < 0 || list.IsAnExportableGridRow(dataRow);
}

// Text already in angle brackets is returned as it is, so a cell is not wrapped twice: "<x>" stays
// "<x>", "x" becomes "<x>" and an empty text becomes "<>".
std::u16string wrapped(const std::u16string& s) {
    if (s.size() >= 2 && s.front() == u'<' && s.back() == u'>') return s;
    return u"<" + s + u">";
}

}  // namespace

// ======== Excel ========

void TVelmorianholder::DoStartAnExcelFile(int32_t, TVMBaseLemmaMatchCapableList* aList) {
    // A workbook still open from an earlier export is dropped before the new one is made.
    fExcel.reset();
    std::string target = U16ToUtf8(ResultsToExcelFilename);
    // With no name set, the workbook is built under the temporary path as export_1.xlsx,
    // export_2.xlsx and so on. The counter lasts as long as the program, so a later export does
    // not reuse an earlier number.
    if (target.empty()) {
        static int counter = 0;
        target = Velmor_paths::my_temp_path() + "export_" + std::to_string(++counter) + ".xlsx";
    }
    // DoCloseAnExcelfile compares this path with the wanted one to decide whether the finished
    // file has to be copied.
    fExcelTemp = target;
    fExcel = std::make_unique<TExcelWorkbook>(target);
    fExcel->AddSheet();
    SetExcelPlotSheetMade(false);
    SetExcelTimelineSheetMade(false);
    if (aList) aList->DefineExcelFormats(*fExcel);
}

bool TVelmorianholder::DoCloseAnExcelfile(const std::u16string& aFilename, const std::u16string&) {
    // False covers three outcomes: no workbook open, a workbook dropped because the name is empty,
    // and a failed save. Only the last sets the file error and shows the message.
    if (!fExcel) return false;
    if (aFilename.empty()) {
        fExcel.reset();  // dropped: nothing is left behind
        return false;
    }
    const std::string target = U16ToUtf8(aFilename);
    try {
        // The workbook is closed and released before its file is read back, since the bytes on
        // disk must be complete by then.
        fExcel->Close();
        fExcel.reset();
        // SaveListAsExcel opens the workbook under its final name, so nothing is copied for it. A
        // workbook begun as export_1.xlsx is copied to the target and then removed; a failure to
        // remove it goes into ec and does not turn a good save into a failed one.
        if (target != fExcelTemp) {
            const std::vector<uint8_t> bytes = ReadWholeFile(fExcelTemp);
            WriteWholeFileAtomically(target, bytes.data(), bytes.size());
            std::error_code ec;
            fs::remove(fExcelTemp, ec);
        }
        return true;
    } catch (const std::exception& e) {
        fExcel.reset();
        setFileError(e.what());
        Velmor_error_dlgs::FailedToSave(this, aFilename);
        return false;
    }
}

// A list with column totals is titled by its name and the totals note; other lists get "Velmorian
// Tools 8.0" and the name. The opened file follows in brackets when there is one. Without a list
// the main file's type supplies the name.
std::u16string TVelmorianholder::ExcelTitle(TVMBaseLemmaMatchCapableList* aList) const {
    const std::u16string name =
        Holder_list_kinds::ListTypeName(aList ? aList->ListType() : MainFile.list_type);
    std::u16string title;
    if (aList && aList->column_totals_on) {
        title = u(Format("%s (%s)", name, T::_VMWithColumnTotals));
    } else {
        title = u(Format("%s %s", Format("%s %d.0", "Velmorian Tools", 8), name));
    }
    if (!OpenedFilename.empty()) title += u" (" + OpenedFilename + u")";
    return title;
}

bool TVelmorianholder::StartAndDefineHeaderExcelFile(TVMBaseLemmaMatchCapableList* aList) {
    return StartAndDefineHeaderExcelFile(aList, {});
}

bool TVelmorianholder::StartAndDefineHeaderExcelFile(TVMBaseLemmaMatchCapableList* aList,
                                                     const std::u16string& added_header_str) {
    // Exceptions from the workbook are not caught in this method, so a caller has to be ready for
    // them, as SaveListAsExcel is. On return fExcel is open and ready for the headings and rows.
    DoStartAnExcelFile(0, aList);
    TExcelWorkbook& book = *fExcel;
    const TVelmorianList type = aList ? aList->ListType() : MainFile.list_type;
    book.NameSheet(kMainSheet,
                   u(Format(T::_VMVelmorianList, Holder_list_kinds::ListTypeName(type))));
    // When every column is exported the count comes from the list's headings; otherwise, or
    // without a list, from the chosen export columns.
    const int32_t exportColumns = ExportsAllColumns() && aList
                                      ? aList->GridHeadings().Count()
                                      : static_cast<int32_t>(ExportColumns().size());
    // The merged title runs over at least 7 and at most 100 columns: 3 exported columns give 7, 40
    // give 40 and 250 give 100.
    const int32_t lastCol = std::min(100, std::max(7, exportColumns));
    book.MergeCells(kMainSheet, kTitleRow, 1, kTitleRow, lastCol, ExcelTitle(aList));
    const std::u16string exportHeader = Holder_settings::GetExportHeaderText();
    int32_t row = kAddedHeaderRow;
    if (!added_header_str.empty()) {
        book.MergeCells(kMainSheet, row, 1, row, lastCol, added_header_str);
        ++row;
    }
    if (!exportHeader.empty()) book.MergeCells(kMainSheet, row, 1, row, lastCol, exportHeader);
    // Without a list there are no columns to total, so the title and header texts are the whole
    // result.
    if (!aList) return true;
    const int32_t rows = totalsRows(*aList);
    const TGridHeaderList& h = aList->GridHeadings();
    const std::vector<double>& totals = aList->ColumnTotals();
    for (int32_t i = 1; i <= rows; ++i) {
        // col counts exported headings only, while g counts all of them. If headings 1, 2 and 4
        // are exported, the fourth has g = 3 but col = 3 as well, counted from 1, so the omitted
        // one leaves no gap.
        int32_t col = 0;
        bool first = true;
        for (int32_t g = 0; g < h.Count(); ++g) {
            const TGridHeading& heading = h.Get(g);
            if (!IsExportedColumn(g + 1)) continue;
            ++col;
            // The first exported heading supplies the label of the row and therefore gets no total
            // of its own. The main word column is passed over too, as the label is written there.
            if (first) {
                book.WriteText(kMainSheet, kTotalsRowsBase + i, aList->MainWordColumn() + 1,
                               heading.caption + u": ");
                first = false;
            } else if (heading.true_column != aList->MainWordColumn() &&
                       static_cast<size_t>(g) < totals.size()) {
                // Totals are looked up by heading position, not by true column. A heading beyond
                // the end of the totals is left blank.
                book.WriteNumber(kMainSheet, kTotalsRowsBase + i, col,
                                 totals[static_cast<size_t>(g)], aList->ExcelDefaultFormat());
            }
        }
    }
    return true;
}

bool TVelmorianholder::SaveListAsExcel(TVMBaseLemmaMatchCapableList* aList,
                                       const std::u16string& fname) {
    if (!aList) return false;
    CheckExportSettings();
    // Only a concordance can be split, with its line column spread over one workbook column for
    // each span section.
    const bool split = aList->ListType() == kListTypeConcordance && ExportsConcInSpanSections();
    // DoStartAnExcelFile takes its target from this member, so it is set to fname for the call and
    // put back on both the failing and the normal way out.
    const std::u16string keepTarget = ResultsToExcelFilename;
    ResultsToExcelFilename = fname;
    try {
        StartAndDefineHeaderExcelFile(aList);
    } catch (const std::exception& e) {
        ResultsToExcelFilename = keepTarget;
        fExcel.reset();
        setFileError(e.what());
        Velmor_error_dlgs::FailedToSave(this, fname);
        return false;
    }
    ResultsToExcelFilename = keepTarget;
    // This reference is good until DoCloseAnExcelfile releases the workbook at the end.
    TExcelWorkbook& book = *fExcel;
    const int32_t headingRow = kTotalsRowsBase + totalsRows(*aList) + 1;
    aList->SetExcelHeadingRowOffset(headingRow);
    int32_t extra = 0;
    uint8_t leftmost = 0, rightmost = 0;
    if (split) {
        // Both ends of the span range are packed in one 16-bit value, the leftmost section in the
        // low byte and the rightmost in the high one: 0x0A02 gives sections 2 to 10.
        const uint16_t spans = CurrentContextSpans();
        leftmost = static_cast<uint8_t>(spans & 0xFF);
        rightmost = static_cast<uint8_t>(spans >> 8);
        extra = aList->GetExtraColsAndDefineXLColWidthsAndColFormats(book);
    }
    const TGridHeaderList headings = aList->GridHeadings();
    TColRowAndSheet cell{1, headingRow, kMainSheet};
    const int32_t gridRows = gridRowCount(*aList);
    // One pass more than there are grid rows, because g = 0 writes the headings; g = 1 is then
    // grid row 0. An empty list still gets its heading line.
    for (int32_t g = 0; g <= gridRows; ++g) {
        const int32_t gridRow = g - 1;  // line 0 is the headings
        if (g > 0) {
            // A row that is left out does not move cell, so the next exported row is placed from
            // the last one written.
            if (!isExportableGridRow(*aList, gridRow)) continue;
            cell = aList->ExcelFileCell(book, gridRow, cell);
        }
        // A working copy moves along the columns, while cell keeps the start of the line for
        // ExcelFileCell to work from.
        TColRowAndSheet at = cell;
        for (int32_t hi = 0; hi < headings.Count(); ++hi) {
            const TGridHeading& heading = headings.Get(hi);
            const int32_t tc = heading.true_column;
            if (!IsExportedColumn(hi + 1)) continue;
            const bool conc = split && aList->IsConcordanceLineColumn(tc);
            My_kpsmall::MyYieldProcess();
            if (g == 0) {
                if (conc) {
                    // Sections 2 to 10 take nine heading columns. The loop has already moved past
                    // the last one, hence the continue that skips the step at the bottom.
                    for (int32_t s = leftmost; s <= rightmost; ++s, ++at.col)
                        aList->DoExportAHeadingCell(book, at, spanText(s));
                    continue;
                }
                aList->DoExportAHeadingCell(book, at, heading.caption);
            } else {
                const TGrid_data_rec d = aList->DrawgridDataRec(tc, gridRow);
                // A cell that is not shown writes nothing, yet the column still advances, which
                // keeps later cells under their headings.
                if (d.shown) aList->DoExportaCellToExcel(book, at, d, gridRow, tc);
                // Together with the ordinary step below, this moves 1 + extra columns. For
                // sections 2 to 10 extra has to be 8 to match the nine headings.
                if (conc) at.col += extra;
            }
            ++at.col;
        }
    }
    return DoCloseAnExcelfile(fname, u"SaveListAsExcel");
}

// ======== RTF, plain text, XML ========

bool TVelmorianholder::SaveListAsRTF(TVMBaseLemmaMatchCapableList* aList,
                                     const std::u16string& fname, TRtfWriter& RTFEdit) {
    if (!aList) return false;
    CheckExportSettings();
    // The caller's writer is emptied first, so whatever it held is lost. Three paragraphs come
    // before the rows: tool name, list type and opened file.
    RTFEdit.Clear();
    RTFEdit.SetPoints(12);
    for (const std::u16string& line :
         {u(My_types::Tool_Name(kToolController)),
          Holder_list_kinds::ListTypeName(aList->ListType()), OpenedFilename}) {
        RTFEdit.Write(line);
        RTFEdit.EndParagraph();
    }
    const int32_t gridRows = gridRowCount(*aList);
    for (int32_t row = 0; row < gridRows; ++row) {
        if (!isExportableGridRow(*aList, row)) continue;
        forEachShownExportedCell(*this, *aList, row, [&](const TGrid_data_rec& d, int32_t tc) {
            aList->DoExportaCellToRTF(d, row, tc, RTFEdit);
        });
        // The list's cell export adds the cells; the paragraph end for the row is added here, once
        // all of them are in.
        RTFEdit.EndParagraph();
    }
    if (RTFEdit.IsEmpty()) return false;
    try {
        RTFEdit.SaveToFile(U16ToUtf8(fname));
    } catch (const std::exception& e) {
        setFileError(e.what());
        Velmor_error_dlgs::FailedToSave(this, fname);
        return false;
    }
    return true;
}

bool TVelmorianholder::SaveListAsTXT(TVMBaseLemmaMatchCapableList* aList,
                                     const std::u16string& fname) {
    if (!aList) return false;
    CheckExportSettings();
    // Unlike the Excel, RTF and XML saves, a failed write shows no message here; it only sets the
    // file error and returns false.
    return exportListAsPlainText(aList, U16ToUtf8(fname));
}

bool TVelmorianholder::exportListAsPlainText(TVMBaseLemmaMatchCapableList* aList,
                                             const std::string& path) {
    const std::u16string text = PlainTextOfList(*aList);
    // A list with no exportable rows gives an empty text: no file is written and no file error is
    // set, so false alone does not mean that writing failed.
    if (text.empty()) return false;
    try {
        WriteUtf16TextFileAtomically(path, text);
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
    return true;
}

std::u16string TVelmorianholder::PlainTextOfList(TVMBaseLemmaMatchCapableList& list) {
    TVMBaseLemmaMatchCapableList* aList = &list;
    const bool allData = ExportsAllColumns();
    std::u16string text;
    const int32_t gridRows = gridRowCount(*aList);
    for (int32_t row = 0; row < gridRows; ++row) {
        if (!isExportableGridRow(*aList, row)) continue;
        const int32_t dataRow = dataRowOf(*aList, row);
        std::u16string line;
        bool firstCell = true;
        const TGridHeaderList& headings = aList->GridHeadings();
        for (int32_t hi = 0; hi < headings.Count(); ++hi) {
            const int32_t tc = headings.Get(hi).true_column;
            My_kpsmall::MyYieldProcess();
            const TGrid_data_rec d = aList->DrawgridDataRec(tc, row);
            // With all columns exported, hidden cells are kept and come out in angle brackets
            // below; otherwise they are dropped along with the columns not chosen.
            if (!allData && (!IsExportedColumn(hi + 1) || !d.shown)) continue;
            std::u16string cell = aList->DoExportaCellToTXT(d, row, tc);
            if (d.kind == TGridDatumKind::NotApplicable || d.in_angle_brackets || !d.shown) {
                cell = wrapped(cell);
            }
            // A flag is used, not a test for an empty line, because the first cell may itself be
            // empty: cells "" and "5" must give a tab and then 5.
            if (!firstCell) line += u'\t';
            line += cell;
            firstCell = false;
        }
        // This tab is written for each row, marked or not, so the joined or deleted mark has a
        // column of its own after the cells.
        line += u'\t';
        // Overall rows have a negative data row and must not reach these calls. A row that is both
        // joined and deleted shows only the joined mark.
        if (dataRow >= 0 && aList->GetHasJoined(dataRow)) {
            line += wrapped(
                u(Format(List_texts::_VMAdjNoun, List_texts::_VMLemma, List_texts::_VMVariant)));
        } else if (dataRow >= 0 && aList->GetDeleted(dataRow)) {
            line += wrapped(u(List_texts::_VMDeleted));
        }
        text += line + u"\r\n";
    }
    return text;
}

bool TVelmorianholder::SaveListAsXML(TVMBaseLemmaMatchCapableList* aList,
                                     const std::u16string& fname) {
    if (!aList) return false;
    CheckExportSettings();
    const std::u16string outer = Text_helpers::XMLNameFromHeading(u"Velmorian Tools", 0);
    const std::u16string inner =
        Text_helpers::XMLNameFromHeading(Holder_list_kinds::ListTypeName(aList->ListType()), 0);
    std::u16string text = u"<" + outer + u">\r\n<" + inner + u">\r\n";
    const int32_t gridRows = gridRowCount(*aList);
    for (int32_t row = 0; row < gridRows; ++row) {
        if (!isExportableGridRow(*aList, row)) continue;
        // Elements are numbered by grid row, so rows left out leave gaps: if the second is
        // skipped, Row_1 is followed by Row_3.
        const std::u16string element = u"Row_" + u(std::to_string(row + 1));
        text += u"\t<" + element + u">\r\n";
        forEachShownExportedCell(*this, *aList, row, [&](const TGrid_data_rec& d, int32_t tc) {
            // The cell text goes in exactly as the list returns it; nothing is escaped or tagged
            // here.
            text += u"\t\t" + aList->DoExportaCellToXML(d, row, tc) + u"\r\n";
        });
        text += u"\t</" + element + u">\r\n";
    }
    text += u"</" + inner + u">\r\n</" + outer + u">";
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\r' || text.back() == u'\n' ||
                             text.back() == u'\t')) {
        text.pop_back();
    }
    const std::string utf8 = U16ToUtf8(text);
    try {
        WriteWholeFileAtomically(U16ToUtf8(fname), utf8.data(), utf8.size());
    } catch (const std::exception& e) {
        setFileError(e.what());
        Velmor_error_dlgs::FailedToSave(this, fname);
        return false;
    }
    return true;
}

// ======== details, names and the file-information file ========

TVMStringList TVelmorianholder::ExportedDetailsOfAList(const std::u16string& base_fname,
                                                       std::vector<std::u16string>& series,
                                                       TVelmorianList lt,
                                                       TVMBaseLemmaMatchCapableList* aList) {
    const std::u16string name =
        base_fname + u"__" + upper(Holder_list_kinds::ListTypeName(lt)) + u".txt";
    // The name is added to the caller's series before anything is written, so it is there even
    // when the write fails.
    series.push_back(name);
    TVMStringList result;
    // No list means the notes are exported: one line for each note, with a single description
    // entry in place of column headers.
    if (!aList) {
        try {
            std::u16string text;
            for (const auto& line : fNotes->Items()) text += line.text + u"\r\n";
            WriteUtf16TextFileAtomically(U16ToUtf8(name), text);
        } catch (const std::exception& e) {
            setFileError(e.what());
        }
        result.Add(u(Format("<Name=\"%s\";Value=\"%s\">", upper(u(List_texts::_VMList)),
                            upper(u(T::_VMNotes)))));
        return result;
    }
    result = aList->ExportAsTabDelimitedTextHeaders();
    exportListAsPlainText(aList, U16ToUtf8(name));
    return result;
}

std::u16string TVelmorianholder::SetupPlainTextExportFilename() {
    const std::string tool = My_types::Tool_Name(My_types_mini::current_tool_var);
    // A refusal gives an empty name, which the caller must take as "do not export". Nothing is
    // written here in either case.
    if (!Velmor_error_dlgs::OKToDoX(this, u(Format(T::_VMExportAsPlainText, tool)), 6700))
        return {};
    // Folder and extension are dropped: "/lists/run1.abc" contributes "run1" to the new name.
    const std::string stem = fs::path(U16ToUtf8(OpenedFilename)).stem().string();
    return withSlash(Velbuf::GetUserReadWriteFolder()) + u(tool) + u"_" + u(stem) + u"_" +
           u(Format("VM%d_(exported_%s)", 8, timeText("%Y_%m_%d_%H_%M")));
}

std::u16string TVelmorianholder::FileInfoFilename() const {
    const std::string suffix = Format("%s_FileInfo.txt", "(" + timeText("%H%M") + ")");
    // An opened "/lists/run1.abc" at 14:07 gives "/lists/run1(1407)_FileInfo.txt". The time goes
    // no finer than the minute, so two calls within one minute give the same name.
    if (!OpenedFilename.empty()) {
        fs::path p(U16ToUtf8(OpenedFilename));
        p.replace_extension();
        return u(p.string() + suffix);
    }
    const uint8_t tool = My_types_mini::current_tool_var;
    std::u16string folder = Velbuf::GetLastOpenedFolder(tool);
    if (folder.empty()) folder = Velbuf::GetDefaultFolder(tool);
    // Only the file name part of the suggestion is used; its own folder gives way to the last
    // opened folder or, failing that, the default one.
    fs::path p(U16ToUtf8(SuggestedFilename));
    p.replace_extension();
    return withSlash(folder) + u(p.filename().string() + suffix);
}

bool TVelmorianholder::CopyFilenamesInfoToNotepad(const TVMStringList& TextFiles) {
    std::u16string found, missing;
    int32_t nFound = 0, nMissing = 0;
    for (const auto& item : TextFiles.Items()) {
        // A nonzero object marks a file as found. Each group has its own counter, so both lists
        // are numbered from 1.
        const bool isFound = item.object != 0;
        int32_t& n = isFound ? nFound : nMissing;
        (isFound ? found : missing) += u(std::to_string(++n)) + u"\t" + item.text + u"\r\n";
    }
    const std::u16string text = u(Format(T::_VMNFound, nFound)) + u"\r\n" + found +
                                u(Format(T::_VMXNotFound, nMissing)) + u"\r\n" + missing;
    // Taken once and used for both writing and opening, since a second call after the minute
    // changes would give another name.
    const std::u16string name = FileInfoFilename();
    try {
        WriteUtf16TextFileAtomically(U16ToUtf8(name), text);
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
    // The editor is optional: with no handler set the file is still written and the result is
    // true.
    if (OnOpenInEditor)
        OnOpenInEditor(name, Velbuf::GetDefaultFolder(My_types_mini::current_tool_var));
    return true;
}
