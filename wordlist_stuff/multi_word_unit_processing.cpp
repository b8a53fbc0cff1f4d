// Clusters and phrase frames of a text index, and the index handler's ComputeClusters.
#include "wordlist_stuff/multi_word_unit_processing.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "foundation/lists/stats_list.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "foundation/trees/gapped_comb.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist_indexer.h"
#include "wordlist_stuff/wordlist_indexer_texts.h"

namespace {
// The base tree calls a plain function with an untyped object pointer. The pointer given to
// InstallCompare must be a TVMGeneralTree*, because that is the type it is cast back to here; the
// virtual call then reaches the compare of the derived tree.
int32_t compareTrampoline(void* object, const void* a, const void* b) {
    return static_cast<TVMGeneralTree*>(object)->compare(a, b);
}
// Copies the bytes instead of casting the pointer, since a setting may start at an address that is
// not aligned for an int32.
int32_t i32At(const uint8_t* p) {
    int32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}
void shortMessage(const std::u16string& text) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressShortMessage(text);
}
}  // namespace

// The masks nest, so a stronger mark also counts at the weaker levels. A field with only bit 29
// set is a boundary at levels 1 and 2 but not at 3 to 5.
bool IsClusterBoundary(uint32_t typeField, uint8_t level) {
    if ((typeField & Index_marks::kMarkBits) == 0) return false;
    // Tested before the level, so the end of a text is a boundary even at level 0 or at a level
    // the switch does not know.
    if ((typeField & Index_marks::kTextEnd) != 0) return true;
    switch (level) {
        case 1:
            return true;
        case 2:
            return (typeField & 0xE0000000u) != 0;
        case 3:
        case 4:
        case 5:
            return (typeField & 0xC0000000u) != 0;
        default:
            return false;
    }
}

// The result has n entries, or none for a negative n. Entries past the end of recs stay false.
std::vector<bool> MarkClusterBoundaries(const std::vector<TTokensFileRec>& recs, int32_t n,
                                        uint8_t level, bool& any) {
    std::vector<bool> marks(static_cast<size_t>(std::max(n, 0)));
    any = false;
    for (int32_t i = 0; i < n && size_t(i) < recs.size(); ++i) {
        marks[size_t(i)] = IsClusterBoundary(recs[size_t(i)].word_type_number, level);
        // Lets the caller skip the search for crossings when a stretch holds no boundary.
        any = any || marks[size_t(i)];
    }
    return marks;
}

// Length decides first, so {9} comes before {1, 2}, and {1, 2} before {1, 3}. Only identical
// patterns give 0, which is how the trees recognise a repeated cluster or frame.
int32_t ComparePatterns(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// ======== TNeighbourTree ========

TNeighbourTree::TNeighbourTree(TVMStatsList* AStatsList,
                               const std::array<uint8_t, kSettingsSize>& settings)
    : stats(AStatsList), cluster_settings(settings) {
    InstallCompare(&compareTrampoline, static_cast<TVMGeneralTree*>(this));
}

// The nodes are freed here, while the object is still a TNeighbourTree. In the base destructor a
// virtual call would no longer reach this class's Do_Deleting.
TNeighbourTree::~TNeighbourTree() { FreeNodes(); }

int32_t TNeighbourTree::MinFreq() const { return i32At(cluster_settings.data() + 32); }
int32_t TNeighbourTree::MinTexts() const { return i32At(cluster_settings.data() + 4); }

int32_t TNeighbourTree::compare(const void* a, const void* b) {
    return ComparePatterns(static_cast<const TNeighbourRec*>(a)->neighbours,
                           static_cast<const TNeighbourRec*>(b)->neighbours);
}

// Runs when AddNGram offers a pattern the tree already holds. The place of the new occurrence
// comes from current_filenumber and current_byte_pos, which AddNGram sets before adding.
void TNeighbourTree::Do_Found_Match(anything* node) {
    TNeighbourRec& r = *node->As<TNeighbourRec>();
    ++r.freq;
    if (Dispersion()) r.hits_info.push_back({current_filenumber, current_byte_pos});
    // Compares only with the latest text, so the count depends on occurrences arriving grouped by
    // text. Texts 1, 1, 2 give 2; the order 1, 2, 1 would give 3.
    if (current_filenumber != r.file_number) {
        ++r.neighbour_n_files;
        r.file_number = current_filenumber;
    }
}

void TNeighbourTree::Do_In_Order(anything* node) {
    const TNeighbourRec& r = *node->As<TNeighbourRec>();
    if (!FreqIsHighEnough(r.freq)) return;
    // The list points at records owned by the tree, so it must not be used after the tree is gone.
    // The minimum number of texts is tested later, in DoInOrderClustering.
    identical_neighbour_Rec_lists.items.push_back(&r);
    most_frequent_cluster = std::max(most_frequent_cluster, r.freq);
}

void TNeighbourTree::Do_Deleting(anything* node) { node->Take<TNeighbourRec>(); }

// Needs n of at least 1, as recs[0] supplies the text and position. The record is built as a
// complete first occurrence, so a new node needs no further counting.
void TNeighbourTree::AddNGram(const TTokensFileRec* recs, int32_t n) {
    auto rec = std::make_unique<TNeighbourRec>();
    current_filenumber = recs[0].file_number;
    current_byte_pos = recs[0].file_byte_position;
    rec->file_number = current_filenumber;
    rec->freq = 1;
    rec->neighbour_n_files = 1;
    if (Dispersion()) rec->hits_info.push_back({current_filenumber, current_byte_pos});
    rec->neighbours.reserve(size_t(n));
    // The marks are removed so that a word at the end of a sentence and the same word elsewhere
    // give the same pattern.
    for (int32_t i = 0; i < n; ++i)
        rec->neighbours.push_back(Index_marks::TypeRecWithoutTextMarker(recs[i].word_type_number));
    // The tree owns the record only when a node comes back. Otherwise the unique_ptr keeps it and
    // frees it on return.
    if (Add_OnePtr(rec.get()) != nullptr) rec.release();
}

// Emptied first, so that gathering twice does not list a cluster twice. The list follows
// ComparePatterns: shorter clusters first, then by type number.
void TNeighbourTree::Gather() {
    identical_neighbour_Rec_lists.items.clear();
    Traverse([this](anything* node) { Do_In_Order(node); });
}

// ======== phrase frames ========

TPhraseFrameTree::TPhraseFrameTree(int32_t AMinFreq, int32_t AShortest, int32_t ALongest,
                                   uint32_t ALowestInserted, uint32_t AHighestInserted,
                                   TOnPhraseFrameToWordlist AOnAddToWordList)
    : shortest(AShortest),
      longest(ALongest),
      lowest_inserted(ALowestInserted),
      highest_inserted(AHighestInserted),
      min_freq(AMinFreq),
      OnAddToWordlist(std::move(AOnAddToWordList)) {
    InstallCompare(&compareTrampoline, static_cast<TVMGeneralTree*>(this));
}

TPhraseFrameTree::~TPhraseFrameTree() { FreeNodes(); }

int32_t TPhraseFrameTree::compare(const void* a, const void* b) {
    return ComparePatterns(static_cast<const TPhraseFrame_Rec*>(a)->neighbour_pattern,
                           static_cast<const TPhraseFrame_Rec*>(b)->neighbour_pattern);
}

// Adds up to three patterns per length, each filled with one repeated number. With a range of 0 to
// 400, m is 200 and the values are 200, 100 and 300. A seed has no linked entries, so Do_In_Order
// does not report it on its own.
int32_t TPhraseFrameTree::Seed_Tree(uint32_t) {
    int32_t added = 0;
    // An empty list arrives with its lowest number above its highest. Without this test the
    // unsigned subtraction below would wrap round to a huge value.
    if (highest_inserted < lowest_inserted) return 0;
    const uint32_t m = (highest_inserted - lowest_inserted) / 2;
    for (int32_t len = std::max(shortest, 1); len <= longest; ++len) {
        for (const uint32_t v : {m, m / 2, m + m / 2}) {
            auto seed = std::make_unique<TPhraseFrame_Rec>();
            seed->neighbour_pattern.assign(size_t(len), v);
            if (Add_Seed(seed.get())) ++added;
            seed.release();  // the tree has it (or freed it through the deletion hook)
        }
    }
    return added;
}

// Looking at the last link alone is enough, because AddClusterFrames adds all frames of one
// cluster before the next cluster starts.
void TPhraseFrameTree::Do_Found_Match(anything* node) {
    TPhraseFrame_Rec& r = *node->As<TPhraseFrame_Rec>();
    // One cluster may give the same frame from two of its windows: it counts once.
    if (!r.linked_WL_entries.empty() && r.linked_WL_entries.back() == current_item_WL_Pointer)
        return;
    r.linked_WL_entries.push_back(current_item_WL_Pointer);
    // A frame's frequency is the sum over its clusters: two clusters found 5 and 3 times give 8.
    r.frequency += current_item_frequency;
}

void TPhraseFrameTree::Do_In_Order(anything* node) {
    const TPhraseFrame_Rec& r = *node->As<TPhraseFrame_Rec>();
    if (r.linked_WL_entries.size() >= 2 && r.frequency >= min_freq && OnAddToWordlist)
        OnAddToWordlist(r);
}

void TPhraseFrameTree::Do_Deleting(anything* node) { node->Take<TPhraseFrame_Rec>(); }

// The current_item fields must be set before the first add, since Do_Found_Match takes the entry
// and frequency from them and not from the offered frame.
void TPhraseFrameTree::AddClusterFrames(const TPhraseFrame_Rec& cluster) {
    current_item_WL_Pointer =
        cluster.linked_WL_entries.empty() ? nullptr : cluster.linked_WL_entries.front();
    current_item_frequency = cluster.frequency;
    TGappedComb comb;
    comb.Generate(
        std::vector<int32_t>(cluster.neighbour_pattern.begin(), cluster.neighbour_pattern.end()));
    for (const std::vector<int32_t>& c : comb.combis) {
        auto frame = std::make_unique<TPhraseFrame_Rec>();
        frame->neighbour_pattern.assign(c.begin(), c.end());
        frame->linked_WL_entries.push_back(current_item_WL_Pointer);
        frame->frequency = current_item_frequency;
        // A frame that matched an existing one stays with the unique_ptr and is freed at the end
        // of the pass.
        if (Add_OnePtr(frame.get()) != nullptr) frame.release();
    }
}

void TPhraseFrameTree::Report() {
    Traverse([this](anything* node) { Do_In_Order(node); });
}

// The extremes start at opposite ends, so the first cluster added replaces them all. The same
// values tell Seed_Tree that nothing was added.
void TPhraseFramesList::Clear() {
    holders.clear();
    lowest_inserted = 2147483647;
    highest_inserted = 0;
    longest_inserted = 0;
    shortest_inserted = 2147483647;
}

// Keeps the entry pointer without owning it, so the wordlist entry must outlive this list and any
// tree built from it. A cluster without words is ignored.
void TPhraseFramesList::AddANeighbourRec(TWordlistEntry* wordlistentryp, const TNeighbourRec& e) {
    if (e.neighbours.empty()) return;
    auto h = std::make_unique<TPhraseFrame_Rec>();
    h->linked_WL_entries.push_back(wordlistentryp);
    h->frequency = e.freq;
    h->neighbour_pattern = e.neighbours;
    const int32_t len = static_cast<int32_t>(e.neighbours.size());
    longest_inserted = std::max(longest_inserted, len);
    shortest_inserted = std::min(shortest_inserted, len);
    // Only the first word of each cluster feeds the number range, which serves just to choose the
    // seeds.
    lowest_inserted = std::min(lowest_inserted, e.neighbours.front());
    highest_inserted = std::max(highest_inserted, e.neighbours.front());
    holders.push_back(std::move(h));
}

// Builds and fills the tree but reports nothing. The caller gets the frames by calling Report on
// the result, and the holders stay as they are.
std::unique_ptr<TPhraseFrameTree> TPhraseFramesList::PhraseFrames(
    TOnPhraseFrameToWordlist AOnAddToWordList) {
    auto tree =
        std::make_unique<TPhraseFrameTree>(min_freq, shortest_inserted, longest_inserted,
                                           lowest_inserted, highest_inserted, AOnAddToWordList);
    tree->Seed_Tree(0);
    for (int32_t i = 0; i < Count(); ++i) {
        if (TProgressClass* p = Velmor_minimal_progress::Progress())
            p->ThisPercent(static_cast<int32_t>(int64_t{i} * 100 / std::max(Count(), 1)));
        tree->AddClusterFrames(*holders[size_t(i)]);
    }
    return tree;
}

// ======== the index handler's side ========

std::array<uint8_t, TNeighbourTree::kSettingsSize> TIndexHandler::ClusterSettings() const {
    std::array<uint8_t, TNeighbourTree::kSettingsSize> s{};
    std::copy_n(IndexSettings.bytes.begin() + kClusterSettings, s.size(), s.begin());
    return s;
}

// Prepares the starting words, walks them and tells the listener. ClustersComputed goes false at
// the start and turns true only after a complete walk, so an early return or a cancel leaves it
// false.
bool TIndexHandler::ComputeClusters() {
    using namespace Wordlist_indexer_texts;
    HashNumber = 0xFFFFFFFFu;
    ClustersComputed = false;
    // Cleared before any work, or a cancel left from an earlier job would stop this one at once.
    My_types_mini::global_cancel_state = 0;
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ClearBarsOnly();
    if (!TypesReadyForWalking()) return false;
    const std::u16string caption = Utf8ToU16(Vm_format::Format("Computing %s", _VMClusters));
    shortMessage(caption);
    Vm_log::AddToLog(U16ToUtf8(caption));
    TokenIndexTree->Clear();
    TokenIndexTree->fTotal_tokens = TypeIndexTree->fTotal_tokens;
    // Fills TokenIndexTree with the starting words that pass the filter. It must be done before
    // DoInOrderClustering, which walks that tree.
    TypeIndexTree->DoInOrderFirstFilter(FirstFilterSettings(), *TokenIndexTree);
    bool ok = My_types_mini::global_cancel_state == 0;
    if (ok) ok = DoInOrderClustering();
    TokenIndexTree->Clear();
    // A cancel inside the walk just leaves it and does not make it return false, so the state is
    // tested again before the listener is called.
    ok = ok && My_types_mini::global_cancel_state == 0;
    if (ok && fOnClustersDoneFindPhrases) fOnClustersDoneFindPhrases(this);
    ClustersComputed = ok;
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ClearBarsOnly();
    return ok;
}

// For each starting word, follows the chain of its occurrences from first_token_place through
// next_known_token. At each one it reads up to maxLen tokens and adds every allowed length to a
// tree; the clusters go to the event once the word is done.
bool TIndexHandler::DoInOrderClustering() {
    const auto settings = ClusterSettings();
    const int32_t minLen = std::max(1, i32At(settings.data() + 0));
    // A maximum below the minimum is raised to it, so lengths 5 to 3 are treated as 5 to 5.
    const int32_t maxLen = std::max(minLen, i32At(settings.data() + 16));
    const int32_t maxSeconds = i32At(settings.data() + 20);
    const uint8_t level = IndexSettings.bytes[kRelSettings + 1];
    // Offset 41 lies past the 40 bytes that ClusterSettings copies, so this flag is read from the
    // full index settings.
    const bool perText = IndexSettings.bytes[kClusterSettings + 41] != 0;
    const int32_t nTrees = perText && fStats ? std::max(1, fStats->Count()) : 1;
    const int64_t last = fTokenFileStream->TokenEntries;
    const int32_t out_of = TokenIndexTree->Count();
    int32_t number = 0;
    std::vector<TTokensFileRec> recs;
    bool ok = true;
    TokenIndexTree->Traverse([&](anything* node) {
        // The traversal itself is not stopped. After a failure or a cancel the remaining nodes
        // just fall through here.
        if (!ok || My_types_mini::global_cancel_state != 0) return;
        ++number;
        const TIndexTypeRec& start = *node->As<TIndexTypeRec>();
        const auto began = std::chrono::steady_clock::now();
        const double x =
            TotalTokensInIndex > 0 ? double(start.freq) * 100.0 / double(TotalTokensInIndex) : 0.0;
        shortMessage(start.w);
        if (TProgressClass* p = Velmor_minimal_progress::Progress())
            p->OverallPercent(static_cast<int32_t>(int64_t{number} * 100 / std::max(out_of, 1)));
        // New trees for each starting word keep memory bound to one word's clusters and free them
        // before the next word.
        std::vector<std::unique_ptr<TNeighbourTree>> trees;
        for (int32_t i = 0; i < nTrees; ++i)
            trees.push_back(std::make_unique<TNeighbourTree>(fStats, settings));
        auto addNGram = [&](const TTokensFileRec* r, int32_t n) {
            // Tokens lie in text order, so comparing the first and last is enough to show that a
            // cluster stays within one text.
            if (r[n - 1].file_number != r[0].file_number) return;
            TNeighbourTree* tree = trees[0].get();
            if (nTrees > 1) {
                // Text numbers count from 1 and trees from 0. A number without a tree throws,
                // which the catch below turns into a failed walk.
                const int32_t i = r[0].file_number - 1;
                if (i < 0 || i >= nTrees) throw std::runtime_error("AddNGram cluster problem");
                tree = trees[size_t(i)].get();
            }
            tree->AddNGram(r, n);
        };
        int64_t t = start.first_token_place;
        try {
            // The frequency limits the visits even if the chain does not end by itself; a negative
            // or too large place ends it early.
            for (int32_t visit = 0; visit < start.freq && t >= 0 && t < last; ++visit) {
                My_kpsmall::MyYieldProcess();
                if (My_types_mini::global_cancel_state != 0) return;
                // The time limit is per starting word. It only ends the visits, so the clusters
                // gathered up to then are still reported.
                if (maxSeconds > 0 &&
                    std::chrono::steady_clock::now() - began > std::chrono::seconds(maxSeconds))
                    break;
                // With a selection, stretches also start before the word, so that it need not come
                // first. For t = 100 and maxLen = 3 the starts are 98, 99 and 100.
                const int64_t firstStart = process_selection != 0 ? t - (maxLen - 1) : t;
                int64_t next = -1;
                for (int64_t s = std::max<int64_t>(0, firstStart); s <= t; ++s) {
                    // Near the end of the index the shorter clusters still count.
                    const int32_t have = static_cast<int32_t>(std::min<int64_t>(maxLen, last - s));
                    if (have <= 0 || !fTokenFileStream->ReadSeveralTextOrderRecs(s, have, recs))
                        continue;
                    // Only the record at t itself links to the word's next occurrence. If that
                    // read fails, next stays -1 and the chain ends.
                    if (s == t) next = recs[0].next_known_token;
                    bool any = false;
                    const std::vector<bool> b = MarkClusterBoundaries(recs, have, level, any);
                    for (int32_t n = minLen; n <= std::min(maxLen, have); ++n) {
                        bool crosses = false;
                        // The last token is left out because a cluster may end on a boundary. With
                        // a boundary on the second token, length 2 is kept and length 3 is not.
                        for (int32_t k = 0; any && k < n - 1; ++k)
                            crosses = crosses || b[size_t(k)];
                        if (!crosses) addNGram(recs.data(), n);
                    }
                }
                t = next;
            }
        } catch (const std::exception&) {
            // Nothing of this word is reported, but clusters of earlier words have already gone to
            // the event.
            ok = false;
            return;
        }
        for (int32_t i = 0; i < nTrees; ++i) {
            TNeighbourTree& tree = *trees[size_t(i)];
            tree.Gather();
            most_frequent_cluster = std::max(most_frequent_cluster, tree.most_frequent_cluster);
            for (const TNeighbourRec* c : tree.identical_neighbour_Rec_lists.items) {
                if (tree.FreqIsHighEnough(c->freq) &&
                    tree.NTExtsIsHighEnough(c->neighbour_n_files) && fOnClusterAddToWordlist)
                    fOnClusterAddToWordlist(this, start, x, *c, number, out_of, i, nTrees);
            }
        }
    });
    return ok;
}
