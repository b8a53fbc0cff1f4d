// The key-word comparison at the size of a real run: a text word list of 100,000
// types against a reference word list of 1,000,000 types, both built in memory and
// sorted once. One iteration is the first pass (100,000 sorted lookups, statistics
// and judgement of each word), the final sort and the cut to 500 rows. A second
// benchmark adds the reversed pass (1,000,000 lookups in the text list).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "prominor_stuff/kw_passes.h"
#include "wordlist_stuff/keyword_list.h"
#include "wordlist_stuff/wordlist.h"

namespace {
constexpr int32_t kRefTypes = 1'000'000;
constexpr int32_t kTextTypes = 100'000;

// A distinct word for each number: letters a-z, at least three.
std::u16string wordOf(int32_t n) {
    std::u16string w;
    do {
        w.push_back(static_cast<char16_t>(u'a' + n % 26));
        n /= 26;
    } while (n > 0 || w.size() < 3);
    return w;
}

struct TLists {
    std::unique_ptr<TVMWordList> text;
    std::unique_ptr<TVMWordList> ref;
    int64_t textTokens = 0;
    int64_t refTokens = 0;
};

// Zipf-like frequencies; 90 % of the text's words are in the reference, the rest not.
const TLists& lists() {
    static const TLists l = [] {
        TLists r;
        std::mt19937 rng(7);
        r.ref = std::make_unique<TVMWordList>(nullptr, nullptr, 7, kListTypeWordlist);
        r.ref->SetCapacity(kRefTypes);
        for (int32_t i = 0; i < kRefTypes; ++i) {
            const int32_t f = std::max(1, 5'000'000 / (i + 1));
            r.ref->AddWord(wordOf(i), f, 1 + f % 50);
            r.refTokens += f;
        }
        r.text = std::make_unique<TVMWordList>(nullptr, nullptr, 7, kListTypeWordlist);
        r.text->SetCapacity(kTextTypes);
        std::uniform_int_distribution<int32_t> pick(0, kRefTypes - 1);
        for (int32_t i = 0; i < kTextTypes; ++i) {
            const int32_t f = std::max(1, 50'000 / (i + 1));
            const bool inRef = i % 10 != 0;
            const std::u16string w =
                inRef ? wordOf(i < 20'000 ? i * 3 : pick(rng)) : u"zz" + wordOf(i);
            r.text->AddWord(w, f, 1);
            r.textTokens += f;
        }
        r.ref->DoAlphabeticalAscendingSort();
        r.text->DoAlphabeticalAscendingSort();
        // Duplicates drawn at random count once.
        r.text->RemoveDuplicates();
        r.text->DoAlphabeticalAscendingSort();
        return r;
    }();
    return l;
}

void runComparison(benchmark::State& state, uint8_t passes) {
    const TLists& l = lists();
    TKeyWordList kw(nullptr, &EntryClassOf<TKeyWordEntry>, 7);
    TVM_prominor_settings_type32& s = kw.KWSettings;
    s.text_tokens = static_cast<int32_t>(l.textTokens);
    s.ref_tokens = static_cast<int32_t>(std::min<int64_t>(l.refTokens, INT32_MAX - 1));
    s.text_files = s.ref_files = 1;
    s.max_p_value = 0.000001f;
    s.min_freq = 3;
    s.max_wanted = 500;
    s.kw_handling_amount = passes;
    const TTextSettingsRec settings{};
    int32_t rows = 0;
    for (auto _ : state) {
        kw.ClearButNotGridHeadings();
        Kw_compare::TKWRunState run;
        rows = Kw_compare::ComputeKeyWordPasses(*l.text, *l.ref, {}, settings, 1, kw, run);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.counters["obtained"] = kw.n_actually_obtained;
}

void BM_CompareTextWithReference(benchmark::State& state) { runComparison(state, 0); }
void BM_CompareBothWays(benchmark::State& state) { runComparison(state, 1); }
}  // namespace

BENCHMARK(BM_CompareTextWithReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareBothWays)->Unit(benchmark::kMillisecond)->Iterations(3);
