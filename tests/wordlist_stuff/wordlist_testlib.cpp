/*
 * Builds word lists row by row in the order given, so the index in a test's table is the list row,
 * and turns lists into plain words, or into bytes that can be loaded into a fresh list.
 */
#include "wordlist_testlib.h"

#include "platform/text/utf.h"

std::unique_ptr<TVMWordList> MakeWordList(const std::vector<TRow>& rows, TVMBaseHolder* holder,
                                          TVelmorianList type) {
    auto list = std::make_unique<TVMWordList>(holder, nullptr, 7, type);
    for (const TRow& r : rows)
        list->AddWord(U16(r.word), r.freq, r.texts, r.dispersion, U16(r.prefix), U16(r.suffix));
    return list;
}

std::vector<std::string> Words(const TVMWordList& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TWordlistEntry* e = list.WordlistEntry(i);
        out.push_back(U16ToUtf8(e->GetAWordPlusAffixesAsString(i, TVMWordList::kColWord)));
    }
    return out;
}

std::vector<uint8_t> Saved(TVMWordList& list) {
    TVMMemoryStream s;
    // A failed save gives no bytes rather than the part written so far.
    if (!list.SaveToStream(s)) return {};
    return s.Data();
}

std::unique_ptr<TVMWordList> ReadBack(const std::vector<uint8_t>& bytes, TVMBaseHolder* holder) {
    auto list = std::make_unique<TVMWordList>(holder, nullptr, 7, kListTypeWordlist);
    TVMMemoryStream s(bytes);
    if (!list->ReadFromStream(s)) return nullptr;
    return list;
}
