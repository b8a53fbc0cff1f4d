/*
 * Passes the port's calls straight on to Velmor_minimal and Velbuf. The class keeps no state of
 * its own; marking a child window also hands over current_tool_var as the tool it belongs to.
 */
#include "shell/core/controller_link.h"

#include "foundation/tool_link/velmor_minimal.h"
#include "platform/settings/velbuf.h"

bool TVelmorControllerLink::StartController() {
    return Velmor_minimal::StartATool(kToolController, {}, false, false);
}

bool TVelmorControllerLink::PostCommand(uint32_t code) {
    return Velmor_minimal::PostCommandToController(code);
}

void TVelmorControllerLink::RegisterMainToolWindow() { Velmor_minimal::RegisterMainToolWindow(); }

void TVelmorControllerLink::SetActiveChildToolWindow(TWindowId w) {
    Velbuf::SetActiveChildToolWindow(My_types_mini::current_tool_var, w);
}
