/*
 * Builds a request for the concordancer from chosen grid rows and sends it. AskConcordancer first
 * settles which texts to search and checks that they exist, then turns each row into a search item
 * whose hit count comes from the field that suits the grid kind. For the two database grids it
 * also collects the text numbers of the rows and at the end narrows the source texts to those. The
 * caller's request object carries all of this and is emptied first.
 */
#include "prominor_stuff/prominor_quindle_request.h"

#include <algorithm>
#include <memory>
#include <set>

#include "concordance/communicate_with_quindle.h"
#include "concordance/quindle_filenames.h"
#include "foundation/lists/stats_list.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "prominor_stuff/kw_link_clusters_list.h"
#include "prominor_stuff/kw_links_list.h"
#include "prominor_stuff/kw_plot_entry.h"
#include "prominor_stuff/kwdb_associates.h"
#include "prominor_stuff/kwdb_entry.h"
#include "prominor_stuff/kwdb_list.h"
#include "prominor_stuff/prominor_holder.h"
#include "wordlist_stuff/keyword_list.h"

namespace Prominor_quindle_request {
namespace {

TQuindleInfoRec itemOf(const TVMBaseListObject& e, int32_t instances, int32_t texts) {
    TQuindleInfoRec r;
    r.fixed.instances_to_find = instances;
    r.fixed.n_texts_to_get = texts;
    // The order is prefix, word, suffix. The cluster branch of AskConcordancer relies on the word
    // being at index 1.
    r.word_details = {e.MainWordPrefix(), e.MainWordOnly(), e.MainWordSuffix()};
    return r;
}

bool anyWord(const TQuindleInfoRec& r) {
    return std::any_of(r.word_details.begin(), r.word_details.end(),
                       [](const std::u16string& s) { return !s.empty(); });
}

// A statistics list of the rows of `from` named by 1-based numbers.
std::unique_ptr<TVMStatsList> statsOfTexts(const TVMStatsList& from,
                                           const std::set<int32_t>& numbers) {
    auto list = std::make_unique<TVMStatsList>(
        nullptr, kListTypeStatistics, kGridStatistics, &EntryClassOf<TVMBaseStatsEntry>,
        My_types::CurrentSignature(My_types_mini::current_tool_var));
    // A set gives each text once and in ascending order, however many rows named it. Numbers {2,
    // 5} pick rows 1 and 4 of the source list, and a number without an entry is skipped.
    for (int32_t n : numbers)
        if (const TVMBaseStatsEntry* e = from.Entry(n - 1)) list->AddStats(e->GetDataFormatted());
    return list;
}

}  // namespace

bool AskConcordancer(T_WholeProminorHolder& holder, TTellQuindleList& request,
                     TVMBaseLemmaMatchCapableList& gridList, TGrid_alternatives kind,
                     const std::vector<int32_t>& rows) {
    TKeyWordList* kw = holder.KWList();
    // The key-word list and its texts are required for the database grids too, although those
    // prefer the database's own file list.
    if (!kw || !kw->fKWStats) return false;
    request.Clear();
    request.SetSourceTexts(nullptr);
    request.ResetInclusions();
    const bool database = kind == kGridKWDatabase || kind == kGridKWDBAssociates;
    TVMStatsList* texts = kw->fKWStats.get();
    // The database's file list replaces the key-word list's texts, because the file numbers
    // gathered below are positions in that list.
    if (database && holder.KWDBList()) texts = holder.KWDBList()->fStatsFileList;
    request.SetSourceTexts(texts);
    // The check covers the whole list of texts, before a database request is narrowed to the texts
    // of the chosen rows.
    if (request.CheckWhetherAllFilesExist() <= 0) return false;

    std::set<int32_t> databaseTexts;
    for (int32_t row : rows) {
        const TVMBaseListObject* e = gridList.Get(row);
        if (!e) continue;
        request.inclusions.include_stats = texts != nullptr;
        // Both counts start at 0, and a branch below fills in what its entry type offers. A row of
        // another kind keeps the zeros.
        TQuindleInfoRec item = itemOf(*e, 0, 0);
        if (kind == kGridKeyWords) {
            if (const auto* joined = e->OwnJoinlist()) {
                // Each joined form becomes an item of its own with its own frequency and number of
                // texts, and the row itself still follows as one more item after the loop. A key
                // word with two usable joined forms therefore gives three items.
                for (const TVMJoinedForm& j : *joined) {
                    if (!j.form || j.form->MainWordOnly().empty()) continue;
                    request.AddItem(
                        itemOf(*j.form, j.form->MainWordFrequency(), j.form->MainNTexts()));
                    if (Vm_log::global_keeping_log)
                        Vm_log::AddToLog(
                            Vm_format::Format("adding lemma variant %s", j.form->MainWordOnly()));
                }
                item.fixed.n_texts_to_get = e->MainNTexts();
            }
            item.fixed.instances_to_find = e->MainWordFrequency();
        } else if (kind == kGridKWDatabase) {
            const auto* entry = dynamic_cast<const TKWDBEntry*>(e);
            item.fixed.instances_to_find = e->MainWordFrequency();
            // The numbers go into one set shared by all chosen rows, so the request covers every
            // text that at least one of them names.
            if (entry)
                databaseTexts.insert(entry->data().KWDB_file_numbers_1Based.begin(),
                                     entry->data().KWDB_file_numbers_1Based.end());
        } else if (kind == kGridKWDBAssociates) {
            // An associate row gives no expected number of hits here, so the item is sent without
            // a limit.
            item.fixed.instances_to_find = kNoInstanceLimit;
            if (const auto* a = dynamic_cast<const TKWDBAssociateEntry*>(e))
                databaseTexts.insert(a->data.linked_file_numbers.begin(),
                                     a->data.linked_file_numbers.end());
        } else if (kind == kGridLinkClusters) {
            // The cluster's text is replaced by the search-word form that ClusterAsConcordanceSW
            // makes of it. The prefix and suffix stay as itemOf read them.
            item.word_details[1] = TKWClusterList::ClusterAsConcordanceSW(e->MainWordOnly());
            if (const auto* c = dynamic_cast<const TKWLinkClusterEntry*>(e))
                item.fixed.instances_to_find = c->data.freq;
        } else if (kind == kGridPlot) {
            if (const auto* p = dynamic_cast<const TKWPlotEntry*>(e))
                item.fixed.instances_to_find = p->data.hits;
        } else if (kind == kGridLinks) {
            if (const auto* l = dynamic_cast<const TKWLinkEntry*>(e))
                item.fixed.instances_to_find = l->data.hits;
        }
        // A row with no text in any of its three parts is dropped, as it would give nothing to
        // search for.
        if (anyWord(item)) request.AddItem(std::move(item));
    }
    // This has to wait until the loop has seen all rows. The new list is handed to the request,
    // which owns it from then on, and replaces the full list set earlier.
    if (database && texts) request.TakeSourceTexts(statsOfTexts(*texts, databaseTexts));
    return Communicate_with_quindle::SendRequest(request, &holder.TextSettings());
}

}  // namespace Prominor_quindle_request
