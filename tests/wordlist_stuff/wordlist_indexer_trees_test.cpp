// The index trees: seeds that become types or are dropped, the type tree's lookups and
// the sorted word list, and the starting-word filter.
#include "wordlist_stuff/wordlist_indexer_trees.h"

#include <gtest/gtest.h>

#include "platform/runtime/globals.h"

namespace {

// Hands the record back as an owning pointer because AddRec takes it over; AddRec answers null
// when the tree already holds the word.
std::unique_ptr<TIndexTypeRec> rec(uint32_t n, const std::u16string& w, int32_t freq) {
    auto r = std::make_unique<TIndexTypeRec>();
    r->word_type_num = n;
    r->w = w;
    r->freq = freq;
    return r;
}

TEST(IndexTrees, SeedsBecomeTypesOrAreDroppedAndCounted) {
    TTokenIndexTree tokens(nullptr, 0, false);
    tokens.SetTreeInUnicode(true);
    ASSERT_EQ(tokens.Seed_Tree(0), TBase_Tree::kSeedCount);
    const std::u16string seedWord = TBase_Tree::GetASeedW(3, 0);
    TIndexTypeRec probe;
    probe.w = seedWord;
    EXPECT_EQ(tokens.Find(probe), nullptr);  // a seed is no type
    // The word of a seed is accepted as new, which makes that seed a type. The high bits joined to
    // number 0 are marks, and the move to the type tree strips them.
    ASSERT_NE(tokens.AddRec(rec(0 | 0x30000000u, seedWord, 1)), nullptr);
    ASSERT_NE(tokens.AddRec(rec(1, u"zebra", 2)), nullptr);
    EXPECT_EQ(tokens.AddRec(rec(2, u"zebra", 1)), nullptr);  // same word
    ASSERT_NE(tokens.Find(probe), nullptr);

    TTypeIndexTree types(nullptr, 0, false);
    int32_t dud = 0;
    tokens.MoveTypesTo(types, dud);
    // One seed received a record and survives the move; the rest are dropped and counted here.
    EXPECT_EQ(dud, TBase_Tree::kSeedCount - 1);
    EXPECT_EQ(tokens.Count(), 0);
    ASSERT_EQ(types.Count(), 2);
    ASSERT_NE(types.OfNumber(0), nullptr);
    EXPECT_EQ(types.OfNumber(0)->word_type_num, 0u);  // marks cleared
    EXPECT_EQ(types.OfNumber(0)->w, seedWord);
    // The seed word brings 1 and zebra 2. The refused second zebra adds nothing, otherwise this
    // would be 4.
    EXPECT_EQ(types.fTotal_tokens, 3);
}

TEST(IndexTrees, LookupsByNumberAndWord) {
    TTypeIndexTree types(nullptr, 0, false);
    types.BuildSortedWords();
    EXPECT_EQ(types.SortedWords->Find(u"any"), -1);
    // The rows arrive in neither number nor word order, so each build below has to do its own
    // ordering.
    for (const auto& [n, w] : std::vector<std::pair<uint32_t, std::u16string>>{
             {2, u"cat"}, {0, u"the"}, {1, u"apple"}, {3, u"zoo"}}) {
        types.AddRec(rec(n, w, 1));
    }
    types.BuildWordsInNumberOrder();
    EXPECT_EQ(types.WordOfNumber(1), u"apple");
    // The numbers run from 0 to 3, so 4 is the first one past the end and gives an empty word.
    EXPECT_EQ(types.WordOfNumber(4), u"");
    types.BuildSortedWords();
    for (const std::u16string w : {u"apple", u"cat", u"the", u"zoo"}) {
        SCOPED_TRACE(std::string(w.begin(), w.end()));
        const int32_t at = types.SortedWords->Find(w);
        ASSERT_GE(at, 0);
        EXPECT_EQ(types.SortedWords->Get(at).w, w);
    }
    EXPECT_EQ(types.SortedWords->Find(u"dog"), -1);

    TVMMemoryStream s;
    types.SortedWords->SaveToStream(s);
    TIndexTypeList back(&types.Comparison());
    // Saving leaves the position at the end of the stream, so it is rewound before reading.
    s.Seek(0);
    ASSERT_TRUE(back.ReadFromStream(s));
    EXPECT_EQ(back.Find(u"the"), types.SortedWords->Find(u"the"));
    std::vector<uint8_t> cut(s.Data().begin(), s.Data().end() - 1);
    TVMMemoryStream c(cut);
    EXPECT_FALSE(back.ReadFromStream(c));
}

// One type passes. "the" makes up 50 of 100 tokens, over the 10 percent limit; "#1" and "#2" go as
// numbers; "rare" occurs once, under the minimum of 2; "stop" is on the stop list. That leaves
// "cat" with 3.
TEST(IndexTrees, FirstFilterChoosesStartingWords) {
    TTypeIndexTree types(nullptr, 0, false);
    types.AddRec(rec(0, u"the", 50));
    types.AddRec(rec(1, u"#1", 3));
    types.AddRec(rec(2, u"cat", 3));
    types.AddRec(rec(3, u"#2", 3));
    types.AddRec(rec(4, u"rare", 1));
    types.AddRec(rec(5, u"stop", 5));
    // Set by hand to give round percentages; the frequencies added above come to 65.
    types.fTotal_tokens = 100;
    uint32_t hash = 0;
    TFirstFilterSettings s;
    s.use_stoplist = true;
    s.inStoplist = [](std::u16string_view w) { return w == u"stop"; };
    s.numbers_removed = true;
    s.min_cluster_freq = 2;
    s.max_working_percent = 10.0f;
    s.HashNumber = &hash;
    TTokenIndexTree into(nullptr, 0, false);
    types.DoInOrderFirstFilter(s, into);
    EXPECT_EQ(hash, 3u);  // the last type holding '#'
    std::vector<std::u16string> chosen;
    into.Traverse([&](anything* n) { chosen.push_back(n->As<TIndexTypeRec>()->w); });
    EXPECT_EQ(chosen, std::vector<std::u16string>{u"cat"});

    // The walk yields where it works, and chooses nothing once the cancel state is set.
    int32_t yields = 0;
    My_kpsmall::SetYieldPump([&] { ++yields; });
    TTokenIndexTree again(nullptr, 0, false);
    types.DoInOrderFirstFilter(s, again);
    EXPECT_GT(yields, 0);
    My_types_mini::global_cancel_state = 2;
    TTokenIndexTree none(nullptr, 0, false);
    types.DoInOrderFirstFilter(s, none);
    My_types_mini::global_cancel_state = 0;
    // The pump holds a reference to the local yields, so it must be removed before this test
    // returns.
    My_kpsmall::SetYieldPump(nullptr);
    EXPECT_EQ(again.Count(), 1);
    EXPECT_EQ(none.Count(), 0);
}

}  // namespace
