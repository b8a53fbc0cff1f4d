// The relationship walk: the paired tree, and the index handler's ComputeMIAssociation,
// DoInOrderMI and MIIndexCollocateInfoAddToMIList.
#include "wordlist_stuff/mutual_info_processing.h"

#include <algorithm>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/relationships_list.h"
#include "wordlist_stuff/wordlist_indexer.h"
#include "wordlist_stuff/wordlist_indexer_texts.h"

namespace {
// Gives the base tree a plain function to call. The object pointer must have been stored as a
// TVMGeneralTree*, the type it is cast back to, and the virtual call picks the paired tree's own
// order.
int32_t compareTrampoline(void* object, const void* a, const void* b) {
    return static_cast<TVMGeneralTree*>(object)->compare(a, b);
}
const TIndexCollocatesPairedRec& pairOf(const void* p) {
    return *static_cast<const TIndexCollocatesPairedRec*>(p);
}
// Brings the top four bits down to the form RelationshipStopTest expects: bit 28 becomes 0x1 and
// bit 31 becomes 0x8.
uint32_t marksOf(uint32_t typeField) { return typeField >> 28; }

constexpr const char* _VMComputingX = "Computing %s";
constexpr const char* _VMRelationships = "relationships";
constexpr const char* _VMSort = "Sorting";

void shortMessage(const std::u16string& text) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressShortMessage(text);
}
}  // namespace

// Each level looks at its own bit only, and 0x8 stops at every level. Marks of 0x4 stop levels 3
// to 5 but not level 1 or 2.
bool RelationshipStopTest(uint32_t marks4, uint8_t level) {
    if ((marks4 & 0x8) != 0) return true;
    switch (level) {
        case 1:
            return (marks4 & 0x1) != 0;
        case 2:
            return (marks4 & 0x2) != 0;
        case 3:
        case 4:
        case 5:
            return (marks4 & 0x4) != 0;
        default:
            return false;
    }
}

// ======== TIndexCollocatesPairedTree ========

TIndexCollocatesPairedTree::TIndexCollocatesPairedTree(
    int32_t AMin_MI_Freq, int32_t aWord1_freq, uint32_t abase_word_type_number,
    TIndexHandler* aOwner, TOnIndexCollocatesIdentified AOnIndexCollocatesIdentified,
    bool astore_all_positions)
    : fOwner(aOwner),
      OnIndexCollocatesIdentified(std::move(AOnIndexCollocatesIdentified)),
      base_word_type_number(abase_word_type_number),
      word1_freq(aWord1_freq),
      min_Joint_Freq(AMin_MI_Freq),
      store_all_positions(astore_all_positions) {
    InstallCompare(&compareTrampoline, static_cast<TVMGeneralTree*>(this));
}

// Must free the nodes here, since Do_Deleting of this class can no longer be reached once the base
// destructor runs.
TIndexCollocatesPairedTree::~TIndexCollocatesPairedTree() { FreeNodes(); }

// Compared rather than subtracted, because the difference of two unsigned numbers may not fit the
// signed result.
int32_t TIndexCollocatesPairedTree::compare(const void* a, const void* b) {
    const uint32_t x = pairOf(a).word_type_number;
    const uint32_t y = pairOf(b).word_type_number;
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Adds an occurrence to the collocate already in the tree. The details come from temp_current and
// current_gap, which AddAWord sets around the add.
void TIndexCollocatesPairedTree::Do_Found_Match(anything* node) {
    TIndexCollocatesPairedRec& r = *node->As<TIndexCollocatesPairedRec>();
    if (!temp_current) return;
    // Only the latest text is remembered, so the number of texts is right as long as occurrences
    // arrive text by text, as they do when the chain runs in token order.
    if (temp_current->file_number != r.file_number) {
        ++r.n_files;
        r.file_number = temp_current->file_number;
    }
    const size_t d = static_cast<size_t>(current_gap);
    if (d < r.joint_freqs.size()) ++r.joint_freqs[d];
    if (d < r.gaps.size()) ++r.gaps[d];
    if (store_all_positions)
        r.wheres.insert(r.wheres.end(), temp_current->wheres.begin(), temp_current->wheres.end());
}

// The joint frequency is summed only now, so joint_freq_over_span has no meaning before Report.
// Joint counts of 0, 2, 0, 1 give 3, which is then held against the minimum.
void TIndexCollocatesPairedTree::Do_In_Order(anything* node) {
    TIndexCollocatesPairedRec& r = *node->As<TIndexCollocatesPairedRec>();
    int32_t sum = 0;
    for (const int32_t j : r.joint_freqs) sum += j;
    r.joint_freq_over_span = sum;
    if (sum >= min_Joint_Freq && OnIndexCollocatesIdentified)
        OnIndexCollocatesIdentified(fOwner, base_word_type_number, word1_freq, r);
}

void TIndexCollocatesPairedTree::Do_Deleting(anything* node) {
    node->Take<TIndexCollocatesPairedRec>();
}

// Slots are indexed by distance, so d must be below window; anything else is dropped. DoInOrderMI
// starts at distance 1, which leaves slot 0 at zero.
void TIndexCollocatesPairedTree::AddAWord(uint32_t w, int32_t d, int32_t window, int32_t f,
                                          int64_t where) {
    if (d < 0 || d >= window) return;
    auto rec = std::make_unique<TIndexCollocatesPairedRec>();
    rec->word_type_number = w;
    rec->file_number = f;
    rec->n_files = 1;
    rec->joint_freqs.assign(static_cast<size_t>(window), 0);
    rec->gaps.assign(static_cast<size_t>(window), 0);
    rec->joint_freqs[static_cast<size_t>(d)] = 1;
    rec->gaps[static_cast<size_t>(d)] = 1;
    if (store_all_positions) rec->wheres.push_back(where);
    // Set before the add because Do_Found_Match runs inside it.
    temp_current = rec.get();
    current_gap = d;
    if (Add_OnePtr(rec.get()) != nullptr) rec.release();
    // On a match the record is freed when this method returns, so the pointer must not stay
    // behind.
    temp_current = nullptr;
}

// To be called once all occurrences are in, as each collocate is sent to the event with the counts
// it has at that moment.
void TIndexCollocatesPairedTree::Report() {
    Traverse([this](anything* node) { Do_In_Order(node); });
}

// ======== the index handler's side ========

TRelationshipSettings TIndexHandler::RelationshipSettings() const {
    TRelationshipSettings s;
    std::copy_n(IndexSettings.bytes.begin() + kRelSettings, kRelSettingsSize, s.bytes.begin());
    return s;
}

// The result points into the handler (ItemsToProcess and HashNumber), so it must not outlive it.
TFirstFilterSettings TIndexHandler::FirstFilterSettings() {
    TFirstFilterSettings f;
    f.use_stoplist = IndexSettings.bytes[kUseStoplist] != 0 && static_cast<bool>(InStoplist);
    f.inStoplist = InStoplist;
    f.numbers_removed = IndexSettings.bytes[kNumbersRemoved] != 0;
    f.ItemsToProcess = process_selection != 0 ? &ItemsToProcess : nullptr;
    f.min_cluster_freq = IndexSettings.Get<int32_t>(kMinClusterFreq);
    const float wp = IndexSettings.Get<float>(kWorkingPercent);
    // A percentage of zero or less means 1.5. DoInOrderMI applies the same default, and the two
    // should stay alike.
    f.max_working_percent = wp > 0 ? wp : 1.5f;
    // Handed over by address, so whatever number is stored there is the one DoInOrderMI compares
    // collocates with.
    f.HashNumber = &HashNumber;
    return f;
}

// Reloads the types when the tree is empty or was built for another token total, then tests again,
// because a reload may still bring nothing.
bool TIndexHandler::TypesReadyForWalking() {
    if (!fTokenFileStream) return false;
    if (TypeIndexTree->Count() == 0 || TypeIndexTree->fTotal_tokens != TotalTokensInIndex)
        ReloadTypes();
    return TypeIndexTree->Count() > 0 && TotalTokensInIndex > 0;
}

// Filters the starting words, walks them and sorts what the event put in the list.
// RelationshipsComputed is cleared first, so an early return leaves it false.
bool TIndexHandler::ComputeMIAssociation(TOnIndexCollocatesIdentified AOnIndexCollocsIdentified) {
    using namespace Wordlist_indexer_texts;
    RelationshipsComputed = false;
    stoplist_MI_words_found = 0;
    // A type number without its marks cannot have this value, so no collocate is taken for a
    // number until the field is set.
    HashNumber = 0xFFFFFFFFu;
    fOnIndexCollocatesIdentified = std::move(AOnIndexCollocsIdentified);
    My_types_mini::global_cancel_state = 0;
    shortMessage(Utf8ToU16(Wordlist_indexer_texts::_VMReadingIndex));
    if (!TypesReadyForWalking()) return false;
    const std::u16string caption = Utf8ToU16(Vm_format::Format(_VMComputingX, _VMRelationships)) +
                                   u" (" + ProcessSelectionCaption(process_selection) + u")";
    shortMessage(caption);
    Vm_log::AddToLog(U16ToUtf8(caption));
    TRelationshipsList& list = RelationshipsList();
    list.Clear();
    // The settings must be in the list before the walk, since MIIndexCollocateInfoAddToMIList
    // reads its thresholds from there.
    list.SetSettings(RelationshipSettings());
    TokenIndexTree->Clear();
    TokenIndexTree->fTotal_tokens = TypeIndexTree->fTotal_tokens;
    TypeIndexTree->DoInOrderFirstFilter(FirstFilterSettings(), *TokenIndexTree);
    if (My_types_mini::global_cancel_state == 0) DoInOrderMI();
    TokenIndexTree->Clear();
    // Judged by what was found and not by how the walk ended: after a cancel, the pairs already in
    // the list are sorted and count as computed.
    if (list.Count() > 0) {
        shortMessage(Utf8ToU16(_VMSort));
        list.SortAfterComputing();
        RelationshipsComputed = true;
        list.SetModifiedFlag(2);
    }
    shortMessage(u"");
    return RelationshipsComputed;
}

// For each starting word, visits its occurrences along the next_known_token chain and adds the
// neighbours within the span to a tree of its own. The tree then reports the word's collocates.
void TIndexHandler::DoInOrderMI() {
    const TRelationshipSettings s = RelationshipSettings();
    // One more than the span, so distances can serve as indexes: a span of 5 gives slots 0 to 5,
    // with 0 for the word itself.
    const int32_t window = s.Span() + 1;
    const int64_t last = fTokenFileStream->TokenEntries;
    const float wp = IndexSettings.Get<float>(kWorkingPercent);
    const double maxPercent = wp > 0 ? wp : 1.5;
    std::vector<TTokensFileRec> recs;
    const int32_t out_of = std::max(1, TokenIndexTree->Count());
    int32_t walked = 0;
    // Starts below zero so that 0 percent is also shown. After that the bar moves only when the
    // whole percentage changes.
    int32_t lastPercent = -1;
    TokenIndexTree->Traverse([&](anything* node) {
        if (My_types_mini::global_cancel_state != 0) return;
        const TIndexTypeRec& start = *node->As<TIndexTypeRec>();
        shortMessage(start.w);
        if (Vm_log::global_keeping_log)
            Vm_log::AddToLog(U16ToUtf8(start.w) + " " + std::to_string(start.freq));
        const int32_t percent = static_cast<int32_t>(int64_t{++walked} * 100 / out_of);
        if (percent != lastPercent) {
            lastPercent = percent;
            if (TProgressClass* p = Velmor_minimal_progress::Progress()) {
                p->RunningWords(static_cast<int32_t>(
                    std::min<int64_t>(TokenIndexTree->fTotal_tokens, INT32_MAX)));
                p->OverallPercent(percent);
            }
        }
        // Leaves out very frequent words, whose walk would be the longest. At 1.5 percent of
        // 1,000,000 tokens, a word with 15,000 occurrences is still walked and one with 15,001 is
        // not.
        if (TotalTokensInIndex <= 0 ||
            double(start.freq) * 100.0 / double(TotalTokensInIndex) > maxPercent)
            return;
        const uint32_t base = Index_marks::TypeRecWithoutTextMarker(start.word_type_num);
        TIndexCollocatesPairedTree tree(std::max(1, s.MinJointFreq()), start.freq, base, this,
                                        fOnIndexCollocatesIdentified,
                                        TokenIndexTree->MI_store_all_positions);
        auto add = [&](const TTokensFileRec& r, int32_t d, int64_t where) {
            // The marks go before the comparisons, or the same word at the end of a sentence would
            // look like a different one.
            const uint32_t w = Index_marks::TypeRecWithoutTextMarker(r.word_type_number);
            if (s.OmitSameWord() && w == base) return;
            if (s.NumbersRemoved() && w == HashNumber) return;
            tree.AddAWord(w, d, window, r.file_number, where);
        };
        int64_t t = start.first_token_place;
        for (int32_t visit = 0; visit < start.freq && t >= 0 && t < last; ++visit) {
            My_kpsmall::MyYieldProcess();
            if (My_types_mini::global_cancel_state != 0) return;
            if (s.LeftAndRight() && t > 0) {
                // Cut off at the start of the index. With t = 2 and a window of 6, from is 0 and n
                // is 2, so only distances 1 and 2 are tried.
                const int64_t from = std::max<int64_t>(0, t - (window - 1));
                const int32_t n = static_cast<int32_t>(t - from);
                if (fTokenFileStream->ReadSeveralTextOrderRecs(from, n, recs)) {
                    for (int32_t d = 1; d < window && d <= n; ++d) {
                        // The records run forwards while d counts backwards from the word. With n
                        // = 2, distance 1 is recs[1], the token just before it.
                        const TTokensFileRec& r = recs[static_cast<size_t>(n - d)];
                        // A mark belongs to the token it follows. On the left, the neighbour's own
                        // mark already stands between it and the word, so the test comes before
                        // the add.
                        if (RelationshipStopTest(marksOf(r.word_type_number), s.StopAt())) break;
                        add(r, d, t - d);
                    }
                }
            }
            // Right side: what exists up to the window (fewer records near the end).
            const int32_t n = static_cast<int32_t>(std::min<int64_t>(window, last - t));
            // Must follow the left side, which uses the same buffer: the link below needs recs[0]
            // to be the token at t. A failed read ends the visits, but what was gathered is still
            // reported.
            if (!fTokenFileStream->ReadSeveralTextOrderRecs(t, n, recs)) break;
            for (int32_t d = 1; d < n; ++d) {
                const TTokensFileRec& before = recs[static_cast<size_t>(d - 1)];
                // On the right, the mark that separates is on the token before, so a neighbour
                // carrying a mark itself is still added and the next one is not.
                if (RelationshipStopTest(marksOf(before.word_type_number), s.StopAt())) break;
                add(recs[static_cast<size_t>(d)], d, t + d);
            }
            t = recs[0].next_known_token;
        }
        // Reached after a full chain or a failed read. A cancel returns earlier, so that word's
        // half-counted collocates are not reported.
        tree.Report();
    });
}

// Receives one pair from a tree's Report and adds it to the relationships list if it passes the
// thresholds, the stoplist and the list's own test. A pair that fails any of them is dropped
// without a message.
void TIndexHandler::MIIndexCollocateInfoAddToMIList(TIndexHandler*, uint32_t base_word_number,
                                                    int32_t base_freq,
                                                    const TIndexCollocatesPairedRec& WordInfo) {
    My_kpsmall::MyYieldProcess();
    TRelationshipsList& list = RelationshipsList();
    const TRelationshipSettings& s = list.Settings();
    TMutualInfo_recFeb2016 rec;
    const TIndexTypeRec* t2 = TypeIndexTree->OfNumber(WordInfo.word_type_number);
    if (!t2) return;
    // Finds the distance with the most hits. The strict comparison keeps the nearer one on a tie:
    // gaps of 0, 3, 5, 5 give 2. A result of 0 means that no distance had a hit.
    int32_t best = 0;
    for (size_t d = 1; d < WordInfo.gaps.size(); ++d) {
        if (WordInfo.gaps[d] > 0 && (best == 0 || WordInfo.gaps[d] > WordInfo.gaps[size_t(best)]))
            best = static_cast<int32_t>(d);
    }
    rec.gap = best;
    rec.freq1 = base_freq;
    rec.freq2 = t2->freq;
    rec.n_files = WordInfo.n_files;
    if (rec.n_files < s.MinTexts() || rec.freq2 < s.MinFreq2()) return;
    rec.joint = WordInfo.joint_freq_over_span;
    const TIndexTypeRec* t1 = TypeIndexTree->OfNumber(base_word_number);
    if (IndexSettings.bytes[kUseStoplist] != 0 && InStoplist) {
        const bool in1 = t1 && InStoplist(t1->w);
        const bool in2 = InStoplist(t2->w);
        const uint8_t mode = s.StopListMode();
        // Mode 1 looks at the starting word, mode 2 at the collocate and mode 3 at either. Any
        // other mode rejects nothing.
        if ((mode == 1 && in1) || (mode == 2 && in2) || (mode == 3 && (in1 || in2))) {
            ++stoplist_MI_words_found;
            return;
        }
    }
    if (!t1) return;
    rec.type1 = base_word_number;
    rec.type2 = WordInfo.word_type_number;
    // The total is capped because the test takes an int32 while the index counts its tokens in a
    // wider type.
    if (!list.RelationshipPassesThresholds(
            rec, static_cast<int32_t>(std::min<int64_t>(TotalTokensInIndex, INT32_MAX))))
        return;
    if (Vm_log::global_keeping_log) {
        Vm_log::AddToLog("WORD " + std::to_string(rec.type1) + ": ", false);
        Vm_log::AddToLog(
            U16ToUtf8(t1->w) + " " + U16ToUtf8(t2->w) + " freq = " + std::to_string(rec.freq1) +
            " freq = " + std::to_string(rec.freq2) + " joint = " + std::to_string(rec.joint) +
            " total tokens = " + std::to_string(TotalTokensInIndex));
    }
    list.Add(std::make_unique<TRelationshipEntry>(&list, rec, t1->w, t2->w));
    // The second entry shows the pair from the other side. Joint frequency, gap and number of
    // texts are the same both ways, so only the types, their frequencies and the words change
    // places.
    if (s.BothWays()) {
        TMutualInfo_recFeb2016 other = rec;
        std::swap(other.freq1, other.freq2);
        std::swap(other.type1, other.type2);
        list.Add(std::make_unique<TRelationshipEntry>(&list, other, t2->w, t1->w));
    }
}
