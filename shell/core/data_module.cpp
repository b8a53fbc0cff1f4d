/*
 * Keeps the main menu, the lists derived from it and the stored menu settings in step. Create
 * numbers the images, collects the menu's items and then builds the two customisable lists, which
 * hold pointers into the same menu. Changes of short-cuts, check states or undo captions are
 * written to those shared items, followed by a BeginUpdate and EndUpdate pair on the menu. The
 * popup's choice of items lives in the settings and reaches its list only when
 * BuildCustomisableLists runs. The program-wide pointer is set from outside and does not own the
 * module.
 */
#include "shell/core/data_module.h"

#include "platform/runtime/velmor_error_dlgs.h"
#include "shell/core/menu_tag_sets.h"
#include "shell/core/utilities_base_form.h"

namespace {
// The toolbar's pictures by tag (the Qt side maps the indexes to its icons).
struct TImageOfTag {
    int32_t tag;
    int image;
};
// Tags absent from this table get no image index from Create, and BuildCustomToolbar makes buttons
// only for items whose index is 0 or more.
constexpr TImageOfTag kImages[] = {{3, 0},   {1, 1},  {4, 2},   {5, 3},   {22, 4},
                                   {170, 5}, {33, 6}, {103, 7}, {144, 8}, {19, 9}};

// Hot-key marks off; a doubled "&&" (a literal ampersand) stays as it is.
std::u16string stripSingleHotkeys(const std::u16string& c) {
    // "&Save && E&xit" becomes "Save && Exit"; a lone mark at the very end is dropped too.
    std::u16string out;
    for (size_t i = 0; i < c.size(); ++i) {
        if (c[i] == u'&' && i + 1 < c.size() && c[i + 1] == u'&') {
            out += u"&&";
            ++i;
        } else if (c[i] != u'&') {
            out += c[i];
        }
    }
    return out;
}

TDataModuleVelmorian* gModule = nullptr;
}  // namespace

uint32_t GetABaseTMSGradientBackgroundLightColour(TTMSStyle style) {
    return StylePalette(style).window;
}

uint32_t GetABaseTMSGradientBackgroundDarkColour(TTMSStyle style) {
    return StylePalette(style).button;
}

TDataModuleVelmorian::TDataModuleVelmorian(IMenuSettings& settings)
    : fSettings(settings), fMainMenu(Menu_items::MainMenuDModule()) {
    // The menu styler's own style until the program-wide one is applied.
    for (auto& bar : fMenuStyler.bars) {
        bar = {GetABaseTMSGradientBackgroundLightColour(TTMSStyle::OfficeBlue),
               GetABaseTMSGradientBackgroundDarkColour(TTMSStyle::OfficeBlue)};
    }
}

TDataModuleVelmorian::~TDataModuleVelmorian() {
    // Clears the program-wide pointer only when it still refers to this module, so a module
    // registered later stays reachable.
    if (gModule == this) gModule = nullptr;
}

void TDataModuleVelmorian::Create() {
    for (const TImageOfTag& i : kImages) {
        if (TMenuItem* e = Menu_items::FindByTag(fMainMenu->Items(), i.tag))
            e->ImageIndex = i.image;
    }
    // The list must be filled before the next call, which walks it. Its pointers refer to items
    // owned by fMainMenu.
    fMainMenuList = Menu_items::AllItems(fMainMenu->Items());
    BuildCustomisableLists();
}

TMenuItem* TDataModuleVelmorian::ItemByName(const std::u16string& name) const {
    return Menu_items::FindByName(fMainMenu->Items(), name);
}

void TDataModuleVelmorian::BuildCustomisableLists() {
    fPopupMenuItems.Clear();
    fCustomisableMenuItems.Clear();
    for (TMenuItem* e : fMainMenuList) {
        // Separators and items that open a sub-menu are no commands a user could place in the
        // popup or toolbar.
        if (e->IsSeparator || e->Caption == u"o" || e->Count() > 0) continue;
        if (!Menu_tags::CustomisableTags().Contains(e->Tag)) continue;
        if (Wdef::CheckableMenuItems().Contains(e->Tag))
            e->Checked = fSettings.GetMenuItemChecked(e->Tag);
        if (fSettings.GetPopupMenuTagInUse(e->Tag)) fPopupMenuItems.AddOne(e);
        // Both lists share this item, so the popup list sees the bare caption as well. Lookups by
        // caption rely on it, since they compare whole strings.
        e->Caption = stripSingleHotkeys(e->Caption);
        fCustomisableMenuItems.AddOne(e);
    }
    // Sorting waits until the marks are gone; a leading ampersand (38) would otherwise place an
    // item ahead of all letters.
    fPopupMenuItems.SortByCaption();
    fCustomisableMenuItems.SortByCaption();
}

void TDataModuleVelmorian::UpdateAllMenuShortCutsFromTextbuf() {
    // A tag never given a short-cut keeps its own; one stored (0 too) replaces it.
    ForEachMenuItemOnce(*fMainMenu, [&](TMenuItem& e) {
        if (e.Tag > 0) e.ShortCut = fSettings.GetMenuShortcut(e.Tag, e.ShortCut);
    });
    Menu_items::ClaimShortCuts(fMainMenu->Items());
    // The popup's tags and the check states are read from the settings again here, so unsaved
    // check states of customisable items are replaced by the stored ones.
    BuildCustomisableLists();
    fMainMenu->BeginUpdate();
    fMainMenu->EndUpdate();
}

bool TDataModuleVelmorian::RedoMenuItemsCheckStates(int how) {
    // Without the altered flag nothing is compared, in either mode.
    if (!fSettings.GetMenuAltered()) return false;
    ForEachMenuItemOnce(*fMainMenu, [&](TMenuItem& e) {
        if (e.Tag <= 0 || !Wdef::CheckableMenuItems().Contains(e.Tag)) return;
        const bool stored = fSettings.GetMenuItemChecked(e.Tag);
        if (stored == e.Checked) return;
        if (how == 0)
            e.Checked = stored;
        else if (how == 1)
            fSettings.SetMenuItemChecked(e.Tag, e.Checked);
    });
    // The flag is cleared whatever the mode, so a second call does nothing until it is set again.
    fSettings.SetMenuAltered(false);
    fMainMenu->BeginUpdate();
    fMainMenu->EndUpdate();
    return false;
}

bool TDataModuleVelmorian::HandleAHelpFileChoice(int helpContext, IDesktop* desktop) {
    return Shell_help::HandleAHelpFileChoice(helpContext, desktop);
}

void TDataModuleVelmorian::HandleAppHelp(IDesktop* desktop) {
    HandleAHelpFileChoice(Wdef::Global_MessageHelpCtx, desktop);
}

int TDataModuleVelmorian::GetTheBestHelpContext(int suggested,
                                                std::optional<int> underMouse) const {
    return Shell_help::GetTheBestHelpContext(suggested, underMouse);
}

void TDataModuleVelmorian::SetMenuAndAppStylerToGLobalStyle() {
    fAppStyler = My_tmsstylebase::Global_TMSStyle;
    for (auto& bar : fMenuStyler.bars) {
        bar = {GetABaseTMSGradientBackgroundLightColour(fAppStyler),
               GetABaseTMSGradientBackgroundDarkColour(fAppStyler)};
    }
    fMainMenu->BeginUpdate();
    fMainMenu->EndUpdate();
}

void TDataModuleVelmorian::HandleUnOrRedoAction(const std::u16string& name, bool isRedo,
                                                int actionsInList) {
    TMenuItem* e = ItemByName(isRedo ? u"ReDo1" : u"Undo1");
    if (!e) return;
    // An empty name keeps the caption shown so far; only the enabled state then follows the number
    // of actions.
    if (!name.empty()) e->Caption = name;
    e->Enabled = actionsInList > 0;
    fMainMenu->BeginUpdate();
    fMainMenu->EndUpdate();
}

void TDataModuleVelmorian::ResetUnOrRedoActions() {
    for (const char16_t* n : {u"Undo1", u"ReDo1"}) {
        if (TMenuItem* e = ItemByName(n)) e->Enabled = false;
    }
    fMainMenu->BeginUpdate();
    fMainMenu->EndUpdate();
}

std::u16string TDataModuleVelmorian::GetAMainMenuCaptionByTag(int32_t tag) const {
    const TMenuItem* e = Menu_items::FindByTag(fMainMenu->Items(), tag);
    return e ? e->Caption : std::u16string();
}

std::u16string TDataModuleVelmorian::TagToCustomisableMenuCaption(int32_t aTag) const {
    // An unknown tag gives index -1, for which ItemAt returns null and the result is an empty
    // string.
    const TMenuItem* e = fCustomisableMenuItems.ItemAt(fCustomisableMenuItems.TagIndexOf(aTag));
    return e ? e->Caption : std::u16string();
}

int32_t TDataModuleVelmorian::TagOfCustomisableCaption(const std::u16string& caption) const {
    return fCustomisableMenuItems.TagIndexOfACaption(caption);
}

namespace {
std::u16string trim(const std::u16string& s) {
    const size_t b = s.find_first_not_of(u" \t");
    if (b == std::u16string::npos) return {};
    const size_t e = s.find_last_not_of(u" \t");
    return s.substr(b, e - b + 1);
}
}  // namespace

void TDataModuleVelmorian::SetRightClickMenuItems(const std::vector<std::u16string>* aList) {
    // A null list leaves the stored choice alone, while an empty one clears it.
    if (!aList) return;
    fSettings.ClearPopupMenuTagsInUse();
    // The limit counts strings, not matches: an unknown caption among the first ten uses up a
    // place.
    for (size_t i = 0; i < aList->size() && i < 10; ++i) {
        const std::u16string& s = (*aList)[i];
        // Without a colon, find gives npos and substr takes the whole string. "Copy : Ctrl+C" is
        // cut to "Copy " and trimmed to "Copy" before the lookup.
        const int32_t tag = TagOfCustomisableCaption(trim(s.substr(0, s.find(u':'))));
        if (tag >= 0) fSettings.SetPopupMenuTagInUse(tag, true);
    }
}

void TDataModuleVelmorian::CheckMenuCompatibility(std::u16string& popupstr) const {
    CheckPopupTextShortCut(u':', popupstr, fCustomisableMenuItems);
}

bool TDataModuleVelmorian::TryToSetAShortCut(int32_t aTag, const std::u16string& functionName,
                                             TShortCut aShortcut) {
    // Clearing a short-cut (0) needs no clash check, as any number of items may have none. An
    // empty function name skips the check too.
    if (!functionName.empty() && aShortcut != 0) {
        for (int32_t t = 0; t <= 224; ++t) {
            // An item may be given the short-cut it already has.
            if (t == aTag) continue;
            const TMenuItem* e = Menu_items::FindByTag(fMainMenu->Items(), t);
            // The stored short-cut counts first, and the menu item's own serves as the fallback,
            // so clashes with defaults never stored are found as well.
            if (fSettings.GetMenuShortcut(t, e ? e->ShortCut : 0) != aShortcut) continue;
            const std::u16string caption = GetAMainMenuCaptionByTag(t);
            if (!caption.empty())
                Velmor_error_dlgs::MenuShortcutAlreadyInUse(this, ShortCutToText(aShortcut),
                                                            functionName, caption);
            // A clash refuses the change even when the other tag has no caption and no message is
            // shown.
            return false;
        }
    }
    fSettings.SetMenuShortcut(aTag, aShortcut);
    return true;
}

bool TDataModuleVelmorian::TryToSetAShortCut(TMenuItem& item, TShortCut aShortcut) {
    // The item is touched only after the settings took the short-cut, so a refusal leaves menu and
    // settings as they were.
    if (!TryToSetAShortCut(item.Tag, StripHotkey(item.Caption), aShortcut)) return false;
    item.ShortCut = aShortcut;
    Menu_items::ClaimShortCuts(fMainMenu->Items());
    fMainMenu->BeginUpdate();
    fMainMenu->EndUpdate();
    return true;
}

void TDataModuleVelmorian::SetMenuItemVisible(int index, bool isVisible) {
    // Index 7 is the only one with an effect; other values are ignored.
    if (index != 7) return;
    if (TMenuItem* e = ItemByName(u"computeMatches1")) e->Visible = isVisible;
}

void TDataModuleVelmorian::SetTypeSetEditMenuItems(int aMode) {
    const char16_t* names[] = {u"typeinchoice1", u"SetCategoriesChoice1", u"editingdataChoice1"};
    for (int i = 0; i < 3; ++i) {
        // The order of the names is the mode: 0 checks typeinchoice1 and unchecks the other two. A
        // mode outside 0 to 2 unchecks all three.
        if (TMenuItem* e = ItemByName(names[i])) e->Checked = (i == aMode);
    }
    fMainMenu->BeginUpdate();
    fMainMenu->EndUpdate();
}

void TDataModuleVelmorian::FastExit1Click(const std::function<void()>& terminate) {
    // Set before terminate runs, so that code closing the program already finds the flag.
    Wdef::global_no_check_exit = true;
    if (terminate) terminate();
}

namespace Data_module {
TDataModuleVelmorian* DataModuleVelmorian() { return gModule; }
void SetDataModuleVelmorian(TDataModuleVelmorian* module) { gModule = module; }
}  // namespace Data_module
