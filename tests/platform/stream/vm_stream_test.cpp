#include "platform/stream/vm_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/scratch.h"

TEST(VMStream, IntegersAndStringsRoundTripLittleEndian) {
    TVMMemoryStream s;
    s.WriteInt32(-2);
    s.WriteUInt16(0x1234);
    WriteAString(s, u"a\u00e9");
    EXPECT_EQ(s.Data(), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 2, 0, 0, 0, 'a',
                                              0, 0xE9, 0}));
    s.Seek(0);
    EXPECT_EQ(s.ReadInt32(), -2);
    EXPECT_EQ(s.ReadUInt16(), 0x1234);
    EXPECT_EQ(ReadAString(s), u"a\u00e9");
    EXPECT_EQ(s.Remaining(), 0);
}

TEST(VMStream, ReadsPastTheEndOrBadCountsFailWithTheOffset) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"short int", {1, 2, 3}},
        {"string longer than the bytes left", {5, 0, 0, 0, 'a', 0}},
        {"negative string length", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"most negative count", {0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVMMemoryStream s(c.bytes);
        try {
            ReadAString(s);
            FAIL() << "no error";
        } catch (const EStreamError& e) {
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos);
        }
    }
}

TEST(VMStream, BytesLeftOverFailWithTheirCountAndOffset) {
    TVMMemoryStream s(std::vector<uint8_t>{1, 0, 0, 0, 7, 7});
    EXPECT_EQ(s.ReadInt32(), 1);
    try {
        s.ExpectEnd("the list");
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(std::string(e.what()), "memory: offset 4: 2 bytes left over after the list");
    }
    s.Seek(6);
    EXPECT_NO_THROW(s.ExpectEnd("the list"));
}

TEST(VMStream, AtomicWriterLeavesTheOldFileUntilCommit) {
    TScratchDir dir;
    const std::string target = dir.File("kept.dat");
    WriteWholeFileAtomically(target, "old", 3);
    {
        TAtomicFileWriter w(target);
        w.Stream().WriteBytes("new bytes", 9);
        // Dropped without Commit: the target keeps its old content, no temporary remains.
    }
    EXPECT_EQ(ReadWholeFile(target), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    {
        TAtomicFileWriter w(target);
        w.Stream().WriteBytes("new", 3);
        w.Commit();
    }
    EXPECT_EQ(ReadWholeFile(target), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

TEST(VMStream, OnlyRegularFilesAreOpenedForReading) {
    // A FIFO would block the reader until a writer comes; a folder has no bytes.
    TScratchDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (TFileMode mode : {TFileMode::Read, TFileMode::ReadWrite}) {
        try {
            TVMFileStream f(fifo, mode);
            ADD_FAILURE() << "opened";
        } catch (const EStreamError& e) {
            EXPECT_EQ(std::string(e.what()), fifo + ": not a regular file");
        }
        EXPECT_THROW(TVMFileStream(dir.Path(), mode), EStreamError);
    }
    EXPECT_THROW(ReadWholeFile(fifo), EStreamError);
}

// Another user who can write in the folder plants links under every name a save
// might use; the save must neither follow them nor widen the file's mode.
TEST(VMStream, AtomicWriterNeverWritesThroughAPlantedLink) {
    TScratchDir dir;
    const std::string victim = dir.File("victim.txt");
    WriteWholeFileAtomically(victim, "precious", 8);
    const std::string target = dir.File("chosen.dat");
    for (const std::string& planted :
         {target + ".tmp-" + std::to_string(::getpid()), target + ".tmp", target})
        ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
    WriteWholeFileAtomically(target, "saved", 5);
    EXPECT_EQ(ReadWholeFile(victim),
              (std::vector<uint8_t>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
    struct stat st;
    ASSERT_EQ(::lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));  // the link at the target's name was replaced
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadWholeFile(target), (std::vector<uint8_t>{'s', 'a', 'v', 'e', 'd'}));
}

TEST(VMStream, AtomicWriterKeepsTheTargetsModeAndReportsAFolderItCannotWrite) {
    TScratchDir dir;
    const std::string target = dir.File("kept.txt");
    WriteWholeFileAtomically(target, "a", 1);
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    WriteWholeFileAtomically(target, "b", 1);
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_THROW(WriteWholeFileAtomically(dir.File("no/such/folder.txt"), "c", 1), EStreamError);
}

TEST(VMStream, FileStreamRewritesInPlaceAfterReading) {
    TScratchDir dir;
    const std::string path = dir.File("f.bin");
    {
        TVMFileStream f(path, TFileMode::Create);
        f.WriteInt32(1);
        f.WriteInt32(2);
        f.Close();
    }
    TVMFileStream f(path, TFileMode::ReadWrite);
    EXPECT_EQ(f.ReadInt32(), 1);
    f.WriteInt32(9);  // overwrites the second value
    f.Seek(0);
    EXPECT_EQ(f.ReadInt32(), 1);
    EXPECT_EQ(f.ReadInt32(), 9);
    EXPECT_EQ(f.Size(), 8);
    EXPECT_THROW(f.ReadInt32(), EStreamError);
}

// A stream opened to read reads the file in blocks of its own: small reads, reads across
// blocks, large reads and seeks inside, before and past the block read last all give the
// file's bytes at the right place.
TEST(VMStream, FileStreamReadsInBlocksAndSeeksAnywhere) {
    TScratchDir dir;
    const std::string path = dir.File("f.bin");
    const int32_t n = 20000;  // 80,000 bytes: many blocks
    {
        TVMFileStream f(path, TFileMode::Create);
        for (int32_t i = 0; i < n; ++i) f.WriteInt32(i);
        f.Close();
    }
    TVMFileStream f(path, TFileMode::Read);
    for (int32_t i = 0; i < 1500; ++i) ASSERT_EQ(f.ReadInt32(), i);
    EXPECT_EQ(f.Position(), 6000);
    uint8_t odd[3];  // across a block's end
    f.Seek(4095);
    f.ReadExact(odd, 3);
    EXPECT_EQ(f.Position(), 4098);
    EXPECT_EQ(odd[2], 0x04);  // value 1024's second byte
    for (int64_t pos : {int64_t{4}, int64_t{6004}, int64_t{40000}, int64_t{12}, int64_t{79996}}) {
        SCOPED_TRACE(pos);
        f.Seek(pos);
        EXPECT_EQ(f.Position(), pos);
        EXPECT_EQ(f.ReadInt32(), pos / 4);
    }
    EXPECT_EQ(f.Remaining(), 0);
    EXPECT_THROW(f.ReadInt32(), EStreamError);
    f.Seek(400);
    std::vector<int32_t> many(10000);  // larger than a block: read straight into place
    f.ReadExact(many.data(), many.size() * 4);
    EXPECT_EQ(many.front(), 100);
    EXPECT_EQ(many.back(), 10099);
    EXPECT_EQ(f.ReadInt32(), 10100);
    EXPECT_EQ(f.Position(), 40404);
    uint8_t rest[64];
    f.Seek(79990);
    EXPECT_EQ(f.ReadSome(rest, sizeof rest), 10u);
    EXPECT_EQ(f.Remaining(), 0);
}
