// The text index's word types in memory: two trees of TIndexTypeRec records over the
// gathering tree, and a sorted list for lookups by word.
// - TTokenIndexTree, keyed by word (the locale comparison of the index's LCID), used
//   while texts are indexed and as the set of starting words of later walks; it starts
//   with the 19 seeds of the gathering tree (a seed never becomes a type).
// - TTypeIndexTree, keyed by type number, used to find a type's record and word, to save
//   the types in number order and to build the lists below.
// - TIndexTypeList, copies of the type records sorted by word for binary search.
// Each tree owns its records (released in its deletion hook).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/trees/general_tree.h"
#include "platform/list_framework/vm_word_comparison.h"
#include "wordlist_stuff/wordlist_indexer_streams.h"

class TIndexHandler;

class TBaseIndexTree : public TVMGeneralTree {
public:
    TBaseIndexTree(TIndexHandler* anIndexHandler, uint32_t anLCID, bool aUsingStoplist);
    ~TBaseIndexTree() override;

    void Do_Deleting(anything* node) override;
    // Adds a record (taking it over) and returns its node, or null when one with an
    // equal key is there (the record is then freed).
    anything* AddRec(std::unique_ptr<TIndexTypeRec> rec);
    // The record with rec's key, or null.
    TIndexTypeRec* Find(const TIndexTypeRec& probe);
    // The locale for word comparisons.
    void SetLCID(uint32_t lcid);
    uint32_t LCID() const { return fLCID; }
    const IWordComparison& Comparison() const { return *fComparison; }

    bool fUsing_stoplist = false;
    int64_t fTotal_tokens = 0;
    TIndexHandler* IndexPai = nullptr;
    int32_t last_overall_percent = -1;
    int32_t last_this_percent = -1;

protected:
    uint32_t fLCID = 0;
    std::unique_ptr<IWordComparison> fComparison;
};

class TTokenIndexTree;

// What the starting-word walk needs of its index.
struct TFirstFilterSettings {
    bool use_stoplist = false;
    std::function<bool(std::u16string_view)> inStoplist;  // may be empty
    bool numbers_removed = false;                         // relationship settings byte 3
    const std::unordered_set<std::u16string>* ItemsToProcess = nullptr;  // null: all
    int32_t min_cluster_freq = 0;
    float max_working_percent = 1.5f;
    uint32_t* HashNumber = nullptr;  // the last type containing '#' (numbers removed)
};

class TTypeIndexTree : public TBaseIndexTree {
public:
    TTypeIndexTree(TIndexHandler* anIndexHandler, uint32_t anLCID, bool aUsingStoplist);
    ~TTypeIndexTree() override;

    // Type numbers as unsigned integers.
    int32_t compare(const void* a, const void* b) override;

    // The record of type n, or null.
    TIndexTypeRec* OfNumber(uint32_t n);
    // Every type in number order.
    void EachInNumberOrder(const std::function<void(const TIndexTypeRec&)>& each);
    // Appends every type to the stream in number order (TTypeFileStream::WriteAllData);
    // then the tree is empty. False on failure.
    bool DoInOrderAddingToFile(TTypeFileStream& TypeStream);
    void BuildWordsInNumberOrder();
    // Word of type n; empty when n is not below the list's count.
    std::u16string WordOfNumber(uint32_t n) const;
    void BuildSortedWords();
    // Copies of the types the filter chooses as starting words into `into`.
    void DoInOrderFirstFilter(const TFirstFilterSettings& s, TTokenIndexTree& into);

    std::vector<uint32_t> grammar_word_numbers;
    std::vector<std::u16string> GrammarWordList;
    std::vector<std::u16string> WordsInNumberOrder;
    std::unique_ptr<class TIndexTypeList> SortedWords;
};

class TTokenIndexTree : public TBaseIndexTree {
public:
    // Seeds keep this frequency until a text holds their word.
    static constexpr int32_t kSeedFreq = -10;

    TTokenIndexTree(TIndexHandler* anIndexHandler, uint32_t anLCID, bool aUsingStoplist);
    ~TTokenIndexTree() override;

    // The words of two records by the locale comparison.
    int32_t compare(const void* a, const void* b) override;
    // Frees the record and yields to the message loop.
    void Do_Deleting(anything* node) override;
    int32_t Seed_Tree(uint32_t TheLCID) override;
    // An 8-bit word (one unit per byte) turned into UTF-16 with temp_codepage.
    void ReplaceWithUnicode(anything* node) override;

    // Moves every type into typeTree with its marks cleared and clears this tree; the
    // seeds never met are counted into DudSeeds.
    void MoveTypesTo(TTypeIndexTree& typeTree, int32_t& DudSeeds);

    bool MI_store_all_positions = false;
    uint16_t temp_codepage = 1252;
};

// A holder of one type record (copy), as the sorted list keeps it.
struct TIndexTypeHolder {
    TIndexTypeRec rec;
};

class TIndexTypeList {
public:
    explicit TIndexTypeList(const IWordComparison* comparison) : fComparison(comparison) {}
    // Frees every holder, yielding to the message loop.
    void Clear();
    void Add(const TIndexTypeRec& r) { fItems.push_back({r}); }
    void Sort();
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    const TIndexTypeRec& Get(int32_t i) const { return fItems.at(static_cast<size_t>(i)).rec; }
    // The position of S, -1 when it is not there; yields at every step. REQUIRES: sorted.
    int32_t Find(std::u16string_view S) const;
    // int32 count, one byte, then each record as 40 bytes (36 stored bytes and 4 zero).
    void SaveToStream(TVMStream& s) const;
    bool ReadFromStream(TVMStream& s);

private:
    const IWordComparison* fComparison;
    std::vector<TIndexTypeHolder> fItems;
};

// One occurrence of a word: its token index and record.
struct TTokenAndPlaceRec {
    int64_t index_place = 0;
    TTokensFileRec data;
};
using TTokenRecAndPlaceList = std::vector<TTokenAndPlaceRec>;
