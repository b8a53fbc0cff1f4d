// One concordance line: the record TQuindleEntryRec (a 224-byte base stored whole, the
// 240-byte extra block and the line's texts and position lists) and the list row
// TConcordanceEntry that owns it. Stored form: docs/formats/concordance-line.md.
//
// A row reads and writes itself through its list; what only the concordance list and
// holder know (the list's stream version, the old-format dialogue, the file list) it
// asks of its list when the list implements IConcLineStreamOwner.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "concordance/sort_info.h"
#include "concordance/tag_positions.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/runtime/search_state.h"

// The stored part of a line: 224 bytes, in this order.
struct TQuindleEntryRecBase {
    static constexpr int32_t kSentinel = 500;
    static constexpr uint8_t kExtraDatNum = 2;

    int32_t sentinel = 0;
    int32_t byte_position = 0;
    int32_t hit_characters = 0;
    int32_t word_num = 0;  // 1-based running word of the hit
    int32_t filenum_1_based_original = 0;
    int32_t sw_number = 0;
    int32_t concordance_line_mean_word_rank = 0;
    uint8_t spare_percent_of_file = 0;
    uint8_t has_percent = 0;
    uint8_t ExtraQuindleEntryDatNum = 0;
    uint8_t tag_context_sort_Ptrpos = 0;
    int16_t midpoint = 0;  // the hit's first character in conc_line
    std::array<TSortInfoRec, kFixedPositions> fixed_sort_positions{};  // positions 45 to 55
    int32_t tag_context_distance_from_SW = 0;
    int16_t sw_starts = 0;
    int16_t sw_finishes = 0;
    uint8_t is_current_grid_row = 0;
    uint8_t spare_showing_empty_tag_by_SW = 0;
    uint8_t sw_contains_a_tag = 0;
    uint8_t converted_to_Unicode = 0;
    int32_t merge_num = 0;
    int32_t conc_line_chars = 0;
    uint32_t pExtraBase_slot = 0;  // the extra block's old pointer slot: always 0 here
    float percent_of_file = 0;
    uint8_t context_word_span = 0;
    std::array<uint8_t, 7> spare_bytes{};
    int32_t tag_number_1_based = -1;
    std::array<uint8_t, 12> spare{};
    double textfile_date = 0;
    TSearchStatsRec extras;  // numbers at 4, 8, 12, 16; end values at 44, 48, 52, 56
};
static_assert(sizeof(TQuindleEntryRecBase) == 224);
static_assert(offsetof(TQuindleEntryRecBase, midpoint) == 32);
static_assert(offsetof(TQuindleEntryRecBase, fixed_sort_positions) == 34);
static_assert(offsetof(TQuindleEntryRecBase, tag_context_distance_from_SW) == 100);
static_assert(offsetof(TQuindleEntryRecBase, merge_num) == 112);
static_assert(offsetof(TQuindleEntryRecBase, pExtraBase_slot) == 120);
static_assert(offsetof(TQuindleEntryRecBase, context_word_span) == 128);
static_assert(offsetof(TQuindleEntryRecBase, tag_number_1_based) == 136);
static_assert(offsetof(TQuindleEntryRecBase, textfile_date) == 152);
static_assert(offsetof(TQuindleEntryRecBase, extras) == 160);

// 240 bytes, stored whole after the base.
struct TQuindleEntryRecExtraBase {
    int32_t sentinel = 0;
    std::array<uint8_t, 204> tag_sort_numbers_1Based{};  // bytes 4 to 207
    std::array<uint8_t, 24> spare{};
    std::array<uint8_t, 8> spareBools{};
    bool operator==(const TQuindleEntryRecExtraBase&) const = default;
};
static_assert(sizeof(TQuindleEntryRecExtraBase) == 240);

// The whole line: the base and what it refers to (owned).
struct TQuindleEntryRec : TQuindleEntryRecBase {
    TQuindleEntryRec() = default;
    TQuindleEntryRec(const TQuindleEntryRec& o);
    TQuindleEntryRec& operator=(const TQuindleEntryRec& o);
    TQuindleEntryRec(TQuindleEntryRec&&) noexcept = default;
    TQuindleEntryRec& operator=(TQuindleEntryRec&&) noexcept = default;

    std::unique_ptr<TQuindleEntryRecExtraBase> pExtraBase;
    std::unique_ptr<TSortInfoRecList> other_context_words;
    std::unique_ptr<TTagPositionsList> tag_positions_in_line;
    std::unique_ptr<TSortInfoRecList> other_left_collocs;   // 44 downward, index 0 = 44
    std::unique_ptr<TSortInfoRecList> other_right_collocs;  // 56 upward, index 0 = 56
    std::optional<std::u16string> tagfile_tag_context;
    std::u16string conc_line;  // 8-bit text keeps one byte per unit
};

// The sort position p (0 to 101) of a line; empty outside what the line holds.
TSortInfoRec SortInfoAtSpanPosition(const TQuindleEntryRec& r, int32_t position);
int32_t LeftmostSpanPosition(const TQuindleEntryRec& r);
int32_t RightmostSpanPosition(const TQuindleEntryRec& r);
// Records, for each fixed position, the 1-based number of the first tag position
// (searching on from the last match) that ends where the position's word starts.
void AlignTagPositionsWithSortPositions(TQuindleEntryRec& r);

// What a line asks of its list while reading and drawing; the concordance list
// implements it. Without one a line reads as the newest version, in UTF-16.
class IConcLineStreamOwner {
public:
    virtual ~IConcLineStreamOwner() = default;
    virtual int32_t LineStreamVersion() const = 0;
    // A first int32 neither 0 nor 500: the holder holds old-format data; for the
    // list's first line the owner tells the user and asks for the text format.
    virtual void OldFormatLineMet(bool firstLine) = 0;
    virtual bool HoldsOldFormatData() const = 0;
    // The files of the holder's file list (-1 not known).
    virtual int32_t FileListCount() const = 0;
    virtual void LineOfMissingFileMet() = 0;
    // The per-search-word tag flags computed while reading (null when none).
    virtual const std::vector<bool>* SearchWordTagFlags() const = 0;
    virtual void TagPositionsMet() = 0;
    // The file name column: the name alone unless full paths are asked for.
    virtual std::u16string LineFilename(int32_t filenum_1_based) const = 0;
};

class TConcordanceEntry : public TVMBaseListObject {
public:
    // The oldest list version whose lines carry the extra block.
    static constexpr int32_t kStreamVersion = 25;

    explicit TConcordanceEntry(TVMBaseDataClass* AList);
    // Takes over the record, its texts, lists and extra block.
    TConcordanceEntry(TVMBaseDataClass* AList, TQuindleEntryRec&& record);
    ~TConcordanceEntry() override;

    bool IsCurrentGridRow() const override;
    void SetCurrentGridRow(bool on) override;
    void ConvertEntryToUnicode(int32_t codePage) override;
    // Same midpoint, and the same text from max(0, midpoint - 250) (500 characters,
    // or the whole remainders when either is shorter).
    bool IsDuplicateOf(const TVMBaseListObject& other) const override;
    std::u16string MainWordOnly() const override;
    // 1 the line, 2 the set text, 3 the tag context, 13 the text's file name.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    // Only column 2 (the set text).
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    bool ReadFromStream(TVMStream& Stream) override;
    // False (nothing useful written) for a line without its extra block.
    bool SaveToStream(TVMStream& Stream) const override;
    int32_t ThisListsConcordanceMidpoint() const override { return fData.midpoint; }
    std::u16string_view MainWordAsPointer() const override { return fData.conc_line; }
    int32_t MainWordLength() const override;

    // n characters of the line from n/2 before the midpoint (cut to the line).
    std::u16string ConcordanceCharactersAroundMidpoint(int32_t n) const;
    // Why the last read failed.
    const std::string& LastError() const { return fLastError; }

    TQuindleEntryRec fData;
    struct THighlightNumAndPos {
        std::array<uint8_t, 13> Highlight_span_pos_set{};
        int32_t Highlight_number = -1;
    } fhighlightnumAndPos;

private:
    IConcLineStreamOwner* owner() const;
    bool unicode() const;
    std::string fLastError;
};

// Reads a line of the 104-byte old form into r (the rest of r zeroed).
void ReadOldQuindleEntryRec(TVMStream& s, TQuindleEntryRec& r);
