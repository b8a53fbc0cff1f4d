// Helpers of the key-words database tests: key-word lists of one text made in memory,
// a database over its own statistics list, and the database settings of the settings
// library.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/stats_list.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "prominor_stuff/kwdb_list.h"
#include "wordlist_stuff/keyword_list.h"

namespace Kwdb_testlib {

struct TKey {
    const char16_t* word;
    int32_t freq;
    bool negative = false;
    const char16_t* prefix = u"";
};

inline std::unique_ptr<TVMStatsList> NewStats() {
    return std::make_unique<TVMStatsList>(
        nullptr, kListTypeFilenames, kGridFilenames, &EntryClassOf<TVMBaseStatsEntry>,
        My_types::CurrentSignature(My_types_mini::current_tool_var));
}

// A key-word list of one text (its statistics row names the text) with these rows.
inline std::unique_ptr<TKeyWordList> KeyWords(const std::u16string& text,
                                              const std::vector<TKey>& keys) {
    auto kw = std::make_unique<TKeyWordList>(nullptr, &EntryClassOf<TKeyWordEntry>,
                                             My_types::CurrentSignature(kToolProminor));
    for (const TKey& k : keys) {
        TKeyword_entry_rec r;
        r.freq = k.freq;
        r.keyness = k.negative ? -10.0f : 10.0f;
        r.is_negative = k.negative ? 1 : 0;
        r.n_texts = 1;
        kw->AddKeyword(r, k.word, k.prefix);
    }
    TOne_text_stats_rec st;
    st.tokens = 1000;
    st.filename = text;
    kw->fKWStats->AddStats(st);
    return kw;
}

inline void SetDatabaseSettings(int32_t min_texts, int32_t min_KWs_per_text = 0) {
    TKeyWord_Database_settings s;
    s.min_texts = min_texts;
    s.min_KWs_per_text = min_KWs_per_text;
    s.min_associate_texts = 2;
    s.max_associates = 20;
    s.associate_procedure = 4;
    s.min_strength = 1.5f;
    Velbuf::SetProminorDatabaseSettings(Kwdb_settings::ToBytes(s));
}

// A database on its own statistics list (the list outlives the database).
struct TDatabase {
    std::unique_ptr<TVMStatsList> stats = NewStats();
    std::unique_ptr<TKWDBList> db = std::make_unique<TKWDBList>(nullptr, stats.get());
};

// Builds a database of these lists, each one text ("t1", "t2", ...).
inline void Build(TDatabase& d, const std::vector<std::vector<TKey>>& lists) {
    d.db->BeganTheDatabase();
    int n = 0;
    for (const std::vector<TKey>& keys : lists) {
        const std::u16string name = u"/texts/t" + std::u16string(1, char16_t(u'1' + n++));
        std::unique_ptr<TKeyWordList> kw = KeyWords(name, keys);
        d.db->AddToDatabase(*kw, name);
    }
    d.db->FinishedTheDatabase(d.db->database_total_text_files);
}

// The row of word w, or null.
inline const TKWDBEntry* RowOf(const TKWDBList& db, const std::u16string& w) {
    for (int32_t i = 0; i < db.Count(); ++i)
        if (db.Row(i)->MainWordOnly() == w) return db.Row(i);
    return nullptr;
}

}  // namespace Kwdb_testlib
