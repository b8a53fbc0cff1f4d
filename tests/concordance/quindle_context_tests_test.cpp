// The context, exclusion and tag-context tests of concordance lines, over real texts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "concordance/quindle_buffer_processor.h"
#include "foundation/text_reading/tag_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

namespace {

struct TTestHolder : TQuindleHolderPart {};

// Each test writes a small text to a scratch file, runs the real buffer processor over it and
// compares the word numbers of the lines that survive. The processor takes its options from
// holder's settings and its words from the item lists, so a test must set both before calling
// run().
class ContextTests : public ::testing::Test {
protected:
    ContextTests() : list(nullptr, 0, 0), handler(1033, 1252) {
        holder.ftextsettings.SetCodePage(1252);
        holder.Concordance = &list;
        holder.fConcSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, 80);
        TConcSettingsBytes s;
        Velbuf::GetConcSaveRec(s);
        s.Set<int32_t>(Conc_settings::kAllowedGap, -1);
        Velbuf::SetConcSaveRec(s);
        setSpans(5, 5);
    }

    void setSpans(uint8_t left, uint8_t right) {
        holder.fConcSettings.Set<uint8_t>(Conc_settings::kContextSpanLeft, left);
        holder.fConcSettings.Set<uint8_t>(Conc_settings::kContextSpanRight, right);
    }
    // The spans are left as they are; a test that needs other ones calls setSpans too. An exactGap
    // of 0 means no fixed position, a negative one counts to the left of the search word and a
    // positive one to the right.
    void setContext(const std::u16string& words, int32_t exactGap = 0, uint8_t stopAt = 0) {
        holder.fConcSettings.Set<uint8_t>(Conc_settings::kContextWordsOn, 1);
        holder.fConcSettings.Set<int32_t>(Conc_settings::kExactGap, exactGap);
        holder.fConcSettings.Set<uint8_t>(Conc_settings::kContextStopAt, stopAt);
        context.Clear();
        context.AddedSearchWords(words);
        context.SetExactPosition(exactGap != 0);
    }

    // The word numbers of the lines made from text for the search words typed.
    std::vector<int32_t> run(const std::string& text, const std::u16string& words) {
        const std::string path = dir.File("text.txt");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the processor opens it.
        std::ofstream(path, std::ios::binary) << text;
        sw = TSearchWordItems(words);
        list.Clear();
        list.SetSearchWordsToSeek(sw.Count());
        TQuindleBufferProcessor p(&holder, &handler, 0.0, u"", 0, Utf8ToU16(path), nullptr, false,
                                  false, false, kListTypeConcordance, &engine, &sw, nullptr, true,
                                  &tagContext, &exclusion, &context);
        EXPECT_EQ(p.RunTheText(0), 1);
        std::vector<int32_t> v;
        for (int32_t i = 0; i < list.Count(); ++i) v.push_back(list.Line(i)->fData.word_num);
        return v;
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    TConcordanceList list;
    TTestHolder holder;
    TTextTagHandler handler;
    TSearchAndDoEngine engine;
    TSearchWordItems sw;
    TContextWordItems context;
    TExclusionWordItems exclusion;
    TTagContextWordItems tagContext;
};

using Lines = std::vector<int32_t>;

// Words count from 1: cat 1, dog 4, cat 6. With left 0 and right 3 only the first cat reaches dog
// (4 - 1 = 3); with left 2 and right 0 only the second does (6 - 4 = 2).
TEST_F(ContextTests, ContextWordWithinTheSpan) {
    struct Case {
        const char* name;
        uint8_t left, right;
        Lines expected;
    };
    // "dog" is R3 of the first "cat" and L2 of the second.
    const Case kCases[] = {
        {"both spans reach", 5, 5, {1, 6}}, {"right span 2", 0, 2, {}}, {"right span 3", 0, 3, {1}},
        {"left span 2", 2, 0, {6}},         {"left span 1", 1, 0, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        setSpans(c.left, c.right);
        setContext(u"dog");
        EXPECT_EQ(run("cat a b dog x cat", u"cat"), c.expected);
    }
}

// The spans stay at 5 and 5, so dog is within reach in every row; a row fails because the gap must
// match in both distance and sign. In "x y cat a dog" the word at gap -2 is x, so dog at R2 does
// not count.
TEST_F(ContextTests, ContextWordAtAnExactGap) {
    struct Case {
        const char* name;
        const char* text;
        int32_t gap;
        bool passes;
    };
    const Case kCases[] = {
        {"R2 at gap 2", "cat a dog", 2, true},
        {"R1 at gap 2", "cat dog a", 2, false},
        {"R3 at gap 2", "cat a b dog", 2, false},
        {"L2 at gap -2", "dog a cat", -2, true},
        {"R2 at gap -2", "x y cat a dog", -2, false},
        // The line ends before R2: nothing stands at the gap.
        {"no R2", "cat dog", 2, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        setContext(u"dog", c.gap);
        EXPECT_EQ(run(c.text, u"cat").size(), c.passes ? 1u : 0u);
    }
}

// In every text cat and dog are at most three words apart, inside the spans of 5, so only the
// barrier can drop the line.
TEST_F(ContextTests, ContextStopsAtTheBarrier) {
    // Punctuation is barrier level 1; a sentence end (marked by the text engine) 2.
    handler.ArrayOfTextMarkers[1].auto_process = true;
    struct Case {
        const char* name;
        const char* text;
        uint8_t stopAt;
        bool passes;
    };
    const Case kCases[] = {
        {"no stop, beyond a sentence end", "The cat sat. The dog ran.", 0, true},
        {"sentence, beyond a sentence end", "The cat sat. The dog ran.", 2, false},
        {"sentence, left beyond it", "The dog ran. The cat sat.", 2, false},
        {"sentence, within it", "The cat and dog ran.", 2, true},
        {"punctuation, beyond a comma", "The cat sat, the dog ran.", 1, false},
        {"sentence, beyond a comma", "The cat sat, the dog ran.", 2, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        setContext(u"dog", 0, c.stopAt);
        EXPECT_EQ(run(c.text, u"cat").size(), c.passes ? 1u : 0u);
    }
}

TEST_F(ContextTests, AnyOrAllContextWords) {
    // The slash separates two context words, and at first either is enough: cat 1 has dog at R1
    // and cat 11 has bird at R1, while the other word is nine or more words away.
    setContext(u"dog/bird");
    EXPECT_EQ(run("cat dog x. y z w v u t s cat bird", u"cat"), (Lines{1, 11}));
    // run() does not touch this flag. Cat 1 now fails for lack of bird; cat 11 has bird at R1 and
    // dog at R2.
    context.SetRequireAll(true);
    EXPECT_EQ(run("cat dog x. y z w v u t s cat bird dog", u"cat"), (Lines{11}));
}

TEST_F(ContextTests, FoundContextWordsRecordTheirPositions) {
    setContext(u"dog");
    ASSERT_EQ(run("a dog b cat", u"cat"), (Lines{4}));
    const TQuindleEntryRec& r = list.Line(0)->fData;
    EXPECT_EQ(r.context_word_span, 48);  // L2
    ASSERT_EQ(r.other_context_words->Count(), 1);
    const TSortInfoRec s = r.other_context_words->Item(0);
    // start_position counts from midpoint, where the search word begins. Here dog starts six
    // characters before cat, so the sum is its index in the line.
    EXPECT_EQ(r.conc_line.substr(static_cast<size_t>(r.midpoint + s.start_position),
                                 static_cast<size_t>(s.coll_length)),
              u"dog");
}

TEST_F(ContextTests, ExclusionWordWithinTheSpanDropsTheLine) {
    holder.fConcSettings.Set<uint8_t>(Conc_settings::kExclusionWordsOn, 1);
    exclusion.AddedSearchWords(u"not/never");
    setSpans(2, 2);
    // Lines at words 2 (not at L1), 5 (none), 10 (never at R2); 13 has "not" at L3.
    EXPECT_EQ(run("not cat x y cat z w v u cat a never not b c cat", u"cat"), (Lines{5, 16}));
}

TEST_F(ContextTests, SearchWordsOwnContextWords) {
    sw = TSearchWordItems();
    TSearchWordRec own;
    own.typed = u"cat";
    own.own_context_words = u"dog";
    own.own_context_left = 0;
    own.own_context_right = 1;
    // The shared context words are off and their span empty: only the word's own apply.
    setSpans(0, 0);
    const std::string path = dir.File("text.txt");
    std::ofstream(path, std::ios::binary) << "cat dog a cat b dog";
    TSearchWordItems words;
    words.Add(own);
    list.SetSearchWordsToSeek(1);
    // The shared item lists are not passed here. The first cat has dog at R1 and stays; the
    // second, word 4, has it at L2 and R2, beyond its left of 0 and right of 1.
    TQuindleBufferProcessor p(&holder, &handler, 0.0, u"", 0, Utf8ToU16(path), nullptr, false,
                              false, false, kListTypeConcordance, &engine, &words, nullptr, true);
    ASSERT_EQ(p.RunTheText(0), 1);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Line(0)->fData.word_num, 1);
}

TEST_F(ContextTests, TagContextWords) {
    Tag_settings::SetTagsWanted(1);
    for (const char16_t* tag : {u"<s>", u"<p>"}) {
        TStoredTagRec s;
        s.tag = tag;
        handler.AddTag(s);
    }
    handler.PrepareKeepTags();
    holder.ftextsettings.Set<int32_t>(TTextSettingsRec::kIgnoreTagSettings, 1);
    const std::string text = "<s> the cat sat <p> a cat ran x y z w v u t cat";
    // Kept tags count as words here.
    EXPECT_EQ(run(text, u"cat"), (Lines{3, 7, 16}));
    // The tag must stand before the hit, and the spans do not limit it: cat 16 is eleven words
    // past the p tag yet stays, while cat 3 has that tag only at R2 and goes.
    tagContext.AddedSearchWords(u"<p>");
    EXPECT_EQ(run(text, u"cat"), (Lines{7, 16}));
    // This setting is not a fixture member, so it is put back for later tests. The checks above
    // are EXPECT ones, which do not return early and skip this line.
    Tag_settings::SetTagsWanted(0);
}

}  // namespace
