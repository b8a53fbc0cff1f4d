/*
 * Counts words in a tree ordered by word, then copies those that pass the limits into a list
 * ordered by frequency. Seeds enter with frequency 0, so they add nothing to a word's count.
 */
#include "concordance/pattern_tree.h"

#include <algorithm>

int32_t TPatternTree::compare(const void* a, const void* b) {
    const int c = static_cast<const TPatternTreeRec*>(a)->w.compare(
        static_cast<const TPatternTreeRec*>(b)->w);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t TPatternTree::Seed_Tree(uint32_t TheLCID) {
    int32_t added = 0;
    for (int32_t i = 0; i < kSeedCount; ++i) {
        auto rec = std::make_unique<TPatternTreeRec>();
        rec->w = GetASeedW(i, TheLCID);
        if (Add_Seed(rec.release())) ++added;
    }
    return added;
}

void TPatternTree::Do_Found_Match(anything* node) { ++node->As<TPatternTreeRec>()->freq; }

void TPatternTree::AddWord(const std::u16string& w) {
    auto rec = std::make_unique<TPatternTreeRec>();
    rec->w = w;
    rec->freq = 1;
    // The tree owns the record only when it was added; for a word already there, the new record is
    // freed here.
    if (Add_One(rec.get())) rec.release();
}

void TPatternTree::KeptInFrequencyOrder(
    const std::function<bool(const std::u16string&)>& isStopWord) {
    fFreqList.clear();
    Traverse([this, &isStopWord](anything* node) {
        const TPatternTreeRec& r = *node->As<TPatternTreeRec>();
        // A word of exactly fMinimum_length is dropped: with a limit of 3, a three-letter word
        // goes and a four-letter one stays.
        if (r.freq < fminimum_frequency || static_cast<int32_t>(r.w.size()) <= fMinimum_length)
            return;
        if (isStopWord && isStopWord(r.w)) return;
        fFreqList.push_back(r);
    });
    std::stable_sort(
        fFreqList.begin(), fFreqList.end(),
        [](const TPatternTreeRec& a, const TPatternTreeRec& b) { return a.freq > b.freq; });
}
