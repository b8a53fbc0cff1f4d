// Program-wide state of the runtime layer: the current tool, the own main window,
// the temporary folder, the cancel state, the busy switch and the message-loop
// yield. Everything runs on the user-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A window in place of a platform handle; 0 is no window.
using TWindowId = std::intptr_t;

// Tool numbers.
constexpr uint8_t kToolWordlist = 0;
constexpr uint8_t kToolProminor = 2;
constexpr uint8_t kToolController = 16;

namespace My_types_mini {
// The current tool, set once when the settings are shared at start-up.
inline uint8_t current_tool_var = kToolProminor;

// The shared cancel state: 0 none, 1 stop at the end of the current file,
// 2 stop as soon as possible, 3 panic stop.
inline uint8_t global_cancel_state = 0;

// On while a computation fills lists, so windows do not draw half-made lists.
inline bool global_busy = false;
}  // namespace My_types_mini

namespace Wdef_mini {
// The tool's own main window; 0 until the main window sets it.
inline TWindowId global_own_HWnd = 0;
}  // namespace Wdef_mini

namespace My_kpsmall {
// Lets the message loop run. The window layer installs a pump; the default does nothing.
void MyYieldProcess();
void SetYieldPump(std::function<void()> pump);
}  // namespace My_kpsmall

namespace My_types {
// The tool's name ("Prominor" for tool 2) and short file name.
std::string Tool_Name(uint8_t tool);
std::string ToolShortFilename(uint8_t tool);
// The full path of a tool's program: <the folder of this program>/<short name>.
std::string GetFullToolFilename(uint8_t tool);
// Sets the current tool (My_types_mini::current_tool_var).
void SetCurrentTool(uint8_t tool);
// The online help address that help context numbers are appended to.
extern const char* const VelmorianHelpURL;
}  // namespace My_types

// The private temporary folder (mode 0700, per user), ending with '/'. Made once by
// MakePrivateTempFolder at start-up; empty before.
namespace Velmor_paths {
const std::string& my_temp_path();
// Creates (or checks) the folder below $XDG_RUNTIME_DIR or the system temp folder,
// refusing one that is a link, not ours, or open to others. Throws on failure.
const std::string& MakePrivateTempFolder();
// Tests point the folder at a scratch directory they own.
void SetTempPathForTesting(const std::string& path);
}  // namespace Velmor_paths
