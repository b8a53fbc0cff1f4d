// TExcelWorkbook: writes one .xlsx workbook (Office Open XML) through libxlsxwriter.
// What it does and its limits: docs/exports.md.
//
// The workbook is built in memory and written by Close() to a temporary file beside
// the target, which then replaces the target; a workbook that is destroyed without
// a successful Close() leaves neither file behind.
//
// Sheets, rows and columns are counted from 1, as Excel shows them. Every write
// returns true when it was done as asked, and false when it was refused or changed
// to fit Excel; ClipReport() then counts it. Refused: a cell beyond Excel's last
// row (1,048,576) or column (16,384), a merge over an earlier one (only its first
// cell is written). Changed: a text cut to 32,767 characters, a merge cut at the
// last row or column, a NaN or infinite number written as text. A bad sheet or
// format number, or any call after Close(), is a fault of the caller and throws
// EExcelError.
//
// Owns its libxlsxwriter workbook. Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/excel/excel_types.h"

class EExcelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a workbook left out or changed to stay within Excel's limits.
struct TExcelClipReport {
    int64_t cellsOutside = 0;      // cells beyond the last row or column, not written
    int64_t columnsOutside = 0;    // column widths beyond the last column, not set
    int64_t mergesClipped = 0;     // merged ranges cut at the last row or column
    int64_t mergesRefused = 0;     // merges over an earlier merge: only the first cell written
    int64_t textsShortened = 0;    // texts cut to 32,767 characters
    int64_t richTextsPlain = 0;    // rich texts too long with their markup, written plain
    int64_t numbersNotFinite = 0;  // NaN or infinite numbers, written as text

    bool Any() const;
    // A short English text naming each kind left out, "" when nothing was.
    std::string Text() const;
};

class TExcelWorkbook {
public:
    // Starts a workbook that Close() writes to targetPath. Throws EExcelError when no
    // temporary file can be made beside the target.
    explicit TExcelWorkbook(const std::string& targetPath);
    ~TExcelWorkbook();
    TExcelWorkbook(const TExcelWorkbook&) = delete;
    TExcelWorkbook& operator=(const TExcelWorkbook&) = delete;

    const std::string& TargetPath() const;
    bool IsOpen() const;

    // Formats: numbered from 0 in the order defined; an equal record gives the number
    // it had before.
    int32_t DefinedFormatNum0Based(const TExcelFormat& format);
    // A format with only this number format text ("0.00", "0.000E+00", "#,##0", "@").
    int32_t NumberFormat(std::string_view formatText);
    // REQUIRES: 0 <= n < FormatCount().
    const TExcelFormat& Format(int32_t n) const;
    int32_t FormatCount() const;

    // Sheets. A new sheet's name is made legal and unique (TExcelSheetNames); an
    // empty name gives "Sheet<n>". Returns the sheet's number.
    int32_t AddSheet(std::u16string_view name = {});
    int32_t SheetCount() const;
    std::u16string SheetName(int32_t sheet) const;
    // Renames a sheet (made legal and unique as above) and returns the name it got.
    // Throws EExcelError once the sheet holds a cell or a merge: names are fixed then.
    std::u16string NameSheet(int32_t sheet, std::u16string_view name);

    // Cells. format is a number from DefinedFormatNum0Based or Vm_excel::kNoFormat.
    bool WriteNumber(int32_t sheet, int32_t row, int32_t col, double value,
                     int32_t format = Vm_excel::kNoFormat);
    bool WriteText(int32_t sheet, int32_t row, int32_t col, std::u16string_view text,
                   int32_t format = Vm_excel::kNoFormat);
    // Coloured or bold stretches in one cell; the cell format gives the rest (font,
    // size, alignment). A text too long for a rich cell is written plain, shortened.
    bool WriteRichText(int32_t sheet, int32_t row, int32_t col, const std::vector<TExcelRun>& runs,
                       int32_t format = Vm_excel::kNoFormat);
    // A cell in the HTML dialect of excel_rich_text.h.
    bool WriteHtmlText(int32_t sheet, int32_t row, int32_t col, std::u16string_view html,
                       int32_t format = Vm_excel::kNoFormat);
    // Merges the range (corners in any order) and writes the text in its first cell;
    // the format goes to every cell of the range. A range of one cell is just written.
    bool MergeCells(int32_t sheet, int32_t firstRow, int32_t firstCol, int32_t lastRow,
                    int32_t lastCol, std::u16string_view text,
                    int32_t format = Vm_excel::kNoFormat);
    // Column widths, in characters of the default font (0 to 255) or in pixels at the
    // given pixels per inch (converted to Excel's 96).
    bool SetColumnWidth(int32_t sheet, int32_t col, double characters);
    bool SetColumnWidthPixels(int32_t sheet, int32_t col, int32_t pixels,
                              int32_t pixelsPerInch = 96);

    const TExcelClipReport& ClipReport() const;

    // Writes the workbook and puts it in place of the target. Throws EExcelError with
    // the reason on failure, leaving the target as it was. Afterwards the workbook is
    // closed whatever the outcome.
    void Close();

private:
    struct Rep;
    std::unique_ptr<Rep> fRep;
};
