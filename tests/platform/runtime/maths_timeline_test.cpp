/*
 * Checks two timeline routines with fixed numbers: one turns hits and word counts into a score for
 * each period, the other takes such scores and returns the index ranges of their highest runs.
 */
#include <gtest/gtest.h>

#include "platform/runtime/maths_routines.h"

namespace {
using namespace Maths_routines;

TEST(TimelineMaths, ScoresAreHitsPer1000WordsOfEachPeriod) {
    // The third period gives 4000000 * 1000 / 8000000 = 500, and its product of 4000000000 does
    // not fit a signed 32-bit integer.
    const std::vector<THitAndWordCountRec> counts = {{3, 1000}, {5, 0}, {4000000, 8000000}};
    const std::vector<float> s = PeriodHitWordCountScores(counts, 4);
    ASSERT_EQ(s.size(), 4u);  // a period beyond the counts scores 0
    EXPECT_FLOAT_EQ(s[0], 3.0f);
    EXPECT_FLOAT_EQ(s[1], 0.0f);  // no words
    EXPECT_FLOAT_EQ(s[2], 500.0f);
    EXPECT_FLOAT_EQ(s[3], 0.0f);
    EXPECT_TRUE(PeriodHitWordCountScores(counts, -1).empty());
}

TEST(TimelineMaths, PeaksAreRunsAboveTheMeanRankedByTheirScores) {
    // Mean 2: runs {1,2} (sum 8) and {5} (sum 9); the rest is not above the mean.
    const std::vector<float> scores = {0, 4, 4, 0, 0, 9, 0, 0, 1};
    const TPeakPairs p = MainPeakBreakdown(scores, static_cast<int32_t>(scores.size()));
    // A pair holds the first and last index, both inclusive.
    EXPECT_EQ(p[0], (std::array<int32_t, 2>{5, 5}));
    EXPECT_EQ(p[1], (std::array<int32_t, 2>{1, 2}));
    EXPECT_EQ(p[2], (std::array<int32_t, 2>{-1, -1}));
    // No score is strictly above a mean of 2, so no run starts.
    const std::vector<float> flat = {2, 2, 2};
    EXPECT_EQ(MainPeakBreakdown(flat, 3)[0], (std::array<int32_t, 2>{-1, -1}));
    EXPECT_EQ(MainPeakBreakdown(scores, 0)[0], (std::array<int32_t, 2>{-1, -1}));
}
}  // namespace
