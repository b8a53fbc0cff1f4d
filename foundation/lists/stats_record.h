// TOne_text_stats_rec: the statistics of one source text (or of all texts together):
// size, running words, types, type/token ratios, word lengths and the lengths of its
// sentences, paragraphs, headings and sections. The first 360 bytes
// (TOne_text_stats_fixed) are a stored record, written field by field; the file name
// follows it in memory and is stored after it as a string.
// Stored layout, the old 328-byte record and the sentinel: docs/formats/stats-file.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/maths_routines.h"

class TVMStream;

// The words, sentences, paragraphs, headings and sections triplets.
constexpr int32_t kStatsTriplets = 5;
constexpr int32_t kStatsWordTriplet = 0;
constexpr int32_t kStatsSentences = 1;
constexpr int32_t kStatsParagraphs = 2;
constexpr int32_t kStatsHeadings = 3;
constexpr int32_t kStatsSections = 4;
// Words counted by length 0 to kStatsMaxWordLength (lengths 1 to 50 are shown).
constexpr int32_t kStatsMaxWordLength = 50;

struct TOne_text_stats_fixed {
    int32_t tokens = 0;            // 0: running words
    float mean_word_length = 0;    // 4: set only for an imported list
    float word_length_spread = 0;  // 8
    // 12, 24, 36, 48: count, mean length in words, spread (the sum of squared
    // deviations while gathering, the sample standard deviation when finished).
    Maths_routines::StatsTriplet sentences;
    Maths_routines::StatsTriplet paragraphs;
    Maths_routines::StatsTriplet headings;
    Maths_routines::StatsTriplet sections;
    int32_t words_counted = 0;    // 60: words counted by the word-list tree
    int32_t stoplist_tokens = 0;  // 64: stop-list tokens removed
    int32_t stoplist_types = 0;   // 68: stop-list types removed
    int32_t numbers_removed = 0;  // 72
    int32_t types = 0;            // 76
    int32_t sttr_basis = 0;       // 80: standardised ratio basis (tokens per window)
    int32_t tokens_used = 0;      // 84: tokens used in the word list
    double date = 0;              // 88: Julian day number
    std::array<uint8_t, 4> reserved96{};
    uint32_t file_size = 0;    // 100: bytes
    int32_t sttr_windows = 0;  // 104: ratio windows counted
    float sttr_mean = 0;       // 108: mean number of types per window
    float sttr_spread = 0;     // 112: their spread (as for the units)
    std::array<int32_t, kStatsMaxWordLength + 1> word_lengths{};  // 116: words by length
    int32_t text_number = 0;                                      // 320
    int32_t folder_index = 0;           // 324: index into the list's folder list
    std::array<float, 2> centrality{};  // 328: centrality mean and standard deviation
    std::array<uint8_t, 8> reserved336{};
    int32_t sentinel = 0;  // 344: kStatsSentinel, set on every save
    std::array<uint8_t, 12> reserved348{};
};

static_assert(sizeof(TOne_text_stats_fixed) == 360);
static_assert(offsetof(TOne_text_stats_fixed, sentences) == 12);
static_assert(offsetof(TOne_text_stats_fixed, sections) == 48);
static_assert(offsetof(TOne_text_stats_fixed, words_counted) == 60);
static_assert(offsetof(TOne_text_stats_fixed, sttr_basis) == 80);
static_assert(offsetof(TOne_text_stats_fixed, date) == 88);
static_assert(offsetof(TOne_text_stats_fixed, file_size) == 100);
static_assert(offsetof(TOne_text_stats_fixed, sttr_spread) == 112);
static_assert(offsetof(TOne_text_stats_fixed, word_lengths) == 116);
static_assert(offsetof(TOne_text_stats_fixed, text_number) == 320);
static_assert(offsetof(TOne_text_stats_fixed, folder_index) == 324);
static_assert(offsetof(TOne_text_stats_fixed, centrality) == 328);
static_assert(offsetof(TOne_text_stats_fixed, sentinel) == 344);

struct TOne_text_stats_rec : TOne_text_stats_fixed {
    // The file name (in memory at 360). A list row keeps only the bare name; a record
    // handed out of a list has the folder in front again. The overall record keeps
    // the overall row's label here.
    std::u16string filename;
};

// The full name of a text, as the statistics list hands it out.
struct TStatsFilenameRec {
    std::u16string fullname;
};

// The two centrality scores of a text.
struct TStatsCentralityRec {
    float mean = 0;
    float sd = 0;
};

namespace Stats_record {
// The value written at byte 344 on every save.
inline constexpr int32_t kStatsSentinel = 0x56535431;
// Bytes of the stored record now and before list version 22.
inline constexpr size_t kStoredBytes = 360;
inline constexpr size_t kOldStoredBytes = 328;

// The first 360 bytes, field by field, with the sentinel at byte 344 whatever the
// record holds. Throws EStreamError when the stream fails.
void WriteFixed(TVMStream& s, const TOne_text_stats_fixed& r);
// Reads 360 bytes into r (the file name is not touched). Throws EStreamError.
void ReadFixed(TVMStream& s, TOne_text_stats_fixed& r);
// Reads an old 328-byte record and converts it (OneTextStatsRecFromOld).
void ReadOldFixed(TVMStream& s, TOne_text_stats_fixed& r);
// The old record's bytes turned into the current record.
TOne_text_stats_fixed OneTextStatsRecFromOld(const std::array<uint8_t, kOldStoredBytes>& old);

// Triplet k (kStatsWordTriplet .. kStatsSections) of a record; the word triplet is
// (tokens, mean word length, spread).
Maths_routines::StatsTriplet Triplet(const TOne_text_stats_fixed& r, int32_t k);
void SetTriplet(TOne_text_stats_fixed& r, int32_t k, const Maths_routines::StatsTriplet& t);

// The four units' spreads, then the ratio spread, from sums of squared deviations to
// sample standard deviations (0 for a count below 2).
void FinishStandardDeviations(TOne_text_stats_fixed& r);
// Mean and sample standard deviation of word length from the counts of lengths 1 to 50.
void WordLengthMeanAndSD(const TOne_text_stats_fixed& r, double& mean, double& sd);
// tokens / types, 0 when types <= 0.
double StatsRecRatioForSort(const TOne_text_stats_fixed& r);

// "YYYY.MM.DD" of a Julian day number (empty for 0 or a date outside years 1 to 9999).
std::u16string JulianAsDateText(double julian);
// Today (now) as a Julian day number.
double JulianNow();
}  // namespace Stats_record
