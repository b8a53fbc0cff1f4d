// The key-word list at a large size (200,000 rows: an uncut comparison of a big text)
// sorted by BIC and by word and streamed to memory and back; the statistics list of a
// corpus of 50,000 texts in 500 folders built, sorted and streamed.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/stream/vm_stream.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
// Times sorting and streaming of two lists, one of key words and one of text statistics.
// buildKeyWords() and buildStats() fill them with made-up rows whose names come from wordOf(). The
// key-word benchmarks build their list once before the loop and reuse it, while the statistics
// benchmark builds a new list inside the loop, so there the building is part of the measured time.
constexpr int32_t kKeyWords = 200'000;
constexpr int32_t kTexts = 50'000;

// Writes the number in base 26 with the lowest digit first, then adds "ing". 0 gives "aing"; 26
// gives digits 0 and 1, so "abing". Different numbers give different words, since the last digit
// written is zero only for 0 itself.
std::u16string wordOf(int32_t i) {
    std::u16string w;
    for (int32_t v = i;; v /= 26) {
        w.push_back(static_cast<char16_t>(u'a' + v % 26));
        if (v < 26) break;
    }
    return w + u"ing";
}

std::unique_ptr<TKeyWordList> buildKeyWords() {
    auto list = std::make_unique<TKeyWordList>(nullptr, nullptr, 1);
    list->SetCapacity(kKeyWords);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> score(-100.0f, 400.0f);
    for (int32_t i = 0; i < kKeyWords; ++i) {
        TKeyword_entry_rec r;
        r.freq = 1 + static_cast<int32_t>(rng() % 5000);
        r.ref_freq = static_cast<int32_t>(rng() % 5000);
        r.keyness = score(rng);
        // The sign, BIC and log ratio all follow from keyness, so a row agrees with itself:
        // keyness -50 gives a negative row with BIC 30 and log ratio -0.5. BIC runs from -20 to
        // about 380, so both signs occur in the sort.
        r.is_negative = r.keyness < 0;
        r.BIC = std::abs(r.keyness) - 20;
        r.log_ratio = r.keyness / 100;
        list->AddKeyword(r, wordOf(i));
    }
    return list;
}

std::unique_ptr<TVMStatsList> buildStats() {
    auto list =
        std::make_unique<TVMStatsList>(nullptr, kListTypeStatistics, kGridStatistics, nullptr, 1);
    list->SetCapacity(kTexts);
    for (int32_t i = 0; i < kTexts; ++i) {
        TOne_text_stats_rec r;
        // The remainder spreads the texts over 500 folders of 100 each: texts 0, 500 and 1000 all
        // go to "/corpus/partaing", and the file name stays unique because it uses the full
        // number.
        r.filename = u"/corpus/part" + wordOf(i % 500) + u"/text" + wordOf(i) + u".txt";
        r.tokens = 1000 + i % 977;
        r.types = 300 + i % 311;
        r.sttr_basis = 1000;
        r.sttr_mean = 400.0f + static_cast<float>(i % 97);
        r.date = 2450000.5 + i;
        list->AddStats(r);
    }
    return list;
}

void BM_KeyWordsSortByBIC(benchmark::State& state) {
    auto list = buildKeyWords();
    for (auto _ : state) {
        // The sort settings are applied afresh in each iteration, before DoASort. The rows are not
        // put back in their old order, so later iterations sort a list that was already sorted.
        list->SetSortSettingsToDefault(true);
        list->DoASort(Keyword_columns::kBIC, 0, list->Count() - 1);
    }
    state.SetItemsProcessed(state.iterations() * kKeyWords);
}
BENCHMARK(BM_KeyWordsSortByBIC)->Unit(benchmark::kMillisecond);

void BM_KeyWordsSortByWord(benchmark::State& state) {
    auto list = buildKeyWords();
    for (auto _ : state) {
        list->SetSortAlphAscending();
        list->DoASort(Keyword_columns::kWord, 0, list->Count() - 1);
    }
    state.SetItemsProcessed(state.iterations() * kKeyWords);
}
BENCHMARK(BM_KeyWordsSortByWord)->Unit(benchmark::kMillisecond);

void BM_KeyWordsStreamRoundTrip(benchmark::State& state) {
    auto list = buildKeyWords();
    for (auto _ : state) {
        TVMMemoryStream s;
        // SkipWithError marks the run as failed and ends the iterations, but it does not leave the
        // loop body, so the lines below still run once.
        if (!list->SaveToStream(s)) state.SkipWithError("save failed");
        s.Seek(0);
        TKeyWordList back(nullptr, nullptr, 1);
        if (!back.ReadFromStream(s)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back.Count());
    }
    state.SetItemsProcessed(state.iterations() * kKeyWords);
}
BENCHMARK(BM_KeyWordsStreamRoundTrip)->Unit(benchmark::kMillisecond);

void BM_StatsBuildSortAndStream(benchmark::State& state) {
    for (auto _ : state) {
        auto list = buildStats();
        list->Set1Sort(0, 8, false);  // standardised ratio
        list->DoASort(8, 0, list->Count() - 1);
        TVMMemoryStream s;
        if (!list->SaveToStream(s)) state.SkipWithError("save failed");
        s.Seek(0);
        // The receiving list is made with the same list type and grid as the one that was saved.
        TVMStatsList back(nullptr, kListTypeStatistics, kGridStatistics, nullptr, 1);
        if (!back.ReadFromStream(s)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back.Count());
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_StatsBuildSortAndStream)->Unit(benchmark::kMillisecond);
}  // namespace
