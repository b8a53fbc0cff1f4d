// Speed of making a word list, beside a minimal tokenise-and-count baseline run on the
// same text in the same run (split on non-letters, lower-case, count in an
// std::unordered_map).
//
//   wordlist_making_bench [text file or zip of plain texts] [passes]
//
// Without arguments it reads data/reference/brown.zip (the Brown corpus); times are CPU
// seconds of this single-threaded program. Each pass
// feeds every text once; the text is held once in memory, so the peak memory after
// the last pass against that after the first shows what grows with the running words.
// Measured, each on the same bytes:
//   baseline  the minimal tokenise-and-count, from the UTF-8 bytes
//   tree      the word-list tree on chunks whose UTF-16 text and kinds were made
//             beforehand (the tree's own share: cutting, rules, counting, the walk)
//   prepare   making those UTF-16 chunks and kinds (what a buffer processor does first)
//   full      the whole road a holder takes: every text read by a word-list buffer
//             processor (from the zip, or from one plain file holding all the texts),
//             pre-processed, cut and counted, then walked into the word list
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/char_kind_table.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_names.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_buffer_processor.h"
#include "wordlist_stuff/wordlist_tree.h"
#include "wordlist_stuff/wordlist_tree_holder.h"

namespace {
// Times are the process's CPU time (the program is single-threaded), which a machine
// busy with other work disturbs less than the wall clock.
struct Clock {
    using time_point = double;
    static double now() {
        timespec ts;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + ts.tv_nsec / 1e9;
    }
};

double secondsSince(Clock::time_point t) { return Clock::now() - t; }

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
    TBenchHolder() : list(nullptr, nullptr, 0, 0) { part.ftextsettings.SetLocaleId(0x0409); }
    TBufferHolderPart& BufferHolder() override { return part; }
    const TTextSettingsRec& TextSettings() const override { return part.ftextsettings; }
    const TWordlistSettingsRec& WordlistSettings() const override { return settings; }
    uint32_t LCID() const override { return 0x0409; }
    TTextTagHandler* TextTagHandler() override { return nullptr; }
    int32_t& RunningWordCount() override { return running; }
    IWordlistIndexSink* IndexSink() override { return nullptr; }
    bool ReplacesTagsWithDescriptions() const override { return false; }
    int32_t StatsRatioBasis() const override { return 1000; }
    void UpdateAllFileHandledInfo(bool) override {}
    void NoteDataAreUnicode() override {}

    TBufferHolderPart part;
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
    double peakAfterLastPass = 0;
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
    run.peakAfterLastPass = peakMiB();
    tree.WalkIntoWordList();
    run.seconds = secondsSince(t0);
    run.types = holder.list.Count();
    run.running = holder.running;
    return run;
}
// The texts as a holder reads them: each zip entry ("archive|entry"), or one file.
struct TSource {
    std::u16string folder, name;
    int32_t zipnum = 0;
};

TTreeRun fullRoad(const std::vector<TSource>& sources, int passes) {
    TBenchHolder holder;
    holder.settings.Set<int16_t>(0, 1000);
    TTextTagHandler tags(0x0409, 1252);
    TOne_text_stats_rec overall;
    overall.sttr_basis = 1000;
    TTreeRun run;
    const Clock::time_point t0 = Clock::now();
    TWordlistTree tree(&holder, &holder.list, overall, {});
    int64_t bytesDone = 0;
    int32_t index = 0;
    for (int p = 0; p < passes; ++p) {
        for (const TSource& s : sources) {
            TChosenFileDetailsFullRec d;
            d.folder = s.folder;
            d.filename = s.name;
            d.zip_number = s.zipnum;
            if (Wordlist_buffer_processor::ReadOneText(holder, tree, tags, d, index++, 0, false,
                                                       bytesDone) != 1) {
                std::fprintf(stderr, "could not read %s\n", U16ToUtf8(s.folder + s.name).c_str());
            }
        }
        if (p == 0) run.peakAfterFirstPass = peakMiB();
    }
    run.peakAfterLastPass = peakMiB();
    if (tree.WalkIntoWordList() != TWordlistWalkResult::Made) std::fprintf(stderr, "no list\n");
    run.seconds = secondsSince(t0);
    run.types = holder.list.Count();
    run.running = holder.running;
    return run;
}

std::vector<TSource> zipSources(const std::string& path) {
    std::vector<TSource> sources;
    Vm_zip::TZipReader zip(path);
    for (int32_t i = 0; i < zip.Count(); ++i) {
        const Vm_zip::TZipEntryInfo e = zip.Entry(i);
        if (e.isDirectory) continue;
        const std::u16string full = Zip_utils::JoinZipName(Utf8ToU16(path), Utf8ToU16(e.name));
        const size_t bar = full.rfind(u'|');
        sources.push_back({full.substr(0, bar + 1), full.substr(bar + 1), i + 1});
    }
    return sources;
}

TSource fileSource(const std::string& path) {
    const size_t slash = path.rfind('/');
    return {Utf8ToU16(slash == std::string::npos ? "./" : path.substr(0, slash + 1)),
            Utf8ToU16(slash == std::string::npos ? path : path.substr(slash + 1)), 0};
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

    // The whole road, from the source as given and from one plain file of all the texts.
    Velbuf::SetLibrary(std::make_unique<TSettingsLibrary>());
    char folder[] = "/tmp/wordlist_bench_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    Velmor_paths::SetTempPathForTesting(std::string(folder) + "/");
    const bool zipped = path.size() > 4 && path.compare(path.size() - 4, 4, ".zip") == 0;
    const std::string allInOne = std::string(folder) + "/all_texts.txt";
    {
        std::ofstream out(allInOne, std::ios::binary);
        for (const std::string& t : texts) out << t << '\n';
    }
    const std::vector<TSource> given =
        zipped ? zipSources(path) : std::vector<TSource>{fileSource(path)};
    const bool tzWasSet = std::getenv("TZ") != nullptr;
    const TTreeRun fullZip = fullRoad(given, passes);
    // The zip reader turns every entry's time into a calendar time each time an archive
    // is opened; without TZ the C library reads the time-zone file for each of them.
    TTreeRun fullZipTz = fullZip;
    if (zipped && !tzWasSet) {
        setenv("TZ", ":/etc/localtime", 1);
        tzset();
        fullZipTz = fullRoad(given, passes);
    }
    const TTreeRun fullFile = fullRoad({fileSource(allInOne)}, passes);
    std::remove(allInOne.c_str());
    rmdir(folder);

    auto line = [&](const char* name, double seconds, double words, size_t types) {
        std::printf("%-9s %8.3f s %8.1f MB/s %7.2f M words/s %9zu types\n", name, seconds,
                    mb / seconds, words / seconds / 1e6, types);
    };
    line("baseline", baseSeconds, double(baseTokens), baseTypes);
    line("tree", run.seconds, double(run.running), static_cast<size_t>(run.types));
    line("prepare", prepSeconds, double(run.running), 0);
    line(zipped ? "full zip" : "full", fullZip.seconds, double(fullZip.running),
         static_cast<size_t>(fullZip.types));
    if (zipped && !tzWasSet) {
        line("full zip*", fullZipTz.seconds, double(fullZipTz.running),
             static_cast<size_t>(fullZipTz.types));
    }
    line("full file", fullFile.seconds, double(fullFile.running),
         static_cast<size_t>(fullFile.types));
    std::printf("tree / baseline throughput: %.2f\n", baseSeconds / run.seconds);
    std::printf("(tree + prepare) / baseline throughput: %.2f\n",
                baseSeconds / (run.seconds + prepSeconds));
    std::printf("full (%s) / baseline throughput: %.2f; full (one file) / baseline: %.2f\n",
                zipped ? "zip entries" : "file", baseSeconds / fullZip.seconds,
                baseSeconds / fullFile.seconds);
    if (zipped && !tzWasSet) {
        std::printf(
            "full zip* (TZ set, so entry times do not read the time-zone file) / "
            "baseline: %.2f\n",
            baseSeconds / fullZipTz.seconds);
    }
    std::printf("peak memory (tree): %.1f MiB before, %.1f after pass 1, %.1f after pass %d\n",
                peakBefore, run.peakAfterFirstPass, run.peakAfterLastPass, passes);
    std::printf("peak memory (full, %s): %.1f MiB after pass 1, %.1f after pass %d\n",
                zipped ? "zip" : "file", fullZip.peakAfterFirstPass, fullZip.peakAfterLastPass,
                passes);
    std::printf("TZ was %s\n", tzWasSet ? "set" : "not set");
    return 0;
}
