// Grid operations of the main window (multi_tool_base, second half): what the window
// does around one grid and the list it shows when the user marks, joins, deletes or
// categorises rows, adds computed columns, toggles column totals, types into a row,
// reduces a list, saves its lemmas or replaces in file names. Status texts, reading a
// row aloud and the detail windows are in grid_details.h.
//
// Rows are grid rows (the fixed rows counted); an operation turns a grid row into the
// list's entry with the list's Converted_Freq_Overall of the data row (grid row - fixed
// rows), which accounts for overall rows and a frequency window. Nothing is owned: the
// grid, the list, the holder and the status bar belong to the window.
// User-interface thread only. docs/grid-operations.md.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/list_framework/vm_list_types.h"

class TVMBaseDataClass;
class TVelmorianholder;
class TPanelStatusBar;
class TOneToolWindowList;
class IGridHost;
class IFileChooser;
class IDesktop;

// A grid as the operations see it (TVM_Grid implements it; tests fake it).
class IListGridView {
public:
    virtual ~IListGridView() = default;
    // The list the grid shows (null: none), its list type and grid kind.
    virtual TVMBaseDataClass* ViewList() const = 0;
    virtual TVelmorianList ViewListType() const = 0;
    virtual TGrid_alternatives ViewKind() const = 0;
    virtual int32_t ViewFixedRows() const = 0;
    virtual int32_t ViewFixedCols() const = 0;
    virtual int32_t ViewRowCount() const = 0;
    // The current cell (grid row and column).
    virtual int32_t ViewRow() const = 0;
    virtual int32_t ViewCol() const = 0;
    virtual void ViewGoToRow(int32_t gridRow) = 0;
    // The selected grid rows in order (at least the current row while there is one).
    virtual std::vector<int32_t> ViewSelectedRows() const = 0;
    // The grid row being dragged, -1 when none.
    virtual int32_t ViewDraggedRow() const = 0;
    // The grid column and row under a point of the grid, -1 outside.
    virtual std::pair<int32_t, int32_t> ViewMouseToCell(int32_t x, int32_t y) const = 0;
    // Whether a drag comes from this grid.
    virtual bool ViewIsDragSource(const void* source) const = 0;
    // The grid's rows follow the list again (rows added, removed, totals on or off).
    virtual void ViewMatchRowCount() = 0;
    virtual void ViewRepaint() = 0;
    virtual void ViewSetBusyCursor(bool busy) = 0;
};

// What the Set-column edit dialog gives back on OK.
struct TSetColumnEditResult {
    std::u16string text;
    bool colour_changed = false;
    uint32_t colour = 0;
};

// What the file-name search and replace dialog gives back on OK.
struct TFilenameReplaceRequest {
    std::u16string search;
    std::u16string replacement;
    bool whole_names_only = false;
};

// The two texts of a replacement in the file names (the out record).
struct TSearchReplacePair {
    std::u16string original;
    std::u16string replacement;
};

// The prompts the grid operations open (modal in the program, scripted in tests).
class IGridPrompts {
public:
    virtual ~IGridPrompts() = default;
    // An input box; nothing when cancelled.
    virtual std::optional<std::u16string> InputBox(const std::u16string& caption,
                                                   const std::u16string& prompt,
                                                   const std::u16string& value) = 0;
    // The Set-column edit dialog ("Set column"), its colour-changed mark cleared;
    // nothing unless closed with OK.
    virtual std::optional<TSetColumnEditResult> EditSetColumn(const std::u16string& text) = 0;
    // "Search and Replace -- filenames"; nothing unless closed with OK.
    virtual std::optional<TFilenameReplaceRequest> SearchAndReplaceFilenames() = 0;
};

// A toolbar item as ShowJoinButtonsForListType sees it.
struct TToolbarItemView {
    int32_t tag = 0;
    bool is_glow_button = false;
    std::function<void(bool)> set_visible;
};

namespace Wdef {
// Lists whose rows can be marked: every list type below 48 but "none" (25).
bool IsMarkableListType(int32_t listType);
}  // namespace Wdef

namespace Work_base_elements {
// A key that clears a category in "set categories" mode: space, backspace or delete.
bool CategoryMeansClearCategory(char16_t key);
}  // namespace Work_base_elements

namespace Grid_operations {

// ---- wiring ----
// Every grid of the page list, from the last entry to the first, reports to host.
// Main and More hand over the grid's events; Drag its drag-over and drop.
void AssignGridEventsMain(TOneToolWindowList& pages, IGridHost* host);
void AssignGridEventsMore(TOneToolWindowList& pages, IGridHost* host);
void AssignGridEventsDrag(TOneToolWindowList& pages, IGridHost* host);

// While a loop that yields to the message loop changes a list, the busy switch is on
// (so that commands that drop data are refused) and the list is busy (no sort).
class TListLoopGuard {
public:
    explicit TListLoopGuard(TVMBaseDataClass& list);
    ~TListLoopGuard();
    TListLoopGuard(const TListLoopGuard&) = delete;
    TListLoopGuard& operator=(const TListLoopGuard&) = delete;
    static constexpr int32_t kLoopBusyState = 16;

private:
    TVMBaseDataClass& fList;
    bool fWasBusy;
    int32_t fState;
};
// Whether such a loop may start: a list, no computation running, the list not busy.
bool MayRunListLoop(const TVMBaseDataClass* list);

// The entry of a grid row (-1 outside the list).
int32_t EntryOfGridRow(IListGridView& grid, int32_t gridRow);

// ---- marks, joins, deletion ----
void MarkGridRow(IListGridView& grid, int32_t row, bool mark);
void JoinOrUnjoinRows(IListGridView& grid, int32_t targetRow, bool join, bool unjoinAll);
// deleted false restores the selected rows.
void DeleteSelectedRows(IListGridView& grid, bool deleted);
// From grid row firstRow to the end. Refused (false) while a computation runs; while
// it runs the busy switch is on, so that no command drops the list under it.
bool DeleteToEnd(IListGridView& grid, TPanelStatusBar* bar, int32_t firstRow, bool deleted);
// After OKToDoX: every entry's deleted flag flipped. False when refused or not agreed.
bool ReverseDeletion(IListGridView& grid, TPanelStatusBar* bar);

// ---- Set columns ----
// The list's Set columns (true columns, in heading order) and the active one (-1 none).
std::vector<int32_t> SetColumns(const TVMBaseDataClass& list);
int32_t ActiveSetColumn(const TVMBaseDataClass& list);
void ClearActiveSetColumn(IListGridView& grid);
void SetCategoryFromKey(IListGridView& grid, int32_t row, int32_t unused, char16_t key);
void EditSetColumnOfSelectedRows(IListGridView& grid, IGridPrompts& prompts,
                                 const std::u16string& text);

// ---- computed columns and totals ----
constexpr int32_t kComputedFunction = 0;
constexpr int32_t kComputedSetColumn = 1;
constexpr int32_t kComputedRelativeEntropy = 2;
// Adds (add) or removes (heading index columnToDelete) a computed column; the note
// callback gets the later note. The made heading's caption comes back in heading.
void ComputeNewColumn(TVMBaseDataClass* list, int32_t kind, bool add, int32_t columnToDelete,
                      const std::function<void(const std::u16string&)>& note,
                      std::u16string& heading);
bool AddComputedColumnText(IListGridView& grid, int32_t kind, const std::u16string& text);
// plotDivisions: the ruler, plot and word-cloud features' plot divisions.
bool ToggleColumnTotals(IListGridView& grid, TVMBaseDataClass* list, int32_t plotDivisions);

// ---- lemmas ----
// lemmaListLoaded: the window's LemmaListLoaded (it loads the list and reports).
void ApplyLemmaListToGrid(TVelmorianholder& holder, uint8_t lemmaMode, IListGridView& grid,
                          const std::function<bool()>& lemmaListLoaded);
// The list's lemmas as a lemma list, saved as UTF-16 text where the user chooses and
// shown. False when empty, cancelled, refused or failed.
bool SaveLemmasAsLemmaList(TVMBaseDataClass& list, IFileChooser& chooser, IDesktop& desktop);

// ---- typing into rows ----
bool ReplaceWordInCurrentRow(TVMBaseDataClass* list, const std::u16string& text, int32_t entry,
                             IListGridView& grid, std::u16string& oldText);
// mode: case sensitive.
int32_t FindTypedWordStart(TVMBaseDataClass* list, bool mode, const std::u16string& text,
                           int32_t start);
int32_t FindTypedWord(TVMBaseDataClass* list, bool mode, const std::u16string& text);
bool CanEditGridRow(IListGridView& grid, int32_t column, int32_t row);
bool DragOverMainWordColumn(IListGridView& grid, const void* source, int32_t x, int32_t y);

// ---- reducing, file names, toolbar ----
bool AskReduceToN(IGridPrompts& prompts, int32_t entryCount, int32_t& n);
// ReduceDataOK of the dialog package: keep the first n of count entries?
bool ReduceDataOK(int32_t n, int32_t count);
// False when nothing was replaced.
bool ReplaceInFileNames(IListGridView& grid, TVelmorianholder& holder, IGridPrompts& prompts,
                        TSearchReplacePair& out);
void ShowJoinButtonsForListType(const std::vector<TToolbarItemView>& items,
                                TVelmorianList listType);

}  // namespace Grid_operations
