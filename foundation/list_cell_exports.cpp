// The cell exports of TVMBaseLemmaMatchCapableList: Excel, RTF, plain text and XML.
#include "foundation/lemma_match_capable_list.h"

void TVMBaseLemmaMatchCapableList::DefineExcelFormats(TExcelWorkbook&) {}
int32_t TVMBaseLemmaMatchCapableList::GetExtraColsAndDefineXLColWidthsAndColFormats(TExcelWorkbook&) {
    // Reports no extra columns and leaves the workbook as it is.
    return 0;
}
TColRowAndSheet TVMBaseLemmaMatchCapableList::ExcelFileCell(TExcelWorkbook&, int32_t,
                                                            const TColRowAndSheet& previous) {
    // Hands back the position it was given, so a caller that chains cells through this result
    // stays at the same column, row and sheet.
    return previous;
}
void TVMBaseLemmaMatchCapableList::DoExportAHeadingCell(TExcelWorkbook&, const TColRowAndSheet&,
                                                        const std::u16string&) {}
void TVMBaseLemmaMatchCapableList::DoExportaCellToExcel(TExcelWorkbook&, const TColRowAndSheet&,
                                                        const TGrid_data_rec&, int32_t, int32_t) {}
void TVMBaseLemmaMatchCapableList::ExportConcLineToExcel(TExcelWorkbook&, const TGrid_data_rec&,
                                                         const TColRowAndSheet&) {}
void TVMBaseLemmaMatchCapableList::DoExportaCellToRTF(const TGrid_data_rec&, int32_t, int32_t,
                                                      TRtfWriter&) {}
std::u16string TVMBaseLemmaMatchCapableList::DoExportaCellToTXT(const TGrid_data_rec&, int32_t,
                                                                int32_t) {
    // The empty text stands for every row and column, and the row data is not read.
    return {};
}
std::u16string TVMBaseLemmaMatchCapableList::DoExportaCellToXML(const TGrid_data_rec&, int32_t,
                                                                int32_t) {
    return {};
}
void TVMBaseLemmaMatchCapableList::ExportConcLineToRTF(const TGrid_data_rec&, TRtfWriter&) {}
std::u16string TVMBaseLemmaMatchCapableList::ExportedConcLineToTXT(const TGrid_data_rec&) { return {}; }
TVMStringList TVMBaseLemmaMatchCapableList::ExportAsTabDelimitedTextHeaders() { return {}; }
int32_t TVMBaseLemmaMatchCapableList::ConcCharactersToExport(bool, int32_t source_len) {
    // The whole source length is exported, whichever way the flag is set: 120 characters in give
    // 120 out.
    return source_len;
}
TThreeSectionsOFConcLine TVMBaseLemmaMatchCapableList::ConcLinein3Sections(const TGrid_data_rec&) {
    // Gives a value-initialised result without reading the row.
    return {};
}
TAllConcSpanSectionsOFConcLine TVMBaseLemmaMatchCapableList::ConcLineinAllSections(
    const TGrid_data_rec&, TConcordance_span, TConcordance_span) {
    return {};
}

namespace Match_settings {
// The source is the first byte of the record, and SetSource writes that same byte.
uint8_t Source(const TMatchListSettingsRec& r) { return r.bytes[0]; }
void SetSource(TMatchListSettingsRec& r, uint8_t source) { r.bytes[0] = source; }
std::u16string SearchWords(const TMatchListSettingsRec& r) {
    // The read is bounded by the field's size, which matters because a text that fills the field
    // has no zero unit after it.
    return r.GetWide(kSearchWordsOffset, kSearchWordsChars);
}
void SetSearchWords(TMatchListSettingsRec& r, const std::u16string& words) {
    // Runs over the whole field and not just the new text. Longer words are cut at
    // kSearchWordsChars, and shorter ones are padded with zeros so that nothing of an earlier text
    // remains: writing "ab" over "abcd" zeroes the third and fourth units.
    for (size_t i = 0; i < kSearchWordsChars; ++i)
        r.Set<char16_t>(kSearchWordsOffset + 2 * i, i < words.size() ? words[i] : char16_t(0));
}
}  // namespace Match_settings
