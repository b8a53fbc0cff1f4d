// TDetailedConsistencyTree: gathering, merging and the walk into the list.
#include "wordlist_stuff/detailed_consistency_tree.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "wordlist_stuff/detailed_consistency.h"

// Gathers the words of many word lists in one tree, then turns them into table rows. The temp_
// fields must describe the current word before AddWord is called, because a match merges from them
// and not from the record passed in. WalkIntoList visits the records in order, counts shared words
// per pair of lists and hands the words that meet the minimums to the list. It empties those
// records, so a filled tree serves for one walk.
TDetailedConsistencyTree::TDetailedConsistencyTree(TDetailedConsistencyList* AList,
                                                   int32_t aTotal_WL_Files,
                                                   TDetailedConsistencyRelationsList* ADices)
    : dices(ADices), fList(AList), total_wlist_files(aTotal_WL_Files) {
    SetTreeInUnicode(true);
}

// The nodes are freed here because Do_Deleting is virtual: once the base destructor runs, this
// class's override can no longer be reached.
TDetailedConsistencyTree::~TDetailedConsistencyTree() { FreeNodes(); }

int32_t TDetailedConsistencyTree::compare(const void* a, const void* b) {
    const auto& x = static_cast<const TDetailedCRec*>(a)->w;
    const auto& y = static_cast<const TDetailedCRec*>(b)->w;
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t TDetailedConsistencyTree::Seed_Tree(uint32_t TheLCID) {
    if (Count() == kSeedCount) Clear();
    int32_t added = 0;
    for (int32_t i = 0; i < kSeedCount; ++i) {
        auto rec = std::make_unique<TDetailedCRec>();
        rec->w = GetASeedW(i, TheLCID);
        // Zero frequencies let the walk drop a seed that no word list contains.
        rec->freqs.assign(static_cast<size_t>(std::max(total_wlist_files, 0)), 0);
        if (Add_Seed(rec.release())) ++added;
    }
    return added;
}

void TDetailedConsistencyTree::AddWord(std::unique_ptr<TDetailedCRec> rec) {
    if (Add_One(rec.get())) rec.release();  // the tree keeps it; a match leaves it here
}

void TDetailedConsistencyTree::Do_Found_Match(anything* node) {
    auto* r = node->As<TDetailedCRec>();
    if (temp_wlist_num >= 0 && static_cast<size_t>(temp_wlist_num) < r->freqs.size())
        r->freqs[static_cast<size_t>(temp_wlist_num)] = temp_one_wd_freq;
    r->lemma_count += temp_lemma_count;
}

void TDetailedConsistencyTree::Do_Deleting(anything* node) { node->Take<TDetailedCRec>(); }

void TDetailedConsistencyTree::WalkIntoList() {
    Traverse([this](anything* node) { Do_In_Order(node); });
}

void TDetailedConsistencyTree::Do_In_Order(anything* node) {
    TDetailedCRec* r = node->As<TDetailedCRec>();
    if (!r) return;
    const int32_t n = std::min<int32_t>(total_wlist_files, static_cast<int32_t>(r->freqs.size()));
    int32_t lists = 0;
    // Summed in 64 bits so that large frequencies cannot overflow; the row's total is capped at
    // INT32_MAX.
    int64_t total = 0;
    int32_t best = 0;
    int16_t mostFrequent = -1;
    // For freqs {0, 8, 8} this gives lists 2, total 16 and mostFrequent 1, as a tie does not
    // replace the earlier list.
    for (int32_t c = 0; c < n; ++c) {
        const int32_t f = r->freqs[static_cast<size_t>(c)];
        if (f <= 0) continue;
        ++lists;
        total += f;
        if (f > best) {  // the first list with the highest frequency
            best = f;
            mostFrequent = static_cast<int16_t>(c);
        }
    }
    // Pairs are counted before the minimums are applied, so words that get no row still count as
    // shared. Freqs {4, 0, 1} raise only pair (0, 2).
    for (int32_t i = 0; i < n; ++i) {
        if (r->freqs[static_cast<size_t>(i)] <= 0) continue;
        for (int32_t j = i + 1; j < n; ++j)
            if (r->freqs[static_cast<size_t>(j)] > 0)
                if (auto* p = dices ? dices->Pair(i, j) : nullptr) ++p->dcr_data.word_type_matches;
    }
    // With minimums of 2 lists and 10 overall, {4, 0, 5} is dropped for its total of 9. The test
    // for 0 drops unused seeds even when no minimum is set.
    if (lists == 0 || lists < fList->MinWordlists() || total < fList->MinOverallFrequency()) return;
    auto e = std::make_unique<TDetailedConsistencyEntry>(fList);
    auto& d = e->data;
    d.most_frequent_column = mostFrequent;
    d.lemma_count = r->lemma_count;
    d.n_wlist_files = lists;
    d.row_total = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    d.w = r->w;
    d.freqs = std::move(r->freqs);
    for (int32_t f : d.freqs) {
        if (f <= 0) continue;
        fList->lowest_single_freq = std::min(fList->lowest_single_freq, f);
        fList->highest_single_freq = std::max(fList->highest_single_freq, f);
    }
    fList->Add(std::move(e));
    r->w.clear();
    r->freqs.clear();
}
