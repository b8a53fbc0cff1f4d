// TIndexHandler: an index built from two texts, saved, loaded and queried; the
// running-word base over save and load cycles; a missing half of the pair; a save that
// does not finish leaves the index on disk as it was.
#include "wordlist_stuff/wordlist_indexer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/holder/holder_settings.h"
#include "foundation/lists/stats_list.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace fs = std::filesystem;

namespace {

// The signature is that of the tool current at the time of the call; a later change of tool does
// not reach a list already made.
std::unique_ptr<TVMStatsList> newStats() {
    return std::make_unique<TVMStatsList>(
        nullptr, 19, kGridStatistics, nullptr,
        My_types::CurrentSignature(My_types_mini::current_tool_var));
}

// Each test builds an index under one base name in a scratch folder: open(), LoadedTheFiles(),
// text() for each text, then save(). A second handler on the same name shows what reached the
// disk.
class IndexHandler : public ::testing::Test {
protected:
    // Dialogs are recorded in env, so tests can check the messages; the destructor takes them out
    // before env is destroyed.
    IndexHandler() { Vm_dialogs::SetDialogs(&env.dialogs); }
    ~IndexHandler() override { Vm_dialogs::SetDialogs(nullptr); }

    std::u16string base() const {
        return std::u16string(u"") + fs::path(dir.File("idx")).u16string();
    }

    std::unique_ptr<TIndexHandler> open(int32_t mode) {
        // Construction loads nothing by itself. The tests call LoadedTheFiles() next, which
        // answers false or throws when the pair of files is no good.
        auto h = std::make_unique<TIndexHandler>(nullptr, nullptr, stats.get(), base(), mode);
        return h;
    }
    // Indexes a text: its words at byte positions 10 apart, the last one marked.
    void text(TIndexHandler& h, int32_t fileNumber, const std::string& words) {
        // running goes on from text to text, so a second text after one of 6 words starts at base
        // 6 and its first word is number 7.
        h.SetRunningWordsAtFileStart(running);
        std::istringstream in(words);
        std::string w;
        int32_t pos = 0;
        while (in >> w) {
            int32_t valid = 0;
            ++running;
            ASSERT_TRUE(h.HandleAWord(valid, w.data(), false, nullptr, 0, 0,
                                      static_cast<int32_t>(w.size()), 0, fileNumber, pos, running,
                                      0, 0));
            pos += 10;
        }
        // Marks the last word added, so it has to come before the words of another text.
        h.MakeLastEntryEOT();
    }
    // Finishes the index and puts it on disk; a handler destroyed without this leaves the earlier
    // files as they were.
    void save(TIndexHandler& h) { h.ProcessAfterWordHandling(1, TMyStreamableStringlist()); }

    TEnvironmentGuard env;
    TScratchDir dir;
    std::unique_ptr<TVMStatsList> stats = newStats();
    // Counts words over all texts of a session. A test that opens an index to add to it sets this
    // to 0, as a new session would.
    int32_t running = 0;
};

TEST_F(IndexHandler, BuildsFromTwoTextsAndAnswersQueries) {
    {
        auto h = open(kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        ASSERT_TRUE(h->ReadyToStartComputing());
        // The types are numbered as they are first met: the 0, cat 1, sat 2, on 3, mat 4, and dog
        // 5 from the second text. The tokens are 0 to 5 and 6 to 8.
        text(*h, 1, "the cat sat on the mat");
        text(*h, 2, "the dog sat");
        std::vector<int64_t> sections{5, 90};
        // The handler takes the section starts over and leaves the caller's vector empty; they
        // come back from the saved file below.
        EXPECT_TRUE(h->UpdatedMarkupSections(sections));
        EXPECT_TRUE(sections.empty());
        save(*h);
        EXPECT_EQ(h->GetTypes(), 6);
    }
    auto h = open(kIndexRead);
    ASSERT_TRUE(h->LoadedTheFiles());
    // Six tokens from the first text and three from the second.
    EXPECT_EQ(h->CurrentTokenIndexSize(), 9);
    EXPECT_EQ(h->MarkupSectionStarts(), (std::vector<int64_t>{5, 90}));
    EXPECT_EQ(h->TotalTokensInIndex, 9);
    EXPECT_EQ(h->GetTypes(), 6);  // no seed reached the type file
    // A stored span and working percent of 0 load as 5 and 1.5.
    EXPECT_EQ(h->IndexSettings.Get<int32_t>(TIndexHandler::kSpan), 5);
    EXPECT_EQ(h->IndexSettings.Get<float>(TIndexHandler::kWorkingPercent), 1.5f);

    const TIndexTypeRec* the = h->PointerFromWordType(0);
    ASSERT_NE(the, nullptr);
    EXPECT_EQ(the->w, u"the");
    EXPECT_EQ(the->freq, 3);
    EXPECT_EQ(the->n_texts, 2);                        // once per text, not per occurrence
    EXPECT_EQ(h->PointerFromWordType(2)->n_texts, 2);  // "sat"

    // The chain of "the": text 1 at 0 and 40, text 2 at 0.
    TIndexJumpList jumps;
    // Places are given as text and byte position. Texts count from 0 here, though they were
    // indexed as 1 and 2.
    h->AddListOfAllContextsTo(u"the", jumps);
    EXPECT_EQ(jumps, (TIndexJumpList{{0, 0}, {0, 40}, {1, 0}}));
    EXPECT_EQ(h->WordNumberFromWord(u"mat"), 4);
    // An unknown word gives -1, so the result has to be checked before it is used as a type
    // number.
    EXPECT_EQ(h->WordNumberFromWord(u"bird"), -1);
    EXPECT_TRUE(h->ListOfAllContextsToAWord(u"bird").empty());

    // "the" stands in three places, but "cat" follows it in the first alone.
    EXPECT_EQ(h->AllContextsOf(u"the cat"), (TIndexJumpList{{0, 0}}));
    EXPECT_EQ(h->AllContextsOf(u"sat"), (TIndexJumpList{{0, 20}, {1, 20}}));
    EXPECT_TRUE(h->AllContextsOf(u"the bird").empty());    // a word not indexed
    // "dog sat" are the last two tokens of the index, so the third word would have to be read
    // beyond it.
    EXPECT_TRUE(h->AllContextsOf(u"dog sat on").empty());  // runs past the end

    // Ends of texts carry the end-of-text bit alone.
    EXPECT_EQ(h->IndexTokenRecFromN(5).word_type_number, 4u | Index_marks::kTextEnd);
    EXPECT_EQ(h->IndexTokenRecFromN(8).word_type_number, 2u | Index_marks::kTextEnd);
    // Nine tokens are numbered 0 to 8, so 9 is the first number past the end.
    EXPECT_THROW(h->IndexTokenRecFromN(9), std::runtime_error);

    bool valid = false;
    // The value between the two types is the wildcard and is written as "*".
    EXPECT_EQ(h->TypeRecArrayToString({0, 0x0FFFFFFF, 1}, valid), u"the * cat");
    EXPECT_TRUE(valid);
    // There is no type 77 in an index of 6, and valid reports that.
    h->TypeRecArrayToString({0, 77}, valid);
    EXPECT_FALSE(valid);
}

TEST_F(IndexHandler, AddingTextsKeepsTheRunningWordBaseAndChains) {
    int32_t firstBase = 0;
    {
        auto h = open(kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        text(*h, 1, "a b a");
        save(*h);
    }
    {
        auto h = open(kIndexAdd);
        ASSERT_TRUE(h->LoadedTheFiles());
        firstBase = static_cast<int32_t>(h->RunningWordBase());
        // Three words were indexed in the first session.
        EXPECT_EQ(firstBase, 3);
        running = 0;  // a new session counts from 0 again
        // The words of this session are numbered 1 and 2 on top of the stored base of 3, which
        // makes 5 after saving.
        text(*h, 2, "b c");
        save(*h);
    }
    // A base that grew with each save, or was lost in one, would no longer be 5 in the second
    // pass.
    for (int cycle = 0; cycle < 2; ++cycle) {  // load and save without adding
        auto h = open(kIndexAdd);
        ASSERT_TRUE(h->LoadedTheFiles());
        EXPECT_EQ(h->RunningWordBase(), 5);
        save(*h);
    }
    auto h = open(kIndexRead);
    ASSERT_TRUE(h->LoadedTheFiles());
    EXPECT_EQ(h->RunningWordBase(), 5);
    EXPECT_EQ(h->GetTypes(), 3);
    const int64_t b = h->WordNumberFromWord(u"b");
    // Checked before the cast, as -1 would turn into a huge type number.
    ASSERT_GE(b, 0);
    EXPECT_EQ(h->PointerFromWordType(static_cast<uint32_t>(b))->n_texts, 2);
    TIndexJumpList jumps;
    h->AddListOfAllContextsTo(u"b", jumps);
    // The link from the "b" of the first session to that of the second was made while adding,
    // across the save between them.
    EXPECT_EQ(jumps, (TIndexJumpList{{0, 10}, {1, 0}}));
}

TEST_F(IndexHandler, HalfAPairGivesTheMessageAndForeignFilesNoIndex) {
    {
        auto h = open(kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        text(*h, 1, "one two");
        save(*h);
    }
    // The type file is still there, so this is a broken pair and not an absent index: the answer
    // is false and the user gets one message.
    fs::remove(dir.File("idx.tokens"));
    auto h = open(kIndexRead);
    EXPECT_FALSE(h->LoadedTheFiles());
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"not found or faulty"), std::u16string::npos);

    // Files of another tool are no index at all: read mode finds none.
    fs::remove(dir.File("idx.types"));
    // The leftovers of the first index are removed, so that the files found next are those of the
    // other tool alone.
    fs::remove(dir.File("idx.stats"));
    const uint8_t saved = My_types_mini::current_tool_var;
    {
        // The files written in this block carry the signature of another tool. The own tool is set
        // again before the next handler looks at them.
        My_types_mini::current_tool_var = kToolWordlist;
        auto other = open(kIndexCreate);
        ASSERT_TRUE(other->LoadedTheFiles());
        text(*other, 1, "x");
        save(*other);
    }
    My_types_mini::current_tool_var = saved;
    auto mine = open(kIndexRead);
    EXPECT_FALSE(mine->LoadedTheFiles());
    // Still the one message from before: foreign files are passed over in silence, as if none were
    // there.
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    // Creating over them makes a new index of this tool in their place.
    auto fresh = open(kIndexCreate);
    ASSERT_TRUE(fresh->LoadedTheFiles());
    text(*fresh, 1, "y z");
    save(*fresh);
    auto back = open(kIndexRead);
    ASSERT_TRUE(back->LoadedTheFiles());
    // The two types are "y" and "z"; the "x" of the other tool's index is gone.
    EXPECT_EQ(back->GetTypes(), 2);
}

TEST_F(IndexHandler, ABlockOfTheOldestLayoutHasNoRunningWordBase) {
    {
        auto h = open(kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        text(*h, 1, "a b a");
        save(*h);
    }
    // The block after the 3 token records begins with the base: -(3) - 1.
    auto bytes = ReadWholeFile(dir.File("idx.tokens"));
    // The block starts after the header and three records, at byte 61 + 48 = 109.
    const size_t block = 61 + 16 * 3;
    int32_t first = 0;
    std::memcpy(&first, bytes.data() + block, 4);
    // Stored as -(base) - 1, a kept base is negative even when it is 0, which gives -1. A plain 0
    // can therefore be told apart as a block without a base.
    EXPECT_EQ(first, -4);
    first = 0;  // an index written before the base was kept
    std::memcpy(bytes.data() + block, &first, 4);
    WriteWholeFileAtomically(dir.File("idx.tokens"), bytes.data(), bytes.size());
    auto h = open(kIndexAdd);
    ASSERT_TRUE(h->LoadedTheFiles());
    // Such an index still loads, with a base of 0 and both its types.
    EXPECT_EQ(h->RunningWordBase(), 0);
    EXPECT_EQ(h->GetTypes(), 2);
}

TEST_F(IndexHandler, ReportsItsStepsAndLogsThePlacesOfAPhrase) {
    // The progress object is global and has to exist before the handlers report to it; it is freed
    // once the last message has been read.
    Velmor_minimal_progress::CreateGlobalProgress();
    auto shortMessage = [] {
        // The message is copied, since the progress object changes it with the next step.
        return std::u16string(Velmor_minimal_progress::Progress()->Params().short_message);
    };
    auto h = open(kIndexCreate);
    ASSERT_TRUE(h->LoadedTheFiles());
    text(*h, 1, "the cat sat on the cat");
    save(*h);
    EXPECT_EQ(shortMessage(), u"Done");
    auto r = open(kIndexRead);
    ASSERT_TRUE(r->LoadedTheFiles());
    EXPECT_EQ(shortMessage(), u"Reading index");
    Velmor_minimal_progress::FreeGlobalProgress();

    const std::string log = dir.File("index.log");
    // The log gets its file name before it is switched on, and is switched off before the name is
    // cleared and the file read.
    Vm_log::SetLogFilename(log);
    Vm_log::global_keeping_log = true;
    EXPECT_EQ(r->AllContextsOf(u"the cat").size(), 2u);
    EXPECT_TRUE(r->AllContextsOf(u"mat").empty());
    Vm_log::global_keeping_log = false;
    Vm_log::SetLogFilename("");
    const std::vector<uint8_t> b = ReadWholeFile(log);
    const std::string lines(b.begin(), b.end());
    // The numbers are those of tokens, not bytes: "the" is token 0 and token 4, whose byte
    // positions are 0 and 40.
    EXPECT_NE(lines.find("the has 2 contexts: 000000,000004,\r\n"), std::string::npos) << lines;
}

TEST_F(IndexHandler, AnUnfinishedAddLeavesTheIndexAsItWas) {
    {
        auto h = open(kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        text(*h, 1, "alpha beta alpha");
        save(*h);
    }
    // The files as the first save left them, to be compared byte for byte.
    const auto tokens = ReadWholeFile(dir.File("idx.tokens"));
    const auto types = ReadWholeFile(dir.File("idx.types"));
    {
        auto h = open(kIndexAdd);
        ASSERT_TRUE(h->LoadedTheFiles());
        // The new words are in the handler but save() is not called, so its destructor must not
        // touch the finished files.
        text(*h, 2, "beta gamma");
        // Gone before saving, as after a crash.
    }
    EXPECT_EQ(ReadWholeFile(dir.File("idx.tokens")), tokens);
    EXPECT_EQ(ReadWholeFile(dir.File("idx.types")), types);
    // A leftover working file from a crash does not stop the next add.
    WriteWholeFileAtomically(dir.File("idx.tokens.tmp"), "junk", 4);
    // The add starts from the finished files, so the junk left in the working file may not show up
    // in the result.
    auto h = open(kIndexAdd);
    ASSERT_TRUE(h->LoadedTheFiles());
    text(*h, 2, "beta gamma");
    save(*h);
    // "beta" was known and "gamma" is new, so there are 3 types; the tokens grow from 3 to 5.
    EXPECT_EQ(h->GetTypes(), 3);
    EXPECT_EQ(h->CurrentTokenIndexSize(), 5);
    // Closes the index before its type file is replaced.
    h.reset();
    // A type file of an earlier save beside the new token file (a crash between the two
    // renames) is refused, never misread.
    WriteWholeFileAtomically(dir.File("idx.types"), types.data(), types.size());
    // The token file knows five tokens and the type file the state at three. The mismatch throws;
    // it does not merely answer false.
    auto mixed = open(kIndexRead);
    EXPECT_THROW(mixed->LoadedTheFiles(), std::runtime_error);
}

TEST_F(IndexHandler, AWordThatCannotBeStoredStopsTheSave) {
    auto h = open(kIndexCreate);
    ASSERT_TRUE(h->LoadedTheFiles());
    // One good word goes in first, so there would be something to save.
    text(*h, 1, "fine");
    int32_t valid = 0;
    // A byte position beyond the 31 bits of its field.
    EXPECT_FALSE(
        h->HandleAWord(valid, "far", false, nullptr, 0, 0, 3, 0, 1, int64_t{1} << 32, 2, 0, 0));
    // One refused word spoils the whole save, even with a good word before it, and neither file
    // appears under its final name.
    EXPECT_THROW(save(*h), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir.File("idx.types")));
    EXPECT_FALSE(fs::exists(dir.File("idx.tokens")));
}

TEST_F(IndexHandler, PhrasesLongerThanTheRecordBufferAreFound) {
    std::string words;
    // 150 different words, more than the record buffer's usual 102 places, so reading a match has
    // to enlarge it.
    for (int i = 0; i < 150; ++i) words += "w" + std::to_string(i) + " ";
    auto h = open(kIndexCreate);
    ASSERT_TRUE(h->LoadedTheFiles());
    text(*h, 1, words + words);
    save(*h);
    // The words are plain ASCII, so each byte can be widened to one UTF-16 unit.
    std::u16string phrase(words.begin(), words.end());
    // The second copy starts after 150 words of 10 bytes each, at 1500.
    EXPECT_EQ(h->AllContextsOf(phrase), (TIndexJumpList{{0, 0}, {0, 1500}}));
    // The first copy is followed by "w0 w1" from the second. The second copy ends the index, so a
    // match starting there would run past the end.
    EXPECT_EQ(h->AllContextsOf(phrase + u"w0 w1"), (TIndexJumpList{{0, 0}}));
}

TEST_F(IndexHandler, ADamagedTokenFileFailsToRead) {
    {
        auto h = open(kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        text(*h, 1, "one two three");
        save(*h);
    }
    // Cut inside the settings block.
    auto bytes = ReadWholeFile(dir.File("idx.tokens"));
    bytes.resize(bytes.size() - 100);
    WriteWholeFileAtomically(dir.File("idx.tokens"), bytes.data(), bytes.size());
    auto h = open(kIndexRead);
    // A block cut short throws, unlike a missing file, which answers false. The handler outlives
    // the exception, and its fOk stays false.
    EXPECT_THROW(h->LoadedTheFiles(), std::runtime_error);
    EXPECT_FALSE(h->fOk);
}

TEST_F(IndexHandler, ExportsTextLengthsPositionsAndSentences) {
    auto h = open(kIndexCreate);
    ASSERT_TRUE(h->LoadedTheFiles());
    text(*h, 1, "the cat sat on the mat");
    text(*h, 2, "The dog sat");
    save(*h);
    const std::string out = dir.File("export.txt");
    // The export works straight from the handler that has just saved, without opening the index
    // again.
    ASSERT_TRUE(h->ExportData(Utf8ToU16(out), 1, u"THE"));
    const std::vector<uint8_t> bytes = ReadWholeFile(out);
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the byte order mark of UTF-16 with the low byte first.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    std::u16string got;
    // Starts behind the mark and joins two bytes at a time, low byte first; a single byte at the
    // end would be left out.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) got += char16_t(bytes[i] | bytes[i + 1] << 8);
    // The lengths 6 and 3 are the words of each text. They return under the sentences because each
    // text counts as one sentence here.
    EXPECT_EQ(got,
              u"2 texts\r\nWord lengths:\r\n6,3\r\n"
              u"THE: 2 entries found\r\n1\r\nByte positions\r\n0,40\r\n"
              u"2 sentences\r\nWord lengths:\r\n6,3\r\n");
}

TEST_F(IndexHandler, DescribesItsSettings) {
    // LoadedTheFiles() is not called: the description comes from the settings in the handler, so
    // no index has to exist.
    auto h = open(kIndexRead);
    h->IndexSettings.Set<int32_t>(TIndexHandler::kMinTypeFreq, 2);
    h->IndexSettings.Set<float>(TIndexHandler::kWorkingPercent, 1.5f);
    // The stop-list switch is a single byte, set by its offset in the record, while the values
    // above go through Set with their type.
    h->IndexSettings.bytes[TIndexHandler::kUseStoplist] = 1;
    h->IndexSettings.bytes[TIndexHandler::kRelSettings + 1] = 2;
    // Without the full description there is just one line, the minimum frequency.
    EXPECT_EQ(h->DetailsOfCurrentSettings(false),
              std::vector<std::u16string>{u"Minimum index frequency: 2"});
    const std::vector<std::u16string> lines = h->DetailsOfCurrentSettings(true);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], u"Including stop list: yes");
    EXPECT_EQ(lines[3], u"Including numbers: yes");
    EXPECT_EQ(lines[9], u"Maximum working percent: 1.50");
    EXPECT_EQ(lines[11], u"Stop at: sentence");
}

TEST_F(IndexHandler, TheHolderFillsAnIndexFromTextsAndOpensIt) {
    TVMFileDetails files(false, nullptr, kToolProminor);
    for (const auto& [name, body] :
         {std::pair<std::string, std::string>{"a.txt", "the cat sat on the mat"},
          {"b.txt", "the dog sat"}}) {
        // The texts have no line break at the end, so the last word has to be indexed at the end
        // of the file.
        WriteWholeFileAtomically(dir.File(name), body.data(), body.size());
        ASSERT_TRUE(files.ToolAddAFile(Utf8ToU16(dir.File(name))));
    }
    auto maker = std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
    int32_t converted = 0;
    // Without an index there is nothing to fill.
    EXPECT_FALSE(maker->MakeWordlist(files, 0, kListTypeIndex, converted));
    // The order matters: start the handler, load the files, then make the list. MakeWordlist
    // finishes and saves the index itself, as the test calls no save.
    ASSERT_TRUE(maker->StartAnIndexHandler(base(), kIndexCreate));
    ASSERT_TRUE(maker->IndexHandler()->LoadedTheFiles());
    ASSERT_TRUE(maker->MakeWordlist(files, 0, kListTypeIndex, converted)) << maker->MakeFailure();
    EXPECT_EQ(maker->GetWordList(kListTypeIndex)->Count(), 6);
    // Destroys the maker and with it the index handler before another holder opens the files.
    maker.reset();

    auto h = std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(h->OpenAnIndexAndLoadWords(base() + u".types"));
    EXPECT_EQ(h->MainListType(), kListTypeIndex);
    EXPECT_EQ(h->StatsList()->Count(), 2);
    TVMWordList& words = *h->GetWordList(kListTypeIndex);
    ASSERT_EQ(words.Count(), 6);
    // The holder indexes words in capitals and sorts its rows. In the index itself "THE" comes
    // first.
    EXPECT_EQ(words.WordlistEntry(0)->MainWordOnly(), u"CAT");  // alphabetical
    TIndexJumpList jumps = h->IndexHandler()->AllContextsOf(u"THE CAT");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].file_index, 0);
    EXPECT_EQ(h->IndexHandler()->AllContextsOf(u"SAT").size(), 2u);
    // Another text added to the index goes on from the texts indexed before.
    auto adder = std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(adder->StartAnIndexHandler(base(), kIndexAdd));
    ASSERT_TRUE(adder->IndexHandler()->LoadedTheFiles());
    TVMFileDetails more(false, nullptr, kToolProminor);
    // The length is that of "a dog", without the closing zero of the literal.
    WriteWholeFileAtomically(dir.File("c.txt"), "a dog", 5);
    ASSERT_TRUE(more.ToolAddAFile(Utf8ToU16(dir.File("c.txt"))));
    ASSERT_TRUE(adder->MakeWordlist(more, 0, kListTypeIndex, converted)) << adder->MakeFailure();
    adder.reset();
    // The index is opened again, since the holder loaded its rows before the third text was added.
    ASSERT_TRUE(h->OpenAnIndexAndLoadWords(base() + u".types"));
    EXPECT_EQ(h->StatsList()->Count(), 3);
    // "A" is the seventh type; "DOG" was already known from the second text.
    EXPECT_EQ(h->GetWordList(kListTypeIndex)->Count(), 7);
    TIndexJumpList dogs;
    h->IndexHandler()->AddListOfAllContextsTo(u"DOG", dogs);
    // These are true byte positions: "dog" starts at byte 4 of "the dog sat" and at byte 2 of "a
    // dog". The texts are 1 and 2 counted from 0.
    EXPECT_EQ(dogs, (TIndexJumpList{{1, 4}, {2, 2}}));
    // A missing index opens nothing.
    EXPECT_FALSE(h->OpenAnIndexAndLoadWords(base() + u"-none"));
    // A failed open also drops the handler of the index that was open before.
    EXPECT_EQ(h->IndexHandler(), nullptr);
}

TEST_F(IndexHandler, TheHolderSavesItsIndexWithNotesAndHeadings) {
    {
        auto h = open(kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        text(*h, 1, "the cat sat");
        save(*h);
    }
    auto h = std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(h->OpenAnIndexAndLoadWords(base() + u".types"));
    TVMWordList& words = *h->GetWordList(kListTypeIndex);
    // The headings are taken from a temporary list of the index type, to have a set whose size can
    // be followed through the save.
    words.SetGridHeadings(TVMWordList(nullptr, nullptr, 7, kListTypeIndex).GridHeadings());
    ASSERT_EQ(words.GridHeadings().Count(), 9);
    h->MainNotes().Add(u"a note of the index");
    h->AddTextSettingsNotes();
    // Searching backwards from place 0 tests whether the note begins with these words. It is the
    // last one because it was just added.
    EXPECT_EQ(h->MainNotes().Items().back().text.rfind(u"Minimum index frequency: ", 0), 0u);
    words.SetDeleted(0, false);
    const auto tokens = ReadWholeFile(dir.File("idx.tokens"));
    ASSERT_TRUE(h->SaveToFile(base() + u".types", 0, 0, 0)) << h->LastError();
    // Saving from the holder leaves the token file as it was, byte for byte.
    EXPECT_EQ(ReadWholeFile(dir.File("idx.tokens")), tokens);
    EXPECT_FALSE(words.IsChanged());
    // Under another name nothing is written: the token records stay with their index.
    EXPECT_FALSE(h->SaveToFile(fs::path(dir.File("other.types")).u16string(), 0, 0, 0));
    EXPECT_FALSE(fs::exists(dir.File("other.stats")));
    EXPECT_FALSE(fs::exists(dir.File("other.types")));
    // A name that differs from the index's own by capitals alone counts as another name and is
    // refused too.
    EXPECT_FALSE(h->SaveToFile(fs::path(dir.File("IDX.types")).u16string(), 0, 0, 0));
    EXPECT_FALSE(fs::exists(dir.File("IDX.stats")));
    // The refusals must not spoil the holder: saving under the index's own name still works.
    ASSERT_TRUE(h->SaveToFile(base() + u".types", 0, 0, 0)) << h->LastError();

    // A new holder reads the files, so the note and the headings can have come from disk alone.
    auto back = std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(back->OpenAnIndexAndLoadWords(base() + u".types"));
    bool noted = false;
    for (const auto& item : back->MainNotes().Items())
        noted = noted || item.text == u"a note of the index";
    EXPECT_TRUE(noted);
    EXPECT_EQ(back->GetWordList(kListTypeIndex)->Count(), 3);
    EXPECT_EQ(back->GetWordList(kListTypeIndex)->GridHeadings().Count(), 9);
    back->ResetAllGridHeadings();  // the headings of the type file again
    EXPECT_EQ(back->GetWordList(kListTypeIndex)->GridHeadings().Count(), 9);
}

// The token file's settings block is read before the type file: when the type file then
// fails, the holder keeps its own text settings, locale and statistics, and the library
// its index settings.
TEST_F(IndexHandler, AFailedOpenLeavesTheHolderAndTheSettingsAsTheyWere) {
    {
        auto h = open(kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        text(*h, 1, "the cat sat");
        save(*h);
    }
    std::vector<uint8_t> types = ReadWholeFile(dir.File("idx.types"));
    // Two bytes less damages the end of the type file, while the token file stays whole and gives
    // up its settings first.
    types.resize(types.size() - 2);  // the notes cut short
    WriteWholeFileAtomically(dir.File("idx.types"), types.data(), types.size());

    auto h = std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
    TTextSettingsRec ts = h->TextSettings();
    // A locale and language to recognise: if the settings of the opened index had slipped in,
    // these values would be gone.
    Holder_text_settings::SetLCID(ts, 1036);
    Holder_text_settings::SetLanguageName(ts, u"French");
    h->SetTextSettings(ts);
    // Passes the locale on to the lists, whose own copy is checked after the failed open.
    h->SetVMBaseListsLCIDToTextSettingsLCID();
    TOne_text_stats_rec r;
    r.filename = u"kept.txt";
    h->StatsList()->AddStats(r);
    // The address is kept to show that the holder still has the same statistics object, not a new
    // one with equal content.
    TVMStatsList* const statsBefore = h->StatsList();
    TWordlistIndexSettingsRec library;
    Velbuf::GetWordlistIndexSettings(library);

    // The failure comes back as false with a message that names the file, and no handler stays
    // behind.
    EXPECT_FALSE(h->OpenAnIndexAndLoadWords(base() + u".types"));
    EXPECT_NE(h->LastError().find("idx.types"), std::string::npos) << h->LastError();
    EXPECT_EQ(h->IndexHandler(), nullptr);
    // Comparing all bytes covers each setting in the record, not just the locale and language set
    // above.
    EXPECT_EQ(h->TextSettings().bytes, ts.bytes);
    EXPECT_EQ(h->GetLCID(), 1036u);
    EXPECT_EQ(h->GetWordList(kListTypeIndex)->GetLCID(), 1036);
    ASSERT_EQ(h->StatsList(), statsBefore);
    ASSERT_EQ(h->StatsList()->Count(), 1);
    TWordlistIndexSettingsRec after;
    Velbuf::GetWordlistIndexSettings(after);
    EXPECT_EQ(after.bytes, library.bytes);
}

// A damaged token record may name any text: one that names none (0 or below, down to
// the lowest int32) gives the jump -1, for the caller's range check to refuse.
TEST_F(IndexHandler, AJumpToATokenOfNoTextIsMinusOne) {
    {
        auto h = open(kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        text(*h, 1, "the cat the");
        save(*h);
    }
    // A valid text number n gives the jump n - 1. For -5 that would be -6, and for the lowest
    // int32 the subtraction would overflow, so numbers below 1 need a case of their own.
    for (const int32_t number : {0, -5, INT32_MIN}) {
        SCOPED_TRACE(number);
        {
            TVMFileStream f(dir.File("idx.tokens"), TFileMode::ReadWrite);
            // In a token record the text number is the third field of 4 bytes, 8 bytes in. Token 2
            // is the second "the", at byte position 20.
            f.Seek(TTokenFileStream::PlaceOf(2) + 8);  // the second "the"'s text
            f.WriteInt32(number);
            // Closed before the handler opens the file, so that the changed number is on disk.
            f.Close();
        }
        auto h = open(kIndexRead);
        // The damage does not stop the loading. It shows in the jump alone, which keeps its byte
        // position and has -1 as its text.
        ASSERT_TRUE(h->LoadedTheFiles());
        EXPECT_EQ(h->AllContextsOf(u"the"), (TIndexJumpList{{0, 0}, {-1, 20}}));
        TIndexJumpList jumps;
        h->AddListOfAllContextsTo(u"the", jumps);
        EXPECT_EQ(jumps, (TIndexJumpList{{0, 0}, {-1, 20}}));
        // The export meets the same token and has to finish as well.
        EXPECT_TRUE(h->ExportData(fs::path(dir.File("export.txt")).u16string(), 0, u"the"));
    }
}

}  // namespace
