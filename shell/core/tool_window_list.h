// TOneToolWindowList: the program-wide list of the main window's result pages, one
// entry per page that holds a grid, a memo or a rich edit, plus entry 0 for the empty
// main screen. It knows the current page, the list each grid page shows (not owned:
// the result holder owns the lists; ClearBaseList or SetListAt before a list is
// freed) and owns the one cell handler all grids share.
//
// The window's controls are reached through small views (IPageControl, IVMGrid,
// IPager), so that the registration and lookups run without a window system.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/list_framework/vm_list_types.h"
#include "shell/core/grid_cell_handler.h"

class TVMBaseLemmaMatchCapableList;
class IGridHost;

enum class TTool_window_type : uint8_t { tw_mainscreen, tw_grid, tw_Memo, tw_Richedit };

constexpr TGrid_alternatives kGridTypeRegistered = 29;

// What registration sets on a grid of a page.
struct TGridPageSetup {
    TVMGridCellHandler* cell_handler = nullptr;
    int32_t default_row_height = 24;
    int32_t row_count = 2;
    int32_t col_count = 2;
    int32_t fixed_rows = 1;
    int32_t fixed_cols = 1;
    int32_t preferred_lines_per_row = 1;
    int32_t min_column1_width = 0;
    bool row_sizing = false;           // list types 6, 10 and 20
    bool centre_concordance = false;   // list type 10, "To centre" checked
    bool search_word_padding = false;  // list type 10, "Padding"
    TTMSStyle style = TTMSStyle::OfficeLightGreyYellow;
};

// A list grid as the page list sees it (the widget implements it).
class IVMGrid {
public:
    virtual ~IVMGrid() = default;
    virtual TVelmorianList ListType() const = 0;  // the list type it was designed for
    virtual TGrid_alternatives KindOfDisplay() const = 0;
    virtual void SetupForPage(const TGridPageSetup& setup) = 0;
    // Shows `list` (may be null) as a list of that type and kind.
    virtual void MatchGridToListType(TVelmorianList listType, TGrid_alternatives kind,
                                     TVMBaseLemmaMatchCapableList* list) = 0;
    virtual bool IsShowing() const = 0;
    virtual void Repaint() = 0;
    virtual void SetComponentStyle(TTMSStyle style) = 0;
    // Who the grid reports its events to, and its drag-over and drop (null: none).
    virtual void SetGridHost(IGridHost* /*host*/) {}
    virtual void SetDragHost(IGridHost* /*host*/) {}
};

enum class TPageControlKind { Other, Windowed, Grid, Memo, RichEdit };
enum class TPagePopup { Grid, SourceText, Notes };

// A control on a page, with its children in order.
class IPageControl {
public:
    virtual ~IPageControl() = default;
    virtual TPageControlKind ControlKind() const = 0;
    virtual std::vector<IPageControl*> Children() const = 0;
    virtual int32_t Tag() const = 0;
    virtual IVMGrid* AsGrid() = 0;  // for a grid, else null
    virtual void AlignToClient() = 0;
    virtual void SetPopup(TPagePopup popup) = 0;
};

// The pager with its pages (page i of PageCount is Page(i - 1)).
class IPager {
public:
    virtual ~IPager() = default;
    virtual int32_t PageCount() const = 0;
    virtual IPageControl* Page(int32_t index) = 0;
    virtual int32_t ClientWidth() const = 0;
    // Aligned to its parent, hidden, its first page active.
    virtual void AlignHideAndActivateFirst() = 0;
};

// The toolbar container and the status bar, for their visibility.
class IBarsView {
public:
    virtual ~IBarsView() = default;
    virtual void SetToolbarVisible(bool on, int32_t helpContext) = 0;
    virtual void SetStatusBarVisible(bool on, int32_t helpContext) = 0;
    // The typing and set buttons: mode 0 typing, 1 set, 2 neither.
    virtual void SetTypeSetButtonActive(int32_t mode, bool hasData) = 0;
};

struct TOneToolWindowDataRec {
    TVelmorianList ListType = 0;
    TGrid_alternatives GridType = 0;
    TGrid_alternatives KindOfDisplay = 0;
    TTool_window_type datatype = TTool_window_type::tw_mainscreen;
    IPageControl* the_object = nullptr;
    TVMBaseLemmaMatchCapableList* VMList = nullptr;
    int32_t page_index = 0;
};

struct TMenuFittingRec {
    TVelmorianList for_list = 0;
    TTool_window_type for_page = TTool_window_type::tw_mainscreen;
    TGrid_alternatives for_grid = 0;
};

// What page registration takes from the window.
struct TPageSetupContext {
    IPager* pager = nullptr;
    IBarsView* bars = nullptr;  // may be null
    bool has_top_container = false;
    // Builds the grid popup and toolbar once, for the first grid (the menus' part).
    std::function<void()> build_grid_popup;
    // The smallest width of column 1 for a grid kind and the pager's client width.
    std::function<int32_t(TGrid_alternatives, int32_t)> min_column1_width;
};

class TOneToolWindowList {
public:
    TOneToolWindowList();
    ~TOneToolWindowList();
    TOneToolWindowList(const TOneToolWindowList&) = delete;
    TOneToolWindowList& operator=(const TOneToolWindowList&) = delete;

    void Clear();
    int32_t Count() const { return static_cast<int32_t>(fEntries.size()); }
    // REQUIRES: 0 <= n < Count().
    const TOneToolWindowDataRec& Entry(int32_t n) const {
        return *fEntries.at(static_cast<size_t>(n));
    }

    // Registers entry 0 and the first grid, memo or rich edit of every page.
    void SetUpToolWindowPages(TPageSetupContext& context);
    void SetToolbarAndStatusbarVisibility(IBarsView* bars) const;

    IVMGrid* GridAt(int32_t n) const;
    int32_t PageIndexAt(int32_t n) const;        // -2 outside the entries
    TVelmorianList ListTypeAt(int32_t n) const;  // 25 outside the entries
    TVMBaseLemmaMatchCapableList* ListAt(int32_t n) const;
    void SetListAt(int32_t n, TVMBaseLemmaMatchCapableList* list);
    void SetGridTypeAt(int32_t n, TGrid_alternatives value);
    void ClearBaseList(int32_t n);  // only 0 < n < Count()

    // Makes the entry of pager page n (from 1) current.
    TTool_window_type SetCurrentGridToTab(int32_t n);
    IVMGrid* CurrentGrid() const;
    const TOneToolWindowDataRec* Current() const { return fCurrent; }

    void TellAllGrids(int32_t tag);
    void SetAllGridsToStyle(TTMSStyle style);
    // Re-reads the printer unless one is known and chosen; `settingsChoice` is the
    // settings library's printer record and preferences, updated on a re-read.
    bool ValidPrinterChosen(TPrinterChoice& settingsChoice);
    // DLLN_Lines := max(n, 1); the progress bars cleared, the loading message shown,
    // the message loop run once.
    void SetNLines(int32_t n, const std::u16string& message);
    void ShowDLLProgress(int32_t n);

    bool HasData() const { return fHasData; }
    void SetHasData(bool on) { fHasData = on; }
    int32_t DLLN_Lines() const { return fDLLNLines; }
    uint32_t Last_actions = 0;
    TMenuFittingRec last_menu_fit;
    TVMGridCellHandler& GeneralCellHandler() { return *fCellHandler; }

private:
    void registerPageControls(IPageControl* control, int32_t page, TPageSetupContext& context,
                              TOneToolWindowDataRec& rec, std::vector<bool>& registered,
                              bool& popupBuilt);
    void registerControl(IPageControl* control, int32_t page, TPageSetupContext& context,
                         TOneToolWindowDataRec& rec, std::vector<bool>& registered,
                         bool& popupBuilt);
    TOneToolWindowDataRec* at(int32_t n) const;

    std::vector<std::unique_ptr<TOneToolWindowDataRec>> fEntries;
    TOneToolWindowDataRec* fCurrent = nullptr;
    bool fHasData = false;
    int32_t fDLLNLines = 1;
    std::unique_ptr<TVMGridCellHandler> fCellHandler;
    std::vector<void*> fSubPageLists;
};

namespace Tool_window_list {
// The program-wide page list.
TOneToolWindowList& Instance();
}  // namespace Tool_window_list
