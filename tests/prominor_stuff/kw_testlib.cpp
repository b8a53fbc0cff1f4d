#include "kw_testlib.h"

#include <cstring>

#include "platform/text/utf.h"

std::unique_ptr<TVMWordList> MakeSortedWordList(const std::vector<TKWRow>& rows, bool affixes) {
    auto list = std::make_unique<TVMWordList>(nullptr, nullptr, 7, kListTypeWordlist);
    for (const TKWRow& r : rows) list->AddWord(U16(r.word), r.freq, r.texts, 0, U16(r.prefix), U16(r.suffix));
    list->StoredListInfo().SetHasAffixes(affixes);
    list->DoAlphabeticalAscendingSort();
    return list;
}

std::unique_ptr<TKeyWordList> MakeKeyWordList() {
    return std::make_unique<TKeyWordList>(nullptr, &EntryClassOf<TKeyWordEntry>, 7);
}

void SetComparisonSettings(TVM_prominor_settings_type32& s, int32_t textTokens, int32_t refTokens,
                           float maxP) {
    std::memset(&s, 0, sizeof s);
    s.text_tokens = textTokens;
    s.ref_tokens = refTokens;
    s.text_files = 1;
    s.ref_files = 1;
    s.max_p_value = maxP;
    s.min_freq = 2;
    s.max_wanted = 500;
    s.min_texts_percent = 0;
    s.min_log_ratio = 0;
    s.min_bic = 0;
}

std::vector<std::string> KeyWords(const TKeyWordList& kw) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < kw.Count(); ++i) out.push_back(U16ToUtf8(kw.GetKWAsString(i)));
    return out;
}

const TKeyword_entry_rec* FindKeyWord(const TKeyWordList& kw, const char* word) {
    for (int32_t i = 0; i < kw.Count(); ++i)
        if (const TKeyWordEntry* e = kw.Entry(i); e && U16ToUtf8(e->MainWordOnly()) == word) return &e->data();
    return nullptr;
}
