// Speed of the chosen texts on long lists: checking 200,000 files that are all
// missing, and reading a plain list of 50,000 file names. Both must grow linearly
// (or n log n) with the list, never with its square.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/chosen_texts/vm_file_details.h"
#include "platform/text/utf.h"

namespace {
std::string scratchFolder() {
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/prominor-bench-XXXXXX";
    if (!::mkdtemp(tmpl.data())) return {};
    return tmpl + "/";
}

void BM_CheckFilesExistAllMissing(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TSharedChosenFilesClass list(false, nullptr, 2);
        for (int32_t i = 0; i < n; ++i) {
            TChosenFile_BaseRec r;
            r.filename = Utf8ToU16("missing_" + std::to_string(i) + ".txt");
            r.size = 10;
            list.AddedAFile(r, u"/no/such/folder/" + Utf8ToU16(std::to_string(i % 100)) + u"/");
        }
        state.ResumeTiming();
        list.CheckFilesExist();
        benchmark::DoNotOptimize(list.FileCount());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CheckFilesExistAllMissing)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_PlainListOfFileNames(benchmark::State& state) {
    const int32_t n = static_cast<int32_t>(state.range(0));
    const std::string dir = scratchFolder();
    const int32_t files = n;  // one file per line
    for (int32_t i = 0; i < files; ++i)
        std::ofstream(dir + "t" + std::to_string(i) + ".txt") << "text";
    const std::string list = dir + "list.txt";
    {
        std::ofstream out(list);
        for (int32_t i = 0; i < n; ++i)
            out << dir << "t" << (i % files) << ".txt\t2020-01-0" << (1 + i % 9) << "\n";
    }
    for (auto _ : state) {
        TVMFileDetails d(false, nullptr, 2);
        benchmark::DoNotOptimize(d.ReadChosenFromPlainTextFile(Utf8ToU16(list)));
    }
    state.SetComplexityN(n);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlainListOfFileNames)
    ->Arg(12500)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
}  // namespace
