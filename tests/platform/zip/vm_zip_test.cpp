/*
 * Tests the archive reader and writer on real files in a scratch folder. The writer gathers
 * additions, deletions and a comment, and the file changes only at Commit; a reader then opens the
 * result and looks entries up by name or index. Further tests cover size caps, entry names that
 * are refused, extraction to the temporary folder, failed writes, the joined "archive|entry" names
 * and the reader shared between callers. Reader indexes count from 0, while
 * OpenedAZipFileToTempDir counts entries from 1 and answers failure with an empty path instead of
 * an exception.
 */
#include "platform/zip/vm_zip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/zip_extract.h"
#include "platform/zip/zip_names.h"
#include "support/scratch.h"

namespace {

using Vm_zip::EZipError;
using Vm_zip::TZipReader;
using Vm_zip::TZipWriteMode;
using Vm_zip::TZipWriter;

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Poorly compressible bytes, the same every run.
std::vector<uint8_t> noise(size_t n) {
    std::vector<uint8_t> v(n);
    uint32_t x = 12345;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short cycles
        // and would compress well.
        b = static_cast<uint8_t>(x >> 24);
    }
    return v;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteWholeFileAtomically(path, bytes.data(), bytes.size());
}

std::vector<std::string> names(const TZipReader& zip) {
    std::vector<std::string> all;
    for (const auto& e : zip.Entries()) all.push_back(e.name);
    return all;
}

size_t filesIn(const std::string& folder) {
    size_t n = 0;
    // Adds 1 for a regular file and 0 for a folder; subfolders are not entered.
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.is_regular_file();
    return n;
}

// An archive made by libzip directly, so that it may hold names our writer refuses.
void writeRawArchive(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, text] : entries) {
        // The last argument of zip_source_buffer hands the block to libzip, which releases it with
        // free, so it must come from malloc. The extra byte keeps an empty text from asking for
        // zero bytes.
        char* copy = static_cast<char*>(malloc(text.size() + 1));
        memcpy(copy, text.data(), text.size());
        zip_source_t* src = zip_source_buffer(za, copy, text.size(), 1);
        ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    // libzip reads the sources only while closing, so the copies have to live until here.
    ASSERT_EQ(zip_close(za), 0);
}

}  // namespace

TEST(VmZip, EntriesRoundTripAndLargeOnesReadInChunks) {
    TScratchDir dir;
    const std::string zipPath = dir.File("texts.zip");
    // Makes 48 chunks of 64 KiB and 17 bytes more, so the chunked read below also meets an end
    // that is not on a chunk boundary.
    const std::vector<uint8_t> big = noise(3 * 1024 * 1024 + 17);
    writeFile(dir.File("big.bin"), big);
    {
        TZipWriter w(zipPath, TZipWriteMode::CreateNew);
        w.AddBytes("a.txt", bytesOf("alpha"), 1700000000);
        w.AddBytes("sub/b.txt", bytesOf("beta beta"));
        w.AddBytes("empty.txt", {});
        w.AddFile("big.bin", dir.File("big.bin"));
        w.SetComment("Velmor Batch file .kws");
        w.Commit();
    }
    {
        TZipReader r(zipPath);
        EXPECT_EQ(names(r),
                  (std::vector<std::string>{"a.txt", "sub/b.txt", "empty.txt", "big.bin"}));
        EXPECT_EQ(r.Comment(), "Velmor Batch file .kws");
        EXPECT_EQ(r.Entry(0).size, 5);
        EXPECT_EQ(r.Entry(0).modified, 1700000000);
        EXPECT_EQ(r.ReadEntry(0), bytesOf("alpha"));
        EXPECT_EQ(r.ReadEntry(r.Find("sub/b.txt")), bytesOf("beta beta"));
        EXPECT_TRUE(r.ReadEntry(2).empty());
        EXPECT_EQ(r.Find("missing.txt"), -1);

        const int32_t bigIndex = r.Find("big.bin");
        EXPECT_EQ(r.Entry(bigIndex).size, static_cast<int64_t>(big.size()));
        auto in = r.OpenEntry(bigIndex);
        std::vector<uint8_t> back, chunk(64 * 1024);
        // Read may give fewer bytes than asked, so only the n bytes received are appended; 0 marks
        // the end of the entry.
        for (size_t n; (n = in->Read(chunk.data(), chunk.size())) > 0;)
            back.insert(back.end(), chunk.begin(), chunk.begin() + static_cast<long>(n));
        EXPECT_EQ(back, big);
    }
    {
        // Opening an existing archive keeps its entries. Adding a name that is already there
        // replaces the contents at the old position, while a new name goes to the end, as the
        // order checked below shows.
        TZipWriter w(zipPath, TZipWriteMode::OpenOrCreate);
        w.Delete(w.Find("a.txt"));
        w.AddBytes("c.txt", bytesOf("gamma"));
        w.AddBytes("sub/b.txt", bytesOf("replaced"));
        w.Commit();
    }
    TZipReader r(zipPath);
    EXPECT_EQ(names(r), (std::vector<std::string>{"sub/b.txt", "empty.txt", "big.bin", "c.txt"}));
    EXPECT_EQ(r.ReadEntry(r.Find("sub/b.txt")), bytesOf("replaced"));
}

TEST(VmZip, AnEntryBeyondTheCapFailsBeforeFillingMemoryOrDisk) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const std::string zipPath = dir.File("bomb.zip");
    {
        TZipWriter w(zipPath, TZipWriteMode::CreateNew);
        // Four MiB of zeros shrink to less than 64 KiB, so the size of the archive says little
        // about what an entry will fill.
        w.AddBytes("zeros.txt", std::vector<uint8_t>(4 * 1024 * 1024, 0));
        w.Commit();
    }
    TZipReader r(zipPath);
    EXPECT_LT(r.Entry(0).compressedSize, 64 * 1024);
    constexpr int64_t kCap = 1024 * 1024;
    EXPECT_THROW(r.ReadEntry(0, kCap), EZipError);
    // The size is checked on opening, before a single byte has been read.
    EXPECT_THROW(r.OpenEntry(0, kCap), EZipError);
    EXPECT_THROW(Vm_zip::ExtractEntryToTempFolder(r, 0, kCap), EZipError);
    EXPECT_EQ(My_filestreamu::OpenedAZipFileToTempDir(zipPath, 1, kCap), "");
    // The refused extractions leave not even a partial file in the temporary folder.
    EXPECT_EQ(filesIn(env.temp.Path()), 0u);
    EXPECT_EQ(r.ReadEntry(0).size(), 4u * 1024 * 1024);  // the default cap allows it
}

TEST(VmZip, AnEntryLongerThanItsHeaderSaysFails) {
    TScratchDir dir;
    const std::string zipPath = dir.File("liar.zip");
    {
        TZipWriter w(zipPath, TZipWriteMode::CreateNew);
        w.AddBytes("text.txt", std::vector<uint8_t>(200000, 'a'));
        w.Commit();
    }
    // Both headers now claim 100 bytes.
    std::vector<uint8_t> bytes = ReadWholeFile(zipPath);
    // Overwrites the four-byte little-endian uncompressed size at the given distance from the
    // first matching signature: 100, 0, 0, 0. In the ZIP format that field is 22 bytes into the
    // local header and 24 into the central one.
    auto patch = [&](const char* sig, size_t offset) {
        for (size_t i = 0; i + 4 <= bytes.size(); ++i)
            if (memcmp(&bytes[i], sig, 4) == 0) {
                bytes[i + offset] = 100;
                bytes[i + offset + 1] = bytes[i + offset + 2] = bytes[i + offset + 3] = 0;
                return;
            }
        FAIL() << "no header";
    };
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    writeFile(zipPath, bytes);

    TZipReader r(zipPath);
    ASSERT_EQ(r.Entry(0).size, 100);
    // The claimed 100 bytes pass the cap of 1000, so the failure has to come from the 200000 bytes
    // the data really unpacks to.
    EXPECT_THROW(r.ReadEntry(0, 1000), EZipError);
}

TEST(VmZip, UnsafeEntryNamesAreRefusedAndBaseNamesAreSafe) {
    struct Case {
        const char* name;
        bool refused;
        const char* base;
    };
    // Slash, backslash and the drive colon all end a folder part. ".." is refused only as a whole
    // part, so "dots..name.txt" passes. The base name is worked out even for a refused name; it
    // drops control characters and is empty for a folder or a final "..".
    const Case cases[] = {
        {"plain.txt", false, "plain.txt"},
        {"sub/dir/text.txt", false, "text.txt"},
        {"win\\style\\text.txt", false, "text.txt"},
        {"../evil.txt", true, "evil.txt"},
        {"sub/../../evil.txt", true, "evil.txt"},
        {"sub\\..\\evil.txt", true, "evil.txt"},
        {"/etc/passwd", true, "passwd"},
        {"\\share\\x", true, "x"},
        {"C:evil.txt", true, "evil.txt"},
        {"", true, ""},
        {"sub/..", true, ""},
        {"dots..name.txt", false, "dots..name.txt"},
        {"bell\a\nname\x7f.txt", false, "bellname.txt"},
        {"folder/", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Zip_utils::EntryNameRefused(c.name), c.refused);
        EXPECT_EQ(Zip_utils::SafeBaseName(c.name), c.base);
    }
}

TEST(VmZip, ExtractionUsesGeneratedNamesInTheTempFolderAndRefusesDotDot) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const std::string zipPath = dir.File("mixed.zip");
    // Written with libzip directly, because TZipWriter throws on a name such as "../up.txt".
    writeRawArchive(zipPath,
                    {{"../escape.txt", "bad"}, {"/abs.txt", "bad"}, {"sub/ok.txt", "good"}});

    TZipReader r(zipPath);
    EXPECT_THROW(Vm_zip::ExtractEntryToTempFolder(r, 0), EZipError);
    EXPECT_THROW(Vm_zip::ExtractEntryToTempFolder(r, 1), EZipError);
    // Entry 1 here is index 0 of the reader above, the one with "..".
    EXPECT_EQ(My_filestreamu::OpenedAZipFileToTempDir(zipPath, 1), "");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/../escape.txt"));
    EXPECT_EQ(filesIn(env.temp.Path()), 0u);

    const std::string a = My_filestreamu::OpenedAZipFileToTempDir(zipPath, 3);
    const std::string b = My_filestreamu::OpenedAZipFileToTempDir(zipPath, 3);
    ASSERT_FALSE(a.empty());
    // The same entry extracted twice gives two files, so a second caller does not overwrite the
    // first one's.
    EXPECT_NE(a, b);
    EXPECT_EQ(std::filesystem::path(a).parent_path(), std::filesystem::path(env.temp.Path()));
    // The folder part "sub" is dropped and the base name ends the generated name, which keeps the
    // extension.
    EXPECT_TRUE(a.ends_with("ok.txt"));
    EXPECT_EQ(ReadWholeFile(a), bytesOf("good"));
    EXPECT_EQ(My_filestreamu::OpenedAZipFileToTempDir(zipPath, 4), "");  // no such entry
}

TEST(VmZip, AFailedWriteLeavesTheArchiveAsItWas) {
    TScratchDir dir;
    const std::string zipPath = dir.File("keep.zip");
    {
        TZipWriter w(zipPath, TZipWriteMode::CreateNew);
        w.AddBytes("one.txt", bytesOf("one"));
        w.Commit();
    }
    const std::vector<uint8_t> before = ReadWholeFile(zipPath);
    writeFile(dir.File("gone.txt"), bytesOf("soon gone"));
    {
        TZipWriter w(zipPath, TZipWriteMode::OpenOrCreate);
        w.AddBytes("two.txt", bytesOf("two"));
        w.AddFile("gone.txt", dir.File("gone.txt"));
        // AddFile only notes the path, and the contents are read at Commit. Removing the file in
        // between makes the commit fail halfway through its work.
        std::filesystem::remove(dir.File("gone.txt"));
        EXPECT_THROW(w.Commit(), EZipError);
    }
    {
        TZipWriter w(zipPath, TZipWriteMode::OpenOrCreate);
        w.AddBytes("three.txt", bytesOf("three"));
        // A progress callback that returns false cancels the commit, which then throws like any
        // other failure.
        w.SetProgress([](double) { return false; });
        EXPECT_THROW(w.Commit(), EZipError);
    }
    {
        // CreateNew on an existing path does not empty it: without Commit the old archive stays.
        TZipWriter w(zipPath, TZipWriteMode::CreateNew);
        w.AddBytes("never.txt", bytesOf("never"));
    }  // not committed
    EXPECT_EQ(ReadWholeFile(zipPath), before);
    // The one file is keep.zip itself, since gone.txt was removed above.
    EXPECT_EQ(filesIn(dir.Path()), 1u);  // no temporary file left beside it

    TZipWriter w(zipPath, TZipWriteMode::OpenOrCreate);
    // A refused name and a source file that does not exist are reported at the Add call, without
    // waiting for Commit.
    EXPECT_THROW(w.AddBytes("../up.txt", bytesOf("x")), EZipError);
    EXPECT_THROW(w.AddFile("x.txt", dir.File("no-such-file")), EZipError);
}

TEST(VmZip, NonArchivesAreRecognisedAndRefused) {
    TScratchDir dir;
    // Begins with the two letters that start a ZIP signature, so a check of those alone would take
    // it for an archive.
    writeFile(dir.File("plain.txt"), bytesOf("PK but not a zip archive at all"));
    EXPECT_FALSE(Zip_utils::IsAZipFile(dir.File("plain.txt")));
    EXPECT_FALSE(Zip_utils::IsAZipFile(dir.File("missing.zip")));
    EXPECT_THROW(TZipReader(dir.File("plain.txt")), EZipError);
    EXPECT_THROW(TZipReader(dir.File("missing.zip")), EZipError);
    // OpenOrCreate creates only where there is no file; a file that is not an archive is refused,
    // not overwritten.
    EXPECT_THROW(TZipWriter(dir.File("plain.txt"), TZipWriteMode::OpenOrCreate), EZipError);
    {
        TZipWriter w(dir.File("a.zip"), TZipWriteMode::CreateNew);
        w.AddBytes("x", bytesOf("x"));
        w.Commit();
    }
    EXPECT_TRUE(Zip_utils::IsAZipFile(dir.File("a.zip")));
}

TEST(VmZip, MoreThan65535EntriesAreWrittenAsZip64) {
    TScratchDir dir;
    const std::string zipPath = dir.File("many.zip");
    // The plain ZIP end record counts entries in 16 bits, at most 65535; this count needs the
    // 64-bit record.
    constexpr int32_t kEntries = 65600;
    {
        TZipWriter w(zipPath, TZipWriteMode::CreateNew);
        for (int32_t i = 0; i < kEntries; ++i) w.AddBytes(std::to_string(i), {});
        w.Commit();
    }
    TZipReader r(zipPath);
    EXPECT_EQ(r.Count(), kEntries);
    // Entries keep the order they were added in, so each name is its own index.
    EXPECT_EQ(r.Find("65599"), 65599);
}

// A name splits at the separator after the archive's own name, whatever '|' the
// folder, the archive's name or the entry hold.
TEST(VmZip, ZipEntryNamesSplitAfterTheArchivesOwnName) {
    TScratchDir dir;
    const std::string odd = dir.Path() + "/x.zip|y";  // a folder that looks like an archive
    std::filesystem::create_directory(odd);
    {
        TZipWriter w(odd + "/t.zip", TZipWriteMode::CreateNew);
        w.AddBytes("e.txt", {'e'});
        w.Commit();
    }
    struct Case {
        std::u16string archive, entry;
    };
    // In the first case the entry holds a '|', in the second the folder does, in the third the
    // archive, the entry and a capital extension. The last is a real file whose folder contains
    // ".zip|", where a split at the first such place would give the wrong archive.
    const Case cases[] = {
        {u"/t/texts.zip", u"sub/a|b.txt"},
        {u"/t/my|folder/texts.zip", u"a.txt"},
        {u"/t/a|b.ZIP", u"c|d.txt"},
        {Utf8ToU16(odd + "/t.zip"), u"e.txt"},
    };
    for (const Case& c : cases) {
        const std::u16string full = Zip_utils::JoinZipName(c.archive, c.entry);
        SCOPED_TRACE(U16ToUtf8(full));
        EXPECT_TRUE(Zip_utils::IsZipEntryName(full));
        EXPECT_EQ(Zip_utils::SplitZipName(full).archive, c.archive);
        EXPECT_EQ(Zip_utils::SplitZipName(full).entry, c.entry);
    }
    EXPECT_FALSE(Zip_utils::IsZipEntryName(u"/t/plain.txt"));
    EXPECT_EQ(Zip_utils::SplitZipName(u"/t/plain.txt").archive, u"");
    // Without a .zip extension the name is still split at its '|'.
    EXPECT_EQ(Zip_utils::SplitZipName(u"/t/archive|e.txt").archive, u"/t/archive");
}

TEST(VmZip, SharedReaderIsReusedUntilTheArchiveChanges) {
    TScratchDir dir;
    const std::string zipPath = dir.File("shared.zip");
    {
        TZipWriter w(zipPath, TZipWriteMode::CreateNew);
        w.AddBytes("a.txt", {'a'});
        w.Commit();
    }
    const auto first = Vm_zip::SharedReader(zipPath);
    // The same pointer comes back while the file is unchanged, so the archive is not opened again.
    EXPECT_EQ(Vm_zip::SharedReader(zipPath), first);
    {
        TZipWriter w(zipPath, TZipWriteMode::OpenOrCreate);
        w.AddBytes("b.txt", {'b', 'b'});
        w.Commit();
    }
    const auto after = Vm_zip::SharedReader(zipPath);
    EXPECT_NE(after, first);
    EXPECT_EQ(after->Count(), 2);
    // The holder of the old pointer goes on seeing the archive with one entry, even though the
    // file has been rewritten.
    EXPECT_EQ(first->Count(), 1);  // a reader already handed out stays usable
    EXPECT_THROW(Vm_zip::SharedReader(dir.File("missing.zip")), EZipError);
}
