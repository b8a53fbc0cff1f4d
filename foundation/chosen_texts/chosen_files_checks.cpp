// TSharedChosenFilesClass: gathering files from folders and zip archives, and the
// checks and conversions over the chosen texts.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "foundation/chosen_texts/chosen_files.h"
#include "foundation/chosen_texts/chosen_files_parts.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/file_formats.h"
#include "platform/text/julian_dates.h"
#include "platform/text/locale_ids.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/zip_extract.h"
#include "platform/zip/zip_names.h"

using namespace Chosen_files_detail;

namespace {

// Only a cancel state of 3 or more counts here; states 1 and 2 do not stop the loops of this file.
bool panic() { return My_types_mini::global_cancel_state >= 3; }

// The extension is tested first, in any case, so only files named .zip go on to the IsAZipFile
// test.
bool isZipArchive(const std::string& path) {
    const std::u16string ext = Lower(ExtensionOf(PathToU16(path)));
    return ext == u".zip" && Zip_utils::IsAZipFile(path);
}

// Opens each archive once while a loop visits its entries.
class TArchiveCache {
public:
    // The reader belongs to the cache and lasts until Open is called with another name. Null means
    // that the archive could not be opened.
    const Vm_zip::TZipReader* Open(const std::u16string& archive) {
        if (archive != fName) {
            // The name is kept before the attempt, so an archive that fails to open is logged
            // once, and its following entries get null without another try.
            fName = archive;
            fZip.reset();
            try {
                fZip = std::make_unique<Vm_zip::TZipReader>(U16ToPath(archive));
            } catch (const std::exception& e) {
                Vm_log::AddToLog(e.what());
            }
        }
        return fZip.get();
    }

private:
    std::u16string fName;
    std::unique_ptr<Vm_zip::TZipReader> fZip;
};

// The 0-based index of a chosen zip entry in its archive, found by its stored name
// (or by its number when the name is empty); -1 when it is not there.
int32_t locateEntry(const Vm_zip::TZipReader& zip, const std::u16string& entry, int32_t zipNumber) {
    // A name decides alone, so an entry that has moved within its archive is still found. With an
    // empty name, number 3 gives index 2, and 0 or a number above Count() gives -1.
    if (!entry.empty()) return zip.Find(U16ToPath(entry));
    return zipNumber >= 1 && zipNumber <= zip.Count() ? zipNumber - 1 : -1;
}

// Reads at most kFormatSampleBytes from the start of the entry. One Read may deliver less than
// asked for, hence the loop; the final resize cuts the buffer to what really came.
std::vector<uint8_t> sampleOfEntry(const Vm_zip::TZipReader& zip, int32_t index) {
    std::unique_ptr<Vm_zip::TZipEntryReader> in = zip.OpenEntry(index);
    std::vector<uint8_t> sample(std::min<int64_t>(in->Info().size, File_utils::kFormatSampleBytes));
    size_t got = 0;
    while (got < sample.size()) {
        const size_t n = in->Read(sample.data() + got, sample.size() - got);
        if (n == 0) break;
        got += n;
    }
    sample.resize(got);
    return sample;
}

}  // namespace

// Adds the matching entries of one archive as files of the folder it lies in. An archive that
// cannot be opened is logged and adds nothing. A panic stop keeps the entries added so far.
void TSharedChosenFilesClass::AddZipContents(const std::string& archive,
                                             const std::u16string& folder,
                                             const std::vector<std::u16string>& masks,
                                             int32_t& added) {
    std::unique_ptr<Vm_zip::TZipReader> zip;
    try {
        zip = std::make_unique<Vm_zip::TZipReader>(archive);
    } catch (const std::exception& e) {
        Vm_log::AddToLog(e.what());
        return;
    }
    const std::u16string archiveU = PathToU16(archive);
    if (fOnZipRead) fOnZipRead(archiveU);
    const std::u16string shortName = archiveU.substr(archiveU.rfind(u'/') + 1);
    bool any = false;
    for (const Vm_zip::TZipEntryInfo& e : zip->Entries()) {
        if (panic()) break;
        if (e.isDirectory) continue;
        // Tested before the mask, so the count of refused entries includes names that the mask
        // would have passed over anyway.
        if (Zip_utils::EntryNameRefused(e.name)) {
            ++fZipEntriesRefused;
            continue;
        }
        const std::u16string entry = PathToU16(e.name);
        // The mask sees the base name without the folders inside the archive, while the full entry
        // name is what gets stored.
        if (!MatchesMask(PathToU16(Zip_utils::SafeBaseName(e.name)), masks)) continue;
        TChosenFile_BaseRec rec;
        rec.filename = Zip_utils::JoinZipName(shortName, entry);
        // The archive's index is 0-based and the record's number 1-based, because 0 in a record
        // marks a plain file.
        rec.zip_number = e.index + 1;
        rec.size = e.size;
        rec.file_time = DosDateTime(e.modified);
        rec.date = Juliandateroutines::JulianDateOfUnixTime(e.modified);
        rec.encrypted = e.encrypted;
        // AddedAFile may refuse the record, so only accepted entries count, and an archive that
        // gave none does not raise zips_added.
        if (AddedAFile(rec, folder)) ++added, any = true;
    }
    if (any) ++fExtraStats.zips_added;
}

// Needs dir to end with '/', as names are appended to it directly. The folder's own files are
// added first, then each sub-folder is walked in the same way. A folder that cannot be opened is
// passed over silently.
void TSharedChosenFilesClass::WalkFolder(const std::string& dir,
                                         const std::vector<std::u16string>& masks, bool WithSubDirs,
                                         bool WithinZips, int32_t& added) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    // readdir promises no order; sorting makes the order of gathering repeatable.
    std::sort(names.begin(), names.end());

    const std::u16string folder = PathToU16(dir);
    if (fOnFolder) fOnFolder(folder);
    std::vector<std::string> subDirs;
    for (const std::string& n : names) {
        if (panic()) return;
        const std::string path = dir + n;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {  // a link to a folder is not followed
            subDirs.push_back(path + "/");
            continue;
        }
        // lstat described the link itself. This stat overwrites st with the target's details, so
        // the size and date stored below are those of the target. Broken links, and links to
        // anything but a regular file, are skipped.
        if (S_ISLNK(st.st_mode) && (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)))
            continue;
        if (!S_ISREG(st.st_mode)) continue;
        // With WithinZips an archive is opened rather than listed, even if its own name matches
        // the mask. Without it, a .zip is treated like any other file.
        if (WithinZips && isZipArchive(path)) {
            AddZipContents(path, folder, masks, added);
            continue;
        }
        const std::u16string name = PathToU16(n);
        if (!MatchesMask(name, masks)) continue;
        TChosenFile_BaseRec rec;
        rec.filename = name;
        rec.size = st.st_size;
        rec.file_time = DosDateTime(st.st_mtime);
        rec.date = Juliandateroutines::JulianDateOfUnixTime(st.st_mtime);
        if (AddedAFile(rec, folder)) ++added;
    }
    if (WithSubDirs)
        for (const std::string& sub : subDirs)
            WalkFolder(sub, masks, WithSubDirs, WithinZips, added);
}

namespace {
// A gathering or check starts from no stop; a panic stop it ended on is its own.
class TPanicScope {
public:
    TPanicScope() { My_types_mini::global_cancel_state = 0; }
    ~TPanicScope() {
        if (panic()) My_types_mini::global_cancel_state = 0;
    }
};
}  // namespace

int32_t TSharedChosenFilesClass::AddedFolderContents(const std::u16string& aPath,
                                                     const std::u16string& AMask, bool WithSubDirs,
                                                     bool WithinZips) {
    TPanicScope scope;
    const int32_t foldersBefore = FolderCount();
    const int32_t filesBefore = FileCount();
    int32_t added = 0;
    WalkFolder(U16ToPath(NormalisedFolder(aPath)), SplitMasks(AMask), WithSubDirs, WithinZips,
               added);

    bool metKnownFolder = false;
    // New entries lie from filesBefore on. One whose folder index is below foldersBefore is in a
    // folder that was already known, so it may repeat an older entry; entries in new folders
    // cannot.
    for (int32_t i = filesBefore; i < FileCount(); ++i)
        metKnownFolder |= fFiles.Get(i)->data.folder_index < foldersBefore;
    if (!metKnownFolder) return added;
    // A folder read before: keep the first of entries that are the same file. The
    // answer counts the new entries that are left.
    std::set<std::tuple<int64_t, int32_t, int32_t, int32_t, std::u16string>> seen;
    std::vector<char> drop(static_cast<size_t>(FileCount()), 0);
    added = 0;
    for (int32_t i = 0; i < FileCount(); ++i) {
        const TChosenFile_BaseRec& r = fFiles.Get(i)->data;
        const bool first =
            seen.emplace(r.size, r.file_time, r.zip_number, r.folder_index, r.filename).second;
        // Older entries come first and so win over their repeats. With 5 entries before and 3
        // gathered, 2 of them repeats, the answer is 1. A file whose size or time has changed
        // since counts as a different one, and both stay.
        drop[static_cast<size_t>(i)] = !first;
        if (first && i >= filesBefore) ++added;
    }
    RemoveFlagged(drop);
    if (Has_Sorted) DoASort(MainSortAscending);
    return added;
}

void TSharedChosenFilesClass::CheckFilesExist() {
    TPanicScope scope;
    TArchiveCache archives;
    const int32_t n = FileCount();
    const int32_t total = std::max(1, n);
    // Entries are only flagged in the loop and removed together afterwards, so the indexes stay
    // valid. After a panic stop the entries not yet reached are unflagged and stay in the list.
    std::vector<char> drop(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n && !panic(); ++i) {
        if (fOnFilesPercent) fOnFilesPercent(i * 100 / total);
        const TChosenFile_BaseRec& r = fFiles.Get(i)->data;
        bool found;
        if (r.zip_number > 0) {
            const Zip_utils::TZipNameParts parts = Zip_utils::SplitZipName(FullFilename(i));
            const Vm_zip::TZipReader* zip = archives.Open(parts.archive);
            // An archive that cannot be opened counts as missing, so all its entries are dropped.
            found = zip != nullptr && locateEntry(*zip, parts.entry, r.zip_number) >= 0;
        } else {
            struct stat st;
            found = ::stat(U16ToPath(FullFilename(i)).c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        drop[static_cast<size_t>(i)] = !found;
    }
    RemoveFlagged(drop);
}

// The three flags are only ever raised, never cleared, so the caller must set them to false first.
// The cancel state is not reset here: a panic state already standing ends the loop before the
// first entry.
void TSharedChosenFilesClass::CheckForUnicode(bool& mixed_formats, bool& someUTF8, bool& someANSI) {
    TArchiveCache archives;
    const int32_t total = std::max(1, FileCount());
    uint8_t previous = 0;
    for (int32_t i = 0; i < FileCount() && !panic(); ++i) {
        TChosenFile_BaseRec& r = fFiles.Get(i)->data;
        // Stays unknown when the archive or the entry cannot be read, and is stored as such,
        // replacing any earlier format.
        uint8_t format = File_utils::kFormatUnknown;
        if (r.zip_number > 0) {
            const Zip_utils::TZipNameParts parts = Zip_utils::SplitZipName(FullFilename(i));
            Vm_log::AddToLog(Vm_format::Format("unzipping within %s", parts.archive));
            if (const Vm_zip::TZipReader* zip = archives.Open(parts.archive)) {
                try {
                    const int32_t at = locateEntry(*zip, parts.entry, r.zip_number);
                    if (at >= 0) {
                        const std::vector<uint8_t> sample = sampleOfEntry(*zip, at);
                        format = File_utils::FileBufferType(sample.data(), sample.size());
                    }
                } catch (const std::exception& e) {
                    Vm_log::AddToLog(e.what());
                }
            }
        } else {
            format = File_utils::FileContentsFormat(U16ToPath(FullFilename(i)));
        }
        r.text_format = format;
        // Comparing neighbours is enough: ANSI, ANSI, UTF-8 raises the flag at the third entry.
        // The first entry has no predecessor, hence the test of i.
        if (i > 0 && format != previous && !File_utils::VariantFlavoursOfUTF16(format, previous))
            mixed_formats = true;
        someANSI |= format == File_utils::kFormatAnsi;
        someUTF8 |= format == File_utils::kFormatUtf8;
        previous = format;
        if (fOnFilesPercent) fOnFilesPercent((i + 1) * 100 / total);
    }
    // The loop itself reaches 100 at its last entry; this call serves an empty list and a panic
    // stop.
    if (fOnFilesPercent) fOnFilesPercent(100);
}

// Relies on the formats stored by CheckForUnicode. Each entry has its own try block: a failed
// conversion is logged, the record stays as it was, and the next entry follows.
void TSharedChosenFilesClass::ConvertUTF8sToUnicode(int32_t ANLCID) {
    int32_t codePage = Wdef::AnsiCodePageOfLCID(ANLCID);
    if (codePage == 0) codePage = 1252;
    for (int32_t i = 0; i < FileCount() && !panic(); ++i) {
        TChosenFile_BaseRec& r = fFiles.Get(i)->data;
        if (r.text_format < File_utils::kFormat8Bit || r.text_format > File_utils::kFormatUtf8)
            continue;
        std::string extracted;
        try {
            std::string source = U16ToPath(FullFilename(i));
            std::string copies = File_utils::MadeTempCopyFolderFor(U16ToPath(FolderName(i)));
            std::u16string name = r.filename;
            if (r.zip_number > 0) {
                const Zip_utils::TZipNameParts parts = Zip_utils::SplitZipName(FullFilename(i));
                Vm_zip::TZipReader zip(U16ToPath(parts.archive));
                const int32_t at = locateEntry(zip, parts.entry, r.zip_number);
                if (at < 0)
                    throw std::runtime_error(U16ToUtf8(FullFilename(i)) + ": no such entry");
                // extracted is set only for a zip entry, so the unlink at the end of the loop
                // removes the extracted file and never a source text of the user.
                extracted = source = Vm_zip::ExtractEntryToTempFolder(zip, at);
                copies = File_utils::MadeTempCopyFolderFor(U16ToPath(parts.archive));
                std::string base = Zip_utils::SafeBaseName(U16ToPath(parts.entry));
                // The entry number keeps equal base names apart: a/x.txt as entry 1 and b/x.txt as
                // entry 5 become 1_x.txt and 5_x.txt.
                name = PathToU16(std::to_string(at + 1) + "_" + (base.empty() ? "entry" : base));
            }
            const std::string dest = copies + U16ToPath(name);
            File_utils::ConvertTextFileToUnicode(source, dest, r.text_format, codePage);
            struct stat st;
            if (::stat(dest.c_str(), &st) != 0)
                throw std::runtime_error(dest + ": missing after conversion");
            // Must come before r.size is replaced, as it needs the old size: a text growing from
            // 1000 to 2002 bytes adds 1002 to the total.
            fExtraStats.total_bytes += st.st_size - r.size;
            r.size = st.st_size;
            r.filename = name;
            // From here on the entry is a plain file, and FullFilename leads to the copy instead
            // of into the archive.
            r.zip_number = 0;
            r.folder_index = GetFolderInfo(PathToU16(copies)).index;
            r.text_format = File_utils::kFormatUtf16;
            // Size, folder and name form the key of the lookup used by FileIndex, and all three
            // may have changed.
            FilesChanged();
        } catch (const std::exception& e) {
            Vm_log::AddToLog(std::string("ConvertUTF8sToUnicode: ") + e.what());
        }
        // Placed after the catch, so the extracted file is also removed when the conversion
        // failed.
        if (!extracted.empty()) ::unlink(extracted.c_str());
    }
}
