/*
 * Maps marker codes to barrier levels and moves sort positions to and from a stream, field by
 * field in an order that writing and reading must share.
 */
#include "concordance/sort_info.h"

#include "platform/stream/vm_stream.h"

Tcollocates_stop_at MarkerCodeToBarrierLevel(int32_t m) {
    switch (m) {
        case 15:
            return 2;
        case 17:
            return 3;
        case 19:
            return 4;
        case 21:
            return 5;
        default:
            return 0;
    }
}

TSortInfoRec TSortInfoRecList::Item(int32_t i) const {
    if (i < 0 || i >= Count()) return {};
    return fItems[static_cast<size_t>(i)];
}

void TSortInfoRecList::SaveToStream(TVMStream& s) const {
    for (const TSortInfoRec& r : fItems) {
        s.WriteInt16(r.start_position);
        s.WriteInt16(r.coll_length);
        s.WriteByte(r.barrier);
        s.WriteByte(r.Tag_number_1Based);
    }
}

void TSortInfoRecList::ReadFromStream(TVMStream& s, int32_t n) {
    if (n < 0) s.Fail("negative count of sort positions");
    // The product is formed in 64 bits so a large n cannot overflow, and is checked before
    // allocation: 3 records need 18 bytes.
    s.Require(static_cast<int64_t>(n) * 6, "sort positions");
    std::vector<TSortInfoRec> items(static_cast<size_t>(n));
    for (TSortInfoRec& r : items) {
        r.start_position = s.ReadInt16();
        r.coll_length = s.ReadInt16();
        r.barrier = s.ReadByte();
        r.Tag_number_1Based = s.ReadByte();
    }
    // Replaced only after every record is read, so a read that throws leaves the old list intact.
    fItems = std::move(items);
}
