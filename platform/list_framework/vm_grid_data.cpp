/*
 * Makes a cell show "n/a" in place, leaving its row, marks and colours as they were.
 */
#include "platform/list_framework/vm_grid_data.h"

namespace Wdef {
void SetDataRecStringNonApplicable(TGrid_data_rec& d) {
    d.kind = TGridDatumKind::NotApplicable;
    d.word = u"n/a";
    d.prefix.clear();
    d.suffix.clear();
    d.is_number = false;
    d.number = 0;
}
}  // namespace Wdef
