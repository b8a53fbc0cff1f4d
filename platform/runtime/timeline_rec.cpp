/*
 * Turns the fixed fields of a timeline row into a byte array and back, each at an offset named
 * here, so the layout does not depend on how the compiler arranges the struct. Writing knows the
 * newer form alone, while reading has one entry for each form; the run of fields from start_date
 * to dispersion goes through one helper, which is told where the run begins. Both readers clear
 * the fixed fields first and leave the scores, counts and word of the row as they were.
 */
#include "platform/runtime/timeline_rec.h"

#include <cstring>

namespace {
// Offsets of the 105-byte form (docs/formats/timeline-list.md).
constexpr size_t kBasis = 0;
constexpr size_t kStartDate = 1;
constexpr size_t kEndDate = 9;
constexpr size_t kTotalWords = 17;
constexpr size_t kTotalHits = 21;
constexpr size_t kNPeriods = 25;
constexpr size_t kMaxPeriodHits = 29;
constexpr size_t kMaxPeriodWords = 33;
constexpr size_t kPer1000 = 37;
constexpr size_t kDispersion = 41;
constexpr size_t kIsOverall = 45;
constexpr size_t kChosenState = 46;
constexpr size_t kMainPeakFirst = 49;  // after two reserved bytes
constexpr size_t kMainPeakSecond = 53;
constexpr size_t kShownPeakFirst = 57;
constexpr size_t kShownPeakSecond = 61;
constexpr size_t kShownPeak = 65;
constexpr size_t kNScoredPeriods = 69;
constexpr size_t kScoreMean = 73;
constexpr size_t kScoreSD = 77;
constexpr size_t kChosenPer1000 = 81;
constexpr size_t kReservedTail = 85;
constexpr size_t kReservedTailSize = 20;
// The tail must end the 105 bytes (85 + 20), and two reserved bytes must lie between chosen_state
// at 46 and the peaks at 49; an offset moved at either place stops the build.
static_assert(kReservedTail + kReservedTailSize == Timeline_rec::kFixedSize);
static_assert(kChosenState + 1 + 2 == kMainPeakFirst);
// The older form keeps start_date to dispersion at 4 and is_overall at 48.
constexpr size_t kOldStartDate = 4;
constexpr size_t kOldIsOverall = 48;
// 4 + (45 - 1) = 48: the run has the same length in both forms, which lets one helper read it.
static_assert(kOldStartDate + (kIsOverall - kStartDate) == kOldIsOverall);

// Little-endian by construction: the bytes of each value are placed one by one.
template <typename T>
void put(uint8_t* b, size_t at, T v) {
    // The value's bits travel in u, so a type wider than eight bytes cannot pass; memcpy keeps the
    // exact bit pattern of a float or double.
    static_assert(sizeof(T) <= 8);
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

template <typename T>
T get(const uint8_t* b, size_t at) {
    uint64_t u = 0;
    // The cast comes before the shift because a double's last byte moves by 56 bits, more than an
    // int can take.
    for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<uint64_t>(b[at + i]) << (8 * i);
    T v;
    std::memcpy(&v, &u, sizeof(T));
    return v;
}

// start_date to dispersion, read from base (the new form's offsets shifted).
void getDatesToDispersion(TTimeLineDataRecApr2020& r, const uint8_t* b, size_t base) {
    // For total_words in the older form this gives 4 + 17 - 1 = 20.
    const auto at = [base](size_t newOffset) { return base + newOffset - kStartDate; };
    r.start_date = get<double>(b, at(kStartDate));
    r.end_date = get<double>(b, at(kEndDate));
    r.total_words = get<uint32_t>(b, at(kTotalWords));
    r.total_hits = get<uint32_t>(b, at(kTotalHits));
    r.n_periods = get<int32_t>(b, at(kNPeriods));
    r.max_period_hits = get<uint32_t>(b, at(kMaxPeriodHits));
    r.max_period_words = get<uint32_t>(b, at(kMaxPeriodWords));
    r.per_1000 = get<float>(b, at(kPer1000));
    r.dispersion = get<float>(b, at(kDispersion));
}
}  // namespace

void TTimeLineDataRecApr2020::ClearFixedPart() {
    TTimeLineDataRecApr2020 zero;
    // The arrays and the word are moved out and back, so the reset reaches the fixed fields alone
    // and copies no array.
    zero.period_scores = std::move(period_scores);
    zero.period_counts = std::move(period_counts);
    zero.word = std::move(word);
    *this = std::move(zero);
}

namespace Timeline_rec {

TFixedBytes FixedBytesOf(const TTimeLineDataRecApr2020& r) {
    // Zero-filled first, since no field is put into bytes 47, 48 and 85 to 104.
    TFixedBytes b{};
    uint8_t* p = b.data();
    put(p, kBasis, r.display_basis);
    put(p, kStartDate, r.start_date);
    put(p, kEndDate, r.end_date);
    put(p, kTotalWords, r.total_words);
    put(p, kTotalHits, r.total_hits);
    put(p, kNPeriods, r.n_periods);
    put(p, kMaxPeriodHits, r.max_period_hits);
    put(p, kMaxPeriodWords, r.max_period_words);
    put(p, kPer1000, r.per_1000);
    put(p, kDispersion, r.dispersion);
    put(p, kIsOverall, r.is_overall);
    put(p, kChosenState, r.chosen_state);
    put(p, kMainPeakFirst, r.main_peak_first);
    put(p, kMainPeakSecond, r.main_peak_second);
    put(p, kShownPeakFirst, r.shown_peak_first);
    put(p, kShownPeakSecond, r.shown_peak_second);
    put(p, kShownPeak, r.shown_peak);
    put(p, kNScoredPeriods, r.n_scored_periods);
    put(p, kScoreMean, r.score_mean);
    put(p, kScoreSD, r.score_sd);
    put(p, kChosenPer1000, r.chosen_per_1000);
    return b;
}

void SetFixedFromBytes(TTimeLineDataRecApr2020& r, const TFixedBytes& b) {
    const uint8_t* p = b.data();
    r.ClearFixedPart();
    r.display_basis = get<uint8_t>(p, kBasis);
    getDatesToDispersion(r, p, kStartDate);
    r.is_overall = get<uint8_t>(p, kIsOverall);
    r.chosen_state = get<uint8_t>(p, kChosenState);
    r.main_peak_first = get<int32_t>(p, kMainPeakFirst);
    r.main_peak_second = get<int32_t>(p, kMainPeakSecond);
    r.shown_peak_first = get<int32_t>(p, kShownPeakFirst);
    r.shown_peak_second = get<int32_t>(p, kShownPeakSecond);
    r.shown_peak = get<int32_t>(p, kShownPeak);
    r.n_scored_periods = get<int32_t>(p, kNScoredPeriods);
    r.score_mean = get<float>(p, kScoreMean);
    r.score_sd = get<float>(p, kScoreSD);
    r.chosen_per_1000 = get<float>(p, kChosenPer1000);
}

void SetFixedFromOldBytes(TTimeLineDataRecApr2020& r, const TOldFixedBytes& b) {
    const uint8_t* p = b.data();
    // This form holds no peaks or scores, so for those fields the cleared values are what stays.
    r.ClearFixedPart();
    r.display_basis = get<uint8_t>(p, 0);
    getDatesToDispersion(r, p, kOldStartDate);
    r.is_overall = get<uint8_t>(p, kOldIsOverall);
}

}  // namespace Timeline_rec
