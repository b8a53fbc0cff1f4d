/*
 * Routes a command tag through the window's handlers in a fixed order and reports where it ended.
 * The source-text page takes two tags itself; any other tag there switches to the key-words page
 * and skips the shared commands. What remains passes the view step, then the window's own tags,
 * and is finally posted to the current grid.
 */
#include "shell/core/menu_dispatch.h"

#include "platform/runtime/messages.h"

namespace Menu_dispatch {
bool IsOwnWindowTag(int tag) {
    using namespace Menu_command_tags;
    switch (tag) {
        case kOpen:
        case kNew:
        case kFollowUp:
        case kExit:
        case kLastFile:
        case kExportData:
        case kTextCentrality:
            return true;
        default:
            return false;
    }
}

int NumberDisplayModeForTag(int tag) {
    using namespace Menu_command_tags;
    switch (tag) {
        case kPercent:
            return 2;
        case kPerThousand:
            return 3;
        case kPerMillion:
            return 4;
        case kDefaultNumbers:
            return 0;
        default:
            // Not 0, which is itself a valid mode.
            return -1;
    }
}

TMenuRoute DispatchMenuCommand(int tag, IMenuCommandHandlers& h) {
    if (h.SourceTextPageActive()) {
        if (tag == Menu_command_tags::kCopy) {
            h.CopySourceTextSelection();
            return TMenuRoute::CopiedSelection;
        }
        if (tag == Menu_command_tags::kSourceText) {
            h.ShowSourceTextsOfSelectedRows();
            return TMenuRoute::ShownSourceTexts;
        }
        h.ActivateKeyWordsPage();
    } else {
        if (tag < 0) return TMenuRoute::Ended;
        if (h.HandleCommonMenuCommand(tag)) return TMenuRoute::Common;
    }
    // A component without a tag is no command for the grid either.
    if (tag < 0) return TMenuRoute::Ended;
    // Asked only after a possible page switch, so the answer reflects the page now active.
    const TWindowId grid = h.CurrentGrid();
    h.HandleViewCommand(tag, grid);
    if (IsOwnWindowTag(tag)) {
        h.HandleOwnCommand(tag);
        return TMenuRoute::Own;
    }
    if (grid == 0) return TMenuRoute::NoGrid;
    // Tag 105 sets the display in the view step and still arrives here, posted as 5105.
    Vm_messages::Port().Post(
        {grid, kMsgGridCommand, kGridCommandBase + static_cast<uint64_t>(tag), 0});
    return TMenuRoute::PostedToGrid;
}
}  // namespace Menu_dispatch
