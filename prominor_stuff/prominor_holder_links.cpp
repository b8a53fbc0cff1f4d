// T_WholeProminorHolder::ComputeAllLinks: the links between the key words of the plot
// and the link clusters they make. How pairs are counted: docs/keyword-comparison.md
// ("Links and link clusters").
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "prominor_stuff/kw_texts.h"
#include "prominor_stuff/prominor_holder.h"

namespace {
constexpr int32_t kBusyLinks = 2;
// Progress text is shown only above this total: 20000 positions run without it, 20001 with it.
constexpr size_t kPositionsForProgress = 20000;

// One plot row in the scan.
struct TPlotArrayPlusPointer {
    // Points into the holder's plot list and does not own the row, so the plots must not change
    // during the scan.
    TKWPlotEntry* row = nullptr;
    std::vector<int32_t> positions;  // word numbers, ascending
    bool enough_positions = false;   // the row takes part
    int32_t link_row = -1;           // its row in the link list
};

void showPercent(int32_t percent) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ThisPercent(percent);
}

// The busy marks of both lists, cleared whatever happens.
struct TBusyLists {
    TVMBaseDataClass& a;
    TVMBaseDataClass& b;
    TBusyLists(TVMBaseDataClass& x, TVMBaseDataClass& y) : a(x), b(y) {
        a.busy_state = kBusyLinks;
        b.busy_state = kBusyLinks;
    }
    ~TBusyLists() {
        a.busy_state = 0;
        b.busy_state = 0;
    }
};
}  // namespace

// Rebuilds both lists from the plots and returns true only if the scan ran to its end. The old
// contents go first, so even a refused call leaves the lists empty.
bool T_WholeProminorHolder::ComputeAllLinks() {
    if (!fKWList || !fPlots || !fKWLinks || !fClusterList) return false;
    fClusterList->ClearButNotGridHeadings();
    fClusterList->SetSortSettingsToDefault(true);
    fKWLinks->ClearButNotGridHeadings();
    fKWLinks->links_limit_reached = false;

    TVM_prominor_settings_type32& s = fKWList->KWSettings;
    {
        // The six link limits are taken from the user's current settings each time, replacing
        // those stored with the list. The other settings in the record are left as they are.
        TVM_prominor_settings_type32 user{};
        Velbuf::GetProminorSettings(My_types_mini::current_tool_var, user);
        s.min_cluster_freq = user.min_cluster_freq;
        s.min_linked_words = user.min_linked_words;
        s.max_link_hits = user.max_link_hits;
        s.min_link_count = user.min_link_count;
        s.min_link_span = user.min_link_span;
        s.max_link_span = user.max_link_span;
    }
    if (!s.plots_computed || fKWLinks->busy_state != 0 || fClusterList->busy_state != 0) {
        s.links_computed = 0;  // the lists were emptied
        return false;
    }
    TBusyLists busy(*fKWLinks, *fClusterList);
    const int32_t minSpan = fmin_link_span;
    const int32_t maxSpan = fmax_link_span;

    // Gather the rows that take part.
    const int32_t rows = fPlots->Count();
    std::vector<TPlotArrayPlusPointer> work(static_cast<size_t>(rows));
    size_t allPositions = 0;
    for (int32_t i = 0; i < rows; ++i) {
        showPercent(rows > 0 ? static_cast<int32_t>(int64_t{i} * 100 / rows) : 0);
        My_kpsmall::MyYieldProcess();
        TPlotArrayPlusPointer& w = work[static_cast<size_t>(i)];
        w.row = fPlots->Row(i);
        if (!w.row) continue;
        // Rows without an entry number get their place counted from 1, the same numbering the
        // partner maps use below.
        if (w.row->data.wd_entry_number == 0) w.row->data.wd_entry_number = i + 1;
        // Has to start from zero because the scan adds to it, and an earlier run may have left a
        // count.
        w.row->data.link_tokens = 0;
        const TGeneralPlotDataList* p = w.row->PlotPositions();
        const int32_t n = p ? p->Count() : 0;
        // A row with more positions than the limit is left out altogether: it gets no link row and
        // is nobody's partner. A row exactly at the limit still takes part.
        if (n > s.max_link_hits) {
            fKWLinks->links_limit_reached = true;
            continue;
        }
        w.enough_positions = true;
        w.positions = p ? p->Positions() : std::vector<int32_t>{};
        // The scan relies on ascending order, both for moving its start forward and for stopping
        // early.
        std::sort(w.positions.begin(), w.positions.end());
        allPositions += w.positions.size();
        TKWLink_entry_rec link;
        link.hits = w.row->data.hits;
        link.w = w.row->data.w.View();
        w.link_row = fKWLinks->Add(std::make_unique<TKWLinkEntry>(fKWLinks.get(), std::move(link)));
    }
    const bool reporting = allPositions > kPositionsForProgress;
    if (reporting)
        if (TProgressClass* p = Velmor_minimal_progress::Progress())
            p->ProgressLongMessage(U16(Kw_texts::_VMLinks));

    // Scan every pair once; a link counts for both words. The clusters are counted by
    // (first row, second row, distance) and made texts at the end.
    std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> pairs;
    // For each row, its partners' plot row numbers counted from 1, with the number of links. The
    // map keeps them in plot order, which later settles ties.
    std::vector<std::map<int32_t, int32_t>> partners(static_cast<size_t>(rows));
    bool completed = true;
    for (int32_t i = 0; i < rows; ++i) {
        if (My_types_mini::global_cancel_state != 0) {
            // A cancel stops the scan only. What was counted up to then still goes through the
            // steps below, but the function returns false and the links do not count as computed.
            completed = false;
            break;
        }
        TPlotArrayPlusPointer& a = work[static_cast<size_t>(i)];
        if (!a.enough_positions) continue;
        if (reporting) {
            if (TProgressClass* p = Velmor_minimal_progress::Progress()) {
                p->OverallPercent(static_cast<int32_t>(int64_t{i} * 100 / rows));
                p->ProgressShortMessage(a.row->data.w.Str());
            }
            My_kpsmall::MyYieldProcess();
        }
        // Starting after i visits each pair of rows once and never pairs a row with itself.
        for (int32_t j = i + 1; j < rows; ++j) {
            if (My_types_mini::global_cancel_state != 0) {
                completed = false;
                break;
            }
            if (reporting && j % 16 == 15 && rows - j > 50)
                showPercent(static_cast<int32_t>(int64_t{j} * 100 / rows));
            My_kpsmall::MyYieldProcess();
            TPlotArrayPlusPointer& b = work[static_cast<size_t>(j)];
            if (!b.enough_positions) continue;
            int32_t count = 0;
            // The first position of b that can still be in reach. It only moves forward as p
            // grows, so b is not searched from its beginning for each p.
            size_t from = 0;
            for (int32_t p : a.positions) {
                // b's positions below p - maxSpan are behind every later p too.
                while (from < b.positions.size() &&
                       int64_t{b.positions[from]} < int64_t{p} - maxSpan)
                    ++from;
                // With a maxSpan of 5 and p at 10, positions below 5 were skipped above and the
                // first one above 15 ends the loop. A q of 7 lies at distance 3 and counts if
                // minSpan is 3 or less.
                for (size_t k = from; k < b.positions.size(); ++k) {
                    const int32_t q = b.positions[k];
                    if (int64_t{q} - p > maxSpan) break;
                    const int64_t d = q > p ? int64_t{q} - p : int64_t{p} - q;
                    if (d < minSpan || d > maxSpan) continue;
                    ++count;
                    // The key puts the word that comes first in the text first. With a at 10 and b
                    // at 7 it is (j, i, 3), so the same two words in opposite order are counted
                    // apart.
                    ++pairs[{p < q ? i : j, p < q ? j : i, static_cast<int32_t>(d)}];
                }
            }
            if (count == 0) continue;
            // Entered on both sides because each pair is visited once; without the second line the
            // later row would lack this partner.
            partners[static_cast<size_t>(i)][j + 1] += count;
            partners[static_cast<size_t>(j)][i + 1] += count;
            a.row->data.link_tokens += count;
            b.row->data.link_tokens += count;
        }
        if (!completed) break;
    }

    // Each row's linked words: partners counted at least min_link_count times, most
    // frequent first (then in plot order).
    for (int32_t i = 0; i < rows; ++i) {
        const TPlotArrayPlusPointer& w = work[static_cast<size_t>(i)];
        if (w.link_row < 0) continue;
        std::vector<TKWLinkEntryLinkedInfoRec> linked;
        for (const auto& [plotRow, count] : partners[static_cast<size_t>(i)])
            if (count >= s.min_link_count) linked.push_back({plotRow, count});
        // The sort has to be stable: partners with equal counts then keep the plot order the map
        // gave them.
        std::stable_sort(linked.begin(), linked.end(),
                         [](const TKWLinkEntryLinkedInfoRec& x,
                            const TKWLinkEntryLinkedInfoRec& y) { return x.freq > y.freq; });
        // The stored link row numbers hold only until rows are removed, so this must be done
        // before the next step.
        fKWLinks->Row(w.link_row)->data.linked_words_info = std::move(linked);
    }

    // Rows with too few linked words go.
    for (int32_t r = fKWLinks->Count() - 1; r >= 0; --r) {
        const TKWLinkEntry* e = fKWLinks->Row(r);
        if (!e ||
            static_cast<int64_t>(e->data.linked_words_info.size()) < int64_t{s.min_linked_words})
            fKWLinks->Remove(r);
    }
    fKWLinks->Pack();
    fKWLinks->SetSortSettingsToDefault(true);
    if (fKWLinks->Count() > 1) fKWLinks->DoASort(-1, 0, fKWLinks->Count() - 1);

    std::map<std::u16string, int32_t> clusters;
    for (const auto& [key, count] : pairs) {
        const auto& [first, second, distance] = key;
        // Different row pairs may give the same cluster text, and their counts are then added
        // together. Counts of 2 and 3 make 5, which passes a minimum of 5 that neither reaches
        // alone, so the minimum is applied after this loop.
        clusters[TKWClusterList::ClusterFormattedByDistance(
            work[static_cast<size_t>(first)].row->data.w.Str(),
            work[static_cast<size_t>(second)].row->data.w.Str(), distance)] += count;
    }
    for (const auto& [cluster, count] : clusters) {
        if (count < s.min_cluster_freq) continue;
        TKWLinkClusterRec c;
        c.cluster = cluster;
        c.freq = count;
        fClusterList->Add(std::make_unique<TKWLinkClusterEntry>(fClusterList.get(), std::move(c)));
    }
    fClusterList->SetSortSettingsToDefault(true);
    if (fClusterList->Count() > 1) fClusterList->DoASort(-1, 0, fClusterList->Count() - 1);
    // After a cancel the lists may hold partial results, and the 0 here marks them as not
    // computed.
    s.links_computed = completed ? 1 : 0;
    showPercent(0);
    return completed;
}
