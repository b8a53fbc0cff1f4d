// The associates of a key-words database row: TKWDBAssociateList is a younger sister of
// the database (TKWDBList); each row (TKWDBAssociateEntry) names another database word
// by its index in the database's BaseWords, the texts the two share and the strength
// of their association. Every database row owns one such list; the database owns one
// more for display (fShowingAssociatesList). TKWDBClumpsList is the clumps list the
// database owns (nothing fills it; clumps show through the rows' related clusters).
//
// Columns: 0 N, 1 the other word, 2 strength, 3 shared texts, 4 shared texts as a share
// of the chosen row's texts, 5 Set; 6 and above computed columns.
// Stream: docs/formats/kdb-file.md ("Associates list").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/lists/list_sisters.h"
#include "platform/runtime/streamable_stringlist.h"

class TKWDBList;
class TKWDBAssociateList;

constexpr TGrid_alternatives kGridKWDBAssociates = 13;
constexpr TGrid_alternatives kGridKWDBClumps = 15;
constexpr TVelmorianList kListTypeClumps = 16;

struct TKWDBAssociate_rec {
    int32_t parent_base_word_entry_number = 0;  // the other word: its index in BaseWords
    int32_t n_text_files = 0;                   // texts the two words share
    float association_strength = 0;
    std::vector<int32_t> linked_file_numbers;  // the shared texts (database numbers), ascending
    bool operator==(const TKWDBAssociate_rec&) const = default;
};

// The record of a database row (TKWDBEntry). The associates pointer is not owned: the
// row owns its list, and a copy of the record only refers to it.
struct TKWDB_entry_rec {
    int32_t base_word_entry_number = 0;        // index of the row's word in BaseWords
    int32_t n_files = 0;                       // texts in which the word is a key word
    int32_t overall_tokenfreq = 0;             // the sum of its frequencies in those texts
    TMyStreamableStringlist related_clusters;  // database words holding this word
    TKWDBAssociateList* associates = nullptr;
    std::vector<int32_t> KWDB_file_numbers_1Based;  // the texts, ascending
    std::vector<int32_t> KW_freqs_0Based;           // the frequency in each of them
};

class TKWDBAssociateEntry : public TVMBaseListObject {
public:
    explicit TKWDBAssociateEntry(TVMBaseDataClass* AParent) : TVMBaseListObject(AParent) {}
    TKWDBAssociateEntry(TVMBaseDataClass* AParent, TKWDBAssociate_rec d)
        : TVMBaseListObject(AParent), data(std::move(d)) {}
    ~TKWDBAssociateEntry() override;

    // ---- virtual operations supplied, in slot order ----
    void ZeroTheDataRec() override;
    std::u16string MainWordOnly() const override;  // the other word
    // Column 1 the other word in upper case, 5 the category text; others the base's.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    // Column 1 replaces the word in the database's BaseWords; 5 sets the category.
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    // The 12 bytes, an int32 count c, c text numbers. False on a short or damaged
    // stream; the record is then zero.
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    // A view into the database's BaseWords (empty when the number names no word).
    std::u16string_view MainWordAsPointer() const override;
    int32_t MainWordLength() const override;

    TKWDBAssociate_rec data;

private:
    const TKWDBList* database() const;
};

class TKWDBAssociateList : public TVMYoungerSister {
public:
    static constexpr int32_t kColWord = 1;
    static constexpr int32_t kColStrength = 2;
    static constexpr int32_t kColTexts = 3;
    static constexpr int32_t kColTextsShare = 4;
    static constexpr int32_t kColSet = 5;
    static constexpr int32_t kStandardColumns = 6;
    // Sort keys (HeaderColumnToSortNeeded).
    static constexpr int32_t kKeyWord = 0;
    static constexpr int32_t kKeyStrength = 1;
    static constexpr int32_t kKeyTexts = 2;
    static constexpr int32_t kKeyCategory = 4;
    static constexpr int32_t kKeyReversedWord = 5;

    // The younger sister of patraoList on holder APatrao (list type 15, grid kind 13);
    // worth_displaying -1; default sort; no row chosen. No grid headings: a list that is
    // shown is given them (BaseGridHeadings), the rows' own lists are never shown.
    TKWDBAssociateList(TVMBaseHolder* APatrao, TKWDBList* patraoList);
    ~TKWDBAssociateList() override;

    TKWDBAssociateEntry* Row(int32_t i) const { return static_cast<TKWDBAssociateEntry*>(Get(i)); }
    // A copy of row ARow's record (zero outside the list).
    TKWDBAssociate_rec AssociateData(int32_t ARow) const;
    // The word of the chosen database row ("" when none).
    std::u16string GetParentPromptWD() const;
    // Row ARow's shared texts; empty for a row outside the list.
    std::vector<int32_t> RelevantFilenumbers(int32_t ARow) const;
    // The strength of the first row whose other word is n, -1 when none.
    float StrengthOfAssociate(int32_t n) const;
    // The first row whose other word is n, -1 when none.
    int32_t RowOfAssociate(int32_t n) const;
    // n_text_files >= min_associate_texts and strength >= min_strength of the database.
    bool IsWorthShowing(int32_t ARow) const;
    int32_t CountWorthShowing() const;
    // worth_displaying, counted and kept on the first request.
    int32_t WorthShowingCount();
    // The base's lines, then for row OfADataRow (every row when negative) each shared
    // text once: "i (t) name" with its position i from 1, its number t and its name.
    TVMStringList SelectedStatsFilenames(int32_t OfADataRow);
    using TVMYoungerSister::SelectedStatsFilenames;

    // ---- the framework's operations ----
    double NumericalData(int32_t ACol, int32_t ARow) override;
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    std::u16string CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec& datum) override;
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    // The framework's defaults, then level 0 on the strength.
    void SetSortSettingsToDefault(bool clearing) override;
    // (the other word, n_text_files, cursor + 1); past the last row an empty datum.
    TCloudDatum GetNextCloudDatum() override;
    // The list stream, then worth_displaying := -1.
    bool ReadFromStream(TVMStream& Stream) override;

    TKWDBList* fpatraoList;
    int32_t worth_displaying = -1;
    int32_t order_in_ParentList = -1;
    TKWDB_entry_rec Base_KWDB_entry_rec;

    static TGridHeaderList BaseGridHeadings();
};

class TKWDBClumpEntry : public TVMBaseListObject {
public:
    using TVMBaseListObject::TVMBaseListObject;
};

class TKWDBClumpsList : public TVMYoungerSister {
public:
    TKWDBClumpsList(TVMBaseHolder* APatrao, TKWDBList* ApatraoList);
    ~TKWDBClumpsList() override;
    TKWDBList* fpatraoList;
};
