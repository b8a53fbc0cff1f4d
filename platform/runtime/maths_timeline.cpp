// The timeline statistics of Maths_routines: period scores and the main peaks.
// Formulas: docs/statistics.md ("Timeline periods").
#include <algorithm>

#include "platform/runtime/maths_routines.h"

namespace Maths_routines {

// Scores are hits per thousand words, so 5 hits in 2000 words score 2.5. The result has n_periods
// entries even when counts is shorter; a period without a record or without words keeps 0.
std::vector<float> PeriodHitWordCountScores(std::span<const THitAndWordCountRec> counts,
                                            int32_t n_periods) {
    std::vector<float> scores(static_cast<size_t>(std::max(0, n_periods)), 0.0f);
    const size_t n = std::min(scores.size(), counts.size());
    for (size_t i = 0; i < n; ++i)
        if (counts[i].words > 0)
            scores[i] = static_cast<float>(static_cast<double>(counts[i].hits) * 1000.0 /
                                           static_cast<double>(counts[i].words));
    return scores;
}

// Joins neighbouring periods that score above the mean into runs and returns the runs with the
// largest sums, as inclusive first and last indexes. Scores 1, 5, 6, 0, 7 have mean 3.8 and give
// {1, 2} (sum 11), then {4, 4} (sum 7); unused pairs stay {-1, -1}.
TPeakPairs MainPeakBreakdown(std::span<const float> scores, int32_t n_periods) {
    TPeakPairs pairs;
    for (auto& p : pairs) p = {-1, -1};
    const size_t n = std::min(scores.size(), static_cast<size_t>(std::max(0, n_periods)));
    if (n == 0) return pairs;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += scores[i];
    const double mean = sum / static_cast<double>(n);

    struct TRun {
        int32_t first, last;
        double sum;
    };
    std::vector<TRun> runs;
    for (size_t i = 0; i < n; ++i) {
        // A score equal to the mean is no peak, so a flat timeline yields no runs.
        if (!(scores[i] > mean)) continue;
        if (!runs.empty() && runs.back().last == static_cast<int32_t>(i) - 1) {
            runs.back().last = static_cast<int32_t>(i);
            runs.back().sum += scores[i];
        } else {
            runs.push_back({static_cast<int32_t>(i), static_cast<int32_t>(i), scores[i]});
        }
    }
    // Stable, so of two runs with equal sums the earlier one comes first.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TRun& a, const TRun& b) { return a.sum > b.sum; });
    for (size_t k = 0; k < pairs.size() && k < runs.size(); ++k)
        pairs[k] = {runs[k].first, runs[k].last};
    return pairs;
}

}  // namespace Maths_routines
