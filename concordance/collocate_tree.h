// TCollocateTree: gathers the collocates of the concordance lines. One record
// (TCollocTreeRec, owned by the tree) per word, prefix and suffix (and, unless search
// words are merged, per search word) with its frequency at each span position and the
// texts it occurs in; the in-order walk turns the records that pass the minimums into
// rows of the collocate list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/trees/general_tree.h"

class T_WholeQuindleHolder;
class TCollocateList;

struct TCollocTreeRec {
    std::u16string wd;
    std::u16string prefix_or_tag;  // the tag text before the word
    std::u16string suffix;
    std::u16string search_w;  // the search word as written in the line
    int32_t tag_number_1Based = 0;
    int32_t s_w_number = 0;            // -2 merged, -99 the lemmatised node word, -1 seeds
    std::vector<int32_t> textnumbers;  // each once
    std::vector<int32_t> freqs;        // from the left span to the right span
    bool ignore_freq = false;
    bool is_lemmatised = false;
};

class TCollocateTree : public TVMGeneralTree {
public:
    // REQUIRES: APatrao and its collocate list exist while the tree lives.
    explicit TCollocateTree(T_WholeQuindleHolder* APatrao);
    ~TCollocateTree() override;

    // Word, prefix, suffix (ordinal UTF-16); then, unless merged, the search word's
    // index and text.
    int32_t compare(const void* a, const void* b) override;
    // 19 seed words with 101 empty frequencies and s_w_number -1.
    int32_t Seed_Tree(uint32_t TheLCID) override;
    // The tree takes rec, or, for a key already there, that record gains 1 at
    // temp_counter and temp_textnum among its texts. Its search word joins sws_found.
    void AddRecord(std::unique_ptr<TCollocTreeRec> rec);
    // The in-order walk into the list (see Do_In_Order); the list learns the distinct
    // search words.
    void WalkIntoList();

    void Do_Found_Match(anything* node) override;
    // Totals; a stop word (with the stop list in use) is skipped, and so, unless
    // lemmatised, is a record below the minimum texts, frequency or length; the others
    // become rows, with the set text of their tag.
    void Do_In_Order(anything* node) override;
    void Do_Deleting(anything* node) override;

    int32_t fMinimum_length = 0;
    int32_t fminimum_frequency = 0;
    int32_t fminimum_colloc_texts = 0;
    int32_t temp_textnum = 0;
    int32_t temp_counter = 0;               // index into freqs
    std::vector<std::u16string> sws_found;  // the distinct search words met
    bool merge_sws_for_collocs = false;
    bool using_stop_list = false;
    int32_t colloc_left_span = 50;  // the first position of freqs
    T_WholeQuindleHolder* fpatrao;

private:
    TCollocateList* fList;
};
