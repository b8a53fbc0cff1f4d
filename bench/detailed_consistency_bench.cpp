// A detailed-consistency table at the size of a corpus split into 20 word lists of
// 100,000 word types each (about 300,000 types overall): the gathering in the tree, the
// walk into the table with the shared counts of 190 pairs, and the table's stream.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/detailed_consistency.h"
#include "wordlist_stuff/detailed_consistency_tree.h"

namespace {
// Times the building of a detailed-consistency table and its round trip through a memory stream.
// corpusLists() draws the word and frequency pairs, and made() feeds them list by list into the
// tree, walks the tree into rows and then completes the totals. The pairs are cached by lists(),
// which the first benchmark calls before its loop so that drawing them is not timed.
constexpr int32_t kLists = 20;
constexpr int32_t kTypesPerList = 100'000;
constexpr int32_t kVocabulary = 300'000;

std::vector<std::vector<std::pair<std::u16string, int32_t>>> corpusLists() {
    std::mt19937 rng(11);
    // Words are drawn with replacement, so one list can hold the same word several times with
    // different frequencies.
    std::uniform_int_distribution<int32_t> word(0, kVocabulary - 1), freq(1, 500);
    std::vector<std::vector<std::pair<std::u16string, int32_t>>> lists(kLists);
    for (auto& l : lists)
        for (int32_t i = 0; i < kTypesPerList; ++i)
            l.emplace_back(u"w" + Utf8ToU16(std::to_string(word(rng))), freq(rng));
    return lists;
}

const auto& lists() {
    static const auto l = corpusLists();
    return l;
}

std::unique_ptr<TDetailedConsistencyList> made() {
    auto list = std::make_unique<TDetailedConsistencyList>(
        nullptr, &EntryClassOf<TDetailedConsistencyEntry>, 1, 4);
    list->Relations().SetUp(kLists);
    TDetailedConsistencyTree tree(list.get(), kLists, &list->Relations());
    tree.Seed_Tree(1033);
    for (int32_t c = 0; c < kLists; ++c) {
        // The tree is told which list the coming words belong to, so this must change before the
        // first word of each list is added.
        tree.temp_wlist_num = c;
        for (const auto& [w, f] : lists()[static_cast<size_t>(c)]) {
            auto rec = std::make_unique<TDetailedCRec>();
            rec->w = w;
            // A record has a column for each list but carries a count only in column c; the other
            // 19 stay zero until records of the same word are brought together.
            rec->freqs.assign(kLists, 0);
            rec->freqs[static_cast<size_t>(c)] = f;
            tree.temp_one_wd_freq = f;
            tree.AddWord(std::move(rec));
        }
    }
    tree.WalkIntoList();
    list->SetWordlistCount(kLists);
    // One zeroed total for each list has to be in place before FinalUpdate runs over the columns.
    list->Column_totals.assign(kLists, 0);
    list->FinalUpdate(kLists);
    return list;
}

void BM_GatherAndWalk(benchmark::State& state) {
    lists();
    for (auto _ : state) benchmark::DoNotOptimize(made()->Count());
}
BENCHMARK(BM_GatherAndWalk)->Unit(benchmark::kMillisecond);

void BM_StreamRoundTrip(benchmark::State& state) {
    const auto list = made();
    for (auto _ : state) {
        TVMMemoryStream s;
        list->SaveToStream(s);
        // Saving leaves the position at the end of the data, so reading back needs a rewind.
        s.Seek(0);
        TDetailedConsistencyList back(nullptr, &EntryClassOf<TDetailedConsistencyEntry>, 1, 4);
        benchmark::DoNotOptimize(back.ReadFromStream(s));
    }
}
BENCHMARK(BM_StreamRoundTrip)->Unit(benchmark::kMillisecond);
}  // namespace
