/*
 * Turns grid events into calls of the grid operations. Each handler casts the grid to
 * IListGridView first and does nothing without it; those that edit the list then pass mayChange,
 * and report through changed afterwards, while a heading sort answers by its return value alone.
 * GridCommand runs speech, cloud, lemma saving and display switches before the mayChange test and
 * the list commands after it. Typing and cell selection share fTyped and fJumping: a selection
 * clears the typed text unless the type-in jump itself caused it.
 */
#include "shell/core/grid_event_handlers.h"

#include "concordance/quindle_holder.h"
#include "foundation/lists/lemma_match_capable_list.h"
#include "platform/list_framework/vm_base_data_class.h"
#include "shell/core/busy_guard.h"
#include "shell/core/grid_commands.h"
#include "shell/core/main_tools_form.h"
#include "shell/core/tool_window_list.h"

namespace {
// Gives null for a null grid as well as for a grid of another kind, so one test in each handler
// covers both.
IListGridView* viewOf(IVMGrid* grid) { return dynamic_cast<IListGridView*>(grid); }

// The menu tags the grid hands back that the grid operations answer.
namespace Tag {
// These numbers must agree with what the grid sends. A tag not listed here does nothing in
// GridCommand unless a concordance holder takes it as a display command.
constexpr int32_t kDelete = 12;
constexpr int32_t kDeleteToEnd = 13;
constexpr int32_t kRestoreDeleted = 14;
constexpr int32_t kRestoreToEnd = 15;
constexpr int32_t kMark = 18;
constexpr int32_t kJoinRows = 19;
constexpr int32_t kUnjoin = 20;
constexpr int32_t kReduceToN = 21;
constexpr int32_t kLemmaMatches = 25;
constexpr int32_t kUnjoinAll = 47;
constexpr int32_t kClearSetColumn = 54;
constexpr int32_t kUndo = 82;
constexpr int32_t kRedo = 83;
constexpr int32_t kColumnTotals = 114;
constexpr int32_t kUnmark = 167;
constexpr int32_t kWordCloud = 179;
constexpr int32_t kEditSetColumn = 180;
constexpr int32_t kPlay = 186;
constexpr int32_t kSaveLemmaFile = 193;
constexpr int32_t kReverseDelete = 198;
}  // namespace Tag

}  // namespace

bool TGridEventHandlers::mayChange() const {
    return Shell_busy::MayRunDataDroppingCommand(fPorts.form);
}

void TGridEventHandlers::changed(uint32_t bits) {
    // The port may be unset, and calling an empty std::function would throw.
    if (fPorts.list_changed) fPorts.list_changed(bits);
}

void TGridEventHandlers::GridCellSelected(IVMGrid* grid, int32_t, int32_t gridRow) {
    // Moving to another cell starts a new word, except while GridKeyTyped is making the move.
    if (!fJumping) fTyped.clear();
    IListGridView* view = viewOf(grid);
    if (!view || !view->ViewList() || !fPorts.status_bar) return;
    // Rows are shown from 1: with one fixed row, grid row 1 reads as row 1. Target panel 0 matches
    // no case in ShowRowStatus, so only the count and the row number are written.
    Grid_operations::ShowRowStatus(*fPorts.status_bar, gridRow - view->ViewFixedRows() + 1,
                                   view->ViewList()->Count(), u"", 0);
}

bool TGridEventHandlers::GridHeadingClicked(IVMGrid* grid, int32_t trueCol) {
    IListGridView* view = viewOf(grid);
    // False tells the grid that nothing was sorted, so it does not reload.
    if (!view || !mayChange()) return false;
    return Grid_commands::SortFromHeading(view->ViewList(), trueCol);
}

void TGridEventHandlers::GridKeyTyped(IVMGrid* grid, int32_t, char16_t key, TGridTypingMode mode) {
    IListGridView* view = viewOf(grid);
    if (!view || !view->ViewList()) return;
    // In this mode the key is a category for the current row and is not added to the typed text.
    if (mode == TGridTypingMode::SetCategories) {
        if (!mayChange()) return;
        Grid_operations::SetCategoryFromKey(*view, view->ViewRow(), 0, key);
        changed(Pending_actions::kListEdited);
        return;
    }
    fTyped.push_back(key);
    TVMBaseDataClass* list = view->ViewList();
    // The whole text typed so far is looked up from entry 0 again, so each letter narrows the
    // search. Without a match the cell stays where it is, but the letter remains in fTyped.
    const int32_t e = Grid_operations::FindTypedWordStart(list, list->case_sensitive, fTyped, 0);
    if (e < 0 || e >= list->Count()) return;
    // The move can come back through GridCellSelected, which would clear fTyped. Without the flag,
    // typing "ab" would look for "a" and then only for "b".
    fJumping = true;
    // Fixed rows and overall rows stand above the entries: with 1 and 2 of them, entry 5 is grid
    // row 8.
    view->ViewGoToRow(view->ViewFixedRows() + list->OverallCount(view->ViewKind()) + e);
    fJumping = false;
}

bool TGridEventHandlers::GridCellEdited(IVMGrid* grid, int32_t trueCol, int32_t entry,
                                        const std::u16string& text) {
    IListGridView* view = viewOf(grid);
    if (!view || !view->ViewList() || !mayChange()) return false;
    TVMBaseDataClass* list = view->ViewList();
    std::u16string old;
    // Must be set before the replacement, which is not given the column as an argument.
    list->edit_column = trueCol;
    if (!Grid_operations::ReplaceWordInCurrentRow(list, text, entry, *view, old)) return false;
    changed(Pending_actions::kListEdited);
    return true;
}

void TGridEventHandlers::GridRowDropped(IVMGrid* grid, int32_t targetEntry, int32_t) {
    IListGridView* view = viewOf(grid);
    if (!view || !view->ViewList() || !mayChange()) return;
    const int32_t row =
        view->ViewFixedRows() + view->ViewList()->OverallCount(view->ViewKind()) + targetEntry;
    // True asks for a join and false leaves out the unjoin-all variant, the same pair that
    // kJoinRows produces in GridCommand.
    Grid_operations::JoinOrUnjoinRows(*view, row, true, false);
    changed(Pending_actions::kListEdited);
}

void TGridEventHandlers::reduce(IListGridView& view) {
    TVMBaseDataClass* list = view.ViewList();
    int32_t n = 0;
    if (!fPorts.prompts || !Grid_operations::AskReduceToN(*fPorts.prompts, list->Count(), n))
        return;
    // The entries from n on are deleted (and can be restored or undone).
    const int32_t first = view.ViewFixedRows() + list->OverallCount(view.ViewKind()) + n;
    // With one fixed row, no overall rows and n = 100, deletion starts at grid row 101, which
    // holds entry 100, so entries 0 to 99 stay.
    Grid_operations::DeleteToEnd(view, fPorts.status_bar, first, true);
}

void TGridEventHandlers::GridCommand(IVMGrid* grid, int32_t tag) {
    IListGridView* view = viewOf(grid);
    if (!view || !view->ViewList()) return;
    TVMBaseDataClass* list = view->ViewList();
    const int32_t row = view->ViewRow();
    // Reading and showing change nothing.
    if (tag == Tag::kPlay) {
        if (fPorts.windows) Grid_operations::SpeakGridLine(*view, *fPorts.windows, {});
        return;
    }
    if (tag == Tag::kWordCloud) {
        // Without windows the command still ends here and does not fall through to the list
        // commands.
        if (fPorts.windows)
            Grid_operations::ShowWordCloudForGrid(*view, *fPorts.windows, false,
                                                  fPorts.file_text ? fPorts.file_text() : u"");
        return;
    }
    if (tag == Tag::kSaveLemmaFile) {
        if (fPorts.chooser && fPorts.desktop)
            Grid_operations::SaveLemmasAsLemmaList(*list, *fPorts.chooser, *fPorts.desktop);
        return;
    }
    // A concordance's display switches: the holder's settings, then the grid redrawn.
    if (auto* conc = dynamic_cast<T_WholeQuindleHolder*>(fPorts.holder ? fPorts.holder() : nullptr);
        conc && conc->HandleDisplayCommand(tag)) {
        // Reached only when a concordance holder took the tag; a tag it declines goes on to the
        // list commands below.
        view->ViewRepaint();
        return;
    }
    // Everything below can alter the list, so this one test covers the whole switch.
    if (!mayChange()) return;
    uint32_t bits = Pending_actions::kListEdited;
    switch (tag) {
        case Tag::kDelete:
        case Tag::kRestoreDeleted:
            // Paired tags share a call, and the comparison picks the direction: true deletes,
            // false restores.
            Grid_operations::DeleteSelectedRows(*view, tag == Tag::kDelete);
            break;
        case Tag::kDeleteToEnd:
        case Tag::kRestoreToEnd:
            Grid_operations::DeleteToEnd(*view, fPorts.status_bar, row, tag == Tag::kDeleteToEnd);
            break;
        case Tag::kReverseDelete:
            Grid_operations::ReverseDeletion(*view, fPorts.status_bar);
            break;
        case Tag::kReduceToN:
            reduce(*view);
            break;
        case Tag::kJoinRows:
        case Tag::kUnjoin:
        case Tag::kUnjoinAll:
            // The two flags tell three tags apart: join gives true and false, unjoin gives false
            // twice, unjoin all gives false and true.
            Grid_operations::JoinOrUnjoinRows(*view, row, tag == Tag::kJoinRows,
                                              tag == Tag::kUnjoinAll);
            break;
        case Tag::kMark:
        case Tag::kUnmark:
            Grid_operations::MarkGridRow(*view, row, tag == Tag::kMark);
            break;
        case Tag::kColumnTotals:
            Grid_operations::ToggleColumnTotals(*view, list,
                                                Grid_operations::PlotDivisionsSetting());
            break;
        case Tag::kClearSetColumn:
            Grid_operations::ClearActiveSetColumn(*view);
            break;
        case Tag::kEditSetColumn: {
            // Returns instead of breaking, so no change is reported when nothing could be asked.
            if (!fPorts.prompts) return;
            const int32_t col = Grid_operations::ActiveSetColumn(*list);
            const int32_t e = Grid_operations::EntryOfGridRow(*view, row);
            // The current row's category is read only when a Set column is active and the row maps
            // to an entry; otherwise an empty text is passed, which keeps negative indexes out of
            // GetACategoryString.
            Grid_operations::EditSetColumnOfSelectedRows(
                *view, *fPorts.prompts,
                col >= 0 && e >= 0 ? list->GetACategoryString(e, col) : u"");
            break;
        }
        case Tag::kLemmaMatches: {
            TVelmorianholder* holder = fPorts.holder ? fPorts.holder() : nullptr;
            if (!holder) return;
            Grid_operations::ApplyLemmaListToGrid(*holder, kLemmaOnRequest, *view,
                                                  fPorts.lemma_list_loaded);
            break;
        }
        case Tag::kUndo:
            // With nothing to undo there is neither a repaint nor a report; redo below works the
            // same way.
            if (!list->Undo()) return;
            view->ViewRepaint();
            break;
        case Tag::kRedo:
            if (!list->Redo()) return;
            view->ViewRepaint();
            break;
        default:
            // Unknown tags leave here, so the report after the switch is reached only through a
            // break.
            return;
    }
    changed(bits);
}
