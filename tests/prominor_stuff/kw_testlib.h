// Helpers of the key-word comparison tests: word lists and statistics made in memory,
// a key-word list, the thresholds of a comparison, and a small key-words holder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/holder/velmorian_holder.h"
#include "prominor_stuff/kw_compare.h"
#include "wordlist_stuff/keyword_list.h"
#include "wordlist_stuff/wordlist.h"

struct TKWRow {
    const char* word;
    int32_t freq;
    int32_t texts = 1;
    const char* prefix = "";
    const char* suffix = "";
};

// A word list of these rows in ascending word order; with affixes its stored
// information says that rows carry prefixes or suffixes.
std::unique_ptr<TVMWordList> MakeSortedWordList(const std::vector<TKWRow>& rows,
                                                bool affixes = false);
std::unique_ptr<TKeyWordList> MakeKeyWordList();

// Settings for a comparison of a text of textTokens against a reference of refTokens:
// max p, min frequency 2, no text threshold, minimums 0, 500 wanted.
void SetComparisonSettings(TVM_prominor_settings_type32& s, int32_t textTokens, int32_t refTokens,
                           float maxP = 0.001f);

// The rows' words in list order.
std::vector<std::string> KeyWords(const TKeyWordList& kw);
const TKeyword_entry_rec* FindKeyWord(const TKeyWordList& kw, const char* word);

// ---- the driver and the run ----

// A statistics list of texts with these full names; overall tokens as given.
std::unique_ptr<TVMStatsList> MakeStats(const std::vector<std::string>& names, int32_t tokens);
// A text side: the word list and its statistics.
std::unique_ptr<Kw_compare::TKWWordListSide> MakeSide(const std::vector<TKWRow>& rows,
                                                      const std::vector<std::string>& names,
                                                      int32_t tokens);

// A key-words holder for the tests: the base holder with a key-word list it owns and a
// tool part (the key-words settings and the list) so that batch saves write something.
class TKWTestHolder : public TVelmorianholder {
public:
    TKWTestHolder();
    bool SaveToStream(TVMStream& Stream) override;
    TVMEldestSister* EldestSister() override { return kw.get(); }
    std::unique_ptr<TKeyWordList> kw;
};

// The user's key-words settings (what a run and each text take afresh).
void SetUserSettings(float maxP, int16_t minFreq, int32_t maxWanted, float minTextsPercent = 0);
