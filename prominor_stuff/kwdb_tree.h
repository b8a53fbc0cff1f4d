// TKWDBTree: the tree that gathers the words of a key-words database while it is built.
// One record (TKWDB_tree_rec) per word: the texts it was key in and its frequency in
// each. The walk (Do_In_Order) turns records found in at least min_texts texts into
// rows of the database. Seeds are never walked, so they never become rows.
// Owns its records; the database (not owned) is the list it fills.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/trees/general_tree.h"

class TKWDBList;

struct TKWDB_tree_rec {
    int32_t n_text_files = 0;
    int32_t overall_freq = 0;
    std::vector<int32_t> KW_freqs_0Based;
    std::vector<int32_t> zipfile_nums_1Based;  // the text numbers, ascending
    TTreeString w;
};

class TKWDBTree : public TVMGeneralTree {
public:
    // UTF-16 mode when the database's text format is UTF-16.
    explicit TKWDBTree(TKWDBList* AKWDBase);
    ~TKWDBTree() override;

    void SetTreeInUnicode(bool value) override;
    // The two words in code-unit order: only the same text is the same word.
    int32_t compare(const void* a, const void* b) override;
    // 19 seed records (no texts, frequency 0).
    int32_t Seed_Tree(uint32_t TheLCID) override;
    void ReplaceWithUnicode(anything* node) override;
    // The word is there: one more text (the current one) with the current frequency;
    // when the current text is already the record's last one (the same word twice in
    // one list, say with other affixes) its frequency grows instead.
    void Do_Found_Match(anything* node) override;
    // A record with n_text_files >= min_texts becomes a database row.
    void Do_In_Order(anything* node) override;
    void Do_Deleting(anything* node) override;

    // Adds the word (UTF-16) of the current text with the current frequency.
    // REQUIRES: the tree is in UTF-16 mode.
    void AddWord(std::u16string_view w);
    // Set by every word added or matched; the database clears it before each list.
    bool added_something = false;

    int32_t current_KWDB_filenum = 0;
    int32_t current_KW_freq = 0;
    TKWDBList* KWDBlist;
    uint16_t temp_codepage = 0;
};
