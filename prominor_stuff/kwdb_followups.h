// The records of a key-words database's text centrality, follow-up words and counts of
// a set of words per text (TKWDBList fills them; the caller owns them).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/list_framework/vm_list_types.h"

class TKWDBBaseWords;

// One text: the mean and sample standard deviation of the overall frequencies of the
// database words it holds.
struct TTextFileCentralityRec {
    float mean = 0;
    float sd = 0;
    int32_t file_number_0based = 0;  // the text's statistics row
    std::vector<int32_t> KW_Numbers;
    std::vector<float> KWDB_importance;
};

// A line of the centrality list: the text's full name, its mean and deviation, the
// words it holds joined by ",".
struct TStringWithMeanAndSDRec {
    std::u16string text;
    float mean = 0;
    float sd = 0;
    std::u16string words;
};

// The follow-up words, each of five numbers: 0 the strength x 1000 rounded, 1 the word
// number in BaseWords, 2 its overall frequency (-999999 without a row), 3 its texts (0
// without a row), 4 its database row (-1 when none).
class TWord_string_numsList {
public:
    using TRec = std::array<int32_t, 5>;
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    TRec& Get(int32_t i) { return fItems.at(static_cast<size_t>(i)); }
    const TRec& Get(int32_t i) const { return fItems.at(static_cast<size_t>(i)); }
    void Add(const TRec& r) { fItems.push_back(r); }
    void Clear() { fItems.clear(); }
    std::vector<TRec>& Items() { return fItems; }

    // Appends the heading lines and two lines per record naming a word of BaseWords
    // to aList; its count. 0 (nothing written) without a list or words.
    int32_t CopiedToStringlist(const std::u16string& PromptWd, TVMStringList* aList,
                               const TKWDBBaseWords* BaseWords) const;

private:
    std::vector<TRec> fItems;
};

// A text's count of a set of words: its number (from 1), how many of the words it
// holds (-999 none), their summed frequency, and that as a percent of its words.
struct TKWDBTextCountRec {
    int32_t text_number = 0;
    int32_t words_found = -999;
    int32_t freq = 0;
    float percent = 0;
};
