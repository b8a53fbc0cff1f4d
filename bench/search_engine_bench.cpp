// The search engine over one 2 MiB chunk (about 350,000 words): preparing the chunk,
// then a plain word, a wildcard without a first letter and a phrase searched over it.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/runtime/search_engines.h"
#include "platform/text/char_kind_table.h"

namespace {
// Makes one fixed stretch of text with its character kinds and hands the engine a record of
// pointers into it. One benchmark times preparing that record again and again. The other prepares
// it once, with a callback that counts hits, and times only the searches.
struct Chunk {
    std::u16string text;
    std::vector<uint16_t> kinds;
};

const Chunk& chunk() {
    static const Chunk c = [] {
        const std::vector<std::u16string> words = {u"the", u"cat",     u"sat",  u"on",  u"a",
                                                   u"mat", u"running", u"Dogs", u"and", u"of"};
        std::mt19937 rng(7);
        Chunk k;
        // The size counts UTF-16 units of two bytes each, so 1,048,576 units make the 2 MiB.
        while (k.text.size() < 1024 * 1024) {
            k.text += words[rng() % words.size()];
            k.text += (rng() % 12 == 0) ? u". " : u" ";
        }
        // FillKinds writes through a bare pointer, so the vector needs its full length first, one
        // kind per unit.
        k.kinds.resize(k.text.size());
        Char_kinds::FillKinds(k.text.data(), k.text.size(), k.kinds.data());
        return k;
    }();
    return c;
}

// The pointers stay good because the chunk is a static that lives until the program ends.
TSearchBufferRec rec() {
    TSearchBufferRec r;
    r.text_start = chunk().text.data();
    r.characters = static_cast<int32_t>(chunk().text.size());
    r.kinds_start = chunk().kinds.data();
    return r;
}

void BM_Prepare(benchmark::State& state) {
    TSearchAndDoEngine e;
    for (auto _ : state) {
        e.PrepareForConcordancing(rec(), nullptr, nullptr);
        benchmark::DoNotOptimize(e.WordCount());
    }
}
BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state, const char16_t* typed) {
    TSearchAndDoEngine e;
    int64_t hits = 0;
    e.PrepareForConcordancing(rec(), nullptr, [&](TSearchAndDoEngine&, const TSearchFound_Rec&) {
        ++hits;
        return true;
    });
    // Kept as a value, since the list of items it comes from is gone after this statement.
    const TSearchWordRec sw = TSearchWordItems(typed).Get(0);
    for (auto _ : state) benchmark::DoNotOptimize(e.SearchAndDo(sw));
    // The count runs on over all rounds, so the division gives the hits of one search.
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_Search, plain, u"cat")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, leading_star, u"*ing")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, phrase, u"the cat")->Unit(benchmark::kMillisecond);
}  // namespace
