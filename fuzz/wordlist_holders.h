// The word-list holders the word-list and text-index targets read into: an empty one,
// and one that shows a word list with its statistics, notes and locale (what a failed
// read must leave as it was).
#pragma once

#include <memory>

#include "foundation/holder/holder_settings.h"
#include "foundation/lists/stats_list.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace Fuzz_wordlist_holders {

using THolder = T_WholeWordlistHolder;

inline std::unique_ptr<THolder> Empty() {
    return std::make_unique<THolder>(nullptr, nullptr, nullptr, nullptr);
}

inline std::unique_ptr<THolder> Filled() {
    std::unique_ptr<THolder> h = Empty();
    TVMWordList& w = *h->GetWordList(kListTypeWordlist);
    w.AddWord(u"cat", 3, 1, 0.25f, u"<N>");
    w.AddWord(u"the", 10, 2, 0.5f);
    w.DoAnyFreqSorting();
    TOne_text_stats_rec r;
    r.filename = u"/corpus/a.txt";
    r.tokens = 13;
    h->StatsList()->AddStats(r);
    h->MainNotes().Add(u"kept note");
    TTextSettingsRec ts = h->TextSettings();
    Holder_text_settings::SetLCID(ts, 1033);
    h->SetTextSettings(ts);
    return h;
}

}  // namespace Fuzz_wordlist_holders
