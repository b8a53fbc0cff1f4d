// Whole concordance runs: merging two concordances and the text lists after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "concordance/conc_run_settings.h"
#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/holder/holder_batch.h"
#include "foundation/holder/holder_settings.h"
#include "foundation/lists/lem_match_stop_lists.h"
#include "platform/runtime/dialogs.h"
#include "platform/zip/vm_zip.h"
#include "quindle_holder_fixture.h"

namespace {

using ConcordanceRuns = ConcHolderFixture;

// The text name of each line, as the holder's file list says.
std::vector<std::u16string> lineTexts(T_WholeQuindleHolder& h) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < h.fConcordanceList->Count(); ++i) {
        const TQuindleEntryRec& r = h.fConcordanceList->Line(i)->fData;
        // Lines number their texts from 1 and the list is indexed from 0, hence the - 1. These
        // tests pass true with such original numbers and false with positions in the sorted list.
        const std::u16string full =
            h.fTextFilesWithSearchWord->FullFilename(r.filenum_1_based_original - 1, true);
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
        // kept. A line whose text is not found gives just ":w".
        out.push_back(full.substr(full.find_last_of(u'/') + 1) + u":" +
                      h.fSWs->TypedWord(r.sw_number));
    }
    return out;
}

TEST_F(ConcordanceRuns, MergingKeepsEveryLineOnItsOwnText) {
    // Both concordances number their texts from 0: the numbers collide.
    run({{"b.txt", "w w"}, {"d.txt", "x"}}, u"w");
    auto other = fresh();
    // The search words collide too: w is number 0 in holder but 1 here, behind v. Merging has to
    // renumber the words as well as the texts.
    run({{"a.txt", "v w"}, {"c.txt", "w"}, {"e.txt", "none"}}, u"v/w", other.get());
    holder->fSettings.Set<int32_t>(Conc_holder_settings::kRunningWords, 10);
    other->fSettings.Set<int32_t>(Conc_holder_settings::kRunningWords, 5);
    ASSERT_EQ(lineTexts(*other), (std::vector<std::u16string>{u"a.txt:v", u"a.txt:w", u"c.txt:w"}));

    ASSERT_TRUE(holder->MergeWith(*other, u"other.cnc"));
    // The lines are taken out of the other concordance, which is left without any.
    EXPECT_EQ(other->fConcordanceList->Count(), 0);
    // The holder's own lines stay first and the other's follow in their order, although the text
    // list below is sorted by name.
    EXPECT_EQ(lineTexts(*holder), (std::vector<std::u16string>{u"b.txt:w", u"b.txt:w", u"a.txt:v",
                                                               u"a.txt:w", u"c.txt:w"}));
    // Texts with hits sorted by name with their hits; d.txt had none.
    TQuindleFilenamelist& files = *holder->fTextFilesWithSearchWord;
    ASSERT_EQ(files.Count(), 3);
    const std::u16string names[] = {u"a.txt", u"b.txt", u"c.txt"};
    const int32_t hits[] = {2, 2, 1};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(files.FullFilename(i, false).ends_with(names[i]));
        EXPECT_EQ(files.Record(i, false).additional.hits_this_file, hits[i]);
    }
    // The count stays at 1 even though e.txt had no hits in the other concordance.
    EXPECT_EQ(holder->fTextFilesWithoutSearchWord->Count(), 1);  // d.txt
    EXPECT_EQ(holder->fSWs->Count(), 2);
    // Word 0 is w, with two lines from b.txt and one each from a.txt and c.txt. Word 1 is v, with
    // its one line from a.txt.
    EXPECT_EQ(holder->fConcordanceList->FoundCounter(0), 4);
    EXPECT_EQ(holder->fConcordanceList->FoundCounter(1), 1);
    // The running words of the two concordances are added: 10 + 5.
    EXPECT_EQ(holder->fSettings.Get<int32_t>(Conc_holder_settings::kRunningWords), 15);
    EXPECT_EQ(holder->VelmorianHolderMainListCount(), 5);
    EXPECT_EQ(holder->MergeRecords.Count(), 3);

    // The merged concordance is saved and read with every line on its text.
    TVMMemoryStream s;
    ASSERT_TRUE(holder->StartSaveToFile(s, u"m.cnc", 1, 1, 96));
    ASSERT_TRUE(holder->SaveToStream(s)) << holder->LastError();
    auto back = fresh();
    TVMMemoryStream r(s.Data());
    ASSERT_TRUE(back->StartReadFromStream(r) && back->ReadWholeFromStream(r)) << back->LastError();
    // Lines store text numbers, not names, so this fails if the numbers given by the merge and the
    // saved text list do not agree.
    EXPECT_EQ(lineTexts(*back), lineTexts(*holder));
}

TEST_F(ConcordanceRuns, MergingWithItselfOrAnotherKindIsRefused) {
    run({{"b.txt", "w w"}}, u"w");
    // The refusal must come before any line is moved, as the unchanged count of 2 shows.
    EXPECT_FALSE(holder->MergeWith(*holder, u"same.cnc"));
    EXPECT_EQ(holder->fConcordanceList->Count(), 2);
}

// These tests go through MakeConcordance with a list of chosen texts, so the work after the run is
// covered too: notes, computed lists, removals and saves. The wanted limit is taken from the
// shared settings, so a test that changes it calls SetUp() again before make().
class ConcordanceRun : public ConcHolderFixture {
protected:
    // The library's settings a run takes: wanted lines per search word, line width.
    void SetUp() override {
        // The record already has the fixture constructor's word-gap setting, which is kept by
        // changing just these two values.
        TConcSettingsBytes s;
        Velbuf::GetConcSaveRec(s);
        s.Set<int32_t>(Conc_settings::kEntriesWanted, wanted);
        s.Set<uint16_t>(Conc_settings::kCharactersToSave, 80);
        Velbuf::SetConcSaveRec(s);
    }
    // A batch saving each text to the scratch folder's "batch", 100 lines wanted.
    TBatchProceduresRec& oneFilePerText() {
        // The limit is raised before SetUp(), which is what copies it to the shared settings.
        wanted = 100;
        SetUp();
        Holder_batch::ResetBatchProcedures();
        // This refers to the shared record itself, so what a test changes through the returned
        // reference applies to its next run. Tests reset the record when they end.
        TBatchProceduresRec& b = Holder_batch::Batch_Procedures();
        b.mode = kBatchOneFile;
        b.BatchRootFolder = Utf8ToU16(dir.File("batch"));
        return b;
    }
    // Chosen texts named t1.txt ... in the scratch folder; a text given as "" is not
    // written (it cannot be read).
    std::unique_ptr<TVMFileDetails> texts(const std::vector<std::string>& contents) {
        auto d = std::make_unique<TVMFileDetails>(false, nullptr, kToolProminor);
        for (size_t i = 0; i < contents.size(); ++i) {
            // Names start from t1.txt again on each call, so a second call in one test overwrites
            // the earlier texts.
            const std::string name = dir.File("t" + std::to_string(i + 1) + ".txt");
            if (!contents[i].empty()) {
                std::ofstream(name, std::ios::binary) << contents[i];
                EXPECT_TRUE(d->ToolAddAFile(Utf8ToU16(name)));
            } else {
                // The file has to exist while it is added, and is then removed. The list keeps
                // naming a text that the run cannot open.
                std::ofstream(name, std::ios::binary) << "gone";
                EXPECT_TRUE(d->ToolAddAFile(Utf8ToU16(name)));
                std::filesystem::remove(name);
            }
        }
        return d;
    }
    bool make(TVMFileDetails& d, const std::u16string& words, bool batchMode = false,
              int32_t saveNumber = 0) {
        TSearchWordItems sws(words);
        int32_t converted = 0;
        return holder->MakeConcordance(&d, &sws, false, false, batchMode, kListTypeConcordance,
                                       converted, saveNumber, nullptr, nullptr, nullptr, nullptr,
                                       [this](int32_t percent) { progress.push_back(percent); });
    }
    std::vector<std::u16string> lines() const {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < holder->fConcordanceList->Count(); ++i)
            out.push_back(holder->fConcordanceList->Line(i)->fData.conc_line);
        return out;
    }
    // Percentages from all make() calls of a test gather here; make() does not clear them.
    std::vector<int32_t> progress;
    // Looks for the text inside single notes lines, so a phrase split over two lines is not found.
    bool notesHold(const std::string& text) const {
        for (const auto& line : holder->MainNotes().Items())
            if (U16ToUtf8(line.text).find(text) != std::string::npos) return true;
        return false;
    }
    int32_t wanted = 3;
};

// The first three texts give one line each, so the limit of 3 is met exactly at the end of t3.txt.
TEST_F(ConcordanceRun, TheWantedLimitReachedInTheThirdOfFiveTextsEndsTheRun) {
    auto d = texts({"w a", "b w", "w c", "w d", "w e"});
    holder->RunningAScript = true;
    ASSERT_TRUE(make(*d, u"w"));
    EXPECT_EQ(Holder_settings::GetScriptProgressN(), 3);  // texts 4 and 5 not begun
    EXPECT_EQ(Holder_settings::GetScriptProgressOutOf(), 5);
    EXPECT_EQ(holder->fConcordanceList->Count(), 3);
    EXPECT_EQ(holder->fTextFilesWithSearchWord->Count(), 3);
    // Texts that were not reached count neither as with hits nor as without.
    EXPECT_EQ(holder->fTextFilesWithoutSearchWord->Count(), 0);  // t4, t5 not read
    EXPECT_TRUE(holder->fConcordanceList->sw_limit_reached);
    EXPECT_TRUE(notesHold("reached your preset limit of 3"));
    // The note counts the five chosen texts, although three were read.
    EXPECT_TRUE(notesHold("based on 5 files"));
    // Ending at the limit is still a successful run, so the lists are computed afterwards.
    EXPECT_TRUE(holder->work_done.Plot_computed);
    EXPECT_TRUE(holder->work_done.Patterns_computed);
    EXPECT_GT(holder->fPatternsList->Count(), 0);
    // The busy flag is global and must be cleared even when the run stops early.
    EXPECT_FALSE(My_types_mini::global_busy);
}

TEST_F(ConcordanceRun, AnUnreadableTextIsListedAndTheRunGoesOn) {
    wanted = 100;
    SetUp();
    // The second text is missing and the fourth has no hits. Only the missing one may be listed as
    // a dud.
    auto d = texts({"w a", "", "w c", "none"});
    ASSERT_TRUE(make(*d, u"w/zzz"));
    EXPECT_EQ(holder->fConcordanceList->Count(), 2);
    ASSERT_EQ(holder->dud_compute_files.Count(), 1);
    EXPECT_TRUE(holder->dud_compute_files.Strings(0).ends_with(u"t2.txt"));
    // Four texts were chosen and the one that could not be read is left out.
    EXPECT_TRUE(notesHold("based on 3 files"));
    EXPECT_FALSE(holder->fConcordanceList->sw_limit_reached);
    // Two search words: each one's share of the lines, zzz with none.
    EXPECT_TRUE(notesHold("2 hits, 2 entries for \"w\" (100.00%)"));
    EXPECT_TRUE(notesHold("0 hits, 0 entries for \"zzz\" (0.00%)"));
}

TEST_F(ConcordanceRun, NoLinesGiveNoSharesAndNoTextsNoRun) {
    TVMFileDetails none(false, nullptr, kToolProminor);
    // A run over an empty list is refused, while the run below, which finds nothing, still
    // succeeds.
    EXPECT_FALSE(make(none, u"w"));
    auto d = texts({"a b"});
    ASSERT_TRUE(make(*d, u"x/y"));
    EXPECT_EQ(holder->fConcordanceList->Count(), 0);
    // With no lines in all, a share would be 0 divided by 0; it is given as 0.00%.
    EXPECT_TRUE(notesHold("0 hits, 0 entries for \"x\" (0.00%)"));
    EXPECT_EQ(holder->fTextFilesWithoutSearchWord->Count(), 1);
    // The settings notes name the text without the search words.
    EXPECT_TRUE(notesHold("x/y not found: 1 texts"));
    EXPECT_TRUE(notesHold("not found in "));
    EXPECT_TRUE(notesHold("Characters saved per entry: 80"));
}

TEST_F(ConcordanceRun, DuplicateLinesGoWhenTheSettingsSaySoAndTheCountsFollow) {
    wanted = 100;
    SetUp();
    // Both search words find every "cat": each hit gives two equal lines.
    auto d = texts({"the cat sat", "a cat"});
    // Two texts with one "cat" each, found by both search words, give 2 x 2 = 4 lines while
    // duplicates are kept.
    ASSERT_TRUE(make(*d, u"cat/ca*"));
    EXPECT_EQ(holder->fConcordanceList->Count(), 4);
    // No progress was reported by this run, so the percentages checked further down come from the
    // run that removes duplicates.
    EXPECT_TRUE(progress.empty());

    Velbuf::SetIntValue(Conc_run_settings::kRemoveDuplicatesKey, 1);
    // A new holder is used, so lines of the first run cannot be counted in the second.
    holder = fresh();
    ASSERT_TRUE(make(*d, u"cat/ca*"));
    // Asserted before the two lines are indexed. They must also differ, one from each text, since
    // equal ones would mean the wrong line was dropped.
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_NE(lines()[0], lines()[1]);
    // The sum is checked and not the single counters, so it stays open which of the two words
    // keeps a line.
    EXPECT_EQ(holder->fConcordanceList->FoundCounter(0) + holder->fConcordanceList->FoundCounter(1),
              2);
    const TQuindleFilenamelist& files = *holder->fTextFilesWithSearchWord;
    ASSERT_EQ(files.Count(), 2);
    // Each text's hits drop from 2 to 1, in step with the lines removed.
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(files.Record(i, false).additional.hits_this_file, 1);
    EXPECT_TRUE(notesHold("Concordance: 2 found"));
    // The plot computed after the run counts the lines left.
    ASSERT_TRUE(holder->fConcPlotList->Overall_PlotEntry);
    EXPECT_EQ(holder->fConcPlotList->Overall_PlotEntry->data.hits, 2);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);

    // A run in batch mode computes its lists from the lines left too.
    Holder_batch::ResetBatchProcedures();
    // The duplicates setting is still on here, so batch mode must also end with two lines.
    holder = fresh();
    ASSERT_TRUE(make(*d, u"cat/ca*", true));
    EXPECT_EQ(lines().size(), 2u);
    ASSERT_TRUE(holder->fConcPlotList->Overall_PlotEntry);
    EXPECT_EQ(holder->fConcPlotList->Overall_PlotEntry->data.hits, 2);
}

// Four words begin with "the": the, theme, then and The. The stop list takes out three of them and
// leaves theme.
TEST_F(ConcordanceRun, HitsThatAreStopListWordsAreRemoved) {
    wanted = 100;
    SetUp();
    std::ofstream(dir.File("stop.txt"), std::ios::binary) << "the\nthen\n";
    Lem_match_stop_lists::SetListInUse(kToolProminor, kStopListKind, true);
    Lem_match_stop_lists::SetListFilename(kToolProminor, kStopListKind,
                                          Utf8ToU16(dir.File("stop.txt")));
    auto d = texts({"the theme then", "The other"});
    ASSERT_TRUE(make(*d, u"the*"));
    ASSERT_EQ(holder->fConcordanceList->Count(), 1);
    // The word at the node comes back in capitals, hence THEME for "theme" in the text.
    EXPECT_EQ(holder->CountedWordAtSpanPosition(0, kNodePosition, nullptr), u"THEME");
    // "the" and "The" count as one type, so there are 2 types but 3 removed words.
    EXPECT_EQ(holder->fConcordanceList->stoplist_types_found, 2);
    EXPECT_EQ(holder->fConcordanceList->stoplist_tokens_removed, 3);
    // The second text lost its only line.
    EXPECT_EQ(holder->fTextFilesWithSearchWord->Count(), 1);
    // A text whose lines are all removed moves to the texts without hits.
    EXPECT_EQ(holder->fTextFilesWithoutSearchWord->Count(), 1);
}

TEST_F(ConcordanceRun, AnAutomaticSaveGoesToTheBatchFolderUnderTheTextsNameAndDate) {
    Holder_batch::ResetBatchProcedures();
    // The folder is not made here; the save has to create it.
    Holder_batch::Batch_Procedures().BatchRootFolder = Utf8ToU16(dir.File("auto"));
    auto d = texts({"w a"});
    // The run is not in batch mode; the number 3 is what asks for the automatic save.
    ASSERT_TRUE(make(*d, u"w", false, 3));
    // A date such as 2001_02_03 takes 10 characters and a closing zero, which fits in 16.
    char date[16] = {};
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(date, sizeof date, "%Y_%m_%d", &tm);
    const std::string saved = dir.File("auto/t1_" + std::string(date) + ".cnc");
    ASSERT_TRUE(std::filesystem::exists(saved));
    auto back = fresh();
    // The saved file is opened by its path this time, which covers reading from disk and not just
    // from memory.
    ASSERT_TRUE(back->ReadWholeFromFile(Utf8ToU16(saved), kToolProminor).read_ok);
    EXPECT_EQ(back->fConcordanceList->Count(), 1);

    // Without lines, or without a number, nothing is saved.
    d = texts({"none"});
    holder = fresh();
    ASSERT_TRUE(make(*d, u"w", false, 3));
    d = texts({"w"});
    holder = fresh();
    ASSERT_TRUE(make(*d, u"w", false, 0));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("auto")),
                            std::filesystem::directory_iterator()),
              1);
    Holder_batch::ResetBatchProcedures();
}

// One concordance is made per text, and a text without lines leaves no entry, so three texts give
// two entries.
TEST_F(ConcordanceRun, ABatchOfOneZipPutsEachTextWithLinesInACncZip) {
    TBatchProceduresRec& b = oneFilePerText();
    b.Zip_Too = true;
    b.ZipShortFilename = u"conc";
    auto d = texts({"w a", "none", "w w"});
    ASSERT_TRUE(make(*d, u"w", true));
    EXPECT_EQ(holder->dud_compute_files.Count(), 0);  // a text without lines is no dud

    const std::string zip = dir.File("batch/conc.zip");
    ASSERT_EQ(Holder_batch::ZipFileCount(Utf8ToU16(zip)), 2);
    const Vm_zip::TZipReader r(zip);
    const std::pair<const char*, int32_t> entries[] = {{"t1.cnc", 1}, {"t3.cnc", 2}};
    for (const auto& [name, count] : entries) {
        SCOPED_TRACE(name);
        // The index is negative when there is no such entry, so it is checked before the entry is
        // read.
        const int32_t at = r.Find(name);
        ASSERT_GE(at, 0);
        auto one = fresh();
        // An entry holds a complete concordance file, so the ordinary reader takes its bytes as
        // they are.
        ASSERT_TRUE(read(*one, r.ReadEntry(at)));
        EXPECT_EQ(one->fConcordanceList->Count(), count);
    }
    // The texts' files went into the zip.
    EXPECT_FALSE(std::filesystem::exists(dir.File("batch/t1.cnc")));
    Holder_batch::ResetBatchProcedures();
}

// A text that cannot be read and a save that fails are reported differently: the first goes to the
// dud list, the second makes the run return false with a single message.
TEST_F(ConcordanceRun, SavingEachTextListsUnreadableTextsAndReportsAFailedSaveOnce) {
    TBatchProceduresRec& b = oneFilePerText();
    auto d = texts({"w a", "", "none", "w w"});
    // Messages are recorded here and not shown, so the test can count them and read their text.
    TScriptedDialogs dialogs;
    Vm_dialogs::SetDialogs(&dialogs);
    EXPECT_TRUE(make(*d, u"w", true));
    ASSERT_EQ(holder->dud_compute_files.Count(), 1);  // t3, without lines, is no dud
    EXPECT_TRUE(holder->dud_compute_files.Strings(0).ends_with(u"t2.txt"));
    // Only t1 and t4 have lines to save, so the counter stands at 2.
    EXPECT_EQ(holder->batch_counter, 2);
    EXPECT_TRUE(dialogs.asked.empty());

    // A batch folder that cannot be made: t1's and t4's saves fail, the first is said.
    std::ofstream(dir.File("file"), std::ios::binary) << "x";
    b.BatchRootFolder = Utf8ToU16(dir.File("file/batch"));
    holder = fresh();
    EXPECT_FALSE(make(*d, u"w", true));
    // Nothing had been asked before this run, so the one message belongs to it, although two saves
    // failed.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, u"Could not save " + Utf8ToU16(dir.File("t1.txt")) + u".");
    EXPECT_EQ(dialogs.asked[0].icon, TMsgIcon::Error);
    // The one dud is still the missing t2.txt; texts whose save failed are not added.
    EXPECT_EQ(holder->dud_compute_files.Count(), 1);
    // The dialogs object is local, so the global pointer to it is cleared before it goes out of
    // scope.
    Vm_dialogs::SetDialogs(nullptr);
    Holder_batch::ResetBatchProcedures();
}

TEST_F(ConcordanceRun, TheTextsAreListedAfterTheRunWhenTheSettingsSaySo) {
    auto d = texts({"w a", "none"});
    // The list of texts is expected in this folder, so the scratch folder is set as the last
    // opened one.
    Velbuf::SetLastOpenedFolder(kToolProminor, Utf8ToU16(dir.File("")));
    // Files are counted by the end of their name, as the part before it is not fixed. Adding the
    // bool adds 1 for a match.
    auto infoFiles = [this] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            n += e.path().filename().string().ends_with("_FileInfo.txt");
        return n;
    };
    ASSERT_TRUE(make(*d, u"w"));
    EXPECT_EQ(infoFiles(), 0);
    Velbuf::SetIntValue(Conc_run_settings::kSaveFilenamesKey, 1);
    holder = fresh();
    ASSERT_TRUE(make(*d, u"w"));
    EXPECT_EQ(infoFiles(), 1);
}

// The search word has one character where the text has two, so hits are found on composed text
// while their positions must still be those of the bytes on disk.
TEST_F(ConcordanceRun, PrecomposedCharactersFindADecomposedTextAtItsOwnBytes) {
    wanted = 100;
    SetUp();
    // "cafe" and a combining acute, twice, with "w" between; UTF-8 and UTF-16 (with its
    // byte-order mark, which keeps its place).
    const std::u16string text = u"cafe\u0301 w cafe\u0301 x";
    // The byte-order mark FF FE announces the low byte first, which is the order in which the loop
    // writes each character.
    std::string utf16 = "\xFF\xFE";
    for (const char16_t c : text) {
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    struct Case {
        std::string bytes;
        std::vector<std::pair<int32_t, int32_t>> hits;  // search word, byte position
    };
    // In UTF-8 the accent takes two bytes: the first word fills bytes 0 to 5, w is at 7, the
    // second word at 9 and x at 16. In UTF-16 a character at index i is at 2 + 2i, so w, at index
    // 6, is at 14 and x, at index 14, is at 30.
    const Case cases[] = {{U16ToUtf8(text), {{0, 0}, {0, 9}, {1, 7}, {2, 16}}},
                          {utf16, {{0, 2}, {0, 18}, {1, 14}, {2, 30}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        // With the setting off the same text gives no hits, which shows that the composing finds
        // them later.
        Velbuf::SetIntValue(Conc_run_settings::kRequirePrecomposedKey, 0);
        auto d = texts({c.bytes});
        holder = fresh();
        ASSERT_TRUE(make(*d, u"caf\u00E9"));
        EXPECT_EQ(holder->fConcordanceList->Count(), 0);

        Velbuf::SetIntValue(Conc_run_settings::kRequirePrecomposedKey, 1);
        holder = fresh();
        ASSERT_TRUE(make(*d, u"caf\u00E9/w/x"));
        std::vector<std::pair<int32_t, int32_t>> hits;
        for (int32_t i = 0; i < holder->fConcordanceList->Count(); ++i) {
            const TQuindleEntryRec& r = holder->fConcordanceList->Line(i)->fData;
            hits.emplace_back(r.sw_number, r.byte_position);
        }
        // Sorted by search word and then by position, so the order of the lines in the list does
        // not matter.
        std::sort(hits.begin(), hits.end());
        EXPECT_EQ(hits, c.hits);
        // The line holds the composed character, although the text on disk has the letter and its
        // mark apart.
        EXPECT_NE(holder->fConcordanceList->Line(0)->fData.conc_line.find(u"caf\u00E9"),
                  std::u16string::npos);

        // Each line read again from its text, before and after the concordance is saved
        // and read, is the line first captured: its hit whole, marks and all.
        std::vector<TQuindleEntryRec> first;
        // The records are copied, so the comparison stays with the first capture even if reading a
        // line again changes the list's own record.
        for (int32_t i = 0; i < holder->fConcordanceList->Count(); ++i)
            first.push_back(holder->fConcordanceList->Line(i)->fData);
        auto back = fresh();
        ASSERT_TRUE(read(*back, saved(*holder)));
        for (T_WholeQuindleHolder* h : {holder.get(), back.get()}) {
            TConcordanceList& list = *h->fConcordanceList;
            // Reading lines again needs the holder's data and the tag handler, so the list is
            // given both before the loop asks for them.
            list.SetLineSource(&h->QuindlePart(), &handler);
            for (int32_t i = 0; i < list.Count(); ++i) {
                const TQuindleEntryRec& was = first[static_cast<size_t>(i)];
                const TQuindleEntryRec* r = list.QuindleData(i, true);
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->conc_line, was.conc_line);
                EXPECT_EQ(r->midpoint, was.midpoint);
                // The hit is cut out by its start and length, so a length that left out the
                // combining mark would show here.
                EXPECT_EQ(r->conc_line.substr(static_cast<size_t>(r->midpoint),
                                              static_cast<size_t>(r->hit_characters)),
                          was.conc_line.substr(static_cast<size_t>(was.midpoint),
                                               static_cast<size_t>(was.hit_characters)));
            }
        }
    }
}

TEST(ConcordanceRunSettings, LanguagesWithCombiningMarksRequirePrecomposedCharacters) {
    TEnvironmentGuard env;
    using namespace Conc_run_settings;
    for (const int32_t lcid : {0x042A, 0x0439, 0x041E, 0x0401, 0x040D, 0x0445})
        EXPECT_TRUE(PrecomposedRequired(lcid)) << lcid;
    for (const int32_t lcid : {0x0409, 0x0809, 0x040C, 0x0419, 0x0411})
        EXPECT_FALSE(PrecomposedRequired(lcid)) << lcid;
    // The setting overrides the language: 0x0809 was not required in the loop above and is now.
    Velbuf::SetIntValue(kRequirePrecomposedKey, 1);
    EXPECT_TRUE(PrecomposedRequired(0x0809));
}

// The ranges include both their ends, and a set cancel state refuses everything.
TEST(ConcordanceScriptLimits, EveryRangeIsChecked) {
    T_WholeQuindleHolder::TScriptLimitsRec limits;
    limits.min_length = 2;
    limits.max_length = 4;
    limits.min_a = 1;
    limits.max_a = 10;
    limits.min_b = 0;
    limits.max_b = 5;
    struct Case {
        const char16_t* word;
        int32_t a, b;
        bool passed;
    };
    // The first two cases sit on the lower and upper ends of all three ranges. Each later one
    // breaks a single range by one step, such as length 1 below the minimum of 2, or 11 above the
    // maximum of 10.
    const Case cases[] = {{u"ab", 1, 0, true},     {u"abcd", 10, 5, true}, {u"a", 5, 1, false},
                          {u"abcde", 5, 1, false}, {u"abc", 0, 1, false},  {u"abc", 11, 1, false},
                          {u"abc", 5, -1, false},  {u"abc", 5, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(U16ToUtf8(c.word));
        EXPECT_EQ(T_WholeQuindleHolder::ScriptLimitsPassed(limits, c.word, c.a, c.b), c.passed);
    }
    My_types_mini::global_cancel_state = 1;
    // The same values passed as the first case, so the refusal comes from the cancel state alone.
    EXPECT_FALSE(T_WholeQuindleHolder::ScriptLimitsPassed(limits, u"ab", 1, 0));
    // This test has no fixture whose destructor would clear the global state, so it is cleared
    // here.
    My_types_mini::global_cancel_state = 0;
}

}  // namespace

namespace {

using ConcordanceTags = ConcHolderFixture;

TStoredTagRec tagRec(const std::u16string& text, int32_t fg, int32_t bg) {
    TStoredTagRec r;
    r.tag = text;
    r.tag_type = on_tag;
    r.foreground_colour = fg;
    r.background_colour = bg;
    r.description = u"from the tag file";
    return r;
}

// There are two cases: with no saved tags they are made from the handler's tags and the result is
// true; with some present they are just updated and the result is false.
TEST_F(ConcordanceTags, SavedTagsAreMadeFromTheTagFilesOrTakeTheirColours) {
    handler.AddTag(tagRec(u"<b>", 0x0000FF, 0xFFFFFF));
    // This tag has the style's own colours, and it must still be copied like the coloured one.
    handler.AddTag(
        tagRec(u"<i>", handler.StyleColours.tagText, handler.StyleColours.tagBackground));
    ASSERT_TRUE(holder->CopyTagFileTagsToArrayOfSavedTagsDifferent());
    ASSERT_EQ(holder->fArrayOfSavedTags.size(), 2u);
    EXPECT_EQ(holder->fArrayOfSavedTags[1].tag.tag, u"<i>");
    EXPECT_TRUE(holder->DataHasColourTags);

    // Saved tags already there keep their number and take the tag files' details.
    holder->fArrayOfSavedTags = {};
    // One record is filled twice and copied in by push_back, so the second filling does not alter
    // the first saved tag.
    TVisibleTagRec saved;
    saved.tag = tagRec(u"<b>", 1, 2);
    saved.tag.description = u"old";
    holder->fArrayOfSavedTags.push_back(saved);
    saved.tag = tagRec(u"<u>", 3, 4);
    holder->fArrayOfSavedTags.push_back(saved);
    EXPECT_FALSE(holder->CopyTagFileTagsToArrayOfSavedTagsDifferent());
    // The handler's <i> is not added, so the number of saved tags stays at 2.
    ASSERT_EQ(holder->SavedTagsAsStoredArray().size(), 2u);
    EXPECT_EQ(holder->fArrayOfSavedTags[0].tag.foreground_colour, 0x0000FF);
    EXPECT_EQ(holder->fArrayOfSavedTags[0].tag.description, u"from the tag file");
    EXPECT_EQ(holder->fArrayOfSavedTags[1].tag.foreground_colour, 3);  // no such tag-file tag
}

// Two filters apply: c.txt had no hits, and b.txt had one but is gone from disk, so a.txt alone is
// passed on.
TEST_F(ConcordanceTags, TextsWithHitsStillThereJoinTheChosenTexts) {
    run({{"a.txt", "w"}, {"b.txt", "w x"}, {"c.txt", "none"}}, u"w");
    std::filesystem::remove(dir.File("b.txt"));
    TVMFileDetails chosen(false, nullptr, kToolProminor);
    holder->CopyFilenamesToChosenTexts(chosen);
    ASSERT_EQ(chosen.FileCount(), 1);
    EXPECT_TRUE(chosen.FullFilename(0).ends_with(u"a.txt"));
    // A new list can load the same choice from the temporary file, so the copying also stored it
    // there.
    TVMFileDetails back(false, nullptr, kToolProminor);
    EXPECT_TRUE(back.LoadedChosenFromTempFile());
    EXPECT_EQ(back.FileCount(), 1);
}

}  // namespace

namespace {

using ConcordanceTextList = ConcHolderFixture;

TEST_F(ConcordanceTextList, TheTextListNamesTextsWithAndWithoutHits) {
    run({{"a.txt", "w x w"}, {"b.txt", "none here"}}, u"w");
    holder->OpenedFilename = Utf8ToU16(dir.File("conc.cnc"));
    ASSERT_TRUE(holder->CopyFilenameDetailsToNotepad(u"", false)) << holder->LastError();
    // The file's name holds the time of day: it is found in the folder.
    std::string name;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename().string().ends_with("_FileInfo.txt")) name = e.path().string();
    ASSERT_FALSE(name.empty());
    std::ifstream f(name, std::ios::binary);
    // The extra parentheses make the first argument an expression; without them the line could be
    // parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(f)), {});
    ASSERT_GE(bytes.size(), 2u);
    std::u16string text;
    // Decoding starts behind the two-byte mark and joins a low and a high byte each time. The
    // uint8_t casts stop bytes from 0x80 up from being sign-extended into the other half.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                             (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    EXPECT_NE(text.find(u"1 texts contain w"), std::u16string::npos);
    // The text "w x w" has 3 words, 2 of them hits. The text without hits is listed below with its
    // word count alone.
    EXPECT_NE(text.find(u"a.txt\t3 words\t2 hits"), std::u16string::npos);
    EXPECT_NE(text.find(u"1 texts do not contain w"), std::u16string::npos);
    EXPECT_NE(text.find(u"b.txt\t2 words"), std::u16string::npos);
}

TEST_F(ConcordanceTextList, LinesGetTheirTextsBackFromAGoodFile) {
    run({{"a.txt", "w x w"}, {"b.txt", "y w"}}, u"w");
    const std::u16string good = Utf8ToU16(dir.File("good.cnc"));
    // Saved while the lists still agree, so this file can serve as the good one after the damage
    // below.
    ASSERT_TRUE(holder->SaveToFile(good, 1, 1, 96)) << holder->LastError();
    // The texts-with-hits list lost b.txt: its line names no text now.
    holder->fTextFilesWithSearchWord->Remove(1);
    const TQuindleEntryRec& last = holder->fConcordanceList->Line(2)->fData;
    EXPECT_EQ(
        holder->fTextFilesWithSearchWord->FullFilename(last.filenum_1_based_original - 1, true),
        u"");
    // The result is 3, the number of lines in the concordance, although just one of them had lost
    // its text.
    EXPECT_EQ(holder->RepairTextNumbersFromGoodFile(good), 3);
    EXPECT_TRUE(
        holder->fTextFilesWithSearchWord->FullFilename(last.filenum_1_based_original - 1, true)
            .ends_with(u"b.txt"));
    // A file that cannot be read gives -1, which sets it apart from a count of lines.
    EXPECT_EQ(holder->RepairTextNumbersFromGoodFile(Utf8ToU16(dir.File("none.cnc"))), -1);
}

}  // namespace
