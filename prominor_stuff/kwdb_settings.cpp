/*
 * Turns the database settings into their 68 stored bytes and back. One pair of functions works on
 * any stream, and the other two run that same pair over a memory buffer, so the record in the
 * settings library and the one in a database file share a single layout.
 */
#include "prominor_stuff/kwdb_settings.h"

#include <algorithm>

#include "platform/stream/vm_stream.h"

namespace Kwdb_settings {

// The order of the calls is the file layout: a field moved here must move in Read too. The
// reserved bytes are written back as they were read.
void Write(TVMStream& s, const TKeyWord_Database_settings& r) {
    s.WriteInt32(r.total_texts);
    s.WriteInt32(r.min_texts);
    s.WriteInt32(r.min_associate_texts);
    s.WriteInt32(r.min_KWs_per_text);
    s.WriteByte(r.associate_procedure);
    s.WriteByte(r.has_clumps);
    s.WriteBytes(r.reserved18.data(), r.reserved18.size());
    s.WriteSingle(r.min_strength);
    s.WriteInt32(r.related_clusters_total);
    s.WriteInt32(r.min_followup_overlap);
    s.WriteInt32(r.max_followup_words);
    s.WriteInt32(r.max_associates);
    s.WriteBytes(r.reserved40.data(), r.reserved40.size());
}

TKeyWord_Database_settings Read(TVMStream& s) {
    // Asks for all 68 bytes first, so a short stream fails before any field is read.
    s.Require(static_cast<int64_t>(kStoredBytes), "database settings");
    TKeyWord_Database_settings r;
    r.total_texts = s.ReadInt32();
    r.min_texts = s.ReadInt32();
    r.min_associate_texts = s.ReadInt32();
    r.min_KWs_per_text = s.ReadInt32();
    r.associate_procedure = s.ReadByte();
    r.has_clumps = s.ReadByte();
    s.ReadExact(r.reserved18.data(), r.reserved18.size());
    r.min_strength = s.ReadSingle();
    r.related_clusters_total = s.ReadInt32();
    r.min_followup_overlap = s.ReadInt32();
    r.max_followup_words = s.ReadInt32();
    r.max_associates = s.ReadInt32();
    s.ReadExact(r.reserved40.data(), r.reserved40.size());
    return r;
}

TKeyWord_Database_settings FromBytes(const TKeyWordDatabaseSettingsBytes& b) {
    TVMBorrowedStream s(b.bytes.data(), b.bytes.size());
    return Read(s);
}

TKeyWordDatabaseSettingsBytes ToBytes(const TKeyWord_Database_settings& r) {
    TVMMemoryStream s;
    Write(s, r);
    TKeyWordDatabaseSettingsBytes b;
    // Write yields exactly 68 bytes, which the target array must be able to hold.
    std::copy(s.Data().begin(), s.Data().end(), b.bytes.begin());
    return b;
}

}  // namespace Kwdb_settings
