// The key-words database at the size of a large build: 2,000 key-word lists of 500
// positive key words each, drawn from 50,000 words with Zipf-like popularity. One
// iteration builds the database (gathering tree, rows); a second benchmark writes the
// built database to memory and reads it back.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/lists/stats_list.h"
#include "platform/runtime/signatures.h"
#include "platform/stream/vm_stream.h"
#include "prominor_stuff/kwdb_list.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
// Times the building of a key-words database from many key-word lists, and its round trip through
// memory. lists() makes the source lists once and caches them; build() then opens the database,
// adds each list and closes it, in that order. Each database gets a statistics list of its own
// from newStats(), passed as a raw pointer, so the statistics are always declared first and
// destroyed last.
constexpr int32_t kLists = 2'000;
constexpr int32_t kWordsPerList = 500;
constexpr int32_t kVocabulary = 50'000;

// Base 26 with the lowest digit first, padded with "a" to three letters: 0 gives "aaa" and 28
// gives "cba". The padding stands for high zero digits, so different numbers still give different
// words.
std::u16string wordOf(int32_t n) {
    std::u16string w;
    do {
        w.push_back(static_cast<char16_t>(u'a' + n % 26));
        n /= 26;
    } while (n > 0 || w.size() < 3);
    return w;
}

std::unique_ptr<TVMStatsList> newStats() {
    return std::make_unique<TVMStatsList>(nullptr, kListTypeFilenames, kGridFilenames,
                                          &EntryClassOf<TVMBaseStatsEntry>, 7);
}

const std::vector<std::unique_ptr<TKeyWordList>>& lists() {
    static const std::vector<std::unique_ptr<TKeyWordList>> l = [] {
        std::vector<std::unique_ptr<TKeyWordList>> v;
        std::mt19937 rng(25);
        std::uniform_real_distribution<double> u(0, 1);
        for (int32_t i = 0; i < kLists; ++i) {
            auto kw = std::make_unique<TKeyWordList>(nullptr, &EntryClassOf<TKeyWordEntry>, 7);
            for (int32_t j = 0; j < kWordsPerList; ++j) {
                TKeyword_entry_rec r;
                // The draw is below 1, so the frequency runs from 1 to 50 and is never zero.
                r.freq = 1 + static_cast<int32_t>(u(rng) * 50);
                // Multiplying two draws crowds the numbers towards zero: about a third fall in the
                // lowest tenth of the vocabulary, so those words recur in many lists. Draws of 0.5
                // and 0.5 give word 12,500. A word may also come up twice in one list.
                kw->AddKeyword(r, wordOf(static_cast<int32_t>(kVocabulary * u(rng) * u(rng))));
            }
            TOne_text_stats_rec st;
            st.tokens = 10'000;
            st.filename = u"/texts/t" + wordOf(i) + u".txt";
            kw->fKWStats->AddStats(st);
            v.push_back(std::move(kw));
        }
        return v;
    }();
    return l;
}

void build(TKWDBList& db) {
    db.BeganTheDatabase();
    for (const auto& kw : lists()) db.AddToDatabase(*kw, u"x");
    // The total is read only after all the lists have been added.
    db.FinishedTheDatabase(db.database_total_text_files);
}

void BM_BuildDatabase(benchmark::State& state) {
    // Fills the cache before the loop, so that making the source lists is not timed.
    lists();
    for (auto _ : state) {
        auto stats = newStats();
        TKWDBList db(nullptr, stats.get());
        build(db);
        benchmark::DoNotOptimize(db.Count());
    }
}
BENCHMARK(BM_BuildDatabase)->Unit(benchmark::kMillisecond);

void BM_SaveAndReadDatabase(benchmark::State& state) {
    auto stats = newStats();
    TKWDBList db(nullptr, stats.get());
    build(db);
    for (auto _ : state) {
        TVMMemoryStream s;
        db.SaveToStream(s);
        auto backStats = newStats();
        TKWDBList back(nullptr, backStats.get());
        // Works on the bytes held by s and starts at the front, so s needs no rewind but must stay
        // alive during the read.
        TVMBorrowedStream in(s.Data().data(), s.Data().size());
        benchmark::DoNotOptimize(back.ReadFromStream(in));
    }
}
BENCHMARK(BM_SaveAndReadDatabase)->Unit(benchmark::kMillisecond);
}  // namespace
