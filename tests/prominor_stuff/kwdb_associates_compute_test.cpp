// The associates of every database row and the related clusters.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "kwdb_testlib.h"
#include "platform/runtime/maths_routines.h"
#include "support/scratch.h"

namespace {
using namespace Kwdb_testlib;

// Key words of texts t1.. : texts[i] lists the words key in text i + 1.
std::vector<std::vector<TKey>> Texts(const std::vector<std::vector<const char16_t*>>& texts) {
    std::vector<std::vector<TKey>> lists;
    for (const auto& words : texts) {
        std::vector<TKey> keys;
        for (const char16_t* w : words) keys.push_back({w, 5});
        lists.push_back(keys);
    }
    return lists;
}

// Minimums of 1 let through a pair that shares a single text, so that max_associates is what
// shortens a list.
void SetAssociateSettings(uint8_t procedure, int32_t max_associates = 20) {
    TKeyWord_Database_settings s;
    s.min_texts = 1;
    s.min_associate_texts = 1;
    s.max_associates = max_associates;
    s.associate_procedure = procedure;
    Velbuf::SetProminorDatabaseSettings(Kwdb_settings::ToBytes(s));
}

const TKWDBAssociateList& AssociatesOf(const TKWDBList& db, const std::u16string& w) {
    return *RowOf(db, w)->Associates();
}

class KWDBAssociatesComputeTest : public ::testing::Test {
protected:
    // The cancel state and the yield pump are global. The pump of the cancel test refers to a
    // local counter, so it must be gone before another test yields.
    void TearDown() override {
        My_types_mini::global_cancel_state = 0;
        My_kpsmall::SetYieldPump(nullptr);
    }
    TEnvironmentGuard env;
    TDatabase d;
};

// Dice, for example, is 2k / (nA + nB) = 4/7, and the overlap expected by chance in Z and T is nA
// * nB / N = 12/8 = 1.5. The four numbers given for G2 are the texts with both words, with a only,
// with b only and with neither.
TEST_F(KWDBAssociatesComputeTest, EveryStatisticGivesItsStrengthOnBothSides) {
    // a in texts 1-3 (nA 3), b in 2-5 (nB 4), k 2, N 8 (z fills texts 6-8).
    const auto texts =
        Texts({{u"a"}, {u"a", u"b"}, {u"a", u"b"}, {u"b"}, {u"b"}, {u"z"}, {u"z"}, {u"z"}});
    struct Case {
        uint8_t procedure;
        double strength;
    };
    const Case cases[] = {
        {0, 4.0 / 7},            // Dice
        {1, 0.4150375},          // MI: log2(2 * 8 / 12)
        {2, 2.4150375},          // MI3: log2(8 * 8 / 12)
        {3, 0.5 / 1.2247449},    // Z: (2 - 1.5) / sqrt(1.5)
        {4, 0.5411532},          // G2 of (2, 1, 2, 3)
        {5, 0.5 / 1.4142136},    // T: (2 - 1.5) / sqrt(2)
        {6, 0.7369656},          // log2((2/3) / (2/5))
        {7, 2.0 / 3},            // k / nA
        {8, 0.5},                // k / nB
        {9, 2.0 / 3 - 2.0 / 5},  // k / nA - (nB - k) / (N - nA)
        {10, 0.5 - 1.0 / 4},     // k / nB - (nA - k) / (N - nB)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.procedure));
        SetAssociateSettings(c.procedure);
        Build(d, texts);
        d.db->ComputeAllAssociates(d.db->database_total_text_files);
        const TKWDBAssociateList& la = AssociatesOf(*d.db, u"a");
        const TKWDBAssociateList& lb = AssociatesOf(*d.db, u"b");
        ASSERT_EQ(la.Count(), 1);
        ASSERT_EQ(lb.Count(), 1);
        EXPECT_NEAR(la.Row(0)->data.association_strength, c.strength, 1e-5);
        // A pair has one strength, held in both lists, so the comparison is exact. This matters
        // from procedure 6 on, where the two words have different roles: procedure 7 gives 2/3 in
        // b's list too, not b's own share of 2/4.
        EXPECT_EQ(la.Row(0)->data.association_strength, lb.Row(0)->data.association_strength);
        EXPECT_EQ(la.Row(0)->data.linked_file_numbers, (std::vector<int32_t>{2, 3}));
        EXPECT_EQ(lb.Row(0)->data.linked_file_numbers, (std::vector<int32_t>{2, 3}));
        EXPECT_EQ(la.Row(0)->data.n_text_files, 2);
        EXPECT_EQ(la.Row(0)->MainWordOnly(), u"b");
        EXPECT_EQ(lb.Row(0)->MainWordOnly(), u"a");
        EXPECT_EQ(AssociatesOf(*d.db, u"z").Count(), 0);
        // The rows end sorted on their texts, descending.
        EXPECT_EQ(d.db->Row(0)->MainWordOnly(), u"b");
    }
}

// Word a is in both texts, so N - nA is 0 and the second part of k / nA - (nB - k) / (N - nA) has
// no value. The pair still gets its row, with kDoesNotApply as the strength.
TEST_F(KWDBAssociatesComputeTest, DeltaPWhereTheWordIsInEveryTextDoesNotApply) {
    SetAssociateSettings(9);
    Build(d, Texts({{u"a", u"b"}, {u"a"}}));
    d.db->ComputeAllAssociates(2);
    const TKWDBAssociateList& l = AssociatesOf(*d.db, u"a");
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Row(0)->data.association_strength,
              static_cast<float>(Maths_routines::kDoesNotApply));
}

TEST_F(KWDBAssociatesComputeTest, TheCutKeepsTheStrongest) {
    // Dice: b shares all three of a's texts, c one of its four.
    SetAssociateSettings(0, 1);
    // The strengths for a are 2 * 3 / (3 + 3) = 1 with b and 2 * 1 / (3 + 4), about 0.29, with c,
    // so a limit of one must drop c.
    Build(d, Texts({{u"a", u"b", u"c"}, {u"a", u"b"}, {u"a", u"b"}, {u"c"}, {u"c"}, {u"c"}}));
    d.db->ComputeAllAssociates(6);
    const TKWDBAssociateList& la = AssociatesOf(*d.db, u"a");
    ASSERT_EQ(la.Count(), 1);
    EXPECT_EQ(la.Row(0)->MainWordOnly(), u"b");
    EXPECT_FLOAT_EQ(la.Row(0)->data.association_strength, 1.0f);

    // The limit is raised without a new build. That c returns and b is not listed twice shows that
    // a computation takes the settings afresh and does not add to the old lists.
    SetAssociateSettings(0, 5);
    d.db->ComputeAllAssociates(6);
    const TKWDBAssociateList& all = AssociatesOf(*d.db, u"a");
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all.Row(0)->MainWordOnly(), u"b");
    EXPECT_EQ(all.Row(1)->MainWordOnly(), u"c");
}

TEST_F(KWDBAssociatesComputeTest, ACancelLeavesOnlyFinishedLists) {
    SetAssociateSettings(0);
    Build(d, Texts({{u"a", u"b", u"c", u"d"}}));
    // Row a yields 4 times (once, then per later row); cancel inside row b's pairs.
    int yields = 0;
    // Yield 5 opens row b and yield 6 falls on its first pair. By then a has met every later word,
    // so its list is complete with 3 rows.
    My_kpsmall::SetYieldPump([&] {
        if (++yields == 6) My_types_mini::global_cancel_state = 2;
    });
    d.db->ComputeAllAssociates(1);
    EXPECT_EQ(AssociatesOf(*d.db, u"a").Count(), 3);
    // These words had already met a but still had pairs to come, so their lists must be empty and
    // not partly filled.
    for (const char16_t* w : {u"b", u"c", u"d"}) {
        SCOPED_TRACE(int(w[0]));
        EXPECT_EQ(AssociatesOf(*d.db, w).Count(), 0);
    }
}

// Checks ComputeAllAssociates against plain matching of every pair of rows. The limit of 100 is
// above the six associates a word can have here, so the cut cannot hide a difference.
TEST_F(KWDBAssociatesComputeTest, ThePairLoopFindsWhatComparingEveryPairFinds) {
    SetAssociateSettings(4, 100);
    // 12 texts; word w is key in text t when (t * (w + 2)) % 5 < 2.
    const char16_t* words[] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g"};
    std::vector<std::vector<TKey>> lists(12);
    // For t = 0 the rule gives 0 for every word, so the first text holds all seven and each pair
    // shares at least that one. For d, w + 2 is 5, which puts d in all twelve texts.
    for (int t = 0; t < 12; ++t)
        for (int w = 0; w < 7; ++w)
            if ((t * (w + 2)) % 5 < 2) lists[size_t(t)].push_back({words[w], t + w + 1});
    Build(d, lists);
    d.db->ComputeAllAssociates(12);
    TDatabase pairs;
    Build(pairs, lists);
    // Empties the lists so that only the loop below fills them. It visits each pair once, with e
    // after i, so one call has to serve both rows.
    ClearAssociates(pairs);
    for (int32_t i = 0; i < pairs.db->Count(); ++i)
        for (int32_t e = i + 1; e < pairs.db->Count(); ++e)
            pairs.db->Row(i)->ComputeAssociateMatchesIn(*pairs.db->Row(e));
    // (word, shared texts, strength) of each row's associates, in word order.
    auto rowsOf = [](const TKWDBList& db, const std::u16string& w) {
        std::vector<std::tuple<std::u16string, std::vector<int32_t>, float>> v;
        const TKWDBAssociateList& l = *RowOf(db, w)->Associates();
        for (int32_t i = 0; i < l.Count(); ++i)
            v.emplace_back(l.Row(i)->MainWordOnly(), l.Row(i)->data.linked_file_numbers,
                           l.Row(i)->data.association_strength);
        // List order is not under test here, so both sides are put in the same order before they
        // are compared.
        std::sort(v.begin(), v.end());
        return v;
    };
    size_t found = 0;
    for (const char16_t* w : words) {
        SCOPED_TRACE(int(w[0]));
        if (!RowOf(*d.db, w)) continue;
        EXPECT_EQ(rowsOf(*d.db, w), rowsOf(*pairs.db, w));
        found += rowsOf(*d.db, w).size();
    }
    // Without this the test would also pass if every list were empty.
    EXPECT_GT(found, 10u);
}

// The result is a zero-based index, or -1. With n = 2, the 3 in {1, 2, 3} is not found although it
// stands at index 2. An n past the end, such as 9 for two numbers, is limited to the size.
TEST(FindInSortedIntegers, FindsOnlyAmongTheFirstN) {
    struct Case {
        int32_t value, n;
        std::vector<int32_t> numbers;
        int32_t expected;
    };
    const Case cases[] = {
        {3, 3, {1, 2, 3}, 2}, {1, 3, {1, 2, 3}, 0}, {3, 2, {1, 2, 3}, -1}, {2, 0, {2}, -1},
        {2, 1, {}, -1},       {4, 9, {1, 4}, 1},    {5, 2, {1, 4}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FindInSortedIntegers(c.value, c.n, c.numbers), c.expected);
    }
}

// A cluster of a word is a longer row that holds it as a whole word, so "war" gets "civil war" and
// "war crimes" but neither "warm" nor "civil warfare".
TEST_F(KWDBAssociatesComputeTest, ClumpsAreWholeWordsFoundAmongAllRows) {
    SetAssociateSettings(0);
    // "civil war" comes before "war" on the texts: it is found all the same.
    Build(d, Texts({{u"civil war", u"war crimes", u"war", u"warm", u"civil warfare"},
                    {u"civil war"},
                    {u"civil war"}}));
    d.db->ComputeRelatedClusters();
    const TMyStreamableStringlist& c = RowOf(*d.db, u"war")->data().related_clusters;
    std::vector<std::u16string> got;
    for (const TVMStringItem& i : c.Items()) got.push_back(i.text);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::u16string>{u"civil war", u"war crimes"}));
    EXPECT_EQ(RowOf(*d.db, u"warm")->data().related_clusters.Count(), 0);
    EXPECT_EQ(RowOf(*d.db, u"civil war")->data().related_clusters.Count(), 0);
    EXPECT_EQ(d.db->fSettings.related_clusters_total, 2);
    EXPECT_EQ(d.db->fSettings.has_clumps, 1);

    // Computing the associates clears the has_clumps mark that ComputeRelatedClusters set.
    d.db->ComputeAllAssociates(3);
    EXPECT_EQ(d.db->fSettings.has_clumps, 0);
}

}  // namespace
