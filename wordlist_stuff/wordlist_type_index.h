// TWordlistTypeIndex: a hash index in front of the word-list tree. It maps the key of
// every real word type of the tree (word, tag number, prefix, suffix: the tree's exact
// comparison) to its record, so that a word already known is counted without a walk
// down the tree; only new types go into the tree. Open addressing, linear probing,
// at most half full; the hash of each key is kept in its record.
//
// Holds pointers to records it does not own; the tree keeps it in step (an index that
// may hold stale pointers is rebuilt before use). Design notes: docs/wordlist-making.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct Wordlist_tree_rec;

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
    if (n > 0) {
        uint64_t v = 0;
        std::memcpy(&v, p, n);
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

    // The record whose hash is h and that `same` accepts, or null.
    template <typename Same>
    Wordlist_tree_rec* Find(uint64_t h, Same&& same) const {
        const uint32_t tag = tagOf(h);
        for (size_t i = static_cast<size_t>(h) & fMask;; i = (i + 1) & fMask) {
            const TSlot& s = fSlots[i];
            if (s.rec == nullptr) return nullptr;
            if (s.tag == tag && same(s.rec)) return s.rec;
        }
    }
    // Adds a record whose key is not in the index yet, with its hash h.
    void Insert(Wordlist_tree_rec* rec, uint64_t h);
    void Clear();
    size_t Count() const { return fCount; }

private:
    struct TSlot {
        Wordlist_tree_rec* rec = nullptr;
        uint32_t tag = 0;  // the high half of the hash
    };
    static uint32_t tagOf(uint64_t h) { return static_cast<uint32_t>(h >> 32); }
    void grow();
    void place(Wordlist_tree_rec* rec, uint64_t h);

    std::vector<TSlot> fSlots;
    size_t fMask;
    size_t fCount = 0;
};
