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
// Sort preferences of timelines and plots.
struct TTimeLineOrPlotSortPrefsRec : TByteRecord<16> {};
// Ruler, plot and word-cloud features (number of plot segments and the like).
struct TRulerPlotWordCloudFeaturesRec : TByteRecord<64> {};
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
