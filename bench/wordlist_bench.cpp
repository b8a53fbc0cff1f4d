// The word list at the size of a reference corpus: building a million types, writing
// the list to a memory stream and reading it back, with the memory each row takes
// (the heap in use, from the allocator, per row), the frequency order and finds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>

#include "platform/stream/vm_stream.h"
#include "wordlist_stuff/wordlist.h"

namespace {
// Makes a million rows of words and frequencies once, then times building a list from them,
// writing it, reading it, ordering it by frequency and looking words up. The source rows and the
// saved bytes are statics filled on first use, so the benchmarks call for them before their loops.
// Memory per row is the heap in use after a list is made, less that before, shared over the rows.
constexpr int32_t kRows = 1'000'000;

// Distinct words of 2 to 12 letters (a row number in base 26 keeps them distinct), a
// Zipf-like frequency, one word in 20 with a tag prefix.
struct TWordSource {
    std::vector<std::u16string> words;
    std::vector<int32_t> freqs;
};

const TWordSource& source() {
    static const TWordSource s = [] {
        TWordSource out;
        std::mt19937 rng(12345);
        std::uniform_int_distribution<int> len(0, 8), letter(0, 25);
        out.words.reserve(kRows);
        for (int32_t i = 0; i < kRows; ++i) {
            std::u16string w;
            // Writes the row number in base 26, lowest digit first: row 28 gives c, then b. The
            // test comes after the letter, so row 0 still gets its a.
            for (int32_t v = i;; v /= 26) {
                w.push_back(static_cast<char16_t>(u'a' + v % 26));
                if (v < 26) break;
            }
            for (int k = len(rng); k > 0; --k)
                w.push_back(static_cast<char16_t>(u'a' + letter(rng)));
            out.words.push_back(std::move(w));
            // Whole-number division gives row 0 a frequency of 10,000,001 and the last row 11, so
            // none falls to zero.
            out.freqs.push_back(static_cast<int32_t>(10'000'000 / (i + 1)) + 1);
        }
        return out;
    }();
    return s;
}

// Counts bytes handed out and not yet freed, so free memory that the allocator holds on to is left
// out.
size_t heapInUse() { return mallinfo2().uordblks; }

std::unique_ptr<TVMWordList> build() {
    const TWordSource& s = source();
    auto list = std::make_unique<TVMWordList>(nullptr, nullptr, 1, kListTypeWordlist);
    list->SetCapacity(kRows);
    static const std::u16string tag = u"<n>";
    // Rows 0, 20, 40 and so on take the tag, 50,000 in all.
    for (int32_t i = 0; i < kRows; ++i)
        list->AddWord(s.words[static_cast<size_t>(i)], s.freqs[static_cast<size_t>(i)], 1, 0,
                      i % 20 == 0 ? tag : std::u16string());
    return list;
}

std::vector<uint8_t> saved(TVMWordList& list) {
    TVMMemoryStream s;
    if (!list.SaveToStream(s)) throw std::runtime_error("save failed");
    // Moves the bytes out of a stream that is about to end, which saves copying the whole list.
    return std::move(s.Data());
}

const std::vector<uint8_t>& savedSorted() {
    static const std::vector<uint8_t> bytes = [] {
        auto list = build();
        list->DoAlphabeticalAscendingSort();
        return saved(*list);
    }();
    return bytes;
}

void BM_BuildMillionTypes(benchmark::State& state) {
    // Has the words ready before the first round, so that making them is neither timed nor counted
    // as the list's memory.
    source();
    double perRow = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto list = build();
        perRow = static_cast<double>(heapInUse() - before) / kRows;
        benchmark::DoNotOptimize(list.get());
        // The list is freed with the clock stopped. Left to the end of the round, its million rows
        // would be freed in timed code.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = perRow;
}
// A round handles a million rows, so the count is fixed at three instead of being left to the
// library.
BENCHMARK(BM_BuildMillionTypes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteMillionTypes(benchmark::State& state) {
    auto list = build();
    list->DoAlphabeticalAscendingSort();
    size_t size = 0;
    const size_t expected = savedSorted().size();
    for (auto _ : state) {
        TVMMemoryStream s;
        // With the known size reserved, growing the buffer does not weigh on the writing time.
        s.Data().reserve(expected);
        benchmark::DoNotOptimize(list->SaveToStream(s));
        size = s.Data().size();
    }
    state.counters["stream_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteMillionTypes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadMillionTypes(benchmark::State& state) {
    // Fetched before the first heap reading, so the saved bytes do not count towards the rows.
    const std::vector<uint8_t>& bytes = savedSorted();
    double perRow = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto list = std::make_unique<TVMWordList>(nullptr, nullptr, 1, kListTypeWordlist);
        TVMBorrowedStream s(bytes.data(), bytes.size());
        if (!list->ReadFromStream(s)) state.SkipWithError("read failed");
        perRow = static_cast<double>(heapInUse() - before) / kRows;
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = perRow;
}
BENCHMARK(BM_ReadMillionTypes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FrequencyOrder(benchmark::State& state) {
    auto list = build();
    // One list serves all the rounds, and building it stays outside the timing.
    for (auto _ : state) list->DoAnyFreqSorting();
}
BENCHMARK(BM_FrequencyOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindEveryTenthWord(benchmark::State& state) {
    auto list = build();
    list->DoAlphabeticalAscendingSort();
    const TWordSource& s = source();
    for (auto _ : state) {
        int32_t found = 0;
        // Looks up rows 0, 10, 20 and on, 100,000 in all, in source order and not alphabetically.
        // Every second one was added with a tag, but the word alone is passed.
        for (int32_t i = 0; i < kRows; i += 10)
            found += list->Find_Word(s.words[static_cast<size_t>(i)]) >= 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * (kRows / 10));
}
BENCHMARK(BM_FindEveryTenthWord)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
