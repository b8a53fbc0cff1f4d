// The text layer's share of reading one 2 MiB chunk: decoding it to UTF-16 and
// filling its character kinds. Target: each well under 10 ms for a chunk in a
// release build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/text/char_kind_table.h"
#include "platform/text/code_pages.h"

namespace {

std::string chunkText() {
    const std::string line =
        "The quick brown fox \xE2\x80\x99jumps\xE2\x80\x99 over the lazy dog; caf\xC3\xA9 42.\r\n";
    std::string s;
    while (s.size() < (2u << 20)) s += line;
    s.resize(2u << 20);
    return s;
}

void DecodeUtf8Chunk(benchmark::State& state) {
    const std::string text = chunkText();
    for (auto _ : state) {
        auto d = Code_pages::ToUtf16(Code_pages::kUtf8, text.data(), text.size(), false);
        benchmark::DoNotOptimize(d.consumed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(DecodeUtf8Chunk)->Unit(benchmark::kMillisecond);

void FillKindsOfChunk(benchmark::State& state) {
    const std::u16string text =
        Code_pages::ToUtf16(Code_pages::kUtf8, chunkText().data(), 2u << 20).text;
    std::vector<uint16_t> kinds(text.size() + 2);
    for (auto _ : state) {
        Char_kinds::FillKinds(text.data(), text.size(), kinds.data());
        benchmark::DoNotOptimize(kinds.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(FillKindsOfChunk)->Unit(benchmark::kMillisecond);

}  // namespace
