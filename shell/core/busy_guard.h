// Commands that drop or replace the window's data are refused while a computation
// runs: the message pump lets the user reach the menus in the middle of a run, and
// dropping the lists under the computation would pull them from under its feet.
#pragma once

#include "platform/runtime/velmor_error_dlgs.h"

namespace Shell_busy {
// The text the refusal shows.
inline constexpr char16_t kBusyText[] =
    u"Prominor is still computing. Wait until it has finished, or press the stop button.";
// False, after telling the user, while the busy switch is on; true otherwise.
bool MayRunDataDroppingCommand(TFormRef form);
}  // namespace Shell_busy
