/*
 * Writes an Excel workbook through libxlsxwriter into a temporary file beside the target, which
 * Close renames over the target. Callers add sheets and define formats, both known by number, then
 * write cells; a worksheet of the library is made only when a sheet gets its first cell or merge,
 * and column widths wait until Close. What Excel cannot hold is cut, skipped or written in a
 * simpler form and counted in the clip report, while wrong sheet or format numbers and library
 * errors raise exceptions. After Close, or a failed one, nothing more can be written.
 */
#include "platform/excel/excel_workbook.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/excel/excel_rich_text.h"
#include "platform/excel/excel_sheet_names.h"
#include "platform/runtime/globals.h"
#include "platform/text/utf.h"

namespace {

// A merged range counted from 1, with both corners included and r1 <= r2, c1 <= c2; Overlaps
// relies on that order.
struct TMerge {
    int32_t r1, c1, r2, c2;
    bool Overlaps(const TMerge& o) const {
        // Ranges overlap when they meet in rows and in columns. Rows 1-2, columns 1-2 meet rows
        // 2-3, columns 2-3 in one cell; against columns 3-4 the test 3 <= 2 fails.
        return r1 <= o.r2 && o.r1 <= r2 && c1 <= o.c2 && o.c1 <= c2;
    }
};

// A column width, either in pixels or in characters; Close picks the library call by the flag.
struct TWidth {
    bool pixels = false;
    double value = 0;
};

struct TSheetRec {
    std::u16string name;
    lxw_worksheet* ws = nullptr;  // made at the sheet's first cell or merge, or at Close
    std::vector<TMerge> merges;
    // Keyed by column from 1. A later width for the same column replaces the earlier one.
    std::map<int32_t, TWidth> widths;
};

bool cellInRange(int32_t row, int32_t col) {
    return row >= 1 && row <= Vm_excel::kMaxRows && col >= 1 && col <= Vm_excel::kMaxColumns;
}

lxw_color_t lxwColour(uint32_t bgr) {
    const uint32_t rgb = Vm_excel::RgbFromColour(bgr);
    // libxlsxwriter reads 0 as "unset".
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

uint8_t lxwAlign(TExcelAlign a) {
    switch (a) {
        case TExcelAlign::Left:
            return LXW_ALIGN_LEFT;
        case TExcelAlign::Centre:
            return LXW_ALIGN_CENTER;
        case TExcelAlign::Right:
            return LXW_ALIGN_RIGHT;
        case TExcelAlign::General:
            break;
    }
    return LXW_ALIGN_NONE;
}

// A new empty file beside the target, with the mode a plain create would give.
std::string makeTempBeside(const std::string& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Lying in the target's own folder, the file is on the same file system, which the rename
        // in Close needs.
        const std::string name =
            target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        // Only a name already in use is worth another attempt; a missing folder or a lack of
        // rights would fail the same way each time.
        if (errno != EEXIST) {
            throw EExcelError(target + ": cannot write beside it: " + std::strerror(errno));
        }
    }
    throw EExcelError(target + ": no free temporary name beside it");
}

void removeQuietly(const std::string& path) {
    // With an error code the removal does not throw, so it can run in the destructor and does not
    // hide the error being reported.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

// The workbook's state. A format's number is its index in both formats and lxwFormats and its
// value in formatIndex, so the three have to grow together.
struct TExcelWorkbook::Rep {
    std::string target;
    std::string temp;
    std::string tmpdir;
    lxw_workbook* wb = nullptr;
    bool closed = false;

    std::vector<TExcelFormat> formats;
    std::vector<lxw_format*> lxwFormats;
    std::map<TExcelFormat, int32_t> formatIndex;

    std::vector<TSheetRec> sheets;
    TExcelSheetNames names;
    TExcelClipReport report;

    void checkOpen() const {
        if (closed) throw EExcelError(target + ": the workbook is closed");
    }
    TSheetRec& sheet(int32_t n) {
        checkOpen();
        if (n < 1 || n > static_cast<int32_t>(sheets.size()))
            throw EExcelError(target + ": no sheet " + std::to_string(n));
        // The reference lasts until the next AddSheet, which may move the records.
        return sheets[static_cast<size_t>(n - 1)];
    }
    // Whether a cell lies within a sheet's limits; one outside is counted in the report.
    bool cellAccepted(int32_t row, int32_t col) {
        if (cellInRange(row, col)) return true;
        ++report.cellsOutside;
        return false;
    }
    // The sheet's worksheet, made now (with those before it, to keep their order).
    lxw_worksheet* worksheet(int32_t n) {
        sheet(n);
        // The library orders sheets as they are made. A first cell in sheet 3 therefore makes 1
        // and 2 as well, and from then on none of the three can be renamed.
        for (int32_t i = 0; i < n; ++i) {
            TSheetRec& s = sheets[static_cast<size_t>(i)];
            if (s.ws) continue;
            s.ws = workbook_add_worksheet(wb, U16ToUtf8(s.name).c_str());
            if (!s.ws) throw EExcelError(target + ": cannot add the sheet " + U16ToUtf8(s.name));
        }
        return sheets[static_cast<size_t>(n - 1)].ws;
    }
    lxw_format* format(int32_t n) const {
        // A null format tells the library to use its default.
        if (n == Vm_excel::kNoFormat) return nullptr;
        if (n < 0 || n >= static_cast<int32_t>(lxwFormats.size()))
            throw EExcelError(target + ": no format " + std::to_string(n));
        return lxwFormats[static_cast<size_t>(n)];
    }
    void check(lxw_error err, const char* what) const {
        if (err != LXW_NO_ERROR) throw EExcelError(target + ": " + what + ": " + lxw_strerror(err));
    }
    // The text as UTF-8, cut to what a cell holds.
    std::string cellText(std::u16string_view text) {
        if (text.size() > static_cast<size_t>(Vm_excel::kMaxCellText)) {
            size_t n = Vm_excel::kMaxCellText;
            // Steps back one unit when the cut would separate a surrogate pair, so the cell then
            // gets 32,766 units.
            if (text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
            text = text.substr(0, n);
            ++report.textsShortened;
        }
        return U16ToUtf8(text);
    }
    int32_t defineFormat(const TExcelFormat& f);
    // The cell format with the run's colour, bold and italic added.
    int32_t runFormat(int32_t base, const TExcelRun& run) {
        // Works on a copy of the base format, since defineFormat may add to the vector it comes
        // from. An unknown number makes at() throw std::out_of_range, so WriteRichText checks the
        // number first.
        TExcelFormat f =
            base == Vm_excel::kNoFormat ? TExcelFormat{} : formats.at(static_cast<size_t>(base));
        if (Vm_excel::IsColour(run.colour)) f.fontColour = run.colour;
        f.bold = f.bold || run.bold;
        f.italic = f.italic || run.italic;
        return defineFormat(f);
    }
    // Gives the workbook up without writing it: the library's memory is freed, the temporary file
    // goes and the target is left as it was.
    void discard() {
        if (wb) lxw_workbook_free(wb);
        wb = nullptr;
        closed = true;
        removeQuietly(temp);
    }
};

int32_t TExcelWorkbook::Rep::defineFormat(const TExcelFormat& f) {
    checkOpen();
    // An equal record returns its old number, so callers can define the same format for each cell
    // without the workbook growing.
    if (auto it = formatIndex.find(f); it != formatIndex.end()) return it->second;
    lxw_format* x = workbook_add_format(wb);
    if (!x) throw EExcelError(target + ": cannot add a format");
    if (!f.numberFormat.empty()) format_set_num_format(x, f.numberFormat.c_str());
    if (f.align != TExcelAlign::General) format_set_align(x, lxwAlign(f.align));
    if (f.bold) format_set_bold(x);
    if (f.italic) format_set_italic(x);
    if (f.wrap) format_set_text_wrap(x);
    // Excel's largest font size is 409 points. The record keeps the size asked for, so 500 and 409
    // still count as two formats.
    if (f.fontSize > 0) format_set_font_size(x, std::min(f.fontSize, 409.0));
    if (!f.fontName.empty()) format_set_font_name(x, U16ToUtf8(f.fontName).c_str());
    if (Vm_excel::IsColour(f.fontColour)) format_set_font_color(x, lxwColour(f.fontColour));
    if (Vm_excel::IsColour(f.background)) {
        format_set_pattern(x, LXW_PATTERN_SOLID);
        format_set_bg_color(x, lxwColour(f.background));
    }
    // The number is the size before the record is added: the first format gets 0.
    const int32_t n = static_cast<int32_t>(formats.size());
    formats.push_back(f);
    lxwFormats.push_back(x);
    formatIndex.emplace(f, n);
    return n;
}

TExcelWorkbook::TExcelWorkbook(const std::string& targetPath) : fRep(std::make_unique<Rep>()) {
    Rep& r = *fRep;
    r.target = targetPath;
    r.temp = makeTempBeside(targetPath);
    r.tmpdir = Velmor_paths::my_temp_path();
    lxw_workbook_options options{};
    // Null leaves the choice of the folder for working files to libxlsxwriter.
    options.tmpdir = r.tmpdir.empty() ? nullptr : r.tmpdir.data();
    r.wb = workbook_new_opt(r.temp.c_str(), &options);
    if (!r.wb) {
        // The destructor does not run when a constructor throws, so the temporary file has to be
        // removed here.
        removeQuietly(r.temp);
        throw EExcelError(targetPath + ": cannot start a workbook");
    }
}

TExcelWorkbook::~TExcelWorkbook() {
    // A workbook destroyed without Close is dropped, and a file already at the target stays
    // untouched.
    if (!fRep->closed) fRep->discard();
}

const std::string& TExcelWorkbook::TargetPath() const { return fRep->target; }
bool TExcelWorkbook::IsOpen() const { return !fRep->closed; }

int32_t TExcelWorkbook::DefinedFormatNum0Based(const TExcelFormat& format) {
    return fRep->defineFormat(format);
}

int32_t TExcelWorkbook::NumberFormat(std::string_view formatText) {
    TExcelFormat f;
    f.numberFormat = std::string(formatText);
    return fRep->defineFormat(f);
}

const TExcelFormat& TExcelWorkbook::Format(int32_t n) const {
    // A number out of range, kNoFormat included, throws std::out_of_range. The reference lasts
    // until a new format is defined.
    return fRep->formats.at(static_cast<size_t>(n));
}

int32_t TExcelWorkbook::FormatCount() const { return static_cast<int32_t>(fRep->formats.size()); }

int32_t TExcelWorkbook::AddSheet(std::u16string_view name) {
    Rep& r = *fRep;
    r.checkOpen();
    const int32_t n = static_cast<int32_t>(r.sheets.size()) + 1;
    // An unnamed third sheet is called "Sheet3", or "Sheet3 (2)" if that name is taken. No
    // worksheet is made yet, so NameSheet can still change it.
    const std::u16string wanted =
        name.empty() ? u"Sheet" + U16(std::to_string(n)) : std::u16string(name);
    TSheetRec s;
    s.name = r.names.TakeLegalUniqueName(wanted);
    r.sheets.push_back(std::move(s));
    return n;
}

int32_t TExcelWorkbook::SheetCount() const { return static_cast<int32_t>(fRep->sheets.size()); }

std::u16string TExcelWorkbook::SheetName(int32_t sheet) const {
    if (sheet < 1 || sheet > SheetCount())
        throw EExcelError(fRep->target + ": no sheet " + std::to_string(sheet));
    return fRep->sheets[static_cast<size_t>(sheet - 1)].name;
}

std::u16string TExcelWorkbook::NameSheet(int32_t sheet, std::u16string_view name) {
    TSheetRec& s = fRep->sheet(sheet);
    // The library was given the name when the worksheet was made, so a later change would not
    // reach the file.
    if (s.ws) {
        throw EExcelError(fRep->target + ": the sheet " + U16ToUtf8(s.name) +
                          " holds cells and cannot be renamed");
    }
    // Released first, so that the sheet does not collide with its own name: "Data" can become
    // "data" without gaining " (2)".
    fRep->names.Release(s.name);
    s.name = fRep->names.TakeLegalUniqueName(name);
    return s.name;
}

bool TExcelWorkbook::WriteNumber(int32_t sheet, int32_t row, int32_t col, double value,
                                 int32_t format) {
    Rep& r = *fRep;
    // Checks the sheet number before the cell, so that a wrong sheet throws and is not merely
    // counted as a cell outside.
    r.sheet(sheet);
    if (!r.cellAccepted(row, col)) return false;
    lxw_worksheet* ws = r.worksheet(sheet);
    lxw_format* f = r.format(format);
    // A number cell cannot hold NaN or an infinity. The text goes in instead, and false tells the
    // caller that the cell is no number.
    if (!std::isfinite(value)) {
        ++r.report.numbersNotFinite;
        const char* text = std::isnan(value) ? "NaN" : (value > 0 ? "INF" : "-INF");
        r.check(worksheet_write_string(ws, row - 1, col - 1, text, f), "cannot write a cell");
        return false;
    }
    // The library counts rows and columns from 0, the callers from 1.
    r.check(worksheet_write_number(ws, row - 1, col - 1, value, f), "cannot write a cell");
    return true;
}

bool TExcelWorkbook::WriteText(int32_t sheet, int32_t row, int32_t col, std::u16string_view text,
                               int32_t format) {
    Rep& r = *fRep;
    r.sheet(sheet);
    if (!r.cellAccepted(row, col)) return false;
    lxw_worksheet* ws = r.worksheet(sheet);
    lxw_format* f = r.format(format);
    // cellText reports a cut only through this count, so comparing it before and after shows
    // whether this very text was shortened.
    const int64_t shortenedBefore = r.report.textsShortened;
    const std::string utf8 = r.cellText(text);
    const lxw_error err = worksheet_write_string(ws, row - 1, col - 1, utf8.c_str(), f);
    // An empty text without a format leaves the library nothing to write, which it reports with
    // this code; that is no failure here.
    if (err != LXW_ERROR_NULL_PARAMETER_IGNORED) r.check(err, "cannot write a cell");
    return r.report.textsShortened == shortenedBefore;
}

bool TExcelWorkbook::WriteRichText(int32_t sheet, int32_t row, int32_t col,
                                   const std::vector<TExcelRun>& runs, int32_t format) {
    Rep& r = *fRep;
    r.sheet(sheet);
    r.format(format);
    // A rich string needs at least two parts and none of them empty, so the runs are joined first
    // and the cases of none or one go to WriteText.
    const std::vector<TExcelRun> parts = Vm_excel::NormalisedRuns(runs);
    if (parts.empty()) return WriteText(sheet, row, col, u"", format);
    if (parts.size() == 1) {
        const TExcelRun& p = parts.front();
        const bool plain = !Vm_excel::IsColour(p.colour) && !p.bold && !p.italic;
        // A single look can be the cell's own format, which saves a rich string.
        return WriteText(sheet, row, col, p.text, plain ? format : r.runFormat(format, p));
    }
    std::u16string whole;
    for (const TExcelRun& p : parts) whole += p.text;
    // Too long even as plain text: WriteText cuts and counts it and returns false, and the runs'
    // looks are lost.
    if (whole.size() > static_cast<size_t>(Vm_excel::kMaxCellText))
        return WriteText(sheet, row, col, whole, format);
    if (!r.cellAccepted(row, col)) return false;
    lxw_worksheet* ws = r.worksheet(sheet);
    std::vector<std::string> texts;
    std::vector<lxw_rich_string_tuple> tuples;
    // Both vectors must not grow past this room while they are filled: the tuples point into the
    // strings, and a short string keeps its characters inside the object, so a move would leave
    // those pointers dangling.
    texts.reserve(parts.size());
    tuples.reserve(parts.size());
    for (const TExcelRun& p : parts) {
        texts.push_back(U16ToUtf8(p.text));
        tuples.push_back({r.format(r.runFormat(format, p)), texts.back().data()});
    }
    std::vector<lxw_rich_string_tuple*> list;
    for (lxw_rich_string_tuple& t : tuples) list.push_back(&t);
    // The library reads the list up to a null pointer.
    list.push_back(nullptr);
    const lxw_error err =
        worksheet_write_rich_string(ws, row - 1, col - 1, list.data(), r.format(format));
    if (err == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
        // The markup made it too long for a rich cell; the characters still fit.
        ++r.report.richTextsPlain;
        WriteText(sheet, row, col, whole, format);
        return false;
    }
    r.check(err, "cannot write a cell");
    return true;
}

bool TExcelWorkbook::WriteHtmlText(int32_t sheet, int32_t row, int32_t col,
                                   std::u16string_view html, int32_t format) {
    return WriteRichText(sheet, row, col, Vm_excel::RunsFromHtml(html), format);
}

bool TExcelWorkbook::MergeCells(int32_t sheet, int32_t firstRow, int32_t firstCol, int32_t lastRow,
                                int32_t lastCol, std::u16string_view text, int32_t format) {
    Rep& r = *fRep;
    TSheetRec& s = r.sheet(sheet);
    r.format(format);
    // The corners may come in any order: rows 5 to 2 and columns 3 to 1 become rows 2 to 5 and
    // columns 1 to 3.
    TMerge m{std::min(firstRow, lastRow), std::min(firstCol, lastCol), std::max(firstRow, lastRow),
             std::max(firstCol, lastCol)};
    // If even the top left cell lies outside, the whole merge is dropped, text included, and
    // counted as one cell outside.
    if (!r.cellAccepted(m.r1, m.c1)) return false;
    const bool clipped = m.r2 > Vm_excel::kMaxRows || m.c2 > Vm_excel::kMaxColumns;
    if (clipped) {
        ++r.report.mergesClipped;
        // A range down to row 1,048,580 ends at 1,048,576; it is still merged, but the caller gets
        // false.
        m.r2 = std::min(m.r2, Vm_excel::kMaxRows);
        m.c2 = std::min(m.c2, Vm_excel::kMaxColumns);
    }
    // The library refuses to merge a single cell, which may be all that the clipping left, so only
    // the text is written.
    if (m.r1 == m.r2 && m.c1 == m.c2) return WriteText(sheet, m.r1, m.c1, text, format) && !clipped;
    if (std::any_of(s.merges.begin(), s.merges.end(),
                    [&](const TMerge& o) { return o.Overlaps(m); })) {
        // Excel does not accept overlapping merged ranges. The earlier one stays, and the text
        // still goes into the top left cell of the new one.
        ++r.report.mergesRefused;
        WriteText(sheet, m.r1, m.c1, text, format);
        return false;
    }
    lxw_worksheet* ws = r.worksheet(sheet);
    const int64_t shortenedBefore = r.report.textsShortened;
    const std::string utf8 = r.cellText(text);
    r.check(worksheet_merge_range(ws, m.r1 - 1, m.c1 - 1, m.r2 - 1, m.c2 - 1, utf8.c_str(),
                                  r.format(format)),
            "cannot merge cells");
    // Recorded only once the library has accepted it, so a failed merge does not block later ones.
    s.merges.push_back(m);
    return !clipped && r.report.textsShortened == shortenedBefore;
}

bool TExcelWorkbook::SetColumnWidth(int32_t sheet, int32_t col, double characters) {
    Rep& r = *fRep;
    TSheetRec& s = r.sheet(sheet);
    if (col < 1 || col > Vm_excel::kMaxColumns) {
        ++r.report.columnsOutside;
        return false;
    }
    // Has to come before the clamp, which would let NaN through.
    if (!std::isfinite(characters)) characters = 0;
    // 255 characters is the widest column Excel allows. The width is only stored, so setting it
    // does not make the worksheet and the sheet can still be renamed.
    s.widths[col] = TWidth{false, std::clamp(characters, 0.0, 255.0)};
    return true;
}

bool TExcelWorkbook::SetColumnWidthPixels(int32_t sheet, int32_t col, int32_t pixels,
                                          int32_t pixelsPerInch) {
    Rep& r = *fRep;
    TSheetRec& s = r.sheet(sheet);
    if (col < 1 || col > Vm_excel::kMaxColumns) {
        ++r.report.columnsOutside;
        return false;
    }
    double px = pixels;
    // Converts to the 96 pixels per inch of Excel's widths: 150 pixels at 120 per inch become 120.
    // With a resolution of 0 or less the pixels are taken as they are.
    if (pixelsPerInch > 0) px = px * 96.0 / pixelsPerInch;
    // 255 characters of the default font are 1,790 pixels.
    s.widths[col] = TWidth{true, std::clamp(std::round(px), 0.0, 1790.0)};
    return true;
}

const TExcelClipReport& TExcelWorkbook::ClipReport() const { return fRep->report; }

void TExcelWorkbook::Close() {
    Rep& r = *fRep;
    r.checkOpen();
    try {
        // A workbook needs at least one sheet to be valid.
        if (r.sheets.empty()) AddSheet();
        // Asking for the last sheet makes all those still without a worksheet, so s.ws is set for
        // each sheet in the loop below.
        r.worksheet(SheetCount());
        for (TSheetRec& s : r.sheets) {
            for (const auto& [col, w] : s.widths) {
                const lxw_col_t c = static_cast<lxw_col_t>(col - 1);
                r.check(w.pixels ? worksheet_set_column_pixels(
                                       s.ws, c, c, static_cast<uint32_t>(w.value), nullptr)
                                 : worksheet_set_column(s.ws, c, c, w.value, nullptr),
                        "cannot set a column width");
            }
        }
    } catch (...) {
        // Nothing has reached the target yet, so a failure up to here costs only the temporary
        // file.
        r.discard();
        throw;
    }
    const lxw_error err = workbook_close(r.wb);  // frees the workbook in every case
    // Clearing the pointer and marking the workbook closed keep the destructor from freeing it a
    // second time.
    r.wb = nullptr;
    r.closed = true;
    if (err != LXW_NO_ERROR) {
        removeQuietly(r.temp);
        throw EExcelError(r.target + ": cannot write the workbook: " + lxw_strerror(err));
    }
    // Flushes the data to disk before the rename, so that a crash soon after is less likely to
    // leave the target name on an incomplete file. If the file cannot be opened for this, Close
    // goes on without it.
    const int fd = ::open(r.temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    // The rename replaces an old target in one step, so a reader finds either the old workbook or
    // the complete new one.
    if (std::rename(r.temp.c_str(), r.target.c_str()) != 0) {
        // The message is taken before the removal, which may change errno.
        const std::string reason = std::strerror(errno);
        removeQuietly(r.temp);
        throw EExcelError(r.target + ": cannot replace: " + reason);
    }
}
