// Speed of making a word list, beside a minimal tokenise-and-count baseline run on the
// same text in the same run (split on non-letters, lower-case, count in an
// std::unordered_map).
//
//   wordlist_making_bench [text file or zip of plain texts] [passes]
//
// Without arguments it reads data/reference/brown.zip (the Brown corpus). Each pass
// feeds every text once; the text is held once in memory, so the peak memory after
// the last pass against that after the first shows what grows with the running words.
// Measured, each on the same bytes:
//   baseline  the minimal tokenise-and-count, from the UTF-8 bytes
//   tree      the word-list tree on chunks whose UTF-16 text and kinds were made
//             beforehand (the tree's own share: cutting, rules, counting, the walk)
//   prepare   making those UTF-16 chunks and kinds (what a buffer processor does first)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/char_kind_table.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_tree.h"
#include "wordlist_stuff/wordlist_tree_holder.h"

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Peak resident memory (VmHWM) in MiB.
double peakMiB() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

std::vector<std::string> readTexts(const std::string& path) {
    std::vector<std::string> texts;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".zip") == 0) {
        Vm_zip::TZipReader zip(path);
        for (int32_t i = 0; i < zip.Count(); ++i) {
            if (zip.Entry(i).isDirectory) continue;
            const std::vector<uint8_t> bytes = zip.ReadEntry(i);
            texts.emplace_back(bytes.begin(), bytes.end());
        }
    } else {
        std::ifstream f(path, std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return texts;
}

// ---- the baseline ----
bool isLetterByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

size_t baselineCount(const std::vector<std::string>& texts, int passes, uint64_t& tokens) {
    std::unordered_map<std::string, int32_t> counts;
    std::string word;
    tokens = 0;
    for (int p = 0; p < passes; ++p) {
        for (const std::string& t : texts) {
            const auto* s = reinterpret_cast<const unsigned char*>(t.data());
            const size_t n = t.size();
            for (size_t i = 0; i < n;) {
                while (i < n && !isLetterByte(s[i])) ++i;
                if (i >= n) break;
                word.clear();
                while (i < n && isLetterByte(s[i])) {
                    const unsigned char c = s[i++];
                    word.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
                }
                ++counts[word];
                ++tokens;
            }
        }
    }
    return counts.size();
}

// ---- the tree ----
class TBenchHolder : public IWordlistTreeHolder {
public:
    TBenchHolder() : list(nullptr, nullptr, 0, 0) { text.Set<int32_t>(4, 0x0409); }
    TBufferHolderPart& BufferHolder() override { throw std::logic_error("not used"); }
    const TTextSettingsRec& TextSettings() const override { return text; }
    const TWordlistSettingsRec& WordlistSettings() const override { return settings; }
    uint32_t LCID() const override { return 0x0409; }
    TTextTagHandler* TextTagHandler() override { return nullptr; }
    int32_t& RunningWordCount() override { return running; }
    IWordlistIndexSink* IndexSink() override { return nullptr; }
    bool ReplacesTagsWithDescriptions() const override { return false; }
    int32_t StatsRatioBasis() const override { return 1000; }
    void UpdateAllFileHandledInfo(bool) override {}
    void NoteDataAreUnicode() override {}

    TTextSettingsRec text;
    TWordlistSettingsRec settings;
    int32_t running = 0;
    TVMWordList list;
};

struct TChunk {
    std::u16string text;
    std::vector<uint16_t> kinds;
};

// UTF-16 chunks of at most 2 MiB of text each, lower-cased like the baseline, with kinds.
std::vector<std::vector<TChunk>> prepare(const std::vector<std::string>& texts) {
    std::vector<std::vector<TChunk>> all;
    for (const std::string& t : texts) {
        std::vector<TChunk> chunks;
        for (size_t from = 0; from < t.size();) {
            size_t to = std::min(t.size(), from + (size_t{2} << 20));
            while (to < t.size() && to > from && t[to - 1] != ' ' && t[to - 1] != '\n') --to;
            if (to == from) to = std::min(t.size(), from + (size_t{2} << 20));
            TChunk c;
            c.text = Utf8ToU16(std::string_view(t).substr(from, to - from));
            for (char16_t& ch : c.text) {
                if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch + 32);
            }
            c.kinds.resize(c.text.size());
            Char_kinds::FillKinds(c.text.data(), c.text.size(), c.kinds.data());
            chunks.push_back(std::move(c));
            from = to;
        }
        all.push_back(std::move(chunks));
    }
    return all;
}

struct TTreeRun {
    double seconds = 0;
    int32_t types = 0;
    int32_t running = 0;
    double peakAfterFirstPass = 0;
};

TTreeRun treeCount(const std::vector<std::vector<TChunk>>& chunks, int passes) {
    TBenchHolder holder;
    holder.settings.Set<int16_t>(0, 1000);  // ratio windows of 1000 tokens
    TOne_text_stats_rec overall;
    overall.sttr_basis = 1000;
    TTreeRun run;
    const Clock::time_point t0 = Clock::now();
    TWordlistTree tree(&holder, &holder.list, overall, {});
    int32_t textNumber = 0;
    for (int p = 0; p < passes; ++p) {
        for (const std::vector<TChunk>& text : chunks) {
            tree.StartText(++textNumber);
            int64_t bytes = 0;
            for (const TChunk& c : text) {
                tree.Processed_Buffer(c.text.data(), c.kinds.data(),
                                      static_cast<int32_t>(c.text.size()), bytes, true);
                bytes += static_cast<int64_t>(2 * c.text.size());
            }
            tree.FinishText(true);
        }
        if (p == 0) run.peakAfterFirstPass = peakMiB();
    }
    tree.WalkIntoWordList();
    run.seconds = secondsSince(t0);
    run.types = holder.list.Count();
    run.running = holder.running;
    return run;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "data/reference/brown.zip";
    const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::vector<std::string> texts;
    try {
        texts = readTexts(path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
        return 1;
    }
    size_t bytes = 0;
    for (const std::string& t : texts) bytes += t.size();
    if (bytes == 0) {
        std::fprintf(stderr, "%s: no text\n", path.c_str());
        return 1;
    }
    const double mb = double(bytes) * passes / 1e6;
    std::printf("%s: %zu texts, %.1f MB, %d passes\n", path.c_str(), texts.size(),
                double(bytes) / 1e6, passes);

    Clock::time_point t = Clock::now();
    uint64_t baseTokens = 0;
    const size_t baseTypes = baselineCount(texts, passes, baseTokens);
    const double baseSeconds = secondsSince(t);

    t = Clock::now();
    const auto chunks = prepare(texts);
    const double prepSeconds = secondsSince(t) * passes;

    const double peakBefore = peakMiB();
    const TTreeRun run = treeCount(chunks, passes);
    const double peakAfter = peakMiB();

    auto line = [&](const char* name, double seconds, double words, size_t types) {
        std::printf("%-9s %8.3f s %8.1f MB/s %7.2f M words/s %9zu types\n", name, seconds,
                    mb / seconds, words / seconds / 1e6, types);
    };
    line("baseline", baseSeconds, double(baseTokens), baseTypes);
    line("tree", run.seconds, double(run.running), static_cast<size_t>(run.types));
    line("prepare", prepSeconds, double(run.running), 0);
    std::printf("tree / baseline throughput: %.2f\n", baseSeconds / run.seconds);
    std::printf("(tree + prepare) / baseline throughput: %.2f\n",
                baseSeconds / (run.seconds + prepSeconds));
    std::printf("peak memory: %.1f MiB before the tree, %.1f after pass 1, %.1f after pass %d\n",
                peakBefore, run.peakAfterFirstPass, peakAfter, passes);
    return 0;
}
