// T_WholeWordlistHolder::MakeWordlist: a list made from plain texts (and saved and read
// back), the statistics and messages of each text, runs that must fail, and the batch
// modes with their zips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/holder/holder_batch.h"
#include "platform/runtime/messages.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace fs = std::filesystem;

namespace {

using THolder = std::unique_ptr<T_WholeWordlistHolder>;

// The four arguments are all null: these tests run a holder on its own, with nothing connected to
// it.
THolder newHolder() {
    return std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
}

// word -> (freq, texts) of a list.
std::map<std::string, std::pair<int32_t, int32_t>> rows(const TVMWordList& list) {
    // The map drops the order of the rows and folds two rows of one word into the later one, so
    // order and row counts need checks of their own.
    std::map<std::string, std::pair<int32_t, int32_t>> m;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TWordlistEntry* e = list.WordlistEntry(i);
        m[U16ToUtf8(e->MainWordOnly())] = {e->MainWordFrequency(), e->MainNTexts()};
    }
    return m;
}

// Sets the cancel state when the first text is done.
class TCancellingPort : public IMessagePort {
public:
    // Takes the messages without passing them on. The cancel state goes up while the first text is
    // being reported, so a run over two texts has to notice it before it reaches the end.
    void Post(const TPostedMessage& m) override {
        if (m.msg == T_WholeWordlistHolder::kTextDoneMessage)
            My_types_mini::global_cancel_state = 1;
    }
};

// Gives each test a scratch folder, recorded messages and dialogs, and a list of chosen texts. A
// test writes texts with text(), selects them with choose() and runs make().
class WordlistHolderMake : public ::testing::Test {
protected:
    // The batch procedures are one record shared by the whole process. Resetting them before and
    // after each test keeps the settings of a batch run out of the next test.
    WordlistHolderMake() : files(false, nullptr, kToolProminor) {
        Holder_batch::ResetBatchProcedures();
    }
    ~WordlistHolderMake() override { Holder_batch::ResetBatchProcedures(); }

    std::string text(const std::string& name, const std::string& body) {
        const std::string path = dir.File(name);
        // The name may hold a folder, as in "a/x.txt", which has to exist before the stream can
        // create the file.
        fs::create_directories(fs::path(path).parent_path());
        // Binary mode keeps "\n" as one byte on each platform. The temporary stream closes at the
        // end of the statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << body;
        return path;
    }
    // A failed ASSERT here leaves this helper but not the test that called it; the test goes on,
    // marked as failed.
    void choose(const std::string& path) { ASSERT_TRUE(files.ToolAddAFile(Utf8ToU16(path))); }
    bool make(T_WholeWordlistHolder& h, TBatchMode mode = 0,
              TVelmorianList type = kListTypeWordlist) {
        // MakeWordlist needs somewhere to put this number; the tests of this fixture do not look
        // at it.
        int32_t converted = -1;
        return h.MakeWordlist(files, mode, type, converted);
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    TVMFileDetails files;
};

TEST_F(WordlistHolderMake, TwoTextsMakeOneListWithTheirStatistics) {
    // Five tokens but four types, as "The" and "the" are one word. The second text has four tokens
    // and three types. Together that is 9 tokens but 6 types, not 7, because "cat" is in both.
    choose(text("a.txt", "The cat and the hat.\n"));
    choose(text("b.txt", "A cat, a dog.\n"));
    // A recognisable window number, looked for below as the receiver of the messages.
    Wdef_mini::global_own_HWnd = 77;
    THolder h = newHolder();
    ASSERT_TRUE(make(*h)) << h->MakeFailure();
    // Each pair is frequency, then number of texts: THE occurs twice in one text and so has {2,
    // 1}, CAT once in each of two and so has {2, 2}.
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {
        {"A", {2, 1}},   {"AND", {1, 1}}, {"CAT", {2, 2}},
        {"DOG", {1, 1}}, {"HAT", {1, 1}}, {"THE", {2, 1}}};
    EXPECT_EQ(rows(*h->GetWordList(0)), want);
    EXPECT_EQ(h->GetWordList(0)->WordlistEntry(0)->MainWordOnly(), u"A");  // sorted
    EXPECT_EQ(h->WordlistCounts[1], 6);

    const TVMStatsList& s = *h->StatsList();
    // The entries are used by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Entry(0)->FullName(), Utf8ToU16(dir.File("a.txt")));
    EXPECT_EQ(s.Entry(0)->fdata.tokens, 5);
    EXPECT_EQ(s.Entry(0)->fdata.types, 4);
    EXPECT_EQ(s.Entry(1)->fdata.tokens, 4);
    EXPECT_EQ(s.Overall_stats.tokens, 9);
    EXPECT_EQ(s.Overall_stats.types, 6);

    // One message per text to the main window: the text's number and the entries so far.
    std::vector<TPostedMessage> done;
    // The port records whatever is posted, so the messages about finished texts are picked out
    // first.
    for (const TPostedMessage& m : env.port.posted)
        if (m.msg == T_WholeWordlistHolder::kTextDoneMessage) done.push_back(m);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].to, 77);
    EXPECT_EQ(done[0].wParam, 0u);
    // The first text leaves 4 entries. The second brings A and DOG but finds CAT already there,
    // hence 6 in its message.
    EXPECT_EQ(done[0].lParam, 4);
    EXPECT_EQ(done[1].wParam, 1u);
    EXPECT_EQ(done[1].lParam, 6);

    bool basedOnTwo = false;
    // The note may stand anywhere among the others, so all of them are searched.
    for (const auto& line : h->MainNotes().Items()) basedOnTwo |= line.text == u"based on 2 files";
    EXPECT_TRUE(basedOnTwo);

    // Saved, it is a word-list input like any other.
    ASSERT_TRUE(h->SaveToFile(Utf8ToU16(dir.File("made")), 0, 0, 0)) << h->LastError();
    // The list was saved as "made" and is read as "made.lst": saving adds the extension. A second
    // holder reads it, so nothing can come from the memory of the first.
    THolder read = newHolder();
    ASSERT_TRUE(read->ReadWholeFromFile(Utf8ToU16(dir.File("made.lst")), 0).read_ok)
        << read->LastError();
    EXPECT_EQ(rows(*read->GetWordList(0)), want);
    EXPECT_EQ(read->StatsList()->Count(), 2);
    // The made list keeps its columns, so its file and its exports have them too.
    EXPECT_GT(h->GetWordList(0)->GridHeadings().Count(), 0);
    EXPECT_EQ(read->GetWordList(0)->GridHeadings().Count(),
              h->GetWordList(0)->GridHeadings().Count());
}

TEST_F(WordlistHolderMake, TextThatCannotBeReadIsReportedAndTheOthersGoOn) {
    choose(text("good.txt", "one two two\n"));
    // The text exists when it is chosen and is removed afterwards, so the failure comes when the
    // run tries to read it and not when it is selected.
    const std::string gone = text("gone.txt", "three\n");
    choose(gone);
    fs::remove(gone);
    THolder h = newHolder();
    // One readable text is enough for the run to succeed; the unreadable one is recorded in
    // dud_compute_files and told in a dialog.
    ASSERT_TRUE(make(*h)) << h->MakeFailure();
    // The two rows are "one" and "two"; the missing text adds neither a row nor a statistics
    // entry.
    EXPECT_EQ(rows(*h->GetWordList(0)).size(), 2u);
    EXPECT_EQ(h->StatsList()->Count(), 1);
    EXPECT_TRUE(h->dud_compute_files.Contains(Utf8ToU16(gone)));
    ASSERT_FALSE(env.dialogs.asked.empty());
    EXPECT_NE(env.dialogs.asked[0].text.find(u"Could not read"), std::u16string::npos);
}

TEST_F(WordlistHolderMake, RunsThatMakeNoListFailAndLeaveNone) {
    struct Case {
        const char* name;
        int texts;              // readable texts chosen
        bool unreadable;        // and one that cannot be read
        bool cancelAfterFirst;  // the cancel state is set when the first text is done
        TVelmorianList type;
        const char16_t* why;
    };
    // Each row leads to another reason for giving up. The last asks for an index although no index
    // handler was started.
    const Case cases[] = {
        {"no texts", 0, false, false, kListTypeWordlist, u"no texts chosen"},
        {"none readable", 0, true, false, kListTypeWordlist, u"none of the texts could be read"},
        {"cancelled", 2, false, true, kListTypeWordlist, u"stopped before the end"},
        {"index without an index", 1, false, false, kListTypeIndex, u"no text index ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chosen texts belong to the fixture and would otherwise pile up from case to case.
        files.ClearThem();
        for (int i = 0; i < c.texts; ++i) {
            std::string name = std::to_string(i);
            name += ".txt";
            choose(text(name, "some words here\n"));
        }
        if (c.unreadable) {
            const std::string gone = text("gone.txt", "x\n");
            choose(gone);
            fs::remove(gone);
        }
        // This port lives for one pass of the loop, so the recording port has to be put back
        // before the pass ends, or messages would go to a destroyed object.
        TCancellingPort cancelling;
        if (c.cancelAfterFirst) Vm_messages::SetPort(&cancelling);
        THolder h = newHolder();
        // A row from before the run, to show that a failed run clears the list instead of leaving
        // old content that looks like its result.
        h->GetWordList(0)->AddWord(u"old", 1, 1);
        EXPECT_FALSE(make(*h, 0, c.type));
        Vm_messages::SetPort(&env.port);
        // The reason is looked for as a part of the message, so its wording may have more around
        // it.
        EXPECT_NE(Utf8ToU16(h->MakeFailure()).find(c.why), std::u16string::npos)
            << h->MakeFailure();
        EXPECT_NE(Vm_dialogs::LastQuietMessage().find(u"Problem making"), std::u16string::npos);
        // This holds for the unreadable and the cancelled case. With no texts at all, or without
        // an index, the state of the lists is left unchecked.
        if (c.type == kListTypeWordlist && (c.texts > 0 || c.unreadable)) {
            EXPECT_EQ(h->GetWordList(0)->Count(), 0);  // neither the old list nor a partial one
            EXPECT_EQ(h->StatsList()->Count(), 0);
        }
        // The cancel state is global: left at 1 it would also stop the next case.
        My_types_mini::global_cancel_state = 0;
    }
}

// The entries of each archive in the batch folder: archive -> entry names.
std::map<std::string, std::vector<std::string>> archives(const std::string& folder) {
    std::map<std::string, std::vector<std::string>> m;
    for (const auto& f : fs::directory_iterator(folder)) {
        // Looks at the folder itself, not at its subfolders, and passes over files that are not
        // archives.
        if (f.path().extension() != ".zip") continue;
        Vm_zip::TZipReader zip(f.path().string());
        // An archive gets its key with its first entry, so one without entries would be absent
        // from the result.
        for (const auto& e : zip.Entries()) m[f.path().filename().string()].push_back(e.name);
    }
    return m;
}

TEST_F(WordlistHolderMake, BatchModesSaveAndZipTheirLists) {
    struct Case {
        TBatchMode mode;
        std::map<std::string, std::vector<std::string>> zips;
    };
    // Mode 1 puts a list for each text into one archive named like the output folder. Mode 2 makes
    // an archive for each source folder, with a list for each text. Mode 3 also makes one for each
    // folder, but with a single list over all its texts.
    const Case cases[] = {
        {1, {{"out1.zip", {"x.lst", "y.lst", "z.lst"}}}},
        {2, {{"a.zip", {"x.lst", "y.lst"}}, {"b.zip", {"z.lst"}}}},
        {3, {{"a.zip", {"these files (a).lst"}}, {"b.zip", {"these files (b).lst"}}}},
    };
    const std::string x = text("a/x.txt", "red red blue\n");
    const std::string y = text("a/y.txt", "blue green\n");
    const std::string z = text("b/z.txt", "red\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        files.ClearThem();
        for (const std::string& p : {x, y, z}) choose(p);
        // Each mode has its own folder, so archives do not mix, and those of modes 1 and 3 are
        // still there for the checks after the loop.
        const std::string out = dir.File("out" + std::to_string(c.mode));
        fs::create_directories(out);
        Holder_batch::ResetBatchProcedures();
        // This is a reference to the shared record, so the settings below reach the run without
        // being passed to make().
        TBatchProceduresRec& b = Holder_batch::Batch_Procedures();
        b.BatchRootFolder = Utf8ToU16(out);
        b.Zip_Too = true;
        b.Delete_Results_After_Zipping = true;
        THolder h = newHolder();
        ASSERT_TRUE(make(*h, c.mode)) << h->MakeFailure() << " " << h->LastError();
        std::map<std::string, std::vector<std::string>> got = archives(out);
        // The order of entries inside an archive is not part of the check, so they are sorted to
        // match the expected names.
        for (auto& [zip, entries] : got) std::sort(entries.begin(), entries.end());
        EXPECT_EQ(got, c.zips);
    }
    // Mode 3: the list of folder a is the amalgamated list of its two texts.
    THolder h = newHolder();
    ASSERT_TRUE(h->ReadWholeFromZipEntry(Utf8ToU16(dir.File("out3/a.zip")), u"these files (a).lst"))
        << h->LastError();
    // BLUE is once in each text of folder a. RED is twice in x.txt alone; had z.txt of folder b
    // been counted as well, it would be {3, 2}.
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {
        {"BLUE", {2, 2}}, {"GREEN", {1, 1}}, {"RED", {2, 1}}};
    EXPECT_EQ(rows(*h->GetWordList(0)), want);
    EXPECT_EQ(h->StatsList()->Count(), 2);

    // Each list's notes count the formats of its own texts: the third list of mode 1
    // rests on one text.
    THolder third = newHolder();
    ASSERT_TRUE(third->ReadWholeFromZipEntry(Utf8ToU16(dir.File("out1/out1.zip")), u"z.lst"))
        << third->LastError();
    std::string notes;
    // Each note ends with a newline here, so the search can pin a whole count: the tab before the
    // 1 rules out 11, and a count over all three texts would read 3.
    for (const auto& line : third->MainNotes().Items()) notes += U16ToUtf8(line.text) + "\n";
    EXPECT_NE(notes.find("\t1 ASCII\n"), std::string::npos) << notes;
}

}  // namespace
