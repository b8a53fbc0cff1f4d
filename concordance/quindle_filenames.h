// TQuindleFilenamelist: the source texts behind a concordance (list type 17), one
// TQuindleFilenameEntry per text that gave lines, with its full name, size, date,
// running words and hits. Lines and plot rows name a text by its original 0-based
// file number, which the list translates into a row through OriginalFilenumbers.
// Stored form: docs/formats/concordance-source-files.md.
//
// Owns its rows (the framework) and a file probe only when given one; the holder is
// not owned. Network paths have no meaning here: no path counts as one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/chosen_texts/chosen_files.h"
#include "foundation/lists/list_sisters.h"

// 112 bytes, stored whole.
struct TQuindleFilenameEntryAdditionalRec {
    int32_t version = 0;
    uint8_t spare_IsUTF16 = 0;
    uint8_t StillInConcordance = 0;
    uint8_t spare2 = 0;
    uint8_t spare3 = 0;
    uint8_t KindOfFile = 0;  // File_utils::TVMFileFormat of the source
    std::array<uint8_t, 7> pad9{};
    double TextualDateAndTime = 0;  // Julian date
    int32_t hits_this_file = 0;
    std::array<uint8_t, 4> pad28{};
    int64_t file_size = 0;
    int32_t zero_based_filename_num = 0;
    std::array<uint8_t, 68> spare{};
    bool operator==(const TQuindleFilenameEntryAdditionalRec&) const = default;
};
static_assert(sizeof(TQuindleFilenameEntryAdditionalRec) == 112);
static_assert(offsetof(TQuindleFilenameEntryAdditionalRec, TextualDateAndTime) == 16);
static_assert(offsetof(TQuindleFilenameEntryAdditionalRec, file_size) == 32);
static_assert(offsetof(TQuindleFilenameEntryAdditionalRec, zero_based_filename_num) == 40);

// An entry's whole data; the stored head is filestatus, 3 padding bytes and the words.
struct TQuindleFilenameEntryRecPlus {
    uint8_t filestatus = 0;  // 0 not checked, 1 present, 2 missing
    int32_t words_in_source_file = 0;
    std::u16string full_filename;
    TQuindleFilenameEntryAdditionalRec additional;
    bool operator==(const TQuindleFilenameEntryRecPlus&) const = default;
};

constexpr uint8_t kQuindleFileNotChecked = 0;
constexpr uint8_t kQuindleFilePresent = 1;
constexpr uint8_t kQuindleFileMissing = 2;

// How the list looks at the file system; tests count the looks.
class IFileProbe {
public:
    virtual ~IFileProbe() = default;
    virtual bool FolderExists(const std::u16string& folder) = 0;
    virtual bool FileExists(const std::u16string& path) = 0;
};
IFileProbe& DiskFileProbe();

class TQuindleFilenameEntry : public TVMBaseListObject {
public:
    explicit TQuindleFilenameEntry(TVMBaseDataClass* AParent);
    TQuindleFilenameEntry(TVMBaseDataClass* AParent, int64_t ASize,
                          const std::u16string& AFullFilname, double ATextualDateAndTime,
                          int32_t aVersion, uint8_t aKindOfFile, int32_t filenum);
    TQuindleFilenameEntry(TVMBaseDataClass* AParent, const TQuindleFilenameEntryRecPlus& record);

    void ZeroTheDataRec() override;
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override { return fData.full_filename; }

    const std::u16string& FullFilename() const { return fData.full_filename; }
    const TQuindleFilenameEntryRecPlus& EntryRec() const { return fData; }
    TQuindleFilenameEntryRecPlus& EntryRec() { return fData; }
    uint8_t filestatus() const { return fData.filestatus; }
    void SetHits(int32_t n) { fData.additional.hits_this_file = n; }
    void SetStillInConcordance(bool on) { fData.additional.StillInConcordance = on ? 1 : 0; }
    // The text as a chosen file: name, size, date, folder; found; no folder index yet.
    TChosenFileDetailsFullRec DataAsChosenFileRec() const;

private:
    TQuindleFilenameEntryRecPlus fData;
};

class TQuindleFilenamelist : public TVMEldestSister {
public:
    static constexpr int32_t kMinStreamVersion = 22;

    TQuindleFilenamelist(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
                         int32_t signature, TVelmorianList AlistType);
    ~TQuindleFilenamelist() override;

    TVMFilestatus GetAFileStatus(int32_t ARow) override;
    void SetAFileStatus(int32_t ARow, TVMFilestatus status) override;
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    // Replaces the first caseless occurrence of search in each folder (within_path_only)
    // or name; answers the rows changed.
    int32_t DoAFilenameSearchAndReplace(const std::u16string& search, const std::u16string& replace,
                                        bool within_path_only) override;
    // The base sort, then the order table again.
    void DoASort(int32_t ATrueCol, int32_t start, int32_t finish) override;
    // The base read, then which texts still exist (network paths not checked).
    bool ReadFromStream(TVMStream& Stream) override;
    void Remove(int32_t index) override;
    // Columns 0 and 1 the full names (no case), 2 the running words, 3 the dates.
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    // Version at least 22, then the base write.
    bool SaveToStream(TVMStream& Stream) override;
    void SetSortSettingsToDefault(bool clearing) override;
    int32_t TimelineWordCount(int32_t index) override;
    double TextualDateAndTime(int32_t index) override;
    using TVMSister::Find_Word;
    // The base search on the full names, by the list's case flag.
    int32_t Find_PosWord(const std::u16string& w, bool case_sensitively, bool at_start, bool at_end,
                         bool is_number, int32_t from_row) override;
    // Statuses afresh; a folder found missing is not looked at again. Answers the texts found.
    int32_t FilesStillExisting(bool checkUNC_files) override;

    // The base add (the pointer is ignored); answers the row.
    int32_t Add(std::unique_ptr<TVMBaseListObject> entry, const void* pointer);
    using TVMBaseDataClass::Add;
    // The order table: each row's original file number.
    void EnsureOrderTableAllocated();
    // The first row n whose full name (by original number when based) equals fname
    // without regard to case; -1 none.
    int32_t IndexOfAFilename(const std::u16string& fname, bool based_on_filename_num_original);
    void SetOriginalFilenumber(int32_t n);

    // Per text, n a row or (based) an original file number; nothing, 0, "" or a zeroed
    // record when no row answers.
    int32_t RowOf(int32_t n, bool based) const;
    bool StillInConcordance(int32_t n, bool based) const;
    uint8_t FileStatus(int32_t n, bool based) const;
    std::u16string FullFilename(int32_t n, bool based) const;
    TQuindleFilenameEntryRecPlus Record(int32_t n, bool based) const;
    void SetStillInConcordance(int32_t n, bool based, bool on);
    void SetFileStatus(int32_t n, bool based, uint8_t status);
    void SetWords(int32_t n, bool based, int32_t words);
    void SetHits(int32_t n, bool based, int32_t hits);

    TQuindleFilenameEntry* Entry(int32_t row) const;
    uint8_t TextFilesStillInPlace() const { return fTextFilesStillInPlace; }
    void SetFileProbe(IFileProbe* probe) { fProbe = probe ? probe : &DiskFileProbe(); }

    std::vector<int32_t> OriginalFilenumbers;
    bool OriginalFilenumbersKnown = false;

private:
    uint8_t fTextFilesStillInPlace = 0;  // 0 unknown, 1 none found yet, 2 some found
    IFileProbe* fProbe;
};
