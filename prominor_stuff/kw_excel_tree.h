// TKWExcelTree: the word tree of a batch run's Excel summary. Every key word of every
// saved batch list goes in once per list (TKWExcelRec: its total frequency over the
// lists seen so far, the last list that had it and the number of lists that had it);
// the summary walks the tree in word order into the results list.
//
// Words are keyed by their UTF-16 code units (the plain string comparison). The tree
// owns its records; the results list is the caller's (not owned). Seeds (Seed_Tree)
// carry the numbers -10 and never reach the results list.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/trees/general_tree.h"
#include "platform/runtime/string_list_2longint.h"

struct TKWExcelRec {
    std::u16string wd;
    int32_t freq = 0;     // total frequency over the lists seen so far
    int32_t filenum = 0;  // the last list (counted from 1) that had the word
    int32_t n_files = 0;  // the number of lists that had the word
};

class TKWExcelTree : public TVMGeneralTree {
public:
    // REQUIRES: AResultsStringlist outlives the tree.
    explicit TKWExcelTree(TStringListWith2LongintRec* AResultsStringlist);
    ~TKWExcelTree() override;

    int32_t compare(const void* a, const void* b) override;
    // Adds the 19 seed words of the locale with the numbers -10; returns how many.
    int32_t Seed_Tree(uint32_t TheLCID) override;
    // The word is there already: adds the pending record's frequency and, when the
    // pending list is later than the record's last one, counts one more list.
    void Do_Found_Match(anything* node) override;
    void Do_Deleting(anything* node) override;
    // Appends a record with freq >= 1 to the results list as (wd, freq, n_files).
    void Do_In_Order_Freq(anything* node);

    // Inserts (wd, freq, filenum, n_files 1), or updates the record already there.
    void InsertWord(const std::u16string& wd, int32_t freq, int32_t filenum);
    // Walks the tree in word order with Do_In_Order_Freq.
    void FillResults();
    // The record of wd, or null.
    const TKWExcelRec* Find(const std::u16string& wd);

    TStringListWith2LongintRec* ResultsStringlist() const { return fResults; }

private:
    TStringListWith2LongintRec* fResults;
    const TKWExcelRec* fPending = nullptr;
};
