// What a list grid does with the grid command message: message 6024 with wParam 5000
// plus a menu tag, posted to the current grid for every command the window does not
// take itself. The grid does the view's own commands (copy, row heights, refresh,
// freezing, typing mode); every other tag goes back to the window through its host
// (IGridHost::GridCommand), which runs the list operations.
#pragma once

#include <cstdint>

constexpr uint32_t kGridCommandMessage = 6024;
constexpr int32_t kGridCommandBase = 5000;

enum class TGridAction {
    None,        // not a grid command (wParam outside 5000 + tag)
    Host,        // handed to the window
    Copy,        // the selected cells as tab-separated text
    Resort,      // the list's current sort again
    GrowRows,    // one more line per row
    ShrinkRows,  // one line fewer per row (at least one)
    GrowCurrentRow,
    ShrinkCurrentRow,
    AutoRowHeight,
    Repaint,        // a display switch changed (numbers, tags, refresh)
    Bookmark,       // the current entry becomes the list's bookmark
    FreezeTopRows,  // freezing of the overall rows on or off
    DefaultColumnWidths,
    TypingModeTypeIn,
    TypingModeSetCategories,
    TypingModeEditing,
};

// The typing mode of the grids: menu items 176, 177 and 178 (a radio group).
enum class TGridTypingMode : int32_t { TypeIn = 0, SetCategories = 1, Editing = 2 };

namespace Grid_commands {
// The action of a menu tag.
TGridAction ActionForTag(int32_t tag);
// The action of a grid command message's wParam (5000 + tag); None below 5000.
TGridAction ActionForCommand(int64_t wParam);
// The tag of a wParam, or -1.
int32_t TagOfCommand(int64_t wParam);
}  // namespace Grid_commands

class TVMBaseDataClass;

namespace Grid_commands {
// A click on the heading of true column trueCol: the list sorted on that column as its
// main sort, the direction turned round when it was already the main sort column.
// False (nothing sorted) without a list, for a negative column, or while the list or
// the program is busy (a computation may still be filling the rows).
bool SortFromHeading(TVMBaseDataClass* list, int32_t trueCol);
// The list sorted again on its sort levels; false as SortFromHeading.
bool Resort(TVMBaseDataClass* list);
}  // namespace Grid_commands
