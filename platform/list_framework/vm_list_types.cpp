/*
 * Writes an int32 list as a count followed by its values, and reads it back.
 */
#include "platform/list_framework/vm_list_types.h"

#include "platform/stream/vm_stream.h"

void T1LongintList::SaveToStream(TVMStream& s) const {
    s.WriteInt32(Count());
    for (int32_t v : fItems) s.WriteInt32(v);
}

bool T1LongintList::ReadFromStream(TVMStream& s) {
    try {
        const int32_t n = s.ReadCount(4);
        std::vector<int32_t> items(static_cast<size_t>(n));
        for (int32_t& v : items) v = s.ReadInt32();
        // The values were gathered in a local vector, so a failure part way never touches fItems.
        fItems = std::move(items);
        return true;
    } catch (const EStreamError&) {
        return false;
    }
}
