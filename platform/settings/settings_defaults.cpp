#include "platform/settings/settings_defaults.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/settings/prominor_settings.h"
#include "platform/settings/settings_records.h"
#include "platform/text/utf.h"

namespace {

// The user's key-words settings before they change any.
void keyWordsDefaults(uint8_t* bytes, int) {
    TVM_prominor_settings_type32 r;
    std::memcpy(&r, bytes, sizeof r);
    r.max_p_value = 0.000001f;
    r.min_freq = 3;
    r.max_wanted = 500;
    r.min_cluster_freq = 2;
    r.min_linked_words = 1;
    r.max_link_hits = 1000;
    r.min_link_count = 2;
    r.min_link_span = 1;
    r.max_link_span = 5;
    r.settings_version = 7;
    r.min_texts_percent = 5.0f;
    r.min_log_ratio = 0.0f;
    r.min_bic = 0.0f;
    std::memcpy(bytes, &r, sizeof r);
}

// Numbers, headings and thousands separators, all rows and columns, tab-separated.
void exportDefaults(uint8_t* bytes, int) {
    TExportSettingsRec r;
    std::memcpy(r.bytes.data(), bytes, TExportSettingsRec::kSize);
    for (size_t at : {TExportSettingsRec::kThousandsSeparator, TExportSettingsRec::kWithNumbers,
                      TExportSettingsRec::kWithHeadings, TExportSettingsRec::kAllRows,
                      TExportSettingsRec::kAllColumns}) {
        r.Set<uint8_t>(at, 1);
    }
    r.Set<int32_t>(TExportSettingsRec::kMaxImageRows, 45);
    r.SetWide(TExportSettingsRec::kColumnSeparator, TExportSettingsRec::kColumnSeparatorChars, u"\t");
    std::memcpy(bytes, r.bytes.data(), TExportSettingsRec::kSize);
}

// No period chosen, bursts of at least 2 marks separated by 5% of the text.
void plotSortDefaults(uint8_t* bytes, int) {
    TTimeLineOrPlotSortPrefsRec r;
    std::memcpy(r.bytes.data(), bytes, TTimeLineOrPlotSortPrefsRec::kSize);
    for (size_t i = 0; i < TTimeLineOrPlotSortPrefsRec::kPeriodsChosenCount; ++i)
        r.Set<int32_t>(TTimeLineOrPlotSortPrefsRec::kPeriodsChosen + 4 * i, -1);
    r.Set<float>(TTimeLineOrPlotSortPrefsRec::kMinBurstGapPercent, 5.0f);
    r.Set<int32_t>(TTimeLineOrPlotSortPrefsRec::kMinBurstLength, 2);
    std::memcpy(bytes, r.bytes.data(), TTimeLineOrPlotSortPrefsRec::kSize);
}

// A ruler of 8 divisions.
void rulerDefaults(uint8_t* bytes, int) {
    TRulerPlotWordCloudFeaturesRec r;
    std::memcpy(r.bytes.data(), bytes, TRulerPlotWordCloudFeaturesRec::kSize);
    r.Set<int32_t>(TRulerPlotWordCloudFeaturesRec::kPlotDivisions, 8);
    std::memcpy(bytes, r.bytes.data(), TRulerPlotWordCloudFeaturesRec::kSize);
}

const TSettingsRecordInfo kRecords[] = {
    {"TextSettings", 3028, nullptr},
    {"ProminorSettings", 2664, keyWordsDefaults},
    {"ProminorDatabaseSettings", 68, nullptr},
    {"WordlistSettings", 256, nullptr},
    {"ConcSaveRec", 2580, nullptr},
    {"TimeLineSettings", 48, nullptr},
    {"TimeLineOrPlotSort", 196, plotSortDefaults},
    {"RulerPlotWordCloud", 64, rulerDefaults},
    {"PrinterPrefs", 348, nullptr},
    {"LemmaListSettings", 16, nullptr},
    {"MatchListSettings", 105, nullptr},
    {"StopListSettings", 16, nullptr},
    {"ExportSettings", 52, exportDefaults},
};

// No shared fallback such as /tmp: without a home there is no default folder.
std::u16string homeFolder() {
    const char* h = std::getenv("HOME");
    return h && h[0] == '/' ? Utf8ToU16(h) : std::u16string();
}

}  // namespace

const TSettingsRecordInfo* FindSettingsRecord(const std::string& name) {
    for (const auto& r : kRecords) {
        if (name == r.name) return &r;
    }
    return nullptr;
}

int64_t DefaultSettingsInt(const std::string&, int64_t fallback) { return fallback; }

std::u16string DefaultSettingsText(const std::string& key, const std::u16string& fallback) {
    if (key.rfind("DefaultFolder.", 0) == 0 || key == "UserReadWriteFolder") {
        const std::u16string home = homeFolder();
        return home.empty() ? home : home + u"/Prominor";
    }
    return fallback;
}

uint32_t PercentageColour(int32_t value) {
    // Deeper red for larger shares.
    if (value >= 50) return 0x000000C0;
    if (value >= 20) return 0x004040E0;
    if (value >= 5) return 0x008080F0;
    return 0x00000000;
}
