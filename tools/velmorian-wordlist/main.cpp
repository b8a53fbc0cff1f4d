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
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/interrupts.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/sync_group.h"
#include "wordlist_making.h"
#include "wordlist_targets.h"
#include "wordlist_tool_options.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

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

TRunInputs runInputs(const TToolChosenTexts& texts) {
    TRunInputs in;
    in.files = texts.InputFiles();
    in.folders = texts.InputFolders();
    return in;
}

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
    std::fflush(stdout);
}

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
    if (Interrupts::Interrupted()) return stopped();
    if (!ok) return fail(out + ": " + error);
    reportMade(out, made);
    if (!o.exportText.empty()) std::printf("%s: export of %s\n", o.exportText.c_str(), out.c_str());
    return 0;
}

int runEachText(const TWordlistToolOptions& o, TToolChosenTexts& texts, TConsoleStatusBar& bar) {
    std::string error;
    if (!makeFolder(o.output, error)) return fail(error);
    if (!o.exportText.empty() && !makeFolder(o.exportText, error)) return fail(error);
    std::vector<std::string> lists, exports, targets;
    for (int32_t i = 0; i < texts.FileCount(); ++i) {
        const std::string stem = texts.OutputStem(i);
        lists.push_back((fs::path(o.output) / (stem + ".lst")).string());
        targets.push_back(lists.back());
        if (!o.exportText.empty()) {
            exports.push_back((fs::path(o.exportText) / (stem + ".txt")).string());
            targets.push_back(exports.back());
        }
    }
    if (!CheckTargets(targets, runInputs(texts), o.force, error)) return fail(error);
    int failures = 0;
    // The lists reach the disk in groups: one sync for many files, each still whole.
    TSyncGroup group({o.output, o.exportText});
    for (int32_t i = 0; i < texts.FileCount(); ++i) {
        if (Interrupts::Interrupted()) return stopped();
        bar.SetLabel("text " + std::to_string(i + 1) + " of " + std::to_string(texts.FileCount()) +
                     ": " + texts.OutputStem(i));
        std::unique_ptr<TToolChosenTexts> one = texts.OnlyText(i);
        TMadeWordlist made;
        const std::string exportPath = exports.empty() ? "" : exports[static_cast<size_t>(i)];
        const std::string& out = lists[static_cast<size_t>(i)];
        const bool ok = MakeAndSaveWordlist(*one, out, exportPath, made, error);
        bar.EndLine();
        if (Interrupts::Interrupted()) return stopped();
        if (!ok) {
            fail(texts.DisplayName(i) + ": " + error);
            ++failures;
            continue;
        }
        reportMade(out, made);
    }
    try {
        group.Finish();
    } catch (const std::exception& e) {
        return fail(std::string("the word lists could not be put in place: ") + e.what());
    }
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
    explicit TConsoleSession(bool showProgress)
        : bar(showProgress ? stderr : nullptr), dialogs(&bar) {
        Vm_dialogs::SetDialogs(&dialogs);
        Velmor_minimal_progress::CreateGlobalProgress();
        Velmor_minimal_progress::Progress()->SetProgressStatusBar(&bar);
        Velmor_minimal_progress::Progress()->ClearAllAndShow(TPoint32{}, AtTool);
    }
    ~TConsoleSession() {
        Velmor_minimal_progress::Progress()->SetProgressStatusBar(nullptr);
        Velmor_minimal_progress::FreeGlobalProgress();
        Vm_dialogs::SetDialogs(nullptr);
    }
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
    TConsoleSession session(!o.quiet && ::isatty(STDERR_FILENO));

    TToolChosenTexts texts;
    std::string error;
    for (const std::string& in : o.inputs) {
        const int32_t refusedBefore = texts.ZipEntriesRefused();
        const bool added = texts.AddInput(in, o.mask, o.subFolders, error);
        if (const int32_t refused = texts.ZipEntriesRefused() - refusedBefore; refused > 0) {
            std::fprintf(stderr, "velmorian-wordlist: %s: %d %s refused: unsafe names\n",
                         in.c_str(), refused, refused == 1 ? "entry" : "entries");
        }
        if (!added) return fail(error);
    }
    const int code = o.mode == TWordlistToolOptions::Mode::OneList
                         ? runOneList(o, texts, session.bar)
                         : runEachText(o, texts, session.bar);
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
    try {
        return run(options);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
