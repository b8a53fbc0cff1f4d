// TVMBaseLemmaMatchCapableList: what every result list of the program shares on top of
// the list framework (TVMSister): the lemma, match and stop passes, finding rows that
// match search words, one grid cell as an Excel cell, RTF text, plain text or an XML
// element, concordance lines in sections, and the versioned stream of the whole list.
// The list families derive from it (list_sisters.h).
//
// A derived list:
//   - passes its entry class (EntryClassOf<TMyEntry>), grid kind, list type and
//     signature to the constructor, sets its stream version (SetVersionNumber) and
//     its grid headings;
//   - fills its rows' own streams (TVMBaseListObject::SaveToStream/ReadFromStream,
//     reading by List()->GetVersionNumber()) and DrawgridDataRec for its cells;
//   - fills the family text format by deriving from TVMEldestSister or
//     TVMYoungerSister (GetTextFormat).
// Stream layout: docs/formats/list-stream.md. Owns items_matched and TempLemmaAddList
// (members); the holder is not owned. Single-threaded (the user-interface thread).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/lists/lem_match_stop_lists.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/work_vm_base.h"
#include "platform/runtime/search_word_items.h"
#include "platform/settings/settings_records.h"

class TExcelWorkbook;
class TRtfWriter;
class TVMBaseHolder;
class TVMStream;

// When a lemma pass runs: 0 while computing, 1 after computing, 3 on request (it then
// runs whatever the settings say). The lemma-list settings' byte 0 holds the tool's own.
using TWhileAfterOnRequest = uint8_t;
constexpr TWhileAfterOnRequest kLemmaWhileComputing = 0;
constexpr TWhileAfterOnRequest kLemmaAfterComputing = 1;
constexpr TWhileAfterOnRequest kLemmaOnRequest = 3;

// Match actions (TagToMatchAction).
constexpr int32_t kMatchMark = 0;
constexpr int32_t kMatchDelete = 1;
constexpr int32_t kMatchKeepOnly = 2;  // delete the rows that do not match
constexpr int32_t kMatchCopyToSetColumn = 3;
constexpr int32_t kMatchUnmatch = 4;

// The fields of the match-list settings record (TMatchListSettingsRec, 105 bytes):
// byte 0 the source (0 the loaded match list, 1 the search words of the record), byte
// 1 spare, bytes 2-103 the search words as up to 51 UTF-16 units (zero-terminated
// when shorter), byte 104 the load flag.
namespace Match_settings {
constexpr int32_t kSourceMatchList = 0;
constexpr int32_t kSourceSearchWords = 1;
constexpr size_t kSearchWordsOffset = 2;
constexpr size_t kSearchWordsChars = 51;
uint8_t Source(const TMatchListSettingsRec& r);
void SetSource(TMatchListSettingsRec& r, uint8_t source);
std::u16string SearchWords(const TMatchListSettingsRec& r);
// Longer texts are cut to 51 units.
void SetSearchWords(TMatchListSettingsRec& r, const std::u16string& words);
}  // namespace Match_settings

namespace Wdef {
// The match action of a menu tag: 7 mark (0), 156 delete matched (1), 157 delete
// unmatched (2), 208 copy to the Set column (3), 209 clear all matches (4); any other
// tag marks.
int32_t TagToMatchAction(int32_t tag);
}  // namespace Wdef

// An Excel cell: column, row and sheet, each counted from 1.
struct TColRowAndSheet {
    int32_t col = 1;
    int32_t row = 1;
    int32_t sheet = 1;
    bool operator==(const TColRowAndSheet&) const = default;
};

// Span sections of a concordance line: 50 is the centre (the search word), 49 down
// the words to its left, 51 up the words to its right.
using TConcordance_span = uint8_t;
constexpr TConcordance_span kConcCentreSection = 50;
constexpr int32_t kConcSections = 101;

struct TThreeSectionsOFConcLine {
    std::u16string left;
    std::u16string centre;
    std::u16string right;
};
using TAllConcSpanSectionsOFConcLine = std::array<std::u16string, kConcSections>;

class TVMBaseLemmaMatchCapableList : public TVMSister {
public:
    TVMBaseLemmaMatchCapableList(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
                                 TGrid_alternatives AbaseGridKind, TVelmorianList AlistType,
                                 int32_t ASignature);
    ~TVMBaseLemmaMatchCapableList() override;

    // ======== the framework's operations this class overrides ========
    // Passes the value to the progress reporter's ThisPercent; true.
    bool ReportProgressPercent(int32_t percent) override;
    // The framework's version, then the reporter's ProgressShortMessage.
    void ReportProgressShortMessage(const std::u16string& text) override;
    // Remembers a non-negative ATrueCol as the last sorted column, sets the whole-list
    // ascending state, sorts start..finish, records the sort as the previous one, sets
    // the column's sort state from the level that holds it, then DoAnyFreqSorting.
    void DoASort(int32_t ATrueCol, int32_t start, int32_t finish) override;
    // The list stream (docs/formats/list-stream.md). False on failure (reason in
    // LastError()); a failed read keeps the rows read so far.
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) override;
    // The centre of the tool's main form; when set, reading a large list moves the
    // progress reporter from the controller's window to the tool's (the holder's list
    // registry sets it).
    std::function<TPoint32()> OnGetCentreOfMainForm;

    // ======== virtual operations this class adds, in slot order ========
    // The lemma pass; runs when stage is 3 or equals the tool's lemma setting.
    virtual void CheckLemmas(const TLemMatchStopRelHolder& holder, TWhileAfterOnRequest stage,
                             bool case_sensitive, bool adjusting_frequencies_and_zapping);
    // Column formats and widths of an Excel export; the number of extra columns.
    virtual int32_t GetExtraColsAndDefineXLColWidthsAndColFormats(TExcelWorkbook& book);
    // The number of the list's texts that still exist. Base: 0.
    virtual int32_t FilesStillExisting(bool checkUNC_files);
    // The heading as a text cell in the text format.
    virtual void DoExportAHeadingCell(TExcelWorkbook& book, const TColRowAndSheet& ThisCellRec,
                                      const std::u16string& aHeading);
    // Two lines: the list type and the number of rows, as "<Name=...;Value=...>".
    virtual TVMStringList ExportAsTabDelimitedTextHeaders();
    // A concordance line as Excel cells. Base: nothing (the concordance fills it).
    virtual void ExportConcLineToExcel(TExcelWorkbook& book, const TGrid_data_rec& dr,
                                       const TColRowAndSheet& ThisCellRec);
    // The rows (not deleted unless including_deleted) whose text of Column matches one
    // of the search words.
    virtual T1LongintList ItemsWhichMatch(const TSearchWordItems& sw, int32_t fLCID, int32_t Column,
                                          bool including_deleted);
    // Rows whose text of BreakdownColumn is BreakdownMustMatch and whose MainColumn
    // matches a search word.
    virtual T1LongintList ItemsWhichMatchBreakdown(const TSearchWordItems& sw, int32_t fLCID,
                                                   int32_t MainColumn, int32_t BreakdownColumn,
                                                   const std::u16string& BreakdownMustMatch);

    // ======== match and stop passes ========
    // The number of rows matched (or, for action 3, copied). matchsettings is copied
    // into fmatch_settings. REQUIRES for source 0: the holder's match list is loaded.
    int32_t CheckMatches(const TLemMatchStopRelHolder& holder, bool case_sensitive, int32_t ATag,
                         const TMatchListSettingsRec& matchsettings, bool aIgnoreTag);
    // Sorts, zeroes the counts, removes the rows of every stop-list word, then Zap.
    void CheckStops(const TLemMatchStopRelHolder& holder, bool case_sensitive);
    // Marks the rows of every stop-list word deleted and counts them (no sort, no Zap).
    void HandleStoplistStops(const TLemMatchStopRelHolder& holder, bool case_sensitive);
    const TMatchListSettingsRec& MatchSettings() const { return fmatch_settings; }
    int32_t MatchAction() const { return fmatch_action; }

    // ======== cell exports (the holder's exports drive them) ========
    // Defines the default, number and text formats, then the column formats and widths.
    void DefineExcelFormats(TExcelWorkbook& book);
    // The cell of the row after previous (column 1); once the sheet's last row is passed,
    // row 1 of the next sheet (added when missing). ARow is the data row (unused here).
    TColRowAndSheet ExcelFileCell(TExcelWorkbook& book, int32_t ARow,
                                  const TColRowAndSheet& previous);
    // By the kind of datum: a concordance line to ExportConcLineToExcel, text as a
    // coloured (HTML) cell, a number in the column's format (rounded for number kind 0),
    // plot and timeline data on the second sheet (made by the first such cell).
    // REQUIRES: DefineExcelFormats was called for this workbook.
    void DoExportaCellToExcel(TExcelWorkbook& book, const TColRowAndSheet& ThisCellRec,
                              const TGrid_data_rec& data, int32_t ADataRow, int32_t ATrueColumn);
    // The cell's text and a tab: data in 10 points, a heading cell (row -1) in 12 points
    // in the heading colour; a concordance line with its centre in the search-word colour.
    void DoExportaCellToRTF(const TGrid_data_rec& data, int32_t ADataRow, int32_t ATrueColumn,
                            TRtfWriter& RTFEdit);
    // The cell as plain text: a concordance line's three sections joined, else the text
    // with its affixes, in angle brackets when the datum asks for them (in_angle_brackets;
    // the caller adds none of its own for that).
    std::u16string DoExportaCellToTXT(const TGrid_data_rec& data, int32_t ADataRow,
                                      int32_t ATrueColumn);
    // The cell as one XML element named after its column heading, its text escaped and
    // in double quotes: <Word>"the"</Word>.
    std::u16string DoExportaCellToXML(const TGrid_data_rec& data, int32_t ADataRow,
                                      int32_t ATrueColumn);
    void ExportConcLineToRTF(const TGrid_data_rec& dr, TRtfWriter& RTFEdit);
    std::u16string ExportedConcLineToTXT(const TGrid_data_rec& dr);
    // The Excel state of the current export.
    const std::vector<int32_t>& ExcelColumnFormats() const { return fExcelColumnFormats; }
    int32_t ExcelTextFormat() const { return fExcelTextFormat; }
    int32_t ExcelNumberFormat() const { return fExcelNumberFormat; }
    int32_t ExcelDefaultFormat() const { return fExcelDefaultFormat; }
    int32_t ExcelHeadingRowOffset() const { return fExcelHeadingRowOffset; }
    void SetExcelHeadingRowOffset(int32_t n) { fExcelHeadingRowOffset = n; }
    static constexpr const char16_t* kExcelHeaderStyle = u"excelheader";

    // ======== concordance lines ========
    int32_t ConcCharactersToExport(bool DataIsForStatusbar, int32_t source_len);
    TThreeSectionsOFConcLine ConcLinein3Sections(const TGrid_data_rec& dr);
    TAllConcSpanSectionsOFConcLine ConcLineinAllSections(const TGrid_data_rec& dr,
                                                         TConcordance_span leftmost,
                                                         TConcordance_span rightmost);
    // The concordance characters a text-only export keeps (0 all). Set by the holder.
    int32_t conc_characters_for_text_only = 0;
    // Whether true column ATrueCol holds concordance lines. Base: the main word column of
    // a concordance list (type 10); a list that shows its lines elsewhere overrides it.
    virtual bool IsConcordanceLineColumn(int32_t ATrueCol);

    // ======== results of the passes ========
    T1LongintList items_matched;  // rows the last match-list pass hit
    int32_t stoplist_types_found = 0;
    int32_t stoplist_tokens_removed = 0;
    // Tokens removed by word length 0 to 50 (AdjustStopListWordLengths adds to them).
    std::array<int32_t, 51> stoplist_word_lengths{};
    int32_t lemma_variants_found = 0;

protected:
    TStringlistWithIntegerList TempLemmaAddList;  // used inside a lemma pass only

private:
    // Hands each row that list word w hits to act (the shared part of match and stop).
    template <typename Act>
    void matchOneListWord(const TLemMatchStopRelHolder& holder, int32_t kind,
                          const std::u16string& w, bool case_sensitive, Act&& act);
    int32_t findListWord(const TLemMatchStopRelHolder& holder, int32_t kind,
                         const std::u16string& w, bool case_sensitive);
    int32_t checkMatchesFromMatchList(const TLemMatchStopRelHolder& holder, bool case_sensitive);
    int32_t checkMatchesFromSearchWords(bool case_sensitive);
    void applyMatchAction(int32_t row);
    int32_t mainDataColumn();

    TMatchListSettingsRec fmatch_settings;
    int32_t fmatch_action = kMatchMark;
    std::vector<int32_t> fExcelColumnFormats;
    int32_t fExcelTextFormat = -1;
    int32_t fExcelNumberFormat = -1;
    int32_t fExcelDefaultFormat = -1;
    int32_t fExcelHeadingRowOffset = 0;
};
