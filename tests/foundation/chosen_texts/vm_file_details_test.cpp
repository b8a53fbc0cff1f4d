/*
 * Checks the stored form of a chosen-texts list byte by byte, by round trips and with damaged
 * input, and also the reading of plain lists of file names. One filled list, made by fill, serves
 * most of the tests on the binary form; saved turns a list into bytes that are compared or
 * altered. The layout runs from a 57-byte header through 40 bytes of totals and a file count to
 * the records, with folders and notes after them. Offsets in the tests are built from these sizes,
 * so a change of layout shows up here first.
 */
#include "foundation/chosen_texts/vm_file_details.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "chosen_files_testlib.h"
#include "platform/runtime/signatures.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

using namespace Chosen_test;

namespace {

TVMFileDetails makeDetails() { return {false, nullptr, kToolProminor}; }

// Two folders (one not ASCII), a zip entry, jumps, notes, and every stored field set.
void fill(TVMFileDetails& d) {
    TChosenFile_BaseRec a = Rec(u"emma.txt", 912345, 157000);
    a.file_time = 0x5A2B3C4D;
    a.file_more = 7;
    a.wanted = 1;
    a.text_format = 3;
    a.date = 2451545.25;
    a.altered_value = -3;
    a.unnamed = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    TJumpPositions jumps = {10, 2000, 0x7FFFFFFF};
    // The jumps are local to this function, so the list must have its own copy by the time fill
    // returns.
    a.jumps = &jumps;
    ASSERT_TRUE(d.AddedAFile(a, u"/corpus/austen"));
    TChosenFile_BaseRec b = Rec(u"texts.zip|sub/pers\u00FCasion.txt", 42);
    b.zip_number = 3;
    ASSERT_TRUE(d.AddedAFile(b, u"/corpus/\u00E9crits \u4E2D"));
    // The same folder as the first file, so the list has three files and two folders.
    ASSERT_TRUE(d.AddedAFile(Rec(u"third.txt", 1), u"/corpus/austen"));
    // An empty note and a character outside ASCII must survive too.
    d.Notes() = {u"note one", u"", u"note \u2019three\u2019"};
    d.version = 5;
}

std::vector<uint8_t> saved(const TSharedChosenFilesClass& d) {
    TVMMemoryStream s;
    d.SaveToStream(s);
    return s.Data();
}

void expectSameLists(const TVMFileDetails& x, const TVMFileDetails& y) {
    // Stops here if the counts differ, since the loops below use x's counts to index y as well.
    ASSERT_EQ(x.FileCount(), y.FileCount());
    ASSERT_EQ(x.FolderCount(), y.FolderCount());
    for (int32_t i = 0; i < x.FolderCount(); ++i) EXPECT_EQ(x.Folders(i), y.Folders(i));
    for (int32_t i = 0; i < x.FileCount(); ++i) {
        SCOPED_TRACE(i);
        const TChosenFile_BaseRec& a = x.Files(i)->data;
        const TChosenFile_BaseRec& b = y.Files(i)->data;
        EXPECT_EQ(a.folder_index, b.folder_index);
        EXPECT_EQ(a.zip_number, b.zip_number);
        EXPECT_EQ(a.file_time, b.file_time);
        EXPECT_EQ(a.file_more, b.file_more);
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.words, b.words);
        EXPECT_EQ(a.wanted, b.wanted);
        EXPECT_EQ(a.text_format, b.text_format);
        EXPECT_EQ(a.date, b.date);
        EXPECT_EQ(a.altered_value, b.altered_value);
        EXPECT_EQ(a.unnamed, b.unnamed);
        EXPECT_EQ(a.filename, b.filename);
        // The pointers differ between two lists, so the jumps themselves are compared.
        EXPECT_EQ(*a.jumps, *b.jumps);
        EXPECT_EQ(x.FullFilename(i), y.FullFilename(i));
    }
}

}  // namespace

TEST(ChosenTextsFile, GoldenHeaderAndRecord) {
    TVMFileDetails d = makeDetails();
    fill(d);
    const std::vector<uint8_t> bytes = saved(d);
    // The number in the text is the signature in decimal: the bytes 10 01 4D 56, lowest first, are
    // 0x564D0110, which is 1447887120. The length byte before the text counts 35 characters.
    const std::string text = "VELMORIAN_CHOSEN_TEXTS_(1447887120)";
    std::vector<uint8_t> header = {0x10,
                                   0x01,
                                   0x4D,
                                   0x56,
                                   0,
                                   0,
                                   0,
                                   0,
                                   5,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   static_cast<uint8_t>(text.size())};
    header.insert(header.end(), text.begin(), text.end());
    // The text area has a fixed 40 bytes after the 17 before it; the unused rest is zero.
    header.resize(57, 0);
    ASSERT_GE(bytes.size(), 57u + 40 + 4 + 64);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 57), header);
    // Extra stats: total bytes, zips added 0, record version 2.
    const std::vector<uint8_t> stats = {0x04, 0xEC, 0x0D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 57, bytes.begin() + 73), stats);
    // The first record: file count 3, then folder 0 stored as its complement.
    const uint8_t* rec = bytes.data() + 57 + 40;
    // The complement of 0 has all bits set, hence four FF bytes; folder 1 would be stored as -2.
    EXPECT_EQ(std::vector<uint8_t>(rec, rec + 8),
              (std::vector<uint8_t>{3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    rec += 4;
    EXPECT_EQ(rec[36], 2);  // record version
    EXPECT_EQ(rec[29], 1);  // unnamed bytes carried
    EXPECT_EQ(std::vector<uint8_t>(rec + 60, rec + 64), (std::vector<uint8_t>(4, 0)));
    // The name follows the 64 fixed bytes: a length of 8 characters, then UTF-16 with the low byte
    // first.
    EXPECT_EQ(std::vector<uint8_t>(rec + 64, rec + 70), (std::vector<uint8_t>{8, 0, 0, 0, 'e', 0}));
}

TEST(ChosenTextsFile, RoundTripIsFieldAndByteExact) {
    TEnvironmentGuard env;
    TVMFileDetails d = makeDetails();
    fill(d);
    d.Files(2)->data.folder_index = -1;  // not yet known: stays apart from folder 1
    const std::u16string path = Utf8ToU16(env.temp.File("list.chosen"));
    ASSERT_TRUE(d.SaveAllChosenToFile(path));

    TVMFileDetails back = makeDetails();
    // Reading replaces the list, so this entry must be gone afterwards.
    back.AddedAFile(Rec(u"old.txt", 1), u"/old");
    ASSERT_EQ(back.ReadChosenFromFile(path), tvl_VM_Format) << back.LastError();
    expectSameLists(d, back);
    EXPECT_EQ(back.Files(1)->data.folder_index, 1);
    EXPECT_EQ(back.Files(2)->data.folder_index, -1);
    EXPECT_EQ(back.Notes(), d.Notes());
    EXPECT_EQ(back.version, 5);
    EXPECT_EQ(back.TotalBytes(), d.TotalBytes());
    const std::vector<uint8_t> bytes = saved(d);
    // Saving what was read gives the same bytes, which also covers fields that are not compared
    // one by one.
    EXPECT_EQ(saved(back), bytes);
    // The header is kept in fCheck as it was read.
    EXPECT_EQ(std::vector<uint8_t>(back.fCheck.begin(), back.fCheck.end()),
              std::vector<uint8_t>(bytes.begin(), bytes.begin() + 57));

    EXPECT_EQ(back.TempFilename(), Utf8ToU16(env.temp.Path() + "/Prominor.chosen_texts"));
    // The temporary file has a fixed name for the tool, so another object finds it without being
    // told the path.
    ASSERT_TRUE(d.SavedToTempFile());
    TVMFileDetails fromTemp = makeDetails();
    ASSERT_TRUE(fromTemp.LoadedChosenFromTempFile());
    expectSameLists(d, fromTemp);
}

TEST(ChosenTextsFile, DamagedFilesFailCleanlyAndChangeNothing) {
    TVMFileDetails d = makeDetails();
    fill(d);
    const std::vector<uint8_t> good = saved(d);
    // Reads into a list that already holds one file. On failure that file must still be there and
    // an error text set, so a reader may not touch the list before the whole stream has proved
    // good.
    auto readsBack = [](const std::vector<uint8_t>& bytes) {
        TVMFileDetails t = makeDetails();
        t.AddedAFile(Rec(u"kept.txt", 9), u"/kept");
        TVMMemoryStream s(bytes);
        const bool ok = t.ReadFromStream(s);
        if (!ok) {
            EXPECT_EQ(t.FileCount(), 1);
            EXPECT_EQ(t.FullFilename(0), u"/kept/kept.txt");
            EXPECT_FALSE(t.LastError().empty());
        }
        return ok;
    };
    EXPECT_TRUE(readsBack(good));
    // Every part of the file is required, so every cut fails.
    ForEachTruncation(good, [&](const std::vector<uint8_t>& cut) { EXPECT_FALSE(readsBack(cut)); });
    std::vector<uint8_t> longer = good;
    // One byte left over after the notes is an error as well.
    longer.push_back(0);
    EXPECT_FALSE(readsBack(longer));
    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    // The file count is at 97 and the first record at 101, with its name length 64 bytes further
    // on. In the cases below the stored folder F0 FF FF FF is -16, the complement of 15, while the
    // list has two folders; the other counts and lengths promise far more than the stream holds.
    const size_t files = 57 + 40, first = files + 4;
    const Case cases[] = {
        {"another signature", 0, {0x11, 0x01, 0x4D, 0x56}},
        {"header text", 17 + 3, {'X'}},
        {"header length over 40", 16, {41}},
        {"file count beyond the bytes", files, {0xFF, 0xFF, 0xFF, 0x00}},
        {"negative file count", files, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"folder index beyond the folders", first, {0xF0, 0xFF, 0xFF, 0xFF}},
        {"name length beyond the bytes", first + 64, {0xFF, 0xFF, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<long>(c.offset));
        EXPECT_FALSE(readsBack(bad));
    }
}

TEST(ChosenTextsFile, AnotherToolsSignatureIsNotTaken) {
    TEnvironmentGuard env;
    TVMFileDetails d = makeDetails();
    fill(d);
    std::vector<uint8_t> bytes = saved(d);
    // A well-formed header of another tool: its own signature and matching text.
    const int32_t other = My_types::CurrentSignature(kToolProminor);
    const std::string text = "VELMORIAN_CHOSEN_TEXTS_(" + std::to_string(other) + ")";
    // Signature, length and text are changed together, so the header agrees with itself and the
    // refusal can come just from the signature being another tool's.
    std::memcpy(bytes.data(), &other, 4);
    bytes[16] = static_cast<uint8_t>(text.size());
    // Clears the whole text area first, so that no end of the longer or shorter old text remains.
    std::fill(bytes.begin() + 17, bytes.begin() + 57, 0);
    std::memcpy(bytes.data() + 17, text.data(), text.size());
    const std::string path = env.temp.File("other.chosen");
    WriteFile(path, std::string(bytes.begin(), bytes.end()));

    TVMFileDetails t = makeDetails();
    EXPECT_EQ(t.ReadChosenFromFile(Utf8ToU16(path)), tvl_failed);
    EXPECT_EQ(t.FileCount(), 0);
    EXPECT_EQ(t.ReadChosenFromFile(Utf8ToU16(env.temp.File("missing.chosen"))), tvl_failed);
}

TEST(ChosenTextsFile, PlainListsOfFileNames) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const std::string f = dir.Path() + "/";
    WriteFile(f + "one.txt", "one");
    WriteFile(f + "two words.txt", "two");
    std::filesystem::create_directory(f + "sub");
    WriteFile(f + "sub/three.txt", "three");
    // Shows the line forms that are accepted: a name with a date after or before it, parted by a
    // tab; trailing spaces; and a name relative to the folder of the list. The blank line, the
    // missing file and the second one.txt add nothing, so six lines of names and blanks leave
    // three files.
    const std::u16string list = U16(f) +
                                u"one.txt\t2001-02-03\r\n"
                                u"  \r\n" +
                                U16(f) +
                                u"missing.txt\n"
                                u"2010-01-01\t" +
                                U16(f) +
                                u"two words.txt  \n"
                                u"sub/three.txt\n" +
                                U16(f) + u"one.txt\n";
    WriteFile(f + "list.txt", "\xFF\xFE" + Code_pages::FromUtf16(1200, list));

    TVMFileDetails d = makeDetails();
    ASSERT_EQ(d.ReadChosenFromFile(U16(f + "list.txt")), tvl_txt);
    EXPECT_EQ(FullNames(d),
              (std::vector<std::u16string>{U16(f + "one.txt"), U16(f + "two words.txt"),
                                           U16(f + "sub/three.txt")}));
    // A Julian day starts at noon, so midnight on the date in the line falls on a half.
    EXPECT_DOUBLE_EQ(d.Files(0)->data.date, 2451943.5);
    EXPECT_DOUBLE_EQ(d.Files(1)->data.date, 2455197.5);
    EXPECT_EQ(d.Files(2)->data.words, -1);
    ASSERT_EQ(d.Notes().size(), 1u);
    // Loading leaves a single note that tells the count and the source.
    EXPECT_EQ(d.Notes()[0], U16("3 text files loaded from " + f + "list.txt"));

    ASSERT_TRUE(d.WriteAllChosenToFileAsPlainText(U16(f + "out.txt")));
    const std::string out = ReadFile(f + "out.txt");
    // The output is UTF-16 with a byte-order mark and CR LF after each name, the last one
    // included; dates are not written.
    EXPECT_EQ(out, "\xFF\xFE" +
                       Code_pages::FromUtf16(1200, U16(f + "one.txt\r\n" + f + "two words.txt\r\n" +
                                                       f + "sub/three.txt\r\n")));
    TVMFileDetails again = makeDetails();
    EXPECT_EQ(again.ReadChosenFromFile(U16(f + "out.txt")), tvl_txt);
    EXPECT_EQ(FullNames(again), FullNames(d));

    WriteFile(f + "none.TXT", "nothing here\n");
    EXPECT_EQ(again.ReadChosenFromFile(U16(f + "none.TXT")), tvl_failed);
    // Unlike a damaged binary file, a text list that yields no files leaves the list empty,
    // although it held three before.
    EXPECT_EQ(again.FileCount(), 0);
}

TEST(ChosenTextsFile, TheSmallExampleOfTheFormatPage) {
    TVMFileDetails d = makeDetails();
    TChosenFile_BaseRec rec = Rec(u"a.txt", 5);
    rec.date = 2451545.0;
    ASSERT_TRUE(d.AddedAFile(rec, u"/t"));
    // The folder /t is stored as 5 characters, with a closing slash and CR LF added. The eight
    // bytes ending in 42 41 are the date 2451545.0 as a little-endian double.
    const char* hex =
        "10 01 4d 56 00 00 00 00 01 00 00 00 00 00 00 00 23 56 45 4c 4d 4f 52 49 41 4e 5f 43 48 4f "
        "53 45 "
        "4e 5f 54 45 58 54 53 5f 28 31 34 34 37 38 38 37 31 32 30 29 00 00 00 00 00 05 00 00 00 00 "
        "00 00 "
        "00 00 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
        "00 00 "
        "00 01 00 00 00 ff ff ff ff 00 00 00 00 00 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00 ff "
        "ff ff "
        "ff 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 80 2c b4 42 41 00 00 00 00 00 00 00 00 00 "
        "00 00 "
        "00 00 00 00 00 05 00 00 00 61 00 2e 00 74 00 78 00 74 00 00 00 00 00 05 00 00 00 2f 00 74 "
        "00 2f "
        "00 0d 00 0a 00 00 00 00 00 ";
    std::vector<uint8_t> want;
    for (const char* p = hex; *p;) {
        while (*p == ' ') ++p;
        // The digits end with a space, so after the last pair the skip reaches the end of the
        // string, and taking two more characters would run past it.
        if (!*p) break;
        want.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    // The list has no notes and its version was not set, so the example also fixes what a new list
    // writes: version 1 in the header.
    EXPECT_EQ(saved(d), want);
}
