/*
 * Checks the word lists and output paths, computes the key words of the texts with a batch-running
 * holder, and prints what each text gave. Control goes from RunRoad through run and prepare to
 * computeSlice, called in this process or, by computeInWorkers, in worker processes. The timing
 * reader and TRoadHolder share one TRoad: the reader notes which text was read last, and
 * SaveToFile relies on that to find the result it fills in. What a worker learns comes back only
 * as a serialized report, so writing and reading must follow the same field order. run then turns
 * the joined outcome into messages, the table, the zip and the exit status.
 */
#include "road.h"

#include <signal.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/holder/holder_batch.h"
#include "foundation/holder/holder_text_export.h"
#include "foundation/lists/stats_list.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/interrupts.h"
#include "platform/runtime/maths_routines.h"
#include "platform/runtime/worker_processes.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/file_identity.h"
#include "platform/stream/sync_group.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/zip_names.h"
#include "prominor_stuff/prominor_holder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The CPU time this thread has used, in seconds: a phase's own work, whatever else the
// machine runs meanwhile.
double cpuSeconds() {
    // This clock counts the calling thread only, so two readings that are subtracted from each
    // other must be taken on the same thread.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The larger of the two peaks, not their sum: 300 MiB here and 500 MiB in the largest worker give
// 500 MiB. Children count only once they have ended and been waited for.
long peakKiB() {
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);                // the largest worker process's
    return std::max(self.ru_maxrss, children.ru_maxrss);  // KiB on Linux
}

// What one text gave.
struct TTextResult {
    // prepare sets these three paths before any computing, so a worker's report leaves them out.
    std::string input, kws, txt;
    // These turn true in this order as a text moves along; printResults chooses the row from the
    // first of them that is missing.
    bool attempted = false, read = false, made = false, saved = false, exported = false;
    bool workerLost = false;  // its worker process failed before it could tell
    int64_t textTokens = 0, refTokens = 0;
    int32_t keyWords = 0;
    double readS = 0, compareS = 0, plotS = 0, saveS = 0, exportS = 0;
    double readCpuS = 0, compareCpuS = 0;  // the same two phases in CPU time
    // In KiB, taken after the export. It is the process's peak so far, so it never falls from one
    // text to the next in the same process.
    long peak = 0;
    std::string error;
};

// The run's shared state: which text is being handled and when its phases began.
struct TRoad {
    TOptions opt;
    // One entry per text in command-line order; that index is also what byName, current, the
    // stopper and the workers' shares use.
    std::vector<TTextResult> results;
    // Keyed by the path exactly as it is handed to ComputeKWs; another spelling of the same file
    // would not be found.
    std::map<std::u16string, size_t> byName;
    TFileIdentitySet inputs;       // the reference and the text lists
    TFileIdentitySet sourceTexts;  // the texts the lists saved so far were made from
    // The index of the text read last, SIZE_MAX when there is none.
    size_t current = SIZE_MAX;
    // The end of the last text's read, from which its comparing time is counted.
    Clock::time_point phaseStart;
    double phaseStartCpu = 0;
    bool referenceSeen = false;
    bool stopped = false;      // a text none of whose words is in the reference stopped it
    bool interrupted = false;  // a signal stopped it
    bool referenceRead = false;
    double referenceS = 0;
    // Raised by fail; anything above 0 makes the exit status 1 unless a signal ended the run.
    int failures = 0;
};

// Times the reads of the reference and of each text; the first read is the reference.
class TTimingReader : public Kw_compute_run::IKWWordListReader {
public:
    TTimingReader(Kw_compute_run::IKWWordListReader& inner, TRoad& road)
        : fInner(inner), fRoad(road) {}
    bool ReadWordListFile(const std::u16string& name,
                          Kw_compute_run::TKWReadWordList& out) override {
        const Clock::time_point t0 = Clock::now();
        const double c0 = cpuSeconds();
        const bool ok = fInner.ReadWordListFile(name, out);
        const double c1 = cpuSeconds();
        const Clock::time_point t1 = Clock::now();
        // A first read that fails still counts as the reference's, so the next one is booked to a
        // text.
        if (!fRoad.referenceSeen) {
            fRoad.referenceSeen = true;
            fRoad.referenceRead = ok;
            fRoad.referenceS = seconds(t1 - t0);
            return ok;
        }
        // A name that is not one of the texts resets current, so that SaveToFile refuses the list
        // instead of putting it under the text before.
        const auto it = fRoad.byName.find(name);
        fRoad.current = it == fRoad.byName.end() ? SIZE_MAX : it->second;
        if (fRoad.current != SIZE_MAX) {
            TTextResult& r = fRoad.results[fRoad.current];
            r.attempted = true;
            r.read = ok;
            r.readS = seconds(t1 - t0);
            r.readCpuS = c1 - c0;
        }
        // Comparing starts where reading ended, so no time is counted in both phases.
        fRoad.phaseStart = t1;
        fRoad.phaseStartCpu = c1;
        return ok;
    }
    // Passed on untimed, and without changing the current text.
    bool ReadWordListStream(const TCheckSignature& h, TVMStream& rest,
                            Kw_compute_run::TKWReadWordList& out) override {
        return fInner.ReadWordListStream(h, rest, out);
    }
    bool IsSuiteToolFile(const std::u16string& name) override {
        return fInner.IsSuiteToolFile(name);
    }

private:
    // Only references are kept, so the inner reader and the road must outlive this object.
    Kw_compute_run::IKWWordListReader& fInner;
    TRoad& fRoad;
};

bool exportWithHeadings(T_WholeProminorHolder& h, const std::string& target, std::string& why) {
    return Holder_exports::SaveListAsTXTUnderHeadings(h, *h.KWList(), target, why);
}

// The key-words holder whose batch saves become the road's save and export of a list.
class TRoadHolder : public T_WholeProminorHolder {
public:
    explicit TRoadHolder(TRoad& road)
        : T_WholeProminorHolder(nullptr, nullptr, nullptr, nullptr), fRoad(road) {}

    // The batch save of the list just made (fname: its file in the batch folder).
    bool SaveToFile(const std::u16string& fname, int32_t, int32_t, int32_t) override {
        // Both clocks are read before anything else, to keep the checks and the save out of the
        // comparing time.
        const double c0 = cpuSeconds();
        const Clock::time_point t0 = Clock::now();
        if (fRoad.current == SIZE_MAX) return false;
        TTextResult& r = fRoad.results[fRoad.current];
        // Set before any step that can fail: a list that could not be saved then still gets its
        // row of figures and its error, not "no key words".
        r.made = true;
        r.plotS = LastPlotSeconds;
        // The plot falls between the read and this call, so it is taken off: a read that ended at
        // 10.0 s, a call at 10.9 s and a plot of 0.2 s give 0.7 s. The floor of 0 keeps a small
        // mismatch between measurements from showing as negative time.
        r.compareS = std::max(0.0, seconds(t0 - fRoad.phaseStart) - r.plotS);
        r.compareCpuS = std::max(0.0, c0 - fRoad.phaseStartCpu - LastPlotCpuSeconds);
        const TVM_prominor_settings_type32 s = KWSettings();
        r.textTokens = s.text_tokens;
        // When the settings carry the "not known" marker instead of a count, the computed total is
        // reported.
        r.refTokens =
            s.ref_tokens == Maths_routines::kTokensNotKnown ? s.computed_tokens : s.ref_tokens;
        r.keyWords = KWList()->Count();

        // After a signal no further list is written; error stays empty, so this is not counted as
        // a failure.
        if (Interrupts::Interrupted()) return false;
        // prepare cannot test this, because the names of the source texts are known only from the
        // finished list's statistics.
        if (const std::string text = sourceTextAmong({r.kws, r.txt}); !text.empty()) {
            r.error = text + " is a text " + fs::path(r.input).filename().string() +
                      " was made from; it is never written over (choose another --out)";
            return false;
        }
        // The list goes to the path prepare chose; fname is used only for the second save, when a
        // zip is wanted.
        r.saved = T_WholeProminorHolder::SaveToFile(Utf8ToU16(r.kws), 0, 0, 0);
        const Clock::time_point t1 = Clock::now();
        r.saveS = seconds(t1 - t0);
        if (!r.saved) r.error = "cannot save " + r.kws + ": " + LastError();
        std::string why;
        // The export is tried only after a good save, so an error about the .kws file is never
        // replaced by one about the .txt file.
        r.exported = r.saved && exportWithHeadings(*this, r.txt, why);
        r.exportS = seconds(Clock::now() - t1);
        if (r.saved && !r.exported) r.error = "cannot export " + r.txt + ": " + why;
        r.peak = peakKiB();
        if (!r.saved || !r.exported) return false;
        if (fRoad.opt.batchZip.empty()) return true;
        // The batch folder gets the list too, for the zip (saved again: the file in --out
        // takes its name only when its sync group names it).
        if (!T_WholeProminorHolder::SaveToFile(fname, 0, 0, 0)) {
            r.error = "cannot save " + r.kws + " for the zip: " + LastError();
            return false;
        }
        return true;
    }

private:
    // The first of targets that is a file the list's texts were read from (the text, or
    // the zip archive it is in); "" none.
    std::string sourceTextAmong(std::initializer_list<std::string> targets) const {
        // The set is shared by the run and keeps growing, so a target is also refused when it is a
        // source of an earlier list. The method can be const because fRoad is a reference.
        TFileIdentitySet& texts = fRoad.sourceTexts;
        const TVMStatsList* stats = KWList() ? KWList()->fKWStats.get() : nullptr;
        // A null entry ends the loop. Without a list or its statistics the loop does not run, and
        // the targets are tested against what was gathered before and the inputs.
        for (int32_t i = 0; stats && stats->Entry(i); ++i) {
            const std::u16string name = stats->Entry(i)->FullName();
            texts.Add(U16ToUtf8(
                Zip_utils::IsZipEntryName(name) ? Zip_utils::SplitZipName(name).archive : name));
        }
        for (const std::string& t : targets)
            if (texts.Holds(t) || fRoad.inputs.Holds(t)) return t;
        return {};
    }

    TRoad& fRoad;
};

// Reports and counts but does not stop anything; callers that must not go on test failures
// themselves.
void fail(TRoad& road, const std::string& what) {
    std::fprintf(stderr, "keywords_road: %s\n", what.c_str());
    ++road.failures;
}

// Inputs and outputs, checked before anything is computed.
bool prepare(TRoad& road) {
    // Goes on after a failure so that one run shows all the complaints; the output folder is made
    // only when there are none.
    const TOptions& o = road.opt;
    // With an error code the file tests do not throw: a path that cannot be examined simply counts
    // as not there.
    std::error_code ec;
    if (!fs::is_regular_file(o.reference, ec)) fail(road, "no reference word list " + o.reference);
    if (fs::exists(o.outDir, ec) && !fs::is_directory(o.outDir, ec))
        fail(road, o.outDir + " is not a folder");
    // The reference and all the texts go in before any output is tested, so the first text's
    // outputs are also checked against the last text.
    road.inputs.Add(o.reference);
    for (const std::string& t : o.texts) road.inputs.Add(t);
    std::set<std::string> stems;
    for (const std::string& t : o.texts) {
        TTextResult r;
        r.input = t;
        // The order matters: the later tests need a file that exists. fs::equivalent compares the
        // files themselves, so a link to the reference or another spelling of its path is caught
        // too.
        if (!fs::is_regular_file(t, ec))
            fail(road, "no text word list " + t);
        else if (Zip_utils::IsAZipFile(t))
            fail(road, t + ": a zip of word lists; give its word lists one by one");
        else if (fs::equivalent(t, o.reference, ec))
            fail(road, t + " is the reference word list");
        // The folder is dropped, so a/x.lst and b/x.lst clash as x.kws. Only the last extension
        // goes: ch.1.lst gives ch.1.kws.
        const std::string stem = fs::path(t).stem().string();
        if (!stems.insert(stem).second)
            fail(road, "two texts would both be saved as " + stem + ".kws");
        r.kws = (fs::path(o.outDir) / (stem + ".kws")).string();
        r.txt = (fs::path(o.outDir) / (stem + ".txt")).string();
        for (const std::string& out : {r.kws, r.txt}) {
            // Tested before --force is looked at, so --force cannot lift it.
            if (road.inputs.Holds(out))
                fail(road, out + " is a word list this run reads; it is never written over");
            else if (!o.force && fs::exists(out, ec))
                fail(road, out + " exists (use --force to replace it)");
        }
        // Must come before the push_back, while the size is still the index this text will get.
        road.byName[Utf8ToU16(t)] = road.results.size();
        road.results.push_back(r);
    }
    if (!o.batchZip.empty() && road.inputs.Holds(o.batchZip))
        fail(road, o.batchZip + " is a word list this run reads; it is never written over");
    else if (!o.batchZip.empty() && !o.force && fs::exists(o.batchZip, ec))
        fail(road, o.batchZip + " exists (use --force to replace it)");
    if (road.failures != 0) return false;
    fs::create_directories(o.outDir, ec);
    // The error of create_directories is passed over; what counts is whether the folder is there
    // now.
    if (!fs::is_directory(o.outDir, ec)) fail(road, "cannot make the output folder " + o.outDir);
    return road.failures == 0;
}

// The user's key-words settings with this run's overrides, kept in memory only.
void applyOverrides(const TOptions& o) {
    // Turned off before the settings are changed, so that the overrides are not saved as the
    // user's own.
    Velbuf::Library().SetAutoSave(false);
    TVM_prominor_settings_type32 s{};
    Velbuf::GetProminorSettings(kToolProminor, s);
    if (o.maxP) s.max_p_value = *o.maxP;
    // The narrowing loses nothing, because parse accepts at most INT16_MAX.
    if (o.minFreq) s.min_freq = static_cast<int16_t>(*o.minFreq);
    if (o.maxWanted) s.max_wanted = *o.maxWanted;
    // The option and the field have opposite senses: --negatives yes stores 0, meaning not
    // excluded.
    if (o.negatives) s.negatives_excluded = *o.negatives ? 0 : 1;
    Velbuf::SetProminorSettings(kToolProminor, s);
    Holder_exports::ExportAllColumns();
}

void printSettings(const TOptions& o) {
    // Read back from the settings in force, so values that no option overrode are shown as well.
    TVM_prominor_settings_type32 s{};
    Velbuf::GetProminorSettings(kToolProminor, s);
    std::printf(
        "reference   %s\nsettings    max p %g, min freq %d, max wanted %lld, negatives %s\n",
        o.reference.c_str(), static_cast<double>(s.max_p_value), s.min_freq,
        std::llabs(static_cast<long long>(s.max_wanted)),
        s.negatives_excluded ? "excluded" : "kept");
}

// The text whose words none is in the reference stopped the run: say which, and that
// the texts after it were not compared.
void reportStop(TRoad& road, int64_t stopper) {
    // A text counts when its read was never booked. In one process, with five texts and a stop at
    // the second, the message speaks of 3 texts.
    int notCompared = 0;
    for (const TTextResult& r : road.results)
        if (!r.attempted) ++notCompared;
    // A stopper of -1 means the text is not known, and the message then says only "a text".
    const std::string which =
        stopper >= 0 ? road.results[static_cast<size_t>(stopper)].input : "a text";
    fail(road,
         which + ": none of its words is in the reference word list " + road.opt.reference +
             " (another language, or not the texts the reference was made for?); the run "
             "stopped there" +
             (notCompared == 0 ? std::string()
                               : " and the " + std::to_string(notCompared) + " text" +
                                     (notCompared == 1 ? " after it was" : "s after it were") +
                                     " not compared"));
}

// Takes its vector by value because nth_element reorders it. For 4, 1, 3, 2 the middle index is 2
// and holds 3; the largest value before it is 2, so the median is 2.5. An empty vector gives 0.
double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    if (v.size() % 2 == 1) return v[mid];
    return (v[mid] + *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid))) /
           2;
}

double meanOf(const std::vector<double>& v) {
    double sum = 0;
    for (double d : v) sum += d;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// Reading and comparing one text (the plot, save and export apart), as wall time and as
// the CPU time of the process that computed it: the mean and the median over the texts.
void printPerText(const TRoad& road) {
    std::vector<double> wall, cpu;
    for (const TTextResult& r : road.results) {
        // workerLost is tested as well as made, because a report that broke off may have filled in
        // some results before it failed.
        if (!r.made || r.workerLost) continue;
        wall.push_back((r.readS + r.compareS) * 1000);
        cpu.push_back((r.readCpuS + r.compareCpuS) * 1000);
    }
    if (wall.empty()) return;
    std::printf(
        "\nread + compare a text (%zu texts): mean %.3f ms, median %.3f ms; CPU time mean %.3f "
        "ms, median %.3f ms\n",
        wall.size(), meanOf(wall), medianOf(wall), meanOf(cpu), medianOf(cpu));
}

// Also counts failures, so the exit status must be worked out after this call.
void printResults(TRoad& road, double runS) {
    std::printf("read reference %.3f s\n\n", road.referenceS);
    std::printf("%-28s %12s %12s %9s %9s %9s %9s %9s %9s %10s\n", "text", "running", "ref running",
                "key words", "read s", "compare s", "plot s", "save s", "export s", "peak MiB");
    for (TTextResult& r : road.results) {
        const std::string name = fs::path(r.input).filename().string();
        // No failure is counted here: the stop, the signal or the lost worker has its own message.
        if (r.workerLost || (!r.attempted && (road.stopped || road.interrupted))) {
            std::printf("%-28s not compared\n", name.c_str());
        } else if (!r.read) {
            std::printf("%-28s not read\n", name.c_str());
            fail(road, r.input + ": not a word list that could be read");
        } else if (!r.made) {
            // The text was read but the batch never came to save a list for it; this is a valid
            // outcome, not a failure.
            std::printf("%-28s no key words (nothing saved)\n", name.c_str());
        } else {
            std::printf("%-28s %12lld %12lld %9d %9.3f %9.3f %9.3f %9.3f %9.3f %10.1f\n",
                        name.c_str(), static_cast<long long>(r.textTokens),
                        static_cast<long long>(r.refTokens), r.keyWords, r.readS, r.compareS,
                        r.plotS, r.saveS, r.exportS, static_cast<double>(r.peak) / 1024.0);
            if (!r.error.empty()) fail(road, r.error);
        }
    }
    printPerText(road);
    std::printf("\nwhole run %.3f s, peak memory %.1f MiB\n", runS,
                static_cast<double>(peakKiB()) / 1024.0);
}

// batchFolder adds the process number to this, and removeStaleBatchFolders takes it off again, so
// both must keep to the same form.
constexpr const char* kBatchFolderPrefix = "keywords_road_";

// Batch folders that runs ended by a crash or a kill left behind: those of processes
// that are gone.
void removeStaleBatchFolders() {
    std::error_code ec;
    // If the folder cannot be listed, the iterator is at its end at once and nothing is removed.
    for (const fs::directory_entry& e : fs::directory_iterator(Velmor_paths::my_temp_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(kBatchFolderPrefix, 0) != 0) continue;
        // keywords_road_4321 gives process 4321; keywords_road_43a is not a name batchFolder makes
        // and is left alone.
        const std::string digits = name.substr(std::strlen(kBatchFolderPrefix));
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        // For 0, kill would ask about the caller's process group, not one process. This run's own
        // number is left to batchFolder.
        if (pid <= 0 || pid == getpid()) continue;
        // Signal 0 sends nothing and only asks whether the process exists. Any error but ESRCH,
        // such as EPERM for another user's process, leaves the folder in place.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code rm;
        fs::remove_all(e.path(), rm);
    }
}

// The holder's batch folder: a fresh folder of our own in the private temporary folder.
std::string batchFolder() {
    const std::string root =
        Velmor_paths::my_temp_path() + kBatchFolderPrefix + std::to_string(getpid()) + "/";
    std::error_code ec;
    // An ended process may have had the same number, and the stale sweep skips that folder as this
    // run's own.
    fs::remove_all(root, ec);
    // Makes the root on the way to copy/. Without an error code a failure throws, and main reports
    // it with status 1.
    fs::create_directories(root + "copy/");
    return root;
}

// What computing a share of the texts gave, beside each text's result.
struct TSliceOutcome {
    bool referenceRead = false;
    double referenceS = 0;
    bool ok = true, insufficient = false, suspended = false;
    // An index into road.results, -1 when no text stopped the run.
    int64_t stopper = -1;  // the text that stopped the run
    std::string quiet;     // the last message the quiet dialogs took
    // Messages are handed back rather than passed to fail here, since a count raised in a worker
    // would not reach the parent.
    std::vector<std::string> failures;
    int32_t zipsAdded = 0;
};

// The key words of the texts of worker w of `workers`, by one holder as one batch; their
// results go into road.results.
TSliceOutcome computeSlice(TRoad& road, int32_t w, int32_t workers, const std::string& zipName) {
    const TOptions& o = road.opt;
    TRoadHolder holder(road);
    std::unique_ptr<Kw_compute_run::IKWWordListReader> inner = holder.NewWordlistHolderReader();
    TTimingReader reader(*inner, road);
    // Puts the clock in front of the holder's own reader, which still does the reading.
    holder.WordListReader = &reader;
    std::vector<std::u16string> names;
    // A worker is given all the names too and picks its share by index, so an index means the same
    // text in all processes.
    for (const std::string& t : o.texts) names.push_back(Utf8ToU16(t));
    if (workers > 1)
        holder.ComputeOnly = [w, workers](size_t i) {
            return Worker_processes::IsWorkersItem(static_cast<int64_t>(i), w, workers);
        };

    TSliceOutcome out;
    // The results reach the disk in groups: one sync for many files, each still whole.
    TSyncGroup group({o.outDir});
    // The sync group has to exist by now, because the lists are saved inside this call.
    const Kw_compute_run::TVMComputeResultRec r = holder.ComputeKWs(
        names, Utf8ToU16(o.reference), Utf8ToU16(zipName), 1, 0, kListTypeKeyWords, false);
    try {
        // Called even when the computation stopped early, so that the lists finished before the
        // stop still get their names.
        group.Finish();
    } catch (const std::exception& e) {
        out.failures.push_back(std::string("the results could not be put in place: ") + e.what());
    }
    out.referenceRead = road.referenceRead;
    out.referenceS = road.referenceS;
    out.ok = r.OK;
    out.insufficient = r.insufficient_texts;
    out.suspended = r.suspended;
    // The last text whose read was booked is taken as the one that stopped the run: if 0, 1 and 2
    // were attempted, the stopper is 2.
    for (size_t i = 0; r.suspended && i < road.results.size(); ++i)
        if (road.results[i].attempted) out.stopper = static_cast<int64_t>(i);
    out.quiet = U16ToUtf8(Vm_dialogs::LastQuietMessage());
    out.zipsAdded = holder.ZipsAdded();
    return out;
}

void writeResult(Worker_processes::TReportWriter& wr, const TTextResult& r) {
    // readResult takes the fields in exactly this order; a field added here must be added there at
    // the same place.
    for (bool b : {r.attempted, r.read, r.made, r.saved, r.exported}) wr.Int(b);
    wr.Int(r.textTokens);
    wr.Int(r.refTokens);
    wr.Int(r.keyWords);
    for (double d : {r.readS, r.compareS, r.plotS, r.saveS, r.exportS, r.readCpuS, r.compareCpuS})
        wr.Real(d);
    wr.Int(r.peak);
    wr.Text(r.error);
}

void readResult(Worker_processes::TReportReader& rd, TTextResult& r) {
    // The fields are filled in place, so a failure partway leaves the earlier ones set; the caller
    // then marks the text as lost.
    for (bool* b : {&r.attempted, &r.read, &r.made, &r.saved, &r.exported}) *b = rd.Int() != 0;
    r.textTokens = rd.Int();
    r.refTokens = rd.Int();
    r.keyWords = static_cast<int32_t>(rd.Int());
    for (double* d :
         {&r.readS, &r.compareS, &r.plotS, &r.saveS, &r.exportS, &r.readCpuS, &r.compareCpuS})
        *d = rd.Real();
    r.peak = static_cast<long>(rd.Int());
    r.error = rd.Text();
}

// The texts shared out among worker processes, each with its own holder and sync group;
// their outcomes joined as one batch's.
TSliceOutcome computeInWorkers(TRoad& road, int32_t workers, const std::string& zipName) {
    const size_t n = road.results.size();
    const std::vector<Worker_processes::TWorkerOutcome> outcomes =
        Worker_processes::Run(workers, [&](int32_t w) {
            // This runs in the worker, and what it changes in road stays there; the report must
            // carry whatever the parent needs.
            const TSliceOutcome s = computeSlice(road, w, workers, zipName);
            Worker_processes::TReportWriter wr;
            for (bool b : {s.referenceRead, s.ok, s.insufficient, s.suspended}) wr.Int(b);
            wr.Real(s.referenceS);
            wr.Int(s.stopper);
            wr.Text(s.quiet);
            wr.Int(static_cast<int64_t>(s.failures.size()));
            for (const std::string& f : s.failures) wr.Text(f);
            for (size_t i = 0; i < n; ++i)
                if (Worker_processes::IsWorkersItem(static_cast<int64_t>(i), w, workers))
                    writeResult(wr, road.results[i]);
            return wr.Bytes();
        });
    TSliceOutcome all;
    // Starts true because the workers' answers are joined with "and".
    all.referenceRead = true;
    for (size_t w = 0; w < outcomes.size(); ++w) {
        const int32_t wi = static_cast<int32_t>(w);
        try {
            // Thrown so that a failed worker and an unreadable report are handled by the same
            // catch.
            if (!outcomes[w].ok) throw Worker_processes::EReportCut(outcomes[w].why);
            Worker_processes::TReportReader rd(outcomes[w].report);
            // Declarators are evaluated left to right, so these reads keep the order in which the
            // worker wrote the flags.
            const bool refRead = rd.Int() != 0, ok = rd.Int() != 0;
            const bool insufficient = rd.Int() != 0, suspended = rd.Int() != 0;
            const double refS = rd.Real();
            const int64_t stopper = rd.Int();
            const std::string quiet = rd.Text();
            for (int64_t k = rd.Int(); k > 0; --k) all.failures.push_back(rd.Text());
            // Both sides choose the texts with IsWorkersItem in rising order, which is how a
            // result finds its text without an index in the report.
            for (size_t i = 0; i < n; ++i)
                if (Worker_processes::IsWorkersItem(static_cast<int64_t>(i), wi, workers))
                    readResult(rd, road.results[i]);
            all.referenceRead = all.referenceRead && refRead;
            // The workers read the reference side by side, so the longest read counts: 2.1 s and
            // 2.4 s give 2.4 s.
            all.referenceS = std::max(all.referenceS, refS);
            all.ok = all.ok && ok;
            all.insufficient = all.insufficient || insufficient;
            // The earliest stopper wins: 6 from one worker and 3 from another give 3.
            // all.suspended must be updated after this line, or the initial -1 would pass for the
            // smallest.
            if (suspended && (!all.suspended || stopper < all.stopper)) all.stopper = stopper;
            all.suspended = all.suspended || suspended;
            // Only the first message is kept, so the same one from several workers is printed
            // once.
            if (all.quiet.empty()) all.quiet = quiet;
        } catch (const std::exception& e) {
            all.ok = false;
            all.failures.push_back(e.what());
            // The whole share is marked, including results that were read before the report
            // failed.
            for (size_t i = 0; i < n; ++i)
                if (Worker_processes::IsWorkersItem(static_cast<int64_t>(i), wi, workers))
                    road.results[i].workerLost = true;
        }
    }
    // run and printResults look for these in road, where the timing reader puts them when there is
    // one process.
    road.referenceRead = all.referenceRead;
    road.referenceS = all.referenceS;
    return all;
}

int run(TRoad& road) {
    const TOptions& o = road.opt;
    Velbuf::SetupVelbufSharing(kToolProminor);
    Velmor_paths::MakePrivateTempFolder();
    Interrupts::InstallInterruptHandlers();
    removeStaleBatchFolders();
    Vm_dialogs::SetQuietMode(true);
    // Comes before the settings are overridden and the batch folder is made, so a refused run has
    // neither to undo.
    if (!prepare(road)) return 1;
    applyOverrides(o);
    printSettings(o);

    const std::string folder = batchFolder();
    Holder_batch::ResetBatchProcedures();
    // A reference to the shared record, so the fields set here are the ones the batch works with;
    // the reset must come first or it would clear them.
    TBatchProceduresRec& b = Holder_batch::Batch_Procedures();
    b.BatchRootFolder = Utf8ToU16(folder);
    b.BatchRootCopyTo = Utf8ToU16(folder + "copy/");
    b.Zip_Too = !o.batchZip.empty();
    // The holder gets only the file name, all.zip for out/all.zip; the zip is built in the batch
    // folder and moved to its path at the end.
    const std::string zipName = o.batchZip.empty() ? "" : fs::path(o.batchZip).filename().string();

    // One process also keeps sourceTexts and the count of zip entries in this memory, where the
    // zip step below needs them.
    const int32_t workers = o.batchZip.empty() ? Worker_processes::WorkersFor(
                                                     static_cast<int64_t>(o.texts.size()), o.jobs)
                                               : 1;  // one holder makes the batch zip
    const Clock::time_point t0 = Clock::now();
    const TSliceOutcome r =
        workers == 1 ? computeSlice(road, 0, 1, zipName) : computeInWorkers(road, workers, zipName);
    for (const std::string& why : r.failures) fail(road, why);
    const double runS = seconds(Clock::now() - t0);

    std::error_code ec;
    // Handled before the other outcomes, so that a signal is not also reported as an unread
    // reference or an unfinished computation.
    if (Interrupts::Interrupted()) {  // what the run made so far is kept; the rest is gone
        road.interrupted = true;
        fs::remove_all(folder, ec);
        std::fprintf(stderr,
                     "keywords_road: stopped; the texts after the last saved one were "
                     "not compared\n");
        if (road.referenceRead) printResults(road, runS);
        return Interrupts::InterruptExitCode();
    }
    if (!road.referenceRead)
        fail(road, o.reference + ": the reference word list could not be read");
    if (r.insufficient) fail(road, "the first text or the reference word list is missing");
    // Must be set before printResults, which uses it to tell "not compared" from "not read".
    road.stopped = r.suspended;
    if (r.suspended) reportStop(road, r.stopper);
    // The general message is for a failure that none of the more exact messages above has
    // explained.
    if (!r.ok && road.referenceRead && !r.insufficient && !r.suspended)
        fail(road, "the computation did not finish");
    if (!r.quiet.empty()) std::fprintf(stderr, "keywords_road: %s\n", r.quiet.c_str());
    if (road.referenceRead) printResults(road, runS);
    if (!o.batchZip.empty() && road.referenceRead) {
        const std::string made =
            folder + U16ToUtf8(Holder_batch::Batch_Procedures().ZipShortFilename);
        // prepare could test the zip path only against the word lists; the texts behind them are
        // known only now.
        if (road.sourceTexts.Holds(o.batchZip)) {
            fail(road, o.batchZip + " is a text the word lists were made from; it is never " +
                           "written over");
        } else if (!fs::exists(made, ec)) {
            fail(road, "no batch zip was written");
        } else {
            fs::rename(made, o.batchZip, ec);
            if (ec) {  // another file system: copy, then remove
                ec.clear();
                fs::copy_file(made, o.batchZip, fs::copy_options::overwrite_existing, ec);
                if (ec) fail(road, "cannot write " + o.batchZip + ": " + ec.message());
            }
            // ec holds the result of the rename or, where that failed, of the copy.
            if (!ec) std::printf("batch zip   %s (%d entries)\n", o.batchZip.c_str(), r.zipsAdded);
        }
    }
    // Also takes away the zip that was copied rather than moved.
    fs::remove_all(folder, ec);
    return road.failures == 0 ? 0 : 1;
}

}  // namespace

int RunRoad(const TOptions& options) {
    TRoad road;
    road.opt = options;
    return run(road);
}
