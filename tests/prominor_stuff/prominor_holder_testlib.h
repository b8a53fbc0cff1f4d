// Helpers of the key-words holder tests: a holder filled in every part of its
// results file, its bytes, and reading bytes back into a holder.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/holder/holder_settings.h"
#include "kw_lists_testlib.h"
#include "platform/stream/vm_stream.h"
#include "prominor_stuff/prominor_holder.h"

namespace Prominor_holder_testlib {

inline std::unique_ptr<T_WholeProminorHolder> NewHolder() {
    return std::make_unique<T_WholeProminorHolder>(nullptr, nullptr, nullptr, nullptr);
}

inline TKeyword_entry_rec KeywordRec(int32_t freq, int32_t ref_freq, float keyness, float bic) {
    TKeyword_entry_rec r;
    r.freq = freq;
    r.ref_freq = ref_freq;
    r.keyness = keyness;
    r.BIC = bic;
    r.log_ratio = keyness / 10;
    r.is_negative = keyness < 0 ? 1 : 0;
    r.n_texts = 1;
    r.ref_n_texts = 4;
    return r;
}

inline void AddLink(TKWLinkList& l, std::u16string_view word, int32_t hits,
                    std::vector<TKWLinkEntryLinkedInfoRec> linked) {
    TKWLink_entry_rec d;
    d.w = word;
    d.hits = hits;
    d.linked_words_info = std::move(linked);
    l.Add(std::make_unique<TKWLinkEntry>(&l, std::move(d)));
}

inline void AddCluster(TKWClusterList& l, std::u16string_view cluster, int32_t freq) {
    TKWLinkClusterRec d;
    d.cluster = cluster;
    d.freq = freq;
    l.Add(std::make_unique<TKWLinkClusterEntry>(&l, std::move(d)));
}

// Every part of the tool part holds something: settings, colours, notes, text
// settings, key words with their statistics, clusters, plot rows, links and the
// plot's spare word count. With links false the link and cluster lists stay empty.
inline void Fill(T_WholeProminorHolder& h, bool links = true) {
    TTextSettingsRec ts = h.TextSettings();
    Holder_text_settings::SetLCID(ts, 1033);
    Holder_text_settings::SetLanguageName(ts, u"English");
    ts.SetTextLimit(0x01020304);
    h.SetTextSettings(ts);
    h.SetVMBaseListsLCIDToTextSettingsLCID();
    for (size_t i = 0; i < h.VestigialSpare().size(); ++i)
        h.VestigialSpare()[i] = static_cast<uint8_t>(i);
    h.MainNotes().Add(u"key words of a.txt");
    h.MainNotes().Add(u"\tsecond line");

    TKeyWordList& kw = *h.KWList();
    kw.SetUnicode(true);
    TVM_prominor_settings_type32& s = kw.KWSettings;
    s.max_p_value = 0.001f;
    s.min_freq = 3;
    s.max_wanted = 500;
    s.min_link_span = 1;
    s.max_link_span = 5;
    s.plots_computed = 1;
    s.links_computed = 1;
    s.SetSourceName(u"/texts/a.txt");
    s.SetReferenceName(u"/lists/bnc.lst");
    std::memcpy(s.language_part, ts.bytes.data(), TTextSettingsRec::kLanguagePartSize);
    kw.AddKeyword(KeywordRec(40, 90, 120.5f, 80.25f), u"whale");
    kw.AddKeyword(KeywordRec(22, 10, 60.0f, 30.0f), u"Ahab");
    kw.AddKeyword(KeywordRec(2, 900, -45.0f, 12.0f), u"the");
    TOne_text_stats_rec st;
    st.tokens = 1000;
    st.types = 300;
    st.filename = u"/texts/a.txt";
    kw.fKWStats->AddStats(st);
    kw.fKWStats->Overall_stats.tokens = 1000;

    TKWPlotList& plots = *h.Plots();
    Kw_lists_testlib::AddPlotRow(plots, u"whale", 120.5f, 0.75f, {10, 200, 700}, 1, 1);
    Kw_lists_testlib::AddPlotRow(plots, u"Ahab", 60.0f, 0.5f, {13, 650}, 1, 2);
    plots.Overall_PlotEntry->PlotPositions()->Add(10);
    plots.spare_words_in_the_file = 1234;
    plots.reliable_Kwlink_numbers = true;
    if (!links) return;
    AddLink(*h.KWLinks(), u"whale", 3, {{2, 1}});
    AddLink(*h.KWLinks(), u"Ahab", 2, {{1, 1}});
    AddCluster(*h.ClusterList(), u"whale [..] Ahab", 1);
}

// The header and the holder, as a ".kws" file holds them.
inline std::vector<uint8_t> KwsBytes(T_WholeProminorHolder& h) {
    TVMMemoryStream s;
    EXPECT_TRUE(h.StartSaveToFile(s, u"a.kws", 600, 800, 96));
    EXPECT_TRUE(h.SaveToStream(s)) << h.LastError();
    return s.Data();
}

// Reads bytes as ReadWholeFromFile does after opening a file.
inline bool ReadKws(T_WholeProminorHolder& h, const std::vector<uint8_t>& bytes) {
    TVMBorrowedStream s(bytes.data(), bytes.size());
    s.fName = "a.kws";
    if (!h.StartReadFromStream(s)) return false;
    return h.ReadWholeFromStream(s);
}

}  // namespace Prominor_holder_testlib
