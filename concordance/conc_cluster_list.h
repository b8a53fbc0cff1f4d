// TConcordanceClusterList: the clusters of a concordance, list type 13: the word
// sequences that recur within the cluster span around the search word, one row
// (TConcordanceClusterEntry) each, with its frequency, its length in words and its
// related clusters. A younger sister of the concordance list (not owned); owns its rows.
// The holder's ComputeClusters fills it. Stored form: docs/formats/conc-cluster-list.md.
//
// Columns: 0 N; 1 the cluster; 2 frequency; 3 set; 4 length; 5 related clusters (each
// item shown as its text and its frequency in brackets); Set columns beyond.
#pragma once

#include <cstdint>
#include <string>

#include "concordance/read_range.h"
#include "foundation/lists/list_sisters.h"

struct TClusterEntryRec {
    int32_t frequency = 0;
    int32_t cluster_length = 0;  // words
    std::u16string line;         // the cluster
    // The related clusters: each its text, a tab and its frequency; items joined by ",".
    std::u16string related_line;
    bool operator==(const TClusterEntryRec&) const = default;
};

class TConcordanceClusterEntry : public TVMBaseListObject {
public:
    explicit TConcordanceClusterEntry(TVMBaseDataClass* AParent) : TVMBaseListObject(AParent) {}
    TConcordanceClusterEntry(TVMBaseDataClass* AParent, TClusterEntryRec record)
        : TVMBaseListObject(AParent), data(std::move(record)) {}

    void ZeroTheDataRec() override;
    float GetAValueAsSingle(int32_t rownum, int32_t ColNum) const override;
    std::u16string MainWordOnly() const override { return data.line; }
    // Column 1 the cluster, 5 the related text as shown; others the base's.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    // int32 frequency, the text; from list version 11 the int32 length and the related
    // text (an old bracket form rewritten). False on a short or damaged stream.
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override { return data.line; }
    int32_t MainWordFrequency() const override { return data.frequency; }

    TClusterEntryRec data;
};

class TConcordanceClusterList : public TVMYoungerSister {
public:
    static constexpr TVelmorianList kListTypeConcClusters = 13;
    static constexpr TGrid_alternatives kGridKindConcClusters = 5;
    static constexpr int32_t kColCluster = 1;
    static constexpr int32_t kColFreq = 2;
    static constexpr int32_t kColSet = 3;
    static constexpr int32_t kColLength = 4;
    static constexpr int32_t kColRelated = 5;
    static constexpr int32_t kMinVersionWritten = 11;

    TConcordanceClusterList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList, int32_t signature);
    ~TConcordanceClusterList() override;

    // ======== virtual operations supplied ========
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    TCloudDatum GetNextCloudDatum() override;
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    // Column 2 frequency, column 4 length; others the base's.
    double NumericalData(int32_t ACol, int32_t ARow) override;
    // Keys: 1 the cluster by locale (reversed texts for a descending sort when the list
    // sorts words reversed), 2 frequency, 3 set, 4 length, 5 related text.
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    // The framework's defaults, then level 0 on the cluster column.
    void SetSortSettingsToDefault(bool clearing) override;
    // Version at least 11, the list stream. Reading keeps the smallest and largest
    // frequency; a list older than 11 gets its lengths from SetClusterLengths.
    bool SaveToStream(TVMStream& Stream) override;
    bool ReadFromStream(TVMStream& Stream) override;

    // A copy of the row's record (a zero record outside the list).
    TClusterEntryRec ClusterData(int32_t ARow) const;
    TConcordanceClusterEntry* Row(int32_t i) const {
        return dynamic_cast<TConcordanceClusterEntry*>(Get(i));
    }
    // Each row's length := 1 + the spaces in its trimmed text.
    void SetClusterLengths();
    static TGridHeaderList BaseGridHeadings();
    // The related text as the grid shows it: each item's tab and number as the number
    // in brackets.
    static std::u16string RelatedAsShown(const std::u16string& related);
    // An old related text (items "text(n)" or "text (n)") as "text\tn" items; items that
    // already hold a tab, or have no number in brackets, stay as they are.
    static std::u16string RelatedRewritten(const std::u16string& related);
    void NoteFrequencyRead(int32_t f);
    int32_t SmallestFrequency() const { return fRead.smallest; }
    int32_t LargestFrequency() const { return fRead.largest; }

    bool freverse_word = false;

private:
    int32_t fCloudRow = 0;
    TReadRange fRead;
};
