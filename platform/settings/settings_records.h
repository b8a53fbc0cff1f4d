// Records the settings library keeps whole, as bytes of their stated sizes, with
// typed views over the fields the program reads. Field offsets are little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

// A fixed-size record held as raw bytes, with checked typed access by offset.
template <size_t N>
struct TByteRecord {
    static constexpr size_t kSize = N;
    std::array<uint8_t, N> bytes{};

    template <typename T>
    T Get(size_t offset) const {
        static_assert(std::is_trivially_copyable_v<T>);
        static_assert(sizeof(T) <= N);
        T v;
        std::memcpy(&v, bytes.data() + checked(offset, sizeof(T)), sizeof(T));
        return v;
    }
    template <typename T>
    void Set(size_t offset, T v) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(bytes.data() + checked(offset, sizeof(T)), &v, sizeof(T));
    }
    // A zero-terminated UTF-16 field of maxChars characters (the slot holds maxChars + 1).
    std::u16string GetWide(size_t offset, size_t maxChars) const {
        std::u16string s;
        for (size_t i = 0; i < maxChars; ++i) {
            const char16_t c = Get<char16_t>(offset + 2 * i);
            if (c == 0) break;
            s.push_back(c);
        }
        return s;
    }
    void SetWide(size_t offset, size_t maxChars, const std::u16string& s) {
        const size_t n = s.size() < maxChars ? s.size() : maxChars;
        std::memset(bytes.data() + checked(offset, 2 * (maxChars + 1)), 0, 2 * (maxChars + 1));
        for (size_t i = 0; i < n; ++i) Set<char16_t>(offset + 2 * i, s[i]);
    }
    bool operator==(const TByteRecord&) const = default;

private:
    static size_t checked(size_t offset, size_t len) {
        if (offset + len > N) throw std::out_of_range("record field outside its record");
        return offset;
    }
};

// The text settings record; its first 1040 bytes are the language part.
struct TTextSettingsRec : TByteRecord<3028> {
    static constexpr size_t kLanguagePartSize = 1040;
    static constexpr size_t kDisplayPartOffset = 330;
    static constexpr size_t kDisplayPartSize = 204;

    // Ignore (unwanted) tags: 6 switch-on characters from byte 1048, then the 6
    // matching switch-off characters from byte 1060 (UTF-16 each).
    static constexpr size_t kIgnoreTagPairs = 6;
    static constexpr size_t kIgnoreTagOnOffset = 1048;
    static constexpr size_t kIgnoreTagOffOffset = 1060;
    char16_t IgnoreTagSwitchOn(size_t i) const { return Get<char16_t>(kIgnoreTagOnOffset + 2 * i); }
    char16_t IgnoreTagSwitchOff(size_t i) const { return Get<char16_t>(kIgnoreTagOffOffset + 2 * i); }
    void SetIgnoreTagPair(size_t i, char16_t on, char16_t off) {
        Set<char16_t>(kIgnoreTagOnOffset + 2 * i, on);
        Set<char16_t>(kIgnoreTagOffOffset + 2 * i, off);
    }

    // Text markers 14 to 21: 8 slots of 204 bytes from byte 1072, each 100 UTF-16
    // characters of marker text (zero-filled) with the auto flag at byte 201.
    static constexpr size_t kTextMarkerCount = 8;
    static constexpr size_t kTextMarkersOffset = 1072;
    static constexpr size_t kTextMarkerSize = 204;
    static constexpr size_t kTextMarkerChars = 100;
    static constexpr size_t kTextMarkerAutoByte = 201;
    std::u16string TextMarkerText(size_t i) const {
        return GetWide(kTextMarkersOffset + kTextMarkerSize * i, kTextMarkerChars);
    }
    void SetTextMarkerText(size_t i, const std::u16string& text) {
        const size_t at = kTextMarkersOffset + kTextMarkerSize * i;
        for (size_t c = 0; c < kTextMarkerChars; ++c) {
            Set<char16_t>(at + 2 * c, c < text.size() ? text[c] : char16_t(0));
        }
    }
    bool TextMarkerAuto(size_t i) const {
        return Get<uint8_t>(kTextMarkersOffset + kTextMarkerSize * i + kTextMarkerAutoByte) != 0;
    }
    void SetTextMarkerAuto(size_t i, bool on) {
        Set<uint8_t>(kTextMarkersOffset + kTextMarkerSize * i + kTextMarkerAutoByte, on ? 1 : 0);
    }
};

// The key-words settings record (its fields: the key-words computation's settings type).
struct TProminorSettingsBytes : TByteRecord<2664> {};
// The key-words database settings record.
struct TKeyWordDatabaseSettingsBytes : TByteRecord<68> {};
// The concordance settings record.
struct TConcSettingsBytes : TByteRecord<2580> {};
// The timeline settings record.
struct TTimeLineSettingsRec : TByteRecord<48> {};
// The printer preferences.
struct TPrinterPrefsRec : TByteRecord<348> {};
// The match-list settings: the load flag is the last byte, after 104 bytes.
struct TMatchListSettingsRec : TByteRecord<105> {
    uint8_t LoadFlag() const { return bytes[104]; }
};
// The lemma-list settings: byte 1 the load flag (also the case rule).
struct TLemmaListSettingsRec : TByteRecord<16> {
    uint8_t LoadFlag() const { return bytes[1]; }
};
// The stop-list settings: byte 3 the load flag.
struct TStopListSettingsRec : TByteRecord<16> {
    uint8_t LoadFlag() const { return bytes[3]; }
};
// The word-list tool's settings (sizes of the parts this program reads).
struct TWordlistSettingsRec : TByteRecord<256> {};
// Sort preferences of timelines and plots (the first 164 bytes are carried unchanged).
struct TTimeLineOrPlotSortPrefsRec : TByteRecord<196> {
    static constexpr size_t kPeriodsChosen = 164;       // 5 int32: period or segment, -1 none
    static constexpr size_t kPeriodsChosenCount = 5;
    static constexpr size_t kMinBurstGapPercent = 184;  // float
    static constexpr size_t kMinBurstLength = 188;      // int32: least members of a burst
    static constexpr size_t kSortByChosenPeriods = 192; // byte
    static constexpr size_t kTimelineSortSystem = 193;  // byte
    static constexpr size_t kPlotSortSystem = 194;      // byte: 0 segments, 1 burstiness,
                                                        // 2 first position, 3 last position
};
using TTimelineOrPlotMainSortPreferencesRec = TTimeLineOrPlotSortPrefsRec;
// Ruler, plot and word-cloud features (number of plot segments and the like).
struct TRulerPlotWordCloudFeaturesRec : TByteRecord<64> {
    static constexpr size_t kPlotDivisions = 0;  // int32: ruler divisions (plot segments)
};
// The fixed part of the export record that the Save As dialog stores and every
// export refreshes its holder from (docs/formats/export-settings.md).
struct TExportSettingsRec : TByteRecord<52> {
    static constexpr size_t kThousandsSeparator = 0;
    static constexpr size_t kWithNumbers = 1;
    static constexpr size_t kWithHeadings = 2;
    static constexpr size_t kAllRows = 3;
    static constexpr size_t kAllColumns = 4;
    static constexpr size_t kSeparateConcColumns = 5;
    static constexpr size_t kUnusedByte = 6;
    static constexpr size_t kTimelineSegmentsSeparated = 7;
    static constexpr size_t kOnlySetColumnRows = 8;
    static constexpr size_t kSaveAsFormat = 9;
    static constexpr size_t kImageValue = 12;
    static constexpr size_t kFirstColumn = 16;
    static constexpr size_t kMaxImageRows = 20;
    static constexpr size_t kLastColumn = 24;
    static constexpr size_t kColumnSeparator = 28;  // 11 UTF-16 units, zero-terminated
    static constexpr size_t kColumnSeparatorChars = 10;
};
