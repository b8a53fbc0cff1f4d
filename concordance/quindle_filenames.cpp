/*
 * Keeps the rows that describe a concordance's source texts: writes and reads them, looks them up,
 * checks them against the disk, edits their names, sorts and draws them. The per-text getters and
 * setters go through RowOf, which turns an original file number into a row by way of
 * OriginalFilenumbers. Sorting and removal move rows, so a table in use is rebuilt after either
 * from the numbers stored in the entries. Looks at the disk go through fProbe, which can be
 * exchanged. Loading a list ends with a fresh look at the disk, which replaces the stored
 * statuses.
 */
#include "concordance/quindle_filenames.h"

#include <sys/stat.h>

#include <algorithm>

#include "concordance/unused_files.h"
#include "foundation/lists/stats_list.h"
#include "foundation/lists/stats_record.h"
#include "platform/list_framework/vm_list_types.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/runtime/app_folder.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {
// Asks the file system through stat, which follows symbolic links, so a link to a regular file
// counts as a file. A failed stat, for whatever reason, counts as not there.
class TDiskFileProbe : public IFileProbe {
public:
    bool FolderExists(const std::u16string& folder) override {
        struct stat st;
        // splitPath gives an empty folder for a file directly under the root, so an empty folder
        // is looked up as "/".
        return ::stat(U16ToUtf8(folder.empty() ? u"/" : folder).c_str(), &st) == 0 &&
               S_ISDIR(st.st_mode);
    }
    bool FileExists(const std::u16string& path) override {
        struct stat st;
        return ::stat(U16ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
};

// Cuts at the last slash and drops it: "/data/a.txt" gives "/data" and "a.txt", while "a.txt"
// gives an empty folder. The full name must not be the same string as folder or name, because it
// is read again after the first of them is written.
void splitPath(const std::u16string& full, std::u16string& folder, std::u16string& name) {
    const size_t slash = full.rfind(u'/');
    if (slash == std::u16string::npos) {
        folder.clear();
        name = full;
    } else {
        folder = full.substr(0, slash);
        name = full.substr(slash + 1);
    }
}

// The first place in text where search stands without regard to case, searched on the
// text itself (case mapping can change lengths); length gets the characters matched.
size_t findNoCase(const std::u16string& text, const std::u16string& search, size_t& length) {
    // An empty search finds nothing, so a replacement cannot insert text at the front of a name.
    if (search.empty()) return std::u16string::npos;
    // A match may be longer or shorter than the search, so several lengths are tried at each place
    // up to this bound. A search of 4 characters tries up to 14, or up to 9 in a text of 9.
    const size_t longest = std::min(text.size(), search.size() * 3 + 2);
    for (size_t i = 0; i < text.size(); ++i)
        for (size_t n = 1; n <= longest && i + n <= text.size(); ++n)
            if (CompareTextNoCase(std::u16string_view(text).substr(i, n), search) == 0) {
                // Set on a match alone; the caller has to cut this many characters, not
                // search.size(). Lengths are tried from 1 upwards, so the shortest match at the
                // earliest place wins.
                length = n;
                return i;
            }
    return std::u16string::npos;
}

// The cast is unchecked, unlike the one in Entry, so the sort comparisons that use it need rows of
// TQuindleFilenameEntry or a class derived from it.
const TQuindleFilenameEntryRecPlus& recordOf(const TVMBaseListObject& e) {
    return static_cast<const TQuindleFilenameEntry&>(e).EntryRec();
}
}  // namespace

IFileProbe& DiskFileProbe() {
    // Built at the first call and kept until the program ends, so lists may hold a plain pointer
    // to it.
    static TDiskFileProbe probe;
    return probe;
}

// ---- entry ----

TQuindleFilenameEntry::TQuindleFilenameEntry(TVMBaseDataClass* AParent)
    : TVMBaseListObject(AParent) {}

// Makes the row for a text that has just been read. The status starts as present without a look at
// the disk, and hits stay 0 until the caller sets them.
TQuindleFilenameEntry::TQuindleFilenameEntry(TVMBaseDataClass* AParent, int64_t ASize,
                                             const std::u16string& AFullFilname,
                                             double ATextualDateAndTime, int32_t aVersion,
                                             uint8_t aKindOfFile, int32_t filenum)
    : TVMBaseListObject(AParent) {
    fData.additional.zero_based_filename_num = filenum;
    fData.additional.file_size = ASize;
    fData.full_filename = AFullFilname;
    fData.additional.TextualDateAndTime = ATextualDateAndTime;
    fData.filestatus = kQuindleFilePresent;
    // Marks the words as not yet counted; MadeOneFileConcordance puts the real number in before it
    // adds the row.
    fData.words_in_source_file = -1;
    fData.additional.version = aVersion;
    fData.additional.KindOfFile = aKindOfFile;
}

TQuindleFilenameEntry::TQuindleFilenameEntry(TVMBaseDataClass* AParent,
                                             const TQuindleFilenameEntryRecPlus& record)
    : TVMBaseListObject(AParent), fData(record) {}

// The fresh record has 0 words and the status "not checked", not the -1 and "present" of the
// constructor above.
void TQuindleFilenameEntry::ZeroTheDataRec() { fData = {}; }

// An entry has a single text, its full name, so the row and column are ignored. Status, size and
// date stay those of the former name.
void TQuindleFilenameEntry::SetAWordAsString(int32_t, int32_t, const std::u16string& Value) {
    fData.full_filename = Value;
}

// Size and date come from the stored record, not from a new look at the disk.
TChosenFileDetailsFullRec TQuindleFilenameEntry::DataAsChosenFileRec() const {
    TChosenFileDetailsFullRec r;
    splitPath(fData.full_filename, r.folder, r.filename);
    r.size = fData.additional.file_size;
    r.date = fData.additional.TextualDateAndTime;
    r.wanted = 1;
    r.folder_index = -1;
    r.jumps = nullptr;  // the chosen-files list gives each entry its own jump list
    return r;
}

// The order of the writes is the stored form and must stay in step with ReadFromStream. On failure
// the answer is false, and what was written before the failure is not taken back here.
bool TQuindleFilenameEntry::SaveToStream(TVMStream& Stream) const {
    try {
        Stream.WriteByte(fData.filestatus);
        const uint8_t pad[3] = {0, 0, 0};
        // The three bytes after the one-byte status bring the word count to offset 4 of the entry.
        Stream.WriteBytes(pad, 3);
        Stream.WriteInt32(fData.words_in_source_file);
        // Passing true here and false when reading makes the two conversions opposites, so the
        // application folder can differ between saving and loading.
        WriteAString(Stream, Velmor_paths::ConvertedAppFolderInFilename(fData.full_filename, true));
        // Written as raw memory, so the layout of the struct is the file format; the
        // static_asserts in the header guard its size and offsets.
        Stream.WriteBytes(&fData.additional, sizeof(fData.additional));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads into a local record and moves it into place at the end, so an entry whose read fails keeps
// its former data.
bool TQuindleFilenameEntry::ReadFromStream(TVMStream& Stream) {
    try {
        // The layout depends on the version of the list being read. An entry without a list is
        // taken to be in the form of version 22.
        const int32_t v =
            fList ? fList->GetVersionNumber() : TQuindleFilenamelist::kMinStreamVersion;
        TQuindleFilenameEntryRecPlus r;
        r.filestatus = Stream.ReadByte();
        uint8_t pad[3];
        Stream.ReadExact(pad, 3);
        r.words_in_source_file = Stream.ReadInt32();
        // Up to version 10 the name is a length byte and then one byte per character, so at most
        // 255 characters, each widened to 16 bits. No folder conversion is done on these.
        if (v <= 10) {
            const uint8_t n = Stream.ReadByte();
            const std::vector<uint8_t> bytes = Stream.ReadBytes(n);
            r.full_filename.assign(bytes.begin(), bytes.end());
        } else {
            r.full_filename =
                Velmor_paths::ConvertedAppFolderInFilename(ReadAString(Stream), false);
        }
        // Version 11 has the newer name but not this block, so its date, size, hits and file
        // number keep their defaults.
        if (v > 11) Stream.ReadExact(&r.additional, sizeof(r.additional));
        fData = std::move(r);
        // Zero is also the default, so it proves nothing; a single row with a number above 0 shows
        // that the stream carried real file numbers.
        if (fData.additional.zero_based_filename_num > 0)
            if (auto* list = dynamic_cast<TQuindleFilenamelist*>(fList))
                list->OriginalFilenumbersKnown = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- list ----

TQuindleFilenamelist::TQuindleFilenamelist(TVMBaseHolder* APatrao,
                                           TVMListObjectClass TheEntriesClass, int32_t signature,
                                           TVelmorianList AlistType)
    : TVMEldestSister(APatrao, TheEntriesClass, signature, AlistType, kGridFilenames),
      fProbe(&DiskFileProbe()) {
    // A virtual call made in a constructor runs this class's version, even when the object being
    // built is of a derived class.
    SetSortSettingsToDefault(true);
    SetTextFormat(kTextFormatUnicode);
}

TQuindleFilenamelist::~TQuindleFilenamelist() = default;

// Answers null both when Get gives null and when the row is of another class; the methods below
// test for it.
TQuindleFilenameEntry* TQuindleFilenamelist::Entry(int32_t row) const {
    return dynamic_cast<TQuindleFilenameEntry*>(Get(row));
}

// Table position is the row and table value the original number. After a sort that leaves {2, 0,
// 1}, original number 0 is found in row 1. While the table is empty, a number from 0 up is used as
// the row itself, which fits rows that still stand in the order they were added.
int32_t TQuindleFilenamelist::RowOf(int32_t n, bool based) const {
    if (based && n < static_cast<int32_t>(OriginalFilenumbers.size())) {
        const auto it = std::find(OriginalFilenumbers.begin(), OriginalFilenumbers.end(), n);
        if (it == OriginalFilenumbers.end()) return -1;
        n = static_cast<int32_t>(it - OriginalFilenumbers.begin());
    }
    return Entry(n) ? n : -1;
}

// When no row answers, RowOf's -1 is handed on to Entry, so this and its sisters depend on Entry
// giving null for -1.
bool TQuindleFilenamelist::StillInConcordance(int32_t n, bool based) const {
    const TQuindleFilenameEntry* e = Entry(RowOf(n, based));
    return e && e->EntryRec().additional.StillInConcordance != 0;
}

uint8_t TQuindleFilenamelist::FileStatus(int32_t n, bool based) const {
    const TQuindleFilenameEntry* e = Entry(RowOf(n, based));
    return e ? e->filestatus() : 0;
}

std::u16string TQuindleFilenamelist::FullFilename(int32_t n, bool based) const {
    const TQuindleFilenameEntry* e = Entry(RowOf(n, based));
    return e ? e->FullFilename() : std::u16string();
}

// Answers a copy, so changes to it do not reach the row; use the setters below for that. A missing
// text gives the default record, with 0 words and date 0.
TQuindleFilenameEntryRecPlus TQuindleFilenamelist::Record(int32_t n, bool based) const {
    const TQuindleFilenameEntry* e = Entry(RowOf(n, based));
    return e ? e->EntryRec() : TQuindleFilenameEntryRecPlus{};
}

void TQuindleFilenamelist::SetStillInConcordance(int32_t n, bool based, bool on) {
    if (TQuindleFilenameEntry* e = Entry(RowOf(n, based))) e->SetStillInConcordance(on);
}

void TQuindleFilenamelist::SetFileStatus(int32_t n, bool based, uint8_t status) {
    if (TQuindleFilenameEntry* e = Entry(RowOf(n, based))) e->EntryRec().filestatus = status;
}

void TQuindleFilenamelist::SetWords(int32_t n, bool based, int32_t words) {
    if (TQuindleFilenameEntry* e = Entry(RowOf(n, based)))
        e->EntryRec().words_in_source_file = words;
}

void TQuindleFilenamelist::SetHits(int32_t n, bool based, int32_t hits) {
    if (TQuindleFilenameEntry* e = Entry(RowOf(n, based))) e->SetHits(hits);
}

TVMFilestatus TQuindleFilenamelist::GetAFileStatus(int32_t ARow) { return FileStatus(ARow, false); }

void TQuindleFilenamelist::SetAFileStatus(int32_t ARow, TVMFilestatus status) {
    SetFileStatus(ARow, false, status);
}

// Takes an original file number, as TimelineWordCount does, whereas the two status methods above
// take a row.
double TQuindleFilenamelist::TextualDateAndTime(int32_t index) {
    return Record(index, true).additional.TextualDateAndTime;
}

int32_t TQuindleFilenamelist::TimelineWordCount(int32_t index) {
    return Record(index, true).words_in_source_file;
}

// Uses n both as the row and as the number stored in it, so it suits rows still in their first
// order. It does not touch OriginalFilenumbers; rebuild that afterwards if it is in use.
void TQuindleFilenamelist::SetOriginalFilenumber(int32_t n) {
    if (TQuindleFilenameEntry* e = Entry(n)) e->EntryRec().additional.zero_based_filename_num = n;
}

// Rebuilds the whole table at each call, whatever it held. A row that is not a filename entry
// keeps the 0.
void TQuindleFilenamelist::EnsureOrderTableAllocated() {
    OriginalFilenumbers.assign(static_cast<size_t>(Count()), 0);
    for (int32_t i = 0; i < Count(); ++i)
        if (const TQuindleFilenameEntry* e = Entry(i))
            OriginalFilenumbers[static_cast<size_t>(i)] =
                e->EntryRec().additional.zero_based_filename_num;
}

int32_t TQuindleFilenamelist::Add(std::unique_ptr<TVMBaseListObject> entry, const void*) {
    return TVMBaseDataClass::Add(std::move(entry));
}

// The table is rebuilt for the full list even when only start to finish was sorted. Without this,
// RowOf would go on answering the rows from before the sort.
void TQuindleFilenamelist::DoASort(int32_t ATrueCol, int32_t start, int32_t finish) {
    TVMEldestSister::DoASort(ATrueCol, start, finish);
    EnsureOrderTableAllocated();
}

void TQuindleFilenamelist::Remove(int32_t index) {
    if (!Entry(index)) return;
    TVMEldestSister::Remove(index);
    // A table left as it was would send original numbers to the wrong rows.
    if (!OriginalFilenumbers.empty()) EnsureOrderTableAllocated();
}

// With based set, the loop runs over original numbers and the answer is one too, not a row. With
// the table {2, 0, 1}, the name standing in row 0 is answered as 2.
int32_t TQuindleFilenamelist::IndexOfAFilename(const std::u16string& fname, bool based) {
    for (int32_t n = 0; n < Count(); ++n)
        if (CompareTextNoCase(FullFilename(n, based), fname) == 0) return n;
    return -1;
}

void TQuindleFilenamelist::SetSortSettingsToDefault(bool clearing) {
    TVMEldestSister::SetSortSettingsToDefault(clearing);
    Set1Sort(0, 1, false);
    SetSortLevelsAvailable(1);
    Set1Sort(1, 1, false);
}

void TQuindleFilenamelist::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    // The base goes first and the comparison set below then takes over for this level. A column
    // without a case keeps what the base has set up.
    TVMEldestSister::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    switch (ColumnPressed) {
        case 0:
        case 1:
            SetLevelComparison(index, TSortComparison::ByCustom([](const TVMBaseListObject& a,
                                                                   const TVMBaseListObject& b) {
                                   return CompareTextNoCase(recordOf(a).full_filename,
                                                            recordOf(b).full_filename);
                               }));
            if (index == 0) SetMainSortAlphabetical();
            break;
        case 2:
            SetLevelComparison(index,
                               TSortComparison::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                   // Widened to 64 bits, the type the integer comparison works
                                   // with.
                                   return static_cast<int64_t>(recordOf(e).words_in_source_file);
                               }));
            break;
        case 3:
            SetLevelComparison(index,
                               TSortComparison::ByFloat([](const TVMBaseListObject& e, int32_t) {
                                   return recordOf(e).additional.TextualDateAndTime;
                               }));
            break;
        default:
            break;
    }
}

int32_t TQuindleFilenamelist::Find_PosWord(const std::u16string& w, bool, bool at_start,
                                           bool at_end, bool is_number, int32_t from_row) {
    // The case argument of the call has no name and no effect; the inherited case_sensitive
    // decides.
    return TVMEldestSister::Find_PosWord(w, case_sensitive, at_start, at_end, is_number, from_row);
}

// Three texts in one missing folder cost a single folder look and no file looks, because the first
// miss is remembered. Folders that do exist are not remembered, so they are asked about again for
// each text. The argument is ignored.
int32_t TQuindleFilenamelist::FilesStillExisting(bool) {
    // Goes from 1 to 2 at the first text found and stays there, so an empty list ends at 1.
    fTextFilesStillInPlace = 1;
    std::set<std::u16string> missingFolders;
    int32_t found = 0;
    const int32_t count = Count();
    for (int32_t row = 0; row < count; ++row) {
        My_kpsmall::MyYieldProcess();
        // The product is made in 64 bits so that a long list cannot overflow it. Row 50 of 200
        // reports 25, and the division is reached only when count is above 0.
        ReportProgressPercent(static_cast<int32_t>(int64_t{row} * 100 / count));
        TQuindleFilenameEntry* e = Entry(row);
        if (!e) continue;
        std::u16string folder, name;
        splitPath(e->FullFilename(), folder, name);
        uint8_t& status = e->EntryRec().filestatus;
        if (missingFolders.count(folder)) {
            status = kQuindleFileMissing;
        } else if (!fProbe->FolderExists(folder)) {
            status = kQuindleFileMissing;
            missingFolders.insert(folder);
        } else if (fProbe->FileExists(e->FullFilename())) {
            status = kQuindleFilePresent;
            fTextFilesStillInPlace = 2;
            ++found;
        } else {
            status = kQuindleFileMissing;
        }
    }
    return found;
}

// Edits the names held in the rows and nothing on disk; the statuses are not looked up again here.
// With within_path_only, "/old" to "/new" turns "/old/x/a.txt" into "/new/x/a.txt".
int32_t TQuindleFilenamelist::DoAFilenameSearchAndReplace(const std::u16string& search,
                                                          const std::u16string& replace,
                                                          bool within_path_only) {
    int32_t changed = 0;
    for (int32_t row = 0; row < Count(); ++row) {
        My_kpsmall::MyYieldProcess();
        TQuindleFilenameEntry* e = Entry(row);
        if (!e) continue;
        std::u16string folder, name;
        splitPath(e->FullFilename(), folder, name);
        // The folder half has no slash at its end, so a search for "x/" does not match the folder
        // "/old/x".
        std::u16string& part = within_path_only ? folder : name;
        size_t length = 0;
        const size_t at = findNoCase(part, search, length);
        if (at == std::u16string::npos) continue;
        part = part.substr(0, at) + replace + part.substr(at + length);
        e->EntryRec().full_filename = folder.empty() ? name : folder + u'/' + name;
        ++changed;
    }
    // A search without a match leaves the list unmarked.
    if (changed > 0) MarkEdited(1);
    return changed;
}

// Starts from the base's record and overwrites what these columns need, so a row that is no
// filename entry is drawn as the base has it.
TGrid_data_rec TQuindleFilenamelist::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d = TVMEldestSister::DrawgridDataRec(ATrueCol, ARow);
    TQuindleFilenameEntry* e = Entry(ARow);
    if (!e) return d;
    d.file_status = kFileStatusPresent;
    d.kind = TGridDatumKind::Text;
    d.is_number = false;
    d.prefix.clear();
    d.suffix.clear();
    const TQuindleFilenameEntryRecPlus& r = e->EntryRec();
    switch (ATrueCol) {
        case 1:
            d.word = r.full_filename;
            // Asks the probe at every draw of this cell and does not store the answer, so the cell
            // can differ from the row's filestatus until FilesStillExisting runs.
            d.file_status =
                fProbe->FileExists(r.full_filename) ? kQuindleFilePresent : kQuindleFileMissing;
            break;
        case 2:
            d.kind = TGridDatumKind::Number;
            d.is_number = true;
            d.number = r.words_in_source_file;
            d.number_kind = 0;
            d.word = NumberText(r.words_in_source_file);
            break;
        case 3:
            d.word = Stats_record::JulianAsDateText(r.additional.TextualDateAndTime);
            break;
        default:
            // Other columns show the row number counted from 1; widening first keeps the addition
            // from overflowing.
            d.word = NumberText(int64_t{ARow} + 1);
            break;
    }
    return d;
}

bool TQuindleFilenamelist::SaveToStream(TVMStream& Stream) {
    // Entries are written in the newest form whatever version the list was read from. A list
    // loaded as version 10 has to be raised to 22, or the next read would take the long name for a
    // byte-counted one.
    SetVersionNumber(std::max(GetVersionNumber(), kMinStreamVersion));
    return TVMEldestSister::SaveToStream(Stream);
}

bool TQuindleFilenamelist::ReadFromStream(TVMStream& Stream) {
    // Cleared before the base read, because the entries set it to true while they are being read.
    OriginalFilenumbersKnown = false;
    if (!TVMEldestSister::ReadFromStream(Stream)) return false;
    FilesStillExisting(false);
    return true;
}
