// IWordlistHolderLink: what a word list asks of the holder it belongs to (the
// word-list holder implements it beside its holder base). A word list finds it by
// cross-casting its holder (TVMWordList::HolderLink); a list without such a holder,
// or with none, takes the defaults below. Each operation is a question or a small
// change of the holder's own lists; none may call back into the word list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/list_framework/vm_grid_data.h"
#include "platform/settings/settings_records.h"

class TLemMatchStopRelHolder;

// The statistics of a list imported from a string list (ImportDataFromStringList),
// for the holder's overall statistics record.
struct TWordlistImportStats {
    std::array<int32_t, 51> words_by_length{};  // frequency added at each length 0 to 50
    float mean_word_length = 0;                 // the summed lengths over the total
    int32_t types = 0;                          // rows made
    int64_t tokens = 0;                         // the total of the import
    std::u16string file_name;                   // the overall row's label
    int32_t stoplist_types = 0;                 // removed by the stop list, when it ran
    int32_t stoplist_tokens = 0;
    std::array<int32_t, 51> stoplist_lengths{};
};

class IWordlistHolderLink {
public:
    virtual ~IWordlistHolderLink() = default;

    // ---- the holder's statistics list ----
    // The number of texts in the statistics list; -1 when there is none.
    virtual int32_t StatisticsTextCount() const { return -1; }
    // The overall running words of the statistics; 0 or less when unknown.
    virtual int64_t StatisticsOverallTokens() const { return 0; }
    // Stores the tokens used in the word list (RecomputeTokens).
    virtual void SetTokensUsedInWordlist(int64_t) {}
    // The overall statistics of an imported list. A holder with a statistics list
    // adds the length counts to its overall record, sets the mean word length, the
    // types, the tokens and the overall file name, finishes the standard deviations
    // and passes the stop-list counts on (TVMStatsList::SetStopListInfo).
    virtual void TakeImportedStatistics(const TWordlistImportStats&) {}

    // ---- the holder's settings and state ----
    // The word-list settings the holder was made with (the library's by default).
    virtual TWordlistSettingsRec WordlistSettings() const;
    // A text index is open.
    virtual bool HasIndexOpen() const { return false; }
    // The relative-entropy basis of the lemma columns.
    virtual int32_t RelativeEntropyBasis() const { return 0; }
    // The language name of the holder's text settings (for notes and messages).
    virtual std::u16string LanguageName() const { return {}; }
    // The loaded lemma, match and stop lists; null when the holder has none.
    virtual const TLemMatchStopRelHolder* LemMatchStopLists() const { return nullptr; }
    // Whether the holder uses a lemma or stop list while making word lists.
    virtual bool UsesLemmaList() const { return false; }
    virtual bool UsesStopList() const { return false; }

    // ---- changes ----
    // Rows carry affixes: the holder's word-list tag treatment is switched on.
    virtual void SwitchOnWordlistTagTreatment() {}
    virtual void AddNote(const std::u16string&) {}
    // How the word of a cell shows its prefix and suffix (the holder's tag settings).
    // Default: prefix and suffix as they are.
    virtual void ShowAffixes(TGrid_data_rec&) const {}
};
