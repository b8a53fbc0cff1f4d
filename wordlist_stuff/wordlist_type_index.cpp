/*
 * Keeps the slot table of the index: records are placed by hash with linear probing, the table
 * doubles before it passes half full, and counters are copied into slots on Insert and back to
 * records by ReturnCounts.
 */
#include "wordlist_stuff/wordlist_type_index.h"

#include "wordlist_stuff/wordlist_tree.h"

namespace {
// Must be a power of two, since fMask (size - 1) stands in for a modulo.
constexpr size_t kFirstSlots = 1024;
}

TWordlistTypeIndex::TWordlistTypeIndex() : fSlots(kFirstSlots), fMask(kFirstSlots - 1) {}

TWordlistTypeIndex::TSlot& TWordlistTypeIndex::freeSlotFor(uint64_t h) {
    // The loop ends because Insert keeps at least half the slots empty.
    size_t i = static_cast<size_t>(h) & fMask;
    while (fSlots[i].rec != nullptr) i = (i + 1) & fMask;
    return fSlots[i];
}

void TWordlistTypeIndex::Insert(Wordlist_tree_rec* rec, uint64_t h) {
    // With 1024 slots the 512th type still fits (2 * 512 = 1024); the 513th doubles the table
    // first. Growing moves the slots, so counter pointers from an earlier Find no longer hold.
    if (2 * (fCount + 1) > fSlots.size()) grow();
    TSlot& s = freeSlotFor(h);
    s.rec = rec;
    s.tag = tagOf(h);
    s.tagNo = rec->tag_number_1Based;
    s.wide = rec->w.IsWide() ? 1 : 0;
    const size_t bytes = static_cast<size_t>(rec->w.Length()) * (s.wide ? 2 : 1);
    if (rec->prefixo_or_tag.Empty() && rec->suffixo.Empty() && bytes <= kKeyBytes) {
        s.keyBytes = static_cast<uint8_t>(bytes);
        if (bytes > 0) {
            std::memcpy(s.key,
                        s.wide ? static_cast<const void*>(rec->w.WChars())
                               : static_cast<const void*>(rec->w.AChars()),
                        bytes);
        }
    } else {
        s.keyBytes = kNoKey;
    }
    // Copies only the TTypeCounts part of the record.
    s.counts = *rec;
    ++fCount;
}

void TWordlistTypeIndex::ReturnCounts() {
    for (const TSlot& s : fSlots) {
        if (s.rec) static_cast<TTypeCounts&>(*s.rec) = s.counts;
    }
}

void TWordlistTypeIndex::grow() {
    std::vector<TSlot> old(fSlots.size() * 2);
    old.swap(fSlots);
    fMask = fSlots.size() - 1;
    for (const TSlot& s : old) {
        // The new place comes from the record's key_hash, which must therefore equal the h given
        // to Insert. The whole slot is copied, so its current counters move with it.
        if (s.rec) freeSlotFor(s.rec->key_hash) = s;
    }
}

void TWordlistTypeIndex::Clear() {
    // Swapping with a fresh vector also gives back the memory of a grown table.
    std::vector<TSlot>(kFirstSlots).swap(fSlots);
    fMask = kFirstSlots - 1;
    fCount = 0;
}
