/*
 * Exercises a list of linked key words whose rows name each other by number: a pair such as {2, 3}
 * means plot row 2, met 3 times. A links list leans on a plot list for two things: the words
 * behind those numbers, and the flag reliable_Kwlink_numbers, which picks the row layout while
 * reading. The tests save lists or hand-written rows to a memory stream, read them back, and look
 * at the result as records, grid cells, sort orders and raw bytes.
 */
#include "prominor_stuff/kw_links_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "kw_lists_testlib.h"
#include "platform/stream/vm_stream.h"
#include "prominor_stuff/kw_link_clusters_list.h"
#include "prominor_stuff/kw_plot_list.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
using Kw_lists_testlib::AddPlotRow;
using Kw_lists_testlib::BytesOf;
using Kw_lists_testlib::SortOn;

class KWLinkListTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
    // Declared before plots because plots is given its address: members are built in this order
    // and destroyed in the reverse one.
    TVMEldestSister kws{nullptr, &EntryClassOf<TVMBaseListObject>, 7, kListTypeKeyWords, 11};
    TKWPlotList plots{nullptr, &kws};

    void SetUp() override {
        // The last argument is the entry number, 1 to 3 in row order, so linked word 2 is the row
        // at index 1, "Dog".
        AddPlotRow(plots, u"cat", 1, 0.1f, {10, 20}, 0, 1);
        AddPlotRow(plots, u"Dog", 1, 0.1f, {13, 40}, 0, 2);
        AddPlotRow(plots, u"emu", 1, 0.1f, {16}, 0, 3);
        // A new plot list starts with this flag false. Left so, reading a links list would drop
        // the linked words.
        plots.reliable_Kwlink_numbers = true;
    }

    static void addLink(TKWLinkList& l, std::u16string_view word, int32_t hits,
                        std::vector<TKWLinkEntryLinkedInfoRec> linked) {
        TKWLink_entry_rec d;
        d.w = word;
        d.hits = hits;
        d.linked_words_info = std::move(linked);
        // The list takes ownership of the row, and the record with its vector is moved into it.
        l.Add(std::make_unique<TKWLinkEntry>(&l, std::move(d)));
    }

    // Hits (2, 5, 1) and linked counts (2, 1, 3) both order the rows differently from the words,
    // so a sort on either is visible.
    void fill(TKWLinkList& l) {
        addLink(l, u"cat", 2, {{2, 3}, {3, 1}});
        addLink(l, u"Dog", 5, {{1, 3}});
        addLink(l, u"emu", 1, {{1, 1}, {9, 4}, {0, 2}});  // 9 and 0 name no plot row
    }
};

TEST_F(KWLinkListTest, Creation) {
    TKWLinkList l(nullptr, &kws, &plots);
    EXPECT_EQ(l.ListType(), kListTypeLinks);
    EXPECT_EQ(l.GridKind(), 17);
    EXPECT_EQ(l.Plots(), &plots);
    EXPECT_FALSE(l.links_limit_reached);
    EXPECT_EQ(l.GetSortColumn(0), TKWLinkList::kColWord);
    EXPECT_EQ(l.GridHeadings().Count(), TKWLinkList::kStandardColumns);
}

// A round trip would still pass if writer and reader changed together; these literal bytes hold
// the stored layout itself.
TEST_F(KWLinkListTest, GoldenBytesOfARow) {
    TKWLinkList l(nullptr, &kws, &plots);
    addLink(l, u"ab", 7, {{2, 3}});
    TVMMemoryStream s;
    ASSERT_TRUE(l.Row(0)->SaveToStream(s));
    const std::vector<uint8_t> expected = {
        0xf9, 0xff, 0xff, 0xff,                          // -7: the hits, negated
        0x02, 0x00, 0x00, 0x00, 'a',  0x00, 'b',  0x00,  // the word
        0x01, 0x00, 0x00, 0x00,                          // one linked word
        0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,  // plot row 2, 3 times
    };
    EXPECT_EQ(s.Data(), expected);
    EXPECT_EQ(l.Row(0)->data.hits, 7);  // the row keeps its own
}

TEST_F(KWLinkListTest, EmptyAndFilledListsRoundTripWithPositiveHits) {
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        TKWLinkList l(nullptr, &kws, &plots);
        if (filled) fill(l);
        const std::vector<uint8_t> bytes = BytesOf(l);
        TKWLinkList back(nullptr, &kws, &plots);
        TVMMemoryStream s(bytes);
        ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError() << back.LastError();
        EXPECT_EQ(s.Remaining(), 0);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(back.Count(), l.Count());
        for (int32_t i = 0; i < l.Count(); ++i) {
            EXPECT_EQ(back.Row(i)->data.w, l.Row(i)->data.w);
            EXPECT_EQ(back.Row(i)->data.hits, l.Row(i)->data.hits);
            // Hits are stored negated, so the reader has to turn the sign back.
            EXPECT_GT(back.Row(i)->data.hits, 0);
            EXPECT_EQ(back.Row(i)->data.linked_words_info, l.Row(i)->data.linked_words_info);
        }
        // Saving the copy again also covers whatever the loop does not compare.
        EXPECT_EQ(BytesOf(back), bytes);
    }
}

// For emu the stream holds 1 1 9 4 0 2, three pairs. The older layout takes 1 1 9 as numbers and 4
// 0 2 as counts: the same six ints, so the stream still ends exactly, but the pairs would be mixed
// up. The list read therefore leaves them empty and keeps word and hits.
TEST_F(KWLinkListTest, UnreliablePlotNumbersReadTheOlderLayoutAndDropTheLinks) {
    TKWLinkList writer(nullptr, &kws, &plots);
    fill(writer);
    const std::vector<uint8_t> bytes = BytesOf(writer);
    // Switched after the bytes are made, so only the reading sees it.
    plots.reliable_Kwlink_numbers = false;
    TKWLinkList back(nullptr, &kws, &plots);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
    EXPECT_EQ(s.Remaining(), 0);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Row(1)->data.hits, 5);
    for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(back.Row(i)->data.linked_words_info.empty());
}

TEST_F(KWLinkListTest, OlderRowLayouts) {
    // Numbers only (stored hits not negative), or numbers then counts (negative).
    TKWLinkList l(nullptr, &kws, &plots);
    plots.reliable_Kwlink_numbers = false;
    struct Case {
        const char* name;
        // The value as stored; its sign chooses the layout, and both cases must end with 4 hits.
        int32_t hits;
        std::vector<int32_t> ints;
        std::vector<TKWLinkEntryLinkedInfoRec> linked;
    };
    const Case cases[] = {
        {"numbers only", 4, {2, 3}, {{2, 0}, {3, 0}}},
        {"numbers, then counts", -4, {2, 3, 7, 8}, {{2, 7}, {3, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVMMemoryStream s;
        s.WriteInt32(c.hits);
        My_filestreamu::WriteUnknownLengthPointer(s, u"w", true);
        // Counts linked words, not ints: the second case has four ints behind it, two numbers and
        // two counts.
        s.WriteInt32(2);
        for (int32_t v : c.ints) s.WriteInt32(v);
        s.Seek(0);
        // The row is not added to the list but is built with it, the way it reaches the plot
        // list's flag. Read alone, it keeps its linked words, unlike a row read through the list.
        TKWLinkEntry e(&l);
        ASSERT_TRUE(e.ReadFromStream(s));
        EXPECT_EQ(s.Remaining(), 0);
        EXPECT_EQ(e.data.hits, 4);
        EXPECT_EQ(e.data.linked_words_info, c.linked);
    }
}

TEST_F(KWLinkListTest, DamagedRowsAndEveryTruncationFail) {
    TKWLinkList l(nullptr, &kws, &plots);
    fill(l);
    const std::vector<uint8_t> bytes = BytesOf(l);
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        // A fresh list for each cut, so nothing left by one failed read can affect the next.
        TKWLinkList back(nullptr, &kws, &plots);
        TVMMemoryStream s(cut);
        EXPECT_FALSE(back.ReadFromStream(s));
    });
    struct Case {
        const char* name;
        int32_t hits, n;
    };
    // INT32_MIN cannot be negated within an int32. The count of 1000 has no bytes behind it and
    // must fail too.
    for (const Case& c : {Case{"hits without an absolute value", INT32_MIN, 0},
                          Case{"negative count", 3, -1}, Case{"count beyond the bytes", 3, 1000}}) {
        SCOPED_TRACE(c.name);
        TVMMemoryStream s;
        s.WriteInt32(c.hits);
        My_filestreamu::WriteUnknownLengthPointer(s, u"w", true);
        s.WriteInt32(c.n);
        s.Seek(0);
        TKWLinkEntry e(&l);
        // A marker value: a failed read must leave the row as it was.
        e.data.hits = 99;
        EXPECT_FALSE(e.ReadFromStream(s));
        EXPECT_EQ(e.data.hits, 99);
    }
}

TEST_F(KWLinkListTest, GridShowsTheLinkedWordsOfThePlot) {
    TKWLinkList l(nullptr, &kws, &plots);
    fill(l);
    // Column 0 numbers the rows from 1, while the word column gives the row index itself.
    EXPECT_EQ(l.NumericalData(0, 1), 2);
    EXPECT_EQ(l.NumericalData(TKWLinkList::kColWord, 1), 1);
    // Counts the stored pairs, so emu has 3 although only one of them names a plot row.
    EXPECT_EQ(l.NumericalData(TKWLinkList::kColLinkedCount, 2), 3);
    EXPECT_EQ(l.NumericalData(TKWLinkList::kColHits, 1), 5);
    // Row 3 is one past the end.
    EXPECT_EQ(l.NumericalData(TKWLinkList::kColHits, 3), kMissingValue);
    EXPECT_EQ(l.LinkedWordsText(0), u"Dog,emu");
    EXPECT_EQ(l.LinkedWordsText(2), u"cat");  // numbers outside the plot rows are left out
    const TGrid_data_rec cell = l.DrawgridDataRec(TKWLinkList::kColLinkedWords, 0);
    EXPECT_EQ(cell.kind, TGridDatumKind::Text);
    EXPECT_EQ(cell.word, u"Dog,emu");
    const TGrid_data_rec word = l.DrawgridDataRec(TKWLinkList::kColWord, 1);
    EXPECT_EQ(word.word, u"Dog");
    const TGrid_data_rec hits = l.DrawgridDataRec(TKWLinkList::kColHits, 1);
    EXPECT_EQ(hits.kind, TGridDatumKind::Number);
    EXPECT_EQ(hits.number, 5);
    EXPECT_EQ(l.LinkData(2).linked_words_info.size(), 3u);
    // A row outside the list gives a zeroed record here, not the missing value of the numeric
    // cells.
    EXPECT_EQ(l.LinkData(7).hits, 0);
    // Without a plot list the numbers cannot be turned into words, so the text is empty.
    TKWLinkList noPlots(nullptr, &kws, nullptr);
    fill(noPlots);
    EXPECT_EQ(noPlots.LinkedWordsText(0), u"");
}

TEST_F(KWLinkListTest, SortKeysAndComparisons) {
    TKWLinkList l(nullptr, &kws, &plots);
    fill(l);
    EXPECT_EQ(l.HeaderColumnToSortNeeded(0, TKWLinkList::kColWord), TKWLinkList::kKeyWord);
    EXPECT_EQ(l.HeaderColumnToSortNeeded(0, TKWLinkList::kColLinkedCount),
              TKWLinkList::kKeyLinkedCount);
    EXPECT_EQ(l.HeaderColumnToSortNeeded(0, TKWLinkList::kColHits), TKWLinkList::kKeyHits);
    EXPECT_EQ(l.HeaderColumnToSortNeeded(0, TKWLinkList::kColLinkedWords),
              TKWLinkList::kKeyFirstLinkedWord);
    auto words = [&l] {
        std::vector<std::u16string> w;
        for (int32_t i = 0; i < l.Count(); ++i) w.push_back(l.Row(i)->data.w.Str());
        return w;
    };
    auto sortOn = [&l](int32_t column, bool ascending) { SortOn(l, column, ascending); };
    sortOn(TKWLinkList::kColHits, false);
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"Dog", u"cat", u"emu"}));
    sortOn(TKWLinkList::kColLinkedCount, true);
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"Dog", u"cat", u"emu"}));
    // First linked words: cat -> "Dog", Dog -> "cat", emu -> "cat"; case is ignored.
    sortOn(TKWLinkList::kColLinkedWords, false);
    // Only the first row is checked, because Dog and emu tie on "cat".
    EXPECT_EQ(words().front(), u"cat");
    sortOn(TKWLinkList::kColWord, true);
    // By plain character codes "Dog" would come before "cat".
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"cat", u"Dog", u"emu"}));
    EXPECT_TRUE(l.SortSettings().main_sort_alphabetical);
    // Column 0 keeps the row order, whatever the keys number.
    sortOn(0, false);
    // Descending on column 0 reverses the order left by the word sort.
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"emu", u"Dog", u"cat"}));
}

// The order a key-word results file holds these lists in: clusters, plot, links, then
// the plot's spare int32. The plot, read before the links, decides how they are read.
TEST_F(KWLinkListTest, TheResultsFileOrderRoundTrips) {
    TKWClusterList clusters(nullptr, &kws);
    clusters.Add(std::make_unique<TKWLinkClusterEntry>(
        &clusters, TKWLinkClusterRec{TVMPointerString(u"cat [..] Dog"), 2}));
    TKWLinkList links(nullptr, &kws, &plots);
    fill(links);
    plots.spare_words_in_the_file = 1234;
    TVMMemoryStream s;
    ASSERT_TRUE(clusters.SaveToStream(s));
    ASSERT_TRUE(plots.SaveToStream(s));
    ASSERT_TRUE(links.SaveToStream(s));
    // The plot list's own stream leaves this value out, so it is written by hand behind the links.
    s.WriteInt32(plots.spare_words_in_the_file);
    s.Seek(0);

    TKWClusterList clusters2(nullptr, &kws);
    TKWPlotList plots2(nullptr, &kws);
    // Tied to plots2, whose flag starts false and turns true when plots2 is read; only then can
    // links2 keep its pairs.
    TKWLinkList links2(nullptr, &kws, &plots2);
    ASSERT_TRUE(clusters2.ReadFromStream(s));
    ASSERT_TRUE(plots2.ReadFromStream(s));
    ASSERT_TRUE(links2.ReadFromStream(s));
    plots2.spare_words_in_the_file = s.ReadInt32();
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(clusters2.Count(), 1);
    EXPECT_EQ(plots2.Count(), 3);
    EXPECT_TRUE(plots2.reliable_Kwlink_numbers);
    ASSERT_EQ(links2.Count(), 3);
    EXPECT_EQ(links2.Row(0)->data.linked_words_info, links.Row(0)->data.linked_words_info);
    EXPECT_EQ(links2.LinkedWordsText(0), u"Dog,emu");
    EXPECT_EQ(plots2.spare_words_in_the_file, 1234);
}

}  // namespace
