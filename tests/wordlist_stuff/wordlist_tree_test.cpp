/*
 * Feeds hand-made chunks of text to a word tree, walks the tree into the holder's list and
 * compares rows and counters with figures written out or counted beside it. The usual order is:
 * tree made, text started, its chunks fed, text finished and, after the last text, the walk, which
 * empties the tree. The holder keeps the settings, the list and the running-word count from one
 * tree to the next, so a test that makes several trees resets what it reuses. Row keys are prefix,
 * bar and word, with frequency and number of texts behind them.
 */
#include "wordlist_stuff/wordlist_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/text/char_kinds.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "wordlist_tree_testlib.h"

namespace {
using namespace Wordlist_tree_test;

using Rowmap = std::map<std::string, TRowFigures>;

// Rows without their dispersion, for comparing figures that do not involve it.
std::map<std::string, std::pair<int32_t, int32_t>> Counts(TVMWordList& list) {
    std::map<std::string, std::pair<int32_t, int32_t>> m;
    for (const auto& [k, v] : Rows(list)) m[k] = {v.freq, v.n_texts};
    return m;
}

class WordlistTreeTest : public ::testing::Test {
protected:
    // One text made of one UTF-16 chunk, walked into the list.
    std::map<std::string, std::pair<int32_t, int32_t>> OneText(const std::string& text) {
        // The list is not cleared here, so a second call in one test needs the rows and the
        // running count reset first. The tree is left in place for its counters to be read.
        tree = holder.MakeTree();
        tree->StartText(1);
        auto c = Utf16Chunk(text);
        Feed(*tree, c);
        tree->FinishText(true);
        // A fatal ASSERT cannot stand in a function that returns a value, so a failed walk is
        // noted and the rows are compared all the same.
        EXPECT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
        return Counts(holder.list);
    }

    TEnvironmentGuard env;
    TTreeTestHolder holder;
    // Declared after the holder, so the tree is destroyed before the holder it reports to.
    std::unique_ptr<TWordlistTree> tree;
};

TEST_F(WordlistTreeTest, TypesCountsAndWordLengths) {
    tree = holder.MakeTree();
    tree->StartText(1);
    auto c = Utf16Chunk("the cat saw the cat, and the dog");
    Feed(*tree, c);
    // The 8 words make 5 types, and all of them have 3 letters, so length 3 takes the whole count.
    EXPECT_EQ(holder.runningWords, 8);
    EXPECT_EQ(tree->Clearables.wd_contagems[0], 8);
    EXPECT_EQ(tree->Clearables.this_files_entries, 5);
    EXPECT_EQ(tree->ftemp_stats.word_lengths[3], 8);
    EXPECT_EQ(tree->fOverall_Stats.types, 5);
    tree->FinishText(true);
    ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {
        {"|and", {1, 1}}, {"|cat", {2, 1}}, {"|dog", {1, 1}}, {"|saw", {1, 1}}, {"|the", {3, 1}}};
    EXPECT_EQ(Counts(holder.list), want);
    EXPECT_EQ(tree->RowsMade(), 5);
    EXPECT_EQ(tree->Count(), 0);  // the walk leaves an empty tree
}

TEST_F(WordlistTreeTest, NumbersBecomeHashUnlessIncluded) {
    const std::string text = "in 1999 we had 3 cats2";
    {
        SCOPED_TRACE("numbers excluded");
        // A word with a digit in it counts as a number, so 1999, 3 and cats2 fall into one # row.
        // They still count as running words, 3 + 3 = 6, but not in the text's own word count, nor
        // as words of one letter.
        const std::map<std::string, std::pair<int32_t, int32_t>> want = {
            {"|#", {3, 1}}, {"|had", {1, 1}}, {"|in", {1, 1}}, {"|we", {1, 1}}};
        EXPECT_EQ(OneText(text), want);
        EXPECT_EQ(tree->Clearables.numbers_removed_count, 3);
        EXPECT_EQ(tree->Clearables.wd_contagems[0], 3);  // "#" is no word of the text
        EXPECT_EQ(holder.runningWords, 6);
        EXPECT_EQ(tree->ftemp_stats.word_lengths[1], 0);
    }
    holder.list.Clear();
    holder.runningWords = 0;
    holder.SetNumbersIncluded(true);
    {
        SCOPED_TRACE("numbers included");
        const std::map<std::string, std::pair<int32_t, int32_t>> want = {
            {"|1999", {1, 1}}, {"|3", {1, 1}},  {"|cats2", {1, 1}},
            {"|had", {1, 1}},  {"|in", {1, 1}}, {"|we", {1, 1}}};
        EXPECT_EQ(OneText(text), want);
        EXPECT_EQ(tree->Clearables.numbers_removed_count, 0);
        EXPECT_EQ(tree->Clearables.wd_contagems[0], 6);
    }
}

// Runs of letters are crossed eight kinds at a time: what ends or goes on with a word
// after a long run (a digit, a mark, an ignored tag, a symbol of no class, the chunk's
// end) is still seen at every place in and after a block of eight.
TEST_F(WordlistTreeTest, LongRunsOfLettersAndWhatComesAfterThem) {
    for (int32_t run = 6; run <= 18; ++run) {
        SCOPED_TRACE(run);
        const std::string letters = std::string(size_t(run), 'q');
        // "q...q7": a removed number; "q...q<b>x": the tag ends the word; "q...q~y": a
        // symbol of no class goes on with it; "q...q|": a sentence end ends it; the last
        // word runs to the chunk's end.
        auto chunk = Utf16Chunk(letters + "7 " + letters + "<b>x " + letters + "~y " + letters +
                                "| " + letters);
        chunk.Ignore("<b>");
        chunk.Tag("~", Char_kinds::kDefined);
        chunk.Mark("|", 15);
        for (bool wide : {true, false}) {
            SCOPED_TRACE(wide);
            holder.list.Clear();
            holder.runningWords = 0;
            tree = holder.MakeTree();
            tree->StartText(1);
            if (wide) {
                Feed(*tree, chunk);
            } else {
                // The same text one byte wide: it is all ASCII, so the units narrow without loss,
                // and the kinds, one for each unit, serve both widths.
                TWordChunk<char> narrow;
                narrow.text.assign(chunk.text.begin(), chunk.text.end());
                narrow.kinds = chunk.kinds;
                Feed(*tree, narrow);
            }
            tree->FinishText(true);
            ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
            // Six words go in: the one with a digit turns into #, three plain runs share a row,
            // and x and the run with ~y have one each.
            const std::map<std::string, std::pair<int32_t, int32_t>> want = {
                {"|#", {1, 1}},
                {"|" + letters, {3, 1}},
                {"|" + letters + "~y", {1, 1}},
                {"|x", {1, 1}}};
            EXPECT_EQ(Counts(holder.list), want);
            EXPECT_EQ(holder.runningWords, 6);
            EXPECT_EQ(tree->ftemp_stats.sentences.count, 1);
        }
    }
}

TEST_F(WordlistTreeTest, LengthRules) {
    const std::string sixty(60, 'x');
    struct Case {
        const char* name;
        int16_t minLen, maxLen;
        bool exact;
        std::string text;
        std::map<std::string, std::pair<int32_t, int32_t>> rows;
        int32_t running;
    };
    // The plus takes a place of its own, so a maximum of 50 leaves 49 letters and one of 2 leaves
    // a single letter, abc becoming a+. A maximum of 0 sets no limit, and words under the minimum
    // are left out of the running count as well: the and cat make 2.
    const Case cases[] = {
        {"cut to 49 and a plus",
         0,
         50,
         false,
         sixty + " ab",
         {{"|" + std::string(49, 'x') + "+", {1, 1}}, {"|ab", {1, 1}}},
         2},
        {"exact lengths keep the word", 0, 50, true, sixty, {{"|" + sixty, {1, 1}}}, 1},
        {"a maximum of 1 counts as 2", 0, 1, false, "abc a", {{"|a+", {1, 1}}, {"|a", {1, 1}}}, 2},
        {"short words are not counted",
         3,
         0,
         false,
         "a an the cat",
         {{"|the", {1, 1}}, {"|cat", {1, 1}}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder.list.Clear();
        holder.runningWords = 0;
        holder.SetMinWordLength(c.minLen);
        holder.SetMaxWordLength(c.maxLen);
        holder.SetExactWordLengths(c.exact);
        EXPECT_EQ(OneText(c.text), c.rows);
        EXPECT_EQ(holder.runningWords, c.running);
        EXPECT_EQ(tree->Clearables.wd_contagems[0], c.running);
    }
    // The cut word counts at the maximum length; a longer exact word is not counted.
    holder.list.Clear();
    holder.SetExactWordLengths(false);
    holder.SetMinWordLength(0);
    holder.SetMaxWordLength(50);
    OneText(sixty);
    EXPECT_EQ(tree->ftemp_stats.word_lengths[50], 1);
}

TEST_F(WordlistTreeTest, EightBitChunksFollowTheSameRules) {
    holder.SetMaxWordLength(4);
    tree = holder.MakeTree();
    tree->StartText(1);
    auto c = AnsiChunk("caf\xE9 caf\xE9 abcdefg 42");
    Feed(*tree, c);
    tree->FinishText(true);
    ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
    // No UTF-16 chunk has come in, so the list stays 8-bit; the accented byte is turned into UTF-8
    // when the rows are read for the comparison.
    EXPECT_FALSE(holder.list.IsTextFormatUnicode());
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {
        {"|#", {1, 1}}, {"|abc+", {1, 1}}, {"|caf\u00e9", {2, 1}}};
    EXPECT_EQ(Counts(holder.list), want);
}

TEST_F(WordlistTreeTest, TagTreatments) {
    // Kept tags <NN1> (tag 1) and <VV0> (tag 2) stand before their words.
    struct Case {
        int32_t treatment;
        std::map<std::string, std::pair<int32_t, int32_t>> rows;
    };
    // 0 drops the tags, 1 makes each the prefix of its word, 2 counts the tags in place of the
    // words, and 3 is like 1 but leaves out words without a tag. So walk has a row under 0 and 1
    // alone.
    const Case cases[] = {
        {0, {{"|run", {2, 1}}, {"|walk", {1, 1}}}},
        {1, {{"<NN1>|run", {1, 1}}, {"<VV0>|run", {1, 1}}, {"|walk", {1, 1}}}},
        {2, {{"|<NN1>", {1, 1}}, {"|<VV0>", {1, 1}}}},
        {3, {{"<NN1>|run", {1, 1}}, {"<VV0>|run", {1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treatment);
        holder.list.Clear();
        holder.runningWords = 0;
        holder.SetTagTreatment(c.treatment);
        tree = holder.MakeTree();
        tree->StartText(1);
        auto chunk = Utf16Chunk("<NN1>run <VV0>run walk");
        chunk.Tag("<NN1>", 0x0801).Tag("<VV0>", 0x0802);
        Feed(*tree, chunk);
        tree->FinishText(true);
        EXPECT_TRUE(tree->ATextHasTags);
        EXPECT_TRUE(tree->has_affixes);
        EXPECT_EQ(holder.runningWords, 3);
        EXPECT_EQ(tree->ftemp_stats.word_lengths[3], 2);  // the tag is no part of the length
        ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
        EXPECT_EQ(Counts(holder.list), c.rows);
    }
}

TEST_F(WordlistTreeTest, KnownTagsShowTheirDisplayFormAndColour) {
    TTextTagHandler tags(0x0409, 1252);
    tags.CharSize = 2;
    TextTagRec t;
    t.FromSwapFile.tag = u"<noun>";
    t.FromSwapFile.foreground_colour = 0x123456;
    // Tag 1 is the first entry of this array, so house is shown with the handler's form of the
    // tag. Tag 5 has no entry and keeps the form it has in the text.
    tags.ArrayOfTagfileTags.push_back(t);
    holder.tagHandler = &tags;
    holder.SetTagTreatment(1);
    tree = holder.MakeTree();
    tree->StartText(1);
    auto chunk = Utf16Chunk("<n>house <n>house <x>tree");
    chunk.Tag("<n>", 0x0801).Tag("<x>", 0x0805);  // tag 5 is not known to the handler
    Feed(*tree, chunk);
    tree->FinishText(true);
    ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {{"<noun>|house", {2, 1}},
                                                                     {"<x>|tree", {1, 1}}};
    EXPECT_EQ(Counts(holder.list), want);
    for (int32_t i = 0; i < holder.list.Count(); ++i) {
        // The rows are told apart by their word, which spares the test from relying on their
        // order.
        const bool known = holder.list.WordlistEntry(i)->data.w.View() == u"house";
        EXPECT_EQ(holder.list.GetACategoryString(i, TVMWordList::kColSet), known ? u"<noun>" : u"");
        EXPECT_EQ(holder.list.GetACategoryColour(i, TVMWordList::kColSet), known ? 0x123456u : 0u);
    }
}

TEST_F(WordlistTreeTest, ATagEndsAWordAndATranslatedEntitysTailStaysInIt) {
    auto chunk = Utf16Chunk(
        "caf&eacute;s r&eacute;sum&eacute; Ham<b>let <w>The</w><w>cat</w> alpha</td><td>beta "
        "line<br>Next");
    TTextTagHandler tags(1033, 1252);
    TTagsToTranslateList entities(1033, 1252);
    // The translated letter is given the kind of an ordinary letter, taken from the c, so that it
    // goes on with the word instead of ending it.
    entities.AddTag({u'\u00e9', chunk.kinds[chunk.text.find(u'c')], u"&eacute;"});
    tags.SetTranslationTags(entities);
    // Works on the chunk's own buffers, so it has to run before the chunk is fed; the entity and
    // the letters on both sides of it then belong to one word.
    tags.CheckBufferForTranslationTags(chunk.text.data(), chunk.kinds.data(), chunk.n());
    // These tags are marked as ignored, yet they still end the word before them: alpha and beta
    // have no blank between them and make two rows.
    for (const char* t : {"<b>", "<w>", "</w>", "</td>", "<td>", "<br>"}) chunk.Ignore(t);
    holder.tagHandler = &tags;
    tree = holder.MakeTree();
    tree->StartText(1);
    Feed(*tree, chunk);
    tree->FinishText(true);
    holder.tagHandler = nullptr;
    ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
    std::map<std::string, std::pair<int32_t, int32_t>> want;
    for (const char* w : {"caf\u00e9s", "r\u00e9sum\u00e9", "Ham", "let", "The", "cat", "alpha",
                          "beta", "line", "Next"})
        want[std::string("|") + w] = {1, 1};
    EXPECT_EQ(Counts(holder.list), want);
    EXPECT_EQ(holder.runningWords, 10);
}

TEST_F(WordlistTreeTest, NumberOfTextsAndTextLimits) {
    // Both texts go through one tree, so the is found 3 times in 2 texts, while cat and dog are in
    // one text each and drop out when the minimum is 2.
    for (int16_t minTexts : {0, 2}) {
        SCOPED_TRACE(minTexts);
        holder.list.Clear();
        holder.SetMinTexts(minTexts);
        tree = holder.MakeTree();
        const char* texts[] = {"the cat the", "the dog"};
        for (int32_t t = 0; t < 2; ++t) {
            tree->StartText(t + 1);
            auto c = Utf16Chunk(texts[t]);
            Feed(*tree, c);
            // The word the is already in the tree when the second text starts, but it counts as
            // new to that text along with dog.
            EXPECT_EQ(tree->Clearables.this_files_entries, 2);  // new types of this text
            tree->FinishText(true);
        }
        ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
        std::map<std::string, std::pair<int32_t, int32_t>> want = {{"|the", {3, 2}}};
        if (minTexts == 0) want.insert({{"|cat", {1, 1}}, {"|dog", {1, 1}}});
        EXPECT_EQ(Counts(holder.list), want);
    }
}

TEST_F(WordlistTreeTest, FrequencyLimits) {
    holder.SetMinFrequency(2);
    holder.SetMaxFrequency(3);
    // Both limits are inclusive: of the frequencies 1, 2, 3 and 4, those of 2 and 3 stay.
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {{"|b", {2, 1}},
                                                                     {"|c", {3, 1}}};
    EXPECT_EQ(OneText("a b b c c c d d d d"), want);
}

TEST_F(WordlistTreeTest, SentenceParagraphAndHeadingLengths) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<std::string, int32_t>> marks;
        int32_t unit;  // 0 sentences, 2 headings
        int32_t count;
        float mean;
        float sumOfSquares;
    };
    // Spread is checked as a sum of squared deviations: lengths 3 and 2 have mean 2.5 and give
    // 0.25 + 0.25 = 0.5, and paragraphs of 1 and 3 words have mean 2 and give 1 + 1 = 2.
    const Case cases[] = {
        // Without end marks a start closes the sentence before it; the last stays open.
        {"starts only", "<s>a b c <s>d e <s>f", {{"<s>", 14}}, 0, 2, 2.5f, 0.5f},
        // With end marks only the ends close; words between sentences are in none.
        {"explicit ends",
         "<s>a b c</s> x y <s>d e</s>",
         {{"</s>", 15}, {"<s>", 14}},
         0,
         2,
         2.5f,
         0.5f},
        // A sentence end inside a heading closed by its end mark closes no sentence.
        {"heading holds sentences back",
         "<h>one two<e></h> <s>a b<e>",
         {{"<h>", 18}, {"</h>", 19}, {"<e>", 15}, {"<s>", 14}},
         0,
         1,
         2.0f,
         0.0f},
        {"heading length",
         "<h>one two<e></h> <s>a b<e>",
         {{"<h>", 18}, {"</h>", 19}, {"<e>", 15}, {"<s>", 14}},
         2,
         1,
         2.0f,
         0.0f},
        {"paragraph starts", "<p>a <p>b c d <p>e f", {{"<p>", 16}}, 1, 2, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree = holder.MakeTree();
        tree->StartText(1);
        auto chunk = Utf16Chunk(c.text);
        std::array<int32_t, 8> found{};
        for (const auto& [what, m] : c.marks) {
            chunk.Mark(what, m);
            ++found[static_cast<size_t>(m - 14)];
        }
        // Set before the chunk is fed, because whether the text has end marks decides if a start
        // closes the unit before it.
        tree->SetArrayOfTagsFound(found);
        Feed(*tree, chunk);
        const Maths_routines::StatsTriplet units[] = {
            tree->ftemp_stats.sentences, tree->ftemp_stats.paragraphs, tree->ftemp_stats.headings};
        const Maths_routines::StatsTriplet& t = units[c.unit];
        EXPECT_EQ(t.count, c.count);
        EXPECT_FLOAT_EQ(t.mean, c.mean);
        EXPECT_FLOAT_EQ(t.spread, c.sumOfSquares);
        const Maths_routines::StatsTriplet overall[] = {tree->fOverall_Stats.sentences,
                                                        tree->fOverall_Stats.paragraphs,
                                                        tree->fOverall_Stats.headings};
        EXPECT_EQ(overall[c.unit].count, c.count);
    }
}

TEST_F(WordlistTreeTest, RatioWindows) {
    holder.SetTokenLimit(4);
    tree = holder.MakeTree();
    tree->StartText(1);
    // Windows "a b a c" (3 types) and "a d a d" (2: a was seen before the window only).
    auto c = Utf16Chunk("a b a c a d a d e f");
    // Ten words fill two windows of 4; e and f are left over and count in neither. The mean of 3
    // and 2 is 2.5, with squared deviations of 0.25 each.
    Feed(*tree, c);
    EXPECT_EQ(tree->ftemp_stats.sttr_windows, 2);
    EXPECT_FLOAT_EQ(tree->ftemp_stats.sttr_mean, 2.5f);
    EXPECT_FLOAT_EQ(tree->ftemp_stats.sttr_spread, 0.5f);
    EXPECT_EQ(tree->fOverall_Stats.sttr_windows, 2);
    // A second text shorter than a window adds nothing.
    tree->ftemp_stats = TOne_text_stats_rec();
    // The record was replaced, so its window length is set again to match the limit of 4.
    tree->ftemp_stats.sttr_basis = 4;
    tree->StartText(2);
    auto d = Utf16Chunk("a b c");
    Feed(*tree, d);
    // The e and f left from the first text do not carry over; with a, b and c they would have
    // filled a window.
    EXPECT_EQ(tree->ftemp_stats.sttr_windows, 0);
    EXPECT_FLOAT_EQ(tree->ftemp_stats.sttr_mean, 0);
    EXPECT_EQ(tree->fOverall_Stats.sttr_windows, 2);
}

// A text cut into several chunks gives what it gives as one chunk: rows, dispersion,
// word lengths, running words, unit lengths and ratio windows.
TEST_F(WordlistTreeTest, SeveralChunksGiveTheSameListAsOne) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "<s>the w" + std::to_string(i % 7) + " cat" + (i % 3 ? " sat" : "") + " 12 </s> ";
    }
    // Runs the whole text through a holder and tree of its own, cut at the given places, and
    // returns all the figures to compare as one tuple. An empty list of cuts gives the single
    // chunk.
    auto run = [&](const std::vector<size_t>& cuts) {
        TTreeTestHolder h;
        h.SetTokenLimit(5);
        auto t = h.MakeTree({200, 400, 600, 800, 1000, 1200, 1400, 1600});
        t->StartText(1);
        auto whole = Utf16Chunk(text);
        whole.Mark("<s>", 14).Mark("</s>", 15);
        size_t from = 0;
        for (size_t i = 0; i <= cuts.size(); ++i) {
            const size_t to = i < cuts.size() ? cuts[i] : whole.text.size();
            TWordChunk<char16_t> part;
            part.text = whole.text.substr(from, to - from);
            part.kinds.assign(whole.kinds.begin() + static_cast<long>(from),
                              whole.kinds.begin() + static_cast<long>(to));
            // Each part reports the marks it holds itself: 0x0E in the low byte is 14, a sentence
            // start, and 0x0F is 15, a sentence end.
            std::array<int32_t, 8> found{};
            for (uint16_t k : part.kinds) {
                if (k == 0x880E) ++found[0];
                if (k == 0x880F) ++found[1];
            }
            t->SetArrayOfTagsFound(found);
            // The offset is in bytes, two for each UTF-16 unit, so that words fall into the same
            // divisions as in the uncut text.
            Feed(*t, part, static_cast<int64_t>(2 * from));
            from = to;
        }
        t->FinishText(true);
        const auto stats = t->ftemp_stats;
        const int32_t running = h.runningWords;
        EXPECT_EQ(t->WalkIntoWordList(), TWordlistWalkResult::Made);
        return std::make_tuple(Rows(h.list), running, stats.word_lengths, stats.sentences.count,
                               stats.sentences.mean, stats.sttr_windows, stats.sttr_mean);
    };
    const auto one = run({});
    // Cuts at blanks, as the buffer processor cuts its chunks.
    std::vector<size_t> cuts;
    // Each cut is just after a blank, so no word or mark is split, though a sentence or a ratio
    // window may be. The search starts at 300 and goes on 250 further each time, which gives three
    // cuts in a text of 984 characters.
    for (size_t at = text.find(' ', 300); at != std::string::npos && cuts.size() < 3;
         at = text.find(' ', at + 250)) {
        cuts.push_back(at + 1);
    }
    ASSERT_EQ(cuts.size(), 3u);
    EXPECT_EQ(run(cuts), one);
    // Guards against two equal but empty results; the text has 40 sentences.
    EXPECT_GT(std::get<3>(one), 30);
}

TEST_F(WordlistTreeTest, DispersionOverByteDivisions) {
    tree = holder.MakeTree({10, 20});
    tree->StartText(1);
    auto c = Utf16Chunk("even odd even");  // UTF-16: "odd" at byte 10, second "even" at 18
    Feed(*tree, c);
    tree->FinishText(true);
    ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
    const Rowmap rows = Rows(holder.list);
    // even has one hit in each division, odd has its single hit in the second, and hits in one
    // division alone give 0.
    EXPECT_GT(rows.at("|even").dispersion, 0.0f);
    EXPECT_FLOAT_EQ(rows.at("|odd").dispersion, 0.0f);
}

// Hits per division, kept in the record for a few divisions and beside it for more, and
// in the type index while a type is there: they come out the same across the index's
// growth and its rebuilding when the tree turns UTF-16.
TEST_F(WordlistTreeTest, DivisionCountsFewOrManyAcrossTheIndexsRebuilding) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> pick(0, 799);  // enough types for the index to grow
    std::vector<std::string> words;
    for (int w = 0; w < 3000; ++w) {
        // The first 1500 words draw on up to 800 types to make the index grow; the rest keep to 40
        // types, so old records go on being counted after it is rebuilt.
        const int k = pick(rng) % (w < 1500 ? 800 : 40);
        // The three letters are the digits of k in base 26, lowest first, so each type has its own
        // word: 700 gives yab.
        words.push_back(std::string(1, char('a' + k % 26)) + char('a' + k / 26 % 26) +
                        char('a' + k / 676));
    }
    // Text 1: the first half as an 8-bit chunk; text 2: the rest in UTF-16. Each word
    // and its space are 4 characters.
    std::string first, second;
    for (size_t w = 0; w < words.size(); ++w) (w < 1500 ? first : second) += words[w] + ' ';
    const int64_t firstBytes = int64_t(first.size());
    const int64_t total = firstBytes + 2 * int64_t(second.size());
    for (const int32_t count : {3, 6}) {
        SCOPED_TRACE(count);
        std::vector<int64_t> ends;
        for (int32_t d = 1; d <= count; ++d) ends.push_back(total * d / count);
        std::map<std::string, std::vector<int32_t>> want;
        for (size_t w = 0; w < words.size(); ++w) {
            const int64_t at = w < 1500 ? int64_t(4 * w) : firstBytes + 8 * int64_t(w - 1500);
            std::vector<int32_t>& hits = want["|" + words[w]];
            hits.resize(size_t(count));
            // upper_bound finds the first end beyond the word's start, so a word that starts right
            // on an end belongs to the next division: byte 6000, where the second text begins,
            // goes to index 1 of three.
            ++hits[size_t(std::upper_bound(ends.begin(), ends.end(), at) - ends.begin())];
        }
        holder.list.Clear();
        tree = holder.MakeTree(ends);
        tree->StartText(1);
        auto a = AnsiChunk(first);
        Feed(*tree, a);
        tree->FinishText(true);
        tree->StartText(2);
        // The second text's positions go on from the first one's 6000 bytes; from 0 its words
        // would be counted in the early divisions again.
        tree->file_bytes_done = firstBytes;
        auto u = Utf16Chunk(second);
        Feed(*tree, u);
        tree->FinishText(true);
        ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
        const Rowmap rows = Rows(holder.list);
        ASSERT_EQ(rows.size(), want.size());
        for (const auto& [word, hits] : want) {
            SCOPED_TRACE(word);
            EXPECT_EQ(rows.at(word).freq, std::accumulate(hits.begin(), hits.end(), 0));
            EXPECT_FLOAT_EQ(rows.at(word).dispersion, Maths_routines::DispersionValue(hits));
        }
    }
}

TEST_F(WordlistTreeTest, CancelledOrUnreadRunsLeaveTheListAlone) {
    holder.list.AddWord(u"kept", 1, 1);
    {
        SCOPED_TRACE("cancelled in a chunk");
        tree = holder.MakeTree();
        tree->StartText(1);
        My_types_mini::global_cancel_state = 2;
        auto c = Utf16Chunk("one two three");
        Feed(*tree, c);
        // The cancel state is global, so it is put back at once, before it can stop the next feed.
        My_types_mini::global_cancel_state = 0;
        EXPECT_EQ(holder.runningWords, 1);  // the chunk ended after the current word
        tree->FinishText(false);
        EXPECT_TRUE(tree->Cancelled());
        EXPECT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Cancelled);
    }
    {
        SCOPED_TRACE("cancelled between texts");
        tree = holder.MakeTree();
        tree->StartText(1);
        auto c = Utf16Chunk("one two");
        Feed(*tree, c);
        My_types_mini::global_cancel_state = 1;
        tree->FinishText(true);
        My_types_mini::global_cancel_state = 0;
        EXPECT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Cancelled);
    }
    {
        SCOPED_TRACE("no text read");
        tree = holder.MakeTree();
        tree->StartText(1);
        // false says the text was not read; when no text succeeds the walk makes no rows and
        // reports that apart from a cancel.
        tree->FinishText(false);
        tree->StartText(2);
        tree->FinishText(false);
        EXPECT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::NoTextRead);
    }
    EXPECT_EQ(holder.list.Count(), 1);
}

TEST_F(WordlistTreeTest, SwitchesToUtf16Once) {
    tree = holder.MakeTree();
    EXPECT_FALSE(tree->TreeInUnicode());
    EXPECT_FALSE(holder.list.IsTextFormatUnicode());
    tree->StartText(1);
    auto a = AnsiChunk("caf\xE9 tea");
    Feed(*tree, a);
    tree->FinishText(true);
    tree->StartText(2);
    auto u = Utf16Chunk("caf\u00e9 tea \u03bb\u03cc\u03b3\u03bf\u03c2");
    Feed(*tree, u);
    EXPECT_TRUE(tree->TreeInUnicode());
    EXPECT_TRUE(holder.list.IsTextFormatUnicode());
    tree->FinishText(true);
    tree->StartText(3);
    // Its bytes are widened to match the tree: the accented word and tea each reach 3 in 3 texts
    // instead of starting rows of their own.
    auto b = AnsiChunk("tea caf\xE9");  // an 8-bit text after the switch
    Feed(*tree, b);
    tree->FinishText(true);
    ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
    const std::map<std::string, std::pair<int32_t, int32_t>> want = {
        {"|caf\u00e9", {3, 3}}, {"|tea", {3, 3}}, {"|\u03bb\u03cc\u03b3\u03bf\u03c2", {1, 1}}};
    EXPECT_EQ(Counts(holder.list), want);
}

// Rows walked from an 8-bit tree are converted from the code page when the tree later
// turns UTF-16 (0x8A is S with caron in code page 1252).
TEST_F(WordlistTreeTest, EarlierEightBitRowsAreConvertedWithTheTree) {
    tree = holder.MakeTree();
    tree->StartText(1);
    auto a = AnsiChunk(
        "\x8A"
        "um");
    Feed(*tree, a);
    tree->FinishText(true);
    ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
    tree->Seed_Tree(0x0409);
    tree->StartText(2);
    auto u = Utf16Chunk("tea");
    Feed(*tree, u);
    EXPECT_TRUE(holder.list.IsTextFormatUnicode());
    // No second walk has been made, so the one row is the earlier one, converted when the UTF-16
    // chunk came in.
    ASSERT_EQ(holder.list.Count(), 1);
    EXPECT_EQ(holder.list.WordlistEntry(0)->data.w.View(), u"\u0160um");
}

// The type index in front of the tree agrees with a plain count of the same words,
// across texts, chunks, the switch to UTF-16 and a second list made after a walk.
TEST_F(WordlistTreeTest, TypeIndexAgreesWithAPlainCount) {
    std::mt19937 rng(7);
    // Words of one or two letters out of six recur all the time, while those of up to 20 letters
    // mostly come once, so both repeated and new keys are tried.
    std::uniform_int_distribution<int> len(1, 20), letter(0, 5);  // short and long keys
    tree = holder.MakeTree();
    for (int round = 0; round < 2; ++round) {
        std::map<std::string, std::pair<int32_t, int32_t>> want;
        for (int text = 1; text <= 3; ++text) {
            tree->StartText(text);
            std::map<std::string, bool> inText;
            for (int chunk = 0; chunk < 4; ++chunk) {
                std::string s;
                for (int w = 0; w < 2000; ++w) {
                    std::string word;
                    for (int i = len(rng); i > 0; --i)
                        word.push_back(static_cast<char>('a' + letter(rng)));
                    s += word + ' ';
                    // The plain count: each word adds to the frequency, but its first use in a
                    // text alone adds to the number of texts, which is why inText starts anew with
                    // the text and not with the chunk.
                    auto& [f, n] = want["|" + word];
                    ++f;
                    if (!inText[word]) {
                        inText[word] = true;
                        ++n;
                    }
                }
                // The four chunks of the first text are 8-bit, so the switch falls between texts 1
                // and 2 of the first round; the second round is fed UTF-16 throughout.
                if (round == 0 && text == 1) {
                    auto c = AnsiChunk(s);
                    Feed(*tree, c);
                } else {
                    auto c = Utf16Chunk(s);
                    Feed(*tree, c);
                }
            }
            tree->FinishText(true);
        }
        holder.list.Clear();
        ASSERT_EQ(tree->WalkIntoWordList(), TWordlistWalkResult::Made);
        EXPECT_EQ(Counts(holder.list), want);
        tree->Seed_Tree(0x0409);
    }
}

}  // namespace
