// TKWClusterList: the link clusters of a text: one row (TKWLinkClusterEntry) per pair
// of linked key words in text order with their distance shown between them ("a [..] b"
// for a distance of 3), and how often the cluster occurs. A younger sister of the
// holder's key-word list; owns its rows.
//
// Columns: 0 N, 1 cluster, 2 frequency; 3 and above Set and computed columns.
// Stream: docs/formats/plot-lists.md ("Link cluster list").
#pragma once

#include <cstdint>
#include <string>

#include "foundation/lists/list_sisters.h"
#include "platform/list_framework/vm_pointer_string.h"

struct TKWLinkClusterRec {
    TVMPointerString cluster;
    int32_t freq = 0;
};

class TKWLinkClusterEntry : public TVMBaseListObject {
public:
    explicit TKWLinkClusterEntry(TVMBaseDataClass* AParent) : TVMBaseListObject(AParent) {}
    TKWLinkClusterEntry(TVMBaseDataClass* AParent, TKWLinkClusterRec d)
        : TVMBaseListObject(AParent), data(std::move(d)) {}

    void ZeroTheDataRec() override;  // the base's, then a zero record
    // Column 1 the cluster; other columns empty.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    // Column 1 replaces the cluster; other columns the base's.
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    // The cluster (WriteAString), then int32 freq. False on a short or damaged stream
    // (row unchanged).
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override;
    int32_t MainWordLength() const override;

    TKWLinkClusterRec data;
};

class TKWClusterList : public TVMYoungerSister {
public:
    static constexpr int32_t kColCluster = 1;
    static constexpr int32_t kColFreq = 2;
    static constexpr int32_t kStandardColumns = 3;
    // Sort keys (HeaderColumnToSortNeeded).
    static constexpr int32_t kKeyCluster = 0;
    static constexpr int32_t kKeyFreq = 1;
    static constexpr int32_t kKeyCategory = 2;

    // A younger sister of AKWList with the current tool's signature, list type 24, grid
    // kind 14; the standard headings; default sort.
    TKWClusterList(TVMBaseHolder* APatrao, TVMEldestSister* AKWList);
    ~TKWClusterList() override;

    // ======== virtual operations supplied ========
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    double NumericalData(int32_t ACol, int32_t ARow) override;
    // The comparison by column: 1 the cluster text, 2 freq; Set columns by category.
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    // The framework's defaults, then level 0 on the cluster.
    void SetSortSettingsToDefault(bool clearing) override;
    // The defaults without clearing, the main sort on the cluster ascending, then the
    // whole list sorted.
    void SetSortAlphAscending() override;

    // A copy of row ARow's record (a zero record outside the list).
    TKWLinkClusterRec ClusterData(int32_t ARow) const;
    TKWLinkClusterEntry* Row(int32_t i) const { return static_cast<TKWLinkClusterEntry*>(Get(i)); }

    // chunk1 + separator + chunk2: one space for distance 1, else " [", distance - 1
    // full stops and "] ".
    static std::u16string ClusterFormattedByDistance(const std::u16string& chunk1,
                                                     const std::u16string& chunk2,
                                                     int32_t distance);
    // A cluster as a concordance search word: each full stop between " [" and "] "
    // becomes " * " (double spaces then reduced); a cluster without both markers is
    // returned unchanged.
    static std::u16string ClusterAsConcordanceSW(const std::u16string& cluster);

    static TGridHeaderList BaseGridHeadings();
};
