/*
 * Answers questions about a plot row's marks by passing each one to the row's position list. Every
 * method fetches the list anew through PlotPositions and tests it, so a row without a list gives
 * -1 for positions and percentages and 0 for burstiness and segment shares.
 */
#include "concordance/plot_entry.h"

int32_t TConcOrKWPlotEntry::PrimeiraPosition() const {
    const TGeneralPlotDataList* p = PlotPositions();
    return p ? p->FirstMark() : -1;
}

int32_t TConcOrKWPlotEntry::UltimaPosition() const {
    const TGeneralPlotDataList* p = PlotPositions();
    return p ? p->LastMark() : -1;
}

double TConcOrKWPlotEntry::FirstPositionAsPercent() const {
    const TGeneralPlotDataList* p = PlotPositions();
    return p ? p->FirstPositionAsPercent() : -1;
}

double TConcOrKWPlotEntry::LastPositionAsPercent() const {
    const TGeneralPlotDataList* p = PlotPositions();
    return p ? p->LastPositionAsPercent() : -1;
}

double TConcOrKWPlotEntry::Burstiness(float min_burst_gap_percent,
                                      int32_t min_burst_members) const {
    const TGeneralPlotDataList* p = PlotPositions();
    return p ? p->Burstiness(min_burst_gap_percent, min_burst_members) : 0;
}

double TConcOrKWPlotEntry::RulerSegmentsHitsPercent(const TPeriodsChosen& periods_chosen) const {
    const TGeneralPlotDataList* p = PlotPositions();
    if (!p) return 0;
    double sum = 0;
    // Nothing here removes duplicates: segments 2, 2 and -1 give twice the share of segment 2.
    for (int32_t segment : periods_chosen) sum += p->FrequencyPerDivision(segment);
    return sum;
}
