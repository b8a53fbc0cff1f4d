/*
 * Builds lists of chosen texts from made-up records and from real files, then checks what is
 * accepted, how entries are sorted, counted and dropped, and how formats are converted. Tests
 * without files use Rec and folder names that need not exist; the ChosenFolders tests share one
 * scratch tree holding plain files, an archive and a link. Entries are addressed by index, and
 * sorting, deleting or checking moves them, so indexes are looked up again after such a step. An
 * archive member is named as archive, then a bar, then its path inside.
 */
#include "foundation/chosen_texts/chosen_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "chosen_files_testlib.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/file_formats.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace Chosen_test;

namespace {
TSharedChosenFilesClass makeList(bool restrict3 = false) {
    // The braces build the returned list in place, with no error callback.
    return {restrict3, nullptr, kToolProminor};
}
}  // namespace

TEST(ChosenFiles, ExtensionRulesAndEncipheredTexts) {
    struct Case {
        const char* name;
        bool restrict3;
        bool added;
    };
    // With restrict3 set, .docx and .htmlx are refused while .htm, .html and names without an
    // extension pass. The program's own extensions are refused even without it, and .vmpreparsed
    // getting in shows that letter case counts there. The dot in dotted.dir/x belongs to the
    // folder part, so that name has no extension.
    const Case cases[] = {
        {"a.txt", true, true},           {"a.html", true, true},
        {"a.htm", true, true},           {"a.docx", true, false},
        {"a.docx", false, true},         {"a.htmlx", true, false},
        {"a.VMpreparsed", false, false}, {"a.vmpreparsed", false, true},
        {"a.VMencrypted", false, false}, {"a.vmENCRYPTED", true, false},
        {"noextension", true, true},     {"dotted.dir/x", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSharedChosenFilesClass list(c.restrict3, nullptr, kToolProminor);
        EXPECT_EQ(list.AddedAFile(Rec(U16(c.name), 10), u"/corpus"), c.added);
    }
    TSharedChosenFilesClass list = makeList();
    EXPECT_FALSE(list.AddedAFile(Rec(u"secret.VMencrypted", 10), u"/corpus"));
    // A refused enciphered text is remembered under its full name, with the slash between folder
    // and file filled in.
    ASSERT_EQ(list.RefusedTexts().size(), 1u);
    EXPECT_EQ(list.RefusedTexts()[0], u"/corpus/secret.VMencrypted");
    TChosenFile_BaseRec flagged = Rec(u"flagged.txt", 10);
    flagged.encrypted = true;
    EXPECT_FALSE(list.AddedAFile(flagged, u"/corpus"));
    // Folders are saved as text with a line break after the name, so a folder containing one could
    // not be read back as a single folder.
    EXPECT_FALSE(list.AddedAFile(Rec(u"a.txt", 1), u"/bad\nfolder"));
    EXPECT_EQ(list.FileCount(), 0);
}

TEST(ChosenFiles, FoldersDetailsAndTotals) {
    std::vector<std::string> errors;
    TSharedChosenFilesClass list(
        false, [&](const std::string& e) { errors.push_back(e); }, kToolProminor);
    ASSERT_TRUE(list.AddedAFile(Rec(u"a.txt", 100), u"/one"));
    // The closing slash makes no difference: /one and /one/ are one folder, which is why
    // FolderCount is 2 below.
    ASSERT_TRUE(list.AddedAFile(Rec(u"b.txt", 200), u"/one/"));
    ASSERT_TRUE(list.AddedAFile(Rec(u"c.txt", 300), u"/two/"));
    EXPECT_TRUE(list.AddIfNotInAlready(Rec(u"d.txt", 5), u"/two"));
    EXPECT_FALSE(list.AddIfNotInAlready(Rec(u"d.txt", 5), u"/two/"));
    EXPECT_TRUE(list.AddIfNotInAlready(Rec(u"d.txt", 6), u"/two/"));  // another size: another file
    EXPECT_EQ(list.FolderCount(), 2);
    // 100 + 200 + 300 + 5 + 6; the refused second d.txt of size 5 adds nothing.
    EXPECT_EQ(list.TotalBytes(), 611);
    EXPECT_EQ(list.FileIndex(300, u"/two", u"c.txt"), 2);
    EXPECT_EQ(list.FileIndex(300, u"/one", u"c.txt"), -1);
    EXPECT_EQ(FullNames(list),
              (std::vector<std::u16string>{u"/one/a.txt", u"/one/b.txt", u"/two/c.txt",
                                           u"/two/d.txt", u"/two/d.txt"}));
    const bool starts[] = {true, false, true, false, false};
    const bool finishes[] = {false, true, false, false, true};
    for (int32_t i = 0; i < list.FileCount(); ++i) {
        SCOPED_TRACE(i);
        // The call also sets starting_a_folder and finishing_a_folder on the list itself, so they
        // describe the last index asked for and must be read before the next call.
        const TChosenFileDetailsFullRec d = list.GetFullFileDetails(i);
        EXPECT_EQ(d.folder + d.filename, list.FullFilename(i));
        EXPECT_EQ(list.starting_a_folder, starts[i]);
        EXPECT_EQ(list.finishing_a_folder, finishes[i]);
    }
    // An index past the end gives an empty record and one message to the error callback.
    const TChosenFileDetailsFullRec none = list.GetFullFileDetails(9);
    EXPECT_EQ(none.size, 0);
    EXPECT_EQ(none.filename, u"");
    EXPECT_EQ(errors.size(), 1u);

    list.Delete(0);
    // An index out of range is ignored, so just the 100 bytes of a.txt leave the total.
    list.Delete(99);
    EXPECT_EQ(list.FileCount(), 4);
    EXPECT_EQ(list.TotalBytes(), 511);
    // Divisions are running end points: half of 511 is 255 in whole numbers, and the last one is
    // the total itself.
    EXPECT_EQ(list.ComputedByteDivisions(2), (std::vector<int64_t>{255, 511}));
}

TEST(ChosenFiles, SortKeysAndDuplicates) {
    TSharedChosenFilesClass list = makeList();
    // The third argument of Rec is the word count, the key for kChosenSortWords.
    list.AddedAFile(Rec(u"b.txt", 5, 30), u"/f0");
    list.AddedAFile(Rec(u"A.txt", 7, 10), u"/f1");
    list.AddedAFile(Rec(u"c.txt", 5, 20), u"/f1");
    list.AddedAFile(Rec(u"b.txt", 5, 40), u"/f0");  // same size, folder and name as the first
    auto names = [&] {
        std::u16string s;
        for (int32_t i = 0; i < list.FileCount(); ++i)
            s += list.Files(i)->data.filename.substr(0, 1);
        return s;
    };
    list.SetSortTo(kChosenSortName);
    list.DoASort(true);
    EXPECT_EQ(names(), u"Abbc");
    list.SetSortTo(kChosenSortSize);
    // A.txt leads with size 7; the three of size 5 tie and fall back to their names, which stay
    // ascending although the sort is descending.
    list.DoASort(false);  // size descending, then names ascending
    EXPECT_EQ(names(), u"Abbc");
    list.SetSortTo(kChosenSortWords);
    list.DoASort(true);
    // Word counts 10, 20, 30 and 40 belong to A, c, b and b.
    EXPECT_EQ(names(), u"Acbb");
    list.SetSortTo(kChosenSortRandom);
    // A shuffle has no order to test, so the check is that no entry is lost.
    list.DoASort(true);
    EXPECT_EQ(list.FileCount(), 4);

    // Interleaved by size, the duplicates are still found.
    list.RemoveDuplicates();
    EXPECT_EQ(list.FileCount(), 3);
    // One of the two b.txt entries of 5 bytes goes: 24 would be wrong, 5 + 7 + 5 is right.
    EXPECT_EQ(list.TotalBytes(), 17);
    // The largest file is last whatever the shuffle did, so removal leaves the list in order of
    // size.
    EXPECT_EQ(list.Files(2)->data.size, 7);
}

TEST(ChosenFiles, JumpPositions) {
    EXPECT_EQ(FirstJumpPosition(nullptr), 0);
    TJumpPositions jumps;
    EXPECT_EQ(FirstJumpPosition(&jumps), 0);
    // A zero is a slot without a jump. The first real one, 500, is at 0-based index 1.
    jumps = {0, 500, 90};
    EXPECT_EQ(FirstJumpPosition(&jumps), 1);
    EXPECT_EQ(PopFirstJump(&jumps), 500);
    EXPECT_EQ(PopFirstJump(&jumps), 90);
    // With the jumps used up, 0 comes back, and asking again changes nothing.
    EXPECT_EQ(PopFirstJump(&jumps), 0);
    EXPECT_EQ(PopFirstJump(&jumps), 0);

    TSharedChosenFilesClass list = makeList();
    TJumpPositions given = {30, 10, 20};
    TChosenFile_BaseRec rec = Rec(u"a.txt", 1);
    // The record just points at the caller's list; adding it must copy the values.
    rec.jumps = &given;
    list.AddedAFile(rec, u"/f");
    given.clear();  // the entry has its own copy
    ASSERT_EQ(list.Files(0)->Jumps(), (TJumpPositions{30, 10, 20}));
    // The details point at the entry's own jumps and hold no copy, so the pointer lasts no longer
    // than the entry.
    EXPECT_EQ(list.GetFullFileDetails(0).jumps, &list.Files(0)->Jumps());
}

TEST(ChosenFiles, SuggestedFilenames) {
    TSharedChosenFilesClass one = makeList();
    one.AddedAFile(Rec(u"emma.txt", 1), u"/corpus/austen");
    EXPECT_EQ(one.SuggestedFilename(), u"emma");
    TSharedChosenFilesClass zipped = makeList();
    zipped.AddedAFile(Rec(u"texts.zip|sub/pride.txt", 1), u"/corpus");
    // Archive name, inner folder and extension are all left out.
    EXPECT_EQ(zipped.SuggestedFilename(), u"pride");
    TSharedChosenFilesClass two = makeList();
    two.AddedAFile(Rec(u"emma.txt", 1), u"/corpus/austen");
    two.AddedAFile(Rec(u"bleak.txt", 1), u"/corpus/dickens/");
    // With several files the last part of each folder's name is used, joined by an underscore.
    EXPECT_EQ(two.SuggestedFilename(), u"these files (austen_dickens)");
}

TEST(ChosenFiles, AdjustDetailsWritesBackWhatAComputationLearned) {
    TEnvironmentGuard env;
    TSharedChosenFilesClass list = makeList();
    list.AddedAFile(Rec(u"a.txt", 10), u"/corpus");
    // The fields travel as one block of bytes: numbers go in through the setters, one-byte flags
    // are written at their offsets.
    T1ChosenFileAlteredFields f;
    f.SetInt32(T1ChosenFileAlteredFields::kAlteredValue, 77);
    f.SetInt32(T1ChosenFileAlteredFields::kWords, 1234);
    f.bytes[T1ChosenFileAlteredFields::kDetectedFormat] = File_utils::kFormatUtf16;
    f.bytes[T1ChosenFileAlteredFields::kSelection] = 1;
    list.AdjustDetailsOf(0, f);
    // Index 5 does not exist in this list of one and must be ignored.
    list.AdjustDetailsOf(5, f);
    const TChosenFile_BaseRec& r = list.Files(0)->data;
    EXPECT_EQ(r.altered_value, 77);
    EXPECT_EQ(r.words, 1234);
    EXPECT_EQ(r.text_format, File_utils::kFormatUtf16);
    EXPECT_EQ(r.wanted, 1);
    EXPECT_EQ(list.FolderName(0), u"/corpus/");

    // This flag says the text was copied, so the entry has to move to the folder for temporary
    // copies; until now its folder was unchanged.
    f.bytes[T1ChosenFileAlteredFields::kCopiedToTemp] = 1;
    list.AdjustDetailsOf(0, f);
    EXPECT_EQ(U16ToUtf8(list.FolderName(0)), File_utils::MadeTempCopyFolderFor("/corpus/"));
    // A negative value shows that all eight bytes and the sign survive.
    f.SetInt64(T1ChosenFileAlteredFields::kFileSize, -5);
    EXPECT_EQ(f.GetInt64(T1ChosenFileAlteredFields::kFileSize), -5);
}

class ChosenFolders : public testing::Test {
protected:
    void SetUp() override {
        root = dir.Path() + "/root/";
        std::filesystem::create_directories(root + "sub");
        std::filesystem::create_directories(dir.Path() + "/elsewhere");
        WriteFile(root + "a.txt", "alpha");
        WriteFile(root + "b.TXT", "beta");
        WriteFile(root + "c.doc", "gamma");
        WriteFile(root + "sub/d.txt", "delta");
        WriteFile(dir.Path() + "/elsewhere/x.txt", "not under root");
        // A gathering that followed this link would bring in x.txt from outside root.
        std::filesystem::create_directory_symlink(dir.Path() + "/elsewhere", root + "link");
        WriteArchive(root + "texts.zip", {{"e.txt", "epsilon"},
                                          {"sub2/f.txt", "zeta"},
                                          {"../evil.txt", "bad"},
                                          {"g.doc", "eta"}});
    }
    TEnvironmentGuard env;
    TScratchDir dir;
    std::string root;
};

TEST_F(ChosenFolders, FolderContentsWithSubFoldersAndZips) {
    TSharedChosenFilesClass plain = makeList();
    // The last two arguments ask for subfolders and for archives. With neither, a.txt and b.TXT
    // match, as the mask ignores case.
    EXPECT_EQ(plain.AddedFolderContents(Utf8ToU16(root), u"*.txt", false, false), 2);

    TSharedChosenFilesClass list = makeList();
    int32_t zipsRead = 0;
    list.fOnZipRead = [&](const std::u16string&) { ++zipsRead; };
    EXPECT_EQ(list.AddedFolderContents(Utf8ToU16(root), u"*.txt", true, true), 5);
    const std::u16string r = Utf8ToU16(root);
    // The folder's own files come first, then the archive's members, then the subfolder. The link
    // is not followed, and the member whose path climbs out with two dots is left out.
    EXPECT_EQ(FullNames(list),
              (std::vector<std::u16string>{r + u"a.txt", r + u"b.TXT", r + u"texts.zip|e.txt",
                                           r + u"texts.zip|sub2/f.txt", r + u"sub/d.txt"}));
    EXPECT_EQ(zipsRead, 1);
    EXPECT_EQ(list.ZipsAdded(), 1);
    // Members are numbered from 1 in the archive, and the size is that of the unpacked text:
    // epsilon has 7 letters.
    EXPECT_EQ(list.Files(2)->data.zip_number, 1);
    EXPECT_EQ(list.Files(2)->data.size, 7);
    EXPECT_EQ(list.TotalBytes(), 5 + 4 + 7 + 4 + 5);

    // Unpacks the member into a temporary file and returns its path; entry 0 is a plain file, so
    // it gives an empty path.
    const std::string copy = list.TempFilewithZipOpened(3);
    ASSERT_FALSE(copy.empty());
    // Searching backwards from position 0 can match just at the start, so this tests the prefix.
    EXPECT_EQ(copy.rfind(env.temp.Path(), 0), 0u);
    EXPECT_EQ(ReadFile(copy), "zeta");
    EXPECT_EQ(list.TempFilewithZipOpened(0), "");

    // The same folder again adds nothing and keeps the earlier sort.
    list.SetSortTo(kChosenSortSize);
    list.DoASort(true);
    const std::vector<std::u16string> before = FullNames(list);
    EXPECT_EQ(list.AddedFolderContents(Utf8ToU16(root), u"*.txt", true, true), 0);
    EXPECT_EQ(FullNames(list), before);
    EXPECT_EQ(list.TotalBytes(), 25);

    TSharedChosenFilesClass all = makeList();
    EXPECT_EQ(all.AddedFolderContents(Utf8ToU16(root), u"*.*", false, false),
              4);  // with texts.zip itself
}

TEST_F(ChosenFolders, CheckFilesExistDropsMissingFilesAndEntries) {
    TSharedChosenFilesClass list = makeList();
    list.AddedFolderContents(Utf8ToU16(root), u"*.txt", false, true);
    const std::u16string r = Utf8ToU16(root);
    list.AddedAFile(Rec(u"gone.txt", 3), r);
    list.AddedAFile(Rec(u"texts.zip|missing.txt", 3), r);
    // The archive holds four members, so 9 is past its end. The number is set after adding, on the
    // entry in the list.
    list.Files(list.FileCount() - 1)->data.zip_number = 9;
    list.AddedAFile(Rec(u"nozip.zip|e.txt", 3), r);
    // Here the number is plausible, but the archive itself does not exist.
    list.Files(list.FileCount() - 1)->data.zip_number = 1;
    std::vector<int32_t> percents;
    list.fOnFilesPercent = [&](int32_t p) { percents.push_back(p); };

    list.CheckFilesExist();
    EXPECT_EQ(FullNames(list),
              (std::vector<std::u16string>{r + u"a.txt", r + u"b.TXT", r + u"texts.zip|e.txt",
                                           r + u"texts.zip|sub2/f.txt"}));
    EXPECT_EQ(list.TotalBytes(), 5 + 4 + 7 + 4);
    // Progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_FALSE(percents.empty());
}

TEST_F(ChosenFolders, FormatsAreCheckedAndEightBitTextsBecomeUtf16Copies) {
    // The byte E9 followed by a line end is not valid UTF-8, so the first text can be told from
    // the second.
    const std::string ansi = "caf\xE9\r\n", utf8 = "caf\xC3\xA9\r\n";
    WriteFile(root + "w.txt", ansi);
    WriteFile(root + "u.txt", utf8);
    WriteFile(root + "le.txt", "\xFF\xFE" + Code_pages::FromUtf16(1200, u"x"));
    WriteFile(root + "be.txt", "\xFE\xFF" + Code_pages::FromUtf16(1201, u"x"));
    WriteArchive(root + "more.zip", {{"in/z.txt", utf8}});
    const std::u16string r = Utf8ToU16(root);

    TSharedChosenFilesClass wide = makeList();
    wide.ToolAddAFile(r + u"le.txt");
    wide.ToolAddAFile(r + u"be.txt");
    bool mixed = false, someUTF8 = false, someANSI = false;
    wide.CheckForUnicode(mixed, someUTF8, someANSI);
    // Both texts are UTF-16; a different byte order does not make the set mixed.
    EXPECT_FALSE(mixed);
    EXPECT_EQ(wide.Files(1)->data.text_format, File_utils::kFormatUtf16BE);

    TSharedChosenFilesClass list = makeList();
    ASSERT_TRUE(list.ToolAddAFile(r + u"a.txt"));
    ASSERT_TRUE(list.ToolAddAFile(r + u"w.txt"));
    ASSERT_TRUE(list.ToolAddAFile(r + u"u.txt"));
    ASSERT_TRUE(list.ToolAddAFile(r + u"le.txt"));
    // The mask is matched against the member's name without its inner folder, so in/z.txt is
    // found; texts.zip has no match.
    list.AddedFolderContents(r, u"z.txt", false, true);
    ASSERT_EQ(list.FileCount(), 5);
    list.CheckForUnicode(mixed, someUTF8, someANSI);
    EXPECT_TRUE(mixed);
    EXPECT_TRUE(someUTF8);
    EXPECT_TRUE(someANSI);
    // The results are in the order of adding. Pure ASCII stays plain 8-bit, apart from ANSI and
    // UTF-8.
    const uint8_t formats[] = {File_utils::kFormat8Bit, File_utils::kFormatAnsi,
                               File_utils::kFormatUtf8, File_utils::kFormatUtf16,
                               File_utils::kFormatUtf8};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(list.Files(i)->data.text_format, formats[i]) << i;

    list.ConvertUTF8sToUnicode(1033);
    const std::string bom = "\xFF\xFE";
    const std::string cafe = bom + Code_pages::FromUtf16(1200, u"caf\u00E9\r\n");
    // The two spellings of the accented letter give the same UTF-16 text. Alpha grows from 5 bytes
    // to 12: two for the byte-order mark and two for each letter.
    const std::string want[] = {bom + Code_pages::FromUtf16(1200, u"alpha"), cafe, cafe,
                                ReadFile(root + "le.txt"), cafe};
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TChosenFile_BaseRec& d = list.Files(i)->data;
        EXPECT_EQ(d.text_format, File_utils::kFormatUtf16);
        // The former archive member now names a plain file, so its member number must be cleared
        // or it would be looked up in an archive.
        EXPECT_EQ(d.zip_number, 0);
        EXPECT_EQ(ReadFile(U16ToUtf8(list.FullFilename(i))), want[i]);
        EXPECT_EQ(d.size, static_cast<int64_t>(want[i].size()));
        if (i != 3) {
            EXPECT_EQ(U16ToUtf8(list.FullFilename(i)).rfind(env.temp.Path(), 0), 0u);
        }
    }
    EXPECT_EQ(list.FullFilename(3), r + u"le.txt");  // already UTF-16: left where it is
    EXPECT_EQ(ReadFile(root + "w.txt"), ansi);       // the sources are untouched
    EXPECT_EQ(ReadFile(root + "u.txt"), utf8);
}

TEST_F(ChosenFolders, ToolAddAFileAndCopyFrom) {
    const std::u16string r = Utf8ToU16(root);
    WriteFile(root + "empty.txt", "");
    TSharedChosenFilesClass list = makeList();
    // An empty file, a missing one and a folder are all refused.
    EXPECT_FALSE(list.ToolAddAFile(r + u"empty.txt"));
    EXPECT_FALSE(list.ToolAddAFile(r + u"missing.txt"));
    EXPECT_FALSE(list.ToolAddAFile(r + u"sub"));
    ASSERT_TRUE(list.ToolAddAFile(r + u"a.txt"));
    const TChosenFile_BaseRec& a = list.Files(0)->data;
    EXPECT_EQ(a.size, 5);
    EXPECT_EQ(a.words, -1);
    // Dates are Julian day numbers, and this one is the start of the Unix epoch.
    EXPECT_GT(a.date, 2440587.5);
    EXPECT_NE(a.file_time, 0);
    list.Files(0)->Jumps() = {4, 8};

    TSharedChosenFilesClass other = makeList();
    other.AddedAFile(Rec(u"z.txt", 1), u"/elsewhere");
    // Copying appends to what the list holds; jump positions are not taken along.
    other.CopyFrom(list);
    EXPECT_EQ(FullNames(other), (std::vector<std::u16string>{u"/elsewhere/z.txt", r + u"a.txt"}));
    EXPECT_TRUE(other.Files(1)->Jumps().empty());
}

// Names that are not UTF-8 are legal on Linux: each keeps its own bytes, so two such
// files stay two, are found again, and come back the same from the chosen-texts file.
TEST_F(ChosenFolders, NamesThatAreNotUtf8KeepTheirBytes) {
    const std::string odd = root + "odd\xE9/";
    std::filesystem::create_directory(odd);
    WriteFile(odd + "a\xFF.txt", "same");
    WriteFile(odd + "a\xFE.txt", "same");
    TSharedChosenFilesClass list = makeList();
    EXPECT_EQ(list.AddedFolderContents(PathToU16(odd), u"*.txt", false, false), 2);
    // Both files have the same size and folder, so turning the odd bytes into one replacement
    // character would merge them here, or make CheckFilesExist drop them.
    list.RemoveDuplicates();
    list.CheckFilesExist();
    ASSERT_EQ(list.FileCount(), 2);
    std::set<std::string> names;
    for (int32_t i = 0; i < list.FileCount(); ++i) names.insert(U16ToPath(list.FullFilename(i)));
    EXPECT_EQ(names, (std::set<std::string>{odd + "a\xFE.txt", odd + "a\xFF.txt"}));
    // For display the odd byte becomes a visible escape, right after the letter a.
    EXPECT_EQ(U16ToUtf8(PathForDisplay(list.Files(0)->data.filename)).find("\\x"), 1u);
    TVMMemoryStream stored;
    list.SaveToStream(stored);
    stored.Seek(0);
    TSharedChosenFilesClass back = makeList();
    ASSERT_TRUE(back.ReadFromStream(stored));
    EXPECT_EQ(FullNames(back), FullNames(list));
}

// Entries that were duplicates already do not count as added; a stop ends the
// gathering under way but not the next one.
TEST_F(ChosenFolders, AddedCountsOnlyNewEntriesAndAStopEndsOnlyItsGathering) {
    TSharedChosenFilesClass list = makeList();
    ASSERT_EQ(list.AddedFolderContents(Utf8ToU16(root), u"a.txt", false, false), 1);
    TChosenFile_BaseRec copy = list.Files(0)->data;
    // The record's pointer leads to the first entry's jumps, so it is cleared before the copy goes
    // in.
    copy.jumps = nullptr;
    ASSERT_TRUE(list.AddedAFile(copy, u""));  // a duplicate already in the list
    // The list has two entries before and two after, as the old duplicate goes and b.TXT comes, so
    // the result cannot be the difference in length.
    EXPECT_EQ(list.AddedFolderContents(Utf8ToU16(root), u"*.txt", false, false), 1);  // b.TXT
    EXPECT_EQ(FullNames(list),
              (std::vector<std::u16string>{Utf8ToU16(root + "a.txt"), Utf8ToU16(root + "b.TXT")}));
    EXPECT_EQ(list.TotalBytes(), 5 + 4);

    TSharedChosenFilesClass other = makeList();
    // Stops from inside the callback, while the gathering is running.
    other.fOnFolder = [&](const std::u16string&) { other.StopCollecting(); };
    EXPECT_EQ(other.AddedFolderContents(Utf8ToU16(root), u"*.txt", true, false), 0);
    // The stop belongs to this list and must not leave the program-wide cancel state set.
    EXPECT_EQ(My_types_mini::global_cancel_state, 0);
    other.fOnFolder = nullptr;
    other.StopCollecting();  // a stop pressed after the gathering ended
    EXPECT_EQ(other.AddedFolderContents(Utf8ToU16(root), u"*.txt", true, false), 3);
    other.AddedAFile(Rec(u"gone.txt", 3), Utf8ToU16(root));
    other.StopCollecting();
    // A stop left over from before does not cut the check short: gone.txt is still dropped.
    other.CheckFilesExist();
    EXPECT_EQ(other.FileCount(), 3);
}
