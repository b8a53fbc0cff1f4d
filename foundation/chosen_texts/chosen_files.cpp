/*
 * Builds and maintains the list of chosen texts. A file record names its folder by an index into a
 * shared folder list, and full names are put together from the two. New files pass through
 * AddedAFile, which filters them, registers the folder and keeps the byte total. Searches by
 * folder and by file use hash lookups that are filled on demand and hold list positions, so code
 * that reorders, removes or moves files calls FilesChanged afterwards. Sorting, duplicate removal,
 * zip extraction and jump positions work on the same records.
 */
#include "foundation/chosen_texts/chosen_files.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

#include "foundation/chosen_texts/chosen_files_parts.h"
#include "platform/list_framework/vm_texts.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/file_formats.h"
#include "platform/text/julian_dates.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/zip_extract.h"
#include "platform/zip/zip_names.h"

using namespace Chosen_files_detail;

// ---- helpers ----

namespace Chosen_files_detail {

// The result keeps its dot and its case. "a/Text.TXT" gives ".TXT", but "my.folder/text" gives "",
// because its last dot stands before the last separator.
std::u16string ExtensionOf(const std::u16string& name) {
    const size_t base = name.find_last_of(u"/\\|");
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos || (base != std::u16string::npos && dot < base)) return u"";
    return name.substr(dot);
}

std::u16string Lower(const std::u16string& s) {
    // Lower-casing can lengthen a text (U+0130 becomes two characters), hence the roomy buffer.
    // The empty locale name selects ICU's root locale, so the result does not depend on the user's
    // language. On failure the text comes back unchanged.
    std::u16string out(s.size() * 2 + 1, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = u_strToLower(
        reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
        reinterpret_cast<const UChar*>(s.data()), static_cast<int32_t>(s.size()), "", &err);
    if (U_FAILURE(err)) return s;
    out.resize(static_cast<size_t>(n));
    return out;
}

std::u16string NormalisedFolder(const std::u16string& folder) {
    // Folders are compared as text, so "/texts" and "/texts/" must become the same string. An
    // empty folder stays empty, since a slash would turn it into the root.
    if (folder.empty() || folder.back() == u'/') return folder;
    return folder + u'/';
}

// Packs local time into the DOS form: year since 1980, month, day, hour, minute and halved
// seconds, from the top bits down. 5 March 2024, 10:20:31 packs 44, 3, 5, 10, 20 and 15. The sum
// is unsigned because years from 2044 on reach the top bit, which makes the returned value
// negative. A time before 1980, or one that cannot be converted, gives 1 January 1980.
int32_t DosDateTime(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr || tm.tm_year < 80) return (1 << 21) | (1 << 16);
    const uint32_t v =
        (static_cast<uint32_t>(tm.tm_year - 80) << 25) |
        (static_cast<uint32_t>(tm.tm_mon + 1) << 21) | (static_cast<uint32_t>(tm.tm_mday) << 16) |
        (static_cast<uint32_t>(tm.tm_hour) << 11) | (static_cast<uint32_t>(tm.tm_min) << 5) |
        static_cast<uint32_t>(tm.tm_sec / 2);
    return static_cast<int32_t>(v);
}

bool MatchesMask(const std::u16string& name, const std::vector<std::u16string>& masks) {
    if (masks.empty()) return true;
    const std::string n = U16ToPath(name);
    for (const std::u16string& m : masks)
        if (fnmatch(U16ToPath(m).c_str(), n.c_str(), FNM_CASEFOLD) == 0) return true;
    return false;
}

std::vector<std::u16string> SplitMasks(const std::u16string& masks) {
    std::vector<std::u16string> out;
    size_t start = 0;
    while (start <= masks.size()) {
        size_t end = masks.find_first_of(u";,", start);
        if (end == std::u16string::npos) end = masks.size();
        std::u16string m = masks.substr(start, end - start);
        // For a piece made only of spaces the search gives npos, so erase empties it and the piece
        // is skipped below.
        m.erase(0, m.find_first_not_of(u' '));
        while (!m.empty() && m.back() == u' ') m.pop_back();
        // One catch-all mask makes the others pointless, so "*.txt;*" returns an empty list, which
        // MatchesMask takes as a match for every name. "*.*" is caught here because fnmatch would
        // demand a dot and turn away names without an extension.
        if (!m.empty() && m != u"*" && m != u"*.*")
            out.push_back(m);
        else if (!m.empty())
            return {};  // matches everything
        start = end + 1;
    }
    return out;
}

}  // namespace Chosen_files_detail

// ---- records ----

int32_t T1ChosenFileAlteredFields::GetInt32(size_t o) const {
    // The bytes are put together lowest first, so the layout does not depend on the machine's byte
    // order.
    return static_cast<int32_t>(uint32_t{bytes[o]} | uint32_t{bytes[o + 1]} << 8 |
                                uint32_t{bytes[o + 2]} << 16 | uint32_t{bytes[o + 3]} << 24);
}
void T1ChosenFileAlteredFields::SetInt32(size_t o, int32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[o + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
int64_t T1ChosenFileAlteredFields::GetInt64(size_t o) const {
    // The low half must pass through uint32_t. Widened directly, a low half of 80000000 hex would
    // be sign-extended and fill the upper 32 bits with ones.
    return static_cast<int64_t>(static_cast<uint32_t>(GetInt32(o)) |
                                static_cast<uint64_t>(static_cast<uint32_t>(GetInt32(o + 4)))
                                    << 32);
}
void T1ChosenFileAlteredFields::SetInt64(size_t o, int64_t v) {
    SetInt32(o, static_cast<int32_t>(v));
    SetInt32(o + 4, static_cast<int32_t>(static_cast<uint64_t>(v) >> 32));
}

TChosenFileHolder::TChosenFileHolder() : fJumps(std::make_unique<TJumpPositions>()) {
    // data.jumps only points at the list; fJumps owns it, so the pointer is good for as long as
    // the holder lives.
    data.jumps = fJumps.get();
}

TChosenFileHolder::TChosenFileHolder(const TChosenFile_BaseRec& rec)
    : data(rec), fJumps(std::make_unique<TJumpPositions>()) {
    // The incoming pointer refers to a list owned elsewhere. Its contents are copied and the
    // pointer is then redirected, so two holders do not share one list.
    if (rec.jumps != nullptr) *fJumps = *rec.jumps;
    data.jumps = fJumps.get();
}

void TChosenFilesList::SortTheJumps() {
    for (auto& item : fItems) std::sort(item->Jumps().begin(), item->Jumps().end());
}

// ---- the list ----

TSharedChosenFilesClass::TSharedChosenFilesClass(bool ARestrictTo3LetterExtensions,
                                                 TErrorEvent AOnError, uint8_t ATool)
    : fErrorEvent(std::move(AOnError)),
      RestrictTo3LetterExtensions(ARestrictTo3LetterExtensions),
      fTool(ATool) {}

TSharedChosenFilesClass::~TSharedChosenFilesClass() = default;

size_t TSharedChosenFilesClass::TFileKeyHash::operator()(const TFileKey& k) const {
    return std::hash<std::u16string>()(k.name) ^ (std::hash<int64_t>()(k.size) * 31) ^
           (std::hash<int32_t>()(k.folder) * 1000003);
}

void TSharedChosenFilesClass::indexFile(int32_t i) const {
    const TChosenFile_BaseRec& r = fFiles.Get(i)->data;
    // emplace leaves an existing entry alone, so among files with the same size, folder and name
    // the lookup keeps the one indexed first.
    fFileLookup.emplace(TFileKey{r.size, r.folder_index, r.filename}, i);
}

void TSharedChosenFilesClass::FoldersChanged() {
    // File keys contain folder indexes, so a change to the folder list makes the file lookup stale
    // as well. Setting the counter to 0 makes GetFolderIndex start again from the first folder.
    fFolderLookup.clear();
    fFoldersIndexed = 0;
    FilesChanged();
}

// Closes the gaps in place and keeps the order of the remaining files. With drop {0, 1, 0} the
// third item moves to index 1 and the list shrinks to two. Items beyond the end of drop are kept.
void TSharedChosenFilesClass::RemoveFlagged(const std::vector<char>& drop) {
    auto& items = fFiles.Items();
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i < drop.size() && drop[i]) {
            fExtraStats.total_bytes -= items[i]->data.size;
            continue;
        }
        if (kept != i) items[kept] = std::move(items[i]);
        ++kept;
    }
    items.resize(kept);
    FilesChanged();
}

void TSharedChosenFilesClass::ClearThem() {
    fNotes.clear();
    fFiles.Clear();
    fFolders.clear();
    FoldersChanged();
    fExtraStats.total_bytes = 0;
    fExtraStats.zips_added = 0;
    Has_Sorted = false;
}

TChosenFileHolder* TSharedChosenFilesClass::Files(int32_t i) const {
    return i >= 0 && i < FileCount() ? fFiles.Get(i) : nullptr;
}

std::u16string TSharedChosenFilesClass::Folders(int32_t i) const {
    return i >= 0 && i < FolderCount() ? fFolders[static_cast<size_t>(i)] : std::u16string();
}

bool TSharedChosenFilesClass::AddedAFile(const TChosenFile_BaseRec& D,
                                         const std::u16string& aPath) {
    const std::u16string ext = ExtensionOf(D.filename);
    // The length includes the dot, so ".txt" has 4 characters and skips these tests.
    if (ext.size() > 4) {
        if (ext == u".VMpreparsed") return false;
        // The literal is two permitted extensions run together and searched as one text.
        // ".vmencrypted" is let through here so that the test below can record and log its
        // refusal, where this one would drop it silently.
        if (RestrictTo3LetterExtensions &&
            std::u16string(u".html.vmencrypted").find(Lower(ext)) == std::u16string::npos)
            return false;
    }
    const std::u16string folder = NormalisedFolder(aPath);
    if (Lower(ext) == u".vmencrypted" || D.encrypted) {
        fRefused.push_back(folder + D.filename);
        Vm_log::AddToLog(
            Vm_format::Format(Vm_texts::_VMEncipheredTextRefused, folder + D.filename));
        return false;
    }
    auto item = std::make_unique<TChosenFileHolder>(D);
    TChosenFile_BaseRec& rec = item->data;
    // A valid index wins over aPath. With any other index the folder is looked up by name and
    // added if it is new.
    if (rec.folder_index < 0 || rec.folder_index >= FolderCount()) {
        if (folder.find_first_of(u"\r\n") != std::u16string::npos) return false;
        rec.folder_index = GetFolderInfo(folder).index;
    }
    rec.rec_version = std::max(rec.rec_version, 2);
    fExtraStats.total_bytes += rec.size;
    fFiles.Add(std::move(item));
    // A lookup that is already built is extended by the one new file. Otherwise a series of
    // AddIfNotInAlready calls would rebuild it for each file added.
    if (fFileLookupValid) indexFile(FileCount() - 1);
    return true;
}

bool TSharedChosenFilesClass::AddIfNotInAlready(const TChosenFile_BaseRec& D,
                                                const std::u16string& aPath) {
    // Chooses the folder by the same rule as AddedAFile, so the test and the adding speak of the
    // same place. A file with the same name and folder but another size counts as new.
    const std::u16string folder = D.folder_index >= 0 && D.folder_index < FolderCount()
                                      ? fFolders[static_cast<size_t>(D.folder_index)]
                                      : aPath;
    if (FileIndex(D.size, folder, D.filename) >= 0) return false;
    return AddedAFile(D, aPath);
}

bool TSharedChosenFilesClass::ToolAddAFile(const std::u16string& LongFilename) {
    struct stat st;
    const std::string path = U16ToPath(LongFilename);
    // Missing files, folders and empty files are turned away.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
    const size_t slash = LongFilename.rfind(u'/');
    TChosenFile_BaseRec rec;
    rec.filename = slash == std::u16string::npos ? LongFilename : LongFilename.substr(slash + 1);
    rec.size = st.st_size;
    rec.file_time = DosDateTime(st.st_mtime);
    rec.date = Juliandateroutines::JulianDateOfUnixTime(st.st_mtime);
    rec.words = -1;
    // The slash is kept, so "/a.txt" yields the folder "/" and not an empty one.
    return AddedAFile(rec, slash == std::u16string::npos ? u"" : LongFilename.substr(0, slash + 1));
}

void TSharedChosenFilesClass::AdjustDetailsOf(int32_t item_num,
                                              const T1ChosenFileAlteredFields& details) {
    TChosenFileHolder* item = Files(item_num);
    if (item == nullptr) return;
    TChosenFile_BaseRec& rec = item->data;
    if (details.bytes[T1ChosenFileAlteredFields::kCopiedToTemp] != 0) {
        // The copy lies in the folder that the temporary folder keeps for the text's folder.
        try {
            // FolderName reads the record's present folder, so it must be called before
            // folder_index is replaced. If making the folder fails, the error is logged, the file
            // keeps its old folder and the remaining details are still applied.
            const std::string copies =
                File_utils::MadeTempCopyFolderFor(U16ToPath(FolderName(item_num)));
            rec.folder_index = GetFolderInfo(PathToU16(copies)).index;
            FilesChanged();
        } catch (const std::exception& e) {
            Vm_log::AddToLog(std::string("AdjustDetailsOf: ") + e.what());
        }
    }
    rec.altered_value = details.GetInt32(T1ChosenFileAlteredFields::kAlteredValue);
    rec.words = details.GetInt32(T1ChosenFileAlteredFields::kWords);
    rec.text_format = details.bytes[T1ChosenFileAlteredFields::kDetectedFormat];
    rec.wanted = details.bytes[T1ChosenFileAlteredFields::kSelection];
}

// Besides returning the record, this sets starting_a_folder and finishing_a_folder by comparing
// folder indexes with the neighbours. For indexes 0, 0, 1 the second file finishes a folder, and
// the third both starts and finishes one. The flags mark whole folders only while files of a
// folder stand together. An index out of range is reported through fErrorEvent and leaves the
// flags as they were.
TChosenFileDetailsFullRec TSharedChosenFilesClass::GetFullFileDetails(int32_t index) {
    TChosenFileDetailsFullRec full;
    if (Files(index) == nullptr) {
        full.folder_index = 0;
        full.words = 0;
        full.rec_version = 0;
        if (fErrorEvent) fErrorEvent("chosen file " + std::to_string(index) + " out of range");
        return full;
    }
    static_cast<TChosenFile_BaseRec&>(full) = fFiles.Get(index)->data;
    full.folder = FolderName(index);
    const int32_t folder = full.folder_index;
    starting_a_folder = index == 0 || fFiles.Get(index - 1)->data.folder_index != folder;
    finishing_a_folder =
        index == FileCount() - 1 || fFiles.Get(index + 1)->data.folder_index != folder;
    return full;
}

std::u16string TSharedChosenFilesClass::FolderName(int32_t index) const {
    const TChosenFileHolder* item = Files(index);
    return item == nullptr ? std::u16string() : Folders(item->data.folder_index);
}

std::u16string TSharedChosenFilesClass::FullFilename(int32_t index) const {
    const TChosenFileHolder* item = Files(index);
    // Plain joining is enough, because GetFolderInfo stores folders with their closing slash.
    return item == nullptr ? std::u16string() : FolderName(index) + item->data.filename;
}

int32_t TSharedChosenFilesClass::FileIndex(int64_t ASize, const std::u16string& aPath,
                                           const std::u16string& AShortname) const {
    const int32_t folder = GetFolderIndex(aPath);
    // A folder that is not in the list cannot hold a listed file, so the lookup need not be built.
    if (folder < 0) return -1;
    if (!fFileLookupValid) {
        fFileLookup.clear();
        for (int32_t i = 0; i < FileCount(); ++i) indexFile(i);
        fFileLookupValid = true;
    }
    const auto it = fFileLookup.find(TFileKey{ASize, folder, AShortname});
    return it == fFileLookup.end() ? -1 : it->second;
}

int32_t TSharedChosenFilesClass::GetFolderIndex(const std::u16string& aPath) const {
    // Indexes only the folders added since the last call. This works because GetFolderInfo appends
    // at the end; any other change to fFolders needs FoldersChanged.
    for (; fFoldersIndexed < fFolders.size(); ++fFoldersIndexed)
        fFolderLookup.emplace(fFolders[fFoldersIndexed], static_cast<int32_t>(fFoldersIndexed));
    const auto it = fFolderLookup.find(NormalisedFolder(aPath));
    return it == fFolderLookup.end() ? -1 : it->second;
}

TChosenDirRec TSharedChosenFilesClass::GetFolderInfo(const std::u16string& adir) {
    TChosenDirRec r;
    r.index = GetFolderIndex(adir);
    if (r.index < 0) {
        fFolders.push_back(NormalisedFolder(adir));
        r.index = FolderCount() - 1;
        r.brand_new = true;
    }
    return r;
}

std::vector<int64_t> Useful_classes::ComputedByteDivisions(int64_t total, int32_t divs) {
    std::vector<int64_t> ends;
    for (int32_t i = 1; i <= divs; ++i)
        ends.push_back(static_cast<int64_t>(static_cast<__int128>(total) * i / divs));
    return ends;
}

std::vector<int64_t> TSharedChosenFilesClass::ComputedByteDivisions(int32_t divs) const {
    return Useful_classes::ComputedByteDivisions(TotalBytes(), divs);
}

std::u16string TSharedChosenFilesClass::FolderNamesAsText(int32_t most) const {
    std::u16string text;
    for (int32_t i = 0; i < FolderCount() && i < most; ++i) {
        std::u16string f = fFolders[static_cast<size_t>(i)];
        while (f.size() > 1 && f.back() == u'/') f.pop_back();
        const size_t slash = f.rfind(u'/');
        if (!text.empty()) text += u'_';
        // Takes the last part of each path, so "/data/news/" and "/data/books/" give "news_books".
        // The root has no last part and stays "/".
        text += slash == std::u16string::npos || f.size() == 1 ? f : f.substr(slash + 1);
    }
    return text;
}

std::u16string TSharedChosenFilesClass::SuggestedFilename() const {
    // A single file suggests its own name without path or extension: "speech.txt" gives "speech".
    if (FileCount() == 1) {
        std::u16string name = fFiles.Get(0)->data.filename;
        const size_t base = name.find_last_of(u"/\\|");
        if (base != std::u16string::npos) name = name.substr(base + 1);
        return name.substr(0, name.size() - ExtensionOf(name).size());
    }
    // At most four folders and 60 UTF-16 units go into the name. The root folder comes through as
    // "/", which is removed when it stands last.
    std::u16string names = FolderNamesAsText(4).substr(0, 60);
    while (!names.empty() && names.back() == u'/') names.pop_back();
    return Utf8ToU16(Vm_format::Format(Vm_texts::_VMTheseFiles, names));
}

std::string TSharedChosenFilesClass::TempFilewithZipOpened(int32_t index) const {
    const TChosenFileHolder* item = Files(index);
    if (item == nullptr || item->data.zip_number <= 0) return std::string();
    const Zip_utils::TZipNameParts parts = Zip_utils::SplitZipName(FullFilename(index));
    try {
        Vm_zip::TZipReader zip(U16ToPath(parts.archive));
        int32_t at = zip.Find(U16ToPath(parts.entry));
        // The entry is looked up by name first. If that fails, the stored number is used; it
        // counts from 1, so 3 means entry 2 of the archive.
        if (at < 0) at = item->data.zip_number - 1;
        return Vm_zip::ExtractEntryToTempFolder(zip, at);
    } catch (const std::exception& e) {
        Vm_log::AddToLog(std::string("TempFilewithZipOpened: ") + e.what());
        return std::string();
    }
}

void TSharedChosenFilesClass::RemoveAt(int32_t index) {
    // The size must be taken off the total while the record still exists. The index is not checked
    // here; Delete does that for its callers.
    fExtraStats.total_bytes -= fFiles.Get(index)->data.size;
    fFiles.Delete(index);
    FilesChanged();
}

void TSharedChosenFilesClass::Delete(int32_t index) {
    if (Files(index) != nullptr) RemoveAt(index);
}

void TSharedChosenFilesClass::StopCollecting() {
    My_types_mini::global_cancel_state = 3;
    My_kpsmall::MyYieldProcess();
}

void TSharedChosenFilesClass::SetSortTo(int32_t Value) { MainSort = Value; }

namespace {

int compareBy(int32_t key, const TChosenFile_BaseRec& a, const TChosenFile_BaseRec& b) {
    auto cmp = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
    switch (key) {
        case kChosenSortFolder:
            // Compares positions in the folder list, so folders sort in the order they were added
            // and not by name.
            return cmp(a.folder_index, b.folder_index);
        case kChosenSortName: {
            UErrorCode err = U_ZERO_ERROR;
            const int c = u_strCaseCompare(reinterpret_cast<const UChar*>(a.filename.data()),
                                           static_cast<int32_t>(a.filename.size()),
                                           reinterpret_cast<const UChar*>(b.filename.data()),
                                           static_cast<int32_t>(b.filename.size()),
                                           U_FOLD_CASE_DEFAULT, &err);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        case kChosenSortSize:
            return cmp(a.size, b.size);
        case kChosenSortWords:
            return cmp(a.words, b.words);
        case kChosenSortFormat:
            return File_utils::FileFormatComparison(a.text_format, b.text_format);
        case kChosenSortDate:
            return cmp(a.date, b.date);
        case kChosenSortWanted:
            return cmp(a.wanted, b.wanted);
        default:
            // An unlisted key makes all files equal, and the stable sort then leaves their order
            // as it was.
            return 0;
    }
}

}  // namespace

void TSharedChosenFilesClass::DoASort(bool main_sort_ascending) {
    Sorting = true;
    auto& items = fFiles.Items();
    if (MainSort == kChosenSortRandom) {
        std::mt19937 gen(std::random_device{}());
        // An empty list does not enter the loop, so items.size() - 1 cannot wrap round to a huge
        // upper limit.
        for (size_t i = 0; i < items.size(); ++i)
            std::swap(items[i],
                      items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(gen)]);
    } else {
        // Chance cannot break ties, since a comparator must give the same answer for the same
        // pair, so a random second key is replaced by -1.
        const int32_t main = MainSort, second = Sort2 == kChosenSortRandom ? -1 : Sort2;
        std::stable_sort(items.begin(), items.end(), [&](const auto& x, const auto& y) {
            int c = compareBy(main, x->data, y->data);
            // Only the main key is reversed. With size descending and name second, two files of
            // 500 bytes still come out as a before b.
            if (!main_sort_ascending) c = -c;
            if (c == 0 && second != main) c = compareBy(second, x->data, y->data);
            return c < 0;
        });
    }
    MainSortAscending = main_sort_ascending;
    Has_Sorted = true;
    Sorting = false;
    FilesChanged();
}

void TSharedChosenFilesClass::RemoveDuplicates() {
    auto& items = fFiles.Items();
    // Sorting by all three parts of a file's identity puts duplicates side by side, so comparing
    // each file with the one before it is enough. The sort is stable, so the copy that stood first
    // in the list is the one that survives.
    std::stable_sort(items.begin(), items.end(), [](const auto& x, const auto& y) {
        const TChosenFile_BaseRec& a = x->data;
        const TChosenFile_BaseRec& b = y->data;
        if (a.size != b.size) return a.size < b.size;
        if (a.folder_index != b.folder_index) return a.folder_index < b.folder_index;
        return a.filename < b.filename;
    });
    std::vector<char> drop(items.size(), 0);
    for (int32_t i = 1; i < FileCount(); ++i) {
        const TChosenFile_BaseRec& a = fFiles.Get(i - 1)->data;
        const TChosenFile_BaseRec& b = fFiles.Get(i)->data;
        // Three equal files get the flags 0, 1, 1. Flags are gathered first and applied in one
        // pass, so indexes do not shift during the comparison.
        drop[static_cast<size_t>(i)] =
            a.size == b.size && a.folder_index == b.folder_index && a.filename == b.filename;
    }
    RemoveFlagged(drop);
    // The files are now in ascending size order whatever the order was before, and the sort fields
    // are set to say so.
    MainSort = kChosenSortSize;
    MainSortAscending = true;
    Has_Sorted = true;
}

void TSharedChosenFilesClass::CopyFrom(const TSharedChosenFilesClass& Another) {
    for (int32_t i = 0; i < Another.FileCount(); ++i) {
        TChosenFile_BaseRec rec = Another.fFiles.Get(i)->data;
        // Jump positions are not taken over; the new holder starts with an empty list.
        rec.jumps = nullptr;
        // The index belongs to the other list's folders. With -1, AddedAFile registers the folder
        // by name in this list. Its filters apply again, so some files may be left out, while
        // files already present are added a second time.
        rec.folder_index = -1;
        AddedAFile(rec, Another.FolderName(i));
    }
}

// ---- jump positions ----

int32_t FirstJumpPosition(const TJumpPositions* list) {
    // 0 means that there is no jump. Real positions are raised to at least 1, so the two cannot be
    // confused.
    if (list == nullptr || list->empty()) return 0;
    const int32_t pos = std::max(1, list->front());
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<uint32_t>(pos));
    Vm_log::AddToLog(Vm_format::Format("Jumping to position %d (hex %s)", pos, std::string(hex)));
    return pos;
}

int32_t PopFirstJump(TJumpPositions* list) {
    // Drops the jump just used and returns the next: {40, 90} becomes {90} and gives 90, and one
    // more call gives 0. Taking from the front yields ascending positions only if the list is
    // sorted, which SortTheJumps does.
    if (list != nullptr && !list->empty()) list->erase(list->begin());
    return FirstJumpPosition(list);
}
