// The batch procedures record: how a batch run saves one result file per text into a
// temporary folder (in section folders of 512 files when there are many) and zips
// them. One program-wide instance (Holder_batch::Batch_Procedures). The holder's side
// is TVelmorianholder::BatchSaveToTempDir and BatchZipFromTempDir (holder_batch.cpp).
// Folders and archive names: docs/formats/results-file.md ("Batch folders and zips").
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How a batch gathers its results.
using TBatchMode = uint8_t;
constexpr TBatchMode kBatchNone = 0;         // no batch: one result in the window
constexpr TBatchMode kBatchOneFile = 1;      // one file with all individual results in it
constexpr TBatchMode kBatchPerFolder = 2;    // one file per folder, individual results
constexpr TBatchMode kBatchAmalgamated = 3;  // one file per folder, one amalgamated result

using TNotifyFilenameAndMaxN = std::function<void(
    const std::u16string& zipName, const std::u16string& processText, int32_t nFiles)>;
using TZippingNotifySection = std::function<void(int32_t upto, int32_t end_of_section,
                                                 bool multiple_zips, bool is_last_of_all)>;
using TNotifyBatchProgress = std::function<void(int32_t n)>;
// Each file as it goes into an archive (its entry name).
using TZipStoreFileEvent = std::function<void(const std::u16string& entryName)>;
// While an archive is written: the fraction done; false stops (the archive then
// stays as it was and the files are kept).
using TZipFileProgressEvent = std::function<bool(double fraction)>;

struct TBatchProceduresRec {
    TBatchMode mode = kBatchNone;
    std::array<uint8_t, 104> spare{};
    int32_t ExtraFoldersUsed = 0;
    int32_t Files_to_Process = 0;
    int32_t files_saved = 0;
    TZipStoreFileEvent OnAddingToZip;
    TZipFileProgressEvent OnZipProgress;
    TNotifyFilenameAndMaxN OnBatchFileNameAndMaxN;
    TZippingNotifySection OnZippingASection;
    TNotifyBatchProgress OnProgressing;
    std::vector<std::u16string> BatchTempFileNames;
    std::u16string BatchRootFolder;
    std::u16string BatchRootCopyTo;
    std::u16string ZipShortFilename;
    bool ZipToStream = false;
    bool Computations_In_Place_Not_temp_dir = false;
    bool UseExtraFolders = false;
    bool Delete_Results_After_Zipping = false;
    bool Zip_Too = false;
    bool Preserve_FileDates = false;
};

namespace Holder_batch {
// Files per section folder, and the most files one archive takes when sections are
// zipped; beyond it each section gets an archive of its own.
constexpr int32_t kFilesPerSection = 512;
constexpr int32_t kMaxFilesInOneArchive = 65435;

TBatchProceduresRec& Batch_Procedures();
// A fresh record with the three notification events doing nothing.
void ResetBatchProcedures();
// "<n>gFg7guj": the name of section folder n inside the batch root folder.
std::u16string SectionFolderName(int32_t section);
// ZipShortFilename := name, or _VMBatchXZipname with the date when name is empty;
// ".zip" is added when missing.
void SetBatchZipName(const std::u16string& name);
// The archive of section n (from 1) when sections get archives of their own:
// "<name without .zip>_<n>.zip".
std::u16string SectionArchiveName(const std::u16string& zipName, int32_t n);
// 0 when the file does not exist or is no readable archive; else its files.
int32_t ZipFileCount(const std::u16string& name);
}  // namespace Holder_batch
