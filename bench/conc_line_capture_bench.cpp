// Concordance lines out of one 1 MiB chunk: the capture and cleaning of a line of 1000
// characters, and the sort positions of a collocate span of L25 to R25, per hit.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "concordance/line_capture.h"
#include "platform/text/char_kind_table.h"

namespace {
// Builds one random text with a kind value for each character, then times two operations of
// TConcLineCapture on its hits: capturing a line and computing sort positions. chunk() makes the
// data on its first call and keeps it until the program ends, so the raw pointers handed out by
// capture() and hitAt() stay valid. Both benchmarks call capture() before their loop, which keeps
// the building of the text out of the timing, and then go round the hit list.
struct Chunk {
    std::u16string text;
    std::vector<uint16_t> kinds;
    std::vector<int32_t> hits;  // every "cat"
};

Chunk& chunk() {
    static Chunk c = [] {
        const std::vector<std::u16string> words = {u"the", u"cat",     u"sat",  u"on",  u"a",
                                                   u"mat", u"running", u"Dogs", u"and", u"of"};
        std::mt19937 rng(7);
        Chunk k;
        while (k.text.size() < 1024 * 1024) {
            const std::u16string& w = words[rng() % words.size()];
            // Taken before the word is appended, so the offset is that of the hit's first
            // character: after "the " it is 4.
            if (w == u"cat") k.hits.push_back(static_cast<int32_t>(k.text.size()));
            k.text += w;
            k.text += (rng() % 12 == 0) ? u". " : u" ";
        }
        // FillKinds writes through a raw pointer, so the room must exist first, one kind for each
        // UTF-16 unit of the finished text.
        k.kinds.resize(k.text.size());
        Char_kinds::FillKinds(k.text.data(), k.text.size(), k.kinds.data());
        return k;
    }();
    return c;
}

TConcLineCapture capture() {
    TConcLineCapture c;
    c.SetCharactersToSaveOnDisk(1000);
    c.buffer = {chunk().text.data(), chunk().kinds.data(),
                chunk().kinds.data() + chunk().text.size(), true};
    return c;
}

TSearchFound_Rec hitAt(int32_t at) {
    TSearchFound_Rec f;
    f.text_start = chunk().text.data();
    f.kind_index = at;
    f.hit_characters = 3;
    return f;
}

void BM_CaptureLine(benchmark::State& state) {
    TConcLineCapture c = capture();
    TCapturedLine line;
    size_t i = 0;
    for (auto _ : state) {
        c.CaptureConcordanceLine(0, hitAt(chunk().hits[i++ % chunk().hits.size()]), line);
        benchmark::DoNotOptimize(line.midpoint);
    }
}
BENCHMARK(BM_CaptureLine);

void BM_SortPositions(benchmark::State& state) {
    TConcLineCapture c = capture();
    size_t i = 0;
    for (auto _ : state) {
        c.ComputeLineSortPositions(hitAt(chunk().hits[i++ % chunk().hits.size()]), 25, 75, false);
        benchmark::DoNotOptimize(c.SortInfo()[49]);
    }
}
BENCHMARK(BM_SortPositions);
}  // namespace
