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
#include <string>
#include <vector>

#include "concordance/quindle_entry.h"
#include "foundation/lists/list_sisters.h"

class TConcEntryMergeRecList;
struct TConcSettingsBytes;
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
    // running words. False on failure (LastError()).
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
    // Levels on column 1 with the kinds given (a negative kind ends the levels); the
    // list is sorted up to max_sort levels.
    void Set2ConcSorts(int32_t one, int32_t two, int32_t max_sort);
    void Set3ConcSorts(int32_t one, int32_t two, int32_t three, int32_t max_sort);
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
    bool CaseSensitiveSort() const;
    bool show_unit_places_as_percent = true;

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
    const TConcSettingsBytes* fConcSettings = nullptr;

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
