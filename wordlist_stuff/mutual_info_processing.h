// The relationship walk of a text index: for each starting word, the words found within
// the span around its occurrences, gathered in a TIndexCollocatesPairedTree (one record
// per word type, with its counts per distance). Each pair that reaches the minimum joint
// frequency goes to the pair event (TIndexHandler::MIIndexCollocateInfoAddToMIList turns
// it into relationship entries).
//
// Boundaries: a token's marks (bits 28-31 of its type field) stop a side by the stop-at
// level of the relationship settings (RelationshipStopTest).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/trees/general_tree.h"

class TIndexHandler;

// One word found near a starting word.
struct TIndexCollocatesPairedRec {
    uint32_t word_type_number = 0;
    int32_t file_number = 0;  // its latest text
    int32_t n_files = 0;
    int32_t joint_freq_over_span = 0;
    std::vector<int32_t> joint_freqs;  // occurrences by distance 0 to span
    std::vector<int32_t> gaps;         // the same counts
    std::vector<int64_t> wheres;       // positions, when all are stored
};

// The pair event: the handler, the starting word's type number and frequency, the pair.
using TOnIndexCollocatesIdentified =
    std::function<void(TIndexHandler* Sender, uint32_t base_word_number, int32_t base_freq,
                       const TIndexCollocatesPairedRec& WordInfo)>;

// Whether a 4-bit mark set ends a side at stop-at level `level`: the end of a text
// always; level 1 a punctuation mark, 2 a sentence end, 3 to 5 a paragraph or heading
// end; 0 and others nothing else.
bool RelationshipStopTest(uint32_t marks4, uint8_t level);

class TIndexCollocatesPairedTree : public TVMGeneralTree {
public:
    TIndexCollocatesPairedTree(int32_t AMin_MI_Freq, int32_t aWord1_freq,
                               uint32_t abase_word_type_number, TIndexHandler* aOwner,
                               TOnIndexCollocatesIdentified AOnIndexCollocatesIdentified,
                               bool astore_all_positions);
    ~TIndexCollocatesPairedTree() override;

    // Paired records by word_type_number as unsigned numbers.
    int32_t compare(const void* a, const void* b) override;
    // A record of the same word is there: its counts grow (temp_current holds the new one).
    void Do_Found_Match(anything* node) override;
    // Sums the joint counts; a pair at the minimum joint frequency goes to the event.
    void Do_In_Order(anything* node) override;
    void Do_Deleting(anything* node) override;

    // Word w at distance d (below window) in text f, at token position where.
    void AddAWord(uint32_t w, int32_t d, int32_t window, int32_t f, int64_t where);
    // The in-order walk with Do_In_Order.
    void Report();

    TIndexHandler* fOwner;
    TOnIndexCollocatesIdentified OnIndexCollocatesIdentified;
    TIndexCollocatesPairedRec* temp_current = nullptr;
    uint32_t base_word_type_number;
    int32_t current_gap = 0;
    int32_t word1_freq;
    int32_t min_Joint_Freq;
    bool store_all_positions;
};
