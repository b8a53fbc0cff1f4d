/*
 * Fits the module's main menu to a list type and grid kind. The pair yields a tag set, which shows
 * or hides items by tag before some tags get a narrower rule or a new caption. The entry points
 * all end in ApplyMenuTagSet, which skips a repeated pair, fits the items, settles the short-cuts
 * and passes the set to the popup and toolbar copies. The set is kept so that copies attached
 * later can follow the last fit. The current tool is read from a global during the fit, so it must
 * be set beforehand.
 */
#include "shell/core/menu_fitting.h"

#include "foundation/lists/list_texts.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "shell/core/data_module.h"

const char* const _VMXToolMainControllerSettings = "%s settings";
const char* const _VMActiveColumnNumberAndHeading = "active column: %d %s";

namespace {
// Each byte becomes one UTF-16 unit with no decoding, so only ASCII text is sure to come through
// unchanged.
std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Fills the first %s only; a format without one comes back as it is.
std::u16string formatS(const char* fmt, const std::u16string& s) {
    std::u16string out = u16(fmt);
    const size_t at = out.find(u"%s");
    if (at != std::u16string::npos) out.replace(at, 2, s);
    return out;
}
}  // namespace

// Looks at the direct sub-items' tags, not their Visible flags, so the answer does not depend on
// which items were fitted first. Separators are left out because AddSeparator gives them tag 0,
// which a set may hold.
bool SubmenuHasVisibleItem(const TMenuItem& item, const TMenuTagSet& set) {
    for (int i = 0; i < item.Count(); ++i) {
        if (set.Contains(item.Item(i).Tag) && !item.Item(i).IsSeparator) return true;
    }
    return false;
}

void TMenuFitting::FitMenuToListType(TMenu* menu, const TMenuCommandHandler& handler,
                                     IMenuFitGrid* grid) {
    FitMenuToListType(menu, handler, grid, false);
}

void TMenuFitting::FitMenuToListType(TMenu* menu, const TMenuCommandHandler& handler,
                                     IMenuFitGrid* grid, bool hasMediaTags) {
    if (!grid) {
        ApplyMenuTagSet(menu, handler, 25, 29, nullptr, hasMediaTags);
        return;
    }
    ApplyMenuTagSet(menu, handler, grid->ListType(), grid->GridKind(),
                    grid->HasSetColumnList() ? grid : nullptr, hasMediaTags);
    // A repeated pair returns early from ApplyMenuTagSet and leaves fittedExtras filled, so a
    // second grid of the same type and kind still gets its ruler state here.
    if (fittedExtras.Empty()) return;
    const int32_t kind = grid->GridKind();
    if (kind != 2 && kind != 10 && kind != 16 && kind != 26) return;
    const TMenuItem* ruler = Menu_items::FindByTag(fModule.MainMenuDModule().Items(), 46);
    if (ruler && ruler->Checked) {
        grid->SetVerticalLines(true);
        grid->TakeRulerPlotWordCloudFeatures();
    } else {
        grid->SetVerticalLines(false);
    }
}

void TMenuFitting::FitMenuToListType(TMenu* menu, const TMenuCommandHandler& handler,
                                     int32_t listType, int32_t gridKind) {
    ApplyMenuTagSet(menu, handler, listType, gridKind, nullptr, false);
}

void TMenuFitting::ApplyMenuTagSet(TMenu* menu, const TMenuCommandHandler& handler,
                                   int32_t listType, int32_t gridKind, IMenuFitGrid* list,
                                   bool hasMediaTags) {
    // Only the pair is compared: another handler or hasMediaTags value with the same pair changes
    // nothing. Setting last_menu_fit back to -1, -1 lets the next call fit again.
    if (last_menu_fit.listType == listType && last_menu_fit.gridKind == gridKind) return;
    last_menu_fit = {listType, gridKind};
    fittedExtras = TMenuTagSet();
    TMenuTagSet set;
    MenuTagSetForListType(listType, gridKind, set);
    if (menu) menu->BeginUpdate();
    for (TMenuItem* item : fModule.main_menu_list()) {
        FitMenuItemToTagSet(*item, set, listType, list, hasMediaTags, handler);
    }
    // Ownership of a short-cut depends on which items are on show, so this must follow the loop
    // that sets Visible.
    Menu_items::ClaimShortCuts(fModule.MainMenuDModule().Items());
    if (menu) menu->EndUpdate();
    fLastSet = set;
    fitCopies(set);
}

void TMenuFitting::FitCopiesAlso(TMenu* popup, TToolbar* toolbar) {
    fPopup = popup;
    fToolbar = toolbar;
    // The list type is -1 until the first fit, when there is no set to apply yet.
    if (last_menu_fit.listType >= 0) fitCopies(fLastSet);
}

void TMenuFitting::fitCopies(const TMenuTagSet& set) {
    if (fPopup) {
        fPopup->BeginUpdate();
        for (int i = 0; i < fPopup->Items().Count(); ++i) {
            TMenuItem& e = fPopup->Items().Item(i);
            // The base set holds 161, but list types 31, 32 and 41 give an empty set; the separate
            // test keeps the recent files on show there.
            e.Visible = e.Tag == kLastFileMenuTag || set.Contains(e.Tag);
        }
        fPopup->EndUpdate();
    }
    if (fToolbar) {
        for (auto& b : fToolbar->Buttons()) b->Visible = set.Contains(b->Tag);
        fToolbar->AdjustSizes();
    }
}

void TMenuFitting::FitMenuItemToTagSet(TMenuItem& item, const TMenuTagSet& set, int32_t listType,
                                       IMenuFitGrid* list, bool hasMediaTags,
                                       const TMenuCommandHandler& handler) {
    if (item.IsSeparator) return;
    const uint8_t tool = My_types_mini::current_tool_var;
    // A header has a negative tag, which no set can hold, so it is shown through its sub-items.
    // The cases below can then hide an item the set allows, but none shows one it refuses.
    item.Visible = set.Contains(item.Tag) || (item.Tag < 0 && SubmenuHasVisibleItem(item, set));
    item.OnClick = handler;
    switch (item.Tag) {
        case 42:
        case 53:
            if (tool == kToolWordlist && listType != 23) item.Visible = false;
            break;
        case 46:
            if (item.Visible) fittedExtras.Include(46);
            break;
        case 66:
            if (item.Visible)
                item.Caption =
                    formatS(_VMXToolMainControllerSettings, u16(My_types::Tool_Name(tool)));
            break;
        case 75:
            item.Visible = item.Visible && hasMediaTags && tool == 1;
            break;
        case 79:
            if (!item.Visible) break;
            if (tool == kToolWordlist) {
                // List type 1 takes the name of type 0 here, while 11, 18 and 24 are saved as 1
                // and take the name of type 1.
                item.Caption =
                    List_texts::ListTypeName(listType == 1 ? 0 : SavedListTypeOf(listType, 0));
            } else if (tool == 4) {
            } else if (tool == 5) {
                item.Caption =
                    List_texts::ListTypeName(listType == 22 ? 29 : SavedListTypeOf(listType, 0));
            } else {
                item.Visible = Wdef::ListTypeToFileDataType(listType) == 0;
                item.Caption = List_texts::ListTypeName(SavedListTypeOf(listType, 0));
            }
            break;
        case 151:
            if (item.Visible) item.Visible = Wdef::Global_Reserved_For_Next_version;
            break;
        case 207:
            if (list) {
                int column = 0;
                std::u16string heading;
                list->GetCurrentSetColumnInfo(column, heading);
                std::u16string c = formatS(_VMActiveColumnNumberAndHeading, heading);
                // The column is 0-based, so column 2 headed "Freq" gives "active column: 3 Freq".
                // The format's own %d stands before the heading and is found first, so a "%d"
                // inside the heading stays as it is.
                c.replace(c.find(u"%d"), 2, u16(std::to_string(column + 1)));
                item.Caption = c;
            } else {
                item.Visible = false;
            }
            break;
        case -4:
            if (tool == 5 && listType != 21) item.Visible = false;
            if (!item.Visible) return;
            break;
        default:
            break;
    }
    // AutoCheck makes Click flip the item. A hidden item is passed over and keeps its earlier
    // check state until a fit shows it.
    if (item.Visible && Wdef::CheckableMenuItems().Contains(item.Tag)) {
        item.AutoCheck = true;
        item.Checked = fModule.Settings().GetMenuItemChecked(item.Tag);
    }
}

namespace Wdef {
// A result of 1 hides tag 79 in FitMenuItemToTagSet for tools other than kToolWordlist, 4 and 5.
int ListTypeToFileDataType(int32_t listType) {
    switch (listType) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 10:
        case 11:
        case 15:
        case 16:
        case 18:
        case 19:
        case 23:
        case 24:
        case 28:
            return 0;
        default:
            return 1;
    }
}
}  // namespace Wdef
