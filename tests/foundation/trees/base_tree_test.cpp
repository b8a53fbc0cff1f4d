/*
 * Tests the ordered tree of record pointers through TIntTree, whose overridden hooks log what the
 * tree reports. An insertion either adds a node and runs the added hook, or meets an equal record
 * and runs the match hook on the one already there. Walks, filtered arrays and re-sorted arrays
 * then read the records out, while seeds take up nodes but stay out of all of these. The tree
 * holds plain pointers, so the records live in the fixture's store and must outlast the nodes. The
 * later tests cover replaced hooks, exceptions thrown from hooks and changes attempted during a
 * walk.
 */
#include "foundation/trees/base_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "foundation/trees/general_tree.h"

namespace {
struct TIntRec {
    int32_t key = 0;
    int32_t matches = 0;
};

// Compares instead of subtracting, because a difference of two int32_t keys can overflow and give
// the wrong sign.
int32_t byKey(void*, const void* a, const void* b) {
    const int32_t x = static_cast<const TIntRec*>(a)->key;
    const int32_t y = static_cast<const TIntRec*>(b)->key;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Swapping the two arguments reverses the order and still gives 0 for equal keys.
int32_t byKeyDescending(void* o, const void* a, const void* b) { return byKey(o, b, a); }

// A tree of int keys whose records live in the fixture's store; hooks are recorded.
class TIntTree : public TVMGeneralTree {
public:
    ~TIntTree() override { FreeNodes(); }  // the hooks read records of the store
    int32_t compare(const void* a, const void* b) override { return byKey(nullptr, a, b); }
    // The node passed in is the one already in the tree, so the count rises on the first record
    // and not on the rejected duplicate.
    void Do_Found_Match(anything* n) override {
        ++n->As<TIntRec>()->matches;
        ++found;
    }
    void Do_Added_One(anything*) override { ++added; }
    void Do_In_Order(anything* n) override { walked.push_back(n->As<TIntRec>()->key); }
    // Logs the key and frees nothing, since the store owns the record.
    void Do_Deleting(anything* n) override { deleted.push_back(n->As<TIntRec>()->key); }
    // Negative keys count as seeds even when they come in through an ordinary Add.
    bool IsASeed(anything* n) override { return n->As<TIntRec>()->key < 0; }

    TIntRec* Make(int32_t key) { return &store.emplace_back(TIntRec{key, 0}); }
    bool Add(int32_t key) { return Add_One(Make(key)); }
    // Empties the log first, so the result holds one walk and not the sum of several.
    std::vector<int32_t> Walk() {
        walked.clear();
        Traverse();
        return walked;
    }

    int found = 0;
    int added = 0;
    std::vector<int32_t> walked;
    std::vector<int32_t> deleted;
    // A deque keeps its elements in place when it grows at the end. A vector would move them and
    // leave the tree with dangling pointers.
    std::deque<TIntRec> store;
};

std::vector<int32_t> iota(int32_t from, int32_t n) {
    std::vector<int32_t> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), from);
    return v;
}

TEST(BaseTree, EqualKeyRunsTheMatchHookOnceAndAddsNothing) {
    TIntTree t;
    TIntRec* first = t.Make(5);
    ASSERT_TRUE(t.Add_One(first));
    EXPECT_EQ(t.added, 1);
    EXPECT_FALSE(t.Add(5));
    EXPECT_EQ(t.found, 1);
    EXPECT_EQ(first->matches, 1);
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(t.added, 1);

    // The pointer form answers a duplicate with null and still runs the match hook, which is why
    // first has two matches at the end.
    EXPECT_EQ(t.Add_OnePtr(t.Make(5)), nullptr);
    TIntRec* six = t.Make(6);
    anything* n = t.Add_OnePtr(six);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->this_, six);
    EXPECT_EQ(t.WhereIs(six), n);
    EXPECT_EQ(first->matches, 2);
    EXPECT_EQ(t.found, 2);
}

TEST(BaseTree, WalksInKeyOrderAndAnEmptyTreeCallsNothing) {
    TIntTree t;
    EXPECT_TRUE(t.Walk().empty());

    std::vector<int32_t> keys = iota(0, 2000);
    // A fixed starting value makes the shuffled order the same on each run.
    std::mt19937 rng(7);
    std::shuffle(keys.begin(), keys.end(), rng);
    for (int32_t k : keys) t.Add(k);
    for (int32_t k : keys) t.Add(k);  // every key twice
    EXPECT_EQ(t.Count(), 2000);
    EXPECT_EQ(t.found, 2000);
    // The modified flag stays set after insertions until a walk clears it, so it has to be read
    // before Walk.
    EXPECT_TRUE(t.TreeModified());
    EXPECT_EQ(t.Walk(), iota(0, 2000));
    EXPECT_EQ(t.Going(), 2000);
    EXPECT_FALSE(t.TreeModified());
}

TEST(BaseTree, SortedInputOfAnyShapeInsertsAndWalks) {
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
    };
    // Ordered input turns a tree without balancing into a chain: 100000 insertions would take
    // quadratic time, and a recursive walk or deletion could exhaust the stack.
    std::vector<int32_t> descending = iota(0, 100000);
    std::reverse(descending.begin(), descending.end());
    std::vector<int32_t> zigzag;  // 0, 99999, 1, 99998, ...
    for (int32_t i = 0; i < 50000; ++i) {
        zigzag.push_back(i);
        zigzag.push_back(99999 - i);
    }
    const Case cases[] = {
        {"ascending", iota(0, 100000)}, {"descending", descending}, {"zigzag", zigzag}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIntTree t;
        for (int32_t k : c.keys) ASSERT_TRUE(t.Add(k));
        EXPECT_EQ(t.Count(), 100000);
        EXPECT_EQ(t.Walk(), iota(0, 100000));
        TIntRec probe;
        // Sampling each 97th key keeps the check short while still reaching all parts of the tree.
        for (int32_t k = 0; k < 100000; k += 97) {
            probe.key = k;
            ASSERT_NE(t.WhereIs(&probe), nullptr);
        }
        t.Clear();
        // Clear runs the deleting hook in key order.
        EXPECT_EQ(t.deleted, iota(0, 100000));
    }
}

TEST(BaseTree, AddToNearestInsertsWhereTheLastSearchEnded) {
    TIntTree t;
    // Even keys leave a free place next to each odd one: the search for 501 ends between 500 and
    // 502, where the new record belongs.
    for (int32_t k = 0; k < 1000; k += 2) t.Add(k);
    TIntRec probe{501, 0};
    ASSERT_EQ(t.WhereIs(&probe), nullptr);
    EXPECT_TRUE(t.Add_One_To_Nearest(t.Make(501)));
    // A record that does not belong below the remembered node still lands in order.
    probe.key = 11;
    ASSERT_EQ(t.WhereIs(&probe), nullptr);
    EXPECT_TRUE(t.Add_One_To_Nearest(t.Make(901)));
    // A key that is there runs the match hook.
    probe.key = 40;
    ASSERT_NE(t.WhereIs(&probe), nullptr);
    // The search may also have found its key; adding an equal record from there is still refused
    // as a match.
    EXPECT_FALSE(t.Add_One_To_Nearest(t.Make(40)));
    EXPECT_EQ(t.found, 1);
    // Without a search before it starts from the root.
    EXPECT_TRUE(t.Add_One_To_Nearest(t.Make(3)));
    std::vector<int32_t> want;
    for (int32_t k = 0; k < 1000; k += 2) want.push_back(k);
    for (int32_t k : {3, 501, 901}) want.push_back(k);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(t.Walk(), want);
}

TEST(BaseTree, MixedAdditionsMatchASetOfKeys) {
    TIntTree t;
    // Two sets model the expected tree: keys holds the real records, seeds the placeholders that
    // no real record has replaced yet.
    std::set<int32_t> keys;
    std::set<int32_t> seeds;
    std::mt19937 rng(11);
    // About 5000 possible keys for 20000 rounds make repeats and replaced seeds frequent.
    std::uniform_int_distribution<int32_t> key(0, 5000);
    int matches = 0;
    for (int i = 0; i < 20000; ++i) {
        const int32_t k = key(rng);
        // Has to be read before the insertion, as the checks and the match count depend on the
        // state before it.
        const bool real = keys.count(k) != 0;
        switch (i % 4) {
            case 0:
                // A seed is accepted when its key is present neither as a real record nor as a
                // seed. The continue then skips the bookkeeping below, which applies to real
                // records.
                EXPECT_EQ(t.Add_Seed(t.Make(k)), !real && seeds.count(k) == 0);
                if (!real) seeds.insert(k);
                continue;
            case 1: {
                // Half the time the search was for another key, whose place may not fit k.
                TIntRec probe{i % 8 == 1 ? k : key(rng), 0};
                t.WhereIs(&probe);
                EXPECT_EQ(t.Add_One_To_Nearest(t.Make(k)), !real);
                break;
            }
            default:
                EXPECT_EQ(t.Add(k), !real);
        }
        matches += real ? 1 : 0;
        keys.insert(k);
        // A real record takes over the node of an equal seed, so the key leaves the seed model.
        seeds.erase(k);
    }
    EXPECT_EQ(t.found, matches);
    EXPECT_EQ(t.Walk(), std::vector<int32_t>(keys.begin(), keys.end()));
    EXPECT_EQ(t.SeedCount(), static_cast<int32_t>(seeds.size()));
    // Count includes the seeds, though the walk leaves them out.
    EXPECT_EQ(t.Count(), static_cast<int32_t>(keys.size() + seeds.size()));
}

TEST(BaseTree, SeedsAreUniqueNeverVisitedAndGiveWayToARealRecord) {
    TIntTree t;
    EXPECT_TRUE(t.Add_Seed(t.Make(-5)));
    EXPECT_TRUE(t.Add_Seed(t.Make(50)));
    EXPECT_FALSE(t.Add_Seed(t.Make(50)));  // released at once, no match hook
    // The refused seed passes through the deleting hook, so a caller must not use it after
    // Add_Seed returns false.
    EXPECT_EQ(t.deleted, std::vector<int32_t>{50});
    EXPECT_EQ(t.found, 0);
    EXPECT_EQ(t.SeedCount(), 2);
    t.Add(10);
    t.Add(60);
    EXPECT_EQ(t.Walk(), (std::vector<int32_t>{10, 60}));
    TIntRec probe{50, 0};
    // The seed with key 50 is in the tree, but a search does not report it.
    EXPECT_EQ(t.WhereIs(&probe), nullptr);

    // A real 50 takes the seed's place as a new record.
    t.deleted.clear();
    TIntRec* real = t.Make(50);
    EXPECT_TRUE(t.Add_One(real));
    EXPECT_EQ(t.found, 0);
    // The added hook ran for 10, 60 and 50; planting a seed does not run it.
    EXPECT_EQ(t.added, 3);
    EXPECT_EQ(t.deleted, std::vector<int32_t>{50});
    EXPECT_EQ(t.SeedCount(), 1);
    // The four nodes are the seed -5 and the real records 10, 50 and 60.
    EXPECT_EQ(t.Count(), 4);
    ASSERT_NE(t.WhereIs(&probe), nullptr);
    EXPECT_EQ(t.WhereIs(&probe)->this_, real);
    EXPECT_EQ(t.Walk(), (std::vector<int32_t>{10, 50, 60}));
    // A record the tree's IsASeed names is left out of the built array too.
    t.Add(-7);
    EXPECT_EQ(t.BuildPtrArray(), 3);
}

TEST(BaseTree, BuildPtrArrayFiltersSortsAndWalksTheArray) {
    TIntTree t;
    for (int32_t k : {4, 1, 3, 2, 5, 6}) t.Add(k);
    std::vector<int32_t> indexes;
    // Returning true leaves a record out. The index is the place the record would take, so it
    // moves on only after a kept one: 1 and 2 both see 0, 3 and 4 see 1, 5 and 6 see 2.
    const int32_t n = t.BuildPtrArray({}, [&](void* rec, int32_t index) {
        indexes.push_back(index);
        return static_cast<TIntRec*>(rec)->key % 2 == 1;  // odd keys out
    });
    EXPECT_EQ(n, 3);
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    ASSERT_EQ(t.fBuiltPtrArray.size(), 3u);
    EXPECT_EQ(static_cast<TIntRec*>(t.fBuiltPtrArray[0])->key, 2);

    t.SortBuiltArray(byKeyDescending, nullptr);
    std::vector<int32_t> seen;
    t.fDoInOrderFunct = [&](anything* node) {
        seen.push_back(node->As<TIntRec>()->key);
        // Setting the node's pointer to null during an array walk is written back to the array, so
        // slot 1, which held 4 after the descending sort, ends up null.
        if (node->As<TIntRec>()->key == 4) node->this_ = nullptr;  // taken over
    };
    t.TraverseArray(t.fBuiltPtrArray);
    EXPECT_EQ(seen, (std::vector<int32_t>{6, 4, 2}));
    EXPECT_EQ(t.fBuiltPtrArray[1], nullptr);

    // A visit given to BuildPtrArray becomes the in-order hook and walks the array.
    seen.clear();
    EXPECT_EQ(t.BuildPtrArray([&](anything* node) { seen.push_back(node->As<TIntRec>()->key); }),
              6);
    // The 4 appears again, so emptying its array slot did not touch the tree's own node.
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    t.Traverse();
    // The visit stays installed as the hook, so a plain Traverse adds another six keys to the six
    // already seen.
    EXPECT_EQ(seen.size(), 12u);
}

TEST(BaseTree, TraverseReorderingWalksByTheNewComparison) {
    TIntTree t;
    for (int32_t k : {2, 9, 4, 7}) t.Add(k);
    std::vector<int32_t> seen;
    t.TraverseReordering([&](anything* n) { seen.push_back(n->As<TIntRec>()->key); },
                         byKeyDescending, nullptr);
    EXPECT_EQ(seen, (std::vector<int32_t>{9, 7, 4, 2}));
    // The reordered pointers stay available in their own array after the walk.
    EXPECT_EQ(t.fReorderPtrArray.size(), 4u);
}

TEST(BaseTree, CopyFromAndClear) {
    TIntTree source;
    TIntTree target;
    for (int32_t k : {3, 1, 2}) source.Add(k);
    target.Add(9);
    ASSERT_TRUE(source.Add_Seed(source.Make(100)));
    // With both flags on, the target loses its 9 before the copy and the source is emptied after
    // it. The visit makes new records in the target's store, so the target does not depend on the
    // source's records.
    target.CopyFrom(
        source, [&](anything* n) { target.Add(n->As<TIntRec>()->key); }, true, true);
    EXPECT_EQ(target.deleted, std::vector<int32_t>{9});
    EXPECT_EQ(target.Walk(), (std::vector<int32_t>{1, 2, 3}));  // the seed stays behind
    EXPECT_EQ(source.Count(), 0);
    // The seed was not copied, but it is deleted along with the rest of the source.
    EXPECT_EQ(source.deleted, (std::vector<int32_t>{1, 2, 3, 100}));

    // A record a visit took over is not deleted again; the tree is usable after Clear.
    target.deleted.clear();
    target.Traverse([](anything* n) {
        // A null pointer marks the record as taken over; Clear then skips the deleting hook for
        // that node.
        if (n->As<TIntRec>()->key == 2) n->this_ = nullptr;
    });
    target.Clear();
    EXPECT_EQ(target.deleted, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(target.Count(), 0);
    EXPECT_TRUE(target.TreeModified());
    EXPECT_TRUE(target.Walk().empty());
    target.Add(8);
    EXPECT_EQ(target.Walk(), std::vector<int32_t>{8});
}

TEST(BaseTree, HooksAreReplaceable) {
    TIntTree t;
    int mine = 0;
    t.fDoFoundMatchFunct = [&](anything*) { ++mine; };
    // An installed function stands in for the virtual hook, so added stays 0 although a record
    // went in.
    t.fDoAddedOneFunct = TBase_Tree::Do_Nowt;
    t.Add(1);
    t.Add(1);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(t.found, 0);
    EXPECT_EQ(t.added, 0);
}

TEST(BaseTree, AddedHookMayReplaceAProbeByALastingRecord) {
    TIntTree t;
    // The probe lives for one loop pass, so the hook must swap the node's pointer before Add_One
    // returns. The second 7 then matches the lasting record, whose count becomes 1.
    t.fDoAddedOneFunct = [&](anything* n) { n->this_ = t.Make(n->As<TIntRec>()->key); };
    for (int32_t k : {7, 3, 7}) {
        TIntRec probe{k, 0};  // on the stack
        t.Add_One(&probe);
    }
    TIntRec probe{7, 0};
    anything* n = t.WhereIs(&probe);
    ASSERT_NE(n, nullptr);
    EXPECT_NE(n->this_, &probe);
    EXPECT_EQ(n->As<TIntRec>()->matches, 1);
}

TEST(BaseTree, FailuresLeaveTheTreeSound) {
    {
        SCOPED_TRACE("a throwing added hook adds nothing");
        TIntTree t;
        t.Add(1);
        t.fDoAddedOneFunct = [](anything*) { throw std::runtime_error("no"); };
        EXPECT_THROW(t.Add(2), std::runtime_error);
        // The new node is withdrawn when its hook throws, so neither the count nor the walk shows
        // the 2.
        EXPECT_EQ(t.Count(), 1);
        EXPECT_EQ(t.Walk(), std::vector<int32_t>{1});
    }
    {
        SCOPED_TRACE("a throwing deletion hook: the rest are deleted, the first error is raised");
        // Declared before the tree because the tree's destructor still calls the hook, which
        // writes to this vector.
        std::vector<int32_t> gone;
        TIntTree t;
        for (int32_t k : {1, 2, 3}) t.Add(k);
        t.fDoDeletingFunct = [&gone](anything* n) {
            gone.push_back(n->As<TIntRec>()->key);
            throw std::runtime_error("hook " + std::to_string(n->As<TIntRec>()->key));
        };
        try {
            t.Clear();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "hook 1");
        }
        // All three deletions were tried although each one threw, and the error raised to the
        // caller is that of key 1.
        EXPECT_EQ(gone, (std::vector<int32_t>{1, 2, 3}));
        EXPECT_EQ(t.Count(), 0);
        t.Add(4);
        t.FreeNodes();  // what a destructor calls: never throws
        EXPECT_EQ(gone, (std::vector<int32_t>{1, 2, 3, 4}));
        t.Add(5);  // the destructor's FreeNodes meets the throwing hook and swallows it
    }
    {
        SCOPED_TRACE("changing a tree from its own walk is refused");
        TIntTree t;
        t.Add(1);
        EXPECT_THROW(t.Traverse([&](anything*) { t.Add(2); }), std::logic_error);
        EXPECT_THROW(t.Traverse([&](anything*) { t.Clear(); }), std::logic_error);
        // The match hook is under the same ban as a walk: it runs in the middle of an insertion,
        // so adding from it throws.
        t.fDoFoundMatchFunct = [&](anything*) { t.Add(3); };
        EXPECT_THROW(t.Add(1), std::logic_error);
        // This walk works after three refusals, so the busy state is lifted when an exception
        // passes through. It also logs through Do_In_Order again, as a visit given to Traverse
        // lasts for that one call.
        EXPECT_EQ(t.Walk(), std::vector<int32_t>{1});
    }
    {
        SCOPED_TRACE("a tree without a comparison is a programming error");
        EXPECT_THROW(TBase_Tree(nullptr, nullptr), std::invalid_argument);
        TIntTree t;
        EXPECT_THROW(t.SortBuiltArray(nullptr, nullptr), std::invalid_argument);
    }
}

TEST(BaseTree, PointerSortHandlesLargeOrderedAndEqualArrays) {
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
    };
    // Sorted and all-equal arrays are the classic inputs that make a simple quicksort quadratic or
    // deeply recursive, so they are the largest here.
    std::vector<int32_t> shuffled = iota(0, 50000);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    std::vector<int32_t> fewKeys(50000);
    // 7919 leaves 4 when divided by 5, so the keys repeat as 0, 4, 3, 2, 1.
    for (size_t i = 0; i < fewKeys.size(); ++i) fewKeys[i] = static_cast<int32_t>((i * 7919) % 5);
    const Case cases[] = {{"sorted", iota(0, 100000)},
                          {"all equal", std::vector<int32_t>(100000, 4)},
                          {"shuffled", shuffled},
                          {"few keys", fewKeys}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TIntRec> recs;
        for (int32_t k : c.keys) recs.push_back({k, 0});
        TTreeArrayOfPointer arr;
        // Addresses are taken once recs is complete, because a growing vector moves its elements.
        for (TIntRec& r : recs) arr.push_back(&r);
        TBase_Tree::SortPointers(arr, byKeyDescending, nullptr);
        std::vector<int32_t> got;
        for (void* p : arr) got.push_back(static_cast<TIntRec*>(p)->key);
        std::vector<int32_t> want = c.keys;
        // Sorting through reverse iterators puts the largest key first. Keys alone are compared,
        // so the order among equal records is not checked.
        std::sort(want.rbegin(), want.rend());
        EXPECT_EQ(got, want);
    }
}
}  // namespace
