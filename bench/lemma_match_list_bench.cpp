// The program's list base at the size of a reference corpus word list (a million rows):
// the list stream written and read, the stop pass with words and patterns, the lemma
// pass, and a search-word find over every row.
#include <benchmark/benchmark.h>

#include <random>

#include "foundation/lists/list_sisters.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {
// Times four operations on a list of a million simple rows: streaming, the stop pass, the lemma
// pass and a search-word find. TBenchRow holds just a word and a frequency and hands them to the
// list base through virtual methods; TBenchList sets the default sort. wordOf() supplies both the
// rows and the stop and lemma lines, which is why those lines find matches. The two passes get a
// newly filled list in each iteration, made while the timer is paused.
constexpr int32_t kRows = 1'000'000;

class TBenchRow : public TVMBaseListObject {
public:
    explicit TBenchRow(TVMBaseDataClass* l) : TVMBaseListObject(l) {}
    TBenchRow(TVMBaseDataClass* l, std::u16string_view w, int32_t f)
        : TVMBaseListObject(l), freq(f), word(w) {}
    std::u16string_view MainWordAsPointer() const override { return word.View(); }
    int32_t MainWordFrequency() const override { return freq; }
    // Only column 1 can be set; a value for another column is ignored without any sign to the
    // caller.
    void SetAWordAsString(int32_t, int32_t col, const std::u16string& v) override {
        if (col == 1) word = v;
    }
    // Must mirror ReadFromStream: frequency first, then the word, with the same flag in both
    // string calls. A change of order on one side alone would misread each row after it.
    bool SaveToStream(TVMStream& s) const override {
        s.WriteInt32(freq);
        My_filestreamu::WriteUnknownLengthPointer(s, word.View(), true);
        return true;
    }
    bool ReadFromStream(TVMStream& s) override {
        freq = s.ReadInt32();
        word = My_filestreamu::ReadUnknownLengthPointer(s, true);
        return true;
    }
    int32_t freq = 0;
    TVMPointerString word;
};

class TBenchList : public TVMEldestSister {
public:
    TBenchList() : TVMEldestSister(nullptr, &EntryClassOf<TBenchRow>, 1, kListTypeWordlist, 6) {
        SetSortSettingsToDefault(true);
    }
};

// i / 5 picks the stem and i % 5 the ending, so five numbers in a row share a stem: 132 gives stem
// 26, "ab", and ending 2, so "abing". Words can repeat, as both 1 and 2340 give "as".
std::u16string wordOf(int32_t i) {
    static const char* const kEndings[] = {"", "s", "ing", "ed", "er"};
    std::string w;
    for (int32_t n = i / 5; n > 0 || w.empty(); n /= 26)
        w.push_back(static_cast<char>('a' + n % 26));
    return Utf8ToU16(w + kEndings[i % 5]);
}

void fill(TBenchList& l) {
    std::mt19937 rng(7);
    l.SetCapacity(kRows);
    for (int32_t i = 0; i < kRows; ++i)
        l.Add(std::make_unique<TBenchRow>(&l, wordOf(i), static_cast<int32_t>(rng() % 1000)));
}

void BM_ListStreamRoundTrip(benchmark::State& state) {
    TBenchList l;
    fill(l);
    for (auto _ : state) {
        TVMMemoryStream s;
        l.SaveToStream(s);
        // A new stream is built on the written data, so reading starts at the front without a
        // seek.
        TVMMemoryStream in(s.Data());
        TBenchList back;
        benchmark::DoNotOptimize(back.ReadFromStream(in));
    }
}
BENCHMARK(BM_ListStreamRoundTrip)->Unit(benchmark::kMillisecond);

void BM_StopPass(benchmark::State& state) {
    TLemMatchStopRelHolder h;
    std::vector<std::u16string> lines{u"*ing", u"#", u"ab*"};
    // These are numbers 0 to 18,463 in steps of 37, all below kRows, so each stop word is present
    // in the list.
    for (int32_t i = 0; i < 500; ++i) lines.push_back(wordOf(i * 37));
    h.LoadFromLines(kStopListKind, lines, 0);
    for (auto _ : state) {
        state.PauseTiming();
        TBenchList l;
        fill(l);
        state.ResumeTiming();
        l.CheckStops(h, false);
        benchmark::DoNotOptimize(l.stoplist_types_found);
    }
}
BENCHMARK(BM_StopPass)->Unit(benchmark::kMillisecond);

void BM_LemmaPass(benchmark::State& state) {
    TLemMatchStopRelHolder h;
    std::vector<std::u16string> lines;
    for (int32_t i = 0; i < 10000; ++i) {
        // A multiple of 5 gives a bare stem, and the next two numbers its "s" and "ing" forms: i =
        // 1 makes "k -> ks, king". The highest number used is 499,952, so all these words occur
        // among the rows.
        const int32_t stem = i * 50;
        lines.push_back(wordOf(stem) + u" -> " + wordOf(stem + 1) + u", " + wordOf(stem + 2));
    }
    h.LoadFromLines(kLemmaListKind, lines, 0);
    for (auto _ : state) {
        state.PauseTiming();
        TBenchList l;
        fill(l);
        state.ResumeTiming();
        l.CheckLemmas(h, kLemmaOnRequest, false, false);
        benchmark::DoNotOptimize(l.lemma_variants_found);
    }
}
BENCHMARK(BM_LemmaPass)->Unit(benchmark::kMillisecond);

void BM_ItemsWhichMatch(benchmark::State& state) {
    TBenchList l;
    fill(l);
    // Built once before the loop, so only the pass over the rows is timed.
    const TSearchWordItems sw(u"ab*/*ing");
    for (auto _ : state) benchmark::DoNotOptimize(l.ItemsWhichMatch(sw, 0, 1, false).Count());
}
BENCHMARK(BM_ItemsWhichMatch)->Unit(benchmark::kMillisecond);
}  // namespace
