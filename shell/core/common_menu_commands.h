// The menu commands every tool's main window shares (HandleCommonMenuCommand). The
// window supplies what the commands act on through ICommonCommandTarget; the window's
// dispatch calls the handler first for every tag and goes on with the tag when it
// returns false.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/velmor_error_dlgs.h"

class IControllerLink;
class IDesktop;
class IFileChooser;

// The memo text of the active page, when that page shows a source text (list type 27).
struct TSourceTextMemo {
    std::u16string fileName;  // the holder's source-text file name
    std::vector<std::u16string> lines;
};

class ICommonCommandTarget {
public:
    virtual ~ICommonCommandTarget() = default;
    // The open method (tag 3) and the close method (tag 26); Close reports whether the
    // data was closed (false when the user cancelled).
    virtual void OpenData() = 0;
    virtual bool CloseData() = 0;
    virtual bool HasHolder() const = 0;
    virtual bool IsMainFormActive() const = 0;
    virtual void SendMainFormToBack() = 0;
    virtual std::optional<TSourceTextMemo> ActiveSourceTextMemo() = 0;
    // The current grid's vertical lines and ruler features; false without a grid.
    virtual bool SetGridRuler(bool on) = 0;
    virtual void RepaintCurrentGrid() = 0;
    // Toolbar and status bar visibility from the settings; false when the window has none.
    virtual bool SetToolbarAndStatusbarVisibility() = 0;
    // The holder's tag display: 0 hidden, 1 as prefix, 2 as suffix, 3 words hidden.
    virtual void SetTagDisplay(int mode) = 0;
};

struct TCommonCommandPorts {
    IControllerLink* controller = nullptr;  // required
    IFileChooser* chooser = nullptr;        // for tag 2
    IDesktop* desktop = nullptr;            // for tag 144
    TFormRef form = nullptr;
};

namespace Multi_tool_base {
// The help contexts of tools 0 to 7 (tag 144).
int ToolHelpContext(uint8_t tool);
// Handles tag; checked is the menu item's check state (tags 46 and 219 to 223).
// True when the tag was handled here.
bool HandleCommonMenuCommand(int tag, bool checked, ICommonCommandTarget& target,
                             const TCommonCommandPorts& ports);
}  // namespace Multi_tool_base
