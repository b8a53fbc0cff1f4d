// The summary tree of a batch: words over the lists, in word order.
#include "prominor_stuff/kw_excel_tree.h"

#include <gtest/gtest.h>

#include "platform/text/utf.h"

TEST(KWExcelTree, CountsEachWordOverTheListsThatHaveIt) {
    TStringListWith2LongintRec results;
    TKWExcelTree tree(&results);
    EXPECT_GT(tree.Seed_Tree(1033), 0);
    tree.InsertWord(u"sea", 5, 1);
    tree.InsertWord(u"cat", 2, 1);
    tree.InsertWord(u"sea", 4, 3);  // lists 1 and 3
    tree.InsertWord(u"cat", 1, 1);  // the same list again: no further list
    tree.InsertWord(u"ant", 7, 2);

    const TKWExcelRec* sea = tree.Find(u"sea");
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->freq, 9);
    EXPECT_EQ(sea->n_files, 2);
    EXPECT_EQ(sea->filenum, 3);
    EXPECT_EQ(tree.Find(u"cat")->n_files, 1);

    // Word order, seeds (numbers -10) left out.
    tree.FillResults();
    ASSERT_EQ(results.Count(), 3);
    EXPECT_EQ(results.Get(0).text, u"ant");
    EXPECT_EQ(results.Get(1).text, u"cat");
    EXPECT_EQ(results.Get(2).text, u"sea");
    EXPECT_EQ(results.Get(1).a, 3);
    EXPECT_EQ(results.Get(2).b, 2);

    results.SortOnFreq();
    EXPECT_EQ(results.Get(0).text, u"sea");
    EXPECT_EQ(results.Get(1).text, u"ant");
}
