/*
 * Lists the settings records by name with their byte sizes and supplies a value for whatever has
 * not been stored yet. Callers compare a row's size with their own and let its fill function,
 * where there is one, write defaults over zeroed bytes. Single values come from the settings table
 * and then from the caller's fallback, while folder keys are computed from HOME.
 */
#include "platform/settings/settings_defaults.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/settings/prominor_settings.h"
#include "platform/settings/setting_fields.h"
#include "platform/settings/settings_records.h"
#include "platform/text/utf.h"

namespace {

// Every record's defaults are those of its fields in the settings table; the bytes
// below are layout, not settings.
template <const char* Name>
void tableDefaults(uint8_t* bytes, int) {
    // Not null for the names used here: each one given to this template also has a row in
    // kRecords.
    const TSettingsRecordInfo* info = FindSettingsRecord(Name);
    Setting_fields::FillRecordDefaults(Name, bytes, info->size);
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char kTextSettings[] = "TextSettings";
constexpr char kProminorSettings[] = "ProminorSettings";
constexpr char kWordlistSettings[] = "WordlistSettings";
constexpr char kPlotSort[] = "TimeLineOrPlotSort";
constexpr char kRuler[] = "RulerPlotWordCloud";
constexpr char kExport[] = "ExportSettings";

// The record's own version, then the table's settings.
void keyWordsDefaults(uint8_t* bytes, int tool) {
    TVM_prominor_settings_type32 r;
    std::memcpy(&r, bytes, sizeof r);
    r.settings_version = 7;
    std::memcpy(bytes, &r, sizeof r);
    tableDefaults<kProminorSettings>(bytes, tool);
}

// No period chosen; then the table's settings.
void plotSortDefaults(uint8_t* bytes, int tool) {
    TTimeLineOrPlotSortPrefsRec r;
    std::memcpy(r.bytes.data(), bytes, TTimeLineOrPlotSortPrefsRec::kSize);
    // Zero would read as a chosen period, so the five slots at bytes 164 to 183 get -1.
    for (size_t i = 0; i < TTimeLineOrPlotSortPrefsRec::kPeriodsChosenCount; ++i)
        r.Set<int32_t>(TTimeLineOrPlotSortPrefsRec::kPeriodsChosen + 4 * i, -1);
    std::memcpy(bytes, r.bytes.data(), TTimeLineOrPlotSortPrefsRec::kSize);
    tableDefaults<kPlotSort>(bytes, tool);
}

// Changing a size discards what users saved under that name, since a stored record of another
// length is dropped when the file is read.
const TSettingsRecordInfo kRecords[] = {
    {kTextSettings, 3028, tableDefaults<kTextSettings>},
    {kProminorSettings, 2664, keyWordsDefaults},
    {"ProminorDatabaseSettings", 68, nullptr},
    {kWordlistSettings, 256, tableDefaults<kWordlistSettings>},
    {"WordlistIndexSettings", 3352, nullptr},
    {"ConcSaveRec", 2580, nullptr},
    {"TimeLineSettings", 48, nullptr},
    {kPlotSort, 196, plotSortDefaults},
    {kRuler, 64, tableDefaults<kRuler>},
    {"PrinterPrefs", 348, nullptr},
    {"LemmaListSettings", 16, nullptr},
    {"MatchListSettings", 105, nullptr},
    {"StopListSettings", 16, nullptr},
    {kExport, 52, tableDefaults<kExport>},
};

std::u16string homeFolder() {
    const char* h = std::getenv("HOME");
    return Utf8ToU16(h && *h ? h : "/tmp");
}

}  // namespace

// The row lives as long as the program; an unknown name gives null.
const TSettingsRecordInfo* FindSettingsRecord(const std::string& name) {
    for (const auto& r : kRecords) {
        if (name == r.name) return &r;
    }
    return nullptr;
}

int64_t DefaultSettingsInt(const std::string& key, int64_t fallback) {
    int64_t v = fallback;
    return Setting_fields::DefaultValueInt(key, v) ? v : fallback;
}

std::u16string DefaultSettingsText(const std::string& key, const std::u16string& fallback) {
    // Searching at position 0 only makes this a prefix test: "DefaultFolder.3" matches,
    // "MyDefaultFolder.3" does not. The fallback is ignored for these keys.
    if (key.rfind("DefaultFolder.", 0) == 0 || key == "UserReadWriteFolder") {
        return homeFolder() + u"/Prominor";
    }
    std::u16string v;
    return Setting_fields::DefaultValueText(key, v) ? v : fallback;
}

// The first limit reached from the top decides: 50 gives the deepest red, 49 the middle one, 4 or
// a negative value black.
uint32_t PercentageColour(int32_t value) {
    // Deeper red for larger shares.
    if (value >= 50) return 0x000000C0;
    if (value >= 20) return 0x004040E0;
    if (value >= 5) return 0x008080F0;
    return 0x00000000;
}
