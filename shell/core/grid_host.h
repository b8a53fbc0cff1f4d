// IGridHost: the window's side of a list grid's events. Every grid of the window
// reports through the one host the window implements; the grid itself only shows and
// navigates, and leaves what changes a list to the host.
#pragma once

#include <cstdint>
#include <string>

#include "shell/core/grid_commands.h"

class IVMGrid;

class IGridHost {
public:
    virtual ~IGridHost() = default;
    // The current cell moved (grid row and column, fixed rows counted).
    virtual void GridCellSelected(IVMGrid* grid, int32_t gridCol, int32_t gridRow) = 0;
    // A heading was clicked; true when the host sorted the list (the grid then reloads).
    virtual bool GridHeadingClicked(IVMGrid* grid, int32_t trueCol) = 0;
    // A character typed in "type-in" or "set categories" mode on an entry.
    virtual void GridKeyTyped(IVMGrid* grid, int32_t entry, char16_t key, TGridTypingMode mode) = 0;
    // An edited cell; true when the host stored the text.
    virtual bool GridCellEdited(IVMGrid* grid, int32_t trueCol, int32_t entry,
                                const std::u16string& text) = 0;
    // A row dragged onto another row's main word (joining).
    virtual void GridRowDropped(IVMGrid* grid, int32_t targetEntry, int32_t draggedEntry) = 0;
    // A click on mark `mark` of a plot cell of data row dataRow.
    virtual void GridPlotMarkClicked(IVMGrid* grid, int32_t dataRow, int32_t mark) = 0;
    // A grid command the grid does not do itself (TGridAction::Host).
    virtual void GridCommand(IVMGrid* grid, int32_t tag) = 0;
};
