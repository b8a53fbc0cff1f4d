/*
 * Checks a list of hit positions in a text: how marks fall into equal divisions, the dispersion
 * and burstiness worked out from them, and the binary form. Marks are added in any order, with or
 * without a context string, and the figures come from the marks, the word count and the number of
 * divisions. Reading from a stream replaces the whole list or, on failure, leaves it as it was.
 */
#include "platform/runtime/general_plotlist.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/stream/vm_stream.h"
#include "support/bytes.h"

namespace {

// Adds the marks in the order given, without sorting, so tests can pass unsorted positions on
// purpose.
TGeneralPlotDataList listOf(int32_t words, int32_t divisions, std::vector<int32_t> marks) {
    TGeneralPlotDataList l(words, divisions);
    for (int32_t m : marks) l.Add(m);
    return l;
}

std::vector<uint8_t> bytesOf(const TGeneralPlotDataList& l) {
    TVMMemoryStream s;
    l.SaveToStream(s);
    return s.Data();
}

TEST(GeneralPlotList, DivisionsSplitTheWordsEvenlyAndKeepEveryMarkInside) {
    // 100 words in 4 divisions: words 1-25, 26-50, 51-75, 76-100; a mark beyond the
    // words (or at 0) stays in the last (first) division.
    const TGeneralPlotDataList l = listOf(100, 4, {0, 1, 25, 26, 50, 51, 100, 250});
    EXPECT_EQ(l.HitsPerDivision(), (std::vector<int32_t>{3, 2, 1, 2}));
    // The share is a percentage of the marks, not of the words: 3 of 8 marks give 37.5. A division
    // outside 0 to 3 gives 0 instead of throwing.
    EXPECT_DOUBLE_EQ(l.FrequencyPerDivision(0), 37.5);
    EXPECT_DOUBLE_EQ(l.FrequencyPerDivision(3), 25.0);
    EXPECT_EQ(l.FrequencyPerDivision(4), 0);
    EXPECT_EQ(l.FrequencyPerDivision(-1), 0);
}

TEST(GeneralPlotList, UndeterminedWordsAreMeasuredAgainstTheLargestMark) {
    const TGeneralPlotDataList l =
        listOf(TGeneralPlotDataList::kUndeterminedWords, 2, {10, 40, 200});
    // With the word count undetermined, the largest mark sets the length: 200 words in 2 divisions
    // put 10 and 40 in the first half and 200 in the second.
    EXPECT_EQ(l.Extent(), 200);
    EXPECT_EQ(l.HitsPerDivision(), (std::vector<int32_t>{2, 1}));
    EXPECT_DOUBLE_EQ(l.LastPositionAsPercent(), 100.0);
    // The extent is at least 1, so dividing by it stays defined for an empty list.
    EXPECT_EQ(listOf(0, 8, {}).Extent(), 1);
}

TEST(GeneralPlotList, NoDivisionsGiveNoFiguresButNoFault) {
    const TGeneralPlotDataList l = listOf(-1, 0, {5, 9});
    EXPECT_EQ(l.DivisionOf(5), -1);
    EXPECT_TRUE(l.HitsPerDivision().empty());
    EXPECT_EQ(l.FrequencyPerDivision(0), 0);
    EXPECT_EQ(l.DispersionValue(), 0);
}

TEST(GeneralPlotList, DispersionIsHighForEvenHitsAndZeroForOneClump) {
    // One mark in each of the 8 divisions means no deviation, hence D = 1.
    EXPECT_NEAR(listOf(800, 8, {50, 150, 250, 350, 450, 550, 650, 750}).DispersionValue(), 1.0,
                1e-6);
    // The counts are 4 and seven zeros: mean 0.5, sd sqrt(1.75), so V = sqrt(7). D = 1 - sqrt(7) /
    // sqrt(8 - 1) = 0.
    EXPECT_NEAR(listOf(800, 8, {10, 11, 12, 13}).DispersionValue(), 0.0, 1e-6);
    EXPECT_EQ(listOf(800, 8, {}).DispersionValue(), 0);
    // 2, 0, 1, 1 marks in 4 divisions: mean 1, sd sqrt(0.5), D = 1 - sqrt(0.5) / sqrt(3).
    EXPECT_NEAR(listOf(400, 4, {10, 90, 250, 390}).DispersionValue(), 0.591752, 1e-6);
}

TEST(GeneralPlotList, BurstinessRewardsTightRunsAndIgnoresEvenSpread) {
    // 1000 words, gap 5% = 50 words.
    const TGeneralPlotDataList clump = listOf(1000, 8, {100, 101, 102, 103});
    const TGeneralPlotDataList spread = listOf(1000, 8, {100, 300, 500, 700});
    const TGeneralPlotDataList half = listOf(1000, 8, {100, 102, 600, 900});
    // The figure is 100 times the share of marks in bursts times the part of the text that the
    // bursts leave free. Here the four marks form one burst from 100 to 103, which spans 3 of 1000
    // words: 99.7.
    EXPECT_NEAR(clump.Burstiness(5, 2), 100.0 * (1.0 - 3.0 / 1000), 1e-9);
    // Neighbours lie 200 words apart, beyond the gap of 50, so no run forms.
    EXPECT_EQ(spread.Burstiness(5, 2), 0);
    // Only 100 and 102 are close enough: half the marks in a burst 2 words long, giving 49.9.
    EXPECT_NEAR(half.Burstiness(5, 2), 100.0 * 0.5 * (1.0 - 2.0 / 1000), 1e-9);
    // Too few members for a burst; a single mark is never a burst.
    EXPECT_EQ(half.Burstiness(5, 3), 0);
    EXPECT_EQ(listOf(1000, 8, {5}).Burstiness(5, 1), 0);
    // A dense even spread is one burst over the whole text: next to nothing.
    std::vector<int32_t> dense;
    // The 100 marks run from 1 to 991, each 10 words after the last, so they chain into one burst
    // of 990 words: 100 * (1 - 0.99) = 1.
    for (int32_t p = 1; p <= 1000; p += 10) dense.push_back(p);
    EXPECT_LT(listOf(1000, 8, dense).Burstiness(5, 2), 1.5);
    // Unsorted marks give the same figure as sorted ones.
    EXPECT_DOUBLE_EQ(listOf(1000, 8, {900, 102, 600, 100}).Burstiness(5, 2), half.Burstiness(5, 2));
    EXPECT_EQ(listOf(1000, 8, {}).Burstiness(5, 2), 0);
}

TEST(GeneralPlotList, FirstAndLastMarksAndTheirPercentages) {
    const TGeneralPlotDataList l = listOf(200, 8, {150, 20, 90});
    EXPECT_EQ(l.FirstMark(), 20);
    EXPECT_EQ(l.LastMark(), 150);
    // Percentages are of the word count, with the marks taken by position and not by order of
    // adding: 20 of 200 is 10.
    EXPECT_DOUBLE_EQ(l.FirstPositionAsPercent(), 10.0);
    EXPECT_DOUBLE_EQ(l.LastPositionAsPercent(), 75.0);
    const TGeneralPlotDataList empty(200, 8);
    // An empty list answers -1, which cannot be mistaken for a mark or a percentage.
    EXPECT_EQ(empty.FirstMark(), -1);
    EXPECT_EQ(empty.LastMark(), -1);
    EXPECT_EQ(empty.FirstPositionAsPercent(), -1);
    EXPECT_EQ(empty.LastPositionAsPercent(), -1);
}

TEST(GeneralPlotList, SortKeepsContextsWithTheirMarks) {
    TGeneralPlotDataList l(100, 4);
    l.Add(30, u"thirty");
    l.Add(10);
    l.Add(20, u"twenty");
    l.Add(10, u"ten again");
    EXPECT_FALSE(l.IsSortedByPosition());
    l.SortByPosition();
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Get(0), (TV2GeneralPlotDataRec{10, u""}));
    // Two marks share position 10. The sort is stable, so the one added first, without a context,
    // stays first.
    EXPECT_EQ(l.Get(1), (TV2GeneralPlotDataRec{10, u"ten again"}));
    EXPECT_EQ(l.Get(2), (TV2GeneralPlotDataRec{20, u"twenty"}));
    EXPECT_EQ(l.Get(3), (TV2GeneralPlotDataRec{30, u"thirty"}));
    EXPECT_THROW(l.Get(4), std::out_of_range);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_FALSE(l.HasContexts());
    // Clear drops marks and contexts but keeps the word count and divisions for refilling.
    EXPECT_EQ(l.Words(), 100);
    EXPECT_EQ(l.Divisions(), 4);
}

TEST(GeneralPlotList, RefusesImpossibleSizes) {
    EXPECT_THROW(TGeneralPlotDataList(-2, 8), std::invalid_argument);
    EXPECT_THROW(TGeneralPlotDataList(100, -1), std::invalid_argument);
    EXPECT_THROW(TGeneralPlotDataList(100, TGeneralPlotDataList::kMaxDivisions + 1),
                 std::invalid_argument);
}

TEST(GeneralPlotListStream, GoldenBytesOfASmallList) {
    TGeneralPlotDataList l(1000, 8);
    l.Add(3);
    l.Add(700, u"ab");
    // Integers are little-endian, so 700 is bc 02. Positions come first as a block, then one
    // string per mark, with its length in UTF-16 units and not in bytes. Changing this order
    // breaks lists already saved.
    const std::vector<uint8_t> expected = {
        0xe8, 0x03, 0x00, 0x00,                          // words 1000
        0x08, 0x00, 0x00, 0x00,                          // divisions 8
        0x02, 0x00, 0x00, 0x00,                          // 2 marks
        0x01,                                            // with contexts
        0x03, 0x00, 0x00, 0x00, 0xbc, 0x02, 0x00, 0x00,  // 3, 700
        0x00, 0x00, 0x00, 0x00,                          // "" (the first mark has none)
        0x02, 0x00, 0x00, 0x00, 'a',  0x00, 'b',  0x00,  // "ab"
    };
    EXPECT_EQ(bytesOf(l), expected);
}

TEST(GeneralPlotListStream, RoundTripsEmptyAndFilledLists) {
    TGeneralPlotDataList withContexts(5000, 10);
    withContexts.Add(12, u"the hit in its context");
    withContexts.Add(4000);
    const TGeneralPlotDataList lists[] = {TGeneralPlotDataList(-1, 0), listOf(800, 8, {1, 2, 799}),
                                          withContexts};
    for (const TGeneralPlotDataList& original : lists) {
        TVMMemoryStream s(bytesOf(original));
        // Starts with other sizes than the originals, so the read has to replace words and
        // divisions as well as marks.
        TGeneralPlotDataList back(0, 2);
        back.ReadFromStream(s);
        EXPECT_EQ(back, original);
        EXPECT_EQ(s.Remaining(), 0);
    }
}

TEST(GeneralPlotListStream, EveryTruncationFailsAndLeavesTheListAlone) {
    TGeneralPlotDataList original(300, 4);
    original.Add(7, u"xy");
    original.Add(9, u"z");
    const std::vector<uint8_t> bytes = bytesOf(original);
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        TVMMemoryStream s(cut);
        TGeneralPlotDataList l = listOf(50, 2, {1});
        EXPECT_THROW(l.ReadFromStream(s), EStreamError);
        // A failed read must not leave half-read data: the old mark and sizes are still there.
        EXPECT_EQ(l, listOf(50, 2, {1}));
    });
}

TEST(GeneralPlotListStream, DamagedHeadersFail) {
    struct Case {
        const char* name;
        int32_t words, divisions, count;
        uint8_t flags;
    };
    const Case cases[] = {
        {"words below -1", -2, 8, 0, 0},
        {"negative divisions", 100, -1, 0, 0},
        {"too many divisions", 100, TGeneralPlotDataList::kMaxDivisions + 1, 0, 0},
        {"negative count", 100, 8, -1, 0},
        {"count beyond the bytes", 100, 8, 900000000, 0},
        {"unknown flag", 100, 8, 0, 2},
        {"contexts promised but missing", 100, 8, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVMMemoryStream s;
        s.WriteInt32(c.words);
        s.WriteInt32(c.divisions);
        s.WriteInt32(c.count);
        s.WriteByte(c.flags);
        // Gives the last case its one mark, so that the read gets as far as the missing context
        // string.
        if (c.count == 1) s.WriteInt32(5);
        s.Seek(0);
        TGeneralPlotDataList l(10, 2);
        EXPECT_THROW(l.ReadFromStream(s), EStreamError);
        EXPECT_EQ(l, TGeneralPlotDataList(10, 2));
    }
}

}  // namespace
