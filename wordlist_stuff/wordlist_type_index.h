// TWordlistTypeIndex: a hash index in front of the word-list tree. It maps the key of
// every real word type of the tree (word, tag number, prefix, suffix: the tree's exact
// comparison) to its record, so that a word already known is counted without a walk
// down the tree; only new types go into the tree. Open addressing, linear probing,
// at most half full; the hash of each key is kept in its record. A slot (one cache line)
// also holds a copy of a short plain key (a word of at most 16 bytes, no prefix, no
// suffix) and the counters of its type, so that a known short word is found and counted
// without reading its record.
//
// While a type is in the index its counters live in the slot: Insert takes them from the
// record, ReturnCounts puts them back (the tree does so before anything reads or
// releases records). Holds pointers to records it does not own; the tree keeps it in
// step (an index that may hold stale pointers is rebuilt before use). Design notes:
// docs/wordlist-making.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct Wordlist_tree_rec;

// The counters a repeated word changes: frequency, texts, the last text and running word,
// and the hits per byte division when there are at most kInlineDivisions (more are kept
// in the record).
struct TTypeCounts {
    static constexpr int32_t kInlineDivisions = 4;
    int32_t f = 0;  // frequency; 0 for a seed
    int32_t n_files = 0;
    int32_t file_number = 0;  // the last text (1-based) the type was seen in
    int32_t run_w = 0;        // the running-word count at its last occurrence
    std::array<int32_t, kInlineDivisions> divisions{};
};
static_assert(sizeof(TTypeCounts) == 32);

namespace Wordlist_type_index {
inline uint64_t mixBlock(uint64_t h, uint64_t v) {
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}
inline uint64_t hashBytes(uint64_t h, const unsigned char* p, size_t n) {
    while (n >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        h = mixBlock(h, v);
        p += 8;
        n -= 8;
    }
    if (n > 0) {  // the last 1 to 7 bytes, read without a call: overlapping loads
        uint64_t v;
        if (n >= 4) {
            uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            v = a | (uint64_t(b) << 32);
        } else {
            v = p[0] | (uint64_t(p[n / 2]) << 8) | (uint64_t(p[n - 1]) << 16);
        }
        h = mixBlock(h, v ^ (uint64_t(n) << 56));
    }
    return h;
}
// The hash of a key: the word's bytes, its tag number and its prefix's bytes.
inline uint64_t KeyHash(const void* word, size_t wordBytes, uint16_t tag, const void* prefix,
                        size_t prefixBytes) {
    uint64_t h = hashBytes(0x243F6A8885A308D3ull ^ (uint64_t(tag) << 40) ^ wordBytes,
                           static_cast<const unsigned char*>(word), wordBytes);
    if (prefixBytes > 0) {
        h = hashBytes(mixBlock(h, prefixBytes), static_cast<const unsigned char*>(prefix),
                      prefixBytes);
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}
}  // namespace Wordlist_type_index

class TWordlistTypeIndex {
public:
    TWordlistTypeIndex();

    // A type found: its record and its counters (in the slot).
    struct THit {
        Wordlist_tree_rec* rec = nullptr;
        TTypeCounts* counts = nullptr;
        explicit operator bool() const { return rec != nullptr; }
    };
    // The type whose hash is h and that `same` accepts (given its record), or none. A
    // plain key (no prefix, no suffix: word of wordBytes bytes, wide or not, tag number
    // tagNo) of at most kKeyBytes bytes is compared with the slots' copies alone.
    template <typename Same>
    THit Find(uint64_t h, bool plain, const void* word, size_t wordBytes, bool wide, uint16_t tagNo,
              Same&& same) {
        const uint32_t tag = tagOf(h);
        if (plain && wordBytes <= kKeyBytes) {
            for (size_t i = static_cast<size_t>(h) & fMask;; i = (i + 1) & fMask) {
                TSlot& s = fSlots[i];
                if (s.rec == nullptr) return {};
                if (s.tag == tag && s.keyBytes == wordBytes && s.wide == wide && s.tagNo == tagNo &&
                    sameShortKey(s.key, word, wordBytes)) {
                    return {s.rec, &s.counts};
                }
            }
        }
        for (size_t i = static_cast<size_t>(h) & fMask;; i = (i + 1) & fMask) {
            TSlot& s = fSlots[i];
            if (s.rec == nullptr) return {};
            if (s.tag == tag && same(s.rec)) return {s.rec, &s.counts};
        }
    }
    // Starts reading the slot a look-up of hash h begins at.
    void Prefetch(uint64_t h) const { __builtin_prefetch(&fSlots[static_cast<size_t>(h) & fMask]); }
    // Adds a record whose key is not in the index yet, with its hash h; its counters
    // move into the slot.
    void Insert(Wordlist_tree_rec* rec, uint64_t h);
    // Puts the counters of every type back into its record (the index stays as it is).
    void ReturnCounts();
    // Empties the index; the counters in it are dropped (ReturnCounts first to keep them).
    void Clear();
    size_t Count() const { return fCount; }

private:
    static constexpr size_t kKeyBytes = 16;
    // Whether n (at most 16) bytes at a and b are equal: two overlapping loads a side,
    // none outside the n bytes.
    static bool sameShortKey(const unsigned char* a, const void* word, size_t n) {
        const auto* b = static_cast<const unsigned char*>(word);
        if (n >= 8) {
            return load<uint64_t>(a) == load<uint64_t>(b) &&
                   load<uint64_t>(a + n - 8) == load<uint64_t>(b + n - 8);
        }
        if (n >= 4) {
            return load<uint32_t>(a) == load<uint32_t>(b) &&
                   load<uint32_t>(a + n - 4) == load<uint32_t>(b + n - 4);
        }
        if (n == 0) return true;
        return a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1];
    }
    template <typename T>
    static T load(const unsigned char* p) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static constexpr uint8_t kNoKey = 0xFF;  // the key is not copied into the slot
    struct alignas(64) TSlot {
        Wordlist_tree_rec* rec = nullptr;
        uint32_t tag = 0;  // the high half of the hash
        uint16_t tagNo = 0;
        uint8_t keyBytes = kNoKey;
        uint8_t wide = 0;
        unsigned char key[kKeyBytes] = {};
        TTypeCounts counts;
    };
    static_assert(sizeof(TSlot) == 64);
    static uint32_t tagOf(uint64_t h) { return static_cast<uint32_t>(h >> 32); }
    void grow();
    TSlot& freeSlotFor(uint64_t h);

    std::vector<TSlot> fSlots;
    size_t fMask;
    size_t fCount = 0;
};
