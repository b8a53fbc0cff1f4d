// TDetailedConsistencyTree: gathers the words of many word lists for a
// TDetailedConsistencyList. Each record (TDetailedCRec, owned by the tree) keeps one
// frequency per word list; the in-order walk turns the kept records into rows of the
// list and counts, per pair of word lists, the words both hold (in the relations
// list). Words compare ordinally as UTF-16.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/trees/general_tree.h"

class TDetailedConsistencyList;
class TDetailedConsistencyRelationsList;

struct TDetailedCRec {
    std::u16string w;
    int32_t lemma_count = 0;
    std::vector<int32_t> freqs;  // one per word list
};

class TDetailedConsistencyTree : public TVMGeneralTree {
public:
    // REQUIRES: AList and ADices given; ADices set up for aTotal_WL_Files lists.
    TDetailedConsistencyTree(TDetailedConsistencyList* AList, int32_t aTotal_WL_Files,
                             TDetailedConsistencyRelationsList* ADices);
    ~TDetailedConsistencyTree() override;

    int32_t compare(const void* a, const void* b) override;
    // The 19 seed words of TheLCID, each with zeroed frequencies; a tree that already
    // holds 19 records is cleared first.
    int32_t Seed_Tree(uint32_t TheLCID) override;
    // Adds rec (the tree takes it) or, for a word already there, merges it: the current
    // list's frequency := temp_one_wd_freq, lemma count += temp_lemma_count.
    void AddWord(std::unique_ptr<TDetailedCRec> rec);
    // The in-order walk: kept records become rows of fList; shared words are counted.
    void WalkIntoList();

    void Do_Found_Match(anything* node) override;
    void Do_In_Order(anything* node) override;
    void Do_Deleting(anything* node) override;

    TDetailedConsistencyRelationsList* dices;
    TDetailedConsistencyList* fList;
    int32_t temp_wlist_num = 0;
    int32_t total_wlist_files;
    int32_t temp_lemma_count = 0;
    int32_t temp_one_wd_freq = 0;
};
