// The tool's side of its link with the suite's controller: window registration,
// posted commands, starting the controller, help addresses, the bug-report
// context, the log switch and the start-up and shut-down of the foundation units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/globals.h"

namespace Velmor_minimal {

constexpr uint32_t kMsgAnnounce = 1252;      // WM_USER+228
constexpr uint32_t kMsgCommand = 1025;       // WM_USER+1
constexpr uint32_t kMsgCommandValue = 1026;  // WM_USER+2

// The command wParam: code in bits 0-15, tool in bits 16-23, bits 24-31 zero.
constexpr uint64_t PackedCommand(uint32_t code, uint8_t tool) {
    return (code & 0xFFFFu) | (static_cast<uint64_t>(tool) << 16);
}

struct TBugRec {
    std::string caption;
    std::string routine;
};

extern TBugRec global_bug_rec;
// Always false here: the program runs natively.
extern bool RunningUnderWine;

void RegisterMainToolWindow();
void AnnounceToController();
// False and nothing posted with no own window, no controller, or when this tool
// is the controller; otherwise announces, then posts the command.
bool PostCommandToController(uint32_t code);
bool PostToControllerWithParam(uint32_t code, int64_t value);
bool PostCommandToSelf(uint32_t code);
void UnregisterMainToolWindow();

// Starts another program of the suite from its fixed path with an argument list,
// never through a shell and never as administrator; waits for the controller to
// report ready (at most 31 s). False when the program is not there or cannot start.
bool StartATool(uint8_t tool, const std::vector<std::string>& parameters, bool addStartCode,
                bool asAdministrator);
// The path StartATool runs for a tool; tests point it elsewhere.
void SetToolPathForTesting(uint8_t tool, const std::string& path);

std::string HelpContextURL(int contextNumber);
void SetBugReportContext(const std::string& caption, const std::string& routine);
std::string BugReportText();
void SetUpLoggingFromSettings();
bool AvoidDodgyRoutineUnderWine(const std::string& routineName);
int ThreeWayChoiceFromMenuItems();
uint8_t ListLoadFlagForTool(uint8_t tool, int kind);

// Creates an object into an empty variable; reports (existedBefore, existsNow).
template <typename T, typename... A>
std::pair<bool, bool> CreateFormIfNil(std::unique_ptr<T>& var, A&&... args) {
    const bool before = var != nullptr;
    if (!var) var = std::make_unique<T>(std::forward<A>(args)...);
    return {before, var != nullptr};
}

// Unit start-up and shut-down in their fixed order.
void FoundationStartup(uint8_t tool);
void FoundationShutdown();

}  // namespace Velmor_minimal
