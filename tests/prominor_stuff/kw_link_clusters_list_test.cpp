/*
 * Checks a list of word clusters and their frequencies, from the text form of a cluster to its
 * stored bytes. The two text functions are static and tested without a fixture: one writes the
 * distance between two words as dots in brackets, the other turns such dots into the asterisks of
 * a search. The remaining tests build lists over one key word list, mostly with the same three
 * rows, and take them through saving, reading back, cutting short, sorting and editing. Sorting
 * moves the rows themselves, so in the grid test each later step depends on the order left by the
 * one before.
 */
#include "prominor_stuff/kw_link_clusters_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kw_lists_testlib.h"
#include "platform/stream/vm_stream.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
using Kw_lists_testlib::BytesOf;

class KWClusterListTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
    // The cluster lists are given this list's address. They are locals of the test bodies and so
    // are gone before the fixture destroys it.
    TVMEldestSister kws{nullptr, &EntryClassOf<TVMBaseListObject>, 7, kListTypeKeyWords, 11};

    static void addCluster(TKWClusterList& l, std::u16string_view text, int32_t freq) {
        l.Add(std::make_unique<TKWLinkClusterEntry>(
            &l, TKWLinkClusterRec{TVMPointerString(text), freq}));
    }
    // The rows are in neither frequency order (2, 5, 3) nor word order, so both sorts have to move
    // something. The empty cluster covers a text of length zero in storage and sorting.
    void fill(TKWClusterList& l) {
        addCluster(l, u"dog [..] cat", 2);
        addCluster(l, u"Cat emu", 5);
        addCluster(l, u"", 3);
    }
};

TEST(KWClusterText, FormattedByDistance) {
    struct Case {
        int32_t distance;
        const char16_t* cluster;
    };
    // The dots stand for the words in between, one fewer than the distance: 5 gives four dots, and
    // 1 gives no brackets at all.
    for (const Case& c : {Case{1, u"cat dog"}, Case{2, u"cat [.] dog"}, Case{3, u"cat [..] dog"},
                          Case{5, u"cat [....] dog"}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(TKWClusterList::ClusterFormattedByDistance(u"cat", u"dog", c.distance),
                  c.cluster);
    }
}

TEST(KWClusterText, AsConcordanceSearchWord) {
    struct Case {
        const char16_t* cluster;
        const char16_t* sw;
    };
    // Each dot becomes one asterisk, but only if an opening and a closing marker are there in that
    // order; otherwise the text comes back as it was. Leading spaces are dropped.
    const Case cases[] = {
        {u"cat [..] dog", u"cat * * dog"},
        {u"cat [.] dog", u"cat * dog"},
        {u"  big cat [.] dog", u"big cat * dog"},
        {u"cat dog", u"cat dog"},          // distance 1: no markers
        {u"cat [.. dog", u"cat [.. dog"},  // one marker only
        {u"cat ..] [dog", u"cat ..] [dog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::string(c.cluster, c.cluster + std::char_traits<char16_t>::length(c.cluster)));
        EXPECT_EQ(TKWClusterList::ClusterAsConcordanceSW(c.cluster), c.sw);
    }
}

TEST_F(KWClusterListTest, CreationAndGoldenBytesOfARow) {
    TKWClusterList l(nullptr, &kws);
    EXPECT_EQ(l.ListType(), kListTypeLinkClusters);
    EXPECT_EQ(l.GridKind(), 14);
    EXPECT_EQ(l.GridHeadings().Count(), TKWClusterList::kStandardColumns);
    addCluster(l, u"a b", 258);
    TVMMemoryStream s;
    ASSERT_TRUE(l.Row(0)->SaveToStream(s));
    // The length comes first, in characters and not bytes: 3, though the text takes six bytes as
    // UTF-16 with the low byte first. The frequency 258 is 0x0102 and so is stored as 02 01 00 00.
    const std::vector<uint8_t> expected = {
        0x03, 0x00, 0x00, 0x00, 'a', 0x00, ' ', 0x00, 'b', 0x00,  // the cluster
        0x02, 0x01, 0x00, 0x00,                                   // freq 258
    };
    EXPECT_EQ(s.Data(), expected);
}

TEST_F(KWClusterListTest, EmptyAndFilledListsRoundTrip) {
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        TKWClusterList l(nullptr, &kws);
        if (filled) fill(l);
        const std::vector<uint8_t> bytes = BytesOf(l);
        TKWClusterList back(nullptr, &kws);
        TVMMemoryStream s(bytes);
        ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
        // Reading must use up exactly what was written; bytes left over would be taken for the
        // start of whatever follows in a larger stream.
        EXPECT_EQ(s.Remaining(), 0);
        ASSERT_EQ(back.Count(), l.Count());
        for (int32_t i = 0; i < l.Count(); ++i) {
            EXPECT_EQ(back.ClusterData(i).cluster, l.ClusterData(i).cluster);
            EXPECT_EQ(back.ClusterData(i).freq, l.ClusterData(i).freq);
        }
        // Saving the copy again also covers stored values that the row comparison does not look
        // at.
        EXPECT_EQ(BytesOf(back), bytes);
    }
}

TEST_F(KWClusterListTest, EveryTruncationFails) {
    TKWClusterList l(nullptr, &kws);
    fill(l);
    const std::vector<uint8_t> bytes = BytesOf(l);
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        // A new list for each cut, so that rows read from one attempt cannot affect the next.
        TKWClusterList back(nullptr, &kws);
        TVMMemoryStream s(cut);
        EXPECT_FALSE(back.ReadFromStream(s));
    });
}

TEST_F(KWClusterListTest, GridAndSorts) {
    TKWClusterList l(nullptr, &kws);
    fill(l);
    EXPECT_EQ(l.NumericalData(0, 2), 3);
    // The cluster column holds text, so its number is the row counted from 1, as in column 0.
    EXPECT_EQ(l.NumericalData(TKWClusterList::kColCluster, 0), 1);
    EXPECT_EQ(l.NumericalData(TKWClusterList::kColFreq, 1), 5);
    // Rows count from 0, so row 3 is just past the end and gives the missing value.
    EXPECT_EQ(l.NumericalData(TKWClusterList::kColFreq, 3), kMissingValue);
    EXPECT_EQ(l.DrawgridDataRec(TKWClusterList::kColCluster, 0).word, u"dog [..] cat");
    EXPECT_EQ(l.DrawgridDataRec(TKWClusterList::kColFreq, 1).number, 5);
    EXPECT_EQ(l.Row(2)->MainWordAsPointer(), u"");
    EXPECT_EQ(l.HeaderColumnToSortNeeded(0, TKWClusterList::kColCluster),
              TKWClusterList::kKeyCluster);
    EXPECT_EQ(l.HeaderColumnToSortNeeded(0, TKWClusterList::kColFreq), TKWClusterList::kKeyFreq);

    l.Set1Sort(0, TKWClusterList::kColFreq, false);
    l.SetSortAscending(0, false);
    // The last argument is the index of the last row, not a count: 0 to 2 for three rows. The
    // order becomes 5, 3, 2.
    l.DoASort(TKWClusterList::kColFreq, 0, l.Count() - 1);
    EXPECT_EQ(l.ClusterData(0).freq, 5);
    EXPECT_EQ(l.ClusterData(2).freq, 2);
    l.SetSortAlphAscending();
    l.DoASort(TKWClusterList::kColCluster, 0, l.Count() - 1);
    EXPECT_EQ(l.ClusterData(0).cluster.Str(), u"");
    EXPECT_EQ(l.ClusterData(1).cluster.Str(), u"Cat emu");
    EXPECT_TRUE(l.SortSettings().main_sort_alphabetical);

    // Row 1 is "Cat emu" by now, because the alphabetical sort put the empty cluster first.
    l.Row(1)->SetAWordAsString(1, TKWClusterList::kColCluster, u"edited");
    EXPECT_EQ(l.ClusterData(1).cluster.Str(), u"edited");
    EXPECT_TRUE(l.IsChanged());
}

}  // namespace
