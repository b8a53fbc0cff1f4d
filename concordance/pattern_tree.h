// TPatternTree: the words met at one span position of the concordance lines, for the
// patterns (TPatternsList). Records (TPatternTreeRec, owned by the tree) compare by
// their word (ordinal UTF-16); a word met again gains 1. KeptInFrequencyOrder walks the
// tree and keeps the words that pass the minimums, most frequent first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/trees/general_tree.h"

struct TPatternTreeRec {
    std::u16string w;
    int32_t freq = 0;
};

class TPatternTree : public TVMGeneralTree {
public:
    explicit TPatternTree(int32_t aSpan) : fspan(aSpan) { SetTreeInUnicode(true); }
    ~TPatternTree() override { FreeNodes(); }

    int32_t compare(const void* a, const void* b) override;
    int32_t Seed_Tree(uint32_t TheLCID) override;
    void Do_Found_Match(anything* node) override;
    void Do_Deleting(anything* node) override { node->Take<TPatternTreeRec>(); }

    // Adds w with frequency 1, or adds 1 to its record.
    void AddWord(const std::u16string& w);
    // fFreqList := the words with freq >= fminimum_frequency, longer than
    // fMinimum_length and not stop words (when isStopWord is given), by frequency
    // (highest first; equal ones in word order).
    void KeptInFrequencyOrder(const std::function<bool(const std::u16string&)>& isStopWord);

    int32_t fspan;  // 45 to 55
    int32_t fMinimum_length = 0;
    int32_t fminimum_frequency = 0;
    std::vector<TPatternTreeRec> fFreqList;
};
