// Speed of the gathering trees: inserting sorted and shuffled keys (ints and words), and
// counting running words, where most tokens meet a word already in the tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/trees/general_tree.h"

namespace {
// Compares two ways of giving a tree its ordering, an overridden compare and a plain function
// pointer, and then measures trees of words. Add_One is handed a record, and the tree's hooks deal
// with a new key or a repeated one. The int trees point at records the caller owns, while the word
// tree replaces each new probe with a heap record of its own.
struct TIntRec {
    int32_t key;
    int32_t f;
};

// Compares instead of subtracting, since a difference of two int32_t values can overflow. The
// first argument is a context that is not used here. Both int trees order by this function, so
// they differ in how it is reached.
int32_t byKey(void*, const void* a, const void* b) {
    const int32_t x = static_cast<const TIntRec*>(a)->key;
    const int32_t y = static_cast<const TIntRec*>(b)->key;
    return x < y ? -1 : (x > y ? 1 : 0);
}

class TIntTree : public TVMGeneralTree {
public:
    int32_t compare(const void* a, const void* b) override { return byKey(nullptr, a, b); }
    void Do_Found_Match(anything* n) override { ++n->As<TIntRec>()->f; }
};

// A token probe views the word where it lies; a new type gets a lasting copy.
struct TWordRec {
    // In a probe this views the caller's text and own is empty; in a stored record it views own.
    std::u16string_view w;
    TTreeString own;
    int32_t f;
};

class TWordTree : public TVMGeneralTree {
public:
    TWordTree() { SetTreeInUnicode(true); }
    // The nodes are freed here because, once this destructor is done, a virtual call from the base
    // class no longer reaches Do_Deleting below, and the records would leak.
    ~TWordTree() override { FreeNodes(); }
    int32_t compare(const void* a, const void* b) override {
        const int c =
            static_cast<const TWordRec*>(a)->w.compare(static_cast<const TWordRec*>(b)->w);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // The node arrives pointing at the caller's probe, which dies at the end of its loop step, so
    // it must get a lasting record now. The count starts at 1: a word met three times is added
    // once, matched twice and ends at 3.
    void Do_Added_One(anything* n) override {
        auto rec =
            std::make_unique<TWordRec>(TWordRec{{}, TTreeString::Wide(n->As<TWordRec>()->w), 1});
        // The view was left empty above and is set only now that the string has its final place in
        // the heap record.
        rec->w = rec->own.W();
        // The node owns the record from here until Do_Deleting takes it back.
        n->this_ = rec.release();
    }
    void Do_Found_Match(anything* n) override { ++n->As<TWordRec>()->f; }
    void Do_Deleting(anything* n) override { n->Take<TWordRec>(); }
};

std::vector<TIntRec> intKeys(int64_t n, bool sorted) {
    std::vector<TIntRec> keys(static_cast<size_t>(n));
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = {static_cast<int32_t>(i), 0};
    if (!sorted) std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    return keys;
}

// Word-like keys: "w" + a number spelt in letters, so sorted input sorts as text too.
std::vector<TTreeString> words(int64_t n, bool sorted) {
    std::vector<std::u16string> w(static_cast<size_t>(n));
    for (size_t i = 0; i < w.size(); ++i) {
        std::u16string s = u"w";
        // Writes six base-26 digits, lowest first: 28 gives c, b and four times a. After the
        // reversal, which leaves the w in front, the word is waaaabc. The fixed width makes text
        // order follow number order.
        for (size_t v = i, d = 0; d < 6; ++d, v /= 26) s += static_cast<char16_t>(u'a' + v % 26);
        std::reverse(s.begin() + 1, s.end());
        w[i] = s;
    }
    std::sort(w.begin(), w.end());
    // The fixed seed gives the same shuffled order on every run, so timings can be compared.
    if (!sorted) std::shuffle(w.begin(), w.end(), std::mt19937(42));
    std::vector<TTreeString> out;
    out.reserve(w.size());
    for (const auto& s : w) out.push_back(TTreeString::Wide(s));
    return out;
}

void insertInts(benchmark::State& state, bool sorted) {
    const std::vector<TIntRec> keys = intKeys(state.range(0), sorted);
    for (auto _ : state) {
        // The tree keeps pointers into this copy, so it is declared before the tree to outlive it,
        // and must not be resized while the tree is in use.
        std::vector<TIntRec> recs = keys;
        TIntTree t;
        for (TIntRec& r : recs) t.Add_One(&r);
        benchmark::DoNotOptimize(t.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void insertIntsDirect(benchmark::State& state, bool sorted) {
    const std::vector<TIntRec> keys = intKeys(state.range(0), sorted);
    for (auto _ : state) {
        std::vector<TIntRec> recs = keys;
        TBase_Tree t(byKey, nullptr);
        for (TIntRec& r : recs) t.Add_One(&r);
        benchmark::DoNotOptimize(t.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void insertWords(benchmark::State& state, bool sorted) {
    const std::vector<TTreeString> keys = words(state.range(0), sorted);
    for (auto _ : state) {
        TWordTree t;
        for (const TTreeString& k : keys) {
            // The probe copies no text, so only a word new to the tree costs an allocation for its
            // record.
            TWordRec probe{k.W(), {}, 0};
            t.Add_One(&probe);
        }
        benchmark::DoNotOptimize(t.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InsertSortedInts(benchmark::State& s) { insertInts(s, true); }
void BM_InsertRandomInts(benchmark::State& s) { insertInts(s, false); }
void BM_InsertSortedIntsDirectCompare(benchmark::State& s) { insertIntsDirect(s, true); }
void BM_InsertRandomIntsDirectCompare(benchmark::State& s) { insertIntsDirect(s, false); }
void BM_InsertSortedWords(benchmark::State& s) { insertWords(s, true); }
void BM_InsertRandomWords(benchmark::State& s) { insertWords(s, false); }

// Running words drawn from 50,000 types by a Zipf-like law: the lookup-heavy case.
void BM_CountRunningWords(benchmark::State& state) {
    // The types are shuffled so that a word's frequency has nothing to do with its place in the
    // alphabet.
    const std::vector<TTreeString> types = words(50000, false);
    std::vector<double> weights(types.size());
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = 1.0 / static_cast<double>(i + 1);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    std::mt19937 rng(5);
    // Tokens are pointers into types, which must stay unchanged while they are in use. Drawing
    // them here keeps the random choice out of the timing.
    std::vector<const TTreeString*> tokens(static_cast<size_t>(state.range(0)));
    for (auto& t : tokens) t = &types[pick(rng)];
    for (auto _ : state) {
        TWordTree t;
        for (const TTreeString* w : tokens) {
            TWordRec probe{w->W(), {}, 0};
            t.Add_One(&probe);
        }
        benchmark::DoNotOptimize(t.Count());
    }
    // Counts tokens, not types, so the rate is that of running words.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
}  // namespace

// The two sizes show how the cost of an insertion grows as the tree gets ten times larger.
BENCHMARK(BM_InsertSortedInts)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRandomInts)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSortedIntsDirectCompare)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRandomIntsDirectCompare)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSortedWords)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRandomWords)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountRunningWords)->Arg(1000000)->Unit(benchmark::kMillisecond);
