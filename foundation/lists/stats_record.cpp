/*
 * Stores the fixed statistics record field by field and works out figures from it, such as
 * spreads, mean word length, tokens per type and date texts. Nothing in the stream labels a field,
 * so the write and read helpers must keep the same order and widths. Old and current records begin
 * with the same shared part, which one pair of helpers handles; the current record adds its own
 * tail. Triplet and SetTriplet reach the groups of count, mean and spread by number, so callers
 * can loop over them. Spread fields may hold sums of squares until FinishStandardDeviations turns
 * them into deviations.
 */
#include "foundation/lists/stats_record.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/stream/vm_stream.h"
#include "platform/text/julian_dates.h"
#include "platform/text/utf.h"

namespace {
using Maths_routines::StatsTriplet;

void writeTriplet(TVMStream& s, const StatsTriplet& t) {
    s.WriteInt32(t.count);
    s.WriteSingle(t.mean);
    s.WriteSingle(t.spread);
}

// Reads into named fields one statement at a time, which fixes the order: count, mean, spread, as
// writeTriplet wrote them.
StatsTriplet readTriplet(TVMStream& s) {
    StatsTriplet t;
    t.count = s.ReadInt32();
    t.mean = s.ReadSingle();
    t.spread = s.ReadSingle();
    return t;
}

template <size_t N>
void readBytes(TVMStream& s, std::array<uint8_t, N>& a) {
    s.ReadExact(a.data(), N);
}

// Bytes 0 to 327: the part the old and the current record share.
void writeShared(TVMStream& s, const TOne_text_stats_fixed& r) {
    s.WriteInt32(r.tokens);
    s.WriteSingle(r.mean_word_length);
    s.WriteSingle(r.word_length_spread);
    writeTriplet(s, r.sentences);
    writeTriplet(s, r.paragraphs);
    writeTriplet(s, r.headings);
    writeTriplet(s, r.sections);
    s.WriteInt32(r.words_counted);
    s.WriteInt32(r.stoplist_tokens);
    s.WriteInt32(r.stoplist_types);
    s.WriteInt32(r.numbers_removed);
    s.WriteInt32(r.types);
    s.WriteInt32(r.sttr_basis);
    s.WriteInt32(r.tokens_used);
    s.WriteDouble(r.date);
    // Starts at byte 96, as its name says: 12 bytes for the word figures, 48 for four triplets, 28
    // for seven counts and 8 for the date. A field added before it would shift all that follows.
    s.WriteBytes(r.reserved96.data(), r.reserved96.size());
    s.WriteUInt32(r.file_size);
    s.WriteInt32(r.sttr_windows);
    s.WriteSingle(r.sttr_mean);
    s.WriteSingle(r.sttr_spread);
    for (int32_t n : r.word_lengths) s.WriteInt32(n);
    s.WriteInt32(r.text_number);
    s.WriteInt32(r.folder_index);
}

void readShared(TVMStream& s, TOne_text_stats_fixed& r) {
    r.tokens = s.ReadInt32();
    r.mean_word_length = s.ReadSingle();
    r.word_length_spread = s.ReadSingle();
    r.sentences = readTriplet(s);
    r.paragraphs = readTriplet(s);
    r.headings = readTriplet(s);
    r.sections = readTriplet(s);
    r.words_counted = s.ReadInt32();
    r.stoplist_tokens = s.ReadInt32();
    r.stoplist_types = s.ReadInt32();
    r.numbers_removed = s.ReadInt32();
    r.types = s.ReadInt32();
    r.sttr_basis = s.ReadInt32();
    r.tokens_used = s.ReadInt32();
    r.date = s.ReadDouble();
    readBytes(s, r.reserved96);
    r.file_size = s.ReadUInt32();
    r.sttr_windows = s.ReadInt32();
    r.sttr_mean = s.ReadSingle();
    r.sttr_spread = s.ReadSingle();
    for (int32_t& n : r.word_lengths) n = s.ReadInt32();
    r.text_number = s.ReadInt32();
    r.folder_index = s.ReadInt32();
}

// Sample deviation, dividing by count - 1: a sum of 18 over 3 items gives the root of 18 / 2,
// which is 3.
float finishedSpread(float sumOfSquares, int32_t count) {
    // Fewer than two items would divide by zero or less. The negated comparison also turns a NaN
    // sum into 0.
    if (count < 2 || !(sumOfSquares > 0)) return 0;
    return static_cast<float>(std::sqrt(static_cast<double>(sumOfSquares) / (count - 1)));
}

// The civil date of a Julian day number (Fliegel and Van Flandern).
void civilDate(double julian, int64_t& y, int64_t& m, int64_t& d) {
    // Julian days begin at noon, so half a day is added before rounding down: 2451544.5, midnight
    // at the start of 1 January 2000, becomes day 2451545.
    const int64_t jdn = static_cast<int64_t>(std::floor(julian + 0.5));
    // All divisions from here on drop the remainder, and the formula depends on it. For day
    // 2451545, l is 2520114, n is 68, i is 99 and j is 11, which ends as day 1, month 1, year
    // 2000.
    int64_t l = jdn + 68569;
    const int64_t n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const int64_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const int64_t j = 80 * l / 2447;
    d = l - 2447 * j / 80;
    // The months are counted from March, so l is 1 only for January and February (j of 11 or 12)
    // and carries them into the next year.
    l = j / 11;
    m = j + 2 - 12 * l;
    y = 100 * (n - 49) + i + l;
}
}  // namespace

namespace Stats_record {

void WriteFixed(TVMStream& s, const TOne_text_stats_fixed& r) {
    writeShared(s, r);
    s.WriteSingle(r.centrality[0]);
    s.WriteSingle(r.centrality[1]);
    // The shared 328 bytes and two singles end at 336, where this block starts.
    s.WriteBytes(r.reserved336.data(), r.reserved336.size());
    s.WriteInt32(kStatsSentinel);
    s.WriteBytes(r.reserved348.data(), r.reserved348.size());
}

void ReadFixed(TVMStream& s, TOne_text_stats_fixed& r) {
    // Asks for the whole record before the first field is read, so a short stream is reported as
    // such.
    s.Require(static_cast<int64_t>(kStoredBytes), "statistics record");
    // Filled apart and assigned at the end: if a read throws, r is as it was. Only the fixed part
    // is assigned, so a file name held beside it stays.
    TOne_text_stats_fixed t;
    readShared(s, t);
    t.centrality[0] = s.ReadSingle();
    t.centrality[1] = s.ReadSingle();
    readBytes(s, t.reserved336);
    t.sentinel = s.ReadInt32();
    readBytes(s, t.reserved348);
    r = t;
}

// Fields beyond the shared part keep the values a new record starts with.
TOne_text_stats_fixed OneTextStatsRecFromOld(const std::array<uint8_t, kOldStoredBytes>& old) {
    TVMBorrowedStream s(old.data(), old.size());
    TOne_text_stats_fixed r;
    readShared(s, r);
    return r;
}

void ReadOldFixed(TVMStream& s, TOne_text_stats_fixed& r) {
    // Takes the whole old record from the stream first, so the stream ends up just after it
    // however many of the bytes readShared uses.
    std::array<uint8_t, kOldStoredBytes> old;
    s.ReadExact(old.data(), old.size());
    r = OneTextStatsRecFromOld(old);
}

// Returns a copy: a change reaches the record only through SetTriplet. An unknown k gives an empty
// triplet here and is ignored there.
StatsTriplet Triplet(const TOne_text_stats_fixed& r, int32_t k) {
    switch (k) {
        case kStatsWordTriplet:
            return {r.tokens, r.mean_word_length, r.word_length_spread};
        case kStatsSentences:
            return r.sentences;
        case kStatsParagraphs:
            return r.paragraphs;
        case kStatsHeadings:
            return r.headings;
        case kStatsSections:
            return r.sections;
        default:
            return {};
    }
}

void SetTriplet(TOne_text_stats_fixed& r, int32_t k, const StatsTriplet& t) {
    switch (k) {
        case kStatsWordTriplet:
            r.tokens = t.count;
            r.mean_word_length = t.mean;
            r.word_length_spread = t.spread;
            break;
        case kStatsSentences:
            r.sentences = t;
            break;
        case kStatsParagraphs:
            r.paragraphs = t;
            break;
        case kStatsHeadings:
            r.headings = t;
            break;
        case kStatsSections:
            r.sections = t;
            break;
        default:
            break;
    }
}

// Call once for a record, when its sums are complete; a second call would take the deviations for
// sums of squares. The word length spread is not touched here.
void FinishStandardDeviations(TOne_text_stats_fixed& r) {
    for (StatsTriplet* t : {&r.sentences, &r.paragraphs, &r.headings, &r.sections})
        t->spread = finishedSpread(t->spread, t->count);
    r.sttr_spread = finishedSpread(r.sttr_spread, r.sttr_windows);
}

// Works from the table of lengths, not from the stored mean. Two words of 3 letters and two of 5
// give a mean of 16 / 4 = 4 and a deviation of the root of 4 / 3, about 1.15.
void WordLengthMeanAndSD(const TOne_text_stats_fixed& r, double& mean, double& sd) {
    double sum = 0, weighted = 0;
    for (int32_t i = 1; i <= kStatsMaxWordLength; ++i) {
        const double n = r.word_lengths[static_cast<size_t>(i)];
        sum += n;
        weighted += i * n;
    }
    mean = sum > 0 ? weighted / sum : 0;
    sd = 0;
    // One word has no spread, and sum - 1 would be zero below. An empty table leaves both results
    // at 0.
    if (sum <= 1) return;
    double squares = 0;
    for (int32_t i = 1; i <= kStatsMaxWordLength; ++i)
        squares += r.word_lengths[static_cast<size_t>(i)] * (mean - i) * (mean - i);
    if (squares > 0) sd = std::sqrt(squares / (sum - 1));
}

double StatsRecRatioForSort(const TOne_text_stats_fixed& r) {
    // 100 tokens of 40 types give 2.5. A record with no types gives 0 instead of dividing by zero.
    return r.types > 0 ? static_cast<double>(r.tokens) / r.types : 0;
}

std::u16string JulianAsDateText(double julian) {
    // NaN fails each comparison, so the negated test catches it along with zero and negative
    // dates; these give an empty text.
    if (!(julian > 0) || !std::isfinite(julian)) return {};
    int64_t y = 0, m = 0, d = 0;
    civilDate(julian, y, m, d);
    // Keeps the year within four digits, so the text has ten characters and fits the buffer with
    // its closing zero.
    if (y < 1 || y > 9999) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", static_cast<int>(y), static_cast<int>(m),
                  static_cast<int>(d));
    return Utf8ToU16(text);
}

double JulianNow() {
    // The same conversion that ReReadFileDates uses for file times, so the two can be compared
    // directly.
    return Juliandateroutines::JulianDateOfUnixTime(static_cast<int64_t>(std::time(nullptr)));
}

}  // namespace Stats_record
