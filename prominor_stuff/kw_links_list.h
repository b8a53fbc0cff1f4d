// TKWLinkList: the key-word links of a text: one row (TKWLinkEntry) per key word that
// takes part, with its hits and the key words linked to it (each a 1-based row number
// of the plot list and how often the two occur within the link span). A younger
// sister of the holder's key-word list; refers to the holder's plot list (not owned),
// whose reliable_Kwlink_numbers decides how stored rows are read.
//
// Columns: 0 N, 1 key word, 2 number of linked words, 3 hits, 4 the linked words;
// 5 and above Set and computed columns.
// Stream: docs/formats/plot-lists.md ("Link list").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/lists/list_sisters.h"
#include "platform/list_framework/vm_pointer_string.h"

class TKWPlotList;

struct TKWLinkEntryLinkedInfoRec {
    int32_t link_wordtype_nums_1based = 0;  // the linked key word: a plot list row, from 1
    int32_t freq = 0;                       // how often the two occur within the span
    bool operator==(const TKWLinkEntryLinkedInfoRec&) const = default;
};

struct TKWLink_entry_rec {
    int32_t hits = 0;  // the key word's hits in the text
    TVMPointerString w;
    std::vector<TKWLinkEntryLinkedInfoRec> linked_words_info;
};

class TKWLinkEntry : public TVMBaseListObject {
public:
    explicit TKWLinkEntry(TVMBaseDataClass* AParent) : TVMBaseListObject(AParent) {}
    TKWLinkEntry(TVMBaseDataClass* AParent, TKWLink_entry_rec d)
        : TVMBaseListObject(AParent), data(std::move(d)) {}
    ~TKWLinkEntry() override;

    // ---- virtual operations supplied, in slot order ----
    void ZeroTheDataRec() override;  // the base's, then a zero record
    void ConvertEntryToUnicode(int32_t codePage) override;
    // Column 1 the word; other columns empty.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    // Column 1 replaces the word; other columns the base's.
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    // int32 hits; the word; int32 n; the n linked words: (number, freq) pairs when the
    // plot list's numbers are reliable (or there is no plot list), else the older
    // layout (n numbers, then n counts when the stored hits are negative). hits is
    // kept as its absolute value. False on a short or damaged stream (row unchanged).
    bool ReadFromStream(TVMStream& Stream) override;
    // int32 -|hits|; the word; int32 n; n (number, freq) pairs.
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override;
    int32_t MainWordLength() const override;

    TKWLink_entry_rec data;

private:
    bool familyIsUnicode() const;
    bool plotNumbersReliable() const;
};

class TKWLinkList : public TVMYoungerSister {
public:
    static constexpr int32_t kColWord = 1;
    static constexpr int32_t kColLinkedCount = 2;
    static constexpr int32_t kColHits = 3;
    static constexpr int32_t kColLinkedWords = 4;
    static constexpr int32_t kStandardColumns = 5;
    // Sort keys (HeaderColumnToSortNeeded).
    static constexpr int32_t kKeyWord = 0;
    static constexpr int32_t kKeyHits = 1;
    static constexpr int32_t kKeyLinkedCount = 2;
    static constexpr int32_t kKeyFirstLinkedWord = 3;
    static constexpr int32_t kKeyCategory = 4;

    // A younger sister of AKWList (the holder's key-word list) with the current tool's
    // signature, list type 18, grid kind 17; aPlots is the holder's plot list (not
    // owned, may be null); the standard headings; default sort.
    TKWLinkList(TVMBaseHolder* APatrao, TVMEldestSister* AKWList, TKWPlotList* aPlots);
    ~TKWLinkList() override;

    // ======== virtual operations supplied ========
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    double NumericalData(int32_t ACol, int32_t ARow) override;
    // The list stream; when the plot list's numbers are not reliable every row's linked
    // words are emptied.
    bool ReadFromStream(TVMStream& Stream) override;
    // The comparison by column: 1 the word, 2 the number of linked words, 3 hits, 4 the
    // first linked word's text (case ignored); Set columns by category. The pivot of a
    // search (SetBase, the framework's) gives its values through the same comparison.
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    // The framework's defaults, then level 0 on the word.
    void SetSortSettingsToDefault(bool clearing) override;

    // A copy of row ARow's record (a zero record outside the list).
    TKWLink_entry_rec LinkData(int32_t ARow) const;
    TKWLinkEntry* Row(int32_t i) const { return static_cast<TKWLinkEntry*>(Get(i)); }
    // The words of the plot rows that row ARow's linked words name, joined by ",".
    std::u16string LinkedWordsText(int32_t ARow) const;
    TKWPlotList* Plots() const { return fPlots; }
    // Whether stored linked-word numbers can be read as plot rows: true without a plot
    // list, else the plot list's reliable_Kwlink_numbers.
    bool PlotNumbersReliable() const;

    static TGridHeaderList BaseGridHeadings();

    bool links_limit_reached = false;

private:
    std::u16string firstLinkedWord(const TKWLinkEntry& e) const;

    TKWPlotList* fPlots;
};
