// The concordance plot's grid rows and its overall row remade from the rows.
#include "concordance/conc_plot_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/list_framework/vm_list_object.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/stream/vm_stream.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {

// Builds one row without putting it in the list; the caller still has to Add the entry it gets
// back. The hit count is taken from the marks, so data.hits and the position list agree from the
// start. Every row has 4 divisions, which differs from the 8 of a fresh overall row and so shows
// where the rebuilt value comes from.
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
    TVMEldestSister conc{nullptr, &EntryClassOf<TVMBaseListObject>, 0, kListTypeConcordance, 0};
    TConcPlotList list(nullptr, &conc, 0);
    // Before a rebuild the overall entry stands at 8 divisions; the value 4 checked further down
    // is taken over from the rows.
    EXPECT_EQ(list.Overall_PlotEntry->data.divisions, 8);
    list.Add(row(list, 1, 0, 100, {10, 50}));
    list.Add(row(list, 2, 0, 400, {40}));
    list.Add(row(list, 3, 0, 0, {7}));  // no words: counted, not scaled in
    // Words add up to 100 + 400 + 0 = 500 and hits to 2 + 1 + 1 = 4. Each row's marks are
    // stretched to the largest text, 400 words: the first row's 10 and 50 become 10 * 400 / 100 =
    // 40 and 200, while the second row's 40 stays. The result is in ascending order and keeps
    // equal positions, hence 40 twice. The row without words has no scale to divide by, so overall
    // hits can exceed overall positions.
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
    // With the overall row on top, the three rows take grid rows 1 to 3, so 4 is the first index
    // past the end. It gives an empty record instead of failing.
    EXPECT_EQ(list.CPlotDatum(4).plot_file_number, 0);  // beyond the rows: zero record
    EXPECT_EQ(list.GeneralPlotListOfRow(-1), nullptr);
    EXPECT_EQ(list.GeneralPlotListOfRow(4), nullptr);
    // This index is a grid row as well: 2 less the overall row is list row 1. Mixing up the two
    // numberings would give the plot of the text next to it.
    EXPECT_EQ(list.GeneralPlotListOfRow(2), list.Row(1)->PlotPositions());
    // Grid row 3 is the text with 0 words; a rate per thousand cannot be worked out for it, so the
    // missing value takes the place of a division by zero.
    EXPECT_EQ(list.NumericalData(TConcPlotList::kColPerThousand, 3), kMissingValue);
    EXPECT_EQ(list.NumericalData(0, 2), 3);
}

TEST(ConcPlotList, OneTextOneWordHasNoOverallGridRow) {
    TEnvironmentGuard env;
    TVMEldestSister conc{nullptr, &EntryClassOf<TVMBaseListObject>, 0, kListTypeConcordance, 0};
    TConcPlotList list(nullptr, &conc, 0);
    list.Add(row(list, 1, 0, 100, {10}));
    list.RebuildOverallPlotEntry();
    EXPECT_FALSE(list.overall_row_wanted);
    EXPECT_EQ(list.CPlotDatum(0).plot_file_number, 1);
    // Without an overall row, grid row 0 is the text itself: 1 hit in 100 words is 1 * 1000 / 100
    // = 10 per thousand.
    EXPECT_EQ(list.NumericalData(TConcPlotList::kColPerThousand, 0), 10.0);
    // A chosen segment equal to the divisions adds nothing.
    EXPECT_EQ(list.Row(0)->RulerSegmentsHitsPercent({4, -1, -1, -1, -1}), 0.0);
    // Segments count from 0, and -1 marks an unused slot. With 4 divisions of a 100-word text,
    // segment 0 covers the first 25 words; the one mark, at 10, falls there, so it holds all the
    // hits.
    EXPECT_EQ(list.Row(0)->RulerSegmentsHitsPercent({0, -1, -1, -1, -1}), 100.0);
}

TEST(ConcPlotList, NamesAndTheAlphabeticalSort) {
    TEnvironmentGuard env;
    TVMEldestSister conc{nullptr, &EntryClassOf<TVMBaseListObject>, 0, kListTypeConcordance, 0};
    TConcPlotList list(nullptr, &conc, 0);
    // The names go in out of order, while text number, search word and marks are the same in the
    // three rows, so the file name alone can decide the sort.
    for (const char16_t* name : {u"b", u"a", u"c"}) {
        list.Add(row(list, 1, 0, 100, {1}));
        // The entry was moved into the list by Add, so it is reached again as the last row.
        list.Row(list.Count() - 1)->data.plot_filename = name;
        list.Row(list.Count() - 1)->data.plot_sw_string = u"w";
    }
    // The name is given a capital for display while the stored text stays lower case, as the sort
    // checks below show. By default the search word comes first; text_first_in_names swaps the two
    // parts.
    EXPECT_EQ(list.FilenameWithSW(list.Row(0)->data), u"w B");
    list.text_first_in_names = true;
    EXPECT_EQ(list.FilenameWithSW(list.Row(0)->data), u"B w");
    list.SetSortAlphAscending();
    EXPECT_EQ(list.Row(0)->data.plot_filename, u"a");
    EXPECT_EQ(list.Row(2)->data.plot_filename, u"c");
}

std::vector<uint8_t> bytesOf(TConcPlotList& l) {
    TVMMemoryStream s;
    // EXPECT, not ASSERT: a fatal gtest assertion returns without a value, which a function with a
    // result cannot do.
    EXPECT_TRUE(l.SaveToStream(s));
    return s.Data();
}

TEST(ConcPlotList, RowsOverallAndSettingsRoundTripAndTruncationsFail) {
    TEnvironmentGuard env;
    TVMEldestSister conc{nullptr, &EntryClassOf<TVMBaseListObject>, 0, kListTypeConcordance, 0};
    TConcPlotList l(nullptr, &conc, 0);
    l.Add(row(l, 1, 0, 100, {10, 50}));
    l.Add(row(l, 2, 1, 400, {40}));
    l.Row(0)->data.plot_filename = u"t";
    l.Row(0)->data.plot_sw_string = u"w";
    // One mark carries a context text, so the round trip also covers marks with and without one in
    // the same row.
    l.Row(1)->PlotPositions()->Add(60, u"ctx");
    // Has to follow the last change to the rows, since the overall figures are made from them; the
    // 500 words read back below are 100 + 400.
    l.RebuildOverallPlotEntry();
    l.PlotSettings().Set<int32_t>(Plot_settings_fields::kContextCharacters, 33);
    const std::vector<uint8_t> bytes = bytesOf(l);
    EXPECT_EQ(l.GetVersionNumber(), 22);

    TConcPlotList back(nullptr, &conc, 0);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s));
    // The reader must take exactly what the writer wrote; a byte left over would shift whatever
    // follows the list in a longer stream.
    EXPECT_EQ(s.Remaining(), 0);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Row(0)->data.plot_sw_string, u"w");
    EXPECT_EQ(back.Row(0)->data.plot_file_number, 1);
    EXPECT_EQ(*back.Row(1)->PlotPositions(), *l.Row(1)->PlotPositions());
    EXPECT_TRUE(back.Overall_PlotEntry->data.IsOverallEntryRec);
    EXPECT_EQ(back.Overall_PlotEntry->data.words_in_file, 500);
    EXPECT_EQ(back.PlotSettings(), l.PlotSettings());
    // Writing the copy again and comparing bytes covers the stored fields that the checks above do
    // not name.
    EXPECT_EQ(bytesOf(back), bytes);

    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        // A new list for each shortened stream, so that a half-finished read cannot influence the
        // next one.
        TConcPlotList back(nullptr, &conc, 0);
        TVMMemoryStream c(cut);
        EXPECT_FALSE(back.ReadFromStream(c));
    });
}

TEST(ConcPlotList, Version14RowsTakeTheirNumbersOnlyWithNegativeWords) {
    TEnvironmentGuard env;
    TVMEldestSister conc{nullptr, &EntryClassOf<TVMBaseListObject>, 0, kListTypeConcordance, 0};
    TConcPlotList l(nullptr, &conc, 0);
    // The entry made below is read through this list, so the list must carry the old version
    // number before ReadFromStream is called.
    l.SetVersionNumber(14);
    for (int32_t words : {-2000, 2000}) {
        SCOPED_TRACE(words);
        TVMMemoryStream s;
        s.WriteSingle(0.5f);
        s.WriteInt32(1);
        s.WriteInt32(words);
        // In this layout the sign of the word count is a flag. With -2000 the text number 3 and
        // the search word number 1 follow, and the count is read as 2000; with 2000 nothing
        // follows and both numbers stay at -1. Writing them after a positive count would put the
        // rest of the row out of step.
        if (words < 0) {
            s.WriteInt32(3);
            s.WriteInt32(1);
        }
        My_filestreamu::WriteUnknownLengthPointer(s, u"Overall", true);
        // The row has no field of its own with the value 8: the entry's divisions, checked below,
        // come from this list of marks.
        TGeneralPlotDataList marks(2000, 8);
        marks.Add(1500);
        marks.SaveToStream(s);
        // Writing leaves the stream at its end, so it is rewound before the entry reads.
        s.Seek(0);
        TConcordancePlotEntry e(&l);
        ASSERT_TRUE(e.ReadFromStream(s));
        EXPECT_EQ(s.Remaining(), 0);
        EXPECT_EQ(e.data.words_in_file, 2000);
        EXPECT_EQ(e.data.divisions, 8);
        EXPECT_EQ(e.data.plot_file_number, words < 0 ? 3 : -1);
        EXPECT_EQ(e.data.plot_search_word_number, words < 0 ? 1 : -1);
        // True even for the row with text number 3, so the numbers do not decide whether a row
        // counts as the overall one.
        EXPECT_TRUE(e.data.IsOverallEntryRec);
    }
}

// A column of numbers that only NumericalData knows (grid rows, the overall row first).
class TPlotWithAComputedColumn : public TConcPlotList {
public:
    static constexpr int32_t kCol = 9;
    using TConcPlotList::TConcPlotList;
    double NumericalData(int32_t ACol, int32_t ARow) override {
        if (ACol != kCol) return TConcPlotList::NumericalData(ACol, ARow);
        // ARow is a grid row. Taking off the overall row gives the list row; for the overall row
        // itself the result is -1, which the range check turns into the missing value.
        const int32_t r = ARow - OverallCount(GridKind());
        // Hits are negated so that an ascending sort puts the row with the most hits first, an
        // order that differs from sorting on the hits themselves.
        return r >= 0 && r < Count() ? -Row(r)->data.hits : kMissingValue;
    }
};

TEST(ConcPlotList, ASortOnANumberColumnReadsEachRowsOwnValue) {
    TEnvironmentGuard env;
    TVMEldestSister conc(nullptr, &EntryClassOf<TVMBaseListObject>, 7, 10, 3);
    TPlotWithAComputedColumn list(nullptr, &conc, 0);
    // Set by hand, as no rebuild is done here. It moves each row one place down the grid, which is
    // what makes a mix-up of list rows and grid rows visible.
    list.overall_row_wanted = true;
    list.Add(row(list, 1, 0, 100, {5}));
    list.Add(row(list, 2, 0, 100, {5, 6, 7}));
    list.Add(row(list, 3, 0, 100, {5, 6}));
    list.Set1Sort(0, TPlotWithAComputedColumn::kCol, false);
    list.SetSortAscending(0, true);
    // The range is in list rows, while NumericalData wants grid rows, so the sort has to add the
    // overall row when it asks for a value. The rows then read -1, -3 and -2, and ascending order
    // gives hits 3, 2, 1. Without the addition the first row would read as missing and the others
    // would get their neighbour's value.
    list.DoASort(TPlotWithAComputedColumn::kCol, 0, list.Count() - 1);
    std::vector<int32_t> hits;
    for (int32_t i = 0; i < list.Count(); ++i) hits.push_back(list.Row(i)->data.hits);
    EXPECT_EQ(hits, (std::vector<int32_t>{3, 2, 1}));
}

}  // namespace
