// The customisable item lists from which the grid popup and the toolbar are built, the
// toolbar model, the popup's recent-file items and the short-cut clash check of a
// popup text. The lists refer to items of the main menu; they own only their holders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/core/menu_items.h"

class IMenuSettings;

class TMyMenuItemHolder {
public:
    explicit TMyMenuItemHolder(TMenuItem* e) : data(e) {}
    TMenuItem* data;  // not owned
};

class TCustomisableMenuItemsList {
public:
    int Count() const { return static_cast<int>(fItems.size()); }
    int AddOne(TMenuItem* e);
    // Appends the first item of `customisable` captioned s, its Tag set to the tag held
    // at that position of `customisable`; nothing when no caption matches.
    void AddAString(const std::u16string& s, const TCustomisableMenuItemsList& customisable);
    int TagIndexOf(int32_t aTag) const;
    int CaptionIndexOf(const std::u16string& aCaption) const;
    // The tag of the first item with that caption, -1 when none.
    int32_t TagIndexOfACaption(const std::u16string& aCaption) const;
    TMenuItem* ItemAt(int i) const;
    int32_t TagAt(int i) const;
    void Clear() { fItems.clear(); }
    // Sorts by caption ignoring case; an item in a sub-menu is keyed by the sub-menu's
    // caption followed by its own.
    void SortByCaption();

private:
    std::vector<std::unique_ptr<TMyMenuItemHolder>> fItems;
};

// A toolbar: glow buttons, each carrying a tag.
struct TToolButton {
    int32_t Tag = 0;
    std::u16string Text;
    int ImageIndex = -1;
    int Width = 0;
    bool ShowHint = false;
    bool Visible = true;
    int HelpContext = 0;
    TMenuCommandHandler OnClick;
    TMenuItem* Item = nullptr;  // the main menu's item it stands for (not owned)
    // Runs the handler with the item.
    void Click() const;
};

class TToolbar {
public:
    std::vector<std::unique_ptr<TToolButton>>& Buttons() { return fButtons; }
    int LayoutCount() const { return fLayouts; }
    // AdjustSizesInToolbar: lays the buttons out (a view redraws).
    void AdjustSizes();
    std::function<void()> OnChanged;

private:
    std::vector<std::unique_ptr<TToolButton>> fButtons;
    int fLayouts = 0;
};

struct TIntegerAndPointerRec {
    int32_t tag;
    TToolButton* button;  // not owned
};

// Rebuilds the popup `menu` from the customisable list and the toolbar's buttons for
// the items with an image. The popup's copies show their short-cut but do not claim it
// (the main menu's item answers the keys).
void BuildCustomToolbar(TMenu& menu, TToolbar& toolbar, int pixelsPerInch,
                        const TMenuCommandHandler& handler,
                        const TCustomisableMenuItemsList& customisable,
                        std::vector<TIntegerAndPointerRec>& pairs);

// Adds the recent-file items (tag 161, the path kept in the item's Data) to the popup.
void AddLastFileMenuItems(TMenu& popup, const TMenuCommandHandler& handler, IMenuSettings& settings,
                          uint8_t tool);
TMenuItem& AddLastFileMenuItem(TMenu& popup, const std::u16string& fileName, int number,
                               const TMenuCommandHandler& handler);

// "caption<sep>short-cut" checked against the customisable items: a short-cut that another
// caption has is dropped; a caption that has another short-cut takes that one.
void CheckPopupTextShortCut(char16_t separator, std::u16string& text,
                            const TCustomisableMenuItemsList& customisable);
