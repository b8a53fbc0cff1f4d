/*
 * Walks the pager's pages once to build the entries, then answers lookups by entry number or page
 * number. SetUpToolWindowPages sets the bars, adds the main-screen entry and has
 * registerPageControls search each page until registerControl takes a control. SetCurrentGridToTab
 * later makes an entry current and hands its list to the grid, so SetListAt has to come before it
 * for the list to be shown. The grids share one cell handler, which holds the current grid and the
 * style colours. Entries point at controls and lists they do not own.
 */
#include "shell/core/tool_window_list.h"

#include <algorithm>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"

namespace {
constexpr int32_t kTagStatusBar = 80;
constexpr int32_t kTagMainToolbar = 81;
constexpr int32_t kTagToCentre = 197;
constexpr int32_t kTagPadding = 87;
constexpr int32_t kTagTypeIn = 176;
constexpr int32_t kTagSetCategories = 177;
constexpr int32_t kHelpToolbar = 1300;
constexpr int32_t kHelpStatusBar = 4380;
constexpr const char16_t* kLoadingX = u"Loading %s";

bool rowSizingFor(TVelmorianList t) { return t == 6 || t == 10 || t == 20; }

std::u16string formatLoading(const std::u16string& message) {
    std::u16string text = kLoadingX;
    // The place is found before the message goes in, so a "%s" inside the message itself is shown
    // as it stands.
    const size_t at = text.find(u"%s");
    // The message is a fixed array of 100 characters.
    text.replace(at, 2, message.substr(0, 100));
    return text;
}
}  // namespace

TOneToolWindowList::TOneToolWindowList() : fCellHandler(std::make_unique<TVMGridCellHandler>()) {}

TOneToolWindowList::~TOneToolWindowList() { Clear(); }

// fCurrent points into fEntries and the handler's grid was reached through an entry, so both are
// reset before the entries go.
void TOneToolWindowList::Clear() {
    fCurrent = nullptr;
    fCellHandler->SetCurrentGrid(nullptr);
    fEntries.clear();
    fSubPageLists.clear();
}

TOneToolWindowDataRec* TOneToolWindowList::at(int32_t n) const {
    if (n < 0 || n >= Count()) return nullptr;
    return fEntries[static_cast<size_t>(n)].get();
}

void TOneToolWindowList::SetToolbarAndStatusbarVisibility(IBarsView* bars) const {
    if (!bars) return;
    // The toolbar needs both its menu item and data; the status bar follows its menu item alone.
    bars->SetToolbarVisible(Velbuf::GetMenuItemChecked(kTagMainToolbar) && fHasData, kHelpToolbar);
    const bool statusVisible = Velbuf::GetMenuItemChecked(kTagStatusBar);
    bars->SetStatusBarVisible(statusVisible, kHelpStatusBar);
    if (!statusVisible) return;
    // Typing wins when both items are checked: the mode is 0, and 1 is reached only with typing
    // unchecked.
    const int32_t mode = Velbuf::GetMenuItemChecked(kTagTypeIn)          ? 0
                         : Velbuf::GetMenuItemChecked(kTagSetCategories) ? 1
                                                                         : 2;
    bars->SetTypeSetButtonActive(mode, fHasData);
}

void TOneToolWindowList::SetUpToolWindowPages(TPageSetupContext& context) {
    Clear();
    SetToolbarAndStatusbarVisibility(context.bars);
    const int32_t pages = context.pager ? context.pager->PageCount() : 0;
    // Indexed by page number from 1, with slot 0 for the main screen, so 3 pages need 4 flags.
    // Without a pager only entry 0 is made.
    std::vector<bool> registered(static_cast<size_t>(pages) + 1, false);
    fEntries.push_back(std::make_unique<TOneToolWindowDataRec>());
    registered[0] = true;
    // One record is shared by the registrations, so that a memo or rich edit entry
    // carries what the grid registered before it.
    TOneToolWindowDataRec rec;
    bool popupBuilt = false;
    for (int32_t i = 1; i <= pages; ++i) {
        registerPageControls(context.pager->Page(i - 1), i, context, rec, registered, popupBuilt);
    }
    if (context.pager) context.pager->AlignHideAndActivateFirst();
}

void TOneToolWindowList::registerPageControls(IPageControl* control, int32_t page,
                                              TPageSetupContext& context,
                                              TOneToolWindowDataRec& rec,
                                              std::vector<bool>& registered, bool& popupBuilt) {
    if (!control) return;
    for (IPageControl* child : control->Children()) {
        // Tested for each child, not once per page, because a nested call may just have registered
        // the page. The search goes depth first in child order: a memo that follows a grid on the
        // same page is passed over.
        if (registered[static_cast<size_t>(page)] || !child) continue;
        switch (child->ControlKind()) {
            case TPageControlKind::Other:
                break;
            case TPageControlKind::Windowed:
                registerPageControls(child, page, context, rec, registered, popupBuilt);
                break;
            default:
                registerControl(child, page, context, rec, registered, popupBuilt);
                break;
        }
    }
}

void TOneToolWindowList::registerControl(IPageControl* control, int32_t page,
                                         TPageSetupContext& context, TOneToolWindowDataRec& rec,
                                         std::vector<bool>& registered, bool& popupBuilt) {
    // rec still holds the values of the page registered before. The grid case rewrites its list
    // type, grid type and display kind, while the memo and rich edit cases change only datatype
    // and the object. A memo page after a grid of list type 10 therefore answers ListTypeAt with
    // 10.
    rec.page_index = page;
    control->AlignToClient();
    switch (control->ControlKind()) {
        case TPageControlKind::Grid: {
            IVMGrid* grid = control->AsGrid();
            rec.GridType = kGridTypeRegistered;
            rec.datatype = TTool_window_type::tw_grid;
            rec.ListType = grid ? grid->ListType() : 0;
            rec.KindOfDisplay = grid ? grid->KindOfDisplay() : 0;
            rec.the_object = control;
            // popupBuilt is shared by reference across all pages, so the second grid does not
            // build the menu again; without a top container nothing is built.
            if (context.has_top_container && !popupBuilt) {
                if (context.build_grid_popup) context.build_grid_popup();
                popupBuilt = true;
            }
            control->SetPopup(TPagePopup::Grid);
            if (grid) {
                TGridPageSetup s;
                s.cell_handler = fCellHandler.get();
                s.style = My_tmsstylebase::Global_TMSStyle;
                if (context.min_column1_width) {
                    s.min_column1_width = context.min_column1_width(
                        rec.KindOfDisplay, context.pager ? context.pager->ClientWidth() : 0);
                }
                s.row_sizing = rowSizingFor(rec.ListType);
                if (rec.ListType == kListTypeConcordance) {
                    s.centre_concordance = Velbuf::GetMenuItemChecked(kTagToCentre);
                    s.search_word_padding = Velbuf::GetMenuItemChecked(kTagPadding);
                }
                grid->SetupForPage(s);
            }
            break;
        }
        case TPageControlKind::RichEdit:
            control->SetPopup(TPagePopup::SourceText);
            rec.datatype = TTool_window_type::tw_Richedit;
            break;
        case TPageControlKind::Memo:
            rec.datatype = TTool_window_type::tw_Memo;
            if (control->Tag() == 26) control->SetPopup(TPagePopup::Notes);
            break;
        default:
            return;
    }
    if (control->ControlKind() != TPageControlKind::Grid) rec.the_object = control;
    // Stores a copy, so that filling rec for the next page leaves this entry alone. Each entry has
    // its own allocation, which keeps its address valid for fCurrent when the vector grows.
    fEntries.push_back(std::make_unique<TOneToolWindowDataRec>(rec));
    registered[static_cast<size_t>(page)] = true;
}

IVMGrid* TOneToolWindowList::GridAt(int32_t n) const {
    const TOneToolWindowDataRec* e = at(n);
    if (!e || e->datatype != TTool_window_type::tw_grid || !e->the_object) return nullptr;
    return e->the_object->AsGrid();
}

int32_t TOneToolWindowList::PageIndexAt(int32_t n) const {
    const TOneToolWindowDataRec* e = at(n);
    return e ? e->page_index : -2;
}

TVelmorianList TOneToolWindowList::ListTypeAt(int32_t n) const {
    const TOneToolWindowDataRec* e = at(n);
    return e ? e->ListType : kListTypeNone;
}

TVMBaseLemmaMatchCapableList* TOneToolWindowList::ListAt(int32_t n) const {
    const TOneToolWindowDataRec* e = at(n);
    return e ? e->VMList : nullptr;
}

void TOneToolWindowList::SetListAt(int32_t n, TVMBaseLemmaMatchCapableList* list) {
    if (TOneToolWindowDataRec* e = at(n)) e->VMList = list;
}

void TOneToolWindowList::SetGridTypeAt(int32_t n, TGrid_alternatives value) {
    if (TOneToolWindowDataRec* e = at(n)) e->GridType = value;
}

void TOneToolWindowList::ClearBaseList(int32_t n) {
    // Entry 0 is refused here, although SetListAt accepts it.
    if (n > 0 && n < Count()) fEntries[static_cast<size_t>(n)]->VMList = nullptr;
}

// Compares n with page_index, not with the entry's position: if page 1 holds no usable control,
// page 2 is entry 1. A page without an entry leaves no current entry and answers tw_mainscreen.
TTool_window_type TOneToolWindowList::SetCurrentGridToTab(int32_t n) {
    fCurrent = nullptr;
    const auto it = std::find_if(fEntries.begin(), fEntries.end(),
                                 [n](const auto& e) { return e->page_index == n; });
    if (it == fEntries.end()) return TTool_window_type::tw_mainscreen;
    fCurrent = it->get();
    if (fCurrent->datatype != TTool_window_type::tw_grid) return fCurrent->datatype;
    IVMGrid* grid = fCurrent->the_object ? fCurrent->the_object->AsGrid() : nullptr;
    // Reached for grid pages only; on a memo or rich edit page the handler keeps the grid it had.
    fCellHandler->SetCurrentGrid(grid);
    if (grid)
        grid->MatchGridToListType(fCurrent->ListType, fCurrent->KindOfDisplay, fCurrent->VMList);
    return TTool_window_type::tw_grid;
}

IVMGrid* TOneToolWindowList::CurrentGrid() const {
    if (!fCurrent) return nullptr;
    if (fCurrent->datatype == TTool_window_type::tw_grid && fCurrent->the_object)
        return fCurrent->the_object->AsGrid();
    // A current page without a grid falls back to the first grid of the list, so with a memo page
    // current the caller may get a grid from another page. Null means no current entry or no grid
    // at all.
    for (int32_t n = 1; n < Count(); ++n) {
        if (IVMGrid* g = GridAt(n)) return g;
    }
    return nullptr;
}

void TOneToolWindowList::TellAllGrids(int32_t) {
    for (int32_t n = 0; n < Count(); ++n) {
        IVMGrid* g = GridAt(n);
        if (g && g->IsShowing()) g->Repaint();
    }
}

void TOneToolWindowList::SetAllGridsToStyle(TTMSStyle style) {
    const TTMSStyle global = My_tmsstylebase::Global_TMSStyle;
    // The cell handler is shared: once it took the colours for one grid it matches, so
    // the test is made once for all grids, or only the first would be restyled.
    if (fCellHandler->AllColoursMatchStyle(global, StylePalette(global).base)) return;
    for (int32_t n = 0; n < Count(); ++n) {
        if (IVMGrid* g = GridAt(n)) g->SetComponentStyle(style);
    }
    // Brings the handler to the global style, which the test above compares with, so that a
    // repeated call can return early.
    fCellHandler->TakeStyleColours(global);
}

bool TOneToolWindowList::ValidPrinterChosen(TPrinterChoice& settingsChoice) {
    IPrinterOrganiser& p = fCellHandler->PrinterOrganiser();
    // Captures by reference, so the second call judges the choice as replaced below. With no
    // printers the result is false even for a complete record, and settingsChoice has still been
    // overwritten by the re-read.
    const auto valid = [&] {
        return p.PrinterCount() > 0 && !settingsChoice.printer_name.empty() &&
               settingsChoice.page_measure > 0.0;
    };
    if (!valid()) {
        p.GetCurrentPrinterInfo();
        settingsChoice = p.Current();
    }
    return valid();
}

void TOneToolWindowList::SetNLines(int32_t n, const std::u16string& message) {
    fDLLNLines = std::max(n, 1);
    // Without a progress object the line count is still set and the message loop still runs.
    if (TProgressClass* progress = Velmor_minimal_progress::Progress()) {
        progress->ClearBarsOnly();
        progress->ProgressLongMessage(formatLoading(message));
    }
    My_kpsmall::MyYieldProcess();
}

void TOneToolWindowList::ShowDLLProgress(int32_t) { My_kpsmall::MyYieldProcess(); }

namespace Tool_window_list {
// Built on the first call, so its cell handler does not exist before something asks for the list.
TOneToolWindowList& Instance() {
    static TOneToolWindowList list;
    return list;
}
}  // namespace Tool_window_list
