// TKeyword_entry_rec: the record of one key-word row, filled by
// Maths_routines::KWStatsCalculated and completed by the key-word comparison.
//
// The first 44 bytes (freq .. spare_c) are the part that key-word list rows store
// in files; their offsets are fixed and checked below. Write them field by field,
// little-endian (kKeywordRecStoredBytes bytes in all).
//
// The four trailing fields are non-owning references: the row that holds the
// record owns the string list and the three strings and keeps these fields
// pointing at them. A copy of the record never owns anything; never write these
// pointers to a file. With 4-byte pointers the record is 60 bytes; with 8-byte
// pointers the pointer part grows, so the record is 80 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The string list a key-word row carries (defined by the list framework).
class TMyStreamableStringlist;

struct TKeyword_entry_rec {
    int32_t freq = 0;         // frequency in the text list
    int32_t ref_freq = 0;     // frequency in the reference list
    float keyness = 0;        // signed: negative for a negative key word
    int32_t n_texts = 0;      // texts of the word in the text list
    float BIC = 0;            // BIC score (not signed by direction)
    int32_t spare_a = 0;      // reserved; carried through copies and files
    float log_ratio = 0;      // log ratio (signed by direction)
    uint8_t is_negative = 0;  // 1: relatively rarer in the text than in the reference
    uint8_t is_negative_pad[3] = {0, 0, 0};  // reserved
    int32_t ref_n_texts = 0;  // texts of the word in the reference list (0 when absent)
    int32_t spare_b = 0;      // reserved, as spare_a
    int32_t spare_c = 0;      // reserved, as spare_a
    TMyStreamableStringlist* lemma_strings = nullptr;
    std::u16string* w = nullptr;        // the word
    std::u16string* prefixo = nullptr;  // the prefix (or tag)
    std::u16string* suffixo = nullptr;  // the suffix
};

// Bytes of the record that rows store in files: offsets 0 to 43.
inline constexpr std::size_t kKeywordRecStoredBytes = 44;

static_assert(offsetof(TKeyword_entry_rec, freq) == 0);
static_assert(offsetof(TKeyword_entry_rec, ref_freq) == 4);
static_assert(offsetof(TKeyword_entry_rec, keyness) == 8);
static_assert(offsetof(TKeyword_entry_rec, n_texts) == 12);
static_assert(offsetof(TKeyword_entry_rec, BIC) == 16);
static_assert(offsetof(TKeyword_entry_rec, spare_a) == 20);
static_assert(offsetof(TKeyword_entry_rec, log_ratio) == 24);
static_assert(offsetof(TKeyword_entry_rec, is_negative) == 28);
static_assert(offsetof(TKeyword_entry_rec, ref_n_texts) == 32);
static_assert(offsetof(TKeyword_entry_rec, spare_b) == 36);
static_assert(offsetof(TKeyword_entry_rec, spare_c) == 40);
static_assert(offsetof(TKeyword_entry_rec, lemma_strings) >= kKeywordRecStoredBytes);
static_assert(sizeof(float) == 4);
static_assert(sizeof(TKeyword_entry_rec) == (sizeof(void*) == 4 ? 60 : 80),
              "44 stored bytes, then four pointers at their natural alignment");
