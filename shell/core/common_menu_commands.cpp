/*
 * Carries out the menu commands that the tools' main windows share. HandleCommonMenuCommand first
 * looks the tag up in a table of settings commands, which are posted to the controller, and then
 * goes through a switch that works on the window through its target interface. The result tells
 * the window whether the tag is finished with, so a command that was refused because of a running
 * computation still counts as handled.
 */
#include "shell/core/common_menu_commands.h"

#include <stdexcept>

#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "shell/core/busy_guard.h"
#include "shell/core/controller_link.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/utilities_base_form.h"

namespace Multi_tool_base {
namespace {
// Settings commands go to the controller, which shows the settings in front.
struct TControllerCommand {
    int tag;
    uint32_t code;
};
// A tag listed here never reaches the switch below. Tag 60 posts code 1260, while 66 and 72 post
// their own numbers.
constexpr TControllerCommand kToController[] = {
    {60, 1260}, {61, 1130}, {62, 1230}, {63, 1600}, {64, 1790},
    {65, 1460}, {66, 66},   {69, 1240}, {71, 4440}, {72, 72},
};

// Without a holder, a chooser or a source text on the active page, or when the save fails, the
// result is false and the window goes on with the tag itself. The confirmation appears only after
// a successful save.
bool saveSourceText(ICommonCommandTarget& target, const TCommonCommandPorts& ports) {
    if (!target.HasHolder() || !ports.chooser) return false;
    auto memo = target.ActiveSourceTextMemo();
    if (!memo) return false;
    if (!SaveMemoLinesToFile(memo->fileName, memo->lines, *ports.chooser, ports.form)) {
        return false;
    }
    Velmor_error_dlgs::SavedOK(ports.form, memo->fileName);
    return true;
}

// It throws an ordinary exception instead of dividing, and as it never returns, its case in the
// switch needs no break.
[[noreturn]] void causeADivisionCrash() {
    throw std::runtime_error("division by zero (a crash on request)");
}
}  // namespace

int ToolHelpContext(uint8_t tool) {
    constexpr int kContexts[] = {2700, 1910, 2190, 5810, 2480, 5170, 1000, 1000};
    // Tools 0 to 7 index the table, and a higher number gets 1000 instead of reading past its end.
    return tool < 8 ? kContexts[tool] : 1000;
}

bool HandleCommonMenuCommand(int tag, bool checked, ICommonCommandTarget& target,
                             const TCommonCommandPorts& ports) {
    for (const TControllerCommand& c : kToController) {
        if (c.tag == tag) {
            ports.controller->PostCommand(c.code);
            target.SendMainFormToBack();
            return true;
        }
    }
    switch (tag) {
        case 2:
            return saveSourceText(target, ports);
        case 3:
            if (Shell_busy::MayRunDataDroppingCommand(ports.form)) target.OpenData();
            return true;
        case 12:
            // With the main form active the result is false, which leaves the command to the
            // window. Otherwise it is swallowed here.
            return !target.IsMainFormActive();
        case 26:
            if (!Shell_busy::MayRunDataDroppingCommand(ports.form)) return true;
            // The flag is set before closing starts, so code that runs during CloseData already
            // sees it. It is taken back if the user cancels, and stays on after a successful
            // close.
            SetClosingFlag(true);
            if (!target.CloseData()) SetClosingFlag(false);
            return true;
        case 46:
            // The grid is repainted only when SetGridRuler found one to change.
            if (target.HasHolder() && target.SetGridRuler(checked)) target.RepaintCurrentGrid();
            return true;
        case 56:
            causeADivisionCrash();
        case 80:
        case 81:
            target.SetToolbarAndStatusbarVisibility();
            return true;
        case 84:
            return true;
        case 110:
        case 111:
            ports.controller->PostCommand(static_cast<uint32_t>(tag));
            return true;
        case 144:
            try {
                Shell_help::HandleAHelpFileChoice(ToolHelpContext(My_types_mini::current_tool_var),
                                                  ports.desktop);
            } catch (const std::exception&) {
                // A help system that fails leaves the window as it was.
            }
            return true;
        case 145:
            ports.controller->PostCommand(951);
            return true;
        case 219:
        case 220:
        case 221:
        case 222:
        case 223:
            if (target.HasHolder()) {
                Velbuf::SetMenuItemChecked(tag, checked);
                // Tags 219, 220, 221 and 223 select modes 0, 1, 2 and 3. Tag 222 maps to -1, so
                // its check state is stored and the grid repainted, but the display mode stays.
                constexpr int kModes[] = {0, 1, 2, -1, 3};
                if (kModes[tag - 219] >= 0) target.SetTagDisplay(kModes[tag - 219]);
                target.RepaintCurrentGrid();
            }
            return true;
        case 701:
            SetLanguageChangeFlag(false);
            return true;
        default:
            return false;
    }
}
}  // namespace Multi_tool_base
