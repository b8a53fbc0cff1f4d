// The key-words holder builds a database from ".kws" files and zips of them, and saves
// and reads it as a ".kdb" file.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "foundation/holder/holder_list_kinds.h"
#include "kwdb_testlib.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "prominor_holder_testlib.h"
#include "support/scratch.h"

namespace {
using namespace Prominor_holder_testlib;
using Kwdb_testlib::TKey;

// The bytes of a ".kws" file of one text with these key words.
std::vector<uint8_t> KwsOf(const std::u16string& text, const std::vector<TKey>& keys) {
    // The bytes come from a real holder saved to a stream, so what the database code reads here is
    // a complete ".kws" file and not a hand-made imitation.
    auto h = NewHolder();
    h->SetKWsToThis(Kwdb_testlib::KeyWords(text, keys));
    // A value to recognise later: FilesAndZipsBecomeOneDatabase expects this 3 in the holder that
    // built the database, which shows that the settings were taken over from a list it read.
    h->KWList()->KWSettings.min_freq = 3;
    return KwsBytes(*h);
}

// A header of list type t followed by nothing useful.
std::vector<uint8_t> OtherListBytes(TVelmorianList t) {
    // The name set from t is what marks the kind of list, so a reader can tell from the header
    // alone that this is not a key-words file.
    TCheckSignature c;
    c.rec.signature = My_types::CurrentSignature(kToolWordlist);
    c.SetName(Wdef::list_signature32(t));
    TVMMemoryStream s;
    c.WriteTo(s);
    s.WriteInt32(0);
    return s.Data();
}

class ProminorHolderKWDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With 1, a word that is key in a single text still gets a database row, as u"ship" does
        // in AnotherListTypeStopsItsArchive. Tests that need a minimum list length set it
        // themselves with a second argument.
        Kwdb_testlib::SetDatabaseSettings(1);
        Vm_dialogs::SetDialogs(&env.dialogs);
    }

    std::u16string File(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir.File(name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to a reader. Binary mode keeps the bytes unchanged on
        // platforms that translate line ends.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return Utf8ToU16(path);
    }

    // The holders are locals of the tests, so they are destroyed before this environment and
    // before the folder their files are in.
    TEnvironmentGuard env;
    TScratchDir dir;
};

// Texts are numbered from 1 in the order they are added: a is 1, b is 2, then the archive's c is 3
// and d is 4. Neither the missing file nor the empty entry uses up a number.
TEST_F(ProminorHolderKWDBTest, FilesAndZipsBecomeOneDatabase) {
    const std::u16string a =
        File("a.kws", KwsOf(u"/texts/a.txt", {{u"whale", 4}, {u"the", 90, true}}));
    const std::u16string b = File("b.kws", KwsOf(u"/texts/b.txt", {{u"whale", 6}, {u"sea", 2}}));
    const std::string zip = dir.File("more.zip");
    {
        // The writer has a block of its own, so the archive is committed and the writer gone
        // before ComputeKWDatabase opens it.
        Vm_zip::TZipWriter w(zip, Vm_zip::TZipWriteMode::CreateNew);
        w.AddBytes("c.kws", KwsOf(u"/texts/c.txt", {{u"sea", 1}, {u"ship", 5}}));
        w.AddBytes("empty.kws", {});
        w.AddBytes("d.kws", KwsOf(u"/texts/d.txt", {{u"whale", 1}}));
        w.Commit();
    }
    const std::u16string missing = Utf8ToU16(dir.File("missing.kws"));
    auto h = NewHolder();
    ASSERT_TRUE(h->ComputeKWDatabase({a, missing, b, Utf8ToU16(zip)}));
    EXPECT_EQ(h->MainFile.list_type, kListTypeKWDatabase);
    TKWDBList& db = *h->KWDBList();
    EXPECT_EQ(db.database_total_text_files, 4);
    ASSERT_EQ(h->KWStats()->Count(), 4);
    // Entry() counts from 0 while the file numbers in the rows count from 1, so entry 2 is text 3,
    // the archive's first.
    EXPECT_EQ(h->KWStats()->Entry(2)->FullName(), u"/texts/c.txt");
    const TKWDBEntry* whale = Kwdb_testlib::RowOf(db, u"whale");
    ASSERT_NE(whale, nullptr);
    // The two vectors run in parallel: whale has 4 in text 1, 6 in text 2 and 1 in text 4. Text 3
    // has no whale and is simply absent, with no zero held for it.
    EXPECT_EQ(whale->data().KWDB_file_numbers_1Based, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(whale->data().KW_freqs_0Based, (std::vector<int32_t>{4, 6, 1}));
    EXPECT_EQ(Kwdb_testlib::RowOf(db, u"the"), nullptr);  // negative key words stay out
    // The file that is not there is named; the empty entry is passed over quietly.
    ASSERT_EQ(h->dud_compute_files.Count(), 1);
    EXPECT_EQ(h->dud_compute_files.Strings(0), missing);
    EXPECT_TRUE(env.dialogs.asked.empty());
    EXPECT_EQ(h->KWSettings().min_freq, 3);  // the settings of the first list
    bool noted = false;
    // The note is the path after a tab, and one matching line among all the notes is enough,
    // wherever it stands.
    for (const auto& line : h->MainNotes().Items()) noted |= line.text == u"\t" + missing;
    EXPECT_TRUE(noted);
}

// A wrong list type ends only the archive it is found in. Here a.kws and the loose c.kws are
// added, giving two texts, and b.kws, which follows the word list inside the archive, is not.
TEST_F(ProminorHolderKWDBTest, AnotherListTypeStopsItsArchive) {
    const std::string zip = dir.File("mixed.zip");
    {
        Vm_zip::TZipWriter w(zip, Vm_zip::TZipWriteMode::CreateNew);
        w.AddBytes("a.kws", KwsOf(u"/texts/a.txt", {{u"whale", 4}}));
        w.AddBytes("list.lst", OtherListBytes(kListTypeWordlist));
        w.AddBytes("b.kws", KwsOf(u"/texts/b.txt", {{u"sea", 2}}));
        w.Commit();
    }
    const std::u16string c = File("c.kws", KwsOf(u"/texts/c.txt", {{u"ship", 5}}));
    auto h = NewHolder();
    ASSERT_TRUE(h->ComputeKWDatabase({Utf8ToU16(zip), c}));
    // The entry before it stays added, the one after is not read; the next file is.
    EXPECT_EQ(h->KWDBList()->database_total_text_files, 2);
    EXPECT_NE(Kwdb_testlib::RowOf(*h->KWDBList(), u"whale"), nullptr);
    EXPECT_EQ(Kwdb_testlib::RowOf(*h->KWDBList(), u"sea"), nullptr);
    EXPECT_NE(Kwdb_testlib::RowOf(*h->KWDBList(), u"ship"), nullptr);
    // The word list raises exactly one dialog, known by its help number so that the test does not
    // depend on the wording.
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_EQ(env.dialogs.asked[0].helpNumber, 2270);
}

TEST_F(ProminorHolderKWDBTest, CancellingStopsTheEntriesAndKeepsWhatWasGathered) {
    const std::string zip = dir.File("three.zip");
    {
        Vm_zip::TZipWriter w(zip, Vm_zip::TZipWriteMode::CreateNew);
        w.AddBytes("a.kws", KwsOf(u"/texts/a.txt", {{u"whale", 4}}));
        w.AddBytes("b.kws", KwsOf(u"/texts/b.txt", {{u"sea", 2}}));
        w.AddBytes("c.kws", KwsOf(u"/texts/c.txt", {{u"ship", 2}}));
        w.Commit();
    }
    const std::u16string d = File("d.kws", KwsOf(u"/texts/d.txt", {{u"ship", 5}}));
    // The user cancels at the first yield: the entry being read still counts (the
    // holders made to read it keep the cancel), nothing after it is read.
    bool cancelled = false;
    // The pump cancels only once. Later yields leave the state alone, so the result depends on
    // that first cancel being kept and not on its being raised again.
    My_kpsmall::SetYieldPump([&cancelled] {
        if (!cancelled) My_types_mini::global_cancel_state = 1;
        cancelled = true;
    });
    auto h = NewHolder();
    const bool ok = h->ComputeKWDatabase({Utf8ToU16(zip), d});
    // The pump is global and refers to a local variable, so it is removed before the test can end.
    // The result waits in ok because a failing ASSERT_TRUE would return before these two resets.
    My_kpsmall::SetYieldPump({});
    My_types_mini::global_cancel_state = 0;
    ASSERT_TRUE(ok);
    // Only a.kws counts. The cancel stops the other two entries and also d.kws, the next file in
    // the list.
    EXPECT_EQ(h->KWDBList()->database_total_text_files, 1);
    ASSERT_EQ(h->KWDBList()->Count(), 1);
    EXPECT_EQ(h->KWDBList()->WordOfRow(0), u"whale");
    EXPECT_FALSE(My_types_mini::global_busy);
}

TEST_F(ProminorHolderKWDBTest, NothingGivesFalse) {
    auto h = NewHolder();
    EXPECT_FALSE(h->ComputeKWDatabase({}));
    Kwdb_testlib::SetDatabaseSettings(1, 5);  // every list is too short
    const std::u16string a = File("a.kws", KwsOf(u"/texts/a.txt", {{u"whale", 4}}));
    auto g = NewHolder();
    EXPECT_FALSE(g->ComputeKWDatabase({a}));
    // The list was read but has one key word where five are needed, so it gives no row, and its
    // path is kept among the files that did not meet the settings.
    ASSERT_EQ(g->KWDBList()->fComputeKWDBFiles.Count(), 1);
    EXPECT_EQ(g->KWDBList()->fComputeKWDBFiles.Text(0), a);
}

TEST_F(ProminorHolderKWDBTest, KdbFileReadsBackEqual) {
    std::vector<std::u16string> names;
    for (int i = 0; i < 6; ++i) {
        const std::string n = "t" + std::to_string(i);
        // Whale is in all six texts with frequencies 1 to 6, and each text adds a word of its own,
        // wt0 to wt5, so rows with many texts and with one text are both compared. The pointer
        // from c_str() stays good until the whole push_back statement ends, after KwsOf has
        // returned.
        names.push_back(File(
            n + ".kws",
            KwsOf(Utf8ToU16("/texts/" + n), {{u"whale", i + 1}, {Utf8ToU16("w" + n).c_str(), 2}})));
    }
    auto h = NewHolder();
    ASSERT_TRUE(h->ComputeKWDatabase(names));
    const std::u16string kdb = Utf8ToU16(dir.File("db.kdb"));
    ASSERT_TRUE(h->SaveToFile(kdb, 600, 800, 96)) << h->LastFileError();

    auto back = NewHolder();
    ASSERT_TRUE(back->ReadWholeFromFile(kdb, kToolProminor).read_ok) << back->LastFileError();
    EXPECT_EQ(back->MainFile.list_type, kListTypeKWDatabase);
    EXPECT_EQ(back->VelmorianHolderMainListCount(), h->KWDBList()->Count());
    const TKWDBList& a = *h->KWDBList();
    const TKWDBList& b = *back->KWDBList();
    ASSERT_EQ(b.Count(), a.Count());
    for (int32_t i = 0; i < a.Count(); ++i) {
        EXPECT_EQ(b.WordOfRow(i), a.WordOfRow(i));
        EXPECT_EQ(b.KWDBData(i).KWDB_file_numbers_1Based, a.KWDBData(i).KWDB_file_numbers_1Based);
        EXPECT_EQ(b.KWDBData(i).KW_freqs_0Based, a.KWDBData(i).KW_freqs_0Based);
    }
    EXPECT_EQ(b.database_total_text_files, 6);
    // The database list refers to the holder's statistics list, so after a read it has to point at
    // the list of the holder that read the file.
    EXPECT_EQ(b.fStatsFileList, back->KWStats());
    EXPECT_EQ(back->KWStats()->Count(), 6);
    // The base class's table of lists must hold the same object as KWDBList(), or code that goes
    // through the table would work on another list.
    EXPECT_EQ(back->VMBaseLists().Get(4), back->KWDBList());
    std::vector<std::u16string> notes;
    for (const auto& item : back->MainNotes().Items()) notes.push_back(item.text);
    std::vector<std::u16string> before;
    for (const auto& item : h->MainNotes().Items()) before.push_back(item.text);
    EXPECT_EQ(notes, before);
    // Read, it saves the same bytes again.
    EXPECT_EQ(KwsBytes(*back), KwsBytes(*h));

    // A holder that held key words keeps their rows; its texts are the database's.
    auto kws = NewHolder();
    // Fill leaves three key words and one text. After the read the three rows are still there,
    // while the statistics have gone from one text to the database's six.
    Fill(*kws);
    ASSERT_TRUE(kws->ReadWholeFromFile(kdb, kToolProminor).read_ok);
    EXPECT_EQ(kws->KWList()->Count(), 3);
    EXPECT_EQ(kws->KWStats()->Count(), 6);
    EXPECT_EQ(kws->KWDBList()->Count(), a.Count());

    // A damaged file changes nothing in the holder that reads it.
    std::vector<uint8_t> bytes = KwsBytes(*h);
    // Three bytes off the end leave almost everything readable, so the failure comes late in the
    // read, when a reader that filled the holder as it went would already have changed it.
    bytes.resize(bytes.size() - 3);
    const std::u16string cut = File("cut.kdb", bytes);
    auto target = NewHolder();
    EXPECT_FALSE(target->ReadWholeFromFile(cut, kToolProminor).read_ok);
    EXPECT_EQ(target->MainFile.list_type, kListTypeKeyWords);
    EXPECT_EQ(target->KWDBList()->Count(), 0);
}

TEST_F(ProminorHolderKWDBTest, NotesNameFourListsThatDidNotMeetTheSettings) {
    Kwdb_testlib::SetDatabaseSettings(1, 2);
    // At least two key words are needed per list. names[0] has two and passes, and names[1] to
    // names[6] have one each and fall short.
    std::vector<std::u16string> names{
        File("ok.kws", KwsOf(u"/texts/ok", {{u"whale", 4}, {u"sea", 1}}))};
    for (int i = 0; i < 6; ++i)
        names.push_back(
            File("s" + std::to_string(i) + ".kws", KwsOf(u"/texts/short", {{u"whale", 1}})));
    auto h = NewHolder();
    ASSERT_TRUE(h->ComputeKWDatabase(names));
    h->AddTextSettingsNotes();
    std::vector<std::u16string> notes;
    for (const auto& item : h->MainNotes().Items()) notes.push_back(item.text);
    // Keeps n - 7 from wrapping round, as size_t has no negative values.
    ASSERT_GE(notes.size(), 7u);
    const size_t n = notes.size();
    // Counted from the end: the total at n - 7, four paths from n - 6 to n - 3 (names[1] to
    // names[4]), then "etc." for the other two. One more note, not checked here, follows it.
    EXPECT_EQ(notes[n - 7], u"\ttotal files not meeting the settings = 6");
    EXPECT_EQ(notes[n - 6], u"\t\t" + names[1]);
    EXPECT_EQ(notes[n - 3], u"\t\t" + names[4]);
    EXPECT_EQ(notes[n - 2], u"\t\tetc.");
}

}  // namespace
