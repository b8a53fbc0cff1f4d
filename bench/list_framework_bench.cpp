// The list framework at the size of a reference corpus word list: adding a million
// rows, sorting them on two levels and by word (ordinal and in a locale), and finding
// words in the sorted list.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/list_framework/work_vm_base.h"

namespace {
// Times adding, sorting and finding in a list of a million rows. makeWords() draws the words from
// a fixed seed, words() caches them, and fill() turns them into TBenchEntry rows of a TBenchList.
// sortBench() fills a new list for each iteration while the timer is paused, since sorting a
// sorted list would measure something else; findBench() sorts one list once and then only searches
// it.
constexpr int32_t kRows = 1'000'000;

// A word-list row: the numbers and three strings (word, prefix, suffix).
class TBenchEntry : public TVMBaseListObject {
public:
    explicit TBenchEntry(TVMBaseDataClass* l) : TVMBaseListObject(l) {}
    TBenchEntry(TVMBaseDataClass* l, std::u16string_view w, int32_t f)
        : TVMBaseListObject(l), freq(f), word(w) {}
    std::u16string_view MainWordAsPointer() const override { return word.View(); }
    std::u16string MainWordPrefix() const override { return prefix.Str(); }
    std::u16string MainWordSuffix() const override { return suffix.Str(); }
    int32_t MainWordFrequency() const override { return freq; }

    int32_t n_texts = 1;
    int32_t freq = 0;
    float dispersion = 0;
    TVMPointerString word, prefix, suffix;
};

// Adds to the base class a numeric comparison for the frequency column. Its rows must be
// TBenchEntry objects, because that comparison casts to the type without a check.
class TBenchList : public TVMSister {
public:
    TBenchList() : TVMSister(nullptr, &EntryClassOf<TBenchEntry>, 6, kListTypeWordlist, 1) {}
    int32_t GetTextFormat() const override { return kTextFormatUnicode; }
    void Set1Sort(int32_t index, int32_t col, bool toggle) override {
        // The base call sets up the level first; the comparison for column 2 is then put in its
        // place. In the other order the base call could overwrite it.
        TVMSister::Set1Sort(index, col, toggle);
        if (col == 2)
            SetLevelComparison(index,
                               TSortComparison::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                   return static_cast<const TBenchEntry&>(e).freq;
                               }));
    }
};

// Words of 2 to 12 letters with a Zipf-like frequency.
std::vector<std::u16string> makeWords(int32_t n) {
    // The seed is fixed and the words are drawn one after another, so a short call gives the first
    // words of a longer one. findBench() relies on this: its 100,000 probes are the first 100,000
    // words of the list.
    std::mt19937 rng(12345);
    // Lengths are drawn evenly from 11 values, so about 90,000 of a million words have two
    // letters. Only 676 lower-case pairs exist, so the list holds many repeated words.
    std::uniform_int_distribution<int> len(2, 12), letter(0, 25);
    std::vector<std::u16string> words;
    words.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        std::u16string w;
        const int l = len(rng);
        for (int k = 0; k < l; ++k) w.push_back(static_cast<char16_t>(u'a' + letter(rng)));
        // Words 0, 7, 14 and so on get a capital first letter, which gives the sorts and searches
        // mixed case to deal with.
        if (i % 7 == 0) w[0] = static_cast<char16_t>(w[0] - u'a' + u'A');
        words.push_back(std::move(w));
    }
    return words;
}

const std::vector<std::u16string>& words() {
    static const std::vector<std::u16string> w = makeWords(kRows);
    return w;
}

// The frequency falls with the row number: row 0 gets 1,000,001, row 1 gets 500,001, and from row
// 500,000 on each gets 2. Half the rows therefore tie on frequency, and the second sort level has
// to order them.
void fill(TBenchList& l) {
    l.SetCapacity(kRows);
    const auto& w = words();
    for (int32_t i = 0; i < kRows; ++i)
        l.Add(
            std::make_unique<TBenchEntry>(&l, w[static_cast<size_t>(i)], 1 + 1'000'000 / (i + 1)));
}

void BM_AddRows(benchmark::State& state) {
    for (auto _ : state) {
        auto l = std::make_unique<TBenchList>();
        fill(*l);
        benchmark::DoNotOptimize(l->Count());
        // The list is on the heap so that it can be freed here, while the timer is stopped; only
        // the adding is measured.
        state.PauseTiming();
        l.reset();
        state.ResumeTiming();
    }
    // Counts the row object alone, not text that its strings may keep elsewhere.
    state.counters["bytes_per_row_object"] = sizeof(TBenchEntry);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void sortBench(benchmark::State& state, int32_t lcid, bool twoLevels) {
    for (auto _ : state) {
        state.PauseTiming();
        auto l = std::make_unique<TBenchList>();
        // The locale is set before any row is added or sorted, so the whole iteration runs under
        // one locale.
        l->SetLCID(lcid);
        fill(*l);
        if (twoLevels) {
            // Level 0 is the frequency, turned to descending by the next call; level 1 is the
            // word, which decides between rows of equal frequency.
            l->Set1Sort(0, 2, false);
            l->SetSortAscending(0, false);
            l->Set1Sort(1, l->MainWordColumn(), false);
            l->SetSortLevelsAvailable(1);
        } else {
            l->SetSortAlphAscending();
        }
        state.ResumeTiming();
        l->DoASort(l->MainWordColumn(), 0, l->Count() - 1);
        state.PauseTiming();
        l.reset();  // freeing a million rows is not part of the sort
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SortFrequencyDescThenWord(benchmark::State& s) { sortBench(s, 0, true); }
void BM_SortWordsOrdinal(benchmark::State& s) { sortBench(s, 0, false); }
void BM_SortWordsEnglishLocale(benchmark::State& s) { sortBench(s, 1033, false); }

void findBench(benchmark::State& state, int32_t lcid) {
    TBenchList l;
    l.SetLCID(lcid);
    fill(l);
    // The search needs the rows in word order, so the list is sorted under the same locale before
    // the first lookup.
    l.DoAlphabeticalAscendingSort();
    const auto probes = makeWords(100'000);  // the same seed: present words, in another case often
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const std::u16string& w = probes[i++ % probes.size()];
        const int32_t r = l.Find_WordStr(w, false);
        // A result of zero or more is a row number and counts as found. The sum runs over all
        // iterations, so it is to be compared with the iteration count, not with the number of
        // probes.
        found += r >= 0;
        benchmark::DoNotOptimize(r);
    }
    state.counters["found"] = static_cast<double>(found);
}

void BM_FindWordOrdinal(benchmark::State& s) { findBench(s, 0); }
void BM_FindWordEnglishLocale(benchmark::State& s) { findBench(s, 1033); }
}  // namespace

// Three iterations are fixed here because each one handles a million rows; the find benchmarks
// below leave the count to the library, as a single lookup is short.
BENCHMARK(BM_AddRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortFrequencyDescThenWord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortWordsOrdinal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortWordsEnglishLocale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindWordOrdinal);
BENCHMARK(BM_FindWordEnglishLocale);
