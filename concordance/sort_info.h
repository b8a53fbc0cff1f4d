// The sort positions of a concordance line: one TSortInfoRec per span position (0 to
// 101, 50 the node, 49 down to 0 L1 to L50, 51 up to 101 R1 to R51), with the barrier
// levels met between words. Stored form: docs/formats/concordance-line.md.
#pragma once

#include <cstdint>
#include <vector>

class TVMStream;

// Barrier levels: 0 none, 1 punctuation, 2 sentence end, 3 paragraph end, 4 heading
// end, 5 section end.
using Tcollocates_stop_at = uint8_t;

// The barrier level of text marker code m (15, 17, 19, 21); 0 for any other code.
Tcollocates_stop_at MarkerCodeToBarrierLevel(int32_t m);

// One span position: 6 bytes, stored whole.
struct TSortInfoRec {
    int16_t start_position = 0;     // the word's first character less the hit's, in the line
    int16_t coll_length = 0;        // characters without tag characters; 0 an empty position
    uint8_t barrier = 0;            // highest barrier between this word and the next to its right
    uint8_t Tag_number_1Based = 0;  // the tag whose characters stand in the word, 0 none
    bool operator==(const TSortInfoRec&) const = default;
};
static_assert(sizeof(TSortInfoRec) == 6);

constexpr int32_t kSpanPositions = 102;
constexpr int32_t kNodePosition = 50;
constexpr int32_t kFirstFixedPosition = 45;  // L5
constexpr int32_t kLastFixedPosition = 55;   // R5
constexpr int32_t kFixedPositions = 11;

// A list of sort positions. Stream form: the records in order, 6 bytes each, no count
// (the owner writes it).
class TSortInfoRecList {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // A zeroed record for an index out of range.
    TSortInfoRec Item(int32_t i) const;
    void Add(const TSortInfoRec& r) { fItems.push_back(r); }
    void Clear() { fItems.clear(); }
    bool operator==(const TSortInfoRecList&) const = default;

    void SaveToStream(TVMStream& s) const;
    // Reads n records; throws EStreamError when the stream holds fewer.
    void ReadFromStream(TVMStream& s, int32_t n);

private:
    std::vector<TSortInfoRec> fItems;
};
