// The collocate list's columns, sorts and joined forms, and the cluster list's sorts.
#include "concordance/collocate_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concordance/conc_cluster_list.h"
#include "platform/runtime/maths_routines.h"
#include "support/scratch.h"

namespace {

// Three rows over a span of one word either side, so freqs holds L1, node and R1 in that order.
// Members are built top down, env first, before the constructor body fills the list.
struct CollocateListTest : ::testing::Test {
    CollocateListTest() {
        // The span has to be set before the rows are added, because add hands list.LeftSpan() to
        // ComputeTotals.
        list.ComputeLeftAndRightSpan(1, 1);
        add(u"sat", {0, 0, 3}, 2);
        add(u"sits", {1, 0, 1}, 1);
        add(u"the", {4, 0, 0}, 2);
        list.TextsWithHits = [] { return 4; };
    }
    void add(const std::u16string& w, std::vector<int32_t> f, int32_t texts) {
        auto e = std::make_unique<TCollocateEntry>(&list);
        e->word = w;
        e->search_word = u"Cat";
        e->freqs = std::move(f);
        e->data.n_texts = texts;
        // Needs freqs in place: {1, 0, 1} with a left span of 1 gives left 1, right 1 and total 2.
        e->ComputeTotals(list.LeftSpan());
        list.Add(std::move(e));
    }
    std::vector<std::u16string> words() const {
        std::vector<std::u16string> v;
        for (int32_t i = 0; i < list.Count(); ++i) v.push_back(list.Row(i)->word);
        return v;
    }

    TEnvironmentGuard env;
    TVMEldestSister conc{nullptr, &EntryClassOf<TVMBaseListObject>, 0, kListTypeConcordance, 0};
    TCollocateList list{nullptr, &conc, 0};
};

TEST_F(CollocateListTest, ColumnsCountsAndPercentages) {
    // This span gives three position columns, L1, node and R1, so the one at offset 3 maps to no
    // span.
    EXPECT_EQ(list.ColToSpan(TCollocateList::kColFirstPosition, 0, true), 49);
    EXPECT_EQ(list.ColToSpan(TCollocateList::kColFirstPosition + 3, 0, true),
              TCollocateList::kNoSpan);
    EXPECT_EQ(list.NumericalData(TCollocateList::kColLeft, 1), 1);
    EXPECT_EQ(list.NumericalData(TCollocateList::kColRight, 1), 1);
    EXPECT_EQ(list.NumericalData(TCollocateList::kColFirstPosition + 1, 1),
              Maths_routines::kNoRelationshipValue);  // 0 at the node: no value
    EXPECT_EQ(list.DrawgridDataRec(TCollocateList::kColFirstPosition + 1, 1).kind,
              TGridDatumKind::Empty);
    // From here the same cells give percentages instead of counts; a left count is measured
    // against the row's own total.
    list.CollocateSettings.spare_setting_of_showing_percentage = 1;
    EXPECT_EQ(list.NumericalData(TCollocateList::kColTexts, 0), 50);  // 2 of 4 texts
    EXPECT_EQ(list.NumericalData(TCollocateList::kColLeft, 1), 50);   // 1 of 2
    EXPECT_TRUE(list.DrawgridDataRec(TCollocateList::kColLeft, 1).is_percentage);
    // The row stores "Cat", but the grid gets it in lower case.
    EXPECT_EQ(list.DrawgridDataRec(TCollocateList::kColSearchWord, 0).word, u"cat");
}

TEST_F(CollocateListTest, SortsByWordTotalsAndPositions) {
    list.Set1Sort(0, TCollocateList::kColFirstPosition + 2, false);  // R1
    // R1 holds 3, 1 and 0, so largest first puts the rows in the order they were added.
    list.SetSortAscending(0, false);
    list.SortThem(0, list.Count() - 1);
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"sat", u"sits", u"the"}));
    EXPECT_EQ(list.CollocateSettings.Current_CollocFreqnum, TCollocateList::kColFirstPosition + 2);
    list.Set1Sort(0, TCollocateList::kColLeft, false);
    list.SortThem(0, list.Count() - 1);
    // "the" has 4 on the left against 1 and 0: still largest first, with no second call to
    // SetSortAscending.
    EXPECT_EQ(words().front(), u"the");
    list.SetSortAlphAscending();
    // No SortThem comes before this check, so SetSortAlphAscending must reorder the rows itself.
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"sat", u"sits", u"the"}));
    EXPECT_TRUE(list.CloudDataNeedsSorting());

    // Sorting a statistic before the statistics exist tells the user.
    list.Set1Sort(0, TCollocateList::kColFirstStatistic, true);
    // One dialog in all, so the sorts above asked nothing.
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
}

TEST_F(CollocateListTest, JoinedFormsSumIntoTheHead) {
    ASSERT_TRUE(list.Join(0, 1));  // "sits" under "sat"
    list.DoPostJoinOrUnjoiningOperation();
    const TCollocateEntry& head = *list.Row(0);
    // Position by position, {0, 0, 3} plus {1, 0, 1} makes {1, 0, 4}: total 5, left 1, largest 4.
    EXPECT_EQ(head.lemma_freqs, (std::vector<int32_t>{1, 0, 4}));
    EXPECT_EQ(head.data.lemma_total, 5);
    EXPECT_EQ(head.data.lemma_left_total, 1);
    EXPECT_EQ(head.data.largest_freq, 4);
    // The total column shows the joined sum, not the head's own 3, for as long as the row has
    // joined forms.
    EXPECT_EQ(list.NumericalData(TCollocateList::kColTotal, 0), 5);
    EXPECT_EQ(list.LemmaFrequencies(TCollocateList::kColFirstPosition + 2, 0), 4);
    const TVMStringList lemmas = list.LemmaListFromThisList();
    ASSERT_EQ(lemmas.Count(), 1);
    EXPECT_EQ(lemmas.Text(0), u"sat -> sits");

    list.UnJoin(0);
    list.DoPostJoinOrUnjoiningOperation();
    // Unjoining empties the joined counts, and the total column falls back on the head's own 3.
    EXPECT_TRUE(list.Row(0)->lemma_freqs.empty());
    EXPECT_EQ(list.NumericalData(TCollocateList::kColTotal, 0), 3);
}

TEST(ConcordanceClusterList, SortsAndLengths) {
    TEnvironmentGuard env;
    TVMEldestSister conc{nullptr, &EntryClassOf<TVMBaseListObject>, 0, kListTypeConcordance, 0};
    TConcordanceClusterList l(nullptr, &conc, 0);
    l.Add(std::make_unique<TConcordanceClusterEntry>(&l, TClusterEntryRec{1, 0, u" b c d ", u""}));
    l.Add(std::make_unique<TConcordanceClusterEntry>(&l, TClusterEntryRec{5, 0, u"a b", u""}));
    // Both rows start with length 0. Words are counted, not spaces, so the outer blanks of " b c d
    // " don't add to its 3.
    l.SetClusterLengths();
    EXPECT_EQ(l.NumericalData(TConcordanceClusterList::kColLength, 0), 3);
    EXPECT_EQ(l.NumericalData(TConcordanceClusterList::kColLength, 1), 2);
    l.Set1Sort(0, TConcordanceClusterList::kColFreq, false);
    l.SetSortAscending(0, false);
    l.SortThem(0, l.Count() - 1);
    EXPECT_EQ(l.ClusterData(0).frequency, 5);
    l.SetSortSettingsToDefault(true);
    l.SortThem(0, l.Count() - 1);
    // The row of frequency 1 is back in front of the one of 5, so the default settings don't sort
    // by falling frequency.
    EXPECT_EQ(l.ClusterData(0).line, u" b c d ");
}

}  // namespace
