// Marks, joins, deletion, Set columns and typing of the grid operations.
#include "shell/core/grid_operations.h"

#include <algorithm>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "shell/core/data_module.h"
#include "shell/core/grid_details.h"
#include "shell/core/grid_operation_texts.h"
#include "shell/core/menu_tag_sets.h"
#include "shell/core/tool_window_list.h"

namespace Wdef {
// There is no lower bound, so a negative number would count as markable too.
bool IsMarkableListType(int32_t listType) { return listType < 48 && listType != kListTypeNone; }
}  // namespace Wdef

namespace Work_base_elements {
// The key arrives as a character, so backspace and delete are matched by their control codes. None
// of the three can therefore be a category itself.
bool CategoryMeansClearCategory(char16_t key) { return key == u' ' || key == u'\b' || key == 0x7F; }
}  // namespace Work_base_elements

namespace Grid_operations {

namespace {
// A minimum: joining widens the lemma column to this but never narrows it.
constexpr int32_t kLemmaColumnWidth = 144;
constexpr int32_t kReverseDeletionHelp = 5690;
constexpr int32_t kProgressPanel = 3;

// The list's undo steps go to the shared data module's undo and redo items.
void setUndoHook(TVMBaseDataClass& list) {
    // Without a module the list keeps whatever handler it had.
    TDataModuleVelmorian* module = Data_module::DataModuleVelmorian();
    if (!module) return;
    // Each operation installs the handler again, which just replaces the last one. It holds the
    // module by plain pointer, so it may run only while the module lives.
    list.undo_handler = [module](const std::u16string& name, bool isRedo, int n) {
        module->HandleUnOrRedoAction(name, isRedo, n);
    };
}

// The marked entries, the one with the first mark first.
T1LongintList markedEntries(const TVMBaseDataClass& list) {
    // Two lists put the first mark in front whatever its row: marks 2, 0, 1, 2 on entries 0 to 3
    // give the order 2, 0, 3. JoinOrUnjoinRows relies on that order.
    T1LongintList firsts, others;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const int32_t m = list.GetMarcacao(i);
        if (m == 1) firsts.Add(i);
        if (m == 2) others.Add(i);
    }
    for (int32_t v : others.Items()) firsts.Add(v);
    return firsts;
}

// GetSelectedRowsAsList: with marks the marked entries, else the selected rows' entries.
T1LongintList selectedEntries(IListGridView& grid, bool withMarks) {
    TVMBaseDataClass* list = grid.ViewList();
    // Marks replace the selection altogether; the two are never mixed.
    if (withMarks && list && list->MarkCount() > 0) return markedEntries(*list);
    T1LongintList rows;
    for (int32_t r : grid.ViewSelectedRows()) {
        const int32_t e = EntryOfGridRow(grid, r);
        // Fixed and overall rows come back as -1 and drop out, and an entry is taken once even if
        // two rows lead to it.
        if (e >= 0 && rows.LongIndexOf(e) < 0) rows.Add(e);
    }
    return rows;
}

void showLoopProgress(TPanelStatusBar* bar, int32_t row, int32_t done, int32_t total,
                      int32_t entries) {
    if (!bar) return;
    // The product is 64-bit because done * 100 would overflow 32 bits above about 21 million. An
    // empty range counts as finished.
    const int32_t percent = total > 0 ? static_cast<int32_t>(int64_t(done) * 100 / total) : 100;
    ShowRowStatus(*bar, row, entries, U16(Vm_format::Format("%d%%", percent)), kProgressPanel);
}
}  // namespace

// ---------------------------------------------------------------- wiring

TListLoopGuard::TListLoopGuard(TVMBaseDataClass& list)
    : fList(list), fWasBusy(My_types_mini::global_busy), fState(list.busy_state) {
    // The old values were saved in the initialisers, so guards can nest: an inner one puts back
    // the outer one's busy state.
    My_types_mini::global_busy = true;
    fList.busy_state = kLoopBusyState;
}

// Runs however the block is left, an early return or an exception included, so the list cannot
// stay busy by accident.
TListLoopGuard::~TListLoopGuard() {
    My_types_mini::global_busy = fWasBusy;
    fList.busy_state = fState;
}

bool MayRunListLoop(const TVMBaseDataClass* list) {
    // TListLoopGuard sets both values tested here, so a second loop started while the first one
    // yields is refused.
    return list && !My_types_mini::global_busy && list->busy_state == 0;
}

namespace {
void eachGridFromLast(TOneToolWindowList& pages, const std::function<void(IVMGrid&)>& f) {
    for (int32_t n = pages.Count() - 1; n >= 0; --n)
        if (IVMGrid* g = pages.GridAt(n)) f(*g);
}
}  // namespace

void AssignGridEventsMain(TOneToolWindowList& pages, IGridHost* host) {
    eachGridFromLast(pages, [host](IVMGrid& g) { g.SetGridHost(host); });
}

void AssignGridEventsMore(TOneToolWindowList& pages, IGridHost* host) {
    eachGridFromLast(pages, [host](IVMGrid& g) { g.SetGridHost(host); });
}

// The drag host is set apart from the event host, so a grid can report to two different objects.
void AssignGridEventsDrag(TOneToolWindowList& pages, IGridHost* host) {
    eachGridFromLast(pages, [host](IVMGrid& g) { g.SetDragHost(host); });
}

// Example with 1 fixed row and 2 overall rows: grid row 2 is data row 1, an overall row, and gives
// -1; grid row 3 is data row 2 and goes to the list for conversion. The result is checked against
// Count, so callers can use any value that is not -1 as an index.
int32_t EntryOfGridRow(IListGridView& grid, int32_t gridRow) {
    TVMBaseDataClass* list = grid.ViewList();
    const int32_t dataRow = gridRow - grid.ViewFixedRows();
    if (!list || dataRow < 0) return -1;
    if (dataRow < list->OverallCount(grid.ViewKind())) return -1;
    const int32_t e = list->Converted_Freq_Overall(dataRow, grid.ViewKind());
    return e >= 0 && e < list->Count() ? e : -1;
}

// ---------------------------------------------------------------- marks and joins

void MarkGridRow(IListGridView& grid, int32_t row, bool mark) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!list || !Wdef::IsMarkableListType(grid.ViewListType())) return;
    setUndoHook(*list);
    // Unmarking clears the whole list's marks; row is not looked at.
    if (!mark) {
        list->ClearMarcacao();
        grid.ViewRepaint();
        return;
    }
    const T1LongintList marked = list->MarkCount() > 0 ? markedEntries(*list) : T1LongintList();
    const int32_t entry = EntryOfGridRow(grid, row);
    if (entry < 0) return;
    // Marking an entry that is already marked takes its mark away. Without a first mark the
    // further ones would have no head, so removing the first clears them all: marking entries 5, 8
    // and then 5 again leaves none.
    if (list->MarkCount() > 0 && marked.LongIndexOf(entry) >= 0) {
        // Its position: 1 for the first mark, 2 for a further one.
        if (list->GetMarcacao(entry) == 1)
            list->ClearMarcacao();
        else
            list->SetMarcacao(entry, 0);
    } else {
        // MarkCount is read before the mark is set, so the first entry gets 1 and later ones get
        // 2.
        list->SetMarcacao(entry, list->MarkCount() != 0 ? 2 : 1);
    }
    grid.ViewRepaint();
}

// Works from the marks when there are at least two, else from the selected rows. A single mark is
// not enough to join, so it is ignored and also survives the operation.
void JoinOrUnjoinRows(IListGridView& grid, int32_t targetRow, bool join, bool unjoinAll) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!list || !Wdef::IsLemmatisableListType(grid.ViewListType())) return;
    setUndoHook(*list);
    const int32_t marks = list->MarkCount();
    const T1LongintList rows = selectedEntries(grid, marks > 1);
    int32_t entry = -1, dragged = -1;
    // entry and dragged matter only for the two-entry Join below: the drop target and the dragged
    // row. Either is -1 when its row shows no entry.
    if (marks < 2) {
        entry = EntryOfGridRow(grid, targetRow);
        dragged = EntryOfGridRow(grid, grid.ViewDraggedRow());
    } else if (rows.Count() > 0) {
        entry = rows.Get(0);
    }
    if (join) {
        // Fewer than two rows means a drag of one row onto another; otherwise the whole range is
        // joined in the order of rows, the first mark leading when marks were used.
        if (rows.Count() < 2)
            list->Join(entry, dragged);
        else
            list->JoinARange(rows);
        if (TGridHeading* h = list->GridHeadings().OfTrueColumn(list->LemmaWordColumn()))
            h->width = std::max(h->width, kLemmaColumnWidth);
    } else if (unjoinAll) {
        list->UnJoinAll();
    } else {
        for (int32_t e : rows.Items()) {
            if (!list->GetHasJoined(e)) continue;
            // The lemmas are told while the entry still counts as joined; UnJoin comes after.
            list->TellLemmasNoLongerJoined(e);
            list->UnJoin(e);
        }
    }
    if (marks > 1) list->ClearMarcacao();
    // The list finishes its own follow-up before the grid matches its row count to it and
    // repaints.
    list->DoPostJoinOrUnjoiningOperation();
    grid.ViewMatchRowCount();
    grid.ViewRepaint();
    grid.ViewSetBusyCursor(false);
}

// ---------------------------------------------------------------- deletion

void DeleteSelectedRows(IListGridView& grid, bool deleted) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!list) return;
    setUndoHook(*list);
    const std::vector<int32_t> selected = grid.ViewSelectedRows();
    // Marks are deliberately left out: deletion acts on the selected rows even when other entries
    // are marked.
    const T1LongintList rows = selectedEntries(grid, false);
    // The undo step is opened before any flag changes, and the entries are added to it afterwards.
    list->StartUndoStep();
    // The framework's DeleteARange(rows, false) keeps only those rows; restoring the
    // selection clears their flags instead.
    if (deleted)
        list->DeleteARange(rows, true);
    else
        for (int32_t e : rows.Items()) list->SetDeleted(e, false);
    list->AddItemsToUndoList(deleted ? kUndoDeletion : kUndoUndeletion, rows);
    // With one row selected the cursor moves down, so repeated calls walk through the list. On the
    // last row it stays: in a grid of 13 rows, row 12 does not move.
    if (selected.size() == 1 && selected[0] < grid.ViewRowCount() - 1)
        grid.ViewGoToRow(selected[0] + 1);
    grid.ViewRepaint();
}

// Loops over data rows rather than entries, so that each row is converted as the grid shows it.
// The entries touched are collected on the way for one undo step.
bool DeleteToEnd(IListGridView& grid, TPanelStatusBar* bar, int32_t firstRow, bool deleted) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!MayRunListLoop(list)) return false;
    setUndoHook(*list);
    const int32_t fixed = grid.ViewFixedRows();
    // A start in the fixed or overall rows moves to the first data row below them: with 1 fixed
    // and 2 overall rows, firstRow 1 gives max(0, 2) = 2.
    const int32_t firstData = std::max(firstRow - fixed, list->OverallCount(grid.ViewKind()));
    const int32_t end = list->OverallCount(grid.ViewKind()) + list->Count();
    T1LongintList rows;
    {
        // The inner block ends the guard before the repaint, so the grid is redrawn with the list
        // no longer busy.
        TListLoopGuard busy(*list);
        list->StartUndoStep();
        for (int32_t i = firstData; i < end; ++i) {
            const int32_t e = EntryOfGridRow(grid, i + fixed);
            if (e >= 0) {
                list->SetDeleted(e, deleted);
                rows.Add(e);
            }
            // Yielding lets other messages run in mid-loop; the guard is what keeps a second list
            // loop from starting then.
            My_kpsmall::MyYieldProcess();
            // Progress is shown at every 256th data row (255, 511 and so on), as an update for
            // each row would slow the loop.
            if ((i & 0xFF) == 255)
                showLoopProgress(bar, i + fixed, i - firstData + 1, end - firstData, list->Count());
        }
        list->AddItemsToUndoList(deleted ? kUndoDeletion : kUndoUndeletion, rows);
    }
    grid.ViewRepaint();
    return true;
}

bool ReverseDeletion(IListGridView& grid, TPanelStatusBar* bar) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!MayRunListLoop(list)) return false;
    // The question comes before the undo step, so a refusal changes nothing.
    if (!Velmor_error_dlgs::OKToDoX(nullptr, Grid_texts::_VMReverseDeletion, kReverseDeletionHelp))
        return false;
    setUndoHook(*list);
    T1LongintList rows;
    {
        TListLoopGuard busy(*list);
        list->StartUndoStep();
        const int32_t n = list->Count();
        for (int32_t i = 0; i < n; ++i) {
            // Flipping is its own inverse: a second run brings back the flags as they were.
            list->SetDeleted(i, !list->GetDeleted(i));
            rows.Add(i);
            My_kpsmall::MyYieldProcess();
            if ((i & 0xFF) == 255) showLoopProgress(bar, i + grid.ViewFixedRows(), i + 1, n, n);
        }
        list->AddItemsToUndoList(kUndoDeletion, rows);
    }
    grid.ViewRepaint();
    return true;
}

// ---------------------------------------------------------------- Set columns

std::vector<int32_t> SetColumns(const TVMBaseDataClass& list) {
    // The position in this result is what list.set_column_item counts, so the order must stay that
    // of the headings.
    std::vector<int32_t> cols;
    for (const TGridHeading& h : list.GridHeadings().Items())
        if (h.IsSetColumn()) cols.push_back(h.true_column);
    return cols;
}

int32_t ActiveSetColumn(const TVMBaseDataClass& list) {
    const std::vector<int32_t> cols = SetColumns(list);
    const int32_t item = list.set_column_item;
    // The item may be out of date after columns are removed, so it is checked against the present
    // columns. With Set columns at true columns 4 and 7, item 1 gives 7 and item 2 gives -1.
    if (item < 0 || item >= static_cast<int32_t>(cols.size())) return -1;
    const int32_t col = list.CheckedTrueColumnNumber(cols[static_cast<size_t>(item)]);
    return col >= 0 && list.IsASetColumnColumn(col) ? col : -1;
}

void ClearActiveSetColumn(IListGridView& grid) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!list) return;
    const int32_t col = ActiveSetColumn(*list);
    if (col >= 0) list->ClearCategories(col);
    grid.ViewRepaint();
}

// Writes one typed character into the active Set column and then moves on, so that a user can
// categorise row after row from the keyboard. Nothing moves when the row shows no entry or no Set
// column is active.
void SetCategoryFromKey(IListGridView& grid, int32_t row, int32_t /*unused*/, char16_t key) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!list) return;
    const int32_t entry = EntryOfGridRow(grid, row);
    const int32_t col = ActiveSetColumn(*list);
    if (entry < 0 || col < 0) return;
    if (Work_base_elements::CategoryMeansClearCategory(key))
        list->SetACategoryString(entry, col, u"");
    else
        list->SetACategoryString(entry, col, std::u16string(1, key));
    const int32_t sets = static_cast<int32_t>(SetColumns(*list).size());
    if (sets > 1) {
        // The item goes round the Set columns and the row changes only when it wraps to 0: with
        // three columns, 0, 1 and 2 are filled on one row before the cursor goes down. With a
        // single column each key moves down.
        list->set_column_item = (list->set_column_item + 1) % sets;
        if (list->set_column_item != 0) {
            grid.ViewRepaint();
            return;
        }
    }
    if (row < grid.ViewRowCount() - 1) grid.ViewGoToRow(row + 1);
    grid.ViewRepaint();
}

void EditSetColumnOfSelectedRows(IListGridView& grid, IGridPrompts& prompts,
                                 const std::u16string& text) {
    TVMBaseDataClass* list = grid.ViewList();
    const std::optional<TSetColumnEditResult> r = prompts.EditSetColumn(text);
    if (!list || !r) return;
    // The column and the rows are read after the dialog closes, so they are those in force at OK.
    const int32_t col = ActiveSetColumn(*list);
    const T1LongintList rows = selectedEntries(grid, false);
    if (col < 0 || rows.Count() == 0) return;
    for (int32_t e : rows.Items()) {
        // The colour is passed on only when the user changed it in the dialog.
        if (r->colour_changed)
            list->SetACategoryAndColour(e, col, r->text, r->colour);
        else
            list->SetACategoryString(e, col, r->text);
        My_kpsmall::MyYieldProcess();
    }
    grid.ViewRepaint();
}

// ---------------------------------------------------------------- typing into rows

bool ReplaceWordInCurrentRow(TVMBaseDataClass* list, const std::u16string& text, int32_t entry,
                             IListGridView& grid, std::u16string& oldText) {
    if (!list) return false;
    const int32_t col = list->Original_Column(grid.ViewCol());
    TVMBaseListObject* e = list->Get(entry);
    // The cell cursor's column decides whether editing is allowed, but the word is read and
    // written in edit_column, which must be above 0. On false oldText is left untouched.
    if (!e || col < 0 || !list->CanEdit(col) || list->edit_column <= 0) return false;
    list->SetModifiedFlag(kModifiedEdit);
    // Read before the word is overwritten; it is the caller's only copy of the old text from here.
    oldText = e->GetAWordAsString(entry, list->edit_column);
    e->SetAWordAsString(entry, list->edit_column, text);
    list->MarkEdited(list->edit_column);
    grid.ViewRepaint();
    return true;
}

int32_t FindTypedWordStart(TVMBaseDataClass* list, bool mode, const std::u16string& text,
                           int32_t start) {
    if (!list) return -1;
    list->search_text = text;
    const int32_t found = list->Find_PosWordStr(text, mode, start);
    // When nothing matches, the list's current position comes back instead of -1, so a caller that
    // goes to the result stays where it is. Only a null list gives -1.
    return found >= 0 ? found : list->current_position;
}

int32_t FindTypedWord(TVMBaseDataClass* list, bool mode, const std::u16string& text) {
    if (!list) return -1;
    // The switch is on for this one search and then off again, whatever it was before.
    list->whole_word_search = true;
    const int32_t found = list->Find_WordStr(text, mode);
    list->whole_word_search = false;
    return found >= 0 ? found : list->current_position;
}

bool CanEditGridRow(IListGridView& grid, int32_t column, int32_t row) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!list) return false;
    // Heading and overall rows give -1 here and so cannot be edited, whatever their column allows.
    const int32_t entry = EntryOfGridRow(grid, row);
    if (entry < 0 || entry >= list->Count()) return false;
    return list->CanEdit(list->Original_Column(column));
}

bool DragOverMainWordColumn(IListGridView& grid, const void* source, int32_t x, int32_t y) {
    TVMBaseDataClass* list = grid.ViewList();
    if (!list || !Wdef::IsLemmatisableListType(grid.ViewListType())) return false;
    if (!grid.ViewIsDragSource(source)) return false;
    const auto [col, row] = grid.ViewMouseToCell(x, y);
    // Grid columns follow display order, so the column is mapped back before it is compared with
    // the main word column.
    return row >= 0 && col >= 0 && list->Original_Column(col) == list->MainWordColumn();
}

}  // namespace Grid_operations
