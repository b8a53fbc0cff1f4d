// The controller's commands to the tool window (WM_USER+1, also posted by the window to
// itself) that the window foundations answer: 233 the settings changed, 703 the style
// changed. The window's own pages add the rest.
#pragma once

#include <cstdint>

struct TPostedMessage;
class TUtilitiesBaseRepositoryForm;

constexpr uint32_t kCodeStyleChanged = 703;

namespace Tool_commands {
// The command code of a WM_USER+1 message (its low 16 bits); -1 for any other message.
int CommandCode(const TPostedMessage& m);
// Answers a command; false when it is not one of these.
bool HandleToolCommand(TUtilitiesBaseRepositoryForm& form, const TPostedMessage& m);
}  // namespace Tool_commands
