// TKeyWordList: the key words of one comparison: one TKeyWordEntry row per key word,
// the key-words settings the list was made under, the per-text statistics of the
// texts it rests on (owned) and the overlap figures of the comparison.
// List and row streams: docs/formats/keyword-list-stream.md.
// Owns its rows and fKWStats; not its holder. Single-threaded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/list_sisters.h"
#include "foundation/lists/stats_list.h"
#include "platform/runtime/keyword_rec.h"
#include "platform/settings/prominor_settings.h"
#include "wordlist_stuff/keyword_entry.h"

constexpr TGrid_alternatives kGridKeyWords = 11;
// The list version written now.
constexpr int32_t kKeywordListVersion = 23;
// LowestBICScore of an empty list.
constexpr double kNoLowestBIC = 2147483648.0;

// Columns of the key-word grid.
namespace Keyword_columns {
constexpr int32_t kRowNumber = 0;
constexpr int32_t kWord = 1;
constexpr int32_t kFreq = 2;
constexpr int32_t kFreqShare = 3;
constexpr int32_t kTexts = 4;
constexpr int32_t kRefFreq = 5;
constexpr int32_t kRefShare = 6;
constexpr int32_t kBIC = 7;
constexpr int32_t kKeyness = 8;
constexpr int32_t kLogRatio = 9;
constexpr int32_t kPValue = 10;
constexpr int32_t kLemmas = 11;
constexpr int32_t kSet = 12;
constexpr int32_t kDefaultMainSort = -5;
}  // namespace Keyword_columns

// Sort keys (HeaderColumnToSortNeeded).
namespace Keyword_sort {
constexpr int32_t kWord = 0;
constexpr int32_t kCapital = 1;
constexpr int32_t kReversedWord = 2;
constexpr int32_t kWordLength = 3;
constexpr int32_t kFreq = 4;
constexpr int32_t kRefFreq = 5;
constexpr int32_t kKeyness = 6;
constexpr int32_t kPositive = 7;
constexpr int32_t kBIC = 8;
constexpr int32_t kLogRatio = 9;
constexpr int32_t kPrefix = 10;
constexpr int32_t kSuffix = 11;
constexpr int32_t kTexts = 12;
constexpr int32_t kCategory = 13;
constexpr int32_t kLemmas = 14;
constexpr int32_t kRelEntropy = 15;
constexpr int32_t kComputed = 16;  // a formula column's numbers
}  // namespace Keyword_sort

struct Ttwo_KWlongints {
    int32_t first = 0;
    int32_t second = 0;
};

// What GetRunningWordsIntoSettings needs of a word-list holder.
struct TKWRunningWordsSource {
    // The holder's statistics list (its row count and overall tokens); none: no texts
    // and a token count that is not known.
    const TVMStatsList* stats = nullptr;
    // The token count computed from the holder's word list (used when the statistics'
    // count is the "not known" value).
    std::function<int64_t()> computed_tokens;
    // The word-list index settings' recompute switch, and the count the word list gives
    // after it recomputes its tokens.
    bool recompute_tokens = false;
    std::function<int64_t()> recomputed_tokens;
};

class TKeyWordList : public TVMEldestSister {
public:
    // List type 1 whatever ListType says, grid kind 11; makes fKWStats and applies the
    // default sort (BIC corrected for negatives).
    TKeyWordList(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass, int32_t signature,
                 TVelmorianList ListType = kListTypeKeyWords);
    ~TKeyWordList() override;

    bool has_BIC_Scores = true;
    bool has_LOGR_scores = true;
    TKeyword_entry_rec ftemp_KW_Rec;  // the record last fetched for a grid cell
    std::unique_ptr<TVMStatsList> fKWStats;
    int32_t n_actually_obtained = 0;
    Ttwo_KWlongints wds_considered_for_Dice;
    float DiceCoefficient = 0;
    TVM_prominor_settings_type32 KWSettings{};
    // The window shows the lemma column as text: a row heading joined forms shows them
    // in one line, each "[freq] form".
    bool lemmatised_display = false;
    // The lowest and highest freq of the rows read from a stream.
    int32_t lowest_row_freq = INT32_MAX;
    int32_t highest_row_freq = 0;

    // ---- rows ----
    TKeyWordEntry* Entry(int32_t i) const;
    // Adds a row holding d with word, prefix and suffix; its index.
    int32_t AddKeyword(const TKeyword_entry_rec& d, std::u16string word, std::u16string prefix = {},
                       std::u16string suffix = {});
    // A copy of row ARow's record (zeroed outside the rows).
    TKeyword_entry_rec KeywordData(int32_t ARow) const;
    std::u16string GetKWAsString(int32_t ARow) const;  // "" beyond the last row
    TVMStringList WordsAsStringList() const;
    bool LimitReached() const;
    // The smallest BIC of all rows; kNoLowestBIC for an empty list.
    double LowestBICScore() const;
    // Fills the text side (order 0: text_files, text_tokens) or the reference side
    // (order 1: ref_files, ref_tokens) of KWSettings. A token count that is not known
    // (2147483647) is computed from the word list: the reference side keeps it whole in
    // computed_tokens (which the statistics use in place of ref_tokens), the text side in
    // text_tokens, so that neither overwrites the other's. With the recompute switch the
    // count is always the one the word list recomputes.
    void GetRunningWordsIntoSettings(const TKWRunningWordsSource& from, int32_t order);
    bool SavedToFileByWordList(const std::u16string& fname) const;
    double NumericalDataAndNegative(int32_t ACol, int32_t ARow, bool& negative);
    // A word-list holder's statistics list (not owned); when set, BasedOnOneTextFile
    // asks it instead of fKWStats.
    void SetHolderStatsList(const TVMStatsList* stats) { fHolderStats = stats; }
    // The word comparison against the base word (SetBase): CompareWords.
    int CompareWords(const TVMBaseListObject& Item);

    // ---- the framework's operations, in slot order ----
    std::u16string CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec& datum) override;
    void AddJoinedWordDataToStringlist(int32_t ARow, TVMStringList& aList) override;
    bool BasedOnOneTextFile() override;
    int32_t DefaultMainSortColumn() override { return Keyword_columns::kDefaultMainSort; }
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    // (word, rounded keyness, row + 1); past the last row an empty datum. Advances.
    TCloudDatum GetNextCloudDatum() override;
    int32_t HeaderColumnToSortNeeded(int32_t index, int32_t ATrueCol) override;
    TVMStringList LemmaListFromThisList() override;
    double NumericalData(int32_t ACol, int32_t ARow) override;
    int32_t LemmaWordColumn() override { return Keyword_columns::kLemmas; }
    bool ReadFromStream(TVMStream& Stream) override;
    void Remove(int32_t index) override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    bool SaveToStream(TVMStream& Stream) override;
    void SetBase(int32_t level, const TVMBaseListObject& pivot) override;
    void SetSortAlphAscending() override;
    void SetSortSettingsToDefault(bool clearing) override;
    int CompareWordsReverse(const TVMBaseListObject& a, const TVMBaseListObject& b) override;
    TVMStringList DetailsOfCurrentSettings() override;
    int32_t Find_PosWord(const std::u16string& w, bool case_sensitively, bool at_start, bool at_end,
                         bool is_number, int32_t from_row) override;
    using TVMSister::Find_Word;
    int32_t Find_Word(const std::u16string& w) override;
    int32_t Find_Word(const std::u16string& w, const std::u16string& prefix,
                      const std::u16string& suffix) override;
    bool MergeWith(TVMSister& Another) override;

    // Why the last ReadFromStream or SaveToStream failed.

private:
    double shareOf(double value, double total) const;
    void setKeyComparison(int32_t index, int32_t key);
    std::u16string lemmaFormsLine(int32_t ARow) const;

    const TVMStatsList* fHolderStats = nullptr;
};

// Lemma forms waiting to be added to a word list built from a text index. Owns its
// items.
class TIndexLemmasToAdd {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    void Add(std::unique_ptr<TVMBaseListObject> item) { fItems.push_back(std::move(item)); }
    // The item at i, or null.
    TVMBaseListObject* Get(int32_t i) const;
    // Takes item i out (its slot stays empty until Clear or Pack).
    std::unique_ptr<TVMBaseListObject> Extract(int32_t i);
    void Pack();
    // Frees every item, then packs and empties the list.
    void Clear();

private:
    std::vector<std::unique_ptr<TVMBaseListObject>> fItems;
};

namespace Keyword_list {
// The standard headings of the key-word list (list type 1).
TGridHeaderList StandardHeadings();
// n_texts as shown for a list that rests on one text file or not.
int32_t NFilesCorrected(int32_t n_texts, bool basedOnOneTextFile);
}  // namespace Keyword_list
