/*
 * Builds in memory the inputs of a key-word comparison and reads its result back as plain words
 * and records. A text side joins a sorted word list with its statistics. Thresholds go either
 * straight into a settings record or into the settings Velbuf holds for the current tool; the
 * second way changes shared state, which stays until it is set again. The holder ties a key-word
 * list to the base holder, so that one save writes both.
 */
#include "kw_testlib.h"

#include <cstring>

#include "platform/text/utf.h"

std::unique_ptr<TVMWordList> MakeSortedWordList(const std::vector<TKWRow>& rows, bool affixes) {
    auto list = std::make_unique<TVMWordList>(nullptr, nullptr, 7, kListTypeWordlist);
    // Rows go in as the caller gives them and are sorted only at the end, so a test may list its
    // words in any order. Prefix and suffix are passed on even when affixes is false.
    for (const TKWRow& r : rows)
        list->AddWord(U16(r.word), r.freq, r.texts, 0, U16(r.prefix), U16(r.suffix));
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

// Gives the first match from the top, or null. The record belongs to the entry, so the pointer is
// good only while kw keeps that entry.
const TKeyword_entry_rec* FindKeyWord(const TKeyWordList& kw, const char* word) {
    for (int32_t i = 0; i < kw.Count(); ++i)
        if (const TKeyWordEntry* e = kw.Entry(i); e && U16ToUtf8(e->MainWordOnly()) == word)
            return &e->data();
    return nullptr;
}

#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"

std::unique_ptr<TVMStatsList> MakeStats(const std::vector<std::string>& names, int32_t tokens) {
    auto stats =
        std::make_unique<TVMStatsList>(nullptr, kListTypeStatistics, kGridStatistics, nullptr, 7);
    for (const std::string& n : names) {
        TOne_text_stats_rec r;
        r.filename = U16(n);
        // Integer division drops the remainder: 10 tokens over 3 names gives 3 each, while the
        // overall count below stays 10.
        r.tokens = names.empty() ? 0 : tokens / static_cast<int32_t>(names.size());
        r.date = 2460000;
        stats->AddStats(r);
    }
    stats->Overall_stats.tokens = tokens;
    return stats;
}

std::unique_ptr<Kw_compare::TKWWordListSide> MakeSide(const std::vector<TKWRow>& rows,
                                                      const std::vector<std::string>& names,
                                                      int32_t tokens) {
    return std::make_unique<Kw_compare::TKWWordListSide>(MakeSortedWordList(rows),
                                                         MakeStats(names, tokens));
}

namespace {
TTextSettingsRec currentTextSettings() {
    TTextSettingsRec t;
    Velbuf::GetTextSettings(t);
    return t;
}
}  // namespace

TKWTestHolder::TKWTestHolder()
    : TVelmorianholder(nullptr, nullptr, currentTextSettings(), nullptr, nullptr),
      kw(std::make_unique<TKeyWordList>(this, &EntryClassOf<TKeyWordEntry>, 7)) {
    MainFile.list_type = kListTypeKeyWords;
}

bool TKWTestHolder::SaveToStream(TVMStream& Stream) {
    // The base gets the list's count before it saves. The settings come next and the list last,
    // and a failed step stops those after it.
    SetVelmorianHolderMainListCount(kw->Count());
    if (!TVelmorianholder::SaveToStream(Stream)) return false;
    return KWSettingsSaved(Stream, kw->KWSettings) && kw->SaveToStream(Stream);
}

void SetUserSettings(float maxP, int16_t minFreq, int32_t maxWanted, float minTextsPercent) {
    TVM_prominor_settings_type32 s;
    // Reading the current record first keeps the fields that are not set here.
    Velbuf::GetProminorSettings(My_types_mini::current_tool_var, s);
    s.max_p_value = maxP;
    s.min_freq = minFreq;
    s.max_wanted = maxWanted;
    s.min_texts_percent = minTextsPercent;
    s.min_log_ratio = 0;
    s.min_bic = 0;
    s.negatives_excluded = 0;
    Velbuf::SetProminorSettings(My_types_mini::current_tool_var, s);
}
