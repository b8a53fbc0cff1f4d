// TDetailedConsistencyList: many word lists side by side. One row per word type
// (TDetailedConsistencyEntry) with its frequency in each word list, the number of lists
// it occurs in, its total and the list that uses it most; beside it the relations list
// (TDetailedConsistencyRelationsList, owned) with one row per pair of word lists.
//
// Columns: 0 N, 1 word, 2 total, 3 lists, 4 lemmas, 5 Set, then one per word list
// (kFirstListColumn + c for list c); columns after those are computed columns.
// Made by the word-list holder (MakeDetailedConsistencyList) with
// TDetailedConsistencyTree. Stream: docs/formats/detailed-consistency-list.md.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/list_sisters.h"
#include "platform/list_framework/vm_pointer_string.h"

// One row. Only the first 16 bytes are stored (field by field); freqs and w follow.
struct TDetailedConsistency_rec_Jan2020 {
    int16_t most_frequent_column = -1;  // 0-based word list where the word is most frequent
    bool is_current_grid_row = false;
    uint8_t spares = 0;
    int32_t lemma_count = 0;
    int32_t n_wlist_files = 0;   // word lists in which the word occurs
    int32_t row_total = 0;       // sum of its frequencies
    std::vector<int32_t> freqs;  // one per word list
    TVMPointerString w;
};
constexpr size_t kDetailedConsistencyStoredRecSize = 16;

// One pair of word lists: 24 bytes in memory, its first 16 stored.
struct TInterFileRelation {
    float relation = 0;  // Dice coefficient of the shared word types
    int32_t word_type_matches = 0;
    int32_t file1_Total = 0;
    int32_t file2_total = 0;
    std::u16string file1_name;
    std::u16string file2_name;
};

// The 60-byte settings record: int32 number of word lists at 0, minimum overall
// frequency at 12, minimum frequency in one list at 16, minimum number of lists at 20.
// The first 56 bytes are stored.
struct TDetConsistSettings {
    static constexpr size_t kSize = 60;
    static constexpr size_t kStoredSize = 56;
    static constexpr size_t kListCount = 0;
    static constexpr size_t kMinOverallFreq = 12;
    static constexpr size_t kMinOneListFreq = 16;
    static constexpr size_t kMinLists = 20;
    std::array<uint8_t, kSize> bytes{};
    int32_t Get(size_t at) const;
    void Set(size_t at, int32_t v);
};

class TDetailedConsistencyEntry : public TVMBaseListObject {
public:
    explicit TDetailedConsistencyEntry(TVMBaseDataClass* AList);
    ~TDetailedConsistencyEntry() override;

    void ZeroTheDataRec() override;
    void ConvertEntryToUnicode(int32_t codePage) override;
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    std::u16string MainWordOnly() const override;
    std::u16string_view MainWordAsPointer() const override;
    // The 16 stored bytes (the older 16-byte form up to version 22), one int32 per word
    // list of the owning list, the word. False on a short or damaged stream.
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    bool IsCurrentGridRow() const override { return data.is_current_grid_row; }
    void SetCurrentGridRow(bool on) override { data.is_current_grid_row = on; }

    TDetailedConsistency_rec_Jan2020 data;
};

class TDetailedConsistencyRelationsEntry : public TVMBaseListObject {
public:
    explicit TDetailedConsistencyRelationsEntry(TVMBaseDataClass* AList);
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    std::u16string MainWordOnly() const override { return dcr_data.file1_name; }
    std::u16string_view MainWordAsPointer() const override { return dcr_data.file1_name; }
    // relation, word_type_matches, file1_Total, file2_total, then the two names.
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;

    TInterFileRelation dcr_data;
};

class TDetailedConsistencyList;

// The pairs of word lists (list type 3). Columns: 1 file1_name, 2 file1_Total,
// 3 file2_name, 4 file2_total, 5 word_type_matches, 6 relation; sorted by relation.
class TDetailedConsistencyRelationsList : public TVMYoungerSister {
public:
    static constexpr TVelmorianList kListTypeRelations = 3;
    TDetailedConsistencyRelationsList(TVMBaseHolder* APatrao, TDetailedConsistencyList* AMain,
                                      int32_t signature);
    // square_n := n and one zeroed entry per pair.
    void SetUp(int32_t n);
    // The entry of pair (i, j), or null.
    TDetailedConsistencyRelationsEntry* Pair(int32_t i, int32_t j) const;
    TDetailedConsistencyRelationsEntry* Row(int32_t i) const {
        return static_cast<TDetailedConsistencyRelationsEntry*>(Get(i));
    }
    double NumericalData(int32_t ACol, int32_t ARow) override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    void SetSortSettingsToDefault(bool clearing) override;

    int32_t square_n = 0;
};

class TDetailedConsistencyList : public TVMEldestSister {
public:
    static constexpr TGrid_alternatives kGridKindDetailedConsistency = 0;
    static constexpr int32_t kColWord = 1;
    static constexpr int32_t kColTotal = 2;
    static constexpr int32_t kColLists = 3;
    static constexpr int32_t kColLemmas = 4;
    static constexpr int32_t kColSet = 5;
    static constexpr int32_t kFirstListColumn = 6;
    static constexpr int32_t kMinVersionWritten = 23;

    TDetailedConsistencyList(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
                             int32_t signature, TVelmorianList ListType);
    ~TDetailedConsistencyList() override;

    TDetailedConsistencyEntry* Row(int32_t i) const {
        return static_cast<TDetailedConsistencyEntry*>(Get(i));
    }
    // The record of row ARow; a zeroed one outside the list.
    const TDetailedConsistency_rec_Jan2020& DetailedConsistencyData(int32_t ARow) const;
    TDetailedConsistencyRelationsList& Relations() { return *fDetailedConsistencyRelationsList; }

    // Per row: most_frequent_column := the first list with the highest share of its
    // column total (the frequency itself where the total is 0), row_total := the sum.
    void FinalUpdate(int32_t files);
    // Column_totals := the sum of each word list's frequencies over the rows.
    void ComputeColumnTotals(int32_t divisions) override;
    void CompleteResort(uint32_t newLCID, int32_t ATrueCol);

    // The number of word lists (the settings' first field); it sizes every row's freqs.
    int32_t WordlistCount() const {
        return DetConsistSettings.Get(TDetConsistSettings::kListCount);
    }
    void SetWordlistCount(int32_t n) { DetConsistSettings.Set(TDetConsistSettings::kListCount, n); }
    int32_t MinOverallFrequency() const {
        return DetConsistSettings.Get(TDetConsistSettings::kMinOverallFreq);
    }
    int32_t MinOneListFrequency() const {
        return DetConsistSettings.Get(TDetConsistSettings::kMinOneListFreq);
    }
    int32_t MinWordlists() const { return DetConsistSettings.Get(TDetConsistSettings::kMinLists); }

    // ======== virtual operations supplied ========
    double NumericalData(int32_t ACol, int32_t ARow) override;
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    // The next row's word and total with its 1-based number; zeros past the end.
    TCloudDatum GetNextCloudDatum() override;
    // A word-list column: its title and " %" in the per-thousand and per-million
    // displays, else in title case.
    std::u16string CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec& datum) override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    void SetSortSettingsToDefault(bool clearing) override;
    void SetSortAlphAscending() override;
    TVMStringList DetailsOfCurrentSettings() override;
    // Tables of different word lists do not merge: true only when Another has no rows.
    bool MergeWith(TVMSister& Another) override;
    // Version at least 23: int32 word lists, the list stream, 56 bytes of settings,
    // the tokens per list, the relations list.
    bool SaveToStream(TVMStream& Stream) override;
    // False (reason in ConsistencyStreamError()) on a short or damaged stream, or when
    // the settings' count of word lists differs from the one that sized the rows.
    bool ReadFromStream(TVMStream& Stream) override;
    const std::string& ConsistencyStreamError() const;

    static TGridHeaderList BaseGridHeadings();

    bool has_col_totals = false;
    std::array<int32_t, kSortLevels> current_dc_freqnum{};
    TDetConsistSettings DetConsistSettings;
    std::vector<int32_t> Column_totals;
    bool most_frequent = false;
    std::vector<int32_t> tokens;  // running words of each word list (0 unknown)
    int32_t lowest_single_freq = INT32_MAX;
    int32_t highest_single_freq = 0;
    // Set by the builder: the word lists' numbers of texts were counted, not frequencies.
    bool texts_counted = false;
    // While a row is read: the number of word lists that sizes its freqs.
    int32_t reading_list_count = 0;

private:
    std::unique_ptr<TDetailedConsistencyRelationsList> fDetailedConsistencyRelationsList;
    std::string fStreamError;
};
