/*
 * Links a tool with the controller through window handles kept in Velbuf and through posted
 * messages. FoundationStartup comes first: it sets up Velbuf and clears the tool's own window
 * handle. Once that handle has been set, RegisterMainToolWindow publishes it and commands can be
 * posted. UnregisterMainToolWindow clears it again, after which posts to the controller are
 * refused.
 */
#include "foundation/tool_link/velmor_minimal.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "foundation/text_reading/entity_list.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_texts.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/messages.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

extern char** environ;

namespace Velmor_minimal {

TBugRec global_bug_rec;
bool RunningUnderWine = false;

namespace {
// Holds only the paths set through SetToolPathForTesting; toolPath falls back to the suite's own
// path for every other tool.
std::map<uint8_t, std::string>& toolPaths() {
    static std::map<uint8_t, std::string> m;
    return m;
}

std::string toolPath(uint8_t tool) {
    auto it = toolPaths().find(tool);
    return it != toolPaths().end() ? it->second : My_types::GetFullToolFilename(tool);
}

// The regular-file test is needed because directories can pass the X_OK check as well. stat
// follows links, so a link to a program is accepted.
bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool postToController(uint32_t msg, uint32_t code, int64_t lParam) {
    const TWindowId own = Wdef_mini::global_own_HWnd;
    const TWindowId shell = Velbuf::GetShellWnd();
    if (own == 0 || shell == 0 || shell == own) return false;
    // Goes first so that this tool's number and window are posted ahead of the command that
    // depends on them.
    AnnounceToController();
    // Code 6104 from tool 3 is packed as 3 * 65536 + 6104 = 202712.
    Vm_messages::PostMessage(shell, msg, PackedCommand(code, My_types_mini::current_tool_var),
                             lParam);
    return true;
}
}  // namespace

void RegisterMainToolWindow() {
    Velbuf::SetNewWnd(My_types_mini::current_tool_var, Wdef_mini::global_own_HWnd);
    Velbuf::SetActiveMainToolWindow(My_types_mini::current_tool_var, Wdef_mini::global_own_HWnd);
}

void AnnounceToController() {
    Vm_messages::PostMessage(Velbuf::GetShellWnd(), kMsgAnnounce, My_types_mini::current_tool_var,
                             Wdef_mini::global_own_HWnd);
}

bool PostCommandToController(uint32_t code) {
    return postToController(kMsgCommand, code, Wdef_mini::global_own_HWnd);
}

bool PostToControllerWithParam(uint32_t code, int64_t value) {
    return postToController(kMsgCommandValue, code, value);
}

// The command goes through the message queue and is not carried out inside this call. The result
// is a constant and says nothing about delivery.
bool PostCommandToSelf(uint32_t code) {
    Vm_messages::PostMessage(Wdef_mini::global_own_HWnd, kMsgCommand,
                             PackedCommand(code, My_types_mini::current_tool_var),
                             Wdef_mini::global_own_HWnd);
    return true;
}

void UnregisterMainToolWindow() {
    Vm_log::AddToLog(
        Vm_format::Format("unset %s main window and quit velmor_minimal",
                          My_types::ToolShortFilename(My_types_mini::current_tool_var)));
    // The controller's own entry is not removed here, but its handle is still zeroed below.
    if (Wdef_mini::global_own_HWnd != 0 && My_types_mini::current_tool_var != kToolController) {
        Velbuf::UnSetWnd(My_types_mini::current_tool_var, Wdef_mini::global_own_HWnd);
    }
    Wdef_mini::global_own_HWnd = 0;
}

void SetToolPathForTesting(uint8_t tool, const std::string& path) { toolPaths()[tool] = path; }

bool StartATool(uint8_t tool, const std::vector<std::string>& parameters, bool addStartCode,
                bool asAdministrator) {
    // A controller that already has a window counts as started, so no second one is launched.
    if (tool == kToolController && Velbuf::GetShellWnd() != 0) return true;
    const std::string file = toolPath(tool);
    if (!isExecutableFile(file)) return false;
    // Raising privileges is never done here; such a request is refused.
    if (asAdministrator) return false;
    // By convention the first argument is the program's own path; the caller's parameters follow,
    // and the start code comes last.
    std::vector<std::string> args{file};
    args.insert(args.end(), parameters.begin(), parameters.end());
    if (addStartCode) args.push_back("1720");
    // These pointers refer to the strings inside `args`, which must not be changed or resized from
    // here until the spawn. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Vm_dialogs::Dialogs().Show(
            {U16("Can't start \r" + file), u"Fatal Error", TMsgIcon::Warning, TMsgButtons::OK, 0});
        return false;
    }
    // Polls about every 10 ms and yields in between. The flag belongs to the controller whichever
    // tool was started, so if it is already set there is no wait.
    while (!Velbuf::GetVMShellInitialised()) {
        My_kpsmall::MyYieldProcess();
        if (std::chrono::steady_clock::now() - started >= std::chrono::seconds(31)) break;
        ::usleep(10000);
    }
    // False here can also mean that the time ran out, in which case the spawned process may still
    // be running.
    return Velbuf::GetVMShellInitialised();
}

std::string HelpContextURL(int contextNumber) {
    return std::string(My_types::VelmorianHelpURL) + "index.html" +
           Vm_format::Format("?contextid=%d", contextNumber);
}

void SetBugReportContext(const std::string& caption, const std::string& routine) {
    Vm_log::AddToLog(Vm_format::Format("%s: %s", caption, routine));
    global_bug_rec.caption = caption;
    global_bug_rec.routine = routine;
}

std::string BugReportText() {
    return Vm_format::Format(Vm_texts::_VMBugReport, global_bug_rec.caption,
                             global_bug_rec.routine);
}

void SetUpLoggingFromSettings() {
    const std::string name = U16ToUtf8(Velbuf::GetTheLogFilename());
    Vm_log::SetLogFilename(name);
    // The error_code overload makes a failed check count as "no file" instead of throwing. Logging
    // is therefore switched on only when the setting is on and the named file already exists.
    std::error_code ec;
    Vm_log::global_keeping_log =
        Velbuf::GetLogging() && !name.empty() && std::filesystem::exists(name, ec);
}

bool AvoidDodgyRoutineUnderWine(const std::string&) { return false; }

// Item 176 wins if both are checked; 2 means that neither is.
int ThreeWayChoiceFromMenuItems() {
    if (Velbuf::GetMenuItemChecked(176)) return 0;
    if (Velbuf::GetMenuItemChecked(177)) return 1;
    return 2;
}

// Kind 0 reads the lemma list settings, 1 the match list and 2 the stop list. Any other kind gives
// 0.
uint8_t ListLoadFlagForTool(uint8_t tool, int kind) {
    switch (kind) {
        case 0:
            return Velbuf::GetLemmaListSettings(tool).LoadFlag();
        case 1: {
            TMatchListSettingsRec r;
            Velbuf::GetMatchListSettings(tool, r);
            return r.LoadFlag();
        }
        case 2:
            return Velbuf::GetStopListSettings(tool).LoadFlag();
        default:
            return 0;
    }
}

// The order matters: the temporary folder is made before the log path that may lie in it, and
// Velbuf sharing is set up before the shell window is read from it.
void FoundationStartup(uint8_t tool) {
    Velmor_paths::MakePrivateTempFolder();
    RunningUnderWine = false;
    Velbuf::SetupVelbufSharing(tool);
    // Defaults are written only by a controller that finds no other one registered, so a second
    // start leaves the shared settings as they are.
    if (tool == kToolController && Velbuf::GetShellWnd() == 0) Velbuf::SetAllDefaults();
    Vm_log::SetLogFilename(Vm_log::GetLogFilename().empty()
                               ? Velmor_paths::my_temp_path() + "VMlog.txt"
                               : Vm_log::GetLogFilename());
    Wdef_mini::global_own_HWnd = 0;
    Velmor_minimal_progress::CreateGlobalProgress();
    Text_helpers::CreateGlobalEntityList();
}

void FoundationShutdown() {
    Vm_log::AddToLog("quit myTagSwapLists, ", false);
    Text_helpers::FreeGlobalEntityList();
    Vm_log::AddToLog("quit TEXTBUF8");
    // Runs before the progress object is freed, while logging is still in use.
    UnregisterMainToolWindow();
    Vm_log::AddToLog("quit chosenfilesBaseU, ", false);
    Vm_log::AddToLog("quit velmor_minimal_progress, ", false);
    Velmor_minimal_progress::FreeGlobalProgress();
    Vm_log::AddToLog("quitting exception_handling_unit\r\n" + std::string(50, '*'));
}

}  // namespace Velmor_minimal
