// The moving window over a small index: where windows end, overlaps, the empty trailing
// window, sections, the files saved, and the ".plotdata" stream.
#include "wordlist_stuff/moving_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/lists/stats_list.h"
#include "index_testlib.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_holder.h"
#include "wordlist_stuff/wordlist_indexer.h"

namespace fs = std::filesystem;

namespace {

// Checks the moving window over indexes whose words and section starts are known, so that window
// and overlap values can be worked out by hand. A test builds its texts into h, the index handler
// from the base class, and calls ComputeMovingWindow with a window size and a number of runs. The
// windows, overlaps and sections are then read from the PlotDataHolder of the result. The last two
// tests take the plot data through a memory stream and through saved files.
class MovingWindow : public IndexOfTexts {
protected:
    // An index of the texts, words 10 bytes apart; sections[i] are text i's starts.
    void build(const std::vector<std::string>& texts,
               const std::vector<std::vector<int64_t>>& sections = {}) {
        buildIndex(texts, sections);
    }
    // The reference points into the plot data of m, so m must outlive it. at() throws for a run
    // that does not exist.
    const std::vector<TMovingWindowRec>& run(const TMovingWindow& m, size_t r) {
        return m.PlotDataHolder->Windows.at(r);
    }
};

TEST_F(MovingWindow, WindowsEndAtTheirSizeAndTheLastTakesTheOverlapBefore) {
    // Ten words with window size 4 give tokens 0 to 3, 4 to 7 and a short last window, 8 to 9.
    build({"a b a b a b c d x y"});
    auto m = h->ComputeMovingWindow(4, 1);
    // NumberOfWindows counts runs: it is 1 here although run 0 holds three windows.
    ASSERT_EQ(m->NumberOfWindows(), 1);
    const auto& ws = run(*m, 0);
    ASSERT_EQ(ws.size(), 3u);
    EXPECT_EQ(ws[0].Window_started, 0);
    EXPECT_EQ(ws[0].window_ended, 3);
    EXPECT_EQ(ws[1].Window_started, 4);
    EXPECT_EQ(ws[1].window_ended, 7);
    EXPECT_EQ(ws[2].window_ended, 9);
    EXPECT_EQ(ws[0].first_few_words, u"a b a b");
    const std::vector<float>& v = m->PlotDataHolder->OverlapValues[0];
    // Each overlap compares a window with the one before, so three windows give two values.
    ASSERT_EQ(v.size(), 2u);
    // Twice the shared word types over the sum of both windows' types: 2 * 2 / (4 + 2) = 0.667.
    EXPECT_FLOAT_EQ(v[0], 2.0f * 2 / (4 + 2));  // {a b c d} against {a b}
    EXPECT_FLOAT_EQ(v[1], v[0]);                // {x y} shares nothing: the one before
    // Counting the last overlap as 0 would halve this mean to 0.333.
    EXPECT_FLOAT_EQ(m->PlotDataHolder->OverlapMean[0], v[0]);
}

TEST_F(MovingWindow, NoEmptyTrailingWindowEntersTheMean) {
    // Eight words fill two windows of 4 exactly. They share a and b, so the one overlap is 2 * 2 /
    // (4 + 4) = 0.5.
    build({"a b c d a b e f"});
    auto m = h->ComputeMovingWindow(4, 1);
    ASSERT_EQ(run(*m, 0).size(), 2u);
    const std::vector<float>& v = m->PlotDataHolder->OverlapValues[0];
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FLOAT_EQ(v[0], 0.5f);
    EXPECT_FLOAT_EQ(m->PlotDataHolder->OverlapMean[0], 0.5f);
    // One value has no spread, so the deviation is the "does not apply" marker and not 0.
    EXPECT_EQ(m->PlotDataHolder->OverlapSD[0], float(Maths_routines::kDoesNotApply));
}

TEST_F(MovingWindow, GrammarWordsAndRefusedSizes) {
    build({"the a the b the a the b"});
    // The list must be in place before the computation, which leaves its words out of each
    // window's word numbers.
    h->TypeIndexTree->GrammarWordList = {u"the"};
    auto m = h->ComputeMovingWindow(4, 2);
    ASSERT_EQ(m->NumberOfWindows(), 2);
    for (const TWordNumAndFreq& e : run(*m, 0)[0].wordnums)
        EXPECT_NE(h->WordFromWordType(e.word_number), u"the");
    EXPECT_EQ(run(*m, 1)[0].Window_started, 2);  // the second run starts 4 / 2 later
    // A zero size, zero runs and a negative size still give a result object, which simply holds no
    // runs.
    for (const auto& [size, runs] : {std::pair{0, 2}, {4, 0}, {-1, 1}}) {
        auto none = h->ComputeMovingWindow(size, runs);
        EXPECT_EQ(none->NumberOfWindows(), 0);
    }
    // The integer step 2 / 5 would be 0, yet all five runs must be there.
    auto many = h->ComputeMovingWindow(2, 5);  // more runs than words per window
    EXPECT_EQ(many->NumberOfWindows(), 5);
}

TEST_F(MovingWindow, SectionsAreRecordedOnceInRunZeroWithinTheirText) {
    // With words 10 bytes apart, byte 30 is word 3 of the first text. The second text starts at
    // token 6, so its byte 10 is token 7.
    build({"a b c d e f", "g h i j"}, {{0, 30}, {10}});
    auto m = h->ComputeMovingWindow(3, 2);
    const auto& s = m->PlotDataHolder->Sections_Info;
    // Both runs pass over the same starts; recording them in each run would give six entries.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], (std::pair<std::u16string, int32_t>{u"1", 0}));
    EXPECT_EQ(s[1], (std::pair<std::u16string, int32_t>{u"2", 3}));
    // The second text's start at byte 10 is its second word (token 7).
    EXPECT_EQ(s[2], (std::pair<std::u16string, int32_t>{u"3", 7}));
    EXPECT_EQ(run(*m, 0)[0].sections, u"1");
    EXPECT_EQ(run(*m, 0)[1].sections, u"2");
    const std::u16string report = m->ReportText();
    // Word numbers count from 0 but windows from 1: token 7 lies in tokens 6 to 8, the third
    // window of size 3.
    EXPECT_NE(report.find(u"SECTION\tWord #\tWindow #\r\n1\t0\t1\r\n2\t3\t2\r\n3\t7\t3"),
              std::u16string::npos);
    EXPECT_NE(report.find(u"********** Run 2 *****************"), std::u16string::npos);
}

TEST_F(MovingWindow, PlotDataRoundTripAndDamage) {
    TMovingWindowPlotDataHolder d(100, 2);
    d.Total_Tokens = 1234;
    d.mean_section_near_overlaps = 0.25f;
    // The runs differ in length, so the stream has to carry a count for each.
    d.OverlapValues = {{0.5f, 0.25f}, {0.75f}};
    d.OverlapMean = {0.375f, 0.75f};
    d.Sections_Info = {{u"intro", 0}, {u"end", 900}};
    TVMMemoryStream s;
    ASSERT_TRUE(d.SavePlotDataToStream(s));
    // Built with other sizes than d, so the matches below must come from the stream.
    TMovingWindowPlotDataHolder back(1, 1);
    // Writing leaves the position at the end, so reading needs the rewind.
    s.Seek(0);
    ASSERT_TRUE(back.ReadPlotDataFromStream(s));
    EXPECT_EQ(back.PlannedRuns, 2);
    EXPECT_EQ(back.window_size, 100);
    EXPECT_EQ(back.Total_Tokens, 1234);
    EXPECT_EQ(back.mean_section_near_overlaps, 0.25f);
    EXPECT_EQ(back.OverlapValues, d.OverlapValues);
    EXPECT_EQ(back.OverlapMean, d.OverlapMean);
    EXPECT_EQ(back.OverlapMin, d.OverlapMin);
    EXPECT_EQ(back.Sections_Info, d.Sections_Info);
    EXPECT_EQ(s.Position(), s.Size());
    // Cut before the section count: false; inside the sections: the ones read.
    const std::vector<uint8_t>& all = s.Data();
    TVMMemoryStream early(std::vector<uint8_t>(all.begin(), all.begin() + 30));
    EXPECT_FALSE(back.ReadPlotDataFromStream(early));
    // The last section record loses three bytes. back held two sections after the full read, so a
    // count of 1 also shows that reading replaces the old list.
    TVMMemoryStream late(std::vector<uint8_t>(all.begin(), all.end() - 3));
    ASSERT_TRUE(back.ReadPlotDataFromStream(late));
    EXPECT_EQ(back.Sections_Info.size(), 1u);
}

TEST_F(MovingWindow, TheHolderSavesOnlyWithMoreThanOneRun) {
    TVMFileDetails files(false, nullptr, kToolProminor);
    const std::string body = "one two three four one two five six seven eight";
    WriteWholeFileAtomically(dir.File("a.txt"), body.data(), body.size());
    ASSERT_TRUE(files.ToolAddAFile(Utf8ToU16(dir.File("a.txt"))));
    const std::u16string base = fs::path(dir.File("corpus")).u16string();
    {
        // The maker goes out of scope before the index is opened again, so the second holder works
        // from the saved files.
        T_WholeWordlistHolder maker(nullptr, nullptr, nullptr, nullptr);
        int32_t converted = 0;
        ASSERT_TRUE(maker.StartAnIndexHandler(base, kIndexCreate));
        ASSERT_TRUE(maker.IndexHandler()->LoadedTheFiles());
        ASSERT_TRUE(maker.MakeWordlist(files, 0, kListTypeIndex, converted));
    }
    T_WholeWordlistHolder holder(nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(holder.OpenAnIndexAndLoadWords(base + u".types"));
    holder.OpenedFilename = base + u".types";
    const TMovingWindowFNamesRec single = holder.MakeAndSaveMovingWindow(4, 1);
    EXPECT_TRUE(single.TXTFName.empty());
    EXPECT_FALSE(fs::exists(dir.File("corpus_moving_window.txt")));

    const TMovingWindowFNamesRec two = holder.MakeAndSaveMovingWindow(4, 2);
    // The saved names drop ".types" from the index name and add their own endings.
    EXPECT_EQ(two.TXTFName, base + u"_moving_window.txt");
    EXPECT_EQ(two.PlotFName, base + u"_moving_window.plotdata");
    const std::vector<uint8_t> text = ReadWholeFile(U16ToUtf8(two.TXTFName));
    ASSERT_GE(text.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ(text[0], 0xFF);
    EXPECT_EQ(text[1], 0xFE);
    TVMMemoryStream plot(ReadWholeFile(U16ToUtf8(two.PlotFName)));
    TMovingWindowPlotDataHolder back(1, 1);
    ASSERT_TRUE(back.ReadPlotDataFromStream(plot));
    EXPECT_EQ(back.PlannedRuns, 2);
    // Tokens are counted, not types: the repeated "one two" counts again.
    EXPECT_EQ(back.Total_Tokens, 10);
}

}  // namespace
