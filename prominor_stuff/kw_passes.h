// The comparison passes of one text's key words: the text word list is walked and each
// word that passes the thresholds is looked up in the reference word list, its keyness,
// BIC and log ratio computed (Maths_routines::KWStatsCalculated) and judged; the
// accepted words become rows of the key-word list. An optional second pass walks the
// reference list against the text list (the word-list comparison); its rows too describe
// their words from the text's side (freq and n_texts the text's, the sign of keyness and
// log ratio and is_negative the text's against the reference). Then the lemma and stop
// lists apply and the list is sorted and cut to the number wanted.
//
// The lists and the key-word list are the caller's (not owned). Both word lists must
// be in ascending word order (each lookup is the list's sorted search).
// Single-threaded: every row reports progress and yields to the message loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/keyword_rec.h"
#include "platform/settings/settings_records.h"
#include "prominor_stuff/kw_run_state.h"
#include "wordlist_stuff/keyword_list.h"
#include "wordlist_stuff/wordlist.h"

class TLemMatchStopRelHolder;

namespace Kw_compare {

// The lemma and stop lists the passes apply (the key-words holder's); none when null.
struct TKWListFilters {
    const TLemMatchStopRelHolder* lists = nullptr;
    bool use_lemma_list = false;
    bool use_stop_list = false;
};

// Grid columns of the key-word list that the final sort uses.
constexpr int32_t kColumnBIC = 7;
constexpr int32_t kColumnKeyness = 8;

// The rows of words found in one word list (Find_Word's answers), kept for each word
// asked for: the reference list of a run is asked for the same words by text after text.
// Valid while the list is unchanged: Forget() once it changes (a conversion or a sort).
class TKWWordFinds {
public:
    // list.Find_Word(w), remembered. Another list than the last one asked forgets first.
    int32_t Find(TVMWordList& list, const std::u16string& w);
    void Forget();

private:
    // An open-addressed table of the words asked for (their units end to end in
    // fUnits): a look-up is one hash and, mostly, one slot.
    struct TSlot {
        uint64_t hash = 0;
        uint32_t start = 0;
        uint32_t length = 0;
        int32_t row = 0;
        bool used = false;
    };
    TSlot* slotOf(uint64_t hash, const std::u16string& w);
    void grow();

    const TVMWordList* fList = nullptr;
    bool fCaseSensitive = false;
    std::vector<TSlot> fSlots;
    std::u16string fUnits;
    size_t fUsed = 0;
};

// The counters of one pass.
struct TKWPassCounters {
    int32_t found = 0;
    int32_t not_found = 0;
    int32_t below_threshold = 0;
};

// The state of one call of the pass driver. Index 0 is the text word list, 1 the
// reference word list.
class TKWComparison {
public:
    // REQUIRES: every pointer is valid for the object's life.
    TKWComparison(TVMWordList* text, TVMWordList* reference, TKeyWordList* kw_list,
                  TKWRunState* run, bool affix_matching, int32_t n_texts);

    // Finds in the reference list go through these (none: the list's own Find_Word).
    void SetReferenceFinds(TKWWordFinds* finds) { fReferenceFinds = finds; }

    // One pass: walk list w, look each word up in list o.
    void CompareOneListWithOther(int32_t walked_index, int32_t other_index, bool second_pass);
    // Adds one accepted word (unless negatives are excluded, or the second pass meets a
    // word the first pass made a row of).
    void AddComputedKeyword(TKeyword_entry_rec rec, const TWordlistEntry& walked_row,
                            bool second_pass, int32_t other_texts, int32_t walked_index);
    // Whether a row of the first pass has the walked word (word, then prefix and suffix
    // as the key-word list compares them). A linear scan.
    bool WordAlreadyKeyInFirstPass(const TWordlist_entry_rec& walked_row_record) const;

    std::array<int32_t, 2> totals{};  // handed to the statistics routine
    TKWPassCounters counters;         // of the last pass
    std::vector<const TKeyWordEntry*> first_pass_rows;

private:
    void lookUpInOther(const TWordlistEntry& row, int32_t w, int32_t o);
    TKeyword_entry_rec statistics(int32_t w, int32_t o) const;
    bool accepted(const TKeyword_entry_rec& rec) const;

    std::array<TVMWordList*, 2> fLists;
    TKeyWordList* fKW;
    TKWRunState* fRun;
    bool fAffixMatching;
    int32_t fNTexts;
    std::array<const TWordlistEntry*, 2> fSlots{};  // the current word's rows
    std::array<int32_t, 2> fFreqs{};
    std::array<int32_t, 2> fTexts{};
    std::u16string fWord;  // the walked word, for the lookup
    TKWWordFinds* fReferenceFinds = nullptr;
};

// Runs the first pass (and, when the settings' kw_handling_amount is 1, the reversed
// second pass), fills percent_found, the words considered and the Dice coefficient,
// applies the lemma and stop lists, then sorts and cuts (CutAndSortKeyWords). settings
// are the current text settings (their affix switch). n_texts is the number of texts of the text
// word list (the text threshold is that share of them). Returns the rows added; -1 when an
// exception ended it (the rows made so far stay). lastPass, when given, receives the counters of
// the last pass. referenceFinds, when given, remembers the finds in the reference list
// (it must have been told of any change to the list since it last answered).
int32_t ComputeKeyWordPasses(TVMWordList& text, TVMWordList& reference,
                             const TKWListFilters& filters, const TTextSettingsRec& settings,
                             int32_t n_texts, TKeyWordList& kw_list, TKWRunState& run,
                             TKWPassCounters* lastPass = nullptr,
                             TKWWordFinds* referenceFinds = nullptr);

// The final order: a list longer than max_wanted is sorted descending on keyness (tools
// 0 and 2; other tools on BIC) and cut to max_wanted; a list not cut on keyness is then
// sorted descending on BIC (negatives below positives).
void CutAndSortKeyWords(TKeyWordList& kw_list, uint8_t tool);

}  // namespace Kw_compare
