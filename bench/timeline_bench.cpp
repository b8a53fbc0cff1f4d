// A timeline at the size of a large dated corpus: 100,000 texts over 30 years cut into
// days (about 11,000 periods), 200 search words and 2 million hits; the five steps of
// the computation, and a sort by a chosen period.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/text/julian_dates.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/timeline_list.h"

namespace {
// Feeds made-up dated rows through the timeline list's steps, timing first the whole computation
// and then repeated sorts by one period. The list takes rows by number and gets their dates and
// values through the virtual methods of TDated. The corpus is built once and shared, while the
// timeline itself is made afresh for each computation.
constexpr int32_t kTexts = 100'000;
constexpr int32_t kWords = 200;
constexpr int32_t kHits = 2'000'000;

// Dated rows: texts (date, words) or hits (date, the row of the word).
class TDated : public TVMEldestSister {
public:
    TDated()
        : TVMEldestSister(nullptr, &EntryClassOf<TVMBaseListObject>, 1, kListTypeStatistics, 8) {}
    // The two vectors and the list grow together, so row i finds its date and value at index i.
    // Adding to one alone would shift the rows after it.
    void AddItem(double date, int32_t value) {
        dates.push_back(date);
        values.push_back(value);
        Add(std::make_unique<TVMBaseListObject>(this));
    }
    double TextualDateAndTime(int32_t i) override { return dates[static_cast<size_t>(i)]; }
    int32_t TimelineWordCount(int32_t i) override { return values[static_cast<size_t>(i)]; }
    int32_t TimelineDataNumber(int32_t i) override { return values[static_cast<size_t>(i)]; }
    std::vector<double> dates;
    std::vector<int32_t> values;
};

struct TCorpus {
    TDated texts, hits;
    TSearchWordItems words;
    TCorpus() {
        std::mt19937 rng(7);
        // Julian dates count in days, so a start date plus 0 to 10,957.5 gives moments spread over
        // 30 years, with the fraction as the time of day.
        const double first = Juliandateroutines::JulianDateOf(1990, 1, 1);
        std::uniform_real_distribution<double> day(0, 30 * 365.25);
        // The integer range includes both ends, hence kWords - 1: a hit may name rows 0 to 199 and
        // no other.
        std::uniform_int_distribution<int32_t> size(200, 5000), word(0, kWords - 1);
        for (int32_t i = 0; i < kTexts; ++i) texts.AddItem(first + day(rng), size(rng));
        // Texts and hits draw from one generator in turn, so changing kTexts changes the hits as
        // well.
        for (int32_t i = 0; i < kHits; ++i) hits.AddItem(first + day(rng), word(rng));
        std::u16string typed;
        // Gives w0/w1/ and so on to w199/, in the order of the row numbers that the hits carry.
        for (int32_t w = 0; w < kWords; ++w) typed += u"w" + Utf8ToU16(std::to_string(w)) + u"/";
        words = TSearchWordItems(typed);
    }
};

const TCorpus& corpus() {
    static const TCorpus c;
    return c;
}

std::unique_ptr<TVMTimelineList> computed() {
    TTimeLineSettingsRec s;
    s.Set<uint8_t>(TTimeLineSettingsRec::kDisplayBasis, kBasisDay);
    // The day basis is stored in the shared settings before the list is made and its steps run.
    Velbuf::SetTimeLineSettings(s);
    TCorpus& c = const_cast<TCorpus&>(corpus());
    auto l = std::make_unique<TVMTimelineList>(nullptr, &c.texts, nullptr, 1, 20);
    l->ComputingTimeline_1_SetupDates(c.texts);
    l->ComputingTimeline_2_InitEntries(c.words);
    l->ComputingTimeline_3_AddWordCounts(c.texts);
    l->ComputingTimeline_4_InsertTimeData(c.hits);
    l->FinalCompute();
    return l;
}

void BM_TimelineComputation(benchmark::State& state) {
    // Builds the corpus before the clock starts, or the first round would pay for it.
    corpus();
    for (auto _ : state) benchmark::DoNotOptimize(computed());
}
BENCHMARK(BM_TimelineComputation)->Unit(benchmark::kMillisecond);

void BM_TimelineSortByAPeriod(benchmark::State& state) {
    auto l = computed();
    int32_t m = 0;
    // Walks through periods 0, 1, 2 and on, starting again after the last, so the rounds do not
    // keep asking for the same one.
    for (auto _ : state) l->SetTimelineFocussedSegment(m++ % l->PeriodCount());
}
BENCHMARK(BM_TimelineSortByAPeriod)->Unit(benchmark::kMillisecond);
}  // namespace
