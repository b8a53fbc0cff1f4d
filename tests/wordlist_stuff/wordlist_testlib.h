// Helpers of the word-list tests: a holder that answers the word list's questions
// from its fields, and short ways to make lists and read their rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/list_framework/vm_base_holder.h"
#include "platform/stream/vm_stream.h"
#include "wordlist_stuff/wordlist.h"

class TFakeWordlistHolder : public TVMBaseHolder, public IWordlistHolderLink {
public:
    int32_t StatisticsTextCount() const override { return text_count; }
    int64_t StatisticsOverallTokens() const override { return overall_tokens; }
    void SetTokensUsedInWordlist(int64_t n) override { tokens_used = n; }
    void TakeImportedStatistics(const TWordlistImportStats& s) override { imported = s; }
    TWordlistSettingsRec WordlistSettings() const override { return settings; }
    void SwitchOnWordlistTagTreatment() override { tag_treatment_on = true; }
    void AddNote(const std::u16string& n) override { notes.push_back(n); }
    int32_t RelativeEntropyBasis() const override { return 0; }

    int32_t text_count = -1;
    int64_t overall_tokens = 0;
    int64_t tokens_used = -1;
    TWordlistImportStats imported;
    TWordlistSettingsRec settings;
    bool tag_treatment_on = false;
    std::vector<std::u16string> notes;
};

struct TRow {
    const char* word;
    int32_t freq;
    int32_t texts = 1;
    float dispersion = 0;
    const char* prefix = "";
    const char* suffix = "";
};

std::unique_ptr<TVMWordList> MakeWordList(const std::vector<TRow>& rows,
                                          TVMBaseHolder* holder = nullptr,
                                          TVelmorianList type = kListTypeWordlist);
// The rows' words (prefix + word + suffix) in list order.
std::vector<std::string> Words(const TVMWordList& list);
std::vector<uint8_t> Saved(TVMWordList& list);
// A fresh list of the same type read from bytes; null when the read failed.
std::unique_ptr<TVMWordList> ReadBack(const std::vector<uint8_t>& bytes,
                                      TVMBaseHolder* holder = nullptr);
