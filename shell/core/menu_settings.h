// The menu values of the settings library: short-cuts, check states, the popup's tags,
// the last files. A port, so that tests give a store of their own; TVelbufMenuSettings
// keeps them in the program-wide settings library (docs/menus.md).
#pragma once

#include <cstdint>
#include <string>

#include "shell/core/menu_items.h"

class IMenuSettings {
public:
    virtual ~IMenuSettings() = default;
    // The stored short-cut of a tag; `fallback` when none was ever stored.
    virtual TShortCut GetMenuShortcut(int32_t tag, TShortCut fallback) const = 0;
    virtual void SetMenuShortcut(int32_t tag, TShortCut s) = 0;
    virtual bool GetMenuItemChecked(int32_t tag) const = 0;
    virtual void SetMenuItemChecked(int32_t tag, bool checked) = 0;
    virtual bool GetMenuAltered() const = 0;
    virtual void SetMenuAltered(bool altered) = 0;
    virtual bool GetPopupMenuTagInUse(int32_t tag) const = 0;
    virtual void SetPopupMenuTagInUse(int32_t tag, bool inUse) = 0;
    virtual void ClearPopupMenuTagsInUse() = 0;
    virtual std::u16string GetLastMainToolFileName() const = 0;
    virtual std::u16string GetLastUsedFile(int32_t kind) const = 0;
};

class TVelbufMenuSettings final : public IMenuSettings {
public:
    TShortCut GetMenuShortcut(int32_t tag, TShortCut fallback) const override;
    void SetMenuShortcut(int32_t tag, TShortCut s) override;
    bool GetMenuItemChecked(int32_t tag) const override;
    void SetMenuItemChecked(int32_t tag, bool checked) override;
    bool GetMenuAltered() const override;
    void SetMenuAltered(bool altered) override;
    bool GetPopupMenuTagInUse(int32_t tag) const override;
    void SetPopupMenuTagInUse(int32_t tag, bool inUse) override;
    void ClearPopupMenuTagsInUse() override;
    std::u16string GetLastMainToolFileName() const override;
    std::u16string GetLastUsedFile(int32_t kind) const override;
};

namespace Menu_settings {
// The check state of a tag never stored: on for "Status bar", "Main Toolbar", the
// "default" number display and "Ctrl required".
bool IsCheckedAtStart(int32_t tag);
// The popup's tags until the user chooses: Open, Save, Print, Copy, Find, Delete, Restore
// deleted, Resort, Join rows, Unjoin, Refresh, Context Help, Velmorian Help.
bool IsDefaultPopupTag(int32_t tag);
}  // namespace Menu_settings
