/*
 * Checks the list of source texts behind a concordance: finding a text by row or by original
 * number, testing whether files still exist, renaming paths, filling grid cells and streaming.
 * Each entry keeps the file number it was created with, while its row changes with every sort; the
 * list's order table leads from that number back to the row. Many calls therefore take a flag
 * saying which of the two a number is. TCountingProbe replaces the disk where the number of
 * lookups matters; other tests use real paths.
 */
#include "concordance/quindle_filenames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "platform/list_framework/vm_list_types.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {

// Counts every look at the file system.
class TCountingProbe : public IFileProbe {
public:
    bool FolderExists(const std::u16string& folder) override {
        ++folderLooks[folder];
        return folders.count(folder) != 0;
    }
    bool FileExists(const std::u16string& path) override {
        ++fileLooks;
        return files.count(path) != 0;
    }
    std::set<std::u16string> folders, files;
    std::map<std::u16string, int> folderLooks;
    int fileLooks = 0;
};

class FileList : public ::testing::Test {
protected:
    // The size is 100 plus the file number, so texts can be told apart by it. The word count is
    // set before Add, which takes over the entry.
    void AddText(const std::u16string& name, int32_t filenum, int32_t words = 10,
                 double date = 2451545.0) {
        auto e = std::make_unique<TQuindleFilenameEntry>(&list, 100 + filenum, name, date, 3, 4,
                                                         filenum);
        e->EntryRec().words_in_source_file = words;
        list.Add(std::move(e));
    }
    TEnvironmentGuard env;
    TQuindleFilenamelist list{nullptr, &EntryClassOf<TQuindleFilenameEntry>, 5, kListTypeFilenames};
};

TEST_F(FileList, OriginalNumbersReachTheSameTextsAcrossSorts) {
    AddText(u"/t/c.txt", 0, 30, 3);
    AddText(u"/t/A.txt", 1, 10, 2);
    AddText(u"/t/b.txt", 2, 20, 1);
    // Each column puts the three texts in a different order: names give A, b, c, word counts A, b,
    // c and dates b, A, c. The lookups by original number must not notice.
    for (int32_t column : {1, 2, 3, 1}) {
        SCOPED_TRACE(column);
        list.Set1Sort(0, column, true);
        list.SetSortLevelsAvailable(0);
        list.DoASort(column, 0, list.Count() - 1);
        EXPECT_EQ(list.FullFilename(0, true), u"/t/c.txt");
        EXPECT_EQ(list.FullFilename(1, true), u"/t/A.txt");
        EXPECT_EQ(list.TimelineWordCount(2), 20);
        EXPECT_EQ(list.TextualDateAndTime(2), 1);
    }
    list.Set1Sort(0, 1, false);
    list.SetSortAscending(0, true);
    list.DoASort(1, 0, list.Count() - 1);
    EXPECT_EQ(list.FullFilename(0, false), u"/t/A.txt");  // names without regard to case
    EXPECT_EQ(list.FullFilename(2, false), u"/t/c.txt");
    EXPECT_EQ(list.IndexOfAFilename(u"/T/b.TXT", false), 1);
    // A.txt is now in row 0, so the 1 can only be its original number; the flag chooses which of
    // the two is returned.
    EXPECT_EQ(list.IndexOfAFilename(u"/T/a.TXT", true), 1);  // original number 1
    EXPECT_EQ(list.IndexOfAFilename(u"/t/none.txt", false), -1);
}

TEST_F(FileList, NumbersNoRowAnswersGiveNothing) {
    AddText(u"/t/a.txt", 5);
    AddText(u"/t/b.txt", 7);
    list.EnsureOrderTableAllocated();
    EXPECT_EQ(list.RowOf(1, true), -1);  // within the table, held by no row
    EXPECT_EQ(list.FullFilename(1, true), u"");
    EXPECT_EQ(list.Record(1, true), TQuindleFilenameEntryRecPlus{});
    EXPECT_EQ(list.TimelineWordCount(1), 0);
    // A number that no row holds must change nothing, so row 0 still has no hits on the next line.
    list.SetHits(1, true, 9);  // nothing
    EXPECT_EQ(list.Record(0, false).additional.hits_this_file, 0);
    // The table covers two rows, so 5 and 7 lie beyond it and are tried as row indexes, although
    // they are the very numbers the texts were given.
    EXPECT_EQ(list.RowOf(5, true), -1);  // at or beyond the table: a row index, none here
    EXPECT_EQ(list.RowOf(7, true), -1);
    list.SetOriginalFilenumber(1);
    list.EnsureOrderTableAllocated();
    EXPECT_EQ(list.FullFilename(1, true), u"/t/b.txt");
    EXPECT_EQ(list.FullFilename(0, true), u"");  // no row has 0 any more
    list.OriginalFilenumbers.clear();
    EXPECT_EQ(list.FullFilename(0, true), u"/t/a.txt");  // an empty table: row indexes
    list.SetHits(0, false, 4);
    EXPECT_EQ(list.Record(0, false).additional.hits_this_file, 4);
}

TEST_F(FileList, AFolderFoundMissingIsLookedAtOnce) {
    TCountingProbe probe;
    probe.folders = {u"/here"};
    probe.files = {u"/here/a.txt"};
    list.SetFileProbe(&probe);
    AddText(u"/here/a.txt", 0);
    AddText(u"/gone/b.txt", 1);
    AddText(u"/gone/c.txt", 2);
    AddText(u"/here/d.txt", 3);
    AddText(u"/gone/e.txt", 4);
    EXPECT_EQ(list.FilesStillExisting(true), 1);
    // Three texts share the missing folder, yet it is looked up once and their files not at all.
    // The two file looks are for a.txt and d.txt, whose folder exists.
    EXPECT_EQ(probe.folderLooks[u"/gone"], 1);
    EXPECT_EQ(probe.fileLooks, 2);
    EXPECT_EQ(list.TextFilesStillInPlace(), 2);
    const uint8_t expected[] = {1, 2, 2, 2, 2};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(list.GetAFileStatus(i), expected[i]) << i;
}

TEST_F(FileList, SearchAndReplaceIsCaselessOnTheNameItself) {
    AddText(u"/data/Straße/x.txt", 0);
    AddText(u"/data/other/Strasse.txt", 1);
    AddText(u"/data/misc/y.txt", 2);
    // "ß" folds to "ss": the match in the original is shorter than the search.
    EXPECT_EQ(list.DoAFilenameSearchAndReplace(u"STRASSE", u"Road", true), 1);
    EXPECT_EQ(list.FullFilename(0, false), u"/data/Road/x.txt");
    EXPECT_EQ(list.FullFilename(1, false), u"/data/other/Strasse.txt");
    EXPECT_EQ(list.DoAFilenameSearchAndReplace(u"strasse", u"Lane", false), 1);
    EXPECT_EQ(list.FullFilename(1, false), u"/data/other/Lane.txt");
    // An empty search text would match everywhere, so it replaces nothing.
    EXPECT_EQ(list.DoAFilenameSearchAndReplace(u"", u"x", false), 0);
}

TEST_F(FileList, GridCells) {
    AddText(u"/nowhere/a.txt", 0, 1234, 2451545.0);  // 2000-01-01 12:00
    EXPECT_EQ(list.DrawgridDataRec(1, 0).word, u"/nowhere/a.txt");
    EXPECT_EQ(list.DrawgridDataRec(1, 0).file_status, kQuindleFileMissing);
    EXPECT_EQ(list.DrawgridDataRec(2, 0).number, 1234);
    EXPECT_EQ(list.DrawgridDataRec(3, 0).word, u"2000.01.01");
    // Column 0 shows the row number counted from 1.
    EXPECT_EQ(list.DrawgridDataRec(0, 0).word, u"1");
    const TChosenFileDetailsFullRec chosen = list.Entry(0)->DataAsChosenFileRec();
    EXPECT_EQ(chosen.filename, u"a.txt");
    EXPECT_EQ(chosen.folder, u"/nowhere");
    EXPECT_EQ(chosen.size, 100);
    EXPECT_EQ(chosen.wanted, 1);
    EXPECT_EQ(chosen.folder_index, -1);
}

TEST_F(FileList, EntryStreamsOfEachVersion) {
    TQuindleFilenameEntry e(&list, 77, u"/t/a.txt", 2.5, 3, 4, 6);
    e.EntryRec().words_in_source_file = 55;
    TVMMemoryStream s;
    ASSERT_TRUE(e.SaveToStream(s));
    // 8 bytes of fixed fields, 4 for the name's length, 16 for its 8 UTF-16 units and 112 for the
    // additional record: 140 in all.
    EXPECT_EQ(s.Size(), 8 + 4 + 16 + 112);
    struct Case {
        int32_t version;
        bool additional;
    };
    for (const Case c : {Case{22, true}, Case{11, false}}) {
        SCOPED_TRACE(c.version);
        list.SetVersionNumber(c.version);
        // Cleared for each case, so a true value can only come from reading the additional record.
        // Version 11 stops before that record and leaves its 112 bytes unread.
        list.OriginalFilenumbersKnown = false;
        s.Seek(0);
        TQuindleFilenameEntry back(&list);
        ASSERT_TRUE(back.ReadFromStream(s));
        EXPECT_EQ(back.FullFilename(), u"/t/a.txt");
        EXPECT_EQ(back.EntryRec().words_in_source_file, 55);
        EXPECT_EQ(back.EntryRec().additional == e.EntryRec().additional, c.additional);
        EXPECT_EQ(list.OriginalFilenumbersKnown, c.additional);
        EXPECT_EQ(s.Remaining(), c.additional ? 0 : 112);
    }
    // Version 10: a one-byte-length 8-bit name and nothing after it.
    TVMMemoryStream old;
    const uint8_t head[8] = {1, 0, 0, 0, 9, 0, 0, 0};
    old.WriteBytes(head, 8);
    old.WriteByte(5);
    old.WriteBytes("a.txt", 5);
    old.Seek(0);
    list.SetVersionNumber(10);
    TQuindleFilenameEntry back(&list);
    ASSERT_TRUE(back.ReadFromStream(old));
    EXPECT_EQ(back.FullFilename(), u"a.txt");
    EXPECT_EQ(back.EntryRec().words_in_source_file, 9);
    // Every truncation of the current form fails.
    list.SetVersionNumber(22);
    ForEachTruncation(s.Data(), [&](const std::vector<uint8_t>& bytes) {
        TVMMemoryStream cut(bytes);
        TQuindleFilenameEntry t(&list);
        EXPECT_FALSE(t.ReadFromStream(cut));
    });
}

TEST_F(FileList, ListStreamRoundTripChecksTheTexts) {
    TScratchDir dir;
    const std::string real = dir.File("a.txt");
    std::ofstream(real) << "text";
    AddText(Utf8ToU16(real), 0);
    AddText(u"/gone/b.txt", 1);
    TVMMemoryStream s;
    ASSERT_TRUE(list.SaveToStream(s));
    EXPECT_GE(list.GetVersionNumber(), 22);
    s.Seek(0);
    TQuindleFilenamelist back(nullptr, &EntryClassOf<TQuindleFilenameEntry>, 5, kListTypeFilenames);
    ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
    ASSERT_EQ(back.Count(), 2);
    EXPECT_TRUE(back.OriginalFilenumbersKnown);
    // The statuses come without any call to FilesStillExisting: the scratch file was really
    // written and the other path does not exist.
    EXPECT_EQ(back.GetAFileStatus(0), kQuindleFilePresent);
    EXPECT_EQ(back.GetAFileStatus(1), kQuindleFileMissing);
    EXPECT_EQ(back.Record(1, false).additional.zero_based_filename_num, 1);
}

}  // namespace
