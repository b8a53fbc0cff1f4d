// Batch runs: one result file per text saved into the batch folder (section folders
// of 512 files when there are 512 texts or more), then zipped. A file is deleted only
// after the archive holding it has been written and closed.
#include "foundation/holder/holder_batch.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/holder_texts.h"
#include "foundation/holder/velmorian_holder.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_names.h"

namespace fs = std::filesystem;

namespace {

// These callbacks start as functions that do nothing. OnZipProgress and OnAddingToZip get no such
// default here and are tested before use.
TBatchProceduresRec freshRecord() {
    TBatchProceduresRec r;
    r.OnBatchFileNameAndMaxN = [](const std::u16string&, const std::u16string&, int32_t) {};
    r.OnZippingASection = [](int32_t, int32_t, bool, bool) {};
    r.OnProgressing = [](int32_t) {};
    return r;
}

// One record for the whole process, made on first use. ResetBatchProcedures assigns new contents
// to the same object, so references to it stay valid but see the reset values.
TBatchProceduresRec& record() {
    static TBatchProceduresRec r = freshRecord();
    return r;
}

// The batch root folder with a closing '/'; "" when none is set.
std::string rootFolder(const TBatchProceduresRec& b) {
    std::string root = U16ToUtf8(b.BatchRootFolder);
    // An empty root stays empty, which is how callers notice that none is set; adding the '/'
    // would turn it into the root of the file system.
    if (!root.empty() && root.back() != '/') root += '/';
    return root;
}

// Saving and zipping both build the path here. The closing '/' lets a file name be appended
// directly and makes the result usable as a prefix in zipSections.
std::string sectionFolder(const std::string& root, int32_t section) {
    return root + U16ToUtf8(Holder_batch::SectionFolderName(section)) + "/";
}

// Changes A to Z only, so the bytes of other UTF-8 characters stay intact and the locale plays no
// part.
std::string lowerAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

bool endsWithExt(const std::string& name, const std::string& ext) {
    // An empty extension matches every name.
    if (ext.empty()) return true;
    if (name.size() < ext.size()) return false;
    return lowerAscii(name.substr(name.size() - ext.size())) == lowerAscii(ext);
}

// The safe base name of a source text (the entry's name for a text inside an archive).
std::string sourceBaseName(const std::u16string& source) {
    const std::u16string name =
        Zip_utils::IsZipEntryName(source) ? Zip_utils::SplitZipName(source).entry : source;
    std::string base = Zip_utils::SafeBaseName(U16ToUtf8(name));
    return base.empty() ? std::string("results") : base;
}

// name, or "stem(2).ext", "stem(3).ext", ... when it is taken.
template <typename Taken>
std::string uniqueName(const std::string& name, Taken&& taken) {
    // name must be a bare file name, since stem() drops any folder. With "a.txt" taken the next
    // tries are "a(2).txt" and "a(3).txt"; the loop ends only when taken says no.
    if (!taken(name)) return name;
    const fs::path p(name);
    const std::string stem = p.stem().string();
    const std::string ext = p.extension().string();
    for (int k = 2;; ++k) {
        const std::string candidate = stem + "(" + std::to_string(k) + ")" + ext;
        if (!taken(candidate)) return candidate;
    }
}

void setFileDate(const std::string& path, double julian) {
    // 2440587.5 is the Julian date of the Unix epoch, so 2440588.5 gives 86400 seconds. Adding 0.5
    // before floor rounds to the nearest second, also for dates before 1970. A date that is not
    // finite is dropped below, before the cast to time_t.
    const double seconds = std::floor((julian - 2440587.5) * 86400.0 + 0.5);
    if (!std::isfinite(seconds)) return;
    timespec times[2];
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);  // a failure is ignored
}

std::string batchComment(TVelmorianList mainType) {
    return "Velmor Batch file " + U16ToUtf8(Holder_list_kinds::DefaultExtension(mainType));
}

// Writes one archive: the files with their entry names, unique within it.
class TArchiveBuilder {
public:
    // Opens in CreateNew mode; BatchZipFromTempDir renames older archives out of the way
    // beforehand. The batch record is held by reference and has to outlive the builder.
    TArchiveBuilder(const std::string& path, const std::string& comment,
                    const TBatchProceduresRec& b)
        : fWriter(path, Vm_zip::TZipWriteMode::CreateNew), fBatch(b) {
        fWriter.SetComment(comment);
        if (b.OnZipProgress) fWriter.SetProgress(b.OnZipProgress);
    }
    void Add(const std::string& file) {
        // Entries carry no folder, so equal names from different sections would meet in a shared
        // archive: a second "report.txt" is stored as "report(2).txt".
        const std::string entry =
            uniqueName(Zip_utils::SafeBaseName(fs::path(file).filename().string()),
                       [this](const std::string& n) { return fNames.count(n) != 0; });
        fNames.insert(entry);
        fWriter.AddFile(entry, file);
        // Keeps the path on disk rather than the entry name, as the callers need it to delete the
        // files after the commit.
        fFiles.push_back(file);
        if (fBatch.OnAddingToZip) fBatch.OnAddingToZip(Utf8ToU16(entry));
    }
    // Writes the archive; the entries it holds.
    int32_t Commit() {
        fWriter.Commit();
        return static_cast<int32_t>(fFiles.size());
    }
    const std::vector<std::string>& Files() const { return fFiles; }

private:
    Vm_zip::TZipWriter fWriter;
    const TBatchProceduresRec& fBatch;
    std::set<std::string> fNames;
    std::vector<std::string> fFiles;
};

void removeFiles(const std::vector<std::string>& files) {
    // Errors are ignored: a file that cannot be deleted stays behind and does not turn the run
    // into a failure.
    std::error_code ec;
    for (const auto& f : files) fs::remove(f, ec);
}

void removeIfEmptyFolder(const std::string& folder) {
    std::error_code ec;
    if (!folder.empty() && fs::is_directory(folder, ec) && fs::is_empty(folder, ec)) {
        fs::remove(folder, ec);
    }
}

}  // namespace

namespace Holder_batch {

TBatchProceduresRec& Batch_Procedures() { return record(); }

void ResetBatchProcedures() { record() = freshRecord(); }

std::u16string SectionFolderName(int32_t section) {
    return Utf8ToU16(std::to_string(section)) + u"gFg7guj";
}

void SetBatchZipName(const std::u16string& name) {
    std::u16string z = name;
    // Without a name the local time, to the minute, is put into the name template. Two runs within
    // one minute thus get the same name, and the second meets the question about replacing.
    if (z.empty()) {
        char when[32] = {};
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        std::strftime(when, sizeof when, "%Y_%m_%d_%H_%M", &tm);
        z = Utf8ToU16(Vm_format::Format(Holder_texts::_VMBatchXZipname, std::string(when)));
    }
    // Any case is accepted, so "Run.ZIP" is kept as it is. The result goes into the shared record,
    // where BatchZipFromTempDir picks it up.
    if (!endsWithExt(U16ToUtf8(z), ".zip")) z += u".zip";
    record().ZipShortFilename = z;
}

std::u16string SectionArchiveName(const std::u16string& zipName, int32_t n) {
    std::string z = U16ToUtf8(zipName);
    // The extension comes off before the number goes on: "run.zip" with 2 gives "run_2.zip".
    if (endsWithExt(z, ".zip")) z.resize(z.size() - 4);
    return Utf8ToU16(z + "_" + std::to_string(n) + ".zip");
}

// Folder entries are not counted. A missing file and an archive the reader rejects with EZipError
// both give 0.
int32_t ZipFileCount(const std::u16string& name) {
    const std::string path = U16ToUtf8(name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return 0;
    try {
        const Vm_zip::TZipReader zip(path);
        int32_t n = 0;
        for (const auto& e : zip.Entries()) {
            if (!e.isDirectory) ++n;
        }
        return n;
    } catch (const Vm_zip::EZipError&) {
        return 0;
    }
}

}  // namespace Holder_batch

// Saves one result and records what BatchZipFromTempDir needs later. n counts from 0, and out_of
// decides for the whole run whether sections are used, so it should be the same in each call of a
// run.
bool TVelmorianholder::BatchSaveToTempDir(const std::u16string& OriginalSourceFilename, int32_t n,
                                          int32_t out_of, double aFileDate) {
    TBatchProceduresRec& b = Holder_batch::Batch_Procedures();
    const bool sections = out_of >= Holder_batch::kFilesPerSection && b.mode <= 1;
    if (sections) b.UseExtraFolders = true;
    const std::string root = rootFolder(b);
    if (root.empty() || n < 0) return false;
    // With 512 files a section, texts 0 to 511 go to section 0, 512 starts section 1, and 1300
    // falls in section 2.
    const int32_t section = n / Holder_batch::kFilesPerSection;
    const std::string folder = sections ? sectionFolder(root, section) : root;
    std::error_code ec;
    // The return value is not used because it is also false when the folder already exists; the
    // error code and the test below decide.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return false;

    fs::path base(sourceBaseName(OriginalSourceFilename));
    // The extension changes before the name is made unique, because "a.doc" and "a.txt" would
    // otherwise both end up as the same result file; the second one gets "(2)".
    base.replace_extension(U16ToUtf8(Holder_list_kinds::DefaultExtension(MainFile.list_type)));
    const std::string name = folder + uniqueName(base.string(), [&folder](const std::string& c) {
                                 std::error_code e;
                                 return fs::exists(folder + c, e);
                             });
    bool saved = false;
    try {
        saved = SaveToFile(Utf8ToU16(name), 0, 0, 0);
    } catch (const std::exception& e) {
        setFileError(e.what());
        saved = false;
    }
    // Everything below happens for saved files only, so a failed text is never listed for zipping.
    if (!saved) return false;
    if (b.Preserve_FileDates) setFileDate(name, aFileDate);
    if (sections) {
        // Holds the highest section used plus one: saving text 1300 makes it at least 3. The zip
        // step walks the sections from 0 up to this number. Without sections no names are listed,
        // as zipRootFolder scans the folder instead.
        b.ExtraFoldersUsed = std::max(b.ExtraFoldersUsed, section + 1);
        b.BatchTempFileNames.push_back(Utf8ToU16(name));
    }
    OneBatchFname = Utf8ToU16(name);
    if (b.OnProgressing) b.OnProgressing(n);
    return true;
}

bool TVelmorianholder::BatchZipFromTempDir(const std::u16string& TheseDataFileExts,
                                           const std::u16string& SuggestedShortZipname,
                                           int32_t NumberofFiles) {
    TBatchProceduresRec& b = Holder_batch::Batch_Procedures();
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->Hide();
    // The zip methods add to this counter, so it must start at 0 for each run.
    fzips_added = 0;
    if (b.OnBatchFileNameAndMaxN) {
        b.OnBatchFileNameAndMaxN(SuggestedShortZipname, Utf8ToU16(Holder_texts::_VMZipping),
                                 NumberofFiles);
    }
    Holder_batch::SetBatchZipName(SuggestedShortZipname);
    const std::string root = rootFolder(b);
    if (root.empty()) return false;
    const bool sections = b.UseExtraFolders && b.ExtraFoldersUsed > 0;

    std::vector<std::string> archives;
    // Above the limit for one archive each section gets its own. Their names count from 1 while
    // sections count from 0, so section 0 goes into "_1".
    const bool ownArchives = sections && static_cast<int64_t>(b.BatchTempFileNames.size()) >
                                             Holder_batch::kMaxFilesInOneArchive;
    if (ownArchives) {
        for (int32_t i = 1; i <= b.ExtraFoldersUsed; ++i)
            archives.push_back(root +
                               U16ToUtf8(Holder_batch::SectionArchiveName(b.ZipShortFilename, i)));
    } else {
        archives.push_back(root + U16ToUtf8(b.ZipShortFilename));
    }

    std::error_code ec;
    std::vector<std::string> existing;
    for (const auto& a : archives) {
        if (fs::exists(a, ec)) existing.push_back(a);
    }
    if (!existing.empty()) {
        // The question names the first existing archive only, but the answer covers them all. A
        // refusal returns before any archive is touched, and the saved results stay in the folder.
        if (!Velmor_error_dlgs::OKtoReplaceWithNewVersion(this, Utf8ToU16(existing.front()))) {
            return false;
        }
        // The old archives are set aside as ".bak" so they can return after a failure; a ".bak"
        // from an earlier run is given up for this. After a successful run they are left in place.
        for (const auto& a : existing) {
            fs::remove(a + ".bak", ec);
            fs::rename(a, a + ".bak", ec);
        }
    }

    const std::u16string ext = TheseDataFileExts;
    const bool ok =
        sections ? zipSections(ext, archives) : zipRootFolder(ext, archives.front(), NumberofFiles);
    if (!ok) {
        // The old archives come back where no new one was written.
        for (const auto& a : existing) {
            // A failed section run may already have committed some archives. Those stay, and their
            // predecessors remain as ".bak".
            if (!fs::exists(a, ec)) fs::rename(a + ".bak", a, ec);
        }
    }
    removeIfEmptyFolder(U16ToUtf8(b.BatchRootCopyTo));
    return ok;
}

// Fills either one archive over all sections or one for each, and deletes results only after their
// archive is committed.
bool TVelmorianholder::zipSections(const std::u16string& ext,
                                   const std::vector<std::string>& archives) {
    TBatchProceduresRec& b = Holder_batch::Batch_Procedures();
    const std::string root = rootFolder(b);
    const std::string dataExt = U16ToUtf8(ext);
    const bool ownArchives = archives.size() > 1;
    const std::string comment = batchComment(MainFile.list_type);
    std::unique_ptr<TArchiveBuilder> zip;
    std::vector<std::string> written;  // files whose archive was committed
    // Does nothing without an open archive, so the call after the loop is harmless when each
    // section has already committed its own. The file list is copied before the reset, which
    // destroys the builder, and the next section then opens a new one.
    auto commit = [&]() {
        if (!zip) return;
        fzips_added += zip->Commit();
        written.insert(written.end(), zip->Files().begin(), zip->Files().end());
        zip.reset();
    };
    try {
        for (int32_t i = 0; i < b.ExtraFoldersUsed; ++i) {
            const std::string folder = sectionFolder(root, i);
            if (b.OnZippingASection)
                b.OnZippingASection(i + 1, b.ExtraFoldersUsed, true, i + 1 == b.ExtraFoldersUsed);
            if (!zip) {
                zip = std::make_unique<TArchiveBuilder>(archives[ownArchives ? i : 0], comment, b);
            }
            // The whole list is scanned for each section, and the folder prefix picks the
            // section's files. A file with another extension is left out of the archive and not
            // deleted, so its folder stays too.
            for (const auto& f16 : b.BatchTempFileNames) {
                const std::string f = U16ToUtf8(f16);
                std::error_code ec;
                if (f.rfind(folder, 0) != 0 || !endsWithExt(f, dataExt) ||
                    !fs::is_regular_file(f, ec)) {
                    continue;  // another section's, or missing: skipped
                }
                zip->Add(f);
                My_kpsmall::MyYieldProcess();
            }
            if (ownArchives) commit();
        }
        commit();
    } catch (const std::exception& e) {
        setFileError(e.what());
        Vm_log::AddToLog(std::string("batch zip: ") + e.what());
        // Even after a failure the files in committed archives are deleted when the option is on;
        // those of the unfinished archive are not in written and stay on disk.
        if (b.Delete_Results_After_Zipping) removeFiles(written);
        return false;
    }
    if (b.Delete_Results_After_Zipping) removeFiles(written);
    // Runs after the files are deleted, because only empty folders are removed.
    for (int32_t i = 0; i < b.ExtraFoldersUsed; ++i) removeIfEmptyFolder(sectionFolder(root, i));
    return true;
}

bool TVelmorianholder::zipRootFolder(const std::u16string& ext, const std::string& archive,
                                     int32_t n) {
    TBatchProceduresRec& b = Holder_batch::Batch_Procedures();
    // The caller has just set the counter to 0, so this reports section 1.
    if (b.OnZippingASection) b.OnZippingASection(fzips_added + 1, n, false, true);
    const std::string root = rootFolder(b);
    const std::string dataExt = U16ToUtf8(ext);
    std::vector<std::string> files;
    std::error_code ec;
    // Takes the files directly in the root that have the extension, whether or not this run saved
    // them; subfolders are not entered. The root ends with '/', so the paths found are spelled
    // like archive and the comparison works.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string f = it->path().string();
        std::error_code e2;
        if (it->is_regular_file(e2) && endsWithExt(f, dataExt) && f != archive) files.push_back(f);
    }
    if (ec) return false;
    // A directory is listed in no particular order; sorting fixes the order of the entries and
    // which of them come first.
    std::sort(files.begin(), files.end());
    try {
        TArchiveBuilder zip(archive, batchComment(MainFile.list_type), b);
        for (const auto& f : files) {
            zip.Add(f);
            My_kpsmall::MyYieldProcess();
        }
        fzips_added += zip.Commit();
    } catch (const std::exception& e) {
        setFileError(e.what());
        Vm_log::AddToLog(std::string("batch zip: ") + e.what());
        return false;
    }
    removeFiles(files);  // moved into the archive
    return true;
}

void TVelmorianholder::CheckAllFnamesForZippedEntries(const std::vector<std::u16string>& fnames) {
    for (const auto& name : fnames) {
        if (Zip_utils::IsAZipFile(U16ToUtf8(name))) {
            // Replaces the one already counted for the archive by its number of entries: 5 files
            // add 4, while an archive without files, or one that cannot be read, takes 1 away.
            fTotalFilesToProcess += Holder_batch::ZipFileCount(name) - 1;
        }
    }
}

void TVelmorianholder::CheckAllFnamesForZippedEntries(TVMFileDetails& fnames) {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < fnames.FileCount(); ++i) names.push_back(fnames.FullFilename(i));
    CheckAllFnamesForZippedEntries(names);
}
