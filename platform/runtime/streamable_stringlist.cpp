/*
 * Writes the count and then the lines, and reads them back in the same order, turning a stream
 * exception into a false result.
 */
#include "platform/runtime/streamable_stringlist.h"

#include "platform/stream/vm_stream.h"

void TMyStreamableStringlist::SaveToStream(TVMStream& s) const {
    s.WriteInt32(Count());
    for (const TVMStringItem& item : Items()) WriteAString(s, item.text, kMaxLineUnits);
}

bool TMyStreamableStringlist::ReadFromStream(TVMStream& s) {
    try {
        // Each line takes at least its 4-byte count.
        const int32_t n = s.ReadCount(4);
        // Lines gather here first, so a failure halfway leaves the old list whole.
        TVMStringList lines;
        for (int32_t i = 0; i < n; ++i) lines.Add(ReadAString(s, kMaxLineUnits));
        static_cast<TVMStringList&>(*this) = std::move(lines);
        fLastError.clear();
        return true;
    } catch (const EStreamError& e) {
        fLastError = e.what();
        return false;
    }
}
