/*
 * Extracts the command code from a posted message and acts on two codes: 233 goes to the form's
 * SettingsChanged, 703 restyles all registered forms.
 */
#include "shell/core/tool_commands.h"

#include "foundation/tool_link/velmor_minimal.h"
#include "platform/runtime/messages.h"
#include "shell/core/settings_editor.h"
#include "shell/core/utilities_base_form.h"

namespace Tool_commands {

int CommandCode(const TPostedMessage& m) {
    if (m.msg != Velmor_minimal::kMsgCommand) return -1;
    // The high bits are dropped, so a wParam of 0x000100E9 still gives 233.
    return static_cast<int>(m.wParam & 0xFFFF);
}

bool HandleToolCommand(TUtilitiesBaseRepositoryForm& form, const TPostedMessage& m) {
    const int code = CommandCode(m);
    if (code == static_cast<int>(kCodeSettingsChanged)) {
        form.SettingsChanged(code);
        return true;
    }
    if (code == static_cast<int>(kCodeStyleChanged)) {
        Form_stylers::RestyleAll();
        return true;
    }
    return false;
}

}  // namespace Tool_commands
