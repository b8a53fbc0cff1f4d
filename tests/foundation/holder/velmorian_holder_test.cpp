// The results file of the holder: header bytes, tool check, extra block versions, the
// key-words settings block, truncation, and the holder's list and settings helpers.
#include "foundation/holder/velmorian_holder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/holder/holder_list_kinds.h"
#include "foundation/lists/stats_list.h"
#include "holder_test_holder.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {

// gtest builds a new fixture object for each test, so every test starts with its own environment
// guard and scratch folder, and tests can reuse a name such as a.lst without meeting each other's
// files. Members are built in order and destroyed in reverse: the folder goes first, the guard
// last.
class HolderFileTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
    TScratchDir dir;

    std::u16string path(const std::string& name) const { return Utf8ToU16(dir.File(name)); }

    // A holder with two rows, two note lines and key-words settings worth checking.
    static void fill(TTinyHolder& h) {
        h.list.AddWord(u"alpha", 3);
        h.list.AddWord(u"beta", 1);
        h.MainNotes().Add(u"word list");
        h.MainNotes().Add(u"\tnote two");
        h.kw.max_wanted = 500;
        h.kw.settings_version = 3;
        h.VestigialSpare().fill(0x5A);
    }
};

TEST_F(HolderFileTest, HeaderBytesAreExact) {
    TTinyHolder h;
    fill(h);
    ASSERT_TRUE(h.SaveToFile(path("a.lst"), 600, 800, 96));
    const std::vector<uint8_t> b = ReadWholeFile(dir.File("a.lst"));
    // Must be an ASSERT: the comparison below builds a range of 57 bytes, which would run past the
    // end of a shorter vector. 57 is the full header: four 4-byte numbers (16), the name's length
    // byte, a 39-byte name field and the mark byte.
    ASSERT_GE(b.size(), 57u);
    std::vector<uint8_t> want = {0x02, 0x01, 0x4D, 0x56,  // signature of tool 2
                                 0xA0, 0xFF, 0xFF, 0xFF,  // -96 pixels per inch
                                 0x58, 0x02, 0x00, 0x00,  // height 600
                                 0x20, 0x03, 0x00, 0x00,  // width 800
                                 11};
    for (char c : std::string("VM_WORDLIST")) want.push_back(static_cast<uint8_t>(c));
    want.resize(56, 0);
    want.push_back(9);  // the extra block follows
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 57), want);
    // The extra block: version 19, the main list's count at 56, the empty parent name.
    EXPECT_EQ(Int32At(b, 57), 19);
    // Offsets here count from the start of the block, not of the file: 57 + 56 = 113 is the row
    // count, and 57 + 464 = 521 is the parent name's length, 0 as no parent was given.
    EXPECT_EQ(Int32At(b, 57 + 56), 2);
    EXPECT_EQ(Int32At(b, 57 + 464), 0);
}

TEST_F(HolderFileTest, RoundTripRestoresTheHolder) {
    TTinyHolder h;
    fill(h);
    h.SaveAParentFilenameInExtraStuff(u"/texts/parent.idx");
    h.SetRelativeEntropyBasis(7);
    ASSERT_TRUE(h.SaveToFile(path("a"), 600, 800, 96));  // the default extension is added
    ASSERT_TRUE(std::filesystem::exists(dir.File("a.lst")));

    // Starts at -1 so that a callback that was not called differs from one called for an empty
    // list.
    int32_t announced = -1;
    TTinyHolder back;
    back.SetOnMainListEntriesKnown([&](int32_t n) { announced = n; });
    const TReadWholeResult r = back.ReadWholeFromFile(path("a.lst"), kToolProminor);
    ASSERT_TRUE(r.read_ok) << back.LastError();
    EXPECT_EQ(r.Packed(), 0x0101);
    EXPECT_EQ(back.OpenedFilename, path("a.lst"));
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(back.MainFile.list_type, kListTypeWordlist);
    EXPECT_EQ(back.ExtraStuffParentFilename(), u"/texts/parent.idx");
    EXPECT_EQ(back.RelativeEntropyBasis(), 7);
    EXPECT_EQ(NoteLines(back.MainNotes()), NoteLines(h.MainNotes()));
    EXPECT_EQ(back.VestigialSpare(), h.VestigialSpare());
    ASSERT_EQ(back.list.Count(), 2);
    EXPECT_EQ(back.list.Get(1)->MainWordOnly(), u"beta");
    EXPECT_EQ(back.CheckHeight(), 600);
    EXPECT_EQ(back.CheckWidth(), 800);
    EXPECT_EQ(back.TextSettings().Get<uint8_t>(TTextSettingsRec::kSavedMark), 1);  // marked saved
}

TEST_F(HolderFileTest, SavingTwiceKeepsTheMarkAndTheVersion) {
    TTinyHolder h;
    // 23 is above the 19 an ordinary save writes, so the save has to keep the larger of the two.
    // The second save goes over an existing file and must give the same mark and version.
    h.SetVelmorianHolderVersionNumber(23);
    ASSERT_TRUE(h.SaveToFile(path("a.lst"), 1, 1, 96));
    ASSERT_TRUE(h.SaveToFile(path("a.lst"), 1, 1, 96));
    const std::vector<uint8_t> b = ReadWholeFile(dir.File("a.lst"));
    EXPECT_EQ(b[56], 9);
    EXPECT_EQ(Int32At(b, 57), 23);  // the version never goes down
    h.SetVelmorianHolderVersionNumber(5);
    EXPECT_EQ(h.VelmorianHolderVersionNumber(), 23);
}

TEST_F(HolderFileTest, ForeignSignatureFailsAndClearsTheOpenedName) {
    TTinyHolder h;
    fill(h);
    ASSERT_TRUE(h.SaveToFile(path("a.lst"), 1, 1, 96));

    TTinyHolder other;
    // Non-empty beforehand, to show that a failed read wipes the opened name while the notes, also
    // filled here, stay as they were.
    other.OpenedFilename = u"before";
    other.MainNotes().Add(u"kept");
    const TReadWholeResult r = other.ReadWholeFromFile(path("a.lst"), kToolWordlist);
    EXPECT_FALSE(r.read_ok);
    EXPECT_TRUE(other.OpenedFilename.empty());
    EXPECT_EQ(other.MainNotes().Count(), 1);  // nothing else changed
    EXPECT_EQ(other.list.Count(), 0);

    // A file of another tool read as this tool.
    My_types_mini::current_tool_var = kToolWordlist;
    ASSERT_TRUE(h.SaveToFile(path("w.lst"), 1, 1, 96));
    My_types_mini::current_tool_var = kToolProminor;
    EXPECT_FALSE(other.ReadWholeFromFile(path("w.lst"), kToolProminor).read_ok);
    EXPECT_FALSE(other.ReadWholeFromFile(path("missing.lst"), kToolProminor).read_ok);
}

TEST_F(HolderFileTest, Version17ExtraBlockHasNoParentName) {
    TVMMemoryStream s;
    TCheckSignature c;
    c.rec.signature = My_types::CurrentSignature(kToolProminor);
    c.SetName(Wdef::list_signature32(kListTypeWordlist));
    c.SetExtraBlockMark(true);
    c.WriteTo(s);
    // The block is written by hand. Its 4-byte version and 460 zero bytes make up the 464 bytes
    // that come before the name; for version 17 a fixed field of 20 bytes follows where a newer
    // block has a length and a text.
    s.WriteInt32(17);
    std::vector<uint8_t> rest(460, 0);
    s.WriteBytes(rest.data(), rest.size());
    // Bytes of 0xEE would make a negative length if they were read as the newer kind of name, so a
    // reader that ignored the version could not pass unnoticed.
    const std::vector<uint8_t> old(20, 0xEE);  // the old name field, ignored
    s.WriteBytes(old.data(), old.size());
    s.WriteInt32(424242);  // what follows the block

    TVelmorianholder h({}, {}, TTextSettingsRec{}, nullptr, nullptr);
    h.SaveAParentFilenameInExtraStuff(u"old");
    s.Seek(0);
    ASSERT_TRUE(h.StartReadFromStream(s));
    ASSERT_TRUE(h.ReadWholeFromStream(s)) << h.LastError();
    EXPECT_EQ(h.VelmorianHolderVersionNumber(), 17);
    EXPECT_TRUE(h.ExtraStuffParentFilename().empty());
    // Finds the number only if the reader took exactly the 20 old bytes; one byte more or less
    // would give another value.
    EXPECT_EQ(s.ReadInt32(), 424242);

    // Cut inside the 20 ignored bytes: a clean failure that changes nothing.
    TVMMemoryStream cut(std::vector<uint8_t>(s.Data().begin(), s.Data().begin() + 57 + 464 + 10));
    TVelmorianholder h2({}, {}, TTextSettingsRec{}, nullptr, nullptr);
    h2.SaveAParentFilenameInExtraStuff(u"kept");
    ASSERT_TRUE(h2.StartReadFromStream(cut));
    EXPECT_FALSE(h2.ReadWholeFromStream(cut));
    EXPECT_EQ(h2.ExtraStuffParentFilename(), u"kept");
    // Still 0 although the 17 was readable before the cut: version and name are taken over only
    // once the block has been read whole.
    EXPECT_EQ(h2.VelmorianHolderVersionNumber(), 0);
}

TEST_F(HolderFileTest, HeaderWithoutMarkReadsWithoutExtraBlockUnlessItNamesNoList) {
    // Both headers lack the mark. One names a list and counts as a complete file; the other names
    // none and fails. In both cases the stream stops at 57, just after the header.
    for (const auto& [type, ok] :
         {std::pair{kListTypeKeyWords, true}, std::pair{kListTypeNone, false}}) {
        SCOPED_TRACE(type);
        TVMMemoryStream s;
        TCheckSignature c;
        c.rec.signature = My_types::CurrentSignature(kToolProminor);
        c.SetName(Wdef::list_signature32(type));
        c.WriteTo(s);
        s.Seek(0);
        TVelmorianholder h({}, {}, TTextSettingsRec{}, nullptr, nullptr);
        ASSERT_TRUE(h.StartReadFromStream(s));
        EXPECT_EQ(h.ReadWholeFromStream(s), ok);
        EXPECT_EQ(s.Position(), 57);
        EXPECT_EQ(h.MainFile.list_type, ok ? type : kListTypeNone);
    }
}

TEST_F(HolderFileTest, KeyWordsSettingsBytesOnDiskAndAfterReading) {
    struct Case {
        int32_t maxWanted, version;
        int32_t stored1048, stored1592, read1048;
    };
    // The limit is stored negated and read back as a positive number: 500 becomes -500 and returns
    // as 500, -40 is stored as it is and returns as 40, 0 is stored as -1 and returns as 1. The
    // settings version is raised to at least 7, so 3 is written as 7 but 9 stays 9.
    const Case cases[] = {
        {500, 3, -500, 7, 500},
        {-40, 9, -40, 9, 40},
        {0, 7, -1, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxWanted);
        TTinyHolder h;
        h.kw.max_wanted = c.maxWanted;
        h.kw.settings_version = c.version;
        ASSERT_TRUE(h.SaveToFile(path("k.lst"), 1, 1, 96));
        const std::vector<uint8_t> b = ReadWholeFile(dir.File("k.lst"));
        // 57 header bytes, 464 of fixed block and the 4-byte length of an empty parent name: the
        // record starts at 525. A parent name given to this holder would move it.
        const size_t at = 57 + 464 + 4;  // the tool part begins with the record
        EXPECT_EQ(Int32At(b, at + 1048), c.stored1048);
        EXPECT_EQ(Int32At(b, at + 1592), c.stored1592);
        EXPECT_EQ(b[at + 2], 1);
        TTinyHolder back;
        ASSERT_TRUE(back.ReadWholeFromFile(path("k.lst"), kToolProminor).read_ok);
        EXPECT_EQ(back.kw.max_wanted, c.read1048);
        EXPECT_EQ(back.kw.settings_version, c.stored1592);
        EXPECT_EQ(h.kw.max_wanted, c.maxWanted);  // the holder's own record is left alone
    }
}

TEST_F(HolderFileTest, OldKeyWordsLayoutsConvertOrFailClearly) {
    TVM_prominor_settings_type32 rec{};
    rec.max_wanted = -12;
    std::vector<uint8_t> bytes(sizeof rec);
    std::memcpy(bytes.data(), &rec, sizeof rec);
    // Overwrites a 4-byte number at any byte offset; memcpy avoids the alignment and aliasing
    // trouble of a pointer cast. It captures the buffer by reference, so each case changes the
    // same bytes and must set both offsets anew.
    auto setInt = [&bytes](size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
    struct Case {
        const char* name;
        int32_t holderVersion;
        int32_t at640, at1184;
        bool ok;
    };
    // In versions 4 and 5 the outcome hangs on what stands at 640 and 1184. In version 4, a 0 at
    // 640 or a 3 at 1184 marks an old layout and the read fails; in version 5 a -1 at 640 does. In
    // version 6 the values 5 and 3 there do not stop the read.
    const Case cases[] = {
        {"version 4, full record", 4, -1, 0, true},
        {"version 4, first old layout", 4, 0, 0, false},
        {"version 4, 2256-byte layout", 4, -1, 3, false},
        {"version 5, old font", 5, -1, 0, false},
        {"version 6", 6, 5, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setInt(640, c.at640);
        setInt(1184, c.at1184);
        TVMMemoryStream s(bytes);
        TVelmorianholder h({}, {}, TTextSettingsRec{}, nullptr, nullptr);
        h.ExtraStuff().data.VelmorianHolderVersion = c.holderVersion;
        TVM_prominor_settings_type32 out{};
        out.min_freq = 77;
        EXPECT_EQ(h.KWSettingsRead(s, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out.max_wanted, 12);
        } else {
            EXPECT_EQ(out.min_freq, 77);  // untouched
            EXPECT_NE(h.LastError().find("cannot be read"), std::string::npos);
        }
    }
}

TEST_F(HolderFileTest, TruncatedFileReadsAsFalseAtEveryLength) {
    TTinyHolder h;
    fill(h);
    ASSERT_TRUE(h.SaveToFile(path("full.lst"), 1, 1, 96));
    const std::vector<uint8_t> full = ReadWholeFile(dir.File("full.lst"));
    // One holder serves all the lengths, so anything a failed read left behind would show in the
    // checks of the next one. The last read, of the whole file, must then still work.
    TTinyHolder back;
    back.MainNotes().Add(u"before");
    ForEachTruncation(full, [&](const std::vector<uint8_t>& bytes, size_t n) {
        // A new file each time: rewriting one file in place makes the file system flush.
        const std::string cut = dir.File("cut" + std::to_string(n) + ".lst");
        WriteBytes(cut, bytes);
        const TReadWholeResult r = back.ReadWholeFromFile(Utf8ToU16(cut), kToolProminor);
        std::filesystem::remove(cut);
        EXPECT_FALSE(r.read_ok);
        EXPECT_TRUE(back.OpenedFilename.empty());
        EXPECT_EQ(back.MainNotes().Count(), 1);
        EXPECT_EQ(back.VelmorianHolderVersionNumber(), 0);
        return !::testing::Test::HasFailure();
    });
    EXPECT_TRUE(back.ReadWholeFromFile(path("full.lst"), kToolProminor).read_ok);
    EXPECT_EQ(back.list.Count(), 2);
}

TEST_F(HolderFileTest, FailedSaveLeavesTheOldFileWhole) {
    TTinyHolder h;
    fill(h);
    ASSERT_TRUE(h.SaveToFile(path("a.lst"), 1, 1, 96));
    const std::vector<uint8_t> before = ReadWholeFile(dir.File("a.lst"));

    // A list whose rows fail to write: the tool part fails half-way.
    struct TBadEntry : TTinyEntry {
        using TTinyEntry::TTinyEntry;
        bool SaveToStream(TVMStream&) const override { return false; }
    };
    h.list.Add(std::make_unique<TBadEntry>(&h.list));
    // Makes the new content differ from the old, so equal bytes afterwards prove that the failed
    // save did not touch the file.
    h.MainNotes().Add(u"changed");
    EXPECT_FALSE(h.SaveToFile(path("a.lst"), 1, 1, 96));
    EXPECT_EQ(ReadWholeFile(dir.File("a.lst")), before);
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(e.path().filename(), "a.lst");  // no temporary file left behind
    }
    // A folder that does not exist: false, no message.
    EXPECT_FALSE(h.SaveToFile(path("no/such/dir/x.lst"), 1, 1, 96));
    EXPECT_TRUE(env.dialogs.asked.empty());
}

TEST_F(HolderFileTest, TextsLongerThanTheirReadersTakeAreNotSaved) {
    // At the readers' limits a file reads back; one unit more is refused by the save.
    struct Case {
        const char* name;
        size_t noteUnits, parentUnits;
        bool saved;
    };
    const Case cases[] = {
        {"longest note and parent name", TMyStreamableStringlist::kMaxLineUnits,
         TVelmorianHolderExtraStuff::kMaxParentName, true},
        {"note one unit longer", TMyStreamableStringlist::kMaxLineUnits + 1, 1, false},
        {"parent name one unit longer", 1, TVelmorianHolderExtraStuff::kMaxParentName + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTinyHolder h;
        fill(h);
        h.MainNotes().Add(std::u16string(c.noteUnits, u'n'));
        h.SaveAParentFilenameInExtraStuff(std::u16string(c.parentUnits, u'p'));
        std::filesystem::remove(dir.File("long.lst"));
        EXPECT_EQ(h.SaveToFile(path("long.lst"), 1, 1, 96), c.saved);
        if (!c.saved) {
            EXPECT_NE(h.LastError().find("its reader takes"), std::string::npos) << h.LastError();
            EXPECT_FALSE(std::filesystem::exists(dir.File("long.lst")));
            continue;
        }
        TTinyHolder back;
        ASSERT_TRUE(back.ReadWholeFromFile(path("long.lst"), kToolProminor).read_ok)
            << back.LastError();
        EXPECT_EQ(back.MainNotes().Text(2).size(), c.noteUnits);
        EXPECT_EQ(back.ExtraStuffParentFilename().size(), c.parentUnits);
    }
}

TEST_F(HolderFileTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = dir.File("results.lst");
    // Opening a FIFO for reading normally blocks until some process opens it for writing. None
    // does here, so a plain blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TTinyHolder h;
    EXPECT_FALSE(h.ReadWholeFromFile(path("results.lst"), kToolProminor).read_ok);
    EXPECT_NE(h.LastError().find("not a regular file"), std::string::npos) << h.LastError();
    EXPECT_TRUE(h.OpenedFilename.empty());
}

TEST_F(HolderFileTest, ClientSizeFromTheHeader) {
    TVelmorianholder h({}, {}, TTextSettingsRec{}, nullptr, nullptr);
    int32_t v = -1;
    h.Check().rec.field2 = 0;
    h.Check().rec.field3 = 800;
    EXPECT_FALSE(h.TryToGetClientHeightOrWidth(2000, true, v));
    h.Check().rec.field1 = -192;  // saved on a 192-dpi screen
    h.Check().rec.field2 = 1200;
    h.Check().rec.field3 = 1600;
    // Sizes are scaled from the saved resolution to the present one: 1200 * 96 / 192 = 600. The
    // ceiling of 4000 div 4 * 3 = 3000 does not bite. The flag true asks for the height.
    ASSERT_TRUE(h.TryToGetClientHeightOrWidth(4000, true, v, 96));
    EXPECT_EQ(v, 600);
    // The width scales to 1600 * 96 / 192 = 800, above the ceiling of 750, so the ceiling is
    // returned.
    ASSERT_TRUE(h.TryToGetClientHeightOrWidth(1000, false, v, 96));
    EXPECT_EQ(v, 750);  // at most 1000 div 4 * 3
}

TEST_F(HolderFileTest, ModifiedListsAndListsNoLongerModified) {
    TTinyHolder h;
    EXPECT_TRUE(h.GetModifiedLists().Empty());
    // Sorting alone counts as a change only while the setting below is off; once it is on, the
    // same flag is passed over. Changed rows count even then.
    h.list.MarkResorted();
    EXPECT_TRUE(h.GetModifiedLists().Has(kListTypeWordlist));
    Holder_settings::SetDontAskAfterSorting(true);
    EXPECT_TRUE(h.GetModifiedLists().Empty());
    h.list.SetModifiedFlag(kModifiedRows);
    EXPECT_TRUE(h.GetModifiedLists().Has(kListTypeWordlist));
    h.OpenedFilename = u"/x/y.lst";
    h.ListsNoLongerModified(true);
    EXPECT_TRUE(h.GetModifiedLists().Empty());
    EXPECT_EQ(Velbuf::GetLastMainToolFileName(), u"/x/y.lst");
}

TEST_F(HolderFileTest, TextSettingsLanguagePartAndLimit) {
    TTinyHolder h;
    TTextSettingsRec ts;
    Holder_text_settings::SetLCID(ts, 1031);
    ts.SetTagDisplay(0x77);
    h.SetTextSettings(ts);
    EXPECT_EQ(h.TextSettings().TextLimit(), INT32_MAX);
    TTextSettingsRec other;
    Holder_text_settings::SetLCID(other, 1049);
    other.SetTagDisplay(0x11);
    // Takes over the language part alone: the 1049 reaches the holder's list, while 0x11 must not
    // replace the 0x77 set earlier.
    h.SetTextSettings_Language(other);
    EXPECT_EQ(h.list.GetLCID(), 1049);
    EXPECT_EQ(h.TextSettings_TagDisplay(), 0x77);  // beyond the language part
}

TEST_F(HolderFileTest, CapitalisedKeepsTheWordLength) {
    TVelmorianholder h({}, {}, TTextSettingsRec{}, nullptr, nullptr);
    h.SetLCID(1033);
    std::u16string w = u"stra\u00DFe\u00E9";  // sharp s has no one-letter capital
    // The text is capitalised in place and ends at a zero, so the terminator is made part of the
    // string. The seven units before it are the returned length, the same before and after since
    // no letter grows.
    w.push_back(0);
    EXPECT_EQ(h.Capitalised(w.data(), true), 7);
    EXPECT_EQ(std::u16string(w.c_str()), u"STRA\u00DFE\u00C9");
    char a[] = "caf\xE9";  // 1252
    EXPECT_EQ(h.Capitalised(a, false), 4);
    EXPECT_STREQ(a, "CAF\xC9");
}

TEST_F(HolderFileTest, MergeAddsTheOthersNotesAndTextFormat) {
    TTinyHolder a, b;
    a.MainNotes().Add(u"mine");
    b.MainNotes().Add(u"theirs");
    b.list.SetTextFormat(kTextFormatAnsi);
    EXPECT_TRUE(a.MergeWith(b, u"/x/b.lst"));
    ASSERT_EQ(a.MainNotes().Count(), 3);
    // rfind with start 0 tests whether the line begins with this text; what follows the name is
    // left open. The merge note comes between the own and the added lines, which makes three.
    EXPECT_EQ(a.MainNotes().Text(1).rfind(u"merged with /x/b.lst ", 0), 0u);
    EXPECT_EQ(a.MainNotes().Text(2), u"theirs");
    EXPECT_EQ(a.list.GetTextFormat(), kTextFormatAnsi);
    TVelmorianholder plain({}, {}, TTextSettingsRec{}, nullptr, nullptr);
    EXPECT_THROW(plain.CopyUnicodeSettingsFrom(a), std::logic_error);
}

TEST_F(HolderFileTest, StatsFilenameDatumShowsTheFullNameAndItsStatus) {
    TTinyHolder h;
    TVMStatsList stats(&h, kListTypeStatistics, kGridStatistics, &EntryClassOf<TVMBaseStatsEntry>,
                       7);
    std::ofstream(dir.File("here.txt")) << "x";
    for (const char* name : {"here.txt", "gone.txt"}) {
        TOne_text_stats_rec r;
        r.filename = Utf8ToU16(dir.File(name));
        r.date = 2460000.5;
        stats.AddStats(r);
    }
    const TGrid_data_rec here = h.AStatsFilenameDataRec(stats, 1, 1);
    EXPECT_EQ(here.word, Utf8ToU16(dir.File("here.txt")));
    EXPECT_EQ(here.file_status, kFileStatusPresent);
    EXPECT_FALSE(here.segments[1].text.empty());
    EXPECT_EQ(h.AStatsFilenameDataRec(stats, 1, 2).file_status, kStatsFileMissing);
    EXPECT_EQ(h.AStatsFilenameDataRec(stats, 1, 3).kind, TGridDatumKind::Empty);
    // While the program is busy, even a good row gives an empty datum. The flag is global and is
    // therefore put back at once.
    My_types_mini::global_busy = true;
    EXPECT_EQ(h.AStatsFilenameDataRec(stats, 1, 1).kind, TGridDatumKind::Empty);
    My_types_mini::global_busy = false;
}

TEST_F(HolderFileTest, SettingsUpdatesMenusAndScriptProgress) {
    TTinyHolder h;
    TTextSettingsRec ts;
    ts.SetWordListTagTreatment(2);
    Velbuf::SetTextSettings(ts);
    h.UpdateSettingsFromTextbuf(0);
    EXPECT_EQ(h.TextSettings_WordListTagTreatment(), 2);
    EXPECT_EQ(h.TextSettings().TextLimit(), INT32_MAX);
    int rechecked = 0;
    // The hook is static and holds a reference to the local counter, so it must be emptied before
    // this test ends; a later call would otherwise write to a dead variable.
    TVelmorianholder::OnRecheckSharedMenuItems = [&] { ++rechecked; };
    h.CheckMenuItemsAfterLoadFromFile();
    TVelmorianholder::OnRecheckSharedMenuItems = nullptr;
    EXPECT_TRUE(Velbuf::GetMenuItemChecked(TVelmorianholder::kWordListTagTreatmentMenuTags[2]));
    EXPECT_FALSE(Velbuf::GetMenuItemChecked(TVelmorianholder::kWordListTagTreatmentMenuTags[1]));
    EXPECT_EQ(rechecked, 1);

    Wdef_mini::global_own_HWnd = 77;
    h.HandleScriptProgress(3, 10);
    EXPECT_EQ(Holder_settings::GetScriptProgressN(), 3);
    EXPECT_EQ(Holder_settings::GetScriptProgressOutOf(), 10);
    ASSERT_EQ(env.port.posted.size(), 1u);
    EXPECT_EQ(env.port.posted[0].to, 77);
    EXPECT_EQ(env.port.posted[0].wParam & 0xFFFF, 5640u);
}

TEST_F(HolderFileTest, FilesHandledAreCountedPerFormat) {
    using F = T1ChosenFileAlteredFields;
    TTinyHolder h;
    // A left-over count. The first call passes true, which clears the totals before counting, so
    // html ends at 0 and not 9.
    h.AllFilesHandledInfo.html = 9;
    h.filechanges.bytes[F::kFileFormat] = 4;
    h.filechanges.bytes[F::kDetectedFormat] = 4;
    h.filechanges.bytes[F::kIsZipEntry] = 1;
    h.UpdateAllFileHandledInfo(true);
    // A fresh record, or the zip mark of the first file would be counted again. Format 4 now
    // differs from the detected 3 and the converted mark is set, which adds one to each of those
    // totals, while per_format[4] reaches 2.
    h.filechanges = F{};
    h.filechanges.bytes[F::kFileFormat] = 4;
    h.filechanges.bytes[F::kDetectedFormat] = 3;
    h.filechanges.bytes[F::kConverted] = 1;
    h.UpdateAllFileHandledInfo(false);
    const TMultipleFilesHandledRec& r = h.AllFilesHandledInfo;
    EXPECT_EQ(r.html, 0);
    EXPECT_EQ(r.per_format[4], 2);
    EXPECT_EQ(r.zipped, 1);
    EXPECT_EQ(r.converted, 1);
    EXPECT_EQ(r.changed_format, 1);
}

TEST_F(HolderFileTest, GridHeadingsResetFromTheBaseHeadings) {
    TTinyHolder h;
    const TGridHeaderList own = h.list.GridHeadings();
    h.ResetAllGridHeadings();  // no base headings registered for the type: kept
    EXPECT_EQ(h.list.GridHeadings(), own);
    TGridHeaderList base = own;
    base.Get(1).caption = u"Base word";
    Base_headings::RegisterBaseHeadings(kListTypeWordlist, base);
    Holder_settings::SetDefaultColumnVisible(kListTypeWordlist, 2, false);
    h.ResetAllGridHeadings();
    EXPECT_EQ(h.list.GridHeadings().Get(1).caption, u"Base word");
    EXPECT_FALSE(h.list.GridHeadings().Get(2).visible);
    // The registered headings are not tied to this holder, so an empty list is put in their place
    // before the test ends.
    Base_headings::RegisterBaseHeadings(kListTypeWordlist, TGridHeaderList{});
}

}  // namespace
