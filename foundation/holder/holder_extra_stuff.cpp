/*
 * Writes and reads the holder's extra block. Both methods take the fields in the same order, so a
 * change in one needs its match in the other.
 */
#include "foundation/holder/holder_extra_stuff.h"

#include <algorithm>

#include "platform/stream/vm_stream.h"

using X = TVelmorianHolderExtraStuff;

void TVelmorianHolderExtraStuffHolder::SaveToStream(TVMStream& s) const {
    // The stored version can be higher than the one in data; the reader picks the form of the name
    // by it.
    s.WriteInt32(std::max(data.VelmorianHolderVersion, X::kLowestVersionWritten));
    s.WriteBytes(data.spare_Bools.data(), data.spare_Bools.size());
    s.WriteInt32(data.main_list_count);
    s.WriteInt32(data.Saved_RelativeEntropyBasis);
    for (int32_t v : data.spare_integers) s.WriteInt32(v);
    for (float v : data.spare_singles) s.WriteSingle(v);
    for (double v : data.spare_doubles) s.WriteDouble(v);
    WriteAString(s, data.parent_filename, X::kMaxParentName);
}

void TVelmorianHolderExtraStuffHolder::ReadFromStream(TVMStream& s) {
    s.Require(static_cast<int64_t>(X::kFixedSize), "extra block");
    X r;
    r.VelmorianHolderVersion = s.ReadInt32();
    s.ReadExact(r.spare_Bools.data(), r.spare_Bools.size());
    r.main_list_count = s.ReadInt32();
    // Filling a fresh record means that an exception midway leaves data as it was.
    r.Saved_RelativeEntropyBasis = s.ReadInt32();
    for (int32_t& v : r.spare_integers) v = s.ReadInt32();
    for (float& v : r.spare_singles) v = s.ReadSingle();
    for (double& v : r.spare_doubles) v = s.ReadDouble();
    if (r.VelmorianHolderVersion >= X::kFirstVersionWithParentName) {
        r.parent_filename = ReadAString(s, X::kMaxParentName);
    } else {
        // Older blocks hold a fixed-size name field, skipped here, so parent_filename keeps its
        // default.
        s.Require(static_cast<int64_t>(X::kOldNameBytes), "extra block: old name field");
        s.ReadBytes(X::kOldNameBytes);
    }
    // Not part of the stream, so the present value is carried over.
    r.spare_extra = data.spare_extra;
    data = std::move(r);
}
