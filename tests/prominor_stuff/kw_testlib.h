// Helpers of the key-word comparison tests: word lists made in memory, a key-word
// list, and the thresholds of a comparison.
#pragma once

#include <memory>
#include <string>
#include <vector>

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
std::unique_ptr<TVMWordList> MakeSortedWordList(const std::vector<TKWRow>& rows, bool affixes = false);
std::unique_ptr<TKeyWordList> MakeKeyWordList();

// Settings for a comparison of a text of textTokens against a reference of refTokens:
// max p, min frequency 2, no text threshold, minimums 0, 500 wanted.
void SetComparisonSettings(TVM_prominor_settings_type32& s, int32_t textTokens, int32_t refTokens,
                           float maxP = 0.001f);

// The rows' words in list order.
std::vector<std::string> KeyWords(const TKeyWordList& kw);
const TKeyword_entry_rec* FindKeyWord(const TKeyWordList& kw, const char* word);
