// The concordance holder's clusters.
#include <algorithm>
#include <array>

#include "concordance/conc_cluster_tree.h"
#include "concordance/quindle_holder.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace {
// Progress text shown while the concordance lines are being counted.
const char* const _VMClusters = "Clusters";
// The three %d take the number of clusters and the smallest and largest cluster length, in that
// order.
const char* const _VMProcessingNRelatedClusters =
    "Processing %d clusters of %d to %d words for related clusters";
// Number of outer rows in findRelatedClusters between two progress reports, each of which also
// yields to the application.
constexpr int32_t kRelatedProgressEvery = 16;

int32_t spacesIn(const std::u16string& s) {
    return static_cast<int32_t>(std::count(s.begin(), s.end(), u' '));
}

// Whether the words of shorter stand together in longer.
bool containsWords(const std::u16string& longer, const std::u16string& shorter) {
    // The added spaces make the match one of whole words, also at either end: "the cat" is found
    // in "see the cat" but not in "the cats sat".
    return (u" " + longer + u" ").find(u" " + shorter + u" ") != std::u16string::npos;
}

// Adds other's text, a tab and its frequency to related, unless there already.
void addRelated(std::u16string& related, const TClusterEntryRec& other) {
    const std::u16string item = other.line + u'\t' + Utf8ToU16(std::to_string(other.frequency));
    // Both sides are wrapped in commas so that an entry matches as a whole: "the end" with
    // frequency 5 is not taken for "the end" with frequency 55.
    if ((u"," + related + u",").find(u"," + item + u",") != std::u16string::npos) return;
    if (!related.empty()) related += u',';
    related += item;
}
}  // namespace

// The line whose sequences are being added.
struct T_WholeQuindleHolder::TClusterLine {
    std::array<std::u16string, kSpanPositions> words;
    std::array<uint8_t, kSpanPositions> barriers{};
    // First and last span position to use, both inclusive. They start at the node, so an unset
    // span means the search word alone.
    int32_t left = kNodePosition;
    int32_t right = kNodePosition;
    int32_t minLength = 1;
    int32_t maxLength = 1;
    uint8_t stopAt = 0;
    int32_t extraLength = 0;  // the spaces of the line's own search word
    TConcordanceClusterTree* tree = nullptr;
};

// Adds the sequences that start at position i, one for each length from minLength to maxLength
// that ends at or before right. With i = 3, right = 5 and lengths 2 to 4 it tries positions 3-4
// and 3-5, then stops because 3-6 would pass the span. It works on fClusterLine, which
// ComputeClusters sets while it goes through the lines.
void T_WholeQuindleHolder::AddClusterSequencesFromPosition(int32_t i) {
    if (!fClusterLine) return;
    TClusterLine& c = *fClusterLine;
    for (int32_t d = c.minLength; d <= c.maxLength && i + d - 1 <= c.right; ++d) {
        std::u16string text;
        bool kept = true;
        for (int32_t p = i; p < i + d && kept; ++p) {
            const std::u16string& w = c.words[static_cast<size_t>(p)];
            const uint8_t b = c.barriers[static_cast<size_t>(p)];
            // A barrier counts as standing after its word, so it spoils a sequence that runs on
            // past that word but not one that ends there. An empty position spoils any sequence.
            if (w.empty() || (p < i + d - 1 && b != 0 && b >= c.stopAt)) kept = false;
            if (!text.empty()) text += u' ';
            text += w;
        }
        if (!kept) continue;
        auto rec = std::make_unique<TClusterEntryRec>();
        rec->line = std::move(text);
        // d counts positions, but the node may be a phrase. With the search word "in order to",
        // extraLength is 2, so a node plus one neighbour gets length 4, not 2.
        const bool coversNode = i <= kNodePosition && kNodePosition <= i + d - 1;
        rec->cluster_length = d + (coversNode ? c.extraLength : 0);
        c.tree->AddCluster(std::move(rec));
    }
}

// Rebuilds the cluster list from the lines that are not deleted: sequences go into a local tree,
// the tree's frequency list is linked up by findRelatedClusters, and the results move into
// fClusterList. When After_Options_Chosen is false, the two cluster lengths are first reloaded
// from the saved settings. Returns whether the list has entries.
bool T_WholeQuindleHolder::ComputeClusters(bool After_Options_Chosen) {
    using namespace Conc_holder_settings;
    TConcSettingsBytes library;
    Velbuf::GetConcSaveRec(library);
    if (!After_Options_Chosen) {
        fSettings.Set<int16_t>(kClusterMinLength, library.Get<int16_t>(kClusterMinLength));
        fSettings.Set<int16_t>(kClusterMaxLength, library.Get<int16_t>(kClusterMaxLength));
    }
    TConcordanceClusterList& list = *fClusterList;
    list.ClearButNotGridHeadings();
    TClusterLine c;
    c.stopAt = library.Get<uint8_t>(kStopAt);
    // A maximum below this minimum gives no sequences at all.
    c.minLength = std::max<int32_t>(1, fSettings.Get<int16_t>(kClusterMinLength));
    c.maxLength = fSettings.Get<int16_t>(kClusterMaxLength);
    // The clamps keep left and right inside the words and barriers arrays whatever the settings
    // hold; a negative span becomes 0, which is the node itself.
    c.left = kNodePosition -
             std::clamp<int32_t>(fSettings.Get<int16_t>(kClusterSpanLeft), 0, kNodePosition);
    c.right = kNodePosition + std::clamp<int32_t>(fSettings.Get<int16_t>(kClusterSpanRight), 0,
                                                  kSpanPositions - 1 - kNodePosition);
    const int32_t lines = fConcordanceList->Count();
    if (lines > 0) {
        TConcordanceClusterTree tree;
        tree.fminimum_frequency = fSettings.Get<int16_t>(kClusterMinFrequency);
        tree.Seed_Tree(GetLCID());
        c.tree = &tree;
        // Points at a local, whose tree pointer is to a local too, so it must be reset before this
        // block ends.
        fClusterLine = &c;
        list.ReportProgressShortMessage(Utf8ToU16(_VMClusters));
        std::u16string counting;
        // A cancel state of 2 or more ends the counting, and what was counted so far is still
        // listed. Any nonzero state ends findRelatedClusters.
        for (int32_t n = 0; n < lines && My_types_mini::global_cancel_state < 2; ++n) {
            My_kpsmall::MyYieldProcess();
            if (fConcordanceList->GetDeleted(n) || CopyLineForCounting(n, counting) <= 0) continue;
            const TQuindleEntryRec& q = fConcordanceList->Line(n)->fData;
            for (int32_t p = c.left; p <= c.right; ++p) {
                // The words come folded unless KeepCase is set, so clusters that differ in case
                // alone are then counted together.
                c.words[static_cast<size_t>(p)] = CountedWordAtSpanPosition(n, p, nullptr);
                c.barriers[static_cast<size_t>(p)] = SortInfoAtSpanPosition(q, p).barrier;
            }
            c.extraLength = q.sw_number >= 0 && fSWs && q.sw_number < fSWs->Count()
                                ? spacesIn(fSWs->PlainSearchWord(q.sw_number))
                                : 0;
            for (int32_t p = c.left; p <= c.right; ++p)
                if (!c.words[static_cast<size_t>(p)].empty()) AddClusterSequencesFromPosition(p);
        }
        fClusterLine = nullptr;
        tree.KeptInFrequencyOrder();
        max_clusters_found = tree.max_found;
        std::vector<TClusterEntryRec> kept = std::move(tree.fFreqList);
        // Related clusters are shorter ones inside longer ones, so a single length needs no
        // search. This has to come before the loop below, which moves the records away.
        if (c.minLength != c.maxLength) findRelatedClusters(kept, c.minLength, c.maxLength);
        for (TClusterEntryRec& r : kept)
            list.Add(std::make_unique<TConcordanceClusterEntry>(&list, std::move(r)));
        list.SetModifiedFlag(kModifiedTimeline);  // flag 8: computed
    }
    work_done.Clusters_computed = true;
    return list.Count() > 0;
}

// Compares each pair of clusters once and notes a match in both records. The work grows with the
// square of the list: 1000 clusters make 499,500 pairs. Cancelling leaves the links found so far.
void T_WholeQuindleHolder::findRelatedClusters(std::vector<TClusterEntryRec>& clusters,
                                               int32_t minLength, int32_t maxLength) {
    const int32_t n = static_cast<int32_t>(clusters.size());
    fClusterList->ReportProgressShortMessage(
        Utf8ToU16(Vm_format::Format(_VMProcessingNRelatedClusters, n, minLength, maxLength)));
    for (int32_t a = 0; a < n && My_types_mini::global_cancel_state == 0; ++a) {
        if (a % kRelatedProgressEvery == 0) {
            fClusterList->ReportProgressPercent(static_cast<int32_t>(int64_t{a} * 100 / n));
            My_kpsmall::MyYieldProcess();
        }
        for (int32_t b = a + 1; b < n; ++b) {
            TClusterEntryRec& x = clusters[static_cast<size_t>(a)];
            TClusterEntryRec& y = clusters[static_cast<size_t>(b)];
            // Different texts of equal size cannot contain one another.
            if (x.line.size() == y.line.size()) continue;
            const bool xShorter = x.line.size() < y.line.size();
            if (!containsWords(xShorter ? y.line : x.line, xShorter ? x.line : y.line)) continue;
            // If x is "at the end" (12) and y is "the end" (20), x gets "the end", a tab and 20,
            // and y gets "at the end", a tab and 12.
            addRelated(x.related_line, y);
            addRelated(y.related_line, x);
        }
    }
}
