// The menu items of a tool window as plain data: the main menu of the shared data
// module (every command, with its tag, caption and short-cut), the grid popup and the
// toolbar's copies. The Qt side mirrors each item as one QAction carrying its tag.
// An item owns its sub-items; a parent pointer goes back up (not owning).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A short-cut: a key code in the low byte (letters and digits as their upper-case
// ASCII code, F1 to F12 as 0x70 to 0x7B, Delete 0x2E) and the modifiers above it.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr uint8_t kKeyF1 = 0x70;
constexpr uint8_t kKeyDelete = 0x2E;

// "Ctrl+Shift+F8"; empty for 0.
std::u16string ShortCutToText(TShortCut s);
// The reverse (modifiers in any order, any case); 0 for a text that is no short-cut.
TShortCut TextToShortCut(const std::u16string& text);
// The caption without its hot-key marks ("&Print..." -> "Print...", "&&" -> "&").
std::u16string StripHotkey(const std::u16string& caption);

class TMenuItem;
using TMenuCommandHandler = std::function<void(TMenuItem& item)>;

// Tags of sub-menu headers are negative; the top-level menus carry -999.
constexpr int32_t kTopLevelMenuTag = -999;
// Tag of the recent-file items of the popup.
constexpr int32_t kLastFileMenuTag = 161;

class TMenuItem {
public:
    TMenuItem() = default;
    TMenuItem(int32_t tag, std::u16string caption, TShortCut shortCut = 0);
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    int32_t Tag = 0;
    std::u16string Caption;
    std::u16string Name;
    std::u16string Hint;
    TShortCut ShortCut = 0;
    // False on an item whose short-cut another item already claims: it shows the
    // short-cut text but does not answer the keys.
    bool ShortCutLive = true;
    bool IsSeparator = false;
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
    bool AutoCheck = false;
    int RadioGroup = 0;  // 0: none
    int ImageIndex = -1;
    // Data the item carries for its handler (a recent file's path).
    std::u16string Data;
    TMenuCommandHandler OnClick;

    TMenuItem* Parent() const { return fParent; }
    int Count() const { return static_cast<int>(fItems.size()); }
    TMenuItem& Item(int i) const { return *fItems.at(static_cast<size_t>(i)); }
    TMenuItem& Add(std::unique_ptr<TMenuItem> item);
    TMenuItem& AddSeparator();
    void Clear() { fItems.clear(); }

    // Clicks the item: an auto-check item flips (a radio item only checks, and unchecks
    // the others of its group), then the handler runs.
    void Click();

private:
    TMenuItem* fParent = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> fItems;
};

// A menu: the items under an invisible root (the main menu's top-level menus, or a
// popup's items).
class TMenu {
public:
    TMenuItem& Items() { return fRoot; }
    const TMenuItem& Items() const { return fRoot; }
    // Counts the fits; a view redraws on a change.
    int UpdateCount() const { return fUpdates; }
    void BeginUpdate() { ++fDepth; }
    void EndUpdate();
    // Called at the end of each update (the Qt mirror syncs its actions).
    std::function<void()> OnChanged;

private:
    TMenuItem fRoot;
    int fDepth = 0;
    int fUpdates = 0;
};

namespace Menu_items {
// The main menu of the shared data module, as built at its creation.
std::unique_ptr<TMenu> MainMenuDModule();
// Every item below `root` depth first (root itself not included), separators too.
std::vector<TMenuItem*> AllItems(const TMenuItem& root);
// The first item with this tag, depth first; nullptr when none.
TMenuItem* FindByTag(const TMenuItem& root, int32_t tag);
TMenuItem* FindByName(const TMenuItem& root, const std::u16string& name);
// Makes a short-cut live on one item only: the first (depth first) that is on show, or
// the first of all when none is.
void ClaimShortCuts(const TMenuItem& root);
}  // namespace Menu_items

// Visits the menu's items with their sub-items, depth first; an item whose tag lies in
// 0 to 224 is taken the first time its tag is met only (a later one is skipped with
// its sub-items); items with other tags are always taken.
void ForEachMenuItemOnce(const TMenu& menu, const std::function<void(TMenuItem&)>& callback);
void ForEachMenuItemOnceWithMode(const TMenu& menu, int mode,
                                 const std::function<void(TMenuItem&, int)>& callback);
