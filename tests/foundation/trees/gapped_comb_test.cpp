/*
 * Checks that each Generate call replaces combis with windows of the input, longest first, where
 * one position after the first holds the gap mark.
 */
#include "foundation/trees/gapped_comb.h"

#include <gtest/gtest.h>

namespace {
constexpr int32_t G = TGappedComb::kGapMark;

TEST(GappedComb, WindowsFromLongestWithOneGapAfterTheFirst) {
    TGappedComb g;
    g.Generate({1, 2, 3, 4});
    const TTypeRecArrayArray want = {
        {1, G, 3, 4}, {1, 2, G, 4}, {1, 2, 3, G},  // L = 4
        {1, G, 3},    {2, G, 4},                   // L = 3, gap 1, starts 0 and 1
        {1, 2, G},    {2, 3, G},                   // L = 3, gap 2
    };
    EXPECT_EQ(g.combis, want);
    EXPECT_EQ(G, 268435455);

    g.Generate({7, 8, 9});
    EXPECT_EQ(g.combis, (TTypeRecArrayArray{{7, G, 9}, {7, 8, G}}));
    // Fewer than three items give no window, and the result of the previous call must not remain.
    for (const std::vector<int32_t>& shortOne :
         {std::vector<int32_t>{}, std::vector<int32_t>{1, 2}}) {
        g.Generate(shortOne);
        EXPECT_TRUE(g.combis.empty());
    }
}
}  // namespace
