// TTimeLineEntry: one timeline row, owning one TTimeLineDataRecApr2020 (its word's hits
// and the running words per period, with the figures computed from them). The
// figures are computed here, row by row; the list drives them (FinalCompute).
// Stored layout: docs/formats/timeline-list.md ("Row").
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/list_framework/work_vm_base.h"
#include "platform/runtime/timeline_rec.h"

// The periods a sort by chosen periods counts: up to five indexes, -1 for none.
using TPeriodsChosen = std::array<int32_t, 5>;

// The result of a period sort key for a row that is not eligible.
constexpr float kNotEligiblePeriodValue = -999.999f;

class TTimeLineEntry : public TVMBaseListObject {
public:
    explicit TTimeLineEntry(TVMBaseDataClass* AList);
    TTimeLineEntry(TVMBaseDataClass* AList, TTimeLineDataRecApr2020 d);
    ~TTimeLineEntry() override;  // clears, then the base's

    // ---- virtual operations supplied, in slot order ----
    void ZeroTheDataRec() override;                // the base's, then every field zeroed
    std::u16string MainWordOnly() const override;  // word
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;  // word
    // int32 n, the fixed record (105 bytes; the older 109-byte form up to version 21),
    // the word, n (hits, words) pairs, and from version 22 n_periods scores. n must
    // equal n_periods. False on a short or damaged stream (row unchanged).
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override;

    // ---- virtual operations added, in slot order ----
    // The chosen periods' share of total_hits in percent; kNotEligiblePeriodValue for a
    // row the list's settings leave out (chosen_state 1); 0 sets chosen_state 2.
    virtual float PeriodHitsPercent(const TPeriodsChosen& periods_chosen);
    // Hits per 1000 words within the chosen periods (also kept as chosen_per_1000).
    virtual float PeriodPer1000(const TPeriodsChosen& periods_chosen);

    // The first 105 bytes' fields zeroed, the arrays and the word emptied.
    void Clear();

    // ---- figures ----
    // Totals and maxima over the periods; in a row that is not the overall row a period
    // without hits counts no words. per_1000 := hits * 1000 / words, -1 without words.
    void ComputeTotals();
    void ComputeDispersion();    // Juilland's D of the period hits
    void ComputePeriodScores();  // hits per 1000 words per period
    // Scores, the main peak, the scored periods, mean and sample SD of the scores.
    void ComputePeaks();
    // The mean and SD of the scores, computing the peaks first when the scores do not
    // match the periods or the mean is negative.
    void ComputeMeanAndSD();
    // 1 a peak (score above mean + SD), 2 a trough (below mean - SD), else 0.
    int32_t PeriodClass(int32_t i) const;
    float PeakScoreSum();
    float FirstPeakPeriod();  // -1 when none
    float LastPeakPeriod();   // -1 when none
    int32_t PeakCount();

    TTimeLineDataRecApr2020 data;

private:
    void meanAndSD();
    bool eligible();
};
