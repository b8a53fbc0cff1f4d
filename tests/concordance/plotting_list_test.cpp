/*
 * Tests the plot list and its rows: the share of hits by segment, the context word nearest a
 * place, stepping from hit to hit, and plot settings in a stream. TTestPlotRow owns the marks of
 * one row, and TTestPlottingList tells the base class which marks a grid row shows. Grid rows and
 * list rows differ by the number of overall rows, so row numbers are converted on the way. The
 * current hit is kept in LastGoodContextHitnumAndWordNumRec, which each step reads and then moves
 * on.
 */
#include "concordance/plotting_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "support/scratch.h"

namespace {

class TTestPlotRow : public TConcOrKWPlotEntry {
public:
    explicit TTestPlotRow(TVMBaseDataClass* list, int32_t words = 1000, int32_t divisions = 10)
        : TConcOrKWPlotEntry(list),
          positions(std::make_unique<TGeneralPlotDataList>(words, divisions)) {}
    // A bare pointer to marks that the row owns; it ends with the row.
    TGeneralPlotDataList* PlotPositions() const override { return positions.get(); }
    std::unique_ptr<TGeneralPlotDataList> positions;
};

// Grid rows as the plots have them: the overall row first while there is one.
class TTestPlottingList : public TVMPlottingList {
public:
    explicit TTestPlottingList(TVMEldestSister* elder)
        : TVMPlottingList(nullptr, elder, &EntryClassOf<TTestPlotRow>, 7, kListTypePlot, 16) {}

    // The overall row comes first in the grid, so with one of them grid row 1 is list row 0. A row
    // the list cannot give has no marks and answers null.
    TGeneralPlotDataList* GeneralPlotListOfRow(int32_t row) override {
        if (row < OverallCount(GridKind())) return &overall;
        auto* e = static_cast<TTestPlotRow*>(Get(row - OverallCount(GridKind())));
        return e ? e->PlotPositions() : nullptr;
    }
    // The context word ends in the last digit of the mark: 5 gives "at 5", while 10 and 20 both
    // give "at 0".
    void AddRow(std::vector<int32_t> marks) {
        auto e = std::make_unique<TTestPlotRow>(this);
        for (int32_t m : marks)
            e->positions->Add(m, u"at " + std::u16string(1, static_cast<char16_t>(u'0' + m % 10)));
        Add(std::move(e));
    }
    TGeneralPlotDataList overall{-1, 10};
};

class PlottingListTest : public ::testing::Test {
protected:
    // Declared first, so it is in place before the elder is built and goes after it.
    TEnvironmentGuard env;
    TVMEldestSister elder{nullptr, &EntryClassOf<TTestPlotRow>, 7, kListTypeKeyWords, 11};
};

TEST(PlotRow, RulerSegmentsAddTheShareOfHitsOfEachChosenSegment) {
    TTestPlotRow row(nullptr, 1000, 10);  // segments of 100 words
    for (int32_t m : {5, 150, 160, 170, 999}) row.positions->Add(m);
    struct Case {
        const char* name;
        TPeriodsChosen chosen;
        double percent;
    };
    // The marks fall in segments 0, 1, 1, 1 and 9, and -1 is an unused choice. Segment 1 has 3 of
    // 5 hits, 60 percent; segments 0 and 9 have one each, 40 together. Segment 10 is one past the
    // last, so it adds nothing.
    const Case cases[] = {
        {"none chosen", {-1, -1, -1, -1, -1}, 0},
        {"one segment", {1, -1, -1, -1, -1}, 60},
        {"two segments", {0, 9, -1, -1, -1}, 40},
        {"a segment equal to the divisions adds nothing", {10, 1, -1, -1, -1}, 60},
        {"an empty segment", {4, -1, -1, -1, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(row.RulerSegmentsHitsPercent(c.chosen), c.percent);
    }
    EXPECT_EQ(row.PrimeiraPosition(), 5);
    EXPECT_EQ(row.UltimaPosition(), 999);
    // Positions are measured against the words of the text: 5 of 1000 is 0.5 percent.
    EXPECT_DOUBLE_EQ(row.FirstPositionAsPercent(), 0.5);
    EXPECT_DOUBLE_EQ(row.LastPositionAsPercent(), 99.9);
    EXPECT_DOUBLE_EQ(row.Burstiness(5, 2), row.positions->Burstiness(5, 2));
}

TEST_F(PlottingListTest, CreationTakesTheSortPreferencesOfTheSettings) {
    TTimelineOrPlotMainSortPreferencesRec prefs;
    Velbuf::GetTimeLineOrPlotSortPreferences(prefs);
    // The periods are a row of four-byte numbers, so 4 bytes on is the second of the five.
    prefs.Set<int32_t>(TTimelineOrPlotMainSortPreferencesRec::kPeriodsChosen + 4, 3);
    prefs.Set<uint8_t>(TTimelineOrPlotMainSortPreferencesRec::kPlotSortSystem, 1);
    Velbuf::SetTimeLineOrPlotSortPreferences(prefs);
    // The list takes the preferences over while it is built, so they must be saved before this.
    TTestPlottingList l(&elder);
    EXPECT_EQ(l.last_period_chosen, -1);
    EXPECT_EQ(l.PeriodsChosen(), (TPeriodsChosen{-1, 3, -1, -1, -1}));
    EXPECT_FLOAT_EQ(l.MinBurstGapPercent(), 5.0f);
    EXPECT_EQ(l.MinBurstMembers(), 2);
    EXPECT_EQ(l.PlotSortKind(), 1);
    EXPECT_TRUE(l.CloudDataNeedsSorting());
}

TEST_F(PlottingListTest, NearestContextWordTakesTheClosestMarkWithinOnePercent) {
    TTestPlottingList l(&elder);
    TGeneralPlotDataList marks(5000, 10);
    marks.Add(100, u"first");
    marks.Add(160, u"second");
    marks.Add(190, u"third");
    // Tolerance 5000 / 100 = 50: 100 is 40 away, 160 is 20 away.
    const TContextHitnumAndWordnum_rec hit = l.NearestContextWord(&marks, 5000, 140, 400, 3);
    // hitnum counts from 0, so 1 is the second mark. The same record is kept as the last good hit.
    EXPECT_EQ(hit, (TContextHitnumAndWordnum_rec{u"second", 3, 3, 1, 160}));
    EXPECT_EQ(l.LastGoodContextHitnumAndWordNumRec, hit);
    // Equally near: the first wins.
    EXPECT_EQ(l.NearestContextWord(&marks, 5000, 130, 400, 3).wrdnum, 100);
    // Nothing within the tolerance: a zeroed result, the last hit is kept.
    EXPECT_EQ(l.NearestContextWord(&marks, 5000, 400, 400, 4), TContextHitnumAndWordnum_rec{});
    // Hit 0 is the mark at 100 found by the search from 130. The search from 400 missed, its
    // nearest mark being 210 away, and left that hit in place.
    EXPECT_EQ(l.LastGoodContextHitnumAndWordNumRec.hitnum, 0);
    EXPECT_EQ(l.NearestContextWord(nullptr, 5000, 140, 400, 3), TContextHitnumAndWordnum_rec{});
}

TEST_F(PlottingListTest, StepsFromHitToHitAcrossRows) {
    TTestPlottingList l(&elder);
    l.AddRow({10, 20});
    l.AddRow({});  // a row without marks is stepped over
    l.AddRow({5, 7});
    // A reference, so the assignments below set the place from which the next step starts, and the
    // checks read what that step wrote.
    auto& last = l.LastGoodContextHitnumAndWordNumRec;
    int32_t datarow = -1;

    last = {u"", 1, 2, 1, 20};  // grid row 1 (list row 0), its last mark
    TGeneralPlotDataList* list = l.NextGeneralPlotList(+1, datarow);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(datarow, 2);
    // List row 2 is grid row 3, because the overall row is counted in the grid.
    EXPECT_EQ(last.grid_row_number, 3);
    EXPECT_EQ(last.hitnum, 0);
    EXPECT_EQ(last.wrdnum, 5);
    EXPECT_EQ(last.ctx, u"at 5");

    ASSERT_NE(l.NextGeneralPlotList(-1, datarow), nullptr);  // back over the empty row
    EXPECT_EQ(datarow, 0);
    // Stepping back enters a row at its last mark, stepping forward at its first.
    EXPECT_EQ(last.hitnum, 1);
    EXPECT_EQ(last.wrdnum, 20);

    last = {u"", 3, 2, 1, 7};  // the very last mark
    // There is no wrapping round: past either end the answer is null.
    EXPECT_EQ(l.NextGeneralPlotList(+1, datarow), nullptr);
    last = {u"", 1, 2, 0, 10};  // the very first mark
    EXPECT_EQ(l.NextGeneralPlotList(-1, datarow), nullptr);
    last = {u"", 0, 2, 0, 10};  // grid row 0 (the overall row) counts as the first row
    ASSERT_NE(l.NextGeneralPlotList(+1, datarow), nullptr);
    // Taken as the first row, hit 0 there is the mark 10, so one step on is 20.
    EXPECT_EQ(last.wrdnum, 20);
}

TEST_F(PlottingListTest, StepsInAListWithoutAnOverallRow) {
    TTestPlottingList l(&elder);
    // The list is made as before but holds a single row, and has no overall row. Grid row 0 is
    // therefore list row 0 itself.
    l.AddRow({10, 20, 30});
    l.LastGoodContextHitnumAndWordNumRec = {u"", 0, 3, 0, 10};
    int32_t datarow = -1;
    ASSERT_NE(l.NextGeneralPlotList(+1, datarow), nullptr);
    EXPECT_EQ(datarow, 0);
    EXPECT_EQ(l.LastGoodContextHitnumAndWordNumRec.grid_row_number, 0);
    EXPECT_EQ(l.LastGoodContextHitnumAndWordNumRec.wrdnum, 20);
}

TEST_F(PlottingListTest, WordNumberUnderAPixel) {
    TTestPlottingList l(&elder);
    TGeneralPlotDataList overall(9000, 8);
    EXPECT_EQ(l.WordNumFromPlotPixelPosition(&overall, false, 3000, 150, 300), 1500);
    // With the flag set the words come from the overall list, 9000 x 150 / 300 = 4500, and the
    // 3000 is not used.
    EXPECT_EQ(l.WordNumFromPlotPixelPosition(&overall, true, 3000, 150, 300), 4500);
    // A negative width counts by its size, 3000 x 1 / 7; a width of 0 gives 0 and no division.
    EXPECT_EQ(l.WordNumFromPlotPixelPosition(&overall, false, 3000, 1, -7), 429);  // round(428.57)
    EXPECT_EQ(l.WordNumFromPlotPixelPosition(&overall, false, 3000, 10, 0), 0);
}

TEST_F(PlottingListTest, PlotSettingsMove60BytesToTheHoldersBlock) {
    TTestPlottingList l(&elder);
    TPlotSettingsRecord holders;
    holders.Set<uint8_t>(Plot_settings_fields::kShowContext, 1);
    holders.Set<int32_t>(Plot_settings_fields::kContextCharacters, 40);
    holders.Set<int32_t>(Plot_settings_fields::kMostLinesForContext, 500);
    // The last of the 60 bytes, so a copy that ends too early is noticed.
    holders.Set<uint8_t>(59, 0xAB);
    l.SetHolderPlotSettings(&holders);
    TVMMemoryStream s;
    ASSERT_TRUE(l.SavePlotSettings(s));
    ASSERT_EQ(s.Size(), 60);
    EXPECT_EQ(s.Data(), std::vector<uint8_t>(holders.bytes.begin(), holders.bytes.end()));

    TTestPlottingList other(&elder);  // no holder: its own block
    // The stream stands at its end after the save and must go back before it can be read.
    s.Seek(0);
    ASSERT_TRUE(other.ReadPlotSettings(s));
    EXPECT_EQ(other.PlotSettings(), holders);

    // One byte short: the read fails and leaves the settings as they were, not half replaced.
    TVMMemoryStream shortStream(std::vector<uint8_t>(59, 1));
    EXPECT_FALSE(other.ReadPlotSettings(shortStream));
    EXPECT_EQ(other.PlotSettings(), holders);
}

TEST_F(PlottingListTest, SettingsDetailsAddThreeLines) {
    TTestPlottingList l(&elder);
    // Without a holder this is the list's own block, given by reference, so setting it here
    // changes what the details show.
    l.PlotSettings().Set<uint8_t>(Plot_settings_fields::kShowContext, 1);
    l.PlotSettings().Set<int32_t>(Plot_settings_fields::kContextCharacters, 40);
    l.PlotSettings().Set<int32_t>(Plot_settings_fields::kMostLinesForContext, 500);
    const TVMStringList lines = l.DetailsOfCurrentSettings();
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Text(0), u"plots: compute context: Yes");
    EXPECT_EQ(lines.Text(1), u"Maximum entries = 500");
    EXPECT_EQ(lines.Text(2), u"Maximum context length = 40");
}

TEST_F(PlottingListTest, PlotCellCopiesEveryMark) {
    TGeneralPlotDataList marks(100, 4);
    marks.Add(3);
    marks.Add(50);
    TGrid_data_rec d;
    TVMPlottingList::PlotPositionsToGridDataRec(d, &marks);
    EXPECT_EQ(d.kind, TGridDatumKind::Plot);
    EXPECT_EQ(d.plot_marks, (std::vector<int32_t>{3, 50}));
    // The same record is used again, so marks left from the first call would show up here.
    TVMPlottingList::PlotPositionsToGridDataRec(d, nullptr);
    EXPECT_TRUE(d.plot_marks.empty());
}

}  // namespace
