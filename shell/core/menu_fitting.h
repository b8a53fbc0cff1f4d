// Fitting the main menu to the list on show: the commands its list type and grid kind
// offer stay visible, each with the window's command handler and its stored check
// state. Kept by the page list for the program's life; a fit for the list type and grid
// kind of the last fit does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "shell/core/customisable_menus.h"
#include "shell/core/menu_items.h"
#include "shell/core/menu_tag_sets.h"

class TDataModuleVelmorian;

// What the fitting asks of the grid on show.
class IMenuFitGrid {
public:
    virtual ~IMenuFitGrid() = default;
    virtual int32_t ListType() const = 0;
    virtual int32_t GridKind() const = 0;
    // Whether it shows a list with at least two Set columns.
    virtual bool HasSetColumnList() const = 0;
    // The active Set column (0-based) and its heading.
    virtual void GetCurrentSetColumnInfo(int& column, std::u16string& heading) const = 0;
    virtual void SetVerticalLines(bool on) = 0;
    // The cell handler takes the ruler, plot and word-cloud features of the settings.
    virtual void TakeRulerPlotWordCloudFeatures() = 0;
};

struct TLastMenuFit {
    int32_t listType = -1;
    int32_t gridKind = -1;
};

// Texts of the fitted captions.
extern const char* const _VMXToolMainControllerSettings;   // tool name
extern const char* const _VMActiveColumnNumberAndHeading;  // column number, heading

class TMenuFitting {
public:
    explicit TMenuFitting(TDataModuleVelmorian& module) : fModule(module) {}

    // With a grid (or none: list type 25, grid kind 29).
    void FitMenuToListType(TMenu* menu, const TMenuCommandHandler& handler, IMenuFitGrid* grid);
    void FitMenuToListType(TMenu* menu, const TMenuCommandHandler& handler, IMenuFitGrid* grid,
                           bool hasMediaTags);
    void FitMenuToListType(TMenu* menu, const TMenuCommandHandler& handler, int32_t listType,
                           int32_t gridKind);
    void ApplyMenuTagSet(TMenu* menu, const TMenuCommandHandler& handler, int32_t listType,
                         int32_t gridKind, IMenuFitGrid* list, bool hasMediaTags);
    void FitMenuItemToTagSet(TMenuItem& item, const TMenuTagSet& set, int32_t listType,
                             IMenuFitGrid* list, bool hasMediaTags,
                             const TMenuCommandHandler& handler);

    // The grid popup and the toolbar follow each fit: a copy is visible when its tag is in
    // the set (recent-file items always). Not owned; null for none.
    void FitCopiesAlso(TMenu* popup, TToolbar* toolbar);

    TLastMenuFit last_menu_fit;
    // Emptied at each fit; holds 46 while "Ruler" is visible.
    TMenuTagSet fittedExtras;

private:
    void fitCopies(const TMenuTagSet& set);

    TDataModuleVelmorian& fModule;
    TMenu* fPopup = nullptr;
    TToolbar* fToolbar = nullptr;
    TMenuTagSet fLastSet;
};

bool SubmenuHasVisibleItem(const TMenuItem& item, const TMenuTagSet& set);

namespace Wdef {
// 0 for the list types a tool saves in a results file of their own.
int ListTypeToFileDataType(int32_t listType);
}  // namespace Wdef
