// TConcOrKWPlotEntry: the base row of the concordance plot and the key-word plot.
// A derived row owns one position list (TGeneralPlotDataList) and hands it out by
// PlotPositions; the figures here are the position list's, read through it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/list_framework/work_vm_base.h"
#include "platform/runtime/general_plotlist.h"

// The ruler segments (or periods) a plot sort counts: up to five, -1 for none.
using TPeriodsChosen = std::array<int32_t, 5>;

class TConcOrKWPlotEntry : public TVMBaseListObject {
public:
    using TVMBaseListObject::TVMBaseListObject;

    // ---- virtual operations added, in slot order ----
    // The row's position list (owned by the row; null only for a row that has none).
    virtual TGeneralPlotDataList* PlotPositions() const = 0;
    // The first and last mark (word numbers); -1 without marks.
    virtual int32_t PrimeiraPosition() const;
    virtual int32_t UltimaPosition() const;
    // The first and last mark as a percentage of the words; -1 without marks.
    virtual double FirstPositionAsPercent() const;
    virtual double LastPositionAsPercent() const;
    // The position list's burstiness (0 to 100); 0 without marks.
    virtual double Burstiness(float min_burst_gap_percent, int32_t min_burst_members) const;

    // The sum of the position list's share of hits (percent) in each chosen segment;
    // a segment outside 0 .. divisions - 1 (-1 = not chosen) adds nothing.
    double RulerSegmentsHitsPercent(const TPeriodsChosen& periods_chosen) const;
};
