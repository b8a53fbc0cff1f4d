// The key-word plot and its links at the size of a long text: a text of 200,000 running
// words holding 500 key words (5,000 hits in all) is concordanced into the plot; links
// and clusters are then computed over 500 plot rows of a million-word text with 40,000
// positions in all.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "prominor_stuff/prominor_holder.h"

namespace {
constexpr int32_t kKeyWords = 500;

std::string wordOf(int32_t n) {
    std::string w = "k";
    do {
        w.push_back(static_cast<char>('a' + n % 26));
        n /= 26;
    } while (n > 0);
    return w;
}

void setLinkSettings() {
    TVM_prominor_settings_type32 s{};
    Velbuf::GetProminorSettings(My_types_mini::current_tool_var, s);
    s.min_link_span = 1;
    s.max_link_span = 5;
    s.max_link_hits = 1000;
    s.min_link_count = 1;
    s.min_linked_words = 1;
    s.min_cluster_freq = 1;
    Velbuf::SetProminorSettings(My_types_mini::current_tool_var, s);
}

// A text of 200,000 words, one in 40 a key word.
const std::string& textFile() {
    static const std::string name = [] {
        const std::string path =
            (std::filesystem::temp_directory_path() / "prominor_plot_bench.txt").string();
        std::mt19937 rng(7);
        std::ofstream out(path, std::ios::binary);
        for (int32_t i = 0; i < 200'000; ++i)
            out << (rng() % 40 == 0 ? wordOf(static_cast<int32_t>(rng() % kKeyWords)) : "the")
                << (i % 12 == 11 ? ".\n" : " ");
        return path;
    }();
    return name;
}

void BM_ComputePlots(benchmark::State& state) {
    T_WholeProminorHolder h(nullptr, nullptr, nullptr, nullptr);
    for (int32_t k = 0; k < kKeyWords; ++k) {
        TKeyword_entry_rec r;
        r.keyness = 10;
        h.KWList()->AddKeyword(r, Utf8ToU16(wordOf(k)));
    }
    h.KWList()->KWSettings.SetSourceName(Utf8ToU16(textFile()));
    for (auto _ : state) benchmark::DoNotOptimize(h.ComputePlots());
}
BENCHMARK(BM_ComputePlots)->Unit(benchmark::kMillisecond);

void BM_ComputeAllLinks(benchmark::State& state) {
    setLinkSettings();
    T_WholeProminorHolder h(nullptr, nullptr, nullptr, nullptr);
    std::mt19937 rng(11);
    TKWPlotList& plots = *h.Plots();
    for (int32_t k = 0; k < kKeyWords; ++k) {
        TKWPlot_entry_rec d;
        d.w = Utf8ToU16(wordOf(k));
        d.words_in_file = 1'000'000;
        d.divisions = 8;
        d.wd_entry_number = k + 1;
        auto positions = std::make_unique<TGeneralPlotDataList>(1'000'000, 8);
        for (int32_t m = 0; m < 80; ++m) positions->Add(static_cast<int32_t>(rng() % 1'000'000));
        positions->SortByPosition();
        d.hits = positions->Count();
        plots.Add(std::make_unique<TKWPlotEntry>(&plots, d, std::move(positions), false));
    }
    h.KWList()->KWSettings.plots_computed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(h.ComputeAllLinks());
}
BENCHMARK(BM_ComputeAllLinks)->Unit(benchmark::kMillisecond);
}  // namespace
