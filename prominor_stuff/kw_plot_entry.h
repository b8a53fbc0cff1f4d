// TKWPlotEntry: one row of the key-word plot: a key word's hits in its text, their
// dispersion, its keyness and links, and the hit positions it owns.
// Stream of a row: docs/formats/plot-lists.md ("Key-word plot row").
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "concordance/plot_entry.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/runtime/general_plotlist.h"

// The row record. The first 60 bytes (plot_keyness .. spare) are what rows store, at
// the offsets of Kw_plot_rec; the word and the positions are in memory only.
struct TKWPlot_entry_rec {
    float plot_keyness = 0;     // keyness, or BIC when the settings plot BIC
    float dispersion = 0;       // dispersion of the hits through the text
    int32_t divisions = 0;      // ruler divisions
    int32_t link_tokens = 0;    // links of this key word (0 until computed)
    int32_t words_in_file = 0;  // running words of the text
    int32_t hits = 0;           // hits of the key word
    bool IsOverallEntryRec = false;
    bool spareB2 = false;
    bool spareB3 = false;
    bool spareB4 = false;
    int32_t wd_entry_number = 0;  // 1-based number among the plot rows as first made
    std::array<uint8_t, 28> spare{};
    TVMPointerString w;  // the key word
    // The row's positions. A row owns its list and keeps this pointing at it; in a
    // copy of the record it is a reference into that row.
    TGeneralPlotDataList* plot_positions = nullptr;
};

// Offsets of the stored part of TKWPlot_entry_rec.
namespace Kw_plot_rec {
constexpr size_t kPlotKeyness = 0;
constexpr size_t kDispersion = 4;
constexpr size_t kDivisions = 8;
constexpr size_t kLinkTokens = 12;
constexpr size_t kWordsInFile = 16;
constexpr size_t kHits = 20;
constexpr size_t kIsOverallEntryRec = 24;
constexpr size_t kSpareB2 = 25;
constexpr size_t kWdEntryNumber = 28;
constexpr size_t kSpare = 32;
constexpr size_t kStoredBytes = 60;
// Rows of lists below version 15 stored 20 bytes: keyness, dispersion, link tokens,
// words, hits.
constexpr size_t kOldStoredBytes = 20;
constexpr int32_t kOldDivisions = 8;
static_assert(kSpare + std::tuple_size_v<decltype(TKWPlot_entry_rec::spare)> == kStoredBytes);
static_assert(kWdEntryNumber == kSpareB2 + 3);
}  // namespace Kw_plot_rec

class TKWPlotEntry : public TConcOrKWPlotEntry {
public:
    // A blank row to read into: a zero record and an empty position list.
    explicit TKWPlotEntry(TVMBaseDataClass* AParent);
    // Takes the record and the positions (null: an empty list for the record's words
    // and divisions) and marks the row overall or not.
    TKWPlotEntry(TVMBaseDataClass* AParent, const TKWPlot_entry_rec& d,
                 std::unique_ptr<TGeneralPlotDataList> positions, bool IsOverall);
    ~TKWPlotEntry() override;

    // ---- virtual operations supplied, in slot order ----
    // The base's, then a zero record and an empty word; the position list stays, empty.
    void ZeroTheDataRec() override;
    void ConvertEntryToUnicode(int32_t codePage) override;
    std::u16string MainWordOnly() const override;
    // Column 1 the word; other columns empty.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    // Column 1 replaces the word; other columns the base's.
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    // By the list's version: below 15 the 20-byte record (divisions 8), else the 60
    // bytes; the word; the positions. False on a short or damaged stream (the row is
    // then unchanged).
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override;
    int32_t MainWordLength() const override;
    TGeneralPlotDataList* PlotPositions() const override;

    // Frees the word and empties the positions.
    void ClearData();
    // Gives the row a new record and positions (null: an empty list) and keeps its
    // overall mark.
    void SetData(const TKWPlot_entry_rec& d, std::unique_ptr<TGeneralPlotDataList> positions);

    TKWPlot_entry_rec data;

private:
    bool familyIsUnicode() const;
    int32_t listVersion() const;

    std::unique_ptr<TGeneralPlotDataList> fPositions;
};
