// The table of every record the settings library keeps, with its size, and the
// defaults the library gives for records and values not stored yet. Every default a
// user can change comes from the one settings table (setting_fields.h); only layout
// bytes (record versions, "no period chosen") and computed folders are filled here.
// Adding a record is one line of the table (settings_defaults.cpp) and one getter in
// velbuf.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TSettingsRecordInfo {
    const char* name;
    size_t size;
    // Fills the defaults over a zeroed record; null leaves it zero.
    void (*fillDefaults)(uint8_t* bytes, int tool);
};

const TSettingsRecordInfo* FindSettingsRecord(const std::string& name);
int64_t DefaultSettingsInt(const std::string& key, int64_t fallback);
std::u16string DefaultSettingsText(const std::string& key, const std::u16string& fallback);
// The colour (0x00BBGGRR) a percentage is drawn in when percentages are coloured.
uint32_t PercentageColour(int32_t value);
