/*
 * Lets a data-dropping command through unless the global busy switch is on, and then shows the
 * refusal.
 */
#include "shell/core/busy_guard.h"

#include "platform/runtime/globals.h"

namespace Shell_busy {
bool MayRunDataDroppingCommand(TFormRef form) {
    if (!My_types_mini::global_busy) return true;
    Velmor_error_dlgs::InformationMessage(form, kBusyText);
    return false;
}
}  // namespace Shell_busy
