// TSharedChosenFilesClass: the source texts chosen for a computation (each file
// with its folder, size, date, text format, word count, zip entry and jump
// positions), the folders they lie in, and notes. TVMFileDetails
// (vm_file_details.h) adds the chosen-texts file and the plain list.
// A text inside a zip archive lies in the archive's folder under the name
// "<archive name>|<entry name>" (Zip_utils::kZipSeparator) with its 1-based entry
// number in zip_number. Folders end with '/'.
// Owns its entries, and each entry owns its jump positions.
// Stored layout: docs/formats/chosen-texts-file.md.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TVMStream;

// Byte positions of a text to jump to.
using TJumpPositions = std::vector<int32_t>;

// What a computation did to, and learned of, the current text (the holder's
// filechanges record), 40 bytes. Offsets of the bytes that are named:
struct T1ChosenFileAlteredFields {
    static constexpr size_t kCopiedToTemp = 0;     // byte: copied to the temporary folder
    static constexpr size_t kConverted = 1;        // byte: converted to UTF-16
    static constexpr size_t kAlteredValue = 4;     // int32: goes to the entry's altered value
    static constexpr size_t kWords = 8;            // int32: words in the text
    static constexpr size_t kFileSize = 16;        // int64
    static constexpr size_t kIsHtml = 24;          // byte
    static constexpr size_t kIsZipEntry = 25;      // byte
    static constexpr size_t kDetectByte = 26;      // byte of the format detection
    static constexpr size_t kBigEndian = 27;       // byte: UTF-16 big-endian
    static constexpr size_t kDetectInt = 28;       // int32 of the format detection
    static constexpr size_t kFileFormat = 32;      // byte: the file format
    static constexpr size_t kDetectedFormat = 33;  // byte: the format as detected
    static constexpr size_t kSelection = 34;       // byte: 0 not checked, 1 wanted, 2 not wanted

    std::array<uint8_t, 40> bytes{};

    int32_t GetInt32(size_t offset) const;
    void SetInt32(size_t offset, int32_t v);
    int64_t GetInt64(size_t offset) const;
    void SetInt64(size_t offset, int64_t v);
};
static_assert(sizeof(T1ChosenFileAlteredFields) == 40);

// One chosen file. The stored form is the first 64 bytes (field by field, see the
// format page), the name and the jump positions.
struct TChosenFile_BaseRec {
    int32_t folder_index = -1;  // 0: index into the folders; -1 not yet known
    int32_t zip_number = 0;     // 4: 1-based entry in a zip archive; 0 or less a plain file
    int32_t file_time = 0;      // 8: last write time of a found file, DOS date and time
    int32_t file_more = 0;      // 12: a further value of a found file (0 here)
    int64_t size = 0;           // 16: bytes
    int32_t words = -1;         // 24: words (0 or less unknown)
    bool encrypted = false;     // 28
    uint8_t wanted = 0;         // 32: 0 unknown, 1 OK, 2 not found
    uint8_t text_format = 0;    // 34: File_utils::TVMFileFormat
    int32_t rec_version = 2;    // 36: written as at least 2
    double date = 0;            // 40: Julian day number
    int32_t altered_value = 0;  // 48: set with the altered fields
    // Bytes 29-31, 33, 35 and 52-59, carried unchanged from a file.
    std::array<uint8_t, 13> unnamed{};
    // The entry's own list (bytes 60-63 in memory); null in a record not in a list.
    // Not owned: a record copied out of a list shares its entry's list.
    TJumpPositions* jumps = nullptr;
    std::u16string filename;  // 64: the name without folder
};

struct TChosenFileDetailsFullRec : TChosenFile_BaseRec {
    std::u16string folder;  // 72
};

// One entry of the list: the record and the jump positions it owns.
class TChosenFileHolder {
public:
    TChosenFileHolder();
    explicit TChosenFileHolder(const TChosenFile_BaseRec& rec);  // copies the jumps
    TChosenFileHolder(const TChosenFileHolder&) = delete;
    TChosenFileHolder& operator=(const TChosenFileHolder&) = delete;

    TChosenFile_BaseRec data;  // data.jumps points at fJumps
    TJumpPositions& Jumps() { return *fJumps; }

private:
    std::unique_ptr<TJumpPositions> fJumps;
};

class TChosenFilesList {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // REQUIRES: 0 <= i < Count().
    TChosenFileHolder* Get(int32_t i) const { return fItems[static_cast<size_t>(i)].get(); }
    void Add(std::unique_ptr<TChosenFileHolder> item) { fItems.push_back(std::move(item)); }
    void Delete(int32_t i) { fItems.erase(fItems.begin() + i); }
    void Clear() { fItems.clear(); }
    // Sorts each entry's jump positions ascending.
    void SortTheJumps();
    std::vector<std::unique_ptr<TChosenFileHolder>>& Items() { return fItems; }

private:
    std::vector<std::unique_ptr<TChosenFileHolder>> fItems;
};

using TChosenNotesList = std::vector<std::u16string>;
using TChosenFoldersList = std::vector<std::u16string>;

// The extra statistics of a list (40 bytes stored).
struct TFileInfoExtraStatsRec {
    int64_t total_bytes = 0;            // 0
    int32_t zips_added = 0;             // 8
    int32_t rec_version = 2;            // 12
    std::array<uint8_t, 24> unnamed{};  // 16-39, carried unchanged
};

struct TChosenDirRec {
    bool brand_new = false;
    int32_t index = -1;
};

// The signature that begins a chosen-texts file: the controller's (tool 16).
int32_t ChosenTextsSignature();

// Sort keys of DoASort.
constexpr int32_t kChosenSortFolder = 0;
constexpr int32_t kChosenSortName = 1;  // case-insensitive
constexpr int32_t kChosenSortSize = 2;
constexpr int32_t kChosenSortWords = 3;
constexpr int32_t kChosenSortFormat = 4;
constexpr int32_t kChosenSortRandom = 5;  // main key only
constexpr int32_t kChosenSortDate = 6;
constexpr int32_t kChosenSortWanted = 7;

class TSharedChosenFilesClass {
public:
    using TErrorEvent = std::function<void(const std::string& what)>;

    TSharedChosenFilesClass(bool ARestrictTo3LetterExtensions, TErrorEvent AOnError, uint8_t ATool);
    virtual ~TSharedChosenFilesClass();
    TSharedChosenFilesClass(const TSharedChosenFilesClass&) = delete;
    TSharedChosenFilesClass& operator=(const TSharedChosenFilesClass&) = delete;

    void ClearThem();  // notes, files and folders

    // Adds a copy of D (with a copy of its jumps) in folder aPath when D's folder
    // index is below 0. Refused: ".VMpreparsed"; with RestrictTo3LetterExtensions
    // an extension over 4 characters not within ".html.vmencrypted"; enciphered
    // texts (".vmencrypted", kept in RefusedTexts with a message in the log);
    // a folder holding a line break (the stored folder list is one per line).
    bool AddedAFile(const TChosenFile_BaseRec& D, const std::u16string& aPath);
    // Adds unless an entry of the same size, folder and name is there.
    bool AddIfNotInAlready(const TChosenFile_BaseRec& D, const std::u16string& aPath);
    // Adds one file by its full name; a missing or empty file adds nothing.
    bool ToolAddAFile(const std::u16string& LongFilename);
    // Writes back what a computation learned of entry item_num (ignored out of range).
    void AdjustDetailsOf(int32_t item_num, const T1ChosenFileAlteredFields& details);

    // The entry with its folder; sets starting_a_folder and finishing_a_folder. Out of
    // range: a zeroed record, and the error event.
    TChosenFileDetailsFullRec GetFullFileDetails(int32_t index);
    std::u16string FullFilename(int32_t index) const;  // "" out of range
    std::u16string FolderName(int32_t index) const;    // "" out of range
    // The first entry of that size, folder and name, or -1. Looked up in an index that
    // every change of the list made here renews; an entry changed through Files()
    // must keep its size, folder and name.
    int32_t FileIndex(int64_t ASize, const std::u16string& aPath,
                      const std::u16string& AShortname) const;
    int32_t GetFolderIndex(const std::u16string& aPath) const;
    TChosenDirRec GetFolderInfo(const std::u16string& adir);  // adds a new folder

    // The end of each of divs equal divisions of the total bytes.
    std::vector<int64_t> ComputedByteDivisions(int32_t divs) const;
    // One file: its name without extension; else _VMTheseFiles with the folder names.
    std::u16string SuggestedFilename() const;
    // The last names of the first `most` folders, joined by "_".
    std::u16string FolderNamesAsText(int32_t most) const;
    // For a zip entry, the path of a copy extracted into the temporary folder; else "".
    std::string TempFilewithZipOpened(int32_t index) const;

    void Delete(int32_t index);  // ignored out of range
    // Raises the panic state (cancel state 3) and yields; the gathering or check under
    // way stops on it. AddedFolderContents and CheckFilesExist start from cancel state
    // 0 and leave a panic state they stopped on at 0, so the next one runs.
    void StopCollecting();
    void SetSortTo(int32_t Value);  // the main key
    void DoASort(bool main_sort_ascending);
    // Keeps the first of entries equal in size, folder and name; leaves the list by size.
    void RemoveDuplicates();
    // Drops entries whose file is missing, or whose archive lacks their entry.
    void CheckFilesExist();
    // Stores each text's format; see the flags' meaning in the .cpp.
    void CheckForUnicode(bool& mixed_formats, bool& someUTF8, bool& someANSI);
    // Entries of formats 1 to 3 become UTF-16 copies in the temporary folder (the
    // source texts are never rewritten); 8-bit texts are read in ANLCID's code page.
    void ConvertUTF8sToUnicode(int32_t ANLCID);
    void CopyFrom(const TSharedChosenFilesClass& Another);  // without jump positions
    // Adds the files under aPath matching AMask ("*.txt;*.htm", any case), with
    // sub-folders and inside zip archives when asked. Returns the files added (those
    // left after entries equal to an earlier one are dropped).
    int32_t AddedFolderContents(const std::u16string& aPath, const std::u16string& AMask,
                                bool WithSubDirs, bool WithinZips);

    // The chosen-texts format. ReadFromStream changes nothing and answers false for
    // a damaged file or one with another signature.
    bool ReadFromStream(TVMStream& Stream);
    void SaveToStream(TVMStream& Stream) const;  // throws EStreamError
    // Why the last ReadFromStream failed ("name: offset N: what").
    const std::string& LastError() const { return fLastError; }

    int32_t FileCount() const { return fFiles.Count(); }
    TChosenFileHolder* Files(int32_t i) const;  // null out of range
    int32_t FolderCount() const { return static_cast<int32_t>(fFolders.size()); }
    std::u16string Folders(int32_t i) const;
    TChosenNotesList& Notes() { return fNotes; }
    int64_t TotalBytes() const { return fExtraStats.total_bytes; }
    int32_t ZipsAdded() const { return fExtraStats.zips_added; }
    // Zip entries passed over for their names (holding "..", absolute, a drive name).
    int32_t ZipEntriesRefused() const { return fZipEntriesRefused; }
    uint8_t Tool() const { return fTool; }
    // Texts refused by AddedAFile as enciphered (full names), for the window to show.
    const std::vector<std::u16string>& RefusedTexts() const { return fRefused; }

    int32_t version = 1;
    std::array<uint8_t, 57> fCheck{};  // the header of the file last read or written
    TErrorEvent fErrorEvent;
    std::function<void(const std::u16string& archive)> fOnZipRead;
    std::function<void(const std::u16string& folder)> fOnFolder;
    std::function<void(int32_t percent)> fOnFilesPercent;
    bool RestrictTo3LetterExtensions;
    bool fthorough_check = false;  // ThoroughCheckOfFileType
    bool check_duplicates_needed = false;
    int32_t MainSort = kChosenSortName;
    int32_t Sort2 = kChosenSortName;
    bool MainSortAscending = true;
    bool Has_Sorted = false;
    bool Sorting = false;
    bool starting_a_folder = false;
    bool finishing_a_folder = false;

protected:
    void RemoveAt(int32_t index);  // keeps the total bytes right
    // Removes every entry whose flag is set, in one pass; keeps the total bytes right.
    void RemoveFlagged(const std::vector<char>& drop);
    // Called after entries or folders changed other than by AddedAFile.
    void FilesChanged() { fFileLookupValid = false; }
    void FoldersChanged();
    void AddZipContents(const std::string& archive, const std::u16string& folder,
                        const std::vector<std::u16string>& masks, int32_t& added);
    void WalkFolder(const std::string& dir, const std::vector<std::u16string>& masks,
                    bool WithSubDirs, bool WithinZips, int32_t& added);

    TChosenFilesList fFiles;
    TChosenNotesList fNotes;
    TChosenFoldersList fFolders;
    TFileInfoExtraStatsRec fExtraStats;
    int32_t fZipEntriesRefused = 0;
    uint8_t fTool;
    std::vector<std::u16string> fRefused;
    std::string fLastError;

private:
    struct TFileKey {
        int64_t size;
        int32_t folder;
        std::u16string name;
        bool operator==(const TFileKey&) const = default;
    };
    struct TFileKeyHash {
        size_t operator()(const TFileKey& k) const;
    };
    void indexFile(int32_t i) const;
    // The first entry of each size, folder and name; rebuilt when not valid.
    mutable std::unordered_map<TFileKey, int32_t, TFileKeyHash> fFileLookup;
    mutable bool fFileLookupValid = false;
    // The first index of each folder, for the first fFoldersIndexed folders.
    mutable std::unordered_map<std::u16string, int32_t> fFolderLookup;
    mutable size_t fFoldersIndexed = 0;
};

namespace Useful_classes {
// The end of each of divs equal divisions of total (empty for divs below 1).
std::vector<int64_t> ComputedByteDivisions(int64_t total, int32_t divs);
}  // namespace Useful_classes

// Jump positions of one text. 0 for no list or an empty one, else max(1, first
// position); logs "Jumping to position %d (hex %s)".
int32_t FirstJumpPosition(const TJumpPositions* list);
// Drops the first position (if any); FirstJumpPosition of the rest.
int32_t PopFirstJump(TJumpPositions* list);
