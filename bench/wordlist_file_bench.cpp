// Word-list files at the size of a reference corpus: a holder with a million types
// (and one text's statistics) saved as a .lst file and read back through the
// word-list holder, with the heap each row takes once read (from the allocator).
// Targets: each way well under a second in a release build; under 200 bytes per row.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace {
constexpr int32_t kRows = 1'000'000;

size_t heapInUse() { return mallinfo2().uordblks; }

// Settings in memory only, and a folder of our own for the file.
struct TBenchEnvironment {
    TBenchEnvironment() {
        Velbuf::SetLibrary(std::make_unique<TSettingsLibrary>());
        folder = std::filesystem::temp_directory_path() /
                 ("prominor-lst-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        file = Utf8ToU16((folder / "million.lst").string());
    }
    ~TBenchEnvironment() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::u16string file;
};

TBenchEnvironment& environment() {
    static TBenchEnvironment e;
    return e;
}

std::unique_ptr<T_WholeWordlistHolder> newHolder() {
    return std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
}

// Distinct words of 2 to 12 letters, a Zipf-like frequency, one word in 20 with a tag
// prefix. The rows are made in alphabetical order, as the word-list tree's walk makes
// them, then sorted with their frequency order, as a finished list is.
std::unique_ptr<T_WholeWordlistHolder> filledHolder() {
    struct TWord {
        std::u16string w;
        int32_t freq;
    };
    std::vector<TWord> words;
    words.reserve(kRows);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> len(0, 8), letter(0, 25);
    for (int32_t i = 0; i < kRows; ++i) {
        std::u16string w;
        for (int32_t v = i;; v /= 26) {
            w.push_back(static_cast<char16_t>(u'a' + v % 26));
            if (v < 26) break;
        }
        for (int k = len(rng); k > 0; --k) w.push_back(static_cast<char16_t>(u'a' + letter(rng)));
        words.push_back({std::move(w), 10'000'000 / (i + 1) + 1});
    }
    std::sort(words.begin(), words.end(), [](const TWord& a, const TWord& b) { return a.w < b.w; });
    auto h = newHolder();
    TVMWordList& list = *h->GetWordList(kListTypeWordlist);
    list.SetCapacity(kRows);
    const std::u16string tag = u"<n>";
    for (int32_t i = 0; i < kRows; ++i) {
        const TWord& w = words[static_cast<size_t>(i)];
        list.AddWord(w.w, w.freq, 1, 0.5f, i % 20 == 0 ? tag : std::u16string());
    }
    words.clear();
    list.DoAlphabeticalAscendingSort();
    TOne_text_stats_rec text;
    text.filename = u"/corpus/reference.txt";
    text.tokens = 100'000'000;
    text.types = kRows;
    h->StatsList()->AddStats(text);
    h->StatsList()->Overall_stats = text;
    return h;
}

void BM_SaveLstMillionTypes(benchmark::State& state) {
    TBenchEnvironment& env = environment();
    auto h = filledHolder();
    for (auto _ : state) {
        if (!h->SaveToFile(env.file, 0, 0, 0)) state.SkipWithError("save failed");
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(U16ToUtf8(env.file)));
}
BENCHMARK(BM_SaveLstMillionTypes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadLstMillionTypes(benchmark::State& state) {
    TBenchEnvironment& env = environment();
    if (!std::filesystem::exists(U16ToUtf8(env.file))) {
        auto h = filledHolder();
        if (!h->SaveToFile(env.file, 0, 0, 0)) state.SkipWithError("save failed");
    }
    double perRow = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        auto h = newHolder();
        if (!h->ReadWholeFromFile(env.file, 0).read_ok) state.SkipWithError("read failed");
        perRow = static_cast<double>(heapInUse() - before) / kRows;
        state.PauseTiming();
        if (h->GetWordList(kListTypeWordlist)->Count() != kRows) state.SkipWithError("rows lost");
        h.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = perRow;
}
BENCHMARK(BM_ReadLstMillionTypes)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
