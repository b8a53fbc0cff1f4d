// TKWDBList: the key-words database: the key words of many key-word lists (one list per
// text) gathered into one row per word that was a positive key word in at least
// min_texts of them, with the texts it was key in and its frequency in each.
//
// Texts are numbered from 1 in the order their lists were added. Each text's row of the
// statistics list keeps its number in text_number, so a re-sort of the statistics (the
// file-names window) does not change what the rows' text numbers name: look a text up
// with StatsRowOfText.
//
// Owns its rows, BaseWords (the rows' words; a row holds the index of its word), the
// gathering tree of a build, the timeline, the clumps list and the shown associates.
// The statistics list is the holder's (not owned).
// Stream: docs/formats/kdb-file.md. Single-threaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/lists/list_sisters.h"
#include "foundation/lists/stats_list.h"
#include "prominor_stuff/kwdb_associates.h"
#include "prominor_stuff/kwdb_entry.h"
#include "prominor_stuff/kwdb_settings.h"
#include "prominor_stuff/kwdb_timeline_list.h"
#include "prominor_stuff/kwdb_tree.h"

class TKeyWordList;

constexpr TGrid_alternatives kGridKWDatabase = 12;
// The list version written now (rows of 11 and later carry clusters, of 12 frequencies,
// lists of 22 a timeline).
constexpr int32_t kKWDBListVersion = 22;

// The words of the database's rows, in the order they were added. Stream: an int32
// count, then each word as WriteAString.
class TKWDBBaseWords {
public:
    int32_t Count() const { return static_cast<int32_t>(fWords.size()); }
    bool Valid(int32_t i) const { return i >= 0 && i < Count(); }
    // "" outside the list.
    const std::u16string& Get(int32_t i) const;
    // Appends w; its index.
    int32_t Add(std::u16string w);
    void Set(int32_t i, std::u16string w);
    // The first index holding exactly w, or -1.
    int32_t IndexOf(const std::u16string& w) const;
    void Clear();
    // Throws EStreamError on a write failure.
    void SaveToStream(TVMStream& s) const;
    // Replaces the words; false (unchanged) on a short or damaged stream.
    bool ReadFromStream(TVMStream& s);

private:
    std::vector<std::u16string> fWords;
    mutable std::unordered_map<std::u16string, int32_t> fIndex;  // built on look-up
};

struct TKWDBFileAndFreqRec {
    int32_t file_number_1Based = 0;
    int32_t kw_types = 0;
    int32_t token_freq = 0;
};

class TKWDBList : public TVMEldestSister {
public:
    // Columns of the grid.
    static constexpr int32_t kColWord = 1;
    static constexpr int32_t kColTexts = 2;
    static constexpr int32_t kColTextsShare = 3;
    static constexpr int32_t kColFreq = 4;
    static constexpr int32_t kColAssociates = 5;
    static constexpr int32_t kColClumps = 6;
    static constexpr int32_t kColSet = 7;
    static constexpr int32_t kStandardColumns = 8;
    // Sort keys.
    static constexpr int32_t kKeyWord = 0;
    static constexpr int32_t kKeyTexts = 1;
    static constexpr int32_t kKeyFreq = 3;
    static constexpr int32_t kKeyAssociates = 4;
    static constexpr int32_t kKeyClumps = 5;
    static constexpr int32_t kKeyCategory = 6;
    static constexpr int32_t kKeyReversedWord = 7;

    // List type 2, grid kind 12, on holder APatrao; AStatsList (not owned, REQUIRED) is
    // the list of the database's texts. Takes the settings library's database settings.
    TKWDBList(TVMBaseHolder* APatrao, TVMStatsList* AStatsList);
    ~TKWDBList() override;

    // ======== building ========
    // Empties the tree, seeds it with the locale of the text settings; no rows, words or
    // texts yet (the statistics list is emptied); the settings afresh. True.
    bool BeganTheDatabase();
    // Empties the tree, sets its UTF-16 mode and seeds it again.
    void CheckSeed(bool in_unicode);
    // Adds one key-word list as the next text: each positive key word not joined
    // elsewhere goes into the tree with the text's number and its frequency. A list
    // that adds nothing takes no number and is named in fComputeKWDBFiles. False (and
    // nothing done) when aList has no statistics row.
    bool AddToDatabase(TKeyWordList& aList, const std::u16string& aFullFilename);
    // The tree becomes the rows (words in at least min_texts texts), then is freed. True
    // when there are rows and total_texts > 0; the rows are then sorted on their texts,
    // descending.
    bool FinishedTheDatabase(int32_t total_texts);
    void GetSettingsFromTEXTBUF();
    // Holder counts a build updates (may be null): lists converted to UTF-16.
    int32_t* converted_lists_counter = nullptr;

    // ======== rows and texts ========
    TKWDBEntry* Row(int32_t i) const { return static_cast<TKWDBEntry*>(Get(i)); }
    // A copy of row ARow's record (zero outside the rows).
    TKWDB_entry_rec KWDBData(int32_t ARow) const;
    // The first row whose word number is n, -1 when none.
    int32_t RowOfBaseWord(int32_t n) const;
    std::u16string WordOfRow(int32_t ARow) const;
    std::vector<TKWDBFileAndFreqRec> FileNumbersAndFreqOfARow(int32_t aDataRow) const;
    // One line per text of row n: its full name, a tab, "(freq)".
    TVMStringList FillAListOfTextsOf_KKWDnumber(int32_t n);
    // The full names of the texts of row OfADataRow (every row when negative), each once.
    TVMStringList SelectedStatsFilenames(int32_t OfADataRow);
    using TVMEldestSister::SelectedStatsFilenames;
    TVMStringList WordNumbersToStringList(const std::vector<int32_t>& word_numbers) const;
    // The statistics row (data row) of text t (from 1), or -1.
    int32_t StatsRowOfText(int32_t t);
    std::u16string FullNameOfText(int32_t t);
    // The shown associates: row n's associates worth showing, copied into aList; -1
    // (aList unchanged) when n is not a row.
    int32_t FillAListOfAssociatesOf_KKWDnumber(TKWDBAssociateList& aList, int32_t n);
    int32_t FillAListOfAssociatesOf_KKWDnumber(int32_t n);

    // ======== the framework's operations ========
    std::u16string CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec& datum) override;
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    TCloudDatum GetNextCloudDatum() override;
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    double NumericalData(int32_t ACol, int32_t ARow) override;
    bool OKtoAddTimelineEntry(int32_t index) override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    void SetSortAlphAscending() override;
    void SetSortSettingsToDefault(bool clearing) override;
    std::u16string TimelineSearchword(int32_t index) override;
    TVMStringList DetailsOfCurrentSettings() override;
    // Reads the layout of docs/formats/kdb-file.md. Every count is checked against the
    // bytes left, every word number against BaseWords and every text number against the
    // statistics list. False (reason in KWDBStreamError()) on any fault.
    bool ReadFromStream(TVMStream& Stream) override;
    // True only when every part, BaseWords included, was written.
    bool SaveToStream(TVMStream& Stream) override;
    const std::string& KWDBStreamError() const { return fStreamError; }

    // The text of column kColClumps of row ARow.
    std::u16string ClumpsText(int32_t ARow) const;
    static TGridHeaderList BaseGridHeadings();

    // ======== fields ========
    std::unique_ptr<TKWDBTree> TreeList;
    TKeyWord_Database_settings fSettings;
    TVMStatsList* fStatsFileList;
    std::unique_ptr<TKWDBTimelineList> fKWDBTimelineList;
    std::unique_ptr<TKWDBClumpsList> fClumpsList;
    std::unique_ptr<TKWDBAssociateList> fShowingAssociatesList;
    TVMStringList fComputeKWDBFiles;  // lists that did not meet the settings (object -1)
    int32_t database_total_text_files = 0;
    TKWDBBaseWords BaseWords;

private:
    friend class TKWDBTree;
    void seedTree();
    void setKeyComparison(int32_t index, int32_t key);
    bool checkReadRows(std::string& why);
    void numberTextsStably();

    std::unordered_map<int32_t, int32_t> fTextRows;  // text number -> statistics row
    std::string fStreamError;
};

namespace Kwdb_list {
// The database that list is, or that an associates list belongs to; null otherwise.
TKWDBList* DatabaseOf(const TVMBaseDataClass* list);
}  // namespace Kwdb_list
