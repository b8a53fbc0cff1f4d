// Multi-word units from a text index.
// - Clusters: for each starting word, the word sequences of the chosen lengths that begin
//   at its occurrences, gathered in a TNeighbourTree (one per text when one cluster list
//   per text is asked for). A cluster may not run over a boundary on its first n - 1
//   tokens (MarkClusterBoundaries) and never spans two texts.
// - Phrase frames: clusters with one position left open (TGappedComb), gathered in a
//   TPhraseFrameTree; a frame shared by two or more different clusters is kept.
// Each tree owns its records. The index handler drives the walk (ComputeClusters).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/trees/general_tree.h"
#include "wordlist_stuff/wordlist_indexer_streams.h"

class TIndexHandler;
class TVMStatsList;
class TWordlistEntry;

// One occurrence of a cluster: its text and the byte position of its first word.
struct TNeighbourHit {
    int32_t file_number = 0;
    int32_t byte_position = 0;
};

// One cluster.
struct TNeighbourRec {
    int32_t neighbour_n_files = 0;
    int32_t file_number = 0;  // the text of its latest occurrence
    int32_t freq = 0;
    std::vector<TNeighbourHit> hits_info;  // only when dispersion is asked for
    std::vector<uint32_t> neighbours;      // type numbers, marks cleared
};

// A cluster found: the handler, the starting word, its share of the tokens in percent,
// the cluster, the walk position and count, the tree's index and the number of trees.
using TOnClusterAddToWordlist = std::function<void(
    TIndexHandler* Sender, const TIndexTypeRec& base, double percent, const TNeighbourRec& WordInfo,
    int32_t number, int32_t out_of, int32_t file_number, int32_t n_files)>;

// Whether a token's type field is a cluster boundary at stop-at level `level`: bit 31
// always; level 1 any mark, 2 bit 29 or above, 3 to 5 bit 30 or above.
bool IsClusterBoundary(uint32_t typeField, uint8_t level);
// The boundary of each of the first n records; any := whether one is a boundary.
std::vector<bool> MarkClusterBoundaries(const std::vector<TTokensFileRec>& recs, int32_t n,
                                        uint8_t level, bool& any);

// Type-number patterns: a longer one is greater; equal lengths compare element by element.
int32_t ComparePatterns(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

// The clusters of a tree that reached the minimum frequency (not owned).
class TIdenticalNeighbourRecList {
public:
    explicit TIdenticalNeighbourRecList(int32_t n) { items.reserve(size_t(n > 0 ? n : 0)); }
    std::vector<const TNeighbourRec*> items;
};

class TNeighbourTree : public TVMGeneralTree {
public:
    static constexpr size_t kSettingsSize = 40;
    // The settings are the 40 bytes of cluster settings of the index.
    TNeighbourTree(TVMStatsList* AStatsList, const std::array<uint8_t, kSettingsSize>& settings);
    ~TNeighbourTree() override;

    bool FreqIsHighEnough(int32_t f) const { return f >= MinFreq(); }
    bool NTExtsIsHighEnough(int32_t f) const { return f >= MinTexts(); }
    int32_t MinFreq() const;
    int32_t MinTexts() const;
    bool Dispersion() const { return cluster_settings[25] != 0; }

    int32_t compare(const void* a, const void* b) override;
    void Do_Found_Match(anything* node) override;
    void Do_In_Order(anything* node) override;
    void Do_Deleting(anything* node) override;

    // The first n records as one occurrence of a cluster.
    void AddNGram(const TTokensFileRec* recs, int32_t n);
    // The in-order walk: clusters at the minimum frequency into the list.
    void Gather();

    TVMStatsList* stats;
    std::array<uint8_t, kSettingsSize> cluster_settings;
    int32_t current_byte_pos = 0;
    TIdenticalNeighbourRecList identical_neighbour_Rec_lists{0};
    int32_t most_frequent_cluster = 0;
    int32_t current_filenumber = 0;
};

// One phrase frame: the cluster entries that fit it, its frequency, its pattern with
// kOpen in open positions.
struct TPhraseFrame_Rec {
    static constexpr uint32_t kOpen = 0x0FFFFFFF;
    std::vector<TWordlistEntry*> linked_WL_entries;  // not owned
    int32_t frequency = 0;
    std::vector<uint32_t> neighbour_pattern;
};

using TOnPhraseFrameToWordlist = std::function<void(const TPhraseFrame_Rec& frame)>;

class TPhraseFrameTree : public TVMGeneralTree {
public:
    TPhraseFrameTree(int32_t AMinFreq, int32_t AShortest, int32_t ALongest,
                     uint32_t ALowestInserted, uint32_t AHighestInserted,
                     TOnPhraseFrameToWordlist AOnAddToWordList);
    ~TPhraseFrameTree() override;

    void Do_Found_Match(anything* node) override;
    // A frame linked to two or more entries at the minimum frequency goes to the event.
    void Do_In_Order(anything* node) override;
    void Do_Deleting(anything* node) override;
    int32_t compare(const void* a, const void* b) override;
    int32_t Seed_Tree(uint32_t TheLCID) override;

    // The gapped frames of one cluster.
    void AddClusterFrames(const TPhraseFrame_Rec& cluster);
    void Report();

    TWordlistEntry* current_item_WL_Pointer = nullptr;
    int32_t current_item_frequency = 0;
    int32_t shortest, longest;
    uint32_t lowest_inserted, highest_inserted;
    int32_t min_freq;
    TOnPhraseFrameToWordlist OnAddToWordlist;
};

class TPhraseFramesList {
public:
    TPhraseFramesList() { Clear(); }
    void Clear();
    void AddANeighbourRec(TWordlistEntry* wordlistentryp, const TNeighbourRec& e);
    std::unique_ptr<TPhraseFrameTree> PhraseFrames(TOnPhraseFrameToWordlist AOnAddToWordList);
    int32_t Count() const { return static_cast<int32_t>(holders.size()); }

    std::vector<std::unique_ptr<TPhraseFrame_Rec>> holders;
    int32_t longest_inserted = 0;
    int32_t shortest_inserted = 2147483647;
    uint32_t lowest_inserted = 2147483647;
    uint32_t highest_inserted = 0;
    int32_t min_freq = 0;
};
