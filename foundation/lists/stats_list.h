// TVMStatsList: the per-text statistics of a word list (or of a key-word list's
// texts): one row (TVMBaseStatsEntry) per source text and an overall record for all
// texts together. It shows in the statistics window (grid kind 8: the overall row on
// top while it holds two or more texts) or, once converted, in the file-names window
// (grid kind 9, list type 17). The rows keep bare file names; the folders are kept
// apart in the list's folder list and a row holds the index of its folder.
// Stream and stats file: docs/formats/stats-file.md.
//
// Grid rows: NumericalData and DrawgridDataRec take the row of the window the list
// shows in (row 0 the overall row when ShowsOverallRow); every other operation that
// takes a row, the rows' own GetAWordAsString and GetAValueAsSingle included, takes a
// data row (0 the first text).
// Owns its rows, its folder list and its overall record; not its holder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/chosen_texts/chosen_files.h"
#include "foundation/lists/list_sisters.h"
#include "foundation/lists/stats_record.h"

class TVMFileDetails;
class TVMStatsList;

// The windows of a statistics list.
constexpr TGrid_alternatives kGridStatistics = 8;
constexpr TGrid_alternatives kGridFilenames = 9;
// The status of a text on disk as the file-names window shows it.
constexpr TVMFilestatus kStatsFileNotChecked = 0;
constexpr TVMFilestatus kStatsFileMissing = 2;

// The list version written now; rows of versions up to 21 hold the old 328-byte record.
constexpr int32_t kStatsListVersion = 22;

class TVMBaseStatsEntry : public TVMBaseListObject {
public:
    // A blank row (the entry class for reading); AList may be null.
    explicit TVMBaseStatsEntry(TVMBaseDataClass* AList);
    ~TVMBaseStatsEntry() override;

    // A row for owned holding d (SetDataFormatted), the folder list cleared first when
    // clear_folderlist. The row is not added.
    static std::unique_ptr<TVMBaseStatsEntry> Create(const TOne_text_stats_rec& d,
                                                     TVMStatsList& owned, bool clear_folderlist);

    // d with the file name cut to its bare name and the folder kept as an index into
    // the list's folder list (found or added); a zero date becomes today.
    void SetDataFormatted(const TOne_text_stats_rec& d);
    // The record with the folder in front of the name again (when the index is valid).
    TOne_text_stats_rec GetDataFormatted() const;
    // The row as a chosen file: full name, size, date, wanted 1, no jump positions,
    // folder index -1, folder.
    TChosenFileDetailsFullRec DataAsChosenFileRec() const;
    std::u16string FullName() const;
    // The folder with a trailing '/' ("" when the row has none).
    std::u16string Folder() const;
    // "YYYY.MM.DD" ("" without a date); SetTextualDate takes that form or any form the
    // date texts of Juliandateroutines know, and answers false for anything else.
    std::u16string GetTextualDate() const;
    bool SetTextualDate(const std::u16string& text);

    // ---- the framework's row operations ----
    void ZeroTheDataRec() override;
    // The text of the list's grid datum of data row ARowNum, column AColNum.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    // The list's number of data row rownum, column ColNum.
    float GetAValueAsSingle(int32_t rownum, int32_t ColNum) const override;
    // 360 bytes with the sentinel, then the bare file name (WriteAString).
    bool SaveToStream(TVMStream& Stream) const override;
    // By the list's version: 360 bytes (from 22) or the old 328 bytes converted; a
    // ratio basis of 0 from the word-list settings; the name (a stream string from
    // version 11, an 8-bit short string before). False on a short or damaged stream.
    bool ReadFromStream(TVMStream& Stream) override;
    // The bare file name (word finds and word sorts go by it).
    std::u16string_view MainWordAsPointer() const override;
    int32_t MainWordFrequency() const override { return fdata.tokens; }

    TOne_text_stats_rec fdata;
    TVMFilestatus fstatus = kStatsFileNotChecked;  // set by FilesStillExisting

private:
    TVMStatsList* owner() const;
    // REQUIRES: fList.
    int32_t gridRowOf(int32_t dataRow) const;
};

class TVMStatsList : public TVMEldestSister {
public:
    // A list of type AlistType (19 statistics, 17 file names) with that type's
    // standard headings, the overall label and an empty folder list.
    TVMStatsList(TVMBaseHolder* APatrao, TVelmorianList AlistType, TGrid_alternatives AbaseGridKind,
                 TVMListObjectClass TheEntriesClass, int32_t signature);
    ~TVMStatsList() override;

    // The row at data row i, or null.
    TVMBaseStatsEntry* Entry(int32_t i) const;
    // Adds a row holding d (its folder found or added); its index.
    int32_t AddStats(const TOne_text_stats_rec& d);

    // ---- overall record and windows ----
    TOne_text_stats_rec Overall_stats;
    // Whether grid kind k shows the overall row: the statistics window with two or
    // more texts.
    bool ShowsOverallRow(TGrid_alternatives k) const;
    // The record behind grid row gridRow of the list's window (the overall record on
    // row 0 when it shows), or null.
    const TOne_text_stats_fixed* RecordOfGridRow(int32_t gridRow) const;
    // List type 17 with its standard headings, in the file-names window.
    void ConvertToFilenamesList();
    // Overall tokens := the sum of the rows' tokens.
    void ComputeTotalWordStats();
    // Overall types := n.
    void SetOverallEntries(int32_t n);
    // Takes the stop-list pass's removals off the overall record.
    void SetStopListInfo(int32_t types, int32_t tokens, const std::array<int32_t, 51>& lengths);

    // ---- folders ----
    const std::vector<std::u16string>& folderlist() const { return ffolderlist; }
    // The index of folder (without trailing '/'), added when missing and add is set;
    // -1 when missing.
    int32_t FolderIndexOf(const std::u16string& folder, bool add);
    void ClearFolders();

    // ---- texts ----
    TVMStringList AllFilenamesASList() const;
    // Adds each row as a chosen file unless it is there; false with no list or when an
    // addition fails.
    bool BuildVMFileDetails(TVMFileDetails* list) const;
    void ClearCentralityScores();
    // Data rows; outside the rows empty values come back and sets are ignored.
    TStatsFilenameRec GetFilenameRec(int32_t i) const;
    TStatsCentralityRec GetCentralityRec(int32_t i) const;
    void SetCentralityRec(int32_t i, const TStatsCentralityRec& rec);
    // Column 3 (words counted) of data row i rounded; 0 outside the rows.
    int32_t Column3Rounded(int32_t i) const;
    // Each row whose file exists takes the file's modification time as its date.
    void ReReadFileDates();
    // Sets row dates from a text file of lines "file name<TAB>date" (the date as the
    // date texts of Juliandateroutines, or "YYYY.MM.DD"); a name matches a row's full
    // name, or its bare name when the line has no folder. Returns the rows dated; -1
    // when the file cannot be read. sender is not used.
    int32_t DateAllFromFileList(void* sender, const std::u16string& FilenameWithList);
    void SetSelectedToJulianDate();

    // ---- the framework's operations ----
    void Remove(int32_t index) override;
    void ComputeColumnTotals(int32_t divisions) override;  // nothing
    int32_t OverallCount(TGrid_alternatives AGridKind) override;
    int32_t Converted_Freq_Overall(int32_t ARow, TGrid_alternatives window) override;
    // See the column table in docs/formats/stats-file.md; ARow is a grid row.
    double NumericalData(int32_t ACol, int32_t ARow) override;
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    // Columns above 1: true unless some row has a value above 0.
    bool IsEmptyDataColumn(int32_t ATrueCol) override;
    // The sort code of a column is the column.
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    TVMFilestatus GetAFileStatus(int32_t ARow) override;
    void SetAFileStatus(int32_t ARow, TVMFilestatus status) override;
    int32_t TimelineWordCount(int32_t index) override { return Column3Rounded(index); }
    double TextualDateAndTime(int32_t index) override;
    // Rows are checked in order; a folder found missing is not looked at again.
    // Returns the number of rows whose file exists. checkUNC_files has no meaning here.
    int32_t FilesStillExisting(bool checkUNC_files) override;
    int32_t DoAFilenameSearchAndReplace(const std::u16string& search, const std::u16string& replace,
                                        bool within_path_only) override;
    using TVMSister::MergeWith;
    // Adds every row of Another whose full name is not a row here and merges the
    // overall records (types become EntriesCount; the ratio triplet merges only when
    // tokenlimit equals another_tokenlimit, else the mean ratio becomes 0). True.
    bool MergeWith(TVMStatsList& Another, int32_t EntriesCount, int32_t tokenlimit,
                   int32_t another_tokenlimit);

    // ---- streams ----
    // The list stream, the overall record, the folders and the overall label; the
    // version is raised to at least 22. False on failure (reason in LastError()).
    bool SaveToStream(TVMStream& Stream) override;
    bool ReadFromStream(TVMStream& Stream) override;
    // The stats file: the 57-byte check header of the current tool and list type 19,
    // then the stream. Written atomically. False on failure (reason in LastError()).
    bool SaveToFile(const std::u16string& filename);
    bool ReadFromFile(const std::u16string& filename);

private:
    friend class TVMBaseStatsEntry;
    void rebuildFolderIndex();
    // The value of column col for record r (data row dataRow, -1 the overall record).
    double valueOf(int32_t col, const TOne_text_stats_fixed& r, int32_t dataRow) const;
    void setStatisticsSort(int32_t index, int32_t code);
    void setFilenamesSort(int32_t index, int32_t code);
    std::string streamFailed(const std::string& why);

    std::vector<std::u16string> ffolderlist;
    std::unordered_map<std::u16string, int32_t> fFolderIndex;
};

namespace Stats_list {
// The standard headings of list type 19 (statistics) or 17 (file names).
TGridHeaderList StandardHeadings(TVelmorianList listType);
// Whether h holds exactly the standard headings of listType (any computed ones
// after them are not looked at).
bool HasStandardHeadingsOf(const TGridHeaderList& h, TVelmorianList listType);
// The ratio basis of the word-list settings (their first 16-bit field).
int32_t WordlistSettingsRatioBasis();
// Splits a full name into its folder (without trailing '/'; "/" for the root; "" for
// none) and bare name. A zip entry "archive|entry" lies in the archive's folder.
void SplitFullName(const std::u16string& full, std::u16string& folder, std::u16string& name);
// folder + '/' + name (no '/' added after "" or a folder ending with one).
std::u16string JoinFolderAndName(const std::u16string& folder, const std::u16string& name);
}  // namespace Stats_list
