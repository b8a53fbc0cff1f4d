// velmorian-wordlist: makes word-list files (.lst) from plain texts with the program's own
// word-list code, in place of the suite's word-list tool. One list of all the texts
// (-o, e.g. a reference corpus) or one list per text (--each). Usage: WordlistToolUsage().
// The user's settings are read and never written.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console_ports.h"
#include "foundation/text_reading/buffer_settings.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/interrupts.h"
#include "platform/runtime/worker_processes.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/sync_group.h"
#include "wordlist_making.h"
#include "wordlist_targets.h"
#include "wordlist_tool_options.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Prints and hands back status 1, for use in a return statement; callers that must go on, such as
// tell(), ignore the result.
int fail(const std::string& what) {
    std::fprintf(stderr, "velmorian-wordlist: %s\n", what.c_str());
    return kExitFailed;
}

// A signal stopped the run: what it was making is gone (MakeAndSaveWordlist leaves
// nothing behind); lists finished before it stay.
int stopped() {
    std::fprintf(stderr, "velmorian-wordlist: stopped; the list being made was not saved\n");
    return Interrupts::InterruptExitCode();
}

// Gathers what the run reads, so CheckTargets can hold the output names against it.
TRunInputs runInputs(const TToolChosenTexts& texts) {
    TRunInputs in;
    in.files = texts.InputFiles();
    in.folders = texts.InputFolders();
    return in;
}

// A folder that exists already is no error: create_directories then returns false without setting
// ec, so its result is ignored and ec with is_directory decides.
bool makeFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        error = dir + ": cannot make this folder";
        return false;
    }
    return true;
}

void reportMade(const std::string& path, const TMadeWordlist& made) {
    std::printf("%s: %d entries, %lld running words, %d text%s\n", path.c_str(), made.entries,
                static_cast<long long>(made.running_words), made.texts, made.texts == 1 ? "" : "s");
    // Without the flush the line would wait in the buffer when stdout is a pipe or a file.
    std::fflush(stdout);
}

// Targets are settled and checked before the list is made, so a refused name costs no work.
int runOneList(const TWordlistToolOptions& o, TToolChosenTexts& texts, TConsoleStatusBar& bar) {
    std::string out, error;
    if (!OneListTarget(o.output, out, error)) return fail(error);
    std::vector<std::string> targets{out};
    if (!o.exportText.empty()) targets.push_back(o.exportText);
    if (!CheckTargets(targets, runInputs(texts), o.force, error)) return fail(error);
    bar.SetLabel(texts.FileCount() == 1 ? "1 text" : std::to_string(texts.FileCount()) + " texts");
    TMadeWordlist made;
    const bool ok = MakeAndSaveWordlist(texts, out, o.exportText, made, error);
    bar.EndLine();
    // Tested before ok: an interrupted run also returns false, and would otherwise be reported as
    // an ordinary failure with the wrong exit status.
    if (Interrupts::Interrupted()) return stopped();
    if (!ok) return fail(out + ": " + error);
    reportMade(out, made);
    if (!o.exportText.empty()) std::printf("%s: export of %s\n", o.exportText.c_str(), out.c_str());
    return 0;
}

// What one text of a run of one list per text gave.
struct TEachText {
    // tried stays false for a text the run never reached or was stopped in; such a text is neither
    // reported nor counted as a failure.
    bool tried = false, ok = false;
    bool told = false;  // reported as it was made
    TMadeWordlist made;
    std::string error;
};

struct TEachOutcome {
    std::vector<TEachText> texts;
    bool stopped = false;  // a signal stopped the run
    // Carried in the outcome because a worker's own note of it ends with the worker process.
    int32_t codePage = 0;  // the code page 8-bit texts were read in, 0 none
    std::vector<std::string> failures;
};

void tell(const TToolChosenTexts& texts, const std::vector<std::string>& lists, int32_t i,
          const TEachText& t) {
    if (t.ok)
        reportMade(lists[static_cast<size_t>(i)], t.made);
    else if (t.tried)
        fail(texts.DisplayName(i) + ": " + t.error);
}

// The lists of the texts of worker w of `workers`. With a progress bar (one process) each
// text is reported as it is made.
TEachOutcome makeShare(const TWordlistToolOptions& o, TToolChosenTexts& texts,
                       const std::vector<std::string>& lists,
                       const std::vector<std::string>& exports, int32_t w, int32_t workers,
                       TConsoleStatusBar* bar) {
    TEachOutcome out;
    // One slot for each text of the run, not just for this worker's share, so that i means the
    // same text in texts, lists, exports and out.texts. The slots of other workers stay untried.
    out.texts.resize(static_cast<size_t>(texts.FileCount()));
    // The lists reach the disk in groups: one sync for many files, each still whole.
    TSyncGroup group({o.output, o.exportText});
    for (int32_t i = 0; i < texts.FileCount(); ++i) {
        if (!Worker_processes::IsWorkersItem(i, w, workers)) continue;
        // Looks for a signal before starting another text; the rest of the share then stays
        // untried.
        if (Interrupts::Interrupted()) break;
        if (bar)
            bar->SetLabel("text " + std::to_string(i + 1) + " of " +
                          std::to_string(texts.FileCount()) + ": " + texts.OutputStem(i));
        // The word list is made from a collection holding this single text, which lives until the
        // end of this round of the loop.
        std::unique_ptr<TToolChosenTexts> one = texts.OnlyText(i);
        TEachText& t = out.texts[static_cast<size_t>(i)];
        const std::string exportPath = exports.empty() ? "" : exports[static_cast<size_t>(i)];
        t.tried = true;
        t.ok =
            MakeAndSaveWordlist(*one, lists[static_cast<size_t>(i)], exportPath, t.made, t.error);
        // The progress line must be closed before tell() prints the result.
        if (bar) bar->EndLine();
        if (Interrupts::Interrupted()) {
            // The signal cut this text short, so it is marked as not tried; otherwise it would be
            // told as a text that gave no list.
            t.tried = t.ok = false;
            break;
        }
        if (bar) {
            tell(texts, lists, i, t);
            t.told = true;
        }
    }
    out.stopped = Interrupts::Interrupted();
    if (!out.stopped) {
        try {
            // ok so far means that the list was written within the group; a failure to finish the
            // group concerns the whole share. It therefore goes into failures and the outcomes of
            // the texts are still returned.
            group.Finish();
        } catch (const std::exception& e) {
            out.failures.push_back(std::string("the word lists could not be put in place: ") +
                                   e.what());
        }
    }
    out.codePage = Buffer_settings::EightBitCodePageUsed();
    return out;
}

// The texts shared out among worker processes; their outcomes joined in the texts' order.
TEachOutcome makeInWorkers(const TWordlistToolOptions& o, TToolChosenTexts& texts,
                           const std::vector<std::string>& lists,
                           const std::vector<std::string>& exports, int32_t workers) {
    using Worker_processes::IsWorkersItem;
    // Each worker makes its share and returns it as bytes, since nothing it stores in memory
    // reaches this process. The null bar keeps workers off the progress line and leaves told
    // false, so runEachText reports their texts afterwards.
    const std::vector<Worker_processes::TWorkerOutcome> outcomes =
        Worker_processes::Run(workers, [&](int32_t w) {
            const TEachOutcome s = makeShare(o, texts, lists, exports, w, workers, nullptr);
            Worker_processes::TReportWriter wr;
            // The report has no field names: the order is stopped, code page, number of failures,
            // the failures, then six values for each text of the share. The reading loop below
            // must change together with this one.
            wr.Int(s.stopped);
            wr.Int(s.codePage);
            wr.Int(static_cast<int64_t>(s.failures.size()));
            for (const std::string& f : s.failures) wr.Text(f);
            for (int32_t i = 0; i < texts.FileCount(); ++i) {
                // Writer and reader skip by the same test with the same worker count, so the
                // text's index need not be sent.
                if (!IsWorkersItem(i, w, workers)) continue;
                const TEachText& t = s.texts[static_cast<size_t>(i)];
                wr.Int(t.tried);
                wr.Int(t.ok);
                wr.Int(t.made.entries);
                wr.Int(t.made.running_words);
                wr.Int(t.made.texts);
                wr.Text(t.error);
            }
            return wr.Bytes();
        });
    TEachOutcome all;
    all.texts.resize(static_cast<size_t>(texts.FileCount()));
    for (size_t w = 0; w < outcomes.size(); ++w) {
        const int32_t wi = static_cast<int32_t>(w);
        try {
            // A worker that failed takes the same way out as a report that ends too early: its
            // reason becomes a failure and the next worker's report is still read. Texts already
            // taken from a cut report keep their outcome.
            if (!outcomes[w].ok) throw Worker_processes::EReportCut(outcomes[w].why);
            Worker_processes::TReportReader rd(outcomes[w].report);
            // rd.Int() stands first on purpose. With all.stopped in front, a true value would skip
            // the read and every later value of this report would be taken from the wrong place.
            all.stopped = (rd.Int() != 0) || all.stopped;
            // 0 means that this worker used no 8-bit code page and must not wipe out another's;
            // among several others the last one read is kept.
            if (const int64_t cp = rd.Int(); cp != 0) all.codePage = static_cast<int32_t>(cp);
            for (int64_t k = rd.Int(); k > 0; --k) all.failures.push_back(rd.Text());
            for (int32_t i = 0; i < texts.FileCount(); ++i) {
                if (!IsWorkersItem(i, wi, workers)) continue;
                TEachText& t = all.texts[static_cast<size_t>(i)];
                t.tried = rd.Int() != 0;
                t.ok = rd.Int() != 0;
                t.made.entries = static_cast<int32_t>(rd.Int());
                t.made.running_words = rd.Int();
                t.made.texts = static_cast<int32_t>(rd.Int());
                t.error = rd.Text();
            }
        } catch (const std::exception& e) {
            all.failures.push_back(e.what());
        }
    }
    return all;
}

// Prepares the names, makes the lists here or in workers, then reports. Both ways give a
// TEachOutcome in the texts' order, so the reporting below does not depend on how the work was
// shared.
int runEachText(const TWordlistToolOptions& o, TToolChosenTexts& texts, TConsoleStatusBar& bar) {
    std::string error;
    if (!makeFolder(o.output, error)) return fail(error);
    if (!o.exportText.empty() && !makeFolder(o.exportText, error)) return fail(error);
    std::vector<std::string> lists, exports, targets;
    for (int32_t i = 0; i < texts.FileCount(); ++i) {
        const std::string stem = texts.OutputStem(i);
        // For a text with the stem "emma" and the output folder "out" this gives out/emma.lst.
        // lists[i] belongs to text i, and so does exports[i] unless exports is empty, which
        // makeShare reads as no export wanted.
        lists.push_back((fs::path(o.output) / (stem + ".lst")).string());
        targets.push_back(lists.back());
        if (!o.exportText.empty()) {
            exports.push_back((fs::path(o.exportText) / (stem + ".txt")).string());
            targets.push_back(exports.back());
        }
    }
    // One call covers the names of the whole run before the first list is made.
    if (!CheckTargets(targets, runInputs(texts), o.force, error)) return fail(error);
    const int32_t workers = Worker_processes::WorkersFor(texts.FileCount(), o.jobs);
    TEachOutcome all;
    if (workers == 1) {
        all = makeShare(o, texts, lists, exports, 0, 1, &bar);
    } else {
        bar.SetLabel(std::to_string(texts.FileCount()) + " texts in " + std::to_string(workers) +
                     " processes");
        all = makeInWorkers(o, texts, lists, exports, workers);
        bar.EndLine();
    }
    // Notes the workers' code page in this process, where run() asks for it through
    // TellEightBitCodePage.
    if (all.codePage != 0) Buffer_settings::NoteEightBitCodePage(all.codePage);
    int failures = 0;
    for (int32_t i = 0; i < texts.FileCount(); ++i) {
        const TEachText& t = all.texts[static_cast<size_t>(i)];
        // In a single process the text was told as it was made; it still counts below if it
        // failed.
        if (!t.told) tell(texts, lists, i, t);
        if (t.tried && !t.ok) ++failures;
    }
    // A stop outranks the other results and sets the exit status. Failures of a group or worker
    // come next, and the count of failed texts last.
    if (all.stopped || Interrupts::Interrupted()) return stopped();
    for (const std::string& why : all.failures) fail(why);
    if (!all.failures.empty()) return kExitFailed;
    // With 2 failures among 7 texts this prints "2 of 7 texts gave no word list" and returns 1,
    // although lists were made for the others.
    if (failures > 0) {
        return fail(std::to_string(failures) + " of " + std::to_string(texts.FileCount()) +
                    " texts gave no word list");
    }
    return 0;
}

// The terminal in place of the window: progress line and messages on stderr. Installed
// for the run and taken away at its end.
class TConsoleSession {
public:
    // The global progress has to be created before Progress() is used. bar is declared before
    // dialogs, so it is constructed first and destroyed last, which dialogs needs because it keeps
    // a pointer to it.
    explicit TConsoleSession(bool showProgress)
        : bar(showProgress ? stderr : nullptr), dialogs(&bar) {
        Vm_dialogs::SetDialogs(&dialogs);
        Velmor_minimal_progress::CreateGlobalProgress();
        Velmor_minimal_progress::Progress()->SetProgressStatusBar(&bar);
        Velmor_minimal_progress::Progress()->ClearAllAndShow(TPoint32{}, AtTool);
    }
    ~TConsoleSession() {
        // Takes the bar away from the reporter before the reporter is freed; afterwards no global
        // refers to the members that are about to go.
        Velmor_minimal_progress::Progress()->SetProgressStatusBar(nullptr);
        Velmor_minimal_progress::FreeGlobalProgress();
        Vm_dialogs::SetDialogs(nullptr);
    }
    // The globals hold the addresses of bar and dialogs, so a copy would not be the object they
    // point to.
    TConsoleSession(const TConsoleSession&) = delete;
    TConsoleSession& operator=(const TConsoleSession&) = delete;

    TConsoleStatusBar bar;
    TConsoleDialogs dialogs;
};

int run(const TWordlistToolOptions& o) {
    // The user's settings, read once; the tool changes them only in memory.
    Velbuf::SetupVelbufSharing(kToolWordlist);
    Velbuf::Library().SetAutoSave(false);
    Velmor_paths::MakePrivateTempFolder();
    Interrupts::InstallInterruptHandlers();
    // With --quiet's flag set, or stderr not a terminal, the bar has no output; dialogs still
    // writes its messages. The session starts before inputs are added, so messages raised while
    // adding them reach stderr too.
    TConsoleSession session(!o.quiet && ::isatty(STDERR_FILENO));

    TToolChosenTexts texts;
    std::string error;
    for (const std::string& in : o.inputs) {
        const int32_t refusedBefore = texts.ZipEntriesRefused();
        const bool added = texts.AddInput(in, o.mask, o.subFolders, error);
        // The counter runs over all inputs, so the difference belongs to this one: 2 before and 5
        // after means 3 refused here. It is printed before the test of added, so it also appears
        // when the input as a whole is turned down.
        if (const int32_t refused = texts.ZipEntriesRefused() - refusedBefore; refused > 0) {
            std::fprintf(stderr, "velmorian-wordlist: %s: %d %s refused: unsafe names\n",
                         in.c_str(), refused, refused == 1 ? "entry" : "entries");
        }
        // The first unusable input ends the run before any list is made.
        if (!added) return fail(error);
    }
    const int code = o.mode == TWordlistToolOptions::Mode::OneList
                         ? runOneList(o, texts, session.bar)
                         : runEachText(o, texts, session.bar);
    // Reached after a failed or stopped run as well, so the code page is told whenever one of the
    // two modes has run.
    TellEightBitCodePage("velmorian-wordlist");
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    TWordlistToolOptions options;
    std::string error;
    if (!ParseWordlistToolOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "velmorian-wordlist: %s\n\n%s", error.c_str(),
                     WordlistToolUsage().c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(WordlistToolUsage().c_str(), stdout);
        return 0;
    }
    // When an exception arrives here, run()'s objects are already destroyed, so the progress line
    // has ended and the message starts on a clean row.
    try {
        return run(options);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
