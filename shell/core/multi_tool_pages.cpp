// The page half of multi_tool_base: what every page switch does first, and restyling
// the current grid.
#include <string>

#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/tms_styles.h"
#include "shell/core/tool_window_list.h"

namespace Multi_tool_base {
// Entry 0 of the list has no tab, so tab 0 is entry 1. With a Count of 3, tabs 0 and 1 are in
// range; an index of -1 gives entry 0 and so null. A page that is not a grid also returns null,
// but the data flag is set in every case.
IVMGrid* BeforePageSwitch(TOneToolWindowList& pages, int32_t activePageIndex, bool hasData) {
    pages.SetHasData(hasData);
    const int32_t n = activePageIndex + 1;
    IVMGrid* grid = nullptr;
    if (n > 0 && n < pages.Count() && pages.Entry(n).datatype == TTool_window_type::tw_grid) {
        grid = pages.GridAt(n);
    }
    if (Vm_log::global_keeping_log) {
        Vm_log::AddToLog("page tab number " + std::to_string(activePageIndex + 1));
    }
    return grid;
}

// The colours sit in the general cell handler, while the component style goes to the current grid.
// False means no current grid or colours that already match the global style.
bool ApplyStyleToAllGrids(TOneToolWindowList& pages) {
    IVMGrid* grid = pages.CurrentGrid();
    if (!grid) return false;
    const TTMSStyle global = My_tmsstylebase::Global_TMSStyle;
    TVMGridCellHandler& cells = pages.GeneralCellHandler();
    if (cells.AllColoursMatchStyle(global, StylePalette(global).base)) return false;
    Vm_log::AddToLog("changing style to " + U16ToUtf8(StyleName(global)));
    cells.TakeStyleColours(global);
    grid->SetComponentStyle(global);
    return true;
}
}  // namespace Multi_tool_base
