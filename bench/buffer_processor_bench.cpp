// Throughput of reading a large text through the buffer processor (loading,
// converting, cutting back, kinds and the fixed pre-processing), in MB/s of the
// text's bytes, for an 8-bit, a UTF-8 and a UTF-16 text and a UTF-8 zip entry.
// The hook does nothing. Target in a release build: above 50 MB/s for each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"

namespace {

// 32 MiB, or 33,554,432 bytes; the generated texts reach it or pass it by less than one line.
constexpr size_t kTextBytes = 32u << 20;

// Leaves only the reading cost to measure: the hook adds up the characters of each chunk and
// returns true so that reading goes on.
class TNullProcessor : public TBufferProcessor {
public:
    TNullProcessor(TBufferHolderPart* holder, TTextTagHandler* handler, const std::u16string& name,
                   int32_t zipnum)
        : TBufferProcessor(holder, true, false, false, 0, nullptr, name, zipnum, u"", 0, handler,
                           nullptr, nullptr) {}
    bool ProcessAChunkOfFile(int32_t, int32_t, int32_t) override {
        characters += ValidBufferCharacters;
        return true;
    }
    // Passed to DoNotOptimize after each read, so the count remains an observable result.
    int64_t characters = 0;
};

// The texts, written once into a private folder.
struct TTexts {
    // The settings library and the temporary path are set before anything is read. The process id
    // in the folder name keeps simultaneous runs apart.
    TTexts() {
        Velbuf::SetLibrary(std::make_unique<TSettingsLibrary>());
        folder = std::filesystem::temp_directory_path().string() + "/prominor-bench-" +
                 std::to_string(::getpid());
        std::filesystem::create_directories(folder);
        Velmor_paths::SetTempPathForTesting(folder + "/");
        std::u16string line =
            u"The quick brown fox jumps over the lazy dog in caf\u00E9s na\u00EFvely 42\n";
        // The size is counted in UTF-8 bytes, not characters: the line has 64 characters, but é
        // and ï take two bytes each, giving 66. The loop therefore adds 508,401 lines.
        const size_t lineBytes = Code_pages::FromUtf16(Code_pages::kUtf8, line).size();
        std::u16string text;
        for (size_t size = 0; size < kTextBytes; size += lineBytes) text += line;
        std::u16string ascii;
        const std::u16string plain =
            u"The quick brown fox jumps over the lazy dog again and again\n";
        while (ascii.size() < kTextBytes) ascii += plain;
        write("ascii.txt", Code_pages::FromUtf16(Code_pages::kWindowsLatin1, ascii));
        const std::string utf8 = Code_pages::FromUtf16(Code_pages::kUtf8, text);
        write("utf8.txt", utf8);
        // Starts with the little-endian byte order mark, so each unit follows low byte first: é
        // (U+00E9) is written as E9 00.
        std::string utf16 = "\xFF\xFE";
        // Half as many units as kTextBytes, since each takes two bytes; with the mark the file is
        // 32 MiB plus 2 bytes.
        for (char16_t c : text.substr(0, kTextBytes / 2)) {
            utf16.push_back(static_cast<char>(c & 0xFF));
            utf16.push_back(static_cast<char>(c >> 8));
        }
        write("utf16.txt", utf16);
        Vm_zip::TZipWriter zip(folder + "/texts.zip", Vm_zip::TZipWriteMode::CreateNew);
        zip.AddBytes("utf8.txt", std::vector<uint8_t>(utf8.begin(), utf8.end()));
        zip.Commit();
    }
    ~TTexts() {
        // The error_code overload does not throw on a failed removal, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before any reader opens it.
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
    std::string folder;
};

// Built on the first call and shared by all four benchmarks; the folder is removed when the
// program exits.
TTexts& texts() {
    static TTexts t;
    return t;
}

void readText(benchmark::State& state, const std::string& name, int32_t zipnum) {
    // Fetched before the timed loop, so creating the texts is not measured.
    TTexts& t = texts();
    const std::u16string full = Utf8ToU16(t.folder + "/" + name);
    TBufferHolderPart holder;
    TTextTagHandler handler(1033, 1252);
    int64_t bytes = 0;
    for (auto _ : state) {
        TNullProcessor p(&holder, &handler, full, zipnum);
        // Both calls must return 1, and reading is attempted only after a successful setup. A
        // failure marks the benchmark as skipped and reports no throughput.
        if (p.SetupTheBuffer() != 1 || p.ReadAndProcess(0) != 1) {
            state.SkipWithError("the text was not read");
            return;
        }
        bytes += p.FileSize();
        benchmark::DoNotOptimize(p.characters);
    }
    // Takes the total over all iterations, which the library divides by the elapsed time.
    state.SetBytesProcessed(bytes);
}

void ReadAscii(benchmark::State& state) { readText(state, "ascii.txt", 0); }
void ReadUtf8(benchmark::State& state) { readText(state, "utf8.txt", 0); }
void ReadUtf16(benchmark::State& state) { readText(state, "utf16.txt", 0); }
// The entry name follows the archive name after a bar, and the entry number is 1 where the plain
// files pass 0.
void ReadUtf8ZipEntry(benchmark::State& state) { readText(state, "texts.zip|utf8.txt", 1); }

BENCHMARK(ReadAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadUtf8ZipEntry)->Unit(benchmark::kMillisecond);

}  // namespace
