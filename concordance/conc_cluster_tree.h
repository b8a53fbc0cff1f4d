// TConcordanceClusterTree: the word sequences met around the search word of the
// concordance lines, for the cluster list (TConcordanceClusterList). Records
// (TClusterEntryRec, owned by the tree) compare by their text (ordinal UTF-16); a text
// met again gains 1. KeptInFrequencyOrder walks the tree and keeps the clusters at or
// above the minimum frequency, most frequent first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "concordance/conc_cluster_list.h"
#include "foundation/trees/general_tree.h"

class TConcordanceClusterTree : public TVMGeneralTree {
public:
    TConcordanceClusterTree() { SetTreeInUnicode(true); }
    ~TConcordanceClusterTree() override { FreeNodes(); }

    int32_t compare(const void* a, const void* b) override;
    int32_t Seed_Tree(uint32_t TheLCID) override;
    void Do_Found_Match(anything* node) override;
    void Do_Deleting(anything* node) override { node->Take<TClusterEntryRec>(); }

    // Adds the cluster with frequency 1 (an empty text is dropped), or adds 1 to it.
    void AddCluster(std::unique_ptr<TClusterEntryRec> rec);
    // max_found := the highest frequency; fFreqList := the clusters at or above
    // fminimum_frequency, by frequency (highest first; equal ones in text order).
    void KeptInFrequencyOrder();

    int32_t max_found = 0;
    int32_t fminimum_frequency = 0;
    std::vector<TClusterEntryRec> fFreqList;
};
