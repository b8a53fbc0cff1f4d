/*
 * Keeps one word's counts per period, reads and writes them as a stream row, and derives totals,
 * dispersion, scores, peaks and sort keys from them. ComputeTotals turns the counts into sums and
 * a rate; ComputePeaks turns them into scores with a mean and SD, against which PeriodClass marks
 * a period as peak or trough. The peak queries refresh the mean and then ask PeriodClass. The
 * chosen-period keys read total_hits, per_1000 and n_scored_periods, so those have to be filled in
 * first. The methods share one record, data, and the stream methods report an exception as false.
 */
#include "wordlist_stuff/timeline_entry.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/runtime/maths_routines.h"
#include "platform/stream/vm_stream.h"
#include "wordlist_stuff/timeline_list.h"

namespace {
// Version 21 and below hold the older record and no scores.
constexpr int32_t kLastOldRecordVersion = 21;

// Divides in double and narrows at the end: 3 hits in 12,000 words give 0.25. words must not be 0;
// both callers test that first.
float per1000(uint64_t hits, uint64_t words) {
    return static_cast<float>(static_cast<double>(hits) * 1000.0 / static_cast<double>(words));
}
}  // namespace

TTimeLineEntry::TTimeLineEntry(TVMBaseDataClass* AList) : TVMBaseListObject(AList) {
    ZeroTheDataRec();
}

TTimeLineEntry::TTimeLineEntry(TVMBaseDataClass* AList, TTimeLineDataRecApr2020 d)
    : TVMBaseListObject(AList), data(std::move(d)) {}

TTimeLineEntry::~TTimeLineEntry() { Clear(); }

void TTimeLineEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    data = TTimeLineDataRecApr2020{};
}

void TTimeLineEntry::Clear() {
    data.ClearFixedPart();
    data.period_scores.clear();
    data.period_counts.clear();
    data.word.clear();
}

std::u16string TTimeLineEntry::MainWordOnly() const { return data.word; }
std::u16string TTimeLineEntry::GetAWordAsString(int32_t, int32_t) const { return data.word; }
std::u16string_view TTimeLineEntry::MainWordAsPointer() const { return data.word; }

// ---------------------------------------------------------------- streams

bool TTimeLineEntry::SaveToStream(TVMStream& Stream) const {
    try {
        const size_t n = data.period_counts.size();
        // Tested before the first write, so a row whose count and n_periods disagree leaves
        // nothing of itself in the stream.
        if (data.n_periods != static_cast<int32_t>(n)) return false;
        Stream.WriteInt32(static_cast<int32_t>(n));
        const Timeline_rec::TFixedBytes fixed = Timeline_rec::FixedBytesOf(data);
        Stream.WriteBytes(fixed.data(), fixed.size());
        WriteAString(Stream, data.word);
        for (const THitAndWordCountRec& c : data.period_counts) {
            Stream.WriteUInt32(c.hits);
            Stream.WriteUInt32(c.words);
        }
        // ReadFromStream expects exactly n scores. Rows whose scores were not computed are padded
        // with 0, which keeps the next row at the right position.
        for (size_t i = 0; i < n; ++i)
            Stream.WriteSingle(i < data.period_scores.size() ? data.period_scores[i] : 0.0f);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TTimeLineEntry::ReadFromStream(TVMStream& Stream) {
    try {
        // An entry without a list has no version to ask for and is read in the newer layout, as
        // version 22.
        const int32_t version = fList ? fList->GetVersionNumber() : kLastOldRecordVersion + 1;
        // Everything is read into d and moved to data at the very end, so a failure halfway leaves
        // the row as it was.
        TTimeLineDataRecApr2020 d;
        const int32_t n = Stream.ReadCount(8);
        if (version <= kLastOldRecordVersion) {
            Timeline_rec::TOldFixedBytes old;
            Stream.ReadExact(old.data(), old.size());
            Timeline_rec::SetFixedFromOldBytes(d, old);
        } else {
            Timeline_rec::TFixedBytes fixed;
            Stream.ReadExact(fixed.data(), fixed.size());
            Timeline_rec::SetFixedFromBytes(d, fixed);
        }
        // The scores are sized by n_periods: a different count would read past them.
        if (d.n_periods != n)
            Stream.Fail("timeline row of " + std::to_string(n) + " periods says it has " +
                        std::to_string(d.n_periods));
        d.word = ReadAString(Stream);
        d.period_counts.resize(static_cast<size_t>(n));
        for (THitAndWordCountRec& c : d.period_counts) {
            c.hits = Stream.ReadUInt32();
            c.words = Stream.ReadUInt32();
        }
        // Up to version 21 no scores are stored; the row then gets n zeros, so the array still
        // matches n_periods.
        d.period_scores.resize(static_cast<size_t>(n));
        if (version > kLastOldRecordVersion) {
            Stream.Require(static_cast<int64_t>(n) * 4, "timeline period scores");
            for (float& s : d.period_scores) s = Stream.ReadSingle();
        }
        data = std::move(d);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- figures

void TTimeLineEntry::ComputeTotals() {
    TTimeLineDataRecApr2020& r = data;
    r.total_words = r.total_hits = r.max_period_hits = r.max_period_words = 0;
    uint64_t words = 0, hits = 0;
    // The max matters: a negative n_periods cast straight to size_t would be huge, and the loop
    // would run over all the counts instead of none.
    const size_t n =
        std::min(data.period_counts.size(), static_cast<size_t>(std::max(0, r.n_periods)));
    for (size_t i = 0; i < n; ++i) {
        THitAndWordCountRec& c = r.period_counts[i];
        // The zero is written back into the record, so later rates over these periods leave the
        // words out too. Periods (0 hits, 5000 words) and (4, 2000) total 2000 words and 2 per
        // 1000; in the overall row they total 7000 words and about 0.57. is_overall must therefore
        // be set beforehand.
        if (r.is_overall == 0 && c.hits == 0) c.words = 0;
        words += c.words;
        hits += c.hits;
        r.max_period_hits = std::max(r.max_period_hits, c.hits);
        r.max_period_words = std::max(r.max_period_words, c.words);
    }
    // The sums run in 64 bits and are capped, so a huge total stays at the maximum instead of
    // wrapping round to a small one.
    r.total_words = static_cast<uint32_t>(std::min<uint64_t>(words, UINT32_MAX));
    r.total_hits = static_cast<uint32_t>(std::min<uint64_t>(hits, UINT32_MAX));
    r.per_1000 = r.total_words == 0 ? -1.0f : per1000(r.total_hits, r.total_words);
}

void TTimeLineEntry::ComputeDispersion() {
    std::vector<double> hits;
    hits.reserve(data.period_counts.size());
    for (const THitAndWordCountRec& c : data.period_counts) hits.push_back(c.hits);
    data.dispersion = Maths_routines::DispersionValue(std::span<const double>(hits));
}

void TTimeLineEntry::ComputePeriodScores() {
    data.period_scores =
        Maths_routines::PeriodHitWordCountScores(data.period_counts, data.n_periods);
}

void TTimeLineEntry::ComputePeaks() {
    // The scores come first: the peak breakdown, the count of scored periods and the mean below
    // all read them.
    ComputePeriodScores();
    const Maths_routines::TPeakPairs pairs =
        Maths_routines::MainPeakBreakdown(data.period_scores, data.n_periods);
    data.n_scored_periods = static_cast<int32_t>(std::count_if(
        data.period_scores.begin(), data.period_scores.end(), [](float s) { return s > 0; }));
    meanAndSD();
    data.shown_peak = 0;
    // With shown_peak back at 0, the shown peak is the same pair as the main peak.
    data.shown_peak_first = pairs[static_cast<size_t>(data.shown_peak)][0];
    data.shown_peak_second = pairs[static_cast<size_t>(data.shown_peak)][1];
    data.main_peak_first = pairs[0][0];
    data.main_peak_second = pairs[0][1];
}

// Existing scores are kept when their number fits, even if the counts have changed since; after
// such a change call ComputePeaks.
void TTimeLineEntry::ComputeMeanAndSD() {
    // ComputePeaks takes the mean itself (meanAndSD), so the two never call each other
    // round again.
    if (static_cast<int32_t>(data.period_scores.size()) != data.n_periods || data.score_mean < 0)
        ComputePeaks();
    else
        meanAndSD();
}

// Scores 1, 2 and 6 have mean 3 and squares 4 + 1 + 9 = 14; 14 / 2 = 7, so the SD is about 2.65. A
// single score gets SD 0, since n - 1 would divide by zero.
void TTimeLineEntry::meanAndSD() {
    const std::vector<float>& s = data.period_scores;
    if (s.empty()) {
        data.score_mean = data.score_sd = 0;
        return;
    }
    double sum = 0;
    for (float v : s) sum += v;
    const double mean = sum / static_cast<double>(s.size());
    double squares = 0;
    for (float v : s) squares += (v - mean) * (v - mean);
    data.score_mean = static_cast<float>(mean);
    data.score_sd =
        s.size() < 2 ? 0.0f
                     : static_cast<float>(std::sqrt(squares / static_cast<double>(s.size() - 1)));
}

// Only reads the stored mean and SD, so callers refresh them first. With scores 1, 2 and 6 the
// limits are about 5.65 and 0.35: 6 is a peak and nothing is a trough. Both tests are strict, so
// equal scores (SD 0) give neither.
int32_t TTimeLineEntry::PeriodClass(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(data.period_scores.size())) return 0;
    const float s = data.period_scores[static_cast<size_t>(i)];
    if (s > data.score_mean + data.score_sd) return 1;
    if (s < data.score_mean - data.score_sd) return 2;
    return 0;
}

float TTimeLineEntry::PeakScoreSum() {
    ComputeMeanAndSD();
    double sum = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(data.period_scores.size()); ++i)
        if (PeriodClass(i) == 1) sum += data.period_scores[static_cast<size_t>(i)];
    return static_cast<float>(sum);
}

float TTimeLineEntry::FirstPeakPeriod() {
    ComputeMeanAndSD();
    // The result is the zero-based period index, as a float like the other sort keys.
    for (int32_t i = 0; i < static_cast<int32_t>(data.period_scores.size()); ++i)
        if (PeriodClass(i) == 1) return static_cast<float>(i);
    return -1;
}

float TTimeLineEntry::LastPeakPeriod() {
    ComputeMeanAndSD();
    // Scans backwards, so the first peak met is the last one; with a single peak this equals
    // FirstPeakPeriod.
    for (int32_t i = static_cast<int32_t>(data.period_scores.size()) - 1; i >= 0; --i)
        if (PeriodClass(i) == 1) return static_cast<float>(i);
    return -1;
}

int32_t TTimeLineEntry::PeakCount() {
    ComputeMeanAndSD();
    int32_t n = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(data.period_scores.size()); ++i)
        if (PeriodClass(i) == 1) ++n;
    return n;
}

// ---------------------------------------------------------------- chosen periods

bool TTimeLineEntry::eligible() {
    // Null when there is no list or it is of another type; then only the test for hits applies.
    const auto* list = dynamic_cast<const TVMTimelineList*>(fList);
    const bool ok = data.total_hits != 0 && !(list && list->MinPeriods() > data.n_scored_periods) &&
                    !(list && list->MinPer1000() > data.per_1000);
    if (!ok) data.chosen_state = kChosenNotEligible;
    return ok;
}

float TTimeLineEntry::PeriodHitsPercent(const TPeriodsChosen& periods_chosen) {
    if (!eligible()) return kNotEligiblePeriodValue;
    double sum = 0;
    for (int32_t p : periods_chosen) {
        // A negative index ends the choice, while one beyond the row's periods is merely skipped.
        // A period named twice counts twice. With 40 hits in total, chosen periods of 6 and 4 hits
        // give 15 + 10 = 25.
        if (p < 0) break;
        if (p >= data.n_periods || p >= static_cast<int32_t>(data.period_counts.size())) continue;
        const uint32_t hits = data.period_counts[static_cast<size_t>(p)].hits;
        if (hits > 0)
            sum += static_cast<double>(Maths_routines::PercentageOfTotal(hits, data.total_hits));
    }
    if (sum == 0) data.chosen_state = kChosenNothingInPeriods;
    return static_cast<float>(sum);
}

// Pools hits and words before dividing, so long periods weigh more: (2 hits, 1000 words) and (1,
// 4000) give 3 * 1000 / 5000 = 0.6, not the average of the rates 2 and 0.25.
float TTimeLineEntry::PeriodPer1000(const TPeriodsChosen& periods_chosen) {
    if (!eligible()) return kNotEligiblePeriodValue;
    uint64_t hits = 0, words = 0;
    float value = 0;
    for (int32_t p : periods_chosen) {
        if (p < 0) break;
        if (p < data.n_periods && p < static_cast<int32_t>(data.period_counts.size())) {
            hits += data.period_counts[static_cast<size_t>(p)].hits;
            words += data.period_counts[static_cast<size_t>(p)].words;
        }
        if (words > 0) value = per1000(hits, words);
        data.chosen_per_1000 = value;
    }
    if (value == 0) data.chosen_state = kChosenNothingInPeriods;
    return value;
}
