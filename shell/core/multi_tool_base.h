// The window operations every tool's main window shares at start-up, activation and
// closing (multi_tool_base). Program-wide state, user-interface thread only.
#pragma once

#include <functional>

class IControllerLink;

namespace Multi_tool_base {
// Set when the tool begins to close; while set, activation does nothing.
bool ClosingFlag();
void SetClosingFlag(bool on);

// The log switched on from the settings, the main window registered with the controller.
void InitToolFormSettings(IControllerLink& controller);
// On activation (not while closing): the log from the settings, then the callback with -1.
void ActivateToolForm(const std::function<void(int)>& settingsChanged);
// Sets the closing flag and notes the closing in the log.
void NoteToolClosing();
}  // namespace Multi_tool_base
