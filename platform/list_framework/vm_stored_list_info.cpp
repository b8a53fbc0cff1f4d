/*
 * Stores the counts and flags as three 32-bit fields, with the entry count first so that it can be
 * patched once the real number is known.
 */
#include "platform/list_framework/vm_stored_list_info.h"

#include <stdexcept>
#include <string>

#include "platform/stream/vm_stream.h"

void TStoredListInfoHolder::SaveToStream(TVMStream& s) {
    fCountPosition = s.Position();
    s.WriteInt32(fEntryCount);
    s.WriteInt32(fNotSaved);
    s.WriteUInt32(fFlags);
}

void TStoredListInfoHolder::ReadFromStream(TVMStream& s) {
    const int32_t count = s.ReadInt32();
    if (count < 0) s.Fail("entry count " + std::to_string(count));
    const int32_t notSaved = s.ReadInt32();
    if (notSaved < 0) s.Fail("not-saved count " + std::to_string(notSaved));
    const uint32_t flags = s.ReadUInt32();
    // Assigned only after all three reads, so a failure above leaves the holder as it was.
    fEntryCount = count;
    fNotSaved = notSaved;
    // Bits above the seven known flags are dropped: 0x81 becomes 0x01.
    fFlags = flags & kKnownFlags;
    // A position from an earlier save no longer applies, so ResaveEntries throws until the next
    // SaveToStream.
    fCountPosition = -1;
}

void TStoredListInfoHolder::ResaveEntries(TVMStream& s) const {
    if (fCountPosition < 0) throw std::logic_error("entry count rewritten before it was written");
    const int64_t back = s.Position();
    s.Seek(fCountPosition);
    s.WriteInt32(fEntryCount);
    s.Seek(back);
}
