// Batch saving into section folders and zipping: which section a file goes to, that
// every file ends up in the archive, and that files are removed only after it is written.
#include "foundation/holder/holder_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "holder_test_holder.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Runs batch saving and zipping on real files in a scratch folder and judges the outcome by
// folders, archives and counters. The batch settings are one shared record, so the fixture resets
// it around each test and points it at a root folder of its own. A test usually fills that folder
// with saveBatch, which also grows the shared list of temp names, and then packs it with
// BatchZipFromTempDir. Archives are read back with entries, and progressed gathers what the
// progress callback was given.
class HolderBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Holder_batch::ResetBatchProcedures();
        root = dir.File("batch");
        batch().BatchRootFolder = Utf8ToU16(root);
        // The lambda holds a pointer to this fixture, so it must not stay in use after the test;
        // TearDown resets the record while the fixture still exists.
        batch().OnProgressing = [this](int32_t n) { progressed.push_back(n); };
    }
    void TearDown() override { Holder_batch::ResetBatchProcedures(); }

    static TBatchProceduresRec& batch() { return Holder_batch::Batch_Procedures(); }

    // Saves `count` results as text n of count (named text<n>.txt).
    void saveBatch(TTinyHolder& h, int32_t count) {
        // An ASSERT that fails here leaves only this helper, not the calling test. Numbering
        // starts at 0, so a count of 511 ends with text510.
        for (int32_t n = 0; n < count; ++n) {
            ASSERT_TRUE(h.BatchSaveToTempDir(Utf8ToU16("/texts/text" + std::to_string(n) + ".txt"),
                                             n, count, 2460000.5));
        }
    }

    std::set<std::string> entries(const std::string& archive) const {
        // A set drops repeated names, so a size equal to the number of files also shows that no
        // two entries share a name.
        std::set<std::string> names;
        const Vm_zip::TZipReader zip(archive);
        for (const auto& e : zip.Entries()) names.insert(e.name);
        return names;
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    std::string root;
    std::vector<int32_t> progressed;
};

TEST_F(HolderBatchTest, FiveHundredElevenFilesUseNoSectionFolders) {
    TTinyHolder h;
    batch().mode = 1;
    // This is the boundary from below: 511 files stay directly in the root, while 512 files
    // already go to a section folder, as AFailedArchiveKeepsTheFiles shows.
    saveBatch(h, 511);
    EXPECT_FALSE(batch().UseExtraFolders);
    EXPECT_EQ(batch().ExtraFoldersUsed, 0);
    EXPECT_TRUE(fs::exists(root + "/text510.lst"));
    EXPECT_EQ(progressed.size(), 511u);

    ASSERT_TRUE(h.BatchZipFromTempDir(u".lst", u"five", 511));
    EXPECT_EQ(h.ZipsAdded(), 511);
    EXPECT_EQ(entries(root + "/five.zip").size(), 511u);
    EXPECT_FALSE(fs::exists(root + "/text0.lst"));  // moved into the archive
    const Vm_zip::TZipReader zip(root + "/five.zip");
    EXPECT_EQ(zip.Comment(), "Velmor Batch file .lst");
}

TEST_F(HolderBatchTest, FileFiveHundredTwelveGoesToSectionOneAndAllAreZipped) {
    TTinyHolder h;
    // One word gives the saved files a row that can be counted when an entry is read back below.
    h.list.AddWord(u"w", 1);
    batch().mode = 0;
    batch().Delete_Results_After_Zipping = true;
    std::vector<std::tuple<int32_t, int32_t, bool, bool>> sections;
    batch().OnZippingASection = [&](int32_t a, int32_t b, bool m, bool l) {
        sections.emplace_back(a, b, m, l);
    };
    // Sections hold 512 files: indexes 0 to 511 fill section 0 and index 512 opens section 1,
    // hence two folders.
    saveBatch(h, 513);
    EXPECT_TRUE(batch().UseExtraFolders);
    EXPECT_EQ(batch().ExtraFoldersUsed, 2);
    EXPECT_TRUE(fs::exists(root + "/0gFg7guj/text511.lst"));
    EXPECT_TRUE(fs::exists(root + "/1gFg7guj/text512.lst"));
    EXPECT_EQ(batch().BatchTempFileNames.size(), 513u);

    ASSERT_TRUE(h.BatchZipFromTempDir(u".lst", u"all.zip", 513));
    EXPECT_EQ(h.ZipsAdded(), 513);
    const std::set<std::string> names = entries(root + "/all.zip");
    EXPECT_EQ(names.size(), 513u);
    // Entries carry the bare file name without the section folder.
    EXPECT_TRUE(names.count("text512.lst"));
    using S = std::tuple<int32_t, int32_t, bool, bool>;
    // The callback counts sections from 1, though the folder names count from 0. Its last flag is
    // true only for the final section.
    EXPECT_EQ(sections, (std::vector<S>{S{1, 2, true, false}, S{2, 2, true, true}}));
    EXPECT_FALSE(fs::exists(root + "/0gFg7guj"));  // emptied and removed
    EXPECT_FALSE(fs::exists(root + "/1gFg7guj"));

    // An entry read back is a results file of the holder.
    const Vm_zip::TZipReader zip(root + "/all.zip");
    const std::vector<uint8_t> bytes = zip.ReadEntry(zip.Find("text512.lst"));
    // The stream gets a pointer into bytes, so the vector has to outlive the reading.
    TVMBorrowedStream s(bytes.data(), bytes.size());
    TTinyHolder back;
    ASSERT_TRUE(back.StartReadFromStream(s));
    ASSERT_TRUE(back.ReadWholeFromStream(s));
    EXPECT_EQ(back.list.Count(), 1);
}

TEST_F(HolderBatchTest, ModeTwoKeepsOneFolderAndSameNamesStayApart) {
    TTinyHolder h;
    // The batch size of 600 would call for sections in mode 0; in mode 2 it does not.
    batch().mode = 2;
    for (int32_t n = 0; n < 3; ++n) {
        ASSERT_TRUE(h.BatchSaveToTempDir(u"/a/b/same.txt", n, 600, 0));
    }
    // Only the part after the last slash names the result, so neither the archive part nor the
    // parent steps lead out of the root.
    ASSERT_TRUE(h.BatchSaveToTempDir(u"/z/archive.zip|inner/../../evil.txt", 3, 600, 0));
    EXPECT_FALSE(batch().UseExtraFolders);
    EXPECT_TRUE(fs::exists(root + "/same.lst"));
    EXPECT_TRUE(fs::exists(root + "/same(2).lst"));
    EXPECT_TRUE(fs::exists(root + "/same(3).lst"));
    EXPECT_TRUE(fs::exists(root + "/evil.lst"));
    EXPECT_EQ(h.OneBatchFname, Utf8ToU16(root + "/evil.lst"));
}

TEST_F(HolderBatchTest, DecliningToReplaceAnExistingZipZipsNothing) {
    TTinyHolder h;
    saveBatch(h, 3);
    fs::create_directories(root);
    // The temporary stream closes at the end of this statement, so the old archive is on disk
    // before zipping starts.
    std::ofstream(root + "/keep.zip") << "old archive";
    env.dialogs.answers = {TMsgResult::No};
    EXPECT_FALSE(h.BatchZipFromTempDir(u".lst", u"keep", 3));
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_EQ(h.ZipsAdded(), 0);
    std::ifstream in(root + "/keep.zip");
    std::string old;
    std::getline(in, old);
    EXPECT_EQ(old, "old archive");
    EXPECT_TRUE(fs::exists(root + "/text0.lst"));

    // Yes: the old archive is kept as a backup and the new one made.
    env.dialogs.answers = {TMsgResult::Yes};
    // The second attempt finds the same three files because the refusal removed none.
    EXPECT_TRUE(h.BatchZipFromTempDir(u".lst", u"keep", 3));
    EXPECT_EQ(entries(root + "/keep.zip").size(), 3u);
    EXPECT_TRUE(fs::exists(root + "/keep.zip.bak"));
}

TEST_F(HolderBatchTest, AFailedArchiveKeepsTheFiles) {
    TTinyHolder h;
    batch().Delete_Results_After_Zipping = true;
    saveBatch(h, 512);
    batch().OnZipProgress = [](double) { return false; };  // stops the writing
    // Deletion is switched on, so files still in place show that removal waits for a finished
    // archive.
    EXPECT_FALSE(h.BatchZipFromTempDir(u".lst", u"stopped", 512));
    EXPECT_EQ(h.ZipsAdded(), 0);
    EXPECT_FALSE(fs::exists(root + "/stopped.zip"));
    EXPECT_TRUE(fs::exists(root + "/0gFg7guj/text0.lst"));
    EXPECT_TRUE(fs::exists(root + "/0gFg7guj/text511.lst"));
}

TEST_F(HolderBatchTest, PastTheLimitEachSectionGetsItsOwnArchive) {
    TTinyHolder h;
    saveBatch(h, 513);
    // Names beyond the limit; they name no file and are passed over.
    for (int32_t i = 0; i < Holder_batch::kMaxFilesInOneArchive; ++i) {
        batch().BatchTempFileNames.push_back(
            Utf8ToU16(root + "/0gFg7guj/gone" + std::to_string(i) + ".lst"));
    }
    ASSERT_TRUE(h.BatchZipFromTempDir(u".lst", u"big.zip", 513));
    EXPECT_EQ(h.ZipsAdded(), 513);
    EXPECT_FALSE(fs::exists(root + "/big.zip"));
    EXPECT_EQ(entries(root + "/big_1.zip").size(), 512u);
    EXPECT_EQ(entries(root + "/big_2.zip"), std::set<std::string>{"text512.lst"});
}

TEST_F(HolderBatchTest, SectionArchiveNamesAndZipCounts) {
    EXPECT_EQ(Holder_batch::SectionArchiveName(u"run.zip", 3), u"run_3.zip");
    EXPECT_EQ(Holder_batch::SectionArchiveName(u"run", 1), u"run_1.zip");
    Holder_batch::SetBatchZipName(u"x");
    EXPECT_EQ(batch().ZipShortFilename, u"x.zip");
    Holder_batch::SetBatchZipName(u"");
    // A reverse search from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(batch().ZipShortFilename.rfind(u"batch ", 0), 0u);

    EXPECT_EQ(Holder_batch::ZipFileCount(Utf8ToU16(dir.File("none.zip"))), 0);
    {
        Vm_zip::TZipWriter w(dir.File("two.zip"), Vm_zip::TZipWriteMode::CreateNew);
        w.AddBytes("a.txt", {1});
        // A folder entry: the archive gets three entries but counts as two files.
        w.AddBytes("sub/", {});
        w.AddBytes("sub/b.txt", {2});
        w.Commit();
    }
    EXPECT_EQ(Holder_batch::ZipFileCount(Utf8ToU16(dir.File("two.zip"))), 2);
    TTinyHolder h;
    h.SetTotalFilesToProcess(2);
    h.CheckAllFnamesForZippedEntries({Utf8ToU16(dir.File("two.zip")), u"/plain.txt"});
    // The archive counted as one of the two files and is replaced by its two entries: 2 - 1 + 2 =
    // 3.
    EXPECT_EQ(h.TotalFilesToProcess(), 3);
}

TEST_F(HolderBatchTest, NoBatchFolderNoSave) {
    TTinyHolder h;
    batch().BatchRootFolder.clear();
    EXPECT_FALSE(h.BatchSaveToTempDir(u"/t/a.txt", 0, 1, 0));
    EXPECT_TRUE(progressed.empty());
}

}  // namespace
