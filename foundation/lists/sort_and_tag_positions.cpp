/*
 * Scans the rows in list order and stops at the first matching word; rows of another class are
 * passed over.
 */
#include "foundation/lists/sort_and_tag_positions.h"

#include "platform/list_framework/vm_base_data_class.h"

int32_t NonTagCentreStart(const TVMBaseDataClass& list) {
    constexpr int32_t kNode = 50;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const auto* e = dynamic_cast<const TSortAndTagPosEntry*>(list.Get(i));
        if (e && !e->is_tag && e->span_position == kNode) return e->start;
    }
    return -1;
}
