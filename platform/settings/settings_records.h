// Records the settings library keeps whole, as bytes of their stated sizes, with
// typed views over the fields the program reads. Field offsets are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/settings/byte_record.h"
#include "platform/settings/text_settings.h"

// The key-words settings record is TVM_prominor_settings_type32
// (platform/settings/prominor_settings.h).
// The key-words database settings record.
struct TKeyWordDatabaseSettingsBytes : TByteRecord<68> {};
// The concordance settings record.
struct TConcSettingsBytes : TByteRecord<2580> {};
// The timeline settings record (the other bytes are carried unchanged).
struct TTimeLineSettingsRec : TByteRecord<48> {
    static constexpr size_t kDisplayBasis = 0;           // byte: the period kind
    static constexpr size_t kDatesRounded = 1;           // byte (Boolean)
    static constexpr size_t kIncludeZeroHitPeriods = 2;  // byte (Boolean)
    static constexpr size_t kMinPeriods = 4;             // int16
    static constexpr size_t kLinesPerRow = 6;            // int16: lines per timeline grid row
    static constexpr size_t kMinPer1000 = 8;             // float
    static constexpr size_t kOnlyChangeOfBasis = 12;     // byte (Boolean)
};
using TTimelineSettings = TTimeLineSettingsRec;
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
// The word-list index settings (the block a text index keeps after its token records,
// docs/formats/wordlist-index-settings.md). Byte 3287, a spare byte of the block, is the
// recompute switch: running words are counted again from a word list's rows.
struct TWordlistIndexSettingsRec : TByteRecord<3352> {
    static constexpr size_t kRecomputeTokens = 3287;  // byte: 1 recompute
    bool RecomputeTokens() const { return bytes[kRecomputeTokens] != 0; }
};
// Sort preferences of timelines and plots (the first 164 bytes are carried unchanged).
struct TTimeLineOrPlotSortPrefsRec : TByteRecord<196> {
    static constexpr size_t kPeriodsChosen = 164;  // 5 int32: period or segment, -1 none
    static constexpr size_t kPeriodsChosenCount = 5;
    static constexpr size_t kMinBurstGapPercent = 184;   // float
    static constexpr size_t kMinBurstLength = 188;       // int32: least members of a burst
    static constexpr size_t kSortByChosenPeriods = 192;  // byte
    static constexpr size_t kTimelineSortSystem = 193;   // byte
    static constexpr size_t kPlotSortSystem = 194;       // byte: 0 segments, 1 burstiness,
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
