// TTagPositionsList: where tags stand in the text of one concordance line, with their
// colours; made from the line's kinds after capture (MakeTagPositions) and stored with
// the line. Stored form: docs/formats/concordance-line.md ("Tag positions").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/text_reading/text_tag_handler.h"

class TVMStream;

// One tag run in a line: 16 bytes, stored whole.
struct TTagPositionRec {
    int16_t used_length = 0;               // characters of the tag run
    int16_t tag_position = 0;              // its first character in the line
    std::array<int32_t, 2> tag_colours{};  // foreground, background
    int16_t tagnumber_1Based = 0;          // the tag-file tag's number
    std::array<uint8_t, 2> unused{};
    bool operator==(const TTagPositionRec&) const = default;
};
static_assert(sizeof(TTagPositionRec) == 16);

// 64 bytes, stored whole before the items.
struct TTagPositionsExtraRec {
    int32_t version = 0;             // 2 when written; 0 data of the old form
    int32_t centre_sw_position = 0;  // the search word's start in the line
    uint8_t search_word_started_with_Tag = 0;
    uint8_t pad9 = 0;
    // The 1-based tag position aligned with each fixed span position L5 to R5, 0 none.
    std::array<int16_t, 11> tag_sort_numbers_1Based{};
    std::array<uint8_t, 28> spare1{};
    std::array<uint8_t, 4> spare2{};
    bool operator==(const TTagPositionsExtraRec&) const = default;
};
static_assert(sizeof(TTagPositionsExtraRec) == 64);
static_assert(offsetof(TTagPositionsExtraRec, tag_sort_numbers_1Based) == 10);
static_assert(offsetof(TTagPositionsExtraRec, spare1) == 32);

// Where MakeTagPositions takes its colours from.
struct TTagColourSource {
    const std::vector<TextTagRec>* tagfile_tags = nullptr;  // the tag handler's; may be null
    int32_t tag_text_colour = 0;                            // the style's tag colours
    int32_t tag_background_colour = 0;
};

// How the line renderer shows a tag of type t: 1 -> 5, 2 -> 6, anything else -> 4.
int32_t TagDisplayKind(int32_t tagType);

class TTagPositionsList {
public:
    static constexpr int32_t kCurrentVersion = 2;

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // Zeroed with tag number -1 beyond the end.
    TTagPositionRec Item(int32_t i) const;
    // 0 beyond the end.
    int32_t TagNumber(int32_t i) const;
    void Add(const TTagPositionRec& r) { fItems.push_back(r); }
    // The extra record zeroed, the items dropped.
    void Clear();
    void SetToZeroLength(int32_t i);
    // Each item whose tag number names one of tags (1-based) takes its colours.
    void ChangeColoursTo(const std::vector<TStoredTagRec>& tags);

    // Scans n kinds of a line for tag runs and adds each; true when a run of a
    // numbered tag-file tag was met.
    bool MakeTagPositions(const uint16_t* kinds, int32_t n, const TTagColourSource& colours);
    // Adds a run with the colours of its tag (or the style's); true for a tag-file tag.
    bool AddTagPosition(int32_t position, int32_t length, int32_t tagNumber,
                        const TTagColourSource& colours);

    // Writes the 64-byte extra record (version raised to 2) and the items; the owner
    // writes minus the item count before it.
    void SaveToStream(TVMStream& s);
    // n < 0: the extra record, then -n items; n > 0: n items of the old form. Old-form
    // data (version 0) sets search_word_started_with_Tag when the first item stands at
    // the search word. False (list unchanged) on a short stream.
    bool ReadFromStream(int32_t n, TVMStream& s);

    TTagPositionsExtraRec extrainfo;
    bool operator==(const TTagPositionsList&) const = default;

private:
    std::vector<TTagPositionRec> fItems;
};
