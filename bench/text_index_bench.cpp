// Speed of a text index: adding running words (Zipf-like word choice, so most words meet
// a known type and their chains are updated in the token file), saving, and loading the
// saved index read-only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/lists/stats_list.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "wordlist_stuff/wordlist_indexer.h"

namespace fs = std::filesystem;

namespace {
// Draws a fixed run of tokens, then in each round writes an index of them to a temporary folder
// and opens it again for reading. The writing handler is called in a set order: load, set the
// running-word start, hand over each word, close the last entry, then process and save. Both
// handlers share one statistics list and one base name.
std::vector<std::string> zipfWords(int64_t tokens, int32_t types) {
    std::mt19937 rng(7);
    std::vector<double> weights(static_cast<size_t>(types));
    // The word of rank i weighs 1 / (i + 1), so w0 is drawn about twice as often as w1 and four
    // times as often as w3.
    for (int32_t i = 0; i < types; ++i) weights[static_cast<size_t>(i)] = 1.0 / (i + 1);
    std::discrete_distribution<int32_t> pick(weights.begin(), weights.end());
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(tokens));
    for (int64_t i = 0; i < tokens; ++i) out.push_back("w" + std::to_string(pick(rng)));
    return out;
}

void BM_BuildSaveLoad(benchmark::State& state) {
    const int64_t tokens = state.range(0);
    const std::vector<std::string> words = zipfWords(tokens, 20000);
    const fs::path dir = fs::temp_directory_path() / "prominor_text_index_bench";
    fs::create_directories(dir);
    const std::u16string base = (dir / "idx").u16string();
    const int32_t sig = My_types::CurrentSignature(My_types_mini::current_tool_var);
    for (auto _ : state) {
        TVMStatsList stats(nullptr, 19, kGridStatistics, nullptr, sig);
        {
            // The inner block ends the writing handler before the reader opens the same base name.
            TIndexHandler h(nullptr, nullptr, &stats, base, kIndexCreate);
            h.LoadedTheFiles();
            h.SetRunningWordsAtFileStart(0);
            int32_t valid = 0;
            int32_t running = 0;
            for (const std::string& w : words) {
                ++running;
                // No real text lies behind the tokens, so running * 6 stands in at six per token:
                // the third gets 18, whatever its length.
                h.HandleAWord(valid, w.data(), false, nullptr, 0, 0, static_cast<int32_t>(w.size()),
                              0, 1, running * 6, running, 0, 0);
            }
            h.MakeLastEntryEOT();
            h.ProcessAfterWordHandling(1, TMyStreamableStringlist());
        }
        TIndexHandler r(nullptr, nullptr, &stats, base, kIndexRead);
        benchmark::DoNotOptimize(r.LoadedTheFiles());
    }
    state.SetItemsProcessed(state.iterations() * tokens);
    // The rounds reuse one base name, so the folder is cleared once, after the last of them.
    fs::remove_all(dir);
}
BENCHMARK(BM_BuildSaveLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}  // namespace
