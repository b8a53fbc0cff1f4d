/*
 * Reads small files through the buffer processor into a word tree, walks the tree into a word list
 * and compares the rows with counts worked out by hand. The fixture owns the files, the tag
 * handler, the list's holder and the tree; a test changes settings first, then makes the tree,
 * reads and walks. Two tests compare two roads to one result: table-driven upper-casing against
 * the general routine, and a text read in chunks against the same text fed to a tree directly.
 * Failed and cancelled readings are followed through to the answer of the walk.
 */
#include "wordlist_stuff/wordlist_buffer_processor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "foundation/text_reading/buffer_char_routines.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/text/char_kind_table.h"
#include "platform/text/char_kinds.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_settings.h"
#include "wordlist_tree_testlib.h"

namespace {
using namespace Wordlist_tree_test;

class WordlistBufferProcessorTest : public ::testing::Test {
protected:
    WordlistBufferProcessorTest() : tags(0x0409, 1252) {}

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = env.temp.File(name);
        // Binary mode keeps the bytes as given, which the size checks rely on. The unnamed stream
        // closes at the end of the statement, so the file is complete before its path is used.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Reads the files as texts 1, 2, ... of one list; answers the readings' answers.
    std::vector<int32_t> ReadAll(const std::vector<std::string>& paths) {
        std::vector<int32_t> answers;
        for (size_t i = 0; i < paths.size(); ++i) {
            TChosenFileDetailsFullRec d;
            // Splits the path after its last slash, so the folder keeps the slash. Without one,
            // rfind gives npos, adding 1 wraps to 0, and the whole path becomes the file name.
            const size_t slash = paths[i].rfind('/');
            d.folder = Utf8ToU16(paths[i].substr(0, slash + 1));
            d.filename = Utf8ToU16(paths[i].substr(slash + 1));
            answers.push_back(Wordlist_buffer_processor::ReadOneText(
                holder, *tree, tags, d, static_cast<int32_t>(i), 0, false, bytesDone));
        }
        return answers;
    }

    // Ends the reading phase by turning the tree into list rows, and answers the frequency and
    // number of texts for each word. It expects the walk to succeed, so tests of failed readings
    // call the walk themselves.
    std::map<std::string, std::pair<int32_t, int32_t>> Walked() {
        EXPECT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
        std::map<std::string, std::pair<int32_t, int32_t>> m;
        for (const auto& [k, v] : Rows(holder.list)) m[k] = {v.freq, v.n_texts};
        return m;
    }

    TEnvironmentGuard env;
    TTextTagHandler tags;
    TTreeTestHolder holder;
    std::unique_ptr<TWordlistTree> tree;
    int64_t bytesDone = 0;
};

// An 8-bit chunk upper-cased through the byte table (sixteen ASCII bytes at a time where
// the code page allows) gives the text and kinds of the capitalising routine run over it:
// ASCII and other bytes, blocks and tails, tag and marker kinds.
TEST(WordlistUpperCasing, TheTableGivesWhatCapitalisingGives) {
    // Turkish is the case where ASCII is not plain: its small i becomes a dotted capital I, which
    // is no ASCII letter, so the fast road would give wrong text there.
    const struct {
        int32_t codePage, lcid;
        bool asciiPlain;  // whether the sixteen-byte road is taken
    } cases[] = {{1252, 1033, true}, {1251, 1049, true}, {1254, 1055, false}};
    // A fixed seed, so a failing round can be repeated.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> any(0, 255), ascii(0x20, 0x7F), kind(0, 15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        const Wordlist_buffer_processor::TUpperBytes& up =
            Wordlist_buffer_processor::UpperBytes(c.codePage, c.lcid);
        EXPECT_EQ(up.asciiPlain, c.asciiPlain);
        for (int round = 0; round < 200; ++round) {
            // Lengths run from 0 to 69, which covers empty text, short tails and up to four full
            // blocks with a rest. As 70 is no multiple of 3, a length meets another kind of text
            // when it returns: 33 comes in rounds 33, 103 and 173, with remainders 0, 1 and 2.
            const int32_t n = round % 70;
            std::vector<uint8_t> text(static_cast<size_t>(n));
            for (uint8_t& b : text)
                b = static_cast<uint8_t>(round % 3 == 0 ? any(rng) : ascii(rng));
            // One byte above ASCII in the middle of plain text makes the routine leave the
            // sixteen-byte road and find its way back.
            if (round % 3 == 1 && n > 20) text[static_cast<size_t>(n / 2)] = 0xE9;
            std::vector<uint16_t> kinds(text.size());
            Char_kinds::FillKindsAnsi(c.codePage, text.data(), text.size(), kinds.data());
            // About three kinds in sixteen are overwritten, so that ignored characters, markers
            // and sentence ends fall at random places, also inside blocks.
            for (uint16_t& k : kinds) {
                const int r = kind(rng);
                if (r == 0) k = Char_kinds::kIgnored;
                if (r == 1) k = Char_kinds::kIgnored + 2;
                if (r == 2) k = Char_kinds::kSentenceEnd;
            }
            // Copies are taken first, since both routines change their text and kinds in place.
            std::vector<uint8_t> wantText = text;
            std::vector<uint16_t> wantKinds = kinds;
            My_string_functions::Capitalise(reinterpret_cast<char*>(wantText.data()),
                                            wantKinds.data(), n, c.lcid, c.codePage);
            Wordlist_buffer_processor::UpperCaseChunk(text.data(), kinds.data(), n, up);
            ASSERT_EQ(text, wantText) << "round " << round;
            ASSERT_EQ(kinds, wantKinds) << "round " << round;
        }
    }
}

TEST_F(WordlistBufferProcessorTest, TwoTextsIntoOneList) {
    tree = holder.MakeTree();
    const auto answers =
        ReadAll({Write("a.txt", "The cat and the hat.\n"), Write("b.txt", "A cat, a dog.\n")});
    // One answer of 1 for each text read.
    EXPECT_EQ(answers, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(bytesDone, 21 + 14);
    // The overall figures add up over the texts, 5 + 4 running words, while the temporary ones
    // start again with each text and hold the 4 of the second.
    EXPECT_EQ(tree->fOverall_Stats.file_size, 35u);
    EXPECT_EQ(tree->fOverall_Stats.words_counted, 9);  // running words of both texts
    EXPECT_EQ(tree->ftemp_stats.words_counted, 4);     // of the last text
    EXPECT_EQ(holder.filesHandled, 2);
    // Not case sensitive (the default): the words are upper-cased.
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {
        {"|A", {2, 1}},   {"|AND", {1, 1}}, {"|CAT", {2, 2}},
        {"|DOG", {1, 1}}, {"|HAT", {1, 1}}, {"|THE", {2, 1}}};
    EXPECT_EQ(Walked(), want);
}

TEST_F(WordlistBufferProcessorTest, CaseSensitiveListsKeepTheCase) {
    // Set before the tree is made, so that the tree is built with it. The three spellings then
    // stay three rows instead of one THE with a frequency of 3.
    holder.wordlistSettings.Set<uint8_t>(Wordlist_settings::kCaseSensitive, 1);
    tree = holder.MakeTree();
    ReadAll({Write("a.txt", "The the THE\n")});
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {
        {"|THE", {1, 1}}, {"|The", {1, 1}}, {"|the", {1, 1}}};
    EXPECT_EQ(Walked(), want);
}

TEST_F(WordlistBufferProcessorTest, Utf8TextTurnsListAndTreeUtf16) {
    tree = holder.MakeTree();
    // The first text is plain ASCII, so its words are already in the tree when the second needs
    // wider characters. They must survive the change, and the accented letters must still be
    // upper-cased.
    ReadAll({Write("a.txt", "plain ascii\n"),
             Write("b.txt", "caf\xC3\xA9 na\xC3\xAFve caf\xC3\xA9\n")});
    EXPECT_TRUE(tree->TreeInUnicode());
    EXPECT_TRUE(holder.list.IsTextFormatUnicode());
    EXPECT_TRUE(holder.notedUnicode);
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {
        {"|ASCII", {1, 1}}, {"|CAF\u00c9", {2, 1}}, {"|NA\u00cfVE", {1, 1}}, {"|PLAIN", {1, 1}}};
    EXPECT_EQ(Walked(), want);
}

TEST_F(WordlistBufferProcessorTest, IgnoredTagsAreBlankedOrMarkedByTagTreatment) {
    holder.textSettings.SetIgnoreTagPair(0, u'<', u'>');
    // The tag pair is given twice, to the holder's settings and to the tag handler, because the
    // reading is passed its own handler.
    tags.fUnwantedTags.switch_on[0] = u'<';
    tags.fUnwantedTags.switch_off[0] = u'>';
    for (int32_t treatment : {0, 1}) {
        SCOPED_TRACE(treatment);
        // The holder serves both rounds, so the rows of the first must go, and the new tree is
        // made after the treatment is set. Both treatments must give the same words.
        holder.list.Clear();
        holder.SetTagTreatment(treatment);
        tree = holder.MakeTree();
        // A tag ends the word before it, with a blank after it or without.
        ReadAll({Write("a.txt",
                       "<b>the</b> cat Ham<i>let</i><w>The</w><w>cat</w> "
                       "alpha</td><td>beta line<br>Next\n")});
        // Ham<i>let</i> gives HAM and LET, not HAMLET, and alpha and beta are parted by tags
        // alone. Nothing from inside the brackets, such as td or br, becomes a word.
        const std::map<std::string, std::pair<int32_t, int32_t>> want = {
            {"|ALPHA", {1, 1}}, {"|BETA", {1, 1}}, {"|CAT", {2, 1}},  {"|HAM", {1, 1}},
            {"|LET", {1, 1}},   {"|LINE", {1, 1}}, {"|NEXT", {1, 1}}, {"|THE", {2, 1}}};
        EXPECT_EQ(Walked(), want);
    }
}

// A text read in several chunks gives the list that one chunk of it gives the tree,
// dispersion included.
TEST_F(WordlistBufferProcessorTest, ChunkedTextGivesTheListOfOneChunk) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> len(1, 6), letter(0, 3);
    std::string text;
    while (text.size() < 2u * 1024 * 1024 + 100000) {  // two chunks
        // Words of one to six letters from A to D: at most 5460 different ones, so they recur
        // across the chunks. They are capitals already, because the text fed directly below skips
        // the upper-casing of the buffer processor.
        for (int i = len(rng); i > 0; --i) text.push_back(static_cast<char>('A' + letter(rng)));
        text.push_back(len(rng) == 1 ? '\n' : ' ');
    }
    // Three parts for the dispersion, given by their end positions; the last is the length of the
    // text.
    const std::vector<int64_t> divisions = {int64_t(text.size() / 3), int64_t(2 * text.size() / 3),
                                            int64_t(text.size())};
    tree = holder.MakeTree(divisions);
    ASSERT_EQ(ReadAll({Write("big.txt", text)}), (std::vector<int32_t>{1}));
    ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
    const auto read = Rows(holder.list);

    TTreeTestHolder direct;
    auto t = direct.MakeTree(divisions);
    t->StartText(1);
    auto chunk = AnsiChunk(text);
    Feed(*t, chunk);
    t->FinishText(true);
    ASSERT_EQ(t->WalkIntoWordList(), TWordlistWalkResult::Made);
    EXPECT_EQ(read, Rows(direct.list));
    // Equal rows could still hide a word split or lost at the chunk border if the totals differed,
    // so the running words are compared too.
    EXPECT_EQ(holder.runningWords, direct.runningWords);
}

TEST_F(WordlistBufferProcessorTest, UnreadableOrCancelledTextsAreReported) {
    tree = holder.MakeTree();
    const auto answers = ReadAll({env.temp.File("missing.txt"), Write("empty.txt", "")});
    // A missing and an empty file both count as failed texts, and with no text read the walk makes
    // no list.
    EXPECT_EQ(answers, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(tree->TextsFailed(), 2);
    EXPECT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::NoTextRead);

    tree = holder.MakeTree();
    My_types_mini::global_cancel_state = 2;
    const auto cancelled = ReadAll({Write("a.txt", "one two\n")});
    // Reset before the walk, which must still answer Cancelled: the tree itself remembers that a
    // reading was broken off.
    My_types_mini::global_cancel_state = 0;
    EXPECT_EQ(cancelled, (std::vector<int32_t>{0}));
    EXPECT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Cancelled);
    EXPECT_EQ(holder.list.Count(), 0);
}

}  // namespace
