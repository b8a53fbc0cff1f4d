// TVMWordList: the rows of a text index, and the lemmas checked against one.
#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <set>
#include <utility>
#include <vector>

#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/lem_match_stop_lists.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_indexer.h"

namespace {
// The forms joined under a row, when it heads any.
const std::vector<TVMJoinedForm>* joinsOf(const TWordlistEntry& e) {
    // Null for a row that is itself joined to another head, even if it has a join list, and null
    // for an empty list; callers can take a non-null answer as a head with at least one form.
    if (e.JoinedElsewhere()) return nullptr;
    const std::vector<TVMJoinedForm>* joins = e.OwnJoinlist();
    return joins && !joins->empty() ? joins : nullptr;
}
}  // namespace

// Cuts the cluster part out of the index settings block obtained from Velbuf, starting at
// TIndexHandler::kClusterSettings; the size of the result record sets how many bytes are taken.
TWordClusterSettingsRec TVMWordList::LibraryClusterSettings() {
    TWordlistIndexSettingsRec b;
    Velbuf::GetWordlistIndexSettings(b);
    TWordClusterSettingsRec c;
    std::copy_n(b.bytes.begin() + TIndexHandler::kClusterSettings, c.bytes.size(), c.bytes.begin());
    return c;
}

// Adds one row per type and does not empty the list first, which is up to the caller. Words in a
// stop list in use are left out, so row positions can differ from type numbers: 5 types with one
// stopped give 4 rows.
bool TVMWordList::LoadedIndexData(TIndexHandler& DataSource,
                                  const TWordClusterSettingsRec& AClusterSettings,
                                  int32_t /*aCodepage*/) {
    fClusterSettings = AClusterSettings;
    ResetFrequencyRange(INT32_MAX, 0);
    IWordlistHolderLink* link = HolderLink();
    const TLemMatchStopRelHolder* lists = link ? link->LemMatchStopLists() : nullptr;
    const bool stops = lists && link->UsesStopList();
    DataSource.TypeIndexTree->EachInNumberOrder([&](const TIndexTypeRec& r) {
        if (stops && lists->InStoplist(r.w)) return;
        AddWord(r.w, r.freq, r.n_texts);
    });
    return true;
}

void TVMWordList::CopyLemmasToIndex(TIndexHandler& anIndex) {
    const bool unicode = anIndex.IndexIsUnicode();
    for (int32_t i = 0; i < Count(); ++i) {
        const TWordlistEntry* e = WordlistEntry(i);
        const std::vector<TVMJoinedForm>* joins = e ? joinsOf(*e) : nullptr;
        if (!joins) continue;
        // The head goes in before its forms: AddVariantToExtras is given no head, so the order of
        // calls is what ties a form to its head.
        anIndex.AddHeadWordToExtras(e->MainWordOnly(), unicode);
        for (const TVMJoinedForm& j : *joins) {
            anIndex.AddVariantToExtras(j.form->MainWordOnly(), unicode);
        }
        My_kpsmall::MyYieldProcess();
    }
}

// Recounts how many texts each head and its joined forms occur in, using an index opened for
// reading. It refuses while the holder has an index open; loading another would switch the holder
// to that index's text settings.
bool TVMWordList::CheckLemmasForConsistency(const std::u16string& anIndexName) {
    IWordlistHolderLink* link = HolderLink();
    if (link && link->HasIndexOpen()) return false;
    auto* holder = dynamic_cast<TVelmorianholder*>(Patrao());
    TIndexHandler index(holder, nullptr, nullptr, anIndexName, kIndexRead);
    try {
        if (!index.fOk || !index.LoadedTheFiles()) return false;
    } catch (const std::exception&) {
        return false;  // a damaged index: the rows stay as they are
    }
    // Every head's count first: a chain that cannot be followed changes no row.
    std::vector<std::pair<TWordlistEntry*, int32_t>> counted;
    try {
        for (int32_t i = 0; i < Count(); ++i) {
            TWordlistEntry* e = WordlistEntry(i);
            const std::vector<TVMJoinedForm>* joins = e ? joinsOf(*e) : nullptr;
            if (!joins) continue;
            // A set of text numbers counts each text once: a head in texts 1 and 2 with a form in
            // 2 and 3 gives 3, where adding the two counts would give 4.
            std::set<int32_t> texts;
            auto addTexts = [&](const std::u16string& w) {
                for (const TTokenAndPlaceRec& p : index.ListOfAllContextsToAWord(w))
                    texts.insert(p.data.file_number);
            };
            addTexts(e->MainWordOnly());
            for (const TVMJoinedForm& j : *joins) addTexts(j.form->MainWordOnly());
            counted.emplace_back(e, static_cast<int32_t>(texts.size()));
            My_kpsmall::MyYieldProcess();
        }
    } catch (const std::exception&) {
        return false;
    }
    for (auto& [e, texts] : counted) {
        e->data.n_texts = texts;
        e->data.dispersion = std::fabs(e->data.dispersion);
    }
    StoredListInfo().SetHasDispersionData(true);
    return true;
}
