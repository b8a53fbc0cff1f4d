// Collocates (L5 to R5), patterns and clusters (2 to 4 words, L4 to R4) of the 20,000 or
// so lines of "cat" in a text of 2 MiB.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "concordance/quindle_holder.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"

namespace {
// The holder is given a pointer to the handler, so the handler is declared first and destroyed
// last.
struct TConcordanced {
    TTextTagHandler handler{1033, 1252};
    std::unique_ptr<T_WholeQuindleHolder> holder;
};

// Builds the concordance once, on first use, and shares it between the three benchmarks. It is
// kept on the heap, so the handler's address stays valid after the builder returns.
TConcordanced& concordanced() {
    static std::unique_ptr<TConcordanced> c = [] {
        const std::vector<std::string> words = {"the", "cat",  "sat", "on", "a",  "mat",
                                                "ran", "dogs", "and", "of", "in", "big"};
        // The fixed seed gives the same text on each run, which keeps timings comparable.
        std::mt19937 rng(11);
        std::string text;
        while (text.size() < 2 * 1024 * 1024) {
            text += words[rng() % words.size()];
            // About one word in twelve ends a sentence, so the text has sentence breaks at
            // irregular distances.
            text += (rng() % 12 == 0) ? ". " : " ";
        }
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "conc_computations_bench.txt";
        std::ofstream(file, std::ios::binary) << text;

        auto made = std::make_unique<TConcordanced>();
        TConcordanced& k = *made;
        TConcSettingsBytes s;
        Velbuf::GetConcSaveRec(s);
        s.Set<int32_t>(Conc_settings::kAllowedGap, -1);
        // This setting is written back to the stored settings before the holder is constructed;
        // the ones below are set on the holder's own copy.
        Velbuf::SetConcSaveRec(s);
        k.holder = std::make_unique<T_WholeQuindleHolder>(nullptr, nullptr, &k.handler, nullptr);
        T_WholeQuindleHolder& h = *k.holder;
        // The largest int32 value, far more than a 2 MiB text can yield, so the entry count does
        // not cut the concordance short.
        h.fSettings.Set<int32_t>(Conc_settings::kEntriesWanted, 2147483647);
        h.fSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, 120);
        h.fSettings.Set<uint16_t>(Conc_settings::kCollocSpanLeft, 5);
        h.fSettings.Set<uint16_t>(Conc_settings::kCollocSpanRight, 5);
        h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterSpanLeft, 4);
        h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterSpanRight, 4);
        h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterMinLength, 2);
        h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterMaxLength, 4);
        h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterMinFrequency, 2);
        h.fSWs = std::make_unique<TSearchWordItems>(u"cat");
        h.fConcordanceList->SetSearchWordsToSeek(1);
        TChosenFileDetailsFullRec details;
        details.folder = Utf8ToU16(file.parent_path().string() + "/");
        details.filename = Utf8ToU16(file.filename().string());
        TSearchAndDoEngine engine;
        h.MadeOneFileConcordance(0, 1, -1, false, details, nullptr, &engine, h.fSWs.get(), nullptr,
                                 nullptr, nullptr, 0, kListTypeConcordance);
        // The benchmarks work on the finished holder, so the text is needed only until this point.
        std::filesystem::remove(file);
        return made;
    }();
    return *c;
}

void BM_ComputeCollocates(benchmark::State& state) {
    // Called before the loop, so building the concordance stays out of the timing.
    T_WholeQuindleHolder& h = *concordanced().holder;
    for (auto _ : state) benchmark::DoNotOptimize(h.ComputeCollocates());
    state.counters["lines"] = h.fConcordanceList->Count();
}
BENCHMARK(BM_ComputeCollocates)->Unit(benchmark::kMillisecond);

// The holder is not reset between passes or benchmarks, so each pass computes again on what the
// previous one left.
void BM_ComputePatterns(benchmark::State& state) {
    T_WholeQuindleHolder& h = *concordanced().holder;
    for (auto _ : state) benchmark::DoNotOptimize(h.ComputePatterns());
}
BENCHMARK(BM_ComputePatterns)->Unit(benchmark::kMillisecond);

void BM_ComputeClusters(benchmark::State& state) {
    T_WholeQuindleHolder& h = *concordanced().holder;
    for (auto _ : state) benchmark::DoNotOptimize(h.ComputeClusters(true));
    // Read after the last pass, as a plain counter that is not divided by the number of
    // iterations.
    state.counters["clusters"] = h.fClusterList->Count();
}
BENCHMARK(BM_ComputeClusters)->Unit(benchmark::kMillisecond);
}  // namespace
