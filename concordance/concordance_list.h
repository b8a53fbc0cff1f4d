// TConcordanceList: the concordance lines (TConcordanceEntry, quindle_entry.h) of one
// concordance, list type 10, and the eldest sister of the lists computed from them.
// Counts the lines taken per search word, hands each line's record to the
// computations, and reads and writes itself with its colour block.
// Stored form: docs/formats/concordance-list.md (lines: concordance-line.md).
//
// Owns its rows (the framework). The holder and the source-file list are not owned;
// the file list, when given, must outlive the list's reads.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "concordance/quindle_entry.h"
#include "foundation/lists/list_sisters.h"
#include "platform/runtime/search_engines.h"

class TConcEntryMergeRecList;
struct TConcSettingsBytes;
struct TTextSettingsRec;
class TQuindleFilenamelist;
class TQuindleHolderPart;
class TTextTagHandler;

// What the grid highlights of a collocate.
struct TConcordanceHighlightRec {
    bool active = false;
    bool all = false;
    bool only_left = false;
    bool only_right = false;
    int32_t sw_number = 0;
    int32_t instances = 0;
    std::u16string colloc_w;  // the collocate to highlight
    uint8_t span_pos = 50;    // 45 to 55, or 101 the whole collocate span
};

// Offsets in the concordance settings record the list reads (the holder's copy).
namespace Conc_list_settings {
constexpr size_t kSortKinds = 1745;          // 3 bytes: the sort kind of column 1 per level
constexpr size_t kCaseSensitiveSort = 1748;  // byte: word keys keep their case
}  // namespace Conc_list_settings

// The concordance's colouring, display and hide switches in the concordance settings
// record, one byte each (1 on): bytes 2560 to 2574 (docs/formats/cnc-file.md). The
// holder's commands set them; the list draws by them.
namespace Conc_display_settings {
// 0 tag-list colours (item 77), 1 words coloured (165), 2 tags left uncoloured (138,
// whose item is ticked while the byte is 0).
constexpr size_t kColouring = 2560;
constexpr size_t kColouringCount = 3;
// 0 tag-file tags hidden (100), 1 and 2 no menu item (kept as they are), 3 the hit's
// sentence only (101), 4 the only-on/only-off tag sections only (112).
constexpr size_t kDisplay = 2563;
constexpr size_t kDisplayCount = 5;
constexpr size_t kDisplayTagFileTagsHidden = 0;
constexpr size_t kDisplaySentenceOnly = 3;
constexpr size_t kDisplayTagSectionOnly = 4;
// Hidden: 0 undefined tags (117), 1 sentence (118), 2 paragraph (119), 3 heading (120),
// 4 section (121) markers.
constexpr size_t kHide = 2568;
constexpr size_t kHideCount = 5;
constexpr size_t kSearchWordPadding = 2573;  // item 87
constexpr size_t kSearchWordHidden = 2574;   // item 181
}  // namespace Conc_display_settings

// Grid columns (true column numbers) and sort kinds of the concordance list.
namespace Conc_columns {
constexpr int32_t kLine = 1;
constexpr int32_t kSet = 2;
constexpr int32_t kTagContext = 3;
constexpr int32_t kWordNumber = 4;
constexpr int32_t kSentence = 5;  // 5, 7, 9, 11 unit numbers; 6, 8, 10, 12 places in them
constexpr int32_t kSectionPosition = 12;
constexpr int32_t kFile = 13;
constexpr int32_t kDate = 14;
constexpr int32_t kPercent = 15;
// Hidden sort columns.
constexpr int32_t kDefaultSort = -5;   // sort kind 6
constexpr int32_t kMeanRank = -6;      // 27
constexpr int32_t kHighlight = -7;     // 28
constexpr int32_t kWholeLine = -8;     // 29
constexpr int32_t kBytePosition = -9;  // 30
}  // namespace Conc_columns

namespace Conc_sort_kinds {
// 0 to 10: the word at span position 45 + kind (L5 to R5).
constexpr int32_t kLastSpanKind = 10;
constexpr int32_t kContextWord = 11;
constexpr int32_t kSetText = 12;
constexpr int32_t kFilename = 13;
constexpr int32_t kDate = 14;
constexpr int32_t kTagContext = 15;
constexpr int32_t kTagContextDistance = 16;
constexpr int32_t kPercent = 17;
constexpr int32_t kWordNumber = 18;
constexpr int32_t kSentence = 19;  // 19 to 26: unit number, then place in it, by unit
constexpr int32_t kSectionPosition = 26;
constexpr int32_t kMeanRank = 27;
constexpr int32_t kHighlightCount = 28;
constexpr int32_t kWholeLine = 29;
constexpr int32_t kBytePosition = 30;
constexpr int32_t kCount = 31;
// The span position of kinds 0 to 10.
constexpr int32_t SpanPosition(int32_t kind) { return 45 + kind; }
}  // namespace Conc_sort_kinds

// The word at a span position of a line without its tag characters; empty when the
// line holds none there.
std::u16string RawWordOfLine(const TQuindleEntryRec& r, int32_t position);

// How the grid shows concordance lines (the holder's hide and display options). With
// the holder's settings copy (SetConcSettings) the switches hide_tags, sentence_only,
// ellipsis_outside_only_tags and hide_tag_kinds come from its bytes
// (Conc_display_settings); with its text settings (SetTextSettings) the tag kinds are
// told apart.
struct TConcDisplayOptions {
    bool hide_tags = false;  // tag-file tag runs are left out of the line shown
    // Left out as well: 0 undefined tags (an ignore-tag switch-on character to its
    // switch-off character, outside the tag runs), 1 to 4 the runs of the sentence,
    // paragraph, heading and section text markers.
    std::array<bool, 5> hide_tag_kinds{};
    bool sentence_only = false;  // the line is cut to the hit's sentence
    // Text outside the stretches from tag_string_only_on to tag_string_only_off
    // becomes one ellipsis character (U+2026) a run.
    bool ellipsis_outside_only_tags = false;
    bool align_hits = false;           // spaces before each hit line the hits up on the longest
    int32_t width = 0;                 // characters shown, centred on the hit; 0 the line's own
    char16_t sentence_end_marker = 0;  // the text settings' own end marker, 0 none
    // Colours (0x00BBGGRR) of the words of sort levels 1 to 3 and of the search word.
    std::array<uint32_t, 3> sort_colours{0x0000FF, 0xFF0000, 0x008000};
    uint32_t search_word_colour = 0x800080;
    // The text a numbered tag (1-based tag-file number) is shown as; empty or unset:
    // the tag as it stands.
    std::function<std::u16string(int32_t tagNumber)> displayed_tag_text;
};

// A line as the grid shows it.
struct TDisplayedConcLine {
    std::u16string text;
    int32_t centre = 0;  // the hit's first character in text
    struct TPlace {
        int32_t span_position = 0;  // 0 to 101; -1 a tag run
        int32_t start = 0;          // in text
        int32_t length = 0;
        int32_t tag_number = 0;
        int32_t sort_level = -1;  // the sort level that sorts on this position, -1 none
    };
    std::vector<TPlace> places;  // the span positions and tag runs still shown
};

class TConcordanceList : public TVMEldestSister, public IConcLineStreamOwner {
public:
    static constexpr int32_t kMinVersionWritten = TConcordanceEntry::kStreamVersion;
    static constexpr size_t kSpareColoursBytes = 192;
    // Added to the text and search-word numbers of lines merged in from another list.
    static constexpr int32_t kForeignNumberOffset = 0x1FFFFFFF;
    static constexpr uint16_t kModifiedMerged = 16;

    TConcordanceList(TVMBaseHolder* APatrao, int32_t signature, TGrid_alternatives AGridKind);
    ~TConcordanceList() override;

    // ======== the framework's operations this list supplies ========
    // Adds a line and keeps fFattest_hit the longest hit.
    int32_t Add(std::unique_ptr<TVMBaseListObject> entry) override;
    bool CanDeleteRandomly() const override { return true; }
    int32_t Cumulative_distinguisher() override { return -1; }
    int32_t DefaultMainSortColumn() override { return -5; }
    // The line's search-word index (-1 outside the list).
    int32_t TimelineDataNumber(int32_t index) override;
    bool OKtoAddTimelineEntry(int32_t index) override;
    // Another concordance's lines are appended with their text and search-word numbers
    // raised by kForeignNumberOffset (the holder renumbers them); the other list is left
    // empty. False, nothing moved, when the lists cannot be merged.
    bool MergeWith(TVMSister& Another) override;
    // After MergeWith, the holder's step: each line marked foreign finds its merge
    // record by its merge number (merge_num) and takes the text number
    // textNumberOf(record's full file name) (1-based; 0 or less: not in the merged file
    // list) and the search-word index searchWordIndexOf(record's search word) (-1: not
    // there). A foreign line without a record, or whose text or search word is not
    // found, is dropped, never left with a number outside the lists. Answers the number
    // of lines dropped.
    using TMergeLookup = std::function<int32_t(const std::u16string&)>;
    int32_t RenumberMergedLines(const TConcEntryMergeRecList& records,
                                const TMergeLookup& textNumberOf,
                                const TMergeLookup& searchWordIndexOf);
    // A line whose numbers MergeWith raised and no renumbering has settled yet.
    static bool IsForeignLine(const TQuindleEntryRec& r);
    // Version at least 25, the list stream, then the 192 colour bytes.
    bool SaveToStream(TVMStream& Stream) override;
    // The list stream and (unless the holder holds old-format data) the colour bytes;
    // lines without a percentage get one from their word number and their text's
    // running words; a file list that does not know its original numbers learns them
    // from the lines (RebuildFilenameFilenumbersFromConcLines). False on failure
    // (LastError()).
    bool ReadFromStream(TVMStream& Stream) override;

    // ======== sorting (concordance_list_sort.cpp) ========
    // Column to sort kind: 1 the settings' kind of the level (1745 + level), 2 12, 3 15,
    // 4 18, 5 to 12 19 to 26, 13 13, 14 14, 15 17, a Set column 12, the hidden columns
    // -5 to -9 6, 27, 28, 29, 30; others the base's.
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    // Kind to column: 0 to 11 1, 12 2, 15 and 16 3, 17 15, 18 4, 19 to 26 5 to 12, 13 13,
    // 14 14, 27 to 30 -6 to -9; -1 for no kind.
    static int32_t HeaderColumnFromConcSort(int32_t kind);
    // The base's record of the level, then the comparison of its kind: words (the
    // span positions, the first context word) by the list's locale ignoring case unless
    // the settings keep it; the set text, file name, tag context and whole line by
    // locale; numbers as numbers, dates as dates.
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    // Levels on the kinds given (0 to 11 on column 1, the others on their columns; a
    // negative kind ends the levels), at most max_sort of them; DoASort then sorts.
    void Set2ConcSorts(int32_t one, int32_t two, int32_t max_sort);
    void Set3ConcSorts(int32_t one, int32_t two, int32_t three, int32_t max_sort);
    // The list's locale becomes newLCID (its word order with it), then the whole list
    // is sorted again on TrueCol.
    void CompleteResort(int32_t newLCID, int32_t TrueCol);
    // The sister's lines, then the search word text and ": " with all search words.
    TVMStringList DetailsOfCurrentSettings() override;
    // Clears the highlight counts, then the base sort.
    void DoASort(int32_t ATrueCol, int32_t start, int32_t finish) override;
    // The sort kind of a level as set (column 1 kinds may differ from the settings').
    int32_t SortKindOfLevel(int32_t level) const;
    // The number of places in a line where HighlightRec's collocate stands (at its span
    // position, or anywhere in the line's collocate span for 101, left unless only
    // right, right unless only left); cached in the line until the next sort.
    int32_t HighlightCollocateCount(int32_t line);
    void ClearHighlightCounts();
    // Column 4 the word number; 5, 7, 9, 11 the unit numbers; 6, 8, 10, 12 the place in
    // the unit (a percentage of its length when show_unit_places_as_percent, else the
    // 1-based place); 15 the percentage of the text; -999999 without statistics.
    double NumericalData(int32_t ACol, int32_t ARow) override;
    // The holder's copy of the concordance settings (not owned; may be null).
    void SetConcSettings(const TConcSettingsBytes* settings) { fConcSettings = settings; }
    // The holder's text settings: its text markers and ignore tags (not owned; may be
    // null).
    void SetTextSettings(const TTextSettingsRec* settings) { fTextSettings = settings; }
    bool CaseSensitiveSort() const;
    bool show_unit_places_as_percent = true;

    // ======== drawing (concordance_list_draw.cpp) ========
    // Column 1 the line as DisplayedLine shows it (a concordance-line datum centred on
    // the hit, its places in SortAndTagList); 2 and the Set columns their texts; 3 the
    // tag context; 13 the text's file name; 14 the text's date; the numbers of
    // NumericalData; others the base's.
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    // Characters 1, 0x19 and 0x18 as " ", "<" and ">"; tags hidden, the sentence cut,
    // the ellipsis outside the only-on/off tags, the hit aligned and the text centred
    // as display says; while the text is shorter than the hit's place, " (short line)"
    // is appended. Re-read from the text first when releia_arquivo is set.
    TDisplayedConcLine DisplayedLine(int32_t ARow);
    // The places of the line drawn last (TSortAndTagPosEntry rows).
    TVMBaseDataClass* SortAndTagList() override;
    // The sort level (0 to 2) on the word at a span position, -1 none.
    int32_t SortLevelOfSpanPosition(int32_t position) const;
    TConcDisplayOptions display;
    bool releia_arquivo = false;

    // ======== exports (concordance_list_export.cpp) ========
    // A line in a workbook: with the holder's span sections, each section from its
    // leftmost to its rightmost in its own cell (the search word and the words of the
    // sort levels bold in their colours); else one cell: the left part, the hit bold in
    // the search word's colour, the right part. The line's text is escaped.
    void ExportConcLineToExcel(TExcelWorkbook& book, const TGrid_data_rec& dr,
                               const TColRowAndSheet& ThisCellRec) override;
    // The lines in span sections, one row each (its number, then a section per
    // column from the collocate left span to the right span): a workbook for a name
    // ending ".xls" or ".xlsx", else a UTF-16 text: "%s: %s (%s)" (the controller's
    // caption, the list type's name, now), the search word line, 60 asterisks, then
    // per line its number and its sections separated by tabs. False for an empty list
    // or when the file cannot be written (the target is then as it was).
    bool ExportedInColumnsTo(const std::u16string& aFname);
    // The typed search words of the holder (a concordance holder's).
    TVMStringList SearchWordsAsStringlist() override;
    // The leftmost and rightmost span positions of the collocate span setting (those
    // the lines hold without settings).
    Search_engines::TSpanPositions CollocateSpans() const;

    // ======== changing the source texts (concordance_list_modify.cpp) ========
    // how 1: each line's set text (followed by " tid=" and the initials in double
    // quotes when initials are given) is inserted into its text before the hit; how 2:
    // the hit of a search word holding a space is put between two SW_char. The files
    // to change are named and the user asked first (nothing is changed without a yes);
    // a text whose size or date no longer matches what the concordance read is left
    // alone; each changed text keeps a backup (name + ".bak", or ".bak2" and on when
    // that exists) and is written anew beside itself and renamed into place. The byte
    // positions of the later lines of a changed text move by what was inserted before
    // them, and its size and date in the file list are brought up to date. With dated,
    // each change is logged with the date and time.
    struct TModifyResult {
        bool asked_and_declined = false;
        int32_t texts_changed = 0;
        int32_t insertions = 0;
        std::vector<std::u16string> texts_changed_since;  // left alone
        std::vector<std::u16string> texts_failed;         // could not be read or written
    };
    TModifyResult ModifySourceTexts(int32_t how, char16_t SW_char, const std::u16string& initials,
                                    bool dated);
    using TVMEldestSister::ModifySourceTexts;

    // ======== small services (concordance_list_sort.cpp) ========
    // The date of the line's text; 0 when the line has no text number.
    double TextualDateAndTime(int32_t index) override;
    // Some line has no mean word rank.
    bool AnyUnknownAverageWordFrequency() const;
    // Each line's set text (column 2) := the hit as it stands in its line.
    void CopySearchWordHitsToSetColumn();
    // Marks deleted each line that IsDuplicateOf an earlier line (deleted lines take no
    // part); the first of each set stays and the order is kept. Returns how many were
    // marked; progress, when given, hears the percent done every 1024 lines.
    int32_t MarkDuplicateLinesDeleted(const std::function<void(int32_t percent)>& progress = {});
    // Every line's tag positions take the stored tags' colours.
    void ChangeTagColours(const std::vector<TStoredTagRec>& stored);
    // The first row whose node word (position 50) is w by the list's case flag, in any
    // order of the rows; -1 none.
    using TVMEldestSister::Find_Word;
    int32_t Find_Word(const std::u16string& w) override;

    // ======== lines ========
    TConcordanceEntry* Line(int32_t row) const {
        return dynamic_cast<TConcordanceEntry*>(Get(row));
    }
    // The record of a line, which becomes the last line looked at; null outside the
    // list.
    const TQuindleEntryRec* QuindleData(int32_t ARow);
    // With re-reading, a line of fewer than 5000 characters whose text is not known to
    // be missing is first captured again 2000 characters wider from its text (needs the
    // line source and the file list); the text's status becomes present, or missing
    // when it cannot be read, and fAtFileEdge tells whether the new line starts at the
    // text's start.
    const TQuindleEntryRec* QuindleData(int32_t ARow, bool re_reading_from_source);
    // What lines are read again with (not owned; may be null).
    void SetLineSource(TQuindleHolderPart* holder, TTextTagHandler* handler) {
        fSourceHolder = holder;
        fSourceTagHandler = handler;
    }
    // The line count is at least round(fsearch_words_to_seek * wanted).
    bool WantedPerSearchWordReached(int32_t wanted) const;
    // The word at a span position (0 to 101) of a line as it stands, tags included;
    // empty outside the line.
    std::u16string WordAtSpanPosition(int32_t line, int32_t position) const;
    // The same word without its tag characters.
    std::u16string RawWordAtSpanPosition(int32_t line, int32_t position) const;

    // Each line's text number is taken as the original number of the file list's row
    // it names (rows outside the list are left alone); then its order table is made.
    void RebuildFilenameFilenumbersFromConcLines(TQuindleFilenamelist& list);

    // ======== counters ========
    // The number of search words sought: one counter per word, all zero; the limit
    // flag cleared.
    void SetSearchWordsToSeek(int32_t n);
    int32_t SearchWordsToSeek() const { return fsearch_words_to_seek; }
    // The counter of search word i; 0 outside.
    int32_t FoundCounter(int32_t i) const;
    // Adds one to the counter of search word i (grown when needed); its new value.
    int32_t IncrementFoundCounter(int32_t i);
    int32_t FattestHit() const { return fFattest_hit; }

    // The source-file list the lines' text numbers refer to (not owned; may be null).
    void SetFileList(TQuindleFilenamelist* files) { fFileList = files; }
    // What the holder says about the data it reads (old format, text format asked).
    void SetHoldsOldFormatData(bool on) { fOldFormatData = on; }

    // ======== IConcLineStreamOwner ========
    int32_t LineStreamVersion() const override { return GetVersionNumber(); }
    void OldFormatLineMet(bool firstLine) override;
    bool HoldsOldFormatData() const override { return fOldFormatData; }
    int32_t FileListCount() const override;
    void LineOfMissingFileMet() override { ++fLinesOfMissingFiles; }
    const std::vector<bool>* SearchWordTagFlags() const override { return &fSearchWordTagFlags; }
    // Per search word, whether it holds paired tag markup: the lines read next take
    // their tag flag from it (empty: they keep their stored flags).
    void SetSearchWordTagFlags(std::vector<bool> flags) { fSearchWordTagFlags = std::move(flags); }
    void TagPositionsMet() override { fHasTagFileData = true; }
    std::u16string LineFilename(int32_t filenum_1_based) const override;

    std::array<uint8_t, kSpareColoursBytes> fSpare_colours{};
    bool fHasTagFileData = false;
    bool sw_limit_reached = false;
    uint8_t fcurrentsort_span = 50;
    bool fAtFileEdge = false;
    TConcordanceHighlightRec HighlightRec;
    std::u16string tag_string_only_on;
    std::u16string tag_string_only_off;

private:
    void fillMissingPercentages();
    TSortComparison comparisonForKind(int32_t kind);
    // The level kinds Set2ConcSorts and Set3ConcSorts asked for column 1.
    std::array<int32_t, 3> fLevelKinds{-1, -1, -1};
    std::unique_ptr<TVMBaseDataClass> SortAndTagPosList;
    const TConcSettingsBytes* fConcSettings = nullptr;
    const TTextSettingsRec* fTextSettings = nullptr;

    int32_t fsearch_words_to_seek = 1;
    int32_t fFattest_hit = 0;
    std::vector<int32_t> sws_found_counter = std::vector<int32_t>(1, 0);
    const TQuindleEntryRec* last_QuindleEntryRec = nullptr;
    TQuindleFilenamelist* fFileList = nullptr;
    TQuindleHolderPart* fSourceHolder = nullptr;
    TTextTagHandler* fSourceTagHandler = nullptr;
    bool fOldFormatData = false;
    int32_t fLinesOfMissingFiles = 0;
    std::vector<bool> fSearchWordTagFlags;
};
