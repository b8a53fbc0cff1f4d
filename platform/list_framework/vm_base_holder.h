// TVMBaseHolder: the base of every result holder (TVelmorianholder). It holds the
// locale of the holder's lists and the export choices of its window: the export
// record the Save As dialog fills (all columns or the chosen column numbers, ...),
// whether concordance lines go out in span sections with the leftmost and
// rightmost section, and whether the current workbook export has made its plot
// sheet and its timeline sheet.
//
// Every export first calls CheckExportSettings, which refreshes the choices from
// the settings library. The fixed part of the export record is stored there as
// 52 bytes: docs/formats/export-settings.md.
//
// Create and Destroy are the constructor and the virtual destructor; the base owns
// nothing but its values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/settings/settings_records.h"

// The export format of a Save As.
enum class TSave_as_format : uint8_t {
    PlainText = 0,  // ".txt"
    XML = 1,        // ".xml"
    Excel = 2,      // ".xls" / ".xlsx"
    RTF = 3,        // ".rtf"
    OwnFormat = 4,  // the list's own file format
    Images = 5,     // ".bmp" files, zipped
};

// The export record of one grid's list, in the order the Save As dialog fills it.
struct TVMExportRec {
    bool thousands_separator = true;
    bool with_numbers = true;
    bool with_headings = true;
    bool all_rows = true;     // the row list reached the last row
    bool all_columns = true;  // likewise for the columns
    bool separate_conc_columns = false;
    uint8_t unused_byte = 0;
    bool timeline_segments_separated = false;
    bool only_set_column_rows = false;
    TSave_as_format save_as_format = TSave_as_format::PlainText;
    int32_t image_value = 0;  // image exports set it to 0
    int32_t first_column = 0;
    int32_t max_image_rows = 45;
    int32_t last_column = 0;
    std::u16string column_separator = u"\t";  // at most 10 characters are stored
    std::vector<int32_t> columns;             // the chosen columns, counted from 1
    std::vector<int32_t> rows;                // the chosen rows, counted from 0
    std::u16string file_name;

    // The fixed part, as the settings library keeps it. Columns, rows and the file
    // name are not part of it; a longer separator is cut to 10 characters.
    void TakeFixedPart(const TExportSettingsRec& r);
    TExportSettingsRec FixedPart() const;
};

class TVMBaseHolder {
public:
    TVMBaseHolder();
    virtual ~TVMBaseHolder();
    TVMBaseHolder(const TVMBaseHolder&) = delete;
    TVMBaseHolder& operator=(const TVMBaseHolder&) = delete;

    // The leftmost span section in the low byte and the rightmost in the high byte.
    // The base has no spans (0); the concordance holder gives its context spans.
    virtual uint16_t CurrentContextSpans() const;
    // The basis of the relative entropy of joined forms (Maths_routines::RelativeEntropy).
    // The base has none (0); a result holder keeps one.
    virtual int32_t GetRelativeEntropyBasis();
    static uint16_t PackContextSpans(uint8_t leftmost, uint8_t rightmost) {
        return static_cast<uint16_t>(leftmost | (rightmost << 8));
    }

    void SetLCID(uint32_t lcid) { fLCID = lcid; }
    uint32_t GetLCID() const { return fLCID; }

    // Before an export: takes the fixed part of the export record from the
    // settings library (the chosen columns, rows and file name stay), sets whether
    // concordance lines go out in span sections from it, and takes the leftmost
    // and rightmost section from CurrentContextSpans.
    void CheckExportSettings();

    // The export record; the Save As dialog sets it.
    const TVMExportRec& ExportRec() const { return fExport; }
    void SetExportRec(const TVMExportRec& r) { fExport = r; }
    bool ExportsAllColumns() const { return fExport.all_columns; }
    const std::vector<int32_t>& ExportColumns() const { return fExport.columns; }
    // All columns are exported, or this one is among the chosen.
    bool IsExportedColumn(int32_t column) const;

    bool ExportsConcInSpanSections() const { return fConcInSections; }
    uint8_t LeftmostSection() const { return fLeftmostSection; }
    uint8_t RightmostSection() const { return fRightmostSection; }

    // Set once the current workbook export has made its plot or timeline sheet;
    // the export clears both when it starts a workbook.
    bool ExcelPlotSheetMade() const { return fExcelPlotSheetMade; }
    void SetExcelPlotSheetMade(bool made) { fExcelPlotSheetMade = made; }
    bool ExcelTimelineSheetMade() const { return fExcelTimelineSheetMade; }
    void SetExcelTimelineSheetMade(bool made) { fExcelTimelineSheetMade = made; }

private:
    uint32_t fLCID = 0;
    TVMExportRec fExport;
    bool fConcInSections = false;
    uint8_t fLeftmostSection = 0;
    uint8_t fRightmostSection = 0;
    bool fExcelPlotSheetMade = false;
    bool fExcelTimelineSheetMade = false;
};
