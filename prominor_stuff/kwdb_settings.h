// TKeyWord_Database_settings: the settings of a key-words database (68 bytes). The
// settings library keeps them (Velbuf::GetProminorDatabaseSettings) and the database
// stream stores them whole, field by field, little-endian.
// Stored layout: docs/formats/kdb-file.md ("Database settings").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/settings/settings_records.h"

class TVMStream;

struct TKeyWord_Database_settings {
    int32_t total_texts = 0;          // 0: texts in the database (written from the list)
    int32_t min_texts = 0;            // 4: a word is a row when key in at least this many
    int32_t min_associate_texts = 0;  // 8: shared texts an associate must have to show
    int32_t min_KWs_per_text = 0;     // 12: rows a key-word list needs to be added
    uint8_t associate_procedure = 0;  // 16: the association statistic
    uint8_t has_clumps = 0;           // 17: related clusters exist
    std::array<uint8_t, 2> reserved18{};
    float min_strength = 0;              // 20: strength an associate must have to show
    int32_t related_clusters_total = 0;  // 24: related clusters found
    int32_t min_followup_overlap = 0;    // 28: percent of overlap of follow-up words
    int32_t max_followup_words = 0;      // 32
    int32_t max_associates = 0;          // 36: each row's associates are cut to this
    std::array<uint8_t, 28> reserved40{};
};
static_assert(sizeof(TKeyWord_Database_settings) == 68);
static_assert(offsetof(TKeyWord_Database_settings, associate_procedure) == 16);
static_assert(offsetof(TKeyWord_Database_settings, min_strength) == 20);
static_assert(offsetof(TKeyWord_Database_settings, max_associates) == 36);
static_assert(offsetof(TKeyWord_Database_settings, reserved40) == 40);

namespace Kwdb_settings {
inline constexpr size_t kStoredBytes = 68;
// Throws EStreamError when the stream fails (a read needs all 68 bytes).
void Write(TVMStream& s, const TKeyWord_Database_settings& r);
TKeyWord_Database_settings Read(TVMStream& s);
// The record the settings library holds, and back.
TKeyWord_Database_settings FromBytes(const TKeyWordDatabaseSettingsBytes& b);
TKeyWordDatabaseSettingsBytes ToBytes(const TKeyWord_Database_settings& r);
}  // namespace Kwdb_settings
