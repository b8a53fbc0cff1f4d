// The key-words holders the .kws and .kdb targets read into: an empty one, and one that
// shows a key-word list (what a failed read must leave as it was).
#pragma once

#include <memory>

#include "foundation/holder/holder_settings.h"
#include "prominor_stuff/prominor_holder.h"

namespace Fuzz_kw_holders {

using THolder = T_WholeProminorHolder;

inline std::unique_ptr<THolder> Empty() {
    return std::make_unique<THolder>(nullptr, nullptr, nullptr, nullptr);
}

inline std::unique_ptr<THolder> Filled() {
    std::unique_ptr<THolder> h = Empty();
    TTextSettingsRec ts = h->TextSettings();
    Holder_text_settings::SetLCID(ts, 1033);
    h->SetTextSettings(ts);
    h->MainNotes().Add(u"kept note");
    TKeyWordList& kw = *h->KWList();
    kw.KWSettings.min_freq = 3;
    TKeyword_entry_rec r;
    r.freq = 40;
    r.ref_freq = 90;
    r.keyness = 120.5f;
    kw.AddKeyword(r, u"whale");
    TOne_text_stats_rec st;
    st.tokens = 1000;
    st.filename = u"/texts/a.txt";
    kw.fKWStats->AddStats(st);
    return h;
}

}  // namespace Fuzz_kw_holders
