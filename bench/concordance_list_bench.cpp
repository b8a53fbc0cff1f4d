// A concordance of 200,000 lines: sorting on R1 then R2 (case ignored and kept), on
// the word number, and drawing every line.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "concordance/concordance_list.h"
#include "platform/settings/settings_records.h"

namespace {
// Fills a concordance with made-up lines, then times either a sort of the whole list or a fetch of
// the line column for each row. fill() uses a fixed seed, so each benchmark works on the same
// rows. sortBench() applies the case setting, fills the list once, and in each iteration sets the
// sort keys before sorting; the rows are not shuffled again between iterations.
constexpr int32_t kLines = 200000;

void fill(TConcordanceList& list) {
    const std::vector<std::u16string> words = {u"the", u"Sat",  u"on",      u"a",   u"mat",
                                               u"and", u"Dogs", u"running", u"of",  u"with",
                                               u"it",  u"was",  u"very",    u"old", u"house"};
    std::mt19937 rng(11);
    for (int32_t i = 0; i < kLines; ++i) {
        TQuindleEntryRec r;
        r.conc_line = u"x cat";
        r.midpoint = 2;
        r.hit_characters = 3;
        r.word_num = static_cast<int32_t>(rng() % 1000000);
        // The array starts at position kFirstFixedPosition, so that is subtracted to get the
        // index. Position 50 is the hit itself: start 0, length 3.
        r.fixed_sort_positions[50 - kFirstFixedPosition] = {0, 3, 0, 0};
        for (int32_t p = 51; p <= 55; ++p) {
            const std::u16string& w = words[rng() % words.size()];
            // Starts are counted from the midpoint, and the 1 steps over the space that is about
            // to be added, so this must come before the append. The first word follows "x cat" (5
            // characters) and starts at 5 + 1 - 2 = 4; if it is "the", the line grows to 9 and the
            // next start is 8.
            const int16_t start = static_cast<int16_t>(r.conc_line.size() + 1 - r.midpoint);
            r.conc_line += u" " + w;
            r.fixed_sort_positions[static_cast<size_t>(p - kFirstFixedPosition)] = {
                start, static_cast<int16_t>(w.size()), 0, 0};
        }
        r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
        list.Add(std::make_unique<TConcordanceEntry>(&list, std::move(r)));
    }
}

void sortBench(benchmark::State& state, int32_t kind1, int32_t kind2, bool keepCase) {
    // Declared before the list, which is given its address, so that it is destroyed after the
    // list.
    TConcSettingsBytes settings;
    settings.Set<uint8_t>(Conc_list_settings::kCaseSensitiveSort, keepCase ? 1 : 0);
    TConcordanceList list(nullptr, 0, 0);
    list.SetConcSettings(&settings);
    fill(list);
    for (auto _ : state) {
        // A negative kind2 means there is no second key, and the level count drops from 2 to 1.
        list.Set2ConcSorts(kind1, kind2, kind2 < 0 ? 1 : 2);
        list.DoASort(TConcordanceList::HeaderColumnFromConcSort(kind1), 0, list.Count() - 1);
        benchmark::DoNotOptimize(list.Line(0));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_SortR1ThenR2(benchmark::State& s) { sortBench(s, 6, 7, false); }
void BM_SortR1ThenR2KeepingCase(benchmark::State& s) { sortBench(s, 6, 7, true); }
void BM_SortWordNumber(benchmark::State& s) {
    sortBench(s, Conc_sort_kinds::kWordNumber, -1, false);
}

void BM_DrawEveryLine(benchmark::State& state) {
    TConcordanceList list(nullptr, 0, 0);
    fill(list);
    for (auto _ : state)
        for (int32_t i = 0; i < list.Count(); ++i)
            benchmark::DoNotOptimize(list.DrawgridDataRec(Conc_columns::kLine, i));
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_SortR1ThenR2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortR1ThenR2KeepingCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortWordNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawEveryLine)->Unit(benchmark::kMillisecond);
}  // namespace
