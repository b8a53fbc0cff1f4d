/*
 * Keeps one program-wide closing flag around the start-up, activation and closing steps: after
 * NoteToolClosing sets it, ActivateToolForm returns at once until SetClosingFlag(false) clears it.
 */
#include "shell/core/multi_tool_base.h"

#include "foundation/tool_link/velmor_minimal.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/vm_format.h"
#include "shell/core/controller_link.h"

namespace Multi_tool_base {
namespace {
bool closing = false;
}

bool ClosingFlag() { return closing; }
void SetClosingFlag(bool on) { closing = on; }

void InitToolFormSettings(IControllerLink& controller) {
    Velmor_minimal::SetUpLoggingFromSettings();
    controller.RegisterMainToolWindow();
}

void ActivateToolForm(const std::function<void(int)>& settingsChanged) {
    if (closing) return;
    Velmor_minimal::SetUpLoggingFromSettings();
    Vm_log::AddToLog(": activating main form");
    // Calling an empty std::function would throw, so a window without a callback is simply
    // skipped.
    if (settingsChanged) settingsChanged(-1);
}

void NoteToolClosing() {
    closing = true;
    Vm_log::AddToLog(Vm_format::Format("********** closing %s",
                                       My_types::Tool_Name(My_types_mini::current_tool_var)));
}
}  // namespace Multi_tool_base
