/*
 * Counts repeated cluster texts: AddCluster offers a record, which becomes a node or adds to the
 * count of an equal one, and KeptInFrequencyOrder then copies the frequent records out.
 */
#include "concordance/conc_cluster_tree.h"

#include <algorithm>

int32_t TConcordanceClusterTree::compare(const void* a, const void* b) {
    const int c = static_cast<const TClusterEntryRec*>(a)->line.compare(
        static_cast<const TClusterEntryRec*>(b)->line);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t TConcordanceClusterTree::Seed_Tree(uint32_t TheLCID) {
    int32_t added = 0;
    for (int32_t i = 0; i < kSeedCount; ++i) {
        auto rec = std::make_unique<TClusterEntryRec>();
        rec->line = GetASeedW(i, TheLCID);
        if (Add_Seed(rec.release())) ++added;
    }
    return added;
}

void TConcordanceClusterTree::Do_Found_Match(anything* node) {
    ++node->As<TClusterEntryRec>()->frequency;
}

void TConcordanceClusterTree::AddCluster(std::unique_ptr<TClusterEntryRec> rec) {
    if (rec->line.empty()) return;
    rec->frequency = 1;
    // Only a record the tree accepts changes owner; a refused one stays with rec and is freed on
    // return.
    if (Add_One(rec.get())) rec.release();
}

void TConcordanceClusterTree::KeptInFrequencyOrder() {
    fFreqList.clear();
    max_found = 0;
    Traverse([this](anything* node) {
        const TClusterEntryRec& r = *node->As<TClusterEntryRec>();
        // Taken before the threshold test: counts 2 and 5 with a minimum of 6 give max_found 5 and
        // an empty list.
        max_found = std::max(max_found, r.frequency);
        if (r.frequency >= fminimum_frequency) fFreqList.push_back(r);
    });
    std::stable_sort(fFreqList.begin(), fFreqList.end(),
                     [](const TClusterEntryRec& a, const TClusterEntryRec& b) {
                         return a.frequency > b.frequency;
                     });
}
