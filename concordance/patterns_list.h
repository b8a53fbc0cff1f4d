// TPatternsList: the patterns of a concordance, list type 14: for each span position
// from L5 to R5 the words standing there in the lines, most frequent first; row i holds
// the i-th word of every position (TPatternEntry). A younger sister of the concordance
// list (not owned); owns its rows, whose order is positional (row i means rank i). The
// holder's ComputePatterns fills it. Stored form: docs/formats/patterns-list.md.
//
// Columns: column c (0 to 10) shows span position 45 + c, or 55 - c when the text's
// locale writes right to left.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "concordance/read_range.h"
#include "concordance/sort_info.h"
#include "foundation/lists/list_sisters.h"

// One pattern row: for each position 45 to 55 a word and its frequency (empty, 0 when
// the position has fewer words). Stored: the 44 bytes of freqs, the eleven words, then
// (from list version 11) sw_number.
struct TPatternEntryRec {
    std::array<int32_t, kFixedPositions> freqs{};
    std::array<std::u16string, kFixedPositions> words;
    int32_t sw_number = 0;
    bool operator==(const TPatternEntryRec&) const = default;
};

class TPatternEntry : public TVMBaseListObject {
public:
    explicit TPatternEntry(TVMBaseDataClass* AParent) : TVMBaseListObject(AParent) {}
    TPatternEntry(TVMBaseDataClass* AParent, const TPatternEntryRec& record)
        : TVMBaseListObject(AParent), data(record) {}

    void ZeroTheDataRec() override;
    // Rows of 8-bit lists keep one unit per byte; they are widened from codePage.
    void ConvertEntryToUnicode(int32_t codePage) override;
    // The word of the column's position.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    // The node's word.
    std::u16string_view MainWordAsPointer() const override;
    int32_t MainWordFrequency() const override;

    TPatternEntryRec data;
};

class TPatternsList : public TVMYoungerSister {
public:
    static constexpr TVelmorianList kListTypePatterns = ::kListTypePatterns;
    static constexpr TGrid_alternatives kGridKindPatterns = 3;
    static constexpr int32_t kMinVersionWritten = 11;

    TPatternsList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList, int32_t signature);
    ~TPatternsList() override;

    // ======== virtual operations supplied ========
    bool CloudDataNeedsSorting() override { return true; }
    // A word cell: the word, carrying its frequency (number) for colouring.
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    // The word and frequency of row index at the current sort column's position.
    TCloudDatum GetOneCloudDatum(int32_t index) override;
    TCloudDatum GetNextCloudDatum() override;
    int32_t MainWordColumn() override { return kFixedPositions / 2; }
    // The frequency at the column's position; kMissingValue outside.
    double NumericalData(int32_t ACol, int32_t ARow) override;
    // Version at least 11, the list stream. Reading keeps the smallest and largest
    // frequency.
    bool SaveToStream(TVMStream& Stream) override;
    bool ReadFromStream(TVMStream& Stream) override;

    // The span position column c shows (45 to 55); -1 outside 0 to 10.
    int32_t ColumnPosition(int32_t c) const;
    // A copy of the row's record (a zero record outside the list).
    TPatternEntryRec PatternData(int32_t ARow) const;
    TPatternEntry* Row(int32_t i) const { return dynamic_cast<TPatternEntry*>(Get(i)); }
    static TGridHeaderList BaseGridHeadings();
    void NoteFrequencyRead(int32_t f);
    int32_t SmallestFrequency() const { return fRead.smallest; }
    int32_t LargestFrequency() const { return fRead.largest; }

    // Set from the text's locale.
    bool right_to_left = false;

private:
    int32_t fCloudRow = 0;
    TReadRange fRead;
};
