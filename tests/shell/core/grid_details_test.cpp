/*
 * Checks the code that turns grid data into detail texts, breakdown counts, status-bar messages,
 * speech, word clouds and sort choices. Lists are built in memory, a fake grid supplies the
 * current cell, and a recording set of windows keeps what it is handed, so no real window is
 * needed. Detail texts are compared as whole tab-separated lines, which pins the cell layout as
 * well as the figures. The breakdown tests also work through process-wide state: the yield pump,
 * the cancel state and the busy switch must be back at rest before a test ends, or the next
 * computation is refused or interrupted.
 */
#include "shell/core/grid_details.h"

#include <gtest/gtest.h>

#include <memory>

#include "fake_list_grid.h"
#include "platform/runtime/general_plotlist.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/text/julian_dates.h"
#include "shell/core/busy_guard.h"
#include "shell/core/panel_status_bar.h"
#include "support/scratch.h"
#include "wordlist_stuff/keyword_list.h"
#include "wordlist_stuff/timeline_list.h"

namespace {
namespace C = Keyword_columns;

// Copies just the text of each item, so anything else an item carries escapes the comparisons made
// through this helper.
std::vector<std::u16string> Lines(const TDetailsText& t) {
    std::vector<std::u16string> v;
    for (const TVMStringItem& l : t.lines.Items()) v.push_back(l.text);
    return v;
}

// Words with a category in the Set column.
std::unique_ptr<TKeyWordList> CategorisedList() {
    auto l =
        std::make_unique<TKeyWordList>(nullptr, nullptr, My_types::CurrentSignature(kToolProminor));
    // The rows are chosen so that the pattern cat* meets four words in three categories: cat and
    // cats (noun), catch (verb), catty (adj). Their frequencies add up to 5 + 3 + 2 + 7 = 17. dog
    // and run stay outside the pattern, which lets a test tell a category's entries from its hits.
    const struct {
        const char16_t* word;
        int32_t freq;
        const char16_t* category;
    } rows[] = {
        {u"cat", 5, u"noun"}, {u"cats", 3, u"noun"}, {u"catch", 2, u"verb"},
        {u"dog", 4, u"noun"}, {u"run", 1, u"verb"},  {u"catty", 7, u"adj"},
    };
    for (const auto& r : rows) {
        TKeyword_entry_rec d;
        d.freq = r.freq;
        d.ref_freq = 1;
        // The returned index is used for the category, so the loop does not assume where the list
        // placed the new word.
        const int32_t i = l->AddKeyword(d, r.word);
        l->SetACategoryString(i, C::kSet, r.category);
    }
    return l;
}

// Answers from its fields and records its arguments. With the default fields the cloud window and
// its options succeed, while the sort dialog gives no answer until a test sets sortResult.
class TRecordingWindows : public IDetailWindows {
public:
    void ShowLemmaShower(const TDetailsText& d) override { shown.push_back(d); }
    bool MakeWordCloudWindow() override { return canMakeCloud; }
    bool ShowWordCloud(const TWordCloudRequest& r,
                       const std::function<TCloudDatum()>& next) override {
        cloud = r;
        // Draws two data whatever the length of the list. The cloud test relies on this number
        // when it compares cloud_position, so changing the loop means changing that expectation.
        for (int i = 0; i < 2; ++i) cloudWords.push_back(next().word);
        return true;
    }
    bool WordCloudOptions(TVelmorianList, TVMBaseDataClass&) override {
        // Counted before the answer is given, so a dialog that ends in a refusal is counted too.
        ++optionsAsked;
        return optionsOk;
    }
    std::optional<int32_t> SortDialog(TVMBaseDataClass&, int32_t, int32_t, int32_t) override {
        return sortResult;
    }
    void Speak(const std::u16string& text, const TSpeechVoice&) override { spoken.push_back(text); }

    std::vector<TDetailsText> shown;
    // Stays empty until ShowWordCloud is called, which lets a test tell "no cloud shown" from a
    // cloud with an empty request.
    std::optional<TWordCloudRequest> cloud;
    std::vector<std::u16string> cloudWords;
    int optionsAsked = 0;
    bool optionsOk = true;
    bool canMakeCloud = true;
    std::optional<int32_t> sortResult;
    std::vector<std::u16string> spoken;
};
}  // namespace

// With no hits the text still has the total and one line for each of the four divisions. A section
// line leaves its middle cell empty, so its count stands in the third column.
TEST(GridDetails, PlotDetailsWithoutHitsShowTheTotalAndEmptySections) {
    const TGeneralPlotDataList none(1000, 4);
    const TDetailsText t = Grid_operations::PlotDetailsText(1000, u"cat", none, 4);
    EXPECT_EQ(Lines(t),
              (std::vector<std::u16string>{u"Total\t0", u"Section 1\t\t0", u"Section 2\t\t0",
                                           u"Section 3\t\t0", u"Section 4\t\t0"}));
    EXPECT_EQ(t.caption, u"Plot details: cat");
    EXPECT_EQ(t.headers, (std::vector<std::u16string>{u"Plot positions", u"Gaps", u"%"}));
    EXPECT_EQ(t.parse_treatment, 2);
    EXPECT_TRUE(t.top_line_separate);
}

TEST(GridDetails, PlotDetailsCountHitsBySectionWithTheirGaps) {
    TGeneralPlotDataList hits(200, 4);
    // A text of 200 in 4 divisions gives sections 50 long. Position 50 opens section 2, not the
    // end of section 1. The hit at 250 is pulled back to 200, and although 200 / 50 would point to
    // a fifth section it is counted in the last, so the sections 1 + 1 + 1 + 2 still add up to the
    // total of 5.
    for (int32_t p : {10, 50, 120, 199, 250}) hits.Add(p);  // 250 lies past the text
    const TDetailsText t = Grid_operations::PlotDetailsText(200, u"dog", hits, 4);
    // A hit's line holds its position, the gap since the hit before it and its place as a
    // percentage of the length. The first gap is measured from 0. For 120 the gap is 120 - 50 = 70
    // and the place 120 / 200 = 60%; for the hit pulled back to 200 the gap is 200 - 199 = 1.
    EXPECT_EQ(Lines(t), (std::vector<std::u16string>{
                            u"Total\t5",
                            u"Section 1\t\t1",
                            u"Section 2\t\t1",
                            u"Section 3\t\t1",
                            u"Section 4\t\t2",
                            u"word 10\t10\t5.00%",
                            u"word 50\t40\t25.00%",
                            u"word 120\t70\t60.00%",
                            u"word 199\t79\t99.50%",
                            u"word 200\t1\t100.00%",
                        }));
}

TEST(GridDetails, PlotDetailsWithoutLengthOrDivisionsDoNotApply) {
    TGeneralPlotDataList hits(0, 4);
    hits.Add(3);
    // Length and division count both serve as divisors, so a zero in either must lead to the
    // single explanatory line instead of a calculation. The list does hold a hit, which rules out
    // emptiness as the reason.
    for (const auto& [length, divisions] : {std::pair{0, 4}, std::pair{100, 0}}) {
        SCOPED_TRACE(length);
        const TDetailsText t = Grid_operations::PlotDetailsText(length, u"x", hits, divisions);
        ASSERT_EQ(t.lines.Count(), 1);
        EXPECT_NE(t.lines.Text(0).find(u"do not apply"), std::u16string::npos);
    }
}

// Dated rows as a statistics list (texts) and a concordance (hits) give them to a
// timeline: a date, a word count and the row of the hit's word.
class TDatedRows : public TVMEldestSister {
public:
    TDatedRows()
        : TVMEldestSister(nullptr, &EntryClassOf<TVMBaseListObject>,
                          My_types::CurrentSignature(kToolProminor), kListTypeStatistics, 8) {}
    // Adds to the items and to the list's own entries together. The overrides below look up items
    // by entry index, so a row added to one side alone would make the list's count and the dates
    // disagree.
    void AddItem(double date, int32_t words, int32_t row = 0) {
        items.push_back({date, words, row});
        Add(std::make_unique<TVMBaseListObject>(this));
    }
    // Uses at(), so an index beyond the added rows throws instead of reading foreign memory.
    double TextualDateAndTime(int32_t i) override { return items.at(i).date; }
    int32_t TimelineWordCount(int32_t i) override { return items.at(i).words; }
    int32_t TimelineDataNumber(int32_t i) override { return items.at(i).row; }
    struct TItem {
        double date;
        int32_t words;
        int32_t row;
    };
    std::vector<TItem> items;
};

TEST(GridDetails, TimelineDetailsShowARowsPeriodsWithZeroHitsAsTheSettingsSay) {
    TEnvironmentGuard env;
    TTimeLineSettingsRec s;
    // The current settings are read first and one field is changed, so the others keep their
    // values when the record is written back.
    Velbuf::GetTimeLineSettings(s);
    s.Set<uint8_t>(TTimeLineSettingsRec::kDisplayBasis, kBasisYear);
    Velbuf::SetTimeLineSettings(s);
    // Two years of texts (100 and 200 words); "cat" hits twice in the first only,
    // "dog" never.
    TDatedRows texts;
    texts.AddItem(Juliandateroutines::JulianDateOf(1990, 6, 1), 100);
    texts.AddItem(Juliandateroutines::JulianDateOf(1991, 6, 1), 200);
    TDatedRows hits;
    // Both hits carry row 0, the first word of the search text cat/dog. March and September 1990
    // fall into the same period because the basis is the year.
    hits.AddItem(Juliandateroutines::JulianDateOf(1990, 3, 1), 0, 0);
    hits.AddItem(Juliandateroutines::JulianDateOf(1990, 9, 1), 0, 0);
    TVMTimelineList list(nullptr, &texts, nullptr, My_types::CurrentSignature(kToolProminor), 20);
    // The numbered steps are run in their order: the texts feed the first and third, the search
    // words the second and the hits the fourth. FinalCompute comes last, before a row is read.
    list.ComputingTimeline_1_SetupDates(texts);
    list.ComputingTimeline_2_InitEntries(TSearchWordItems(u"cat/dog"));
    list.ComputingTimeline_3_AddWordCounts(texts);
    list.ComputingTimeline_4_InsertTimeData(hits);
    list.FinalCompute();
    ASSERT_EQ(list.Count(), 2);
    // Grid row 0 holds the headings, grid row 1 the overall row, then the words.
    const int32_t catRow = list.Row(0)->data.word == u"cat" ? 2 : 3;
    const int32_t column = list.GetPlotOrTimelineColumnNumber();
    const std::vector<std::u16string> heads = {u"Plot divisions", u"Hits",     u"Column %",
                                               u"word count",     u"Column %", u"Per 1,000 words"};
    for (bool zeros : {false, true}) {
        SCOPED_TRACE(zeros);
        s.Set<uint8_t>(TTimeLineSettingsRec::kIncludeZeroHitPeriods, zeros);
        // Between the two rounds the new settings are handed over but no computing step is called
        // again, so the choice about zero-hit periods has to take effect on the finished list.
        list.SetTimeLineSettings(s);
        const TDetailsText t = Grid_operations::TimelineDetailsText(list, column, catRow);
        // A word's row keeps the words of the periods it has hits in.
        std::vector<std::u16string> lines = {u"CAT\t2\t\t100",
                                             u"01 1990\t2\t100.00\t100\t100.00\t20.00"};
        if (zeros) lines.push_back(u"02 1991\t0\t0.00\t0\t0.00\t0.00");
        EXPECT_EQ(Lines(t), lines);
        EXPECT_EQ(t.headers, heads);
        EXPECT_EQ(t.caption, u"Timeline data");
        EXPECT_EQ(t.parse_treatment, 2);
        EXPECT_TRUE(t.top_line_separate);
    }
    // A row that is not there, or a column without periods, gives no lines.
    EXPECT_EQ(Grid_operations::TimelineDetailsText(list, column, 5).lines.Count(), 0);
    EXPECT_EQ(Grid_operations::TimelineDetailsText(list, 2, catRow).lines.Count(), 0);
}

TEST(GridDetails, BreakdownCountsHitsSumsAndCategories) {
    auto list = CategorisedList();
    TBreakdownResult r;
    // Results line up with the patterns by position. An empty pattern keeps its place and counts
    // nothing, instead of matching every word.
    ASSERT_TRUE(Grid_operations::ComputeBreakdownCounts(list.get(), true, true, C::kWord, C::kFreq,
                                                        C::kSet, {u"cat*", u"", u"run"}, r));
    EXPECT_EQ(r.hits, (std::vector<int32_t>{4, 0, 1}));
    EXPECT_EQ(r.sums, (std::vector<float>{17, 0, 1}));
    EXPECT_EQ(r.categories_with_hits, (std::vector<int32_t>{3, 0, 1}));
    ASSERT_EQ(r.per_category.size(), 3u);
    // The first index of per_category is the pattern, here cat*. A category's entries count its
    // words in the whole list, its hits just those the pattern meets: noun has three entries (cat,
    // cats, dog) but two hits, since dog does not match.
    const std::vector<TBreakdownRec>& cats = r.per_category[0];
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[0].category, u"noun");  // most entries first
    EXPECT_EQ(cats[0].entries, 3);
    EXPECT_EQ(cats[0].hits, 2);
    EXPECT_EQ(cats[1].category, u"verb");
    EXPECT_EQ(cats[1].hits, 1);
    EXPECT_EQ(cats[2].category, u"adj");
    EXPECT_EQ(cats[2].hits, 1);
}

TEST(GridDetails, BreakdownStopsAtCancelAndRefusesDroppingMeanwhile) {
    TEnvironmentGuard env;
    auto list = CategorisedList();
    std::vector<bool> allowed;
    // The pump runs inside the computation, at the points where it yields. It asks there whether a
    // command that drops data may run, and raises the cancel state, which the computation must
    // notice by itself.
    My_kpsmall::SetYieldPump([&] {
        allowed.push_back(Shell_busy::MayRunDataDroppingCommand(nullptr));
        My_types_mini::global_cancel_state = 2;  // Escape during the first item
    });
    TBreakdownResult r;
    const bool ran = Grid_operations::ComputeBreakdownCounts(list.get(), false, false, C::kWord, -1,
                                                             -1, {u"cat*", u"dog", u"run"}, r);
    // Pump and cancel state are reset before the first ASSERT. A failed ASSERT leaves the test at
    // once, and the pump would then still refer to the local vector.
    My_kpsmall::SetYieldPump(nullptr);
    My_types_mini::global_cancel_state = 0;
    ASSERT_TRUE(ran);
    // The item under way when the cancel arrives is finished with its full count of 4. The later
    // ones stay at 0 although dog and run are in the list, and the result keeps one place for each
    // pattern.
    EXPECT_EQ(r.hits, (std::vector<int32_t>{4, 0, 0}));
    // Without this check the loop below would also pass if the pump had not run at all.
    ASSERT_FALSE(allowed.empty());
    for (bool a : allowed) EXPECT_FALSE(a);
    EXPECT_FALSE(My_types_mini::global_busy);

    My_types_mini::global_busy = true;
    EXPECT_FALSE(Grid_operations::ComputeBreakdownCounts(list.get(), false, false, C::kWord, -1, -1,
                                                         {u"dog"}, r));
    // The busy switch must be off again before the next call, which is to be refused for its empty
    // pattern list and not for being busy.
    My_types_mini::global_busy = false;
    EXPECT_FALSE(
        Grid_operations::ComputeBreakdownCounts(list.get(), false, false, C::kWord, -1, -1, {}, r));
}

TEST(GridDetails, RowStatusTextsByTargetPanel) {
    TPanelStatusBar bar;
    Statusbar_panel_handlingu::InitStatusBar(bar);
    // The last argument names the panel for the text. When it is 1 the text takes the place of the
    // row number, which otherwise goes there, as the next call with panel 3 shows.
    Grid_operations::ShowRowStatus(bar, 7, 1, u"found", 1);
    EXPECT_EQ(bar.Panel(0).text, u"1 entry");
    EXPECT_EQ(bar.Panel(1).text, u"found");
    Grid_operations::ShowRowStatus(bar, 7, 12, u"40%", 3);
    EXPECT_EQ(bar.Panel(0).text, u"12 entries");
    EXPECT_EQ(bar.Panel(1).text, u"row 7");
    EXPECT_EQ(bar.Panel(3).text, u"40%");
    Grid_operations::ShowRowStatus(bar, 8, 12, u"note", 10);
    EXPECT_EQ(bar.Panel(10).text, u"note");
    Grid_operations::ShowEntriesInStatusBar(bar, 1234567);
    EXPECT_EQ(bar.Panel(0).text, u"1,234,567 entries");

    bar.SetPanelStyle(2, kPanelStyleProgress);
    // 2 + 128 = 130 must reach panel 2, so the high bit is masked off before the panel is looked
    // up. Once the panel has the text style a new value is not taken, and the 30 remains instead
    // of 60.
    Grid_operations::SetStatusPanelProgress(bar, 30, 2 + 128);  // the high bit is ignored
    EXPECT_EQ(bar.Panel(2).progress, 30);
    bar.SetPanelStyle(2, kPanelStyleText);
    Grid_operations::SetStatusPanelProgress(bar, 60, 2);
    EXPECT_EQ(bar.Panel(2).progress, 30);
}

TEST(GridDetails, SpeechCloudSortAndLemmaShowerGlue) {
    auto list = CategorisedList();
    TFakeListGrid grid(list.get());
    TRecordingWindows windows;
    // The word is stored with bold tags, and what is spoken must be the bare word. Grid row 1 is
    // entry 0 here.
    list->Get(0)->SetAWordAsString(0, C::kWord, u"<b>cat</b>");
    grid.row = 1;
    grid.col = 1;
    Grid_operations::SpeakGridLine(grid, windows, {});
    EXPECT_EQ(windows.spoken, (std::vector<std::u16string>{u"cat"}));

    // A leftover position from an earlier cloud. Starting again from 0, the two data drawn by the
    // recorder leave it at 2; without the reset it would end at 7.
    list->cloud_position = 5;
    EXPECT_TRUE(Grid_operations::ShowWordCloudForGrid(grid, windows, false, u"a.kws"));
    ASSERT_TRUE(windows.cloud);
    EXPECT_EQ(windows.cloud->caption, u"key words cloud from a.kws");
    EXPECT_EQ(windows.cloudWords.size(), 2u);
    EXPECT_EQ(list->cloud_position, 2);  // reset, then two data taken
    windows.optionsOk = false;
    EXPECT_FALSE(Grid_operations::ShowWordCloudForGrid(grid, windows, true, u"a.kws"));
    // A count of 1 after two calls shows that the first call, with its flag false, did not ask for
    // options. Their refusal then ends the second call.
    EXPECT_EQ(windows.optionsAsked, 1);
    windows.canMakeCloud = false;  // without the window nothing is asked
    EXPECT_FALSE(Grid_operations::ShowWordCloudForGrid(grid, windows, true, u"a.kws"));
    EXPECT_EQ(windows.optionsAsked, 1);

    // The dialog gives no answer yet, and the call returns 2. Once an answer is set, that answer
    // comes back.
    EXPECT_EQ(Grid_operations::ShowThreeWaySortDialog(windows, *list, 1, 1, 6670), 2);
    windows.sortResult = 1;
    EXPECT_EQ(Grid_operations::ShowThreeWaySortDialog(windows, *list, 1, 1, 6670), 1);

    TVMStringList lines;
    lines.Add(u"b\t2");
    // The closing false must arrive unchanged as top_line_separate in the recorded text.
    Grid_operations::ShowTextsInLemmaShower(windows, u"Lemma forms", {u"form", u"n"}, 2, lines,
                                            false);
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_EQ(windows.shown[0].caption, u"Lemma forms");
    EXPECT_FALSE(windows.shown[0].top_line_separate);
}

TEST(GridDetails, LemmaShowerCellsAndSorting) {
    // The second argument decides how a line is cut: 1 gives the text and the item's number, 2
    // splits at the tabs and keeps the empty cell between two of them, 0 leaves the line whole
    // with its tab inside.
    EXPECT_EQ(Lemma_shower::CellsOfLine({u"go", 12}, 1),
              (std::vector<std::u16string>{u"go", u"12"}));
    EXPECT_EQ(Lemma_shower::CellsOfLine({u"a\t\tb", 0}, 2),
              (std::vector<std::u16string>{u"a", u"", u"b"}));
    EXPECT_EQ(Lemma_shower::CellsOfLine({u"a\tb", 0}, 0), (std::vector<std::u16string>{u"a\tb"}));
    TVMStringList lines;
    for (const char16_t* l : {u"Total\t3", u"x\t10", u"y\t9", u"z\t100"}) lines.Add(l);
    // Sorts by the second cell as a number, highest first: 100, 10, 9. As text, 9 would come
    // before 100. The top line has the smallest number, 3, so its staying first shows that it is
    // left out of the sort.
    Lemma_shower::SortLines(lines, 2, 1, false, true);
    EXPECT_EQ(lines.Text(0), u"Total\t3");  // the top line stays
    EXPECT_EQ(lines.Text(1), u"z\t100");    // numbers as numbers
    EXPECT_EQ(lines.Text(3), u"y\t9");
}
