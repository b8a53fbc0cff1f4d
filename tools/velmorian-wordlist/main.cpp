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
#include "platform/settings/velbuf.h"
#include "wordlist_making.h"
#include "wordlist_tool_options.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int fail(const std::string& what) {
    std::fprintf(stderr, "velmorian-wordlist: %s\n", what.c_str());
    return kExitFailed;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A word-list file name gets the default extension when it has none.
std::string withListExtension(const std::string& path) {
    return fs::path(path).extension().empty() ? path + ".lst" : path;
}

// The files a run would write; an error when one exists (without --force), two are the
// same, or a file's folder is missing.
bool checkTargets(const std::vector<std::string>& targets, bool force, std::string& error) {
    std::set<std::string> seen;
    for (const std::string& t : targets) {
        const std::string norm = fs::absolute(t).lexically_normal().string();
        if (!seen.insert(norm).second) {
            error = t + ": two texts would give this same file; rename one or run them apart";
            return false;
        }
        std::error_code ec;
        if (fs::is_directory(t, ec)) {
            error = t + ": is a folder";
            return false;
        }
        const fs::path parent = fs::path(t).parent_path();
        if (!parent.empty() && !fs::is_directory(parent, ec)) {
            error = t + ": there is no folder " + parent.string();
            return false;
        }
        if (!force && exists(t)) {
            error = t + ": exists already (use --force to replace it)";
            return false;
        }
    }
    return true;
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
    const std::string out = withListExtension(o.output);
    std::string error;
    std::vector<std::string> targets{out};
    if (!o.exportText.empty()) targets.push_back(o.exportText);
    if (!checkTargets(targets, o.force, error)) return fail(error);
    bar.SetLabel(texts.FileCount() == 1 ? "1 text" : std::to_string(texts.FileCount()) + " texts");
    TMadeWordlist made;
    const bool ok = MakeAndSaveWordlist(texts, out, o.exportText, made, error);
    bar.EndLine();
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
    if (!checkTargets(targets, o.force, error)) return fail(error);
    int failures = 0;
    for (int32_t i = 0; i < texts.FileCount(); ++i) {
        if (My_types_mini::global_cancel_state > 0) break;
        bar.SetLabel("text " + std::to_string(i + 1) + " of " + std::to_string(texts.FileCount()) +
                     ": " + texts.OutputStem(i));
        std::unique_ptr<TToolChosenTexts> one = texts.OnlyText(i);
        TMadeWordlist made;
        const std::string exportPath = exports.empty() ? "" : exports[static_cast<size_t>(i)];
        const std::string& out = lists[static_cast<size_t>(i)];
        const bool ok = MakeAndSaveWordlist(*one, out, exportPath, made, error);
        bar.EndLine();
        if (!ok) {
            fail(texts.DisplayName(i) + ": " + error);
            ++failures;
            continue;
        }
        reportMade(out, made);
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
    TConsoleSession session(!o.quiet && ::isatty(STDERR_FILENO));

    TToolChosenTexts texts;
    std::string error;
    for (const std::string& in : o.inputs) {
        if (!texts.AddInput(in, o.mask, o.subFolders, error)) return fail(error);
    }
    return o.mode == TWordlistToolOptions::Mode::OneList ? runOneList(o, texts, session.bar)
                                                         : runEachText(o, texts, session.bar);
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
