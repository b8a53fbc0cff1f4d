// The order in which a command of the key-words window (a menu item's, a grid popup
// item's or a toolbar button's tag) is offered to its handlers until one takes it.
// What no handler takes goes to the current grid as message 6024 with 5000 + tag.
#pragma once

#include <cstdint>

#include "platform/runtime/globals.h"

constexpr uint32_t kMsgGridCommand = 6024;
constexpr uint64_t kGridCommandBase = 5000;

// Tags the window answers itself.
namespace Menu_command_tags {
constexpr int kCopy = 22;
constexpr int kSourceText = 40;
constexpr int kOpen = 3;
constexpr int kNew = 8;
constexpr int kFollowUp = 43;
constexpr int kExit = 91;
constexpr int kLastFile = 161;
constexpr int kExportData = 175;
constexpr int kTextCentrality = 211;
constexpr int kPercent = 105;
constexpr int kPerThousand = 106;
constexpr int kPerMillion = 107;
constexpr int kDefaultNumbers = 108;
}  // namespace Menu_command_tags

// Where a command ended.
enum class TMenuRoute {
    Ended,             // a negative tag, or nothing to do
    CopiedSelection,   // "Copy" on the source-text page
    ShownSourceTexts,  // "Source text" on the source-text page
    Common,            // taken by the commands every tool shares
    Own,               // one of the window's own tags
    PostedToGrid,
    NoGrid,  // nobody took it and there is no current grid
};

// The window's side of the dispatch.
class IMenuCommandHandlers {
public:
    virtual ~IMenuCommandHandlers() = default;
    virtual bool SourceTextPageActive() const = 0;
    virtual void CopySourceTextSelection() = 0;
    virtual void ShowSourceTextsOfSelectedRows() = 0;
    virtual void ActivateKeyWordsPage() = 0;
    // True when the shared commands took the tag.
    virtual bool HandleCommonMenuCommand(int tag) = 0;
    // The view commands (number display, active column, clear matches); never ends it.
    virtual void HandleViewCommand(int tag, TWindowId grid) = 0;
    virtual void HandleOwnCommand(int tag) = 0;
    // The current grid of the page list; 0 for none.
    virtual TWindowId CurrentGrid() const = 0;
};

namespace Menu_dispatch {
bool IsOwnWindowTag(int tag);
// The number display mode a view command sets (105 percent 2, 106 per thousand 3,
// 107 per million 4, 108 default 0); -1 for any other tag.
int NumberDisplayModeForTag(int tag);
// Runs the dispatch after the base step; posts through the program's message port.
TMenuRoute DispatchMenuCommand(int tag, IMenuCommandHandlers& h);
}  // namespace Menu_dispatch
