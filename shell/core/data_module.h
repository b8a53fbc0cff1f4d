// TDataModuleVelmorian: the one non-visual module every window of the tool shares. Owns
// the main menu with every command item, the customisable lists from which the grid
// popup and the toolbar are built, and the menu state kept in the settings (short-cuts,
// check states, the popup's tags). Created first at start-up; Create() runs the creation
// steps once the module stands. The menu's fitting to a grid: menu_fitting.h.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/core/customisable_menus.h"
#include "shell/core/menu_items.h"
#include "shell/core/menu_settings.h"
#include "shell/core/tms_styles.h"

class IDesktop;

// The menu styler: three gradient bars (the menu bar, the menus' side bar, the selected
// item), each from a start to an end colour (0xRRGGBB).
struct TMenuStyler {
    struct TGradient {
        uint32_t startColor = 0;
        uint32_t endColor = 0;
    };
    TGradient bars[3];
};

namespace Wdef {
// The help context of the message on show; the Help item opens it.
inline int Global_MessageHelpCtx = 1000;
}  // namespace Wdef

// The light and dark gradient background colours of a style.
uint32_t GetABaseTMSGradientBackgroundLightColour(TTMSStyle style);
uint32_t GetABaseTMSGradientBackgroundDarkColour(TTMSStyle style);

class TDataModuleVelmorian {
public:
    // `settings` must outlive the module.
    explicit TDataModuleVelmorian(IMenuSettings& settings);
    ~TDataModuleVelmorian();

    // DataModuleCreate: menu list, image indexes, the customisable lists.
    void Create();

    TMenu& MainMenuDModule() { return *fMainMenu; }
    const std::vector<TMenuItem*>& main_menu_list() const { return fMainMenuList; }
    TCustomisableMenuItemsList& PopupMenuItems() { return fPopupMenuItems; }
    TCustomisableMenuItemsList& CustomisableMenuItems() { return fCustomisableMenuItems; }
    IMenuSettings& Settings() { return fSettings; }
    TMenuItem* ItemByName(const std::u16string& name) const;

    void BuildCustomisableLists();
    void UpdateAllMenuShortCutsFromTextbuf();
    // Mode 0: items take the stored states; 1: the states are stored. Always false.
    bool RedoMenuItemsCheckStates(int how);
    bool HandleAHelpFileChoice(int helpContext, IDesktop* desktop);
    // Help at the context of the message on show.
    void HandleAppHelp(IDesktop* desktop);
    // A suggestion above 1000 as it is; else the context under the mouse, 1000 for none.
    int GetTheBestHelpContext(int suggested, std::optional<int> underMouse) const;
    // The application styler takes the program-wide style, the menu styler its gradients.
    void SetMenuAndAppStylerToGLobalStyle();
    TTMSStyle AppStyler() const { return fAppStyler; }
    const TMenuStyler& MenuStyler() const { return fMenuStyler; }
    void HandleUnOrRedoAction(const std::u16string& name, bool isRedo, int actionsInList);
    void ResetUnOrRedoActions();
    std::u16string GetAMainMenuCaptionByTag(int32_t tag) const;
    std::u16string TagToCustomisableMenuCaption(int32_t aTag) const;
    int32_t TagOfCustomisableCaption(const std::u16string& caption) const;
    // At most the first ten strings ("caption" or "caption:short-cut") mark the popup's tags.
    void SetRightClickMenuItems(const std::vector<std::u16string>* aList);
    void CheckMenuCompatibility(std::u16string& popupstr) const;
    // Stores the short-cut unless another tag has it (then says so and gives false);
    // 0 is always stored.
    bool TryToSetAShortCut(int32_t aTag, const std::u16string& functionName, TShortCut aShortcut);
    bool TryToSetAShortCut(TMenuItem& item, TShortCut aShortcut);
    void SetMenuItemVisible(int index, bool isVisible);
    void SetTypeSetEditMenuItems(int aMode);
    // Fast Exit: the tool closes without asking to save; `terminate` quits the program.
    void FastExit1Click(const std::function<void()>& terminate);

private:
    IMenuSettings& fSettings;
    std::unique_ptr<TMenu> fMainMenu;
    std::vector<TMenuItem*> fMainMenuList;
    TCustomisableMenuItemsList fPopupMenuItems;
    TCustomisableMenuItemsList fCustomisableMenuItems;
    TTMSStyle fAppStyler = TTMSStyle::OfficeLightGreyYellow;
    TMenuStyler fMenuStyler;
};

// The program-wide module; null until the composition root creates it.
namespace Data_module {
TDataModuleVelmorian* DataModuleVelmorian();
void SetDataModuleVelmorian(TDataModuleVelmorian* module);
}  // namespace Data_module
