// TTimeLineDataRecApr2020: the record of one timeline row (a word's hits and the
// running words per date period), and its fixed 105-byte file form. The older 109-byte
// form (TTimeLineDataRec_toApr2020) is only read.
// Stored layout: docs/formats/timeline-list.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/timeline_periods.h"

struct THitAndWordCountRec {
    uint32_t hits = 0;
    uint32_t words = 0;
    bool operator==(const THitAndWordCountRec&) const = default;
};

// What sorting by chosen periods found for a row.
constexpr uint8_t kChosenNotJudged = 0;
constexpr uint8_t kChosenNotEligible = 1;
constexpr uint8_t kChosenNothingInPeriods = 2;

struct TTimeLineDataRecApr2020 {
    TTimeLineDisplayBasis display_basis = 0;
    double start_date = 0;  // where the first period begins (Julian date)
    double end_date = 0;    // where the last period ends
    uint32_t total_words = 0;
    uint32_t total_hits = 0;
    int32_t n_periods = 0;
    uint32_t max_period_hits = 0;
    uint32_t max_period_words = 0;
    float per_1000 = 0;  // total_hits * 1000 / total_words, -1 without words
    float dispersion = 0;
    uint8_t is_overall = 0;
    uint8_t chosen_state = kChosenNotJudged;
    int32_t main_peak_first = 0;
    int32_t main_peak_second = 0;
    int32_t shown_peak_first = 0;
    int32_t shown_peak_second = 0;
    int32_t shown_peak = 0;
    int32_t n_scored_periods = 0;  // periods whose score is above 0
    float score_mean = 0;
    float score_sd = 0;  // sample standard deviation
    float chosen_per_1000 = 0;
    std::vector<float> period_scores;
    std::vector<THitAndWordCountRec> period_counts;
    std::u16string word;

    bool operator==(const TTimeLineDataRecApr2020&) const = default;

    // The fixed fields (everything but the arrays and the word) cleared.
    void ClearFixedPart();
};

namespace Timeline_rec {
constexpr size_t kFixedSize = 105;     // the record's file form
constexpr size_t kOldFixedSize = 109;  // TTimeLineDataRec_toApr2020
using TFixedBytes = std::array<uint8_t, kFixedSize>;
using TOldFixedBytes = std::array<uint8_t, kOldFixedSize>;

// The fixed fields as their 105 bytes (reserved bytes zero), and back.
TFixedBytes FixedBytesOf(const TTimeLineDataRecApr2020& r);
void SetFixedFromBytes(TTimeLineDataRecApr2020& r, const TFixedBytes& b);
// The older form: byte 0 the basis, bytes 4 to 47 the fields start_date to dispersion,
// byte 48 is_overall; the other fixed fields become 0.
void SetFixedFromOldBytes(TTimeLineDataRecApr2020& r, const TOldFixedBytes& b);
}  // namespace Timeline_rec
