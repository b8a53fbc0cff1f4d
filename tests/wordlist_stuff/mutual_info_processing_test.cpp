// The relationship walk over a small index: distances, stop marks going right and
// left, left and right sharing one distance count, the end of the index, and the
// pairs turned into entries (both ways, thresholds).
#include "wordlist_stuff/mutual_info_processing.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/lists/stats_list.h"
#include "index_testlib.h"
#include "platform/runtime/globals.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_indexer.h"

namespace {

struct Found {
    int32_t joint = 0;
    int32_t n_files = 0;
    std::vector<int32_t> gaps;
};

class RelationshipWalk : public IndexOfTexts {
protected:
    // Builds and saves an index of the texts; a word ending in '.' carries a sentence
    // end (its mark given as Textfeature 2).
    void build(const std::vector<std::string>& texts) {
        buildIndex(texts);
        if (::testing::Test::HasFatalFailure()) return;
        // Every word may start; span 2, minimum joint 1; stop at sentence ends.
        set32(TIndexHandler::kWorkingPercent, 100.0f);
        set32(TIndexHandler::kSpan, 2);
        set32(TIndexHandler::kMinJointFreq, 1);
        rel(1) = 2;
    }
    void set32(size_t at, auto v) { h->IndexSettings.Set<decltype(v)>(at, v); }
    uint8_t& rel(size_t b) { return h->IndexSettings.bytes[TIndexHandler::kRelSettings + b]; }

    // The pairs of the walk by "word1 word2".
    std::map<std::string, Found> walk() {
        std::map<std::string, Found> found;
        h->ComputeMIAssociation(
            [&](TIndexHandler* s, uint32_t base, int32_t, const TIndexCollocatesPairedRec& r) {
                const std::string key = U16ToUtf8(s->WordFromWordType(base)) + " " +
                                        U16ToUtf8(s->WordFromWordType(r.word_type_number));
                found[key] = {r.joint_freq_over_span, r.n_files, r.gaps};
            });
        return found;
    }
};

TEST_F(RelationshipWalk, RightSideCountsDistancesAndStopsAfterAMark) {
    build({"a b. c d a e"});
    auto f = walk();
    EXPECT_EQ(f["a b"].joint, 1);
    EXPECT_EQ(f["a b"].gaps[1], 1);
    // b ends a sentence: it is counted, what follows it is not.
    EXPECT_EQ(f.count("a c"), 0u);
    EXPECT_EQ(f["c d"].gaps[1], 1);
    EXPECT_EQ(f["c a"].gaps[2], 1);
    // The second a is near the end of the index: e is still read.
    EXPECT_EQ(f["a e"].joint, 1);
    // b's own mark ends its right side.
    EXPECT_EQ(f.count("b c"), 0u);
}

TEST_F(RelationshipWalk, LeftSideStopsAtAMarkedWordAndSharesTheDistanceCounts) {
    build({"x y. a b a"});
    rel(6) = 1;  // left and right
    auto f = walk();
    // The a at index 2 looks left at y, which carries a mark: nothing to the left.
    EXPECT_EQ(f.count("a y"), 0u);
    // b is right of the first a and left of the second: one count at distance 1 twice.
    EXPECT_EQ(f["a b"].joint, 2);
    EXPECT_EQ(f["a b"].gaps[1], 2);
    EXPECT_EQ(f["a a"].gaps[2], 2);
}

TEST_F(RelationshipWalk, TextsAreNotCrossedAndCountedOnce) {
    build({"p q", "p q r"});
    auto f = walk();
    EXPECT_EQ(f["p q"].joint, 2);
    EXPECT_EQ(f["p q"].n_files, 2);
    EXPECT_EQ(f.count("q p"), 0u);  // the end of a text stops
}

TEST_F(RelationshipWalk, PairsBecomeEntriesBothWaysAndByThreshold) {
    build({"big cat big cat big cat small dog"});
    for (int32_t i = 0; i < 11; ++i)
        h->IndexSettings.Set<float>(TIndexHandler::kRelSettings + 28 + 4 * size_t(i), -1e9f);
    auto compute = [&] {
        return h->ComputeMIAssociation(
            [&](TIndexHandler* s, uint32_t b, int32_t f, const TIndexCollocatesPairedRec& r) {
                s->MIIndexCollocateInfoAddToMIList(s, b, f, r);
            });
    };
    ASSERT_TRUE(compute());
    TRelationshipsList& l = h->RelationshipsList();
    const int32_t oneWay = l.Count();
    int32_t bigCat = -1;
    for (int32_t i = 0; i < l.Count(); ++i)
        if (l.Row(i)->word1.Str() == u"big" && l.Row(i)->word2.Str() == u"cat") bigCat = i;
    ASSERT_GE(bigCat, 0);
    EXPECT_EQ(l.MIData(bigCat).joint, 3);
    EXPECT_EQ(l.MIData(bigCat).freq1, 3);
    EXPECT_EQ(l.MIData(bigCat).gap, 1);

    rel(4) = 1;  // both ways
    ASSERT_TRUE(compute());
    EXPECT_EQ(l.Count(), 2 * oneWay);

    // Any threshold, none passed: nothing is added.
    rel(8) = 1;
    for (int32_t i = 0; i < 11; ++i)
        h->IndexSettings.Set<float>(TIndexHandler::kRelSettings + 28 + 4 * size_t(i), 1e9f);
    EXPECT_FALSE(compute());
    EXPECT_EQ(l.Count(), 0);
}

}  // namespace
