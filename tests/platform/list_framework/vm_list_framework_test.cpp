#include <gtest/gtest.h>

#include <tuple>

#include "platform/text/utf.h"
#include "test_word_list.h"

namespace {
using Words = std::vector<std::u16string>;

void fill(TTestList& l, std::initializer_list<std::pair<const char16_t*, int32_t>> rows) {
    for (const auto& [w, f] : rows) l.AddRow(w, f);
}

std::u16string wordAt(const TTestList& l, int32_t i) {
    return i >= 0 && l.Row(i) ? l.Row(i)->word.Str() : u"<none>";
}
}  // namespace

TEST(ListSort, TwoLevelsWithTheFirstDescending) {
    TTestList l;
    fill(l, {{u"pear", 3}, {u"apple", 5}, {u"fig", 3}, {u"kiwi", 5}, {u"date", 1}});
    l.Set1Sort(0, TTestList::kFreqCol, false);
    l.SetSortAscending(0, false);
    l.Set1Sort(1, l.MainWordColumn(), false);
    l.SetSortAscending(1, true);
    l.SetSortLevelsAvailable(1);
    l.DoASort(TTestList::kFreqCol, 0, l.Count() - 1);

    EXPECT_EQ(l.Words(), (Words{u"apple", u"kiwi", u"fig", u"pear", u"date"}));
    EXPECT_FALSE(l.IsInWordOrder());  // the first level is not the word
    EXPECT_FALSE(l.GridHeadings().OfTrueColumn(TTestList::kFreqCol)->sort_ascending);
    EXPECT_EQ(l.ModifiedState() & kModifiedResorted, kModifiedResorted);

    // A sub-range sorts on its own; the rows outside it stay.
    l.SetSortLevelsAvailable(0);
    l.Set1Sort(0, l.MainWordColumn(), false);
    l.SetSortAscending(0, false);
    l.SortThem(1, 3);
    EXPECT_EQ(l.Words(), (Words{u"apple", u"pear", u"kiwi", u"fig", u"date"}));
}

// A custom level and a real one (NumericalData), with ties resolved by the next level
// and then by the old order.
TEST(ListSort, CustomAndRealLevelsKeepTiesInTheirOrder) {
    TTestList l;
    const std::tuple<const char16_t*, int32_t> rows[] = {{u"ccc", 2}, {u"a", 2},  {u"bb", 7},
                                                         {u"dd", 2},  {u"e", -1}, {u"ff", 2}};
    for (const auto& [w, texts] : rows) l.AddRow(w, 1, texts);
    l.Set1Sort(0, TTestList::kLengthCol, false);
    l.Set1Sort(1, TTestList::kTextsCol, false);
    l.SetSortAscending(1, false);
    l.DoASort(TTestList::kLengthCol, 0, l.Count() - 1);
    // Length 1: a (2) before e (not a number: below every number); length 2: bb (7),
    // then dd and ff in their old order.
    EXPECT_EQ(l.Words(), (Words{u"a", u"e", u"bb", u"dd", u"ff", u"ccc"}));
}

// Rows already in ascending word order are left in place (no keys made), and the list
// knows its word order as after any sort; words equal ignoring case still go by their
// whole keys, and rows out of order are sorted.
TEST(ListSort, AscendingWordSortOfRowsInOrderKeepsThemAndTheirOrderIsKnown) {
    struct Case {
        int32_t lcid;
        Words rows, sorted;
    };
    const Case cases[] = {
        {1033, {u"apple", u"banana", u"cherry"}, {u"apple", u"banana", u"cherry"}},
        {1033, {u"Apple", u"apple", u"banana"}, {u"apple", u"Apple", u"banana"}},
        {1033, {u"apple", u"cherry", u"banana"}, {u"apple", u"banana", u"cherry"}},
        {0x1234, {u"Apple", u"apple", u"banana"}, {u"Apple", u"apple", u"banana"}},  // ordinal
        {0x1234, {u"b", u"a"}, {u"a", u"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lcid << " " << U16ToUtf8(c.rows[0]));
        TTestList l;
        l.SetLCID(c.lcid);
        for (const std::u16string& w : c.rows) l.AddRow(w, 1);
        std::vector<const TVMBaseListObject*> before;
        for (int32_t i = 0; i < l.Count(); ++i) before.push_back(l.Get(i));
        ASSERT_FALSE(l.IsInWordOrder());
        l.DoAlphabeticalAscendingSort();
        EXPECT_EQ(l.Words(), c.sorted);
        EXPECT_TRUE(l.IsInWordOrder());
        EXPECT_TRUE(l.WordOrderAscending());
        EXPECT_EQ(l.ModifiedState() & kModifiedResorted, kModifiedResorted);
        if (c.rows == c.sorted) {
            for (int32_t i = 0; i < l.Count(); ++i) EXPECT_EQ(l.Get(i), before[size_t(i)]);
        }
        EXPECT_EQ(l.Find_WordStr(c.sorted[1], true), 1);
    }
    // The word affixes take part when the sort compares them.
    TTestList l;
    l.SetLCID(1033);
    l.AddRow(u"cat", 1);
    l.AddRow(u"cat", 2);
    l.Row(0)->prefix = u"z";
    l.Row(1)->prefix = u"a";
    l.SetSortAlphAscending();
    l.SetCompareAffixes(true, false);
    l.DoASort(l.MainWordColumn(), 0, l.Count() - 1);
    EXPECT_EQ(l.Row(0)->freq, 2);
}

TEST(ListSort, DescendingWordOrderIsStillSearchedByBisection) {
    TTestList l;
    fill(l, {{u"b", 1}, {u"d", 1}, {u"a", 1}, {u"c", 1}});
    l.Set1Sort(0, l.MainWordColumn(), false);
    l.SetSortAscending(0, false);
    l.DoASort(l.MainWordColumn(), 0, l.Count() - 1);
    ASSERT_EQ(l.Words(), (Words{u"d", u"c", u"b", u"a"}));
    ASSERT_TRUE(l.IsInWordOrder());
    EXPECT_FALSE(l.WordOrderAscending());
    EXPECT_EQ(l.Find_WordStr(u"b", true), 2);
    EXPECT_EQ(l.Find_WordStr(u"bb", true), -1 - 2);  // would go between c and b
}

// The finds give the same answers whether they bisect (rows in word order) or scan.
TEST(ListFind, CaseRuleWithAndWithoutWordOrder) {
    for (const int32_t lcid : {0, 1033}) {
        for (const bool sorted : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "lcid " << lcid << (sorted ? " sorted" : " unsorted"));
            TTestList l;
            l.SetLCID(lcid);
            fill(l, {{u"cherry", 1}, {u"Apple", 2}, {u"banana", 3}, {u"apple", 4}, {u"date", 5}});
            if (sorted) l.DoAlphabeticalAscendingSort();
            ASSERT_EQ(l.IsInWordOrder(), sorted);

            const int32_t any = l.Find_WordStr(u"APPLE", false);
            ASSERT_GE(any, 0);
            EXPECT_EQ(FoldedWord(wordAt(l, any)), u"apple");
            EXPECT_EQ(wordAt(l, l.Find_WordStr(u"Apple", true)), u"Apple");
            EXPECT_EQ(wordAt(l, l.Find_WordStr(u"apple", true)), u"apple");
            EXPECT_LT(l.Find_WordStr(u"APPLE", true), 0);
            EXPECT_EQ(wordAt(l, l.Find_WordStr(u"Date", false)), u"date");
            const int32_t missing = l.Find_WordStr(u"blueberry", false);
            ASSERT_LT(missing, 0);
            if (sorted) {
                EXPECT_EQ(wordAt(l, -1 - missing), u"cherry");
            }
        }
    }
}

TEST(ListFind, AddingOrEditingARowEndsBisectionButNotFinding) {
    TTestList l;
    fill(l, {{u"b", 1}, {u"c", 1}});
    l.DoAlphabeticalAscendingSort();
    l.AddABlankEntryWithMainWord(u"a");
    EXPECT_FALSE(l.IsInWordOrder());
    EXPECT_EQ(l.Find_Word(u"a"), 2);

    l.DoAlphabeticalAscendingSort();
    l.ClearModified();
    l.Row(0)->SetAWordAsString(0, l.MainWordColumn(), u"z");  // a b c -> z b c
    EXPECT_FALSE(l.IsInWordOrder());
    EXPECT_EQ(l.ModifiedState(), kModifiedEdit);
    EXPECT_EQ(l.Find_Word(u"z"), 0);
}

TEST(ListFind, AffixesAndTaggedWords) {
    TTestList l;
    l.AddRow(u"run", 1);
    l.AddRow(u"run", 2);
    l.Row(1)->prefix = u"<v>";
    l.DoAlphabeticalAscendingSort();
    EXPECT_EQ(l.Row(l.Find_WordStr(u"run", u"<v>", u"", true))->freq, 2);
    EXPECT_EQ(l.Row(l.Find_WordStr(u"run", u"", u"", true))->freq, 1);
    EXPECT_LT(l.Find_WordStr(u"run", u"<n>", u"", true), 0);
    const TWordAndAffixes bare = TVMBaseDataClass::WordFromString(u"<v>run</v>");
    EXPECT_EQ(bare.prefix, u"<v>");
    EXPECT_EQ(bare.word, u"run");
    EXPECT_EQ(bare.suffix, u"</v>");
    EXPECT_LT(l.Find_WordStr(bare, true), 0);  // no row has the suffix
    EXPECT_EQ(l.Row(l.Find_WordStr(TVMBaseDataClass::WordFromString(u"<v>run"), true))->freq, 2);
}

// A locale's order is the one the sort and the find share.
TEST(ListFind, LocaleOrderDecidesSortAndFind) {
    struct Case {
        int32_t lcid;
        Words order;
    };
    const Case cases[] = {
        {1053, {u"o", u"z", u"\u00f6"}},  // Swedish: ö after z
        {1031, {u"o", u"\u00f6", u"z"}},  // German: ö beside o
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcid);
        TTestList l;
        l.SetLCID(c.lcid);
        fill(l, {{u"z", 1}, {u"\u00f6", 2}, {u"o", 3}});
        l.DoAlphabeticalAscendingSort();
        EXPECT_EQ(l.Words(), c.order);
        EXPECT_EQ(l.Row(l.Find_WordStr(u"\u00d6", false))->freq, 2);
        EXPECT_LT(l.Find_WordStr(u"\u00d6", true), 0);
    }
}

TEST(ListFind, PositionPatterns) {
    TTestList l;
    fill(l, {{u"walking", 1}, {u"Talk", 1}, {u"19th", 1}, {u"1,200", 1}, {u"thing", 1}});
    struct Case {
        const char16_t* pattern;
        bool caseSensitive, isNumber, atEnd, atStart;
        std::vector<bool> rows;
    };
    const Case cases[] = {
        {u"ing", true, false, true, false, {true, false, false, false, true}},
        {u"ALK", false, false, false, false, {true, true, false, false, false}},
        {u"talk", true, false, false, true, {false, false, false, false, false}},
        {u"#th", false, true, true, true, {false, false, true, false, false}},
        {u"#", false, true, true, true, {false, false, false, true, false}},
        {u"th", false, false, false, true, {false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << U16ToUtf8(c.pattern));
        for (int32_t i = 0; i < l.Count(); ++i)
            EXPECT_EQ(
                l.Find_PosWordStr(c.pattern, c.caseSensitive, i, c.isNumber, c.atEnd, c.atStart),
                c.rows[static_cast<size_t>(i)])
                << i;
    }
    EXPECT_EQ(l.Find_PosWordStr(u"T", false, 2), 4);  // typing "T" from row 2 finds "thing"
}

TEST(ListMarks, MarkZapAndKeepOnly) {
    TTestList l;
    fill(l, {{u"a", 1}, {u"b", 1}, {u"c", 1}, {u"d", 1}, {u"e", 1}});
    l.ClearModified();
    l.DeleteOne(1, true);
    l.SetDeleted(3, true);
    l.MatchARange({0, 2});
    EXPECT_TRUE(l.GetDeleted(3));
    EXPECT_TRUE(l.IsChanged());
    EXPECT_EQ(l.Zap(), 2);
    EXPECT_EQ(l.Words(), (Words{u"a", u"c", u"e"}));
    EXPECT_TRUE(l.GetMatched(1));  // the marks went with their rows
    EXPECT_EQ(l.UnmatchAll(), 2);

    l.DeleteARange({1}, false);  // keep only row 1
    EXPECT_EQ(l.Zap(), 2);
    EXPECT_EQ(l.Words(), (Words{u"c"}));
}

TEST(ListMarks, CategoriesAndMarkLevels) {
    TTestList l;
    fill(l, {{u"a", 1}, {u"b", 2}});
    l.SetACategoryAndColour(0, TTestList::kSetCol, u"12.5", 0xFF0000);
    EXPECT_EQ(l.GetACategoryString(0, TTestList::kSetCol), u"12.5");
    EXPECT_EQ(l.GetParsedValue(TTestList::kSetCol, 0), 12.5);
    EXPECT_EQ(l.GetParsedValue(TTestList::kSetCol, 1), kMissingValue);
    const TGrid_data_rec d = l.DrawgridDataRec(TTestList::kSetCol, 0);
    EXPECT_EQ(d.word, u"12.5");
    EXPECT_EQ(d.category_colour, 0xFF0000u);
    EXPECT_EQ(l.CopiedMatchesToSetColumn({1}), 1);
    EXPECT_EQ(l.GetACategoryString(1, TTestList::kSetCol), u"b");

    l.SetMarcacao(0, 1);
    l.SetMarcacao(1, 2);
    EXPECT_EQ(l.MarkCount(), 2);
    l.Remove(0);
    EXPECT_EQ(l.MarkCount(), 1);
    l.ClearMarcacao();
    EXPECT_EQ(l.MarkCount(), 0);
}

TEST(ListJoins, JoinFlattenZapAndUnjoin) {
    TTestList l;
    fill(l, {{u"go", 10}, {u"went", 4}, {u"gone", 3}, {u"goes", 2}});
    ASSERT_TRUE(l.Join(0, 1));
    EXPECT_FALSE(l.Join(0, 1));  // already joined
    EXPECT_FALSE(l.Join(1, 2));  // a joined row heads nothing
    ASSERT_TRUE(l.Join(2, 3));
    ASSERT_TRUE(l.Join(0, 2));  // "gone" brings "goes" with it
    EXPECT_EQ(l.GetJoinCount(0), 3);
    EXPECT_EQ(l.GetTotalJoinedFreq(0), 9);
    EXPECT_FALSE(l.GetHasJoined(2));
    EXPECT_TRUE(l.GetJoinedElsewhere(3));
    EXPECT_TRUE(l.GetNotForSaving(3));  // saved with its head
    EXPECT_TRUE(l.DrawgridDataRec(1, 0).joined);

    EXPECT_EQ(l.Zap(kZapJoinedElsewhere), 3);
    EXPECT_EQ(l.Words(), (Words{u"go"}));
    EXPECT_EQ(l.TotalRowCount(), 4);
    EXPECT_EQ(l.GetJoinCount(0), 3);

    EXPECT_EQ(l.UnJoin(0), 3);
    EXPECT_EQ(l.Words(), (Words{u"go", u"went", u"gone", u"goes"}));
    for (int32_t i = 0; i < l.Count(); ++i) {
        EXPECT_FALSE(l.GetHasJoined(i));
        EXPECT_FALSE(l.GetJoinedElsewhere(i));
    }
}

TEST(ListJoins, RemovingAHeadOrAFormLeavesNoDanglingLink) {
    TTestList l;
    fill(l, {{u"go", 10}, {u"went", 4}, {u"gone", 3}});
    l.JoinARange({0, 1, 2});
    l.Remove(1);  // a form leaves its head
    EXPECT_EQ(l.GetJoinCount(0), 1);
    l.Remove(0);  // the head goes; its form is a free row again
    ASSERT_EQ(l.Words(), (Words{u"gone"}));
    EXPECT_FALSE(l.GetJoinedElsewhere(0));
    EXPECT_FALSE(l.GetNotForSaving(0));
    l.SetDeleted(0, true);
    EXPECT_EQ(l.Zap(), 1);
}

TEST(ListUndo, UndoAndRedoRestoreTheMarksOfTheStepOnly) {
    TTestList l;
    fill(l, {{u"a", 1}, {u"b", 1}, {u"c", 1}, {u"d", 1}});
    l.StartUndoStep();
    l.SetDeleted(1, true);  // before the step: stays deleted
    l.AddItemsToUndoList(kUndoDeletion, {1});
    // A match pass: marks, deletes, and hits a row that was deleted already.
    l.StartUndoStep();
    l.SetMatched(0, true);
    l.SetDeleted(2, true);
    l.SetDeleted(1, true);
    l.AddItemsToUndoList(kUndoMatching, {0, 1, 2});
    EXPECT_EQ(l.UndoKind(), kUndoMatching);

    // Rows move; the steps follow them.
    l.Set1Sort(0, l.MainWordColumn(), false);
    l.SetSortAscending(0, false);
    l.DoASort(l.MainWordColumn(), 0, l.Count() - 1);
    ASSERT_EQ(l.Words(), (Words{u"d", u"c", u"b", u"a"}));

    ASSERT_TRUE(l.Undo());
    EXPECT_FALSE(l.GetMatched(3));
    EXPECT_FALSE(l.GetDeleted(1));  // c
    EXPECT_TRUE(l.GetDeleted(2));   // b was deleted before the step
    ASSERT_TRUE(l.Redo());
    EXPECT_TRUE(l.GetMatched(3));
    EXPECT_TRUE(l.GetDeleted(1));
    ASSERT_TRUE(l.Undo());
    ASSERT_TRUE(l.Undo());
    EXPECT_FALSE(l.GetDeleted(2));
    EXPECT_FALSE(l.Undo());

    l.StartUndoStep();
    l.SetDeleted(0, true);
    l.AddItemsToUndoList(kUndoDeletion, {0});
    l.Zap();  // the rows a step names may be gone: the history goes too
    EXPECT_FALSE(l.Undo());
    EXPECT_FALSE(l.Redo());
}

TEST(ListUndo, ChangesInNoStepAreNeitherUndoneNorLost) {
    TTestList l;
    fill(l, {{u"a", 1}, {u"b", 1}, {u"c", 1}});
    // Marks changed with no step of their own (a search-word pass, an unmatch, a direct
    // SetDeleted), then a step that deletes rows 0 and 1.
    l.SetMatched(0, true);
    l.SetDeleted(1, true);
    l.SetDeleted(1, false);
    l.SetDeleted(2, true);
    l.StartUndoStep();
    l.SetDeleted(0, true);
    l.SetDeleted(1, true);
    l.AddItemsToUndoList(kUndoDeletion, {0, 1, 2});
    // Changed after the step, by no step.
    l.SetMatched(1, true);

    ASSERT_TRUE(l.Undo());
    EXPECT_FALSE(l.GetDeleted(0));
    EXPECT_TRUE(l.GetMatched(0));  // older than the step
    EXPECT_FALSE(l.GetDeleted(1));
    EXPECT_TRUE(l.GetMatched(1));  // newer than the step
    EXPECT_TRUE(l.GetDeleted(2));  // named by the step, not changed by it
    EXPECT_FALSE(l.Undo());
    ASSERT_TRUE(l.Redo());
    EXPECT_TRUE(l.GetDeleted(0));
    EXPECT_TRUE(l.GetDeleted(1));
    EXPECT_TRUE(l.GetMatched(0));

    // A step opened and closed with no change records nothing.
    l.StartUndoStep();
    l.AddItemsToUndoList(kUndoMatching, {0, 1});
    EXPECT_EQ(l.UndoKind(), kUndoDeletion);
}

TEST(ListRows, RemoveDuplicatesAndPack) {
    TTestList l;
    fill(l, {{u"b", 1}, {u"a", 2}, {u"b", 3}, {u"a", 4}});
    l.DoAlphabeticalAscendingSort();
    EXPECT_EQ(l.RemoveDuplicates(), 2);
    EXPECT_EQ(l.Words(), (Words{u"a", u"b"}));
    EXPECT_EQ(l.Row(0)->freq, 2);  // the first of equals stays
    l.Put(0, nullptr);
    EXPECT_EQ(l.Count(), 2);
    l.Pack();
    EXPECT_EQ(l.Words(), (Words{u"b"}));
}
