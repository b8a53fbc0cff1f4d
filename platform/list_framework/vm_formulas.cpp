// The formulas of a list's computed columns.
#include "platform/list_framework/vm_base_data_class.h"

bool TVMBaseDataClass::NewParseStringAdded(const std::u16string& formula) {
    int32_t depth = 0;
    bool any = false;
    for (char16_t c : formula) {
        if (c == u'(') ++depth;
        if (c == u')' && --depth < 0) return false;
        if (c != u' ' && c != u'\t') any = true;
    }
    if (!any || depth != 0) return false;
    formula_list.push_back(formula);
    return true;
}
