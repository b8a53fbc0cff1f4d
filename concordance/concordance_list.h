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
#include <string>
#include <vector>

#include "concordance/quindle_entry.h"
#include "foundation/lists/list_sisters.h"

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
    // Version at least 25, the list stream, then the 192 colour bytes.
    bool SaveToStream(TVMStream& Stream) override;
    // The list stream and (unless the holder holds old-format data) the colour bytes;
    // lines without a percentage get one from their word number and their text's
    // running words. False on failure (LastError()).
    bool ReadFromStream(TVMStream& Stream) override;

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
