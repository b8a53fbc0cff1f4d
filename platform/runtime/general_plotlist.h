// TGeneralPlotDataList: the hit positions of one plot row (a key-word or concordance
// plot row owns one). Each mark is a word number, optionally with the characters
// around the hit. The list is made for a number of words (the width it is drawn
// against; -1 undetermined) and a number of ruler divisions, and answers the figures
// the plot grid and its sorts need: dispersion, burstiness, first and last mark with
// their positions as percentages, and the share of hits per division.
// Formulas and stream form: docs/formats/plot-lists.md ("Position list").
//
// TPlotSettingsRecord: the 60 bytes of plot settings a result holder keeps and writes
// into plot list streams (same page, "Plot settings").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/settings_records.h"

class TVMStream;

// One mark: the word number of a hit and the characters around it (empty when the
// plot keeps no context).
struct TV2GeneralPlotDataRec {
    int32_t position = 0;
    std::u16string context;
    bool operator==(const TV2GeneralPlotDataRec&) const = default;
};

class TGeneralPlotDataList {
public:
    static constexpr int32_t kUndeterminedWords = -1;
    static constexpr int32_t kMaxDivisions = 10000;
    static constexpr int32_t kMaxContextUnits = 65536;

    // Throws std::invalid_argument for words below -1 or divisions outside
    // 0..kMaxDivisions.
    TGeneralPlotDataList(int32_t words, int32_t divisions);

    // ---- marks ----
    int32_t Count() const { return static_cast<int32_t>(fPositions.size()); }
    void Add(int32_t position);
    // A context longer than kMaxContextUnits is cut to that length.
    void Add(int32_t position, std::u16string_view context);
    void Add(const TV2GeneralPlotDataRec& mark) { Add(mark.position, mark.context); }
    // REQUIRES: 0 <= i < Count() (else std::out_of_range).
    TV2GeneralPlotDataRec Get(int32_t i) const;
    int32_t Position(int32_t i) const;
    std::u16string_view Context(int32_t i) const;
    bool HasContexts() const { return !fContexts.empty(); }
    const std::vector<int32_t>& Positions() const { return fPositions; }
    // Stable: marks at the same position keep their order; contexts go with them.
    void SortByPosition();
    bool IsSortedByPosition() const;
    // Drops the marks; words and divisions stay.
    void Clear();

    // ---- what the list is drawn against ----
    int32_t Words() const { return fWords; }
    void SetWords(int32_t words);  // throws std::invalid_argument below -1
    int32_t Divisions() const { return fDivisions; }
    void SetDivisions(int32_t divisions);  // throws outside 0..kMaxDivisions
    // The words the figures are measured against: Words() when above 0, else the
    // largest position (at least 1).
    int32_t Extent() const;

    // ---- figures ----
    // The division (0 .. Divisions() - 1) of a word number: (position - 1) *
    // Divisions() / Extent(), kept inside the divisions. -1 when there are none.
    int32_t DivisionOf(int32_t position) const;
    // The marks in each division (Divisions() counts).
    std::vector<int32_t> HitsPerDivision() const;
    // The marks of division d as a percentage of all marks; 0 outside the divisions
    // or without marks.
    double FrequencyPerDivision(int32_t d) const;
    // Juilland's D of HitsPerDivision (Maths_routines::DispersionValue).
    float DispersionValue() const;
    // 0 to 100: how much of the list sits in bursts (runs of marks closer to each
    // other than min_burst_gap_percent of the extent, with at least
    // max(2, min_burst_members) marks), each burst weighted by how little of the
    // text it spans. 0 without marks.
    double Burstiness(float min_burst_gap_percent, int32_t min_burst_members) const;
    // The smallest and largest word number; -1 without marks.
    int32_t FirstMark() const;
    int32_t LastMark() const;
    // 100 * mark / Extent(); -1 without marks.
    double FirstPositionAsPercent() const;
    double LastPositionAsPercent() const;

    // ---- stream ----
    void SaveToStream(TVMStream& s) const;
    // Takes words, divisions and marks from the stream. Throws EStreamError on a short
    // or damaged stream; the list is then unchanged.
    void ReadFromStream(TVMStream& s);

    bool operator==(const TGeneralPlotDataList&) const = default;

private:
    std::vector<int32_t> sortedPositions() const;

    int32_t fWords;
    int32_t fDivisions;
    std::vector<int32_t> fPositions;
    std::vector<std::u16string> fContexts;  // empty, or one per mark
};

// The plot settings of a result holder: 60 bytes, kept whole in plot list streams. The
// holder's own record type (TGeneralPlotSettings) is a TByteRecord<60>; the plot lists
// take it as this base type.
using TPlotSettingsRecord = TByteRecord<60>;

namespace Plot_settings_fields {
constexpr size_t kShowContext = 1;           // byte: marks carry context
constexpr size_t kContextCharacters = 12;    // int32: characters of context
constexpr size_t kMostLinesForContext = 16;  // int32: most lines that keep it

inline bool ShowContext(const TPlotSettingsRecord& r) { return r.Get<uint8_t>(kShowContext) != 0; }
inline int32_t ContextCharacters(const TPlotSettingsRecord& r) {
    return r.Get<int32_t>(kContextCharacters);
}
inline int32_t MostLinesForContext(const TPlotSettingsRecord& r) {
    return r.Get<int32_t>(kMostLinesForContext);
}
}  // namespace Plot_settings_fields
