// The concordance plot's grid rows and its overall row remade from the rows.
#include "concordance/conc_plot_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/scratch.h"

namespace {

std::unique_ptr<TConcordancePlotEntry> row(TConcPlotList& list, int32_t text, int32_t sw,
                                           int32_t words, std::vector<int32_t> marks) {
    TVersion21PlotEntryRec r;
    r.plot_file_number = text;
    r.plot_search_word_number = sw;
    r.words_in_file = words;
    r.divisions = 4;
    r.hits = static_cast<int32_t>(marks.size());
    auto l = std::make_unique<TGeneralPlotDataList>(words, 4);
    for (int32_t m : marks) l->Add(m);
    return std::make_unique<TConcordancePlotEntry>(&list, false, r, std::move(l));
}

TEST(ConcPlotList, OverallRowRebuiltFromRowsScaledToTheLargestText) {
    TEnvironmentGuard env;
    TConcPlotList list(nullptr, nullptr, 0);
    EXPECT_EQ(list.Overall_PlotEntry->data.divisions, 8);
    list.Add(row(list, 1, 0, 100, {10, 50}));
    list.Add(row(list, 2, 0, 400, {40}));
    list.Add(row(list, 3, 0, 0, {7}));  // no words: counted, not scaled in
    list.RebuildOverallPlotEntry();
    const TVersion21PlotEntryRec& o = list.Overall_PlotEntry->data;
    EXPECT_TRUE(list.overall_row_wanted);
    EXPECT_EQ(o.words_in_file, 500);
    EXPECT_EQ(o.hits, 4);
    EXPECT_EQ(o.divisions, 4);
    EXPECT_EQ(o.plot_filename, u"Overall");
    EXPECT_EQ(list.words_in_largest_file, 400);
    EXPECT_EQ(list.Overall_PlotEntry->PlotPositions()->Positions(),
              (std::vector<int32_t>{40, 40, 200}));

    // Grid row 0 is the overall row while several texts are plotted.
    EXPECT_EQ(list.CPlotDatum(0).plot_file_number, -1);
    EXPECT_EQ(list.CPlotDatum(1).plot_file_number, 1);
    EXPECT_EQ(list.CPlotDatum(4).plot_file_number, 0);  // beyond the rows: zero record
    EXPECT_EQ(list.GeneralPlotListOfRow(-1), nullptr);
    EXPECT_EQ(list.GeneralPlotListOfRow(4), nullptr);
    EXPECT_EQ(list.GeneralPlotListOfRow(2), list.Row(1)->PlotPositions());
    EXPECT_EQ(list.NumericalData(TConcPlotList::kColPerThousand, 3), kMissingValue);
    EXPECT_EQ(list.NumericalData(0, 2), 3);
}

TEST(ConcPlotList, OneTextOneWordHasNoOverallGridRow) {
    TEnvironmentGuard env;
    TConcPlotList list(nullptr, nullptr, 0);
    list.Add(row(list, 1, 0, 100, {10}));
    list.RebuildOverallPlotEntry();
    EXPECT_FALSE(list.overall_row_wanted);
    EXPECT_EQ(list.CPlotDatum(0).plot_file_number, 1);
    EXPECT_EQ(list.NumericalData(TConcPlotList::kColPerThousand, 0), 10.0);
    // A chosen segment equal to the divisions adds nothing.
    EXPECT_EQ(list.Row(0)->RulerSegmentsHitsPercent({4, -1, -1, -1, -1}), 0.0);
    EXPECT_EQ(list.Row(0)->RulerSegmentsHitsPercent({0, -1, -1, -1, -1}), 100.0);
}

}  // namespace
