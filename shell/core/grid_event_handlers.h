// TGridEventHandlers: the window's answer to its grids' events (IGridHost) through the
// grid operations: typed keys find a word or set a category, edited cells replace the
// word, dropped rows join, and the list commands the grid hands back (delete, restore,
// reverse, reduce, join, unjoin, mark, totals, Set columns, lemmas, cloud, speech) run
// on the grid's list. Heading clicks sort. Commands that change a list are refused
// while a computation runs. The grid must also be an IListGridView (TVM_Grid is).
// Not owned: the ports.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/velmor_error_dlgs.h"
#include "shell/core/grid_details.h"
#include "shell/core/grid_host.h"
#include "shell/core/grid_operations.h"

class TVelmorianholder;

struct TGridEventPorts {
    TFormRef form = nullptr;
    IGridPrompts* prompts = nullptr;
    IDetailWindows* windows = nullptr;
    IFileChooser* chooser = nullptr;
    IDesktop* desktop = nullptr;
    TPanelStatusBar* status_bar = nullptr;
    // The window's holder (null: none).
    std::function<TVelmorianholder*()> holder;
    // A list changed: the pending-action bits (Pending_actions) for the page switch.
    std::function<void(uint32_t)> list_changed;
    // The file-name part of the window's caption, for a word cloud.
    std::function<std::u16string()> file_text;
    // Loads the lemma list and reports when there is none (Multi_tool_base::LemmaListLoaded).
    std::function<bool()> lemma_list_loaded;
};

class TGridEventHandlers : public IGridHost {
public:
    explicit TGridEventHandlers(TGridEventPorts ports) : fPorts(std::move(ports)) {}
    // For an owner whose ports are made after this part of it.
    void SetPorts(TGridEventPorts ports) { fPorts = std::move(ports); }

    void GridCellSelected(IVMGrid* grid, int32_t gridCol, int32_t gridRow) override;
    bool GridHeadingClicked(IVMGrid* grid, int32_t trueCol) override;
    void GridKeyTyped(IVMGrid* grid, int32_t entry, char16_t key, TGridTypingMode mode) override;
    bool GridCellEdited(IVMGrid* grid, int32_t trueCol, int32_t entry,
                        const std::u16string& text) override;
    void GridRowDropped(IVMGrid* grid, int32_t targetEntry, int32_t draggedEntry) override;
    void GridPlotMarkClicked(IVMGrid*, int32_t, int32_t) override {}
    void GridCommand(IVMGrid* grid, int32_t tag) override;

    // The text typed so far in "type-in" mode.
    const std::u16string& TypedText() const { return fTyped; }

private:
    bool mayChange() const;
    void changed(uint32_t bits);
    void reduce(IListGridView& view);

    TGridEventPorts fPorts;
    std::u16string fTyped;
    bool fJumping = false;
};
