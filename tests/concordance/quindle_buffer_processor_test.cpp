// Concordance lines made from real texts: the entries-wanted limit, the gap between
// hits, line numbers and byte positions across chunks, and the cancel state.
#include "concordance/quindle_buffer_processor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "concordance/conc_line_filter.h"
#include "concordance/quindle_filenames.h"
#include "foundation/text_reading/tag_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {

// Answers the file count from a plain field, 0 unless a test sets it.
struct TTestHolder : TQuindleHolderPart {
    int32_t QuindleFileCount() const override { return files; }
    int32_t files = 0;
};

// A processor that can set the cancel state after a chunk.
class TCancellingProcessor : public TQuindleBufferProcessor {
public:
    using TQuindleBufferProcessor::TQuindleBufferProcessor;
    // The base class finishes its work for the chunk before the state is set, so the lines of that
    // chunk are complete. The state is global and stays at 2 until someone resets it.
    void HandleTextStatsAtEndOfBuffer(int32_t ThisChunk, int32_t TotalChunksOfFile) override {
        TQuindleBufferProcessor::HandleTextStatsAtEndOfBuffer(ThisChunk, TotalChunksOfFile);
        if (ThisChunk == cancelAfterChunk) My_types_mini::global_cancel_state = 2;
    }
    int32_t cancelAfterChunk = -1;
};

// Cuts each character to one byte, so it is meant for plain ASCII text.
std::string ascii(const std::u16string& s) {
    std::string b;
    for (char16_t c : s) b.push_back(static_cast<char>(c));
    return b;
}

std::string utf16le(const std::u16string& s) { return Utf16leFileText(s); }

class QuindleProcessor : public ::testing::Test {
protected:
    QuindleProcessor() : list(nullptr, 0, 0), handler(1033, 1252) {
        // The same code page as the handler was given above; 8-bit texts are read with it.
        holder.ftextsettings.SetCodePage(1252);
        holder.Concordance = &list;
        holder.fConcSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, 80);
        // A negative gap turns the gap test off, so tests that do not set one see each hit.
        setGap(-1);
    }
    // A cancel state left at 2 would stop the runs of later tests in the same process.
    ~QuindleProcessor() override { My_types_mini::global_cancel_state = 0; }

    // The gap is kept in the saved concordance settings and not in the holder. The whole record is
    // read first, so that writing it back changes the gap alone.
    void setGap(int32_t gap) {
        TConcSettingsBytes s;
        Velbuf::GetConcSaveRec(s);
        s.Set<int32_t>(Conc_settings::kAllowedGap, gap);
        Velbuf::SetConcSaveRec(s);
    }
    void setWanted(int32_t n) {
        holder.fConcSettings.Set<int32_t>(Conc_settings::kEntriesWanted, n);
    }

    // Writes the text, sets the search words and builds a processor over them. The processor gets
    // a pointer to the fixture's sw, so a second call changes the words under an earlier
    // processor. Lines already in the list stay there; a test that runs more than one text clears
    // the list itself.
    std::unique_ptr<TCancellingProcessor> processor(const std::string& bytes,
                                                    const std::u16string& words,
                                                    TJumpPositions* jumps = nullptr) {
        const std::string path = dir.File("text.txt");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before a processor opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        sw = TSearchWordItems(words);
        // Sizes the hit counters for these words and sets them back to 0, so an earlier run does
        // not eat into the entries wanted.
        list.SetSearchWordsToSeek(sw.Count());
        return std::make_unique<TCancellingProcessor>(
            &holder, &handler, 0.0, u"", 0, Utf8ToU16(path), jumps, false, false, false,
            kListTypeConcordance, &engine, &sw, nullptr, true);
    }
    // Runs the text; answers RunTheText's answer.
    int32_t run(const std::string& bytes, const std::u16string& words) {
        // 1 means that the text was run to its end, 0 that it was cancelled.
        return processor(bytes, words)->RunTheText(0);
    }
    // (search word, word number) of every line.
    std::vector<std::pair<int32_t, int32_t>> lines() const {
        std::vector<std::pair<int32_t, int32_t>> v;
        for (int32_t i = 0; i < list.Count(); ++i)
            v.emplace_back(list.Line(i)->fData.sw_number, list.Line(i)->fData.word_num);
        return v;
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    // Stands before the holder, which has a bare pointer to it, so the list is destroyed after the
    // holder.
    TConcordanceList list;
    TTestHolder holder;
    TTextTagHandler handler;
    TSearchAndDoEngine engine;
    TSearchWordItems sw;
};

TEST_F(QuindleProcessor, EntriesWantedLimitsTheLinesAndSetsTheFlag) {
    std::u16string text;
    for (int i = 0; i < 10; ++i) text += u"the cat sat. ";
    setWanted(3);
    ASSERT_EQ(run(ascii(text), u"cat"), 1);
    // Each repeat has three words with cat second, so the hits are at 2, 5, 8 and so on. Ten would
    // fit the search; the first three fill the limit.
    EXPECT_EQ(lines(), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {0, 5}, {0, 8}}));
    EXPECT_TRUE(list.sw_limit_reached);

    const TQuindleEntryRec& r = list.Line(1)->fData;
    EXPECT_EQ(r.conc_line.substr(static_cast<size_t>(r.midpoint), 3), u"cat");
    // A repeat is 13 bytes long, and cat stands 4 bytes into the second one.
    EXPECT_EQ(r.byte_position, 13 + 4);
    EXPECT_EQ(r.hit_characters, 3);
    EXPECT_EQ(r.filenum_1_based_original, 1);
    ASSERT_NE(r.pExtraBase, nullptr);
    EXPECT_EQ(list.FattestHit(), 3);
}

TEST_F(QuindleProcessor, NoLimitFlagWhenEveryHitFits) {
    setWanted(20);
    ASSERT_EQ(run("cat dog cat", u"cat"), 1);
    EXPECT_EQ(list.Count(), 2);
    // The flag tells that hits were turned away, so two hits against a limit of 20 must leave it
    // unset.
    EXPECT_FALSE(list.sw_limit_reached);
}

TEST_F(QuindleProcessor, GapBetweenHits) {
    struct Case {
        const char* name;
        int32_t gap;
        const char* text;
        const char16_t* words;
        std::vector<std::pair<int32_t, int32_t>> expected;
    };
    // Distance is measured from the last kept hit, not from the last one found: with gap 5, word 7
    // stays although the dropped hit at 6 is right before it. Between two search words the earlier
    // word keeps its hits and the later one gives way.
    const Case kCases[] = {
        // Within one word: the next hit is never on the same word, so gap 0 keeps all.
        {"one word, gap 0", 0, "cat cat x cat", u"cat", {{0, 1}, {0, 2}, {0, 4}}},
        // 6 is 5 after the kept 1 (dropped); 7 is 6 after it; 13 is 6 after 7.
        {"one word, gap 5",
         5,
         "cat a b c d cat cat a b c d e cat",
         u"cat",
         {{0, 1}, {0, 7}, {0, 13}}},
        // "c*" finds the cats again: on the same word numbers they are taken back.
        {"two words, gap 0", 0, "cat cow dog cat", u"cat/c*", {{0, 1}, {0, 4}, {1, 2}}},
        // dog 8 is 5 after cat 3 (taken back); dog 1 stands before it; dog 15 is 12 after.
        {"two words, gap 5",
         5,
         "dog x cat a b c d dog e f g h i j dog",
         u"cat/dog",
         {{0, 3}, {1, 1}, {1, 15}}},
        {"no gap test", -1, "cat cow dog cat", u"cat/c*", {{0, 1}, {0, 4}, {1, 1}, {1, 2}, {1, 4}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture, so the lines of the case before would be counted again.
        list.Clear();
        setGap(c.gap);
        ASSERT_EQ(run(c.text, c.words), 1);
        EXPECT_EQ(lines(), c.expected);
    }
}

// Line i holds words 4i + 1 to 4i + 4; the needles stand at words 5 and 380001.
std::u16string longText() {
    std::u16string t;
    for (int32_t i = 0; i < 100000; ++i) {
        t += (i == 1 || i == 95000) ? u"needle" : u"alpha";
        t += u" beta gamma delta.\n";
    }
    return t;
}

TEST_F(QuindleProcessor, HitInTheSecondChunk) {
    const std::u16string text = longText();
    // The search begins at 100 to pass the first needle at 24. The second stands at 95000 x 24 + 1
    // = 2280001, one further because needle is a letter longer than alpha.
    const size_t second = text.find(u"needle", 100);
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "UTF-16" : "ASCII");
        list.Clear();
        ASSERT_EQ(run(wide ? utf16le(text) : ascii(text), u"needle"), 1);
        ASSERT_EQ(list.Count(), 2);
        const TQuindleEntryRec& r = list.Line(1)->fData;
        // The word number must run on over the chunk border; starting again in the new chunk would
        // give a far smaller one.
        EXPECT_EQ(r.word_num, 380001);
        // The byte-order mark is the first UTF-16 unit.
        EXPECT_EQ(r.byte_position,
                  wide ? static_cast<int32_t>(2 * (second + 1)) : static_cast<int32_t>(second));
        EXPECT_EQ(r.conc_line.substr(static_cast<size_t>(r.midpoint), 6), u"needle");
    }
}

TEST_F(QuindleProcessor, CancelStateTwoStopsAtTheNextChunk) {
    auto p = processor(ascii(longText()), u"needle");
    // Set before the run: after chunk 1 the state becomes 2, and the loop sees it before it takes
    // the next chunk.
    p->cancelAfterChunk = 1;
    EXPECT_EQ(p->RunTheText(0), 0);
    // The line of the first chunk is kept although the run answers 0; the needle at word 380001 is
    // not reached.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Line(0)->fData.word_num, 5);
}

TEST_F(QuindleProcessor, RandomRangeOfOneKeepsEveryLine) {
    Velbuf::Library().SetInt("Concordance.Randomising", 1);
    // A range of 0 or 1 leaves nothing to choose between, so all four lines stay even with
    // randomising on.
    for (const int32_t range : {0, 1}) {
        SCOPED_TRACE(range);
        Velbuf::Library().SetInt("Concordance.RandomRange", range);
        list.Clear();
        ASSERT_EQ(run("cat cat cat cat", u"cat"), 1);
        EXPECT_EQ(list.Count(), 4);
    }
    Velbuf::Library().SetInt("Concordance.RandomRange", 2);
    list.Clear();
    std::u16string text;
    for (int i = 0; i < 400; ++i) text += u"cat ";
    auto p = processor(ascii(text), u"cat");
    // A fixed seed, set before the run, makes the choice of lines the same each time.
    p->SeedRandom(7);
    ASSERT_EQ(p->RunTheText(0), 1);
    // A range of 2 keeps about one line in two, some 200 of 400. The bounds are wide, so the test
    // does not hang on the exact sequence of numbers.
    EXPECT_GT(list.Count(), 100);
    EXPECT_LT(list.Count(), 300);
}

TEST_F(QuindleProcessor, UserFilterFromAnAbsolutePathOnly) {
    const std::string text = "cat dog x cat sat x cat boom";
    Conc_filter_settings::SetUserFilterWanted(true);
    struct Case {
        const char* name;
        std::string path;
        bool used;
        std::vector<std::pair<int32_t, int32_t>> expected;
    };
    // The hits stand at words 1, 4 and 7. A library that is not used is no error: the run still
    // answers 1 and keeps all three lines.
    const Case kCases[] = {
        // "cat dog" is dropped by the filter, "cat boom" by its failure.
        {"the sample", CONC_FILTER_SAMPLE, true, {{0, 4}}},
        {"a relative path", "libconc_filter_sample.so", false, {{0, 1}, {0, 4}, {0, 7}}},
        {"no such file", "/nonexistent/libfilter.so", false, {{0, 1}, {0, 4}, {0, 7}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Conc_filter_settings::SetUserFilterLibrary(Utf8ToU16(c.path));
        // The filter is told the character format of each line, so it must decide alike for 8-bit
        // and UTF-16 texts.
        for (const bool wide : {false, true}) {
            list.Clear();
            auto p = processor(wide ? utf16le(Utf8ToU16(text)) : text, u"cat");
            EXPECT_EQ(p->CanUserFilter(), c.used);
            ASSERT_EQ(p->RunTheText(0), 1);
            EXPECT_EQ(lines(), c.expected);
        }
    }
}

TEST_F(QuindleProcessor, ReReadingALineWidensItFromItsText) {
    std::u16string text;
    for (int i = 0; i < 400; ++i)
        text += i == 200 ? u"one two needle four " : u"one two three four ";
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "UTF-16" : "ASCII");
        list.Clear();
        // Local to the loop while the concordance list lives on, so the list must let go of it
        // before the loop turn ends.
        TQuindleFilenamelist files(nullptr, &EntryClassOf<TQuindleFilenameEntry>, 5,
                                   kListTypeFilenames);
        // Also writes the file that the entry below names; the next loop turn puts it back after
        // the removal.
        ASSERT_EQ(run(wide ? utf16le(text) : ascii(text), u"needle"), 1);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_LE(list.Line(0)->fData.conc_line.size(), 83u);
        files.Add(std::make_unique<TQuindleFilenameEntry>(
            &files, 0, Utf8ToU16(dir.File("text.txt")), 0.0, 3, 4, 0));
        list.SetFileList(&files);
        // Reading a line again needs the holder's text settings and the tag handler as well as the
        // file name.
        list.SetLineSource(&holder, &handler);

        // The second argument asks for the line to be read again from its text, in place of the 80
        // characters saved by the run.
        const TQuindleEntryRec* r = list.QuindleData(0, true);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->conc_line.substr(static_cast<size_t>(r->midpoint), 6), u"needle");
        EXPECT_GT(r->conc_line.size(), 2000u);
        ASSERT_GE(r->midpoint, 1000);  // about half of the new width of 2080
        const size_t at = text.find(u"needle");
        // Compares 900 characters on each side, less than the half width, so the cut ends of the
        // line stay out of it.
        EXPECT_EQ(r->conc_line.substr(static_cast<size_t>(r->midpoint) - 900, 1800),
                  text.substr(at - 900, 1800));
        // The needle is at 200 x 19 + 8 = 3808 in a text of 7601 characters, so about 1040 on each
        // side stay clear of both ends.
        EXPECT_FALSE(list.fAtFileEdge);
        EXPECT_EQ(files.FileStatus(0, true), kQuindleFilePresent);

        std::remove(dir.File("text.txt").c_str());
        // A copy, because r points at the record that the next call may rewrite.
        const std::u16string before = r->conc_line;
        list.QuindleData(0, true);
        EXPECT_EQ(list.QuindleData(0)->conc_line, before);  // kept when the text is gone
        EXPECT_EQ(files.FileStatus(0, true), kQuindleFileMissing);
        // The file list dies at the end of this turn, and the concordance list must not keep a
        // pointer to it.
        list.SetFileList(nullptr);
    }
}

TEST_F(QuindleProcessor, BytePositionsAreInTheTextsOwnEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        int32_t expected;
    };
    // "café ñu cat": the hit after two characters outside ASCII.
    const Case kCases[] = {
        {"UTF-8", "caf\xC3\xA9 \xC3\xB1u cat", 10},
        {"windows-1252", "caf\xE9 \xF1u cat", 8},
        {"UTF-16", utf16le(u"caf\u00E9 \u00F1u cat"), 18},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        ASSERT_EQ(run(c.bytes, u"cat"), 1);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Line(0)->fData.byte_position, c.expected);

        // Read again from that position, the hit is found where it was.
        TQuindleEntryRec r(list.Line(0)->fData);
        bool edge = false;
        EXPECT_EQ(RecaptureConcordanceLine(holder, handler, Utf8ToU16(dir.File("text.txt")), r, 200,
                                           edge),
                  1);
        // The text is far shorter than the width of 200, so the line reaches its ends and the flag
        // must change from false to true.
        EXPECT_TRUE(edge);
        EXPECT_EQ(r.conc_line.substr(static_cast<size_t>(r.midpoint), 3), u"cat");
    }
}

TEST_F(QuindleProcessor, TagContextOfAKeptTag) {
    // A global setting, put back to 0 at the end so that later tests read their texts without
    // tags.
    Tag_settings::SetTagsWanted(1);
    TStoredTagRec s;
    s.tag = u"<s>";
    s.description = u"section";
    handler.AddTag(s);
    // Called after the tag is added, since it prepares the tags the handler has by then.
    handler.PrepareKeepTags();
    struct Case {
        const char* name;
        int32_t mode;
        bool kept;
    };
    // Ignore-tag modes 0 and 2 leave out a line with a tag context.
    for (const Case& c : {Case{"mode 1", 1, true}, Case{"mode 0", 0, false}}) {
        SCOPED_TRACE(c.name);
        list.Clear();
        holder.ftextsettings.Set<int32_t>(TTextSettingsRec::kIgnoreTagSettings, c.mode);
        ASSERT_EQ(run("a <s> the cat sat", u"cat"), 1);
        // In mode 0 the run itself still succeeds; just the line is left out.
        ASSERT_EQ(list.Count(), c.kept ? 1 : 0);
        if (!c.kept) continue;
        const TQuindleEntryRec& r = list.Line(0)->fData;
        ASSERT_TRUE(r.tagfile_tag_context.has_value());
        EXPECT_EQ(*r.tagfile_tag_context, u"<s>");
        EXPECT_EQ(r.tag_number_1_based, 1);
        EXPECT_EQ(r.tag_context_distance_from_SW, 8);  // "<s> the " before "cat"
        EXPECT_TRUE(list.fHasTagFileData);
    }
    Tag_settings::SetTagsWanted(0);
}

TEST_F(QuindleProcessor, OnlyHitsAtTheJumpPositions) {
    // Byte positions: the four cats stand at 0, 6, 12 and 18. The processor gets a pointer to this
    // list, so it is declared first and outlives it.
    TJumpPositions jumps = {6, 18};  // the second and fourth "cat"
    auto p = processor("cat a cat b cat c cat", u"cat", &jumps);
    ASSERT_EQ(p->RunTheText(0), 1);
    // The cats at 0 and 12 match the search word too, but are not among the positions and give no
    // line.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Line(0)->fData.byte_position, 6);
    EXPECT_EQ(list.Line(1)->fData.byte_position, 18);
    // Lines found by position carry no running statistics.
    EXPECT_EQ(list.Line(0)->fData.word_num, 0);
    EXPECT_EQ(list.Line(1)->fData.extras, TSearchStatsRec{});
}

}  // namespace
