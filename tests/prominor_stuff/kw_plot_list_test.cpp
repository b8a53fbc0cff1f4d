/*
 * Checks the list of key-word plot rows, each a record of figures with its own list of hit
 * positions, and the overall row that the list keeps apart from its counted rows. Many tests fill
 * a list, save it to memory and compare what a second list reads; others set an older version
 * number to drive the reader's version branches. A current stream makes the link numbers reliable,
 * an older one does not and has its rows renumbered. The grid tests turn on an offset: from two
 * rows on, the overall row is grid row 0 and list row i is grid row i + 1.
 */
#include "prominor_stuff/kw_plot_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kw_lists_testlib.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
using Kw_lists_testlib::AddPlotRow;
using Kw_lists_testlib::BytesOf;
using Kw_lists_testlib::SortOn;

class KWPlotListTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
    // The parent of the lists made here. It also carries the Unicode setting, which two tests
    // switch off before they build a list.
    TVMEldestSister kws{nullptr, &EntryClassOf<TVMBaseListObject>, 7, kListTypeKeyWords, 11};

    // Three key words of a 1000-word text.
    void fill(TKWPlotList& l) {
        // The arguments after the word are keyness, dispersion, positions, links and entry number;
        // hits is the number of positions, here 4. The figures are chosen so that the sorts give
        // different orders.
        AddPlotRow(l, u"cat", 12.5f, 0.25f, {100, 110, 120, 700}, 3, 1);
        AddPlotRow(l, u"dog", 30.0f, 0.75f, {50, 450, 850}, 1, 2);
        AddPlotRow(l, u"emu", 7.0f, 0.10f, {990}, 0, 3);
        // Nothing computes the overall row here: its 8 hits are set by hand to match 4 + 3 + 1,
        // and its marks are the positions of the three rows merged in ascending order.
        TKWPlot_entry_rec overall;
        overall.words_in_file = 1000;
        overall.hits = 8;
        overall.dispersion = 0.5f;
        overall.divisions = 8;
        overall.w = u"Overall";
        auto marks = std::make_unique<TGeneralPlotDataList>(1000, 8);
        for (int32_t m : {50, 100, 110, 120, 450, 700, 850, 990}) marks->Add(m);
        // The positions pass to the overall row, which owns them from here on; marks is null
        // afterwards.
        l.Overall_PlotEntry->SetData(overall, std::move(marks));
    }
};

void expectSameRow(const TKWPlotEntry& a, const TKWPlotEntry& b) {
    EXPECT_EQ(a.data.w, b.data.w);
    EXPECT_EQ(a.data.plot_keyness, b.data.plot_keyness);
    EXPECT_EQ(a.data.dispersion, b.data.dispersion);
    EXPECT_EQ(a.data.divisions, b.data.divisions);
    EXPECT_EQ(a.data.link_tokens, b.data.link_tokens);
    EXPECT_EQ(a.data.words_in_file, b.data.words_in_file);
    EXPECT_EQ(a.data.hits, b.data.hits);
    EXPECT_EQ(a.data.IsOverallEntryRec, b.data.IsOverallEntryRec);
    EXPECT_EQ(a.data.wd_entry_number, b.data.wd_entry_number);
    // AddPlotRow puts 0x5A in spare[27], so spare bytes lost on the way would show.
    EXPECT_EQ(a.data.spare, b.data.spare);
    // Compares the contents of the two lists; the pointers differ, as each row owns its own.
    EXPECT_EQ(*a.PlotPositions(), *b.PlotPositions());
    // The record holds a plain pointer beside the owned list. After a read it must point at that
    // row's list and not at a stale one.
    EXPECT_EQ(a.data.plot_positions, a.PlotPositions());
}

TEST_F(KWPlotListTest, CreationGivesAnOverallRowWithTheRulerDivisions) {
    // Built before any ruler record is stored, so this list shows the default.
    EXPECT_EQ(TKWPlotList(nullptr, &kws).Overall_PlotEntry->data.divisions, 8);  // the default
    TRulerPlotWordCloudFeaturesRec ruler;
    ruler.Set<int32_t>(TRulerPlotWordCloudFeaturesRec::kPlotDivisions, 12);
    // Has to be stored before the next list is built, because the divisions are picked up on
    // creation.
    Velbuf::Library().SetRecord("RulerPlotWordCloud", 0, ruler.bytes.data(), ruler.kSize);
    TKWPlotList l(nullptr, &kws);
    EXPECT_EQ(l.ListType(), kListTypePlot);
    EXPECT_EQ(l.GridKind(), 16);
    EXPECT_EQ(l.Signature(), My_types::CurrentSignature(kToolProminor));
    // Stays false until a stream of the current version has been read.
    EXPECT_FALSE(l.reliable_Kwlink_numbers);
    ASSERT_NE(l.Overall_PlotEntry, nullptr);
    EXPECT_TRUE(l.Overall_PlotEntry->data.IsOverallEntryRec);
    EXPECT_EQ(l.Overall_PlotEntry->data.divisions, 12);
    // With no text yet, the number of running words is unknown.
    EXPECT_EQ(l.Overall_PlotEntry->PlotPositions()->Words(),
              TGeneralPlotDataList::kUndeterminedWords);
    EXPECT_EQ(l.GetPlotOrTimelineColumnNumber(), 6);
    EXPECT_EQ(l.GetSortColumn(0), TKWPlotList::kColWord);
    EXPECT_EQ(TKWPlotList(nullptr, &kws).GridHeadings().Count(), TKWPlotList::kStandardColumns);
}

TEST_F(KWPlotListTest, AnEmptyListReadsBackTheSame) {
    TKWPlotList l(nullptr, &kws);
    // Moves a setting off its default; otherwise a reader that ignored the settings would pass as
    // well.
    l.PlotSettings().Set<int32_t>(Plot_settings_fields::kContextCharacters, 33);
    const std::vector<uint8_t> bytes = BytesOf(l);
    EXPECT_EQ(l.GetVersionNumber(), 22);

    TKWPlotList back(nullptr, &kws);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(back.Count(), 0);
    EXPECT_TRUE(back.reliable_Kwlink_numbers);
    EXPECT_EQ(back.PlotSettings(), l.PlotSettings());
    // The overall row travels in the stream even when the list has no rows.
    expectSameRow(*back.Overall_PlotEntry, *l.Overall_PlotEntry);
    EXPECT_EQ(BytesOf(back), bytes);
}

TEST_F(KWPlotListTest, FilledRowsRoundTripWithTheirMarksAndCategories) {
    TKWPlotList l(nullptr, &kws);
    fill(l);
    // This row now has four marks while hits stays 3. Both come back as stored, so the reader does
    // not derive one from the other.
    l.Row(1)->PlotPositions()->Add(999, u"with context");
    // A category text sits in a column beyond the standard plot column and has to travel with its
    // row.
    l.SetACategoryString(2, TKWPlotList::kColPlot + 1, u"set text");
    l.SetDeleted(0, true);
    const std::vector<uint8_t> bytes = BytesOf(l);

    TKWPlotList back(nullptr, &kws);
    TVMMemoryStream s(bytes);
    ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
    ASSERT_EQ(back.Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expectSameRow(*back.Row(i), *l.Row(i));
    }
    expectSameRow(*back.Overall_PlotEntry, *l.Overall_PlotEntry);
    EXPECT_TRUE(back.GetDeleted(0));
    EXPECT_EQ(back.GetACategoryString(2, TKWPlotList::kColPlot + 1), u"set text");
    EXPECT_EQ(BytesOf(back), bytes);
}

TEST_F(KWPlotListTest, EveryTruncationFailsCleanly) {
    TKWPlotList l(nullptr, &kws);
    fill(l);
    const std::vector<uint8_t> bytes = BytesOf(l);
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        TKWPlotList back(nullptr, &kws);
        TVMMemoryStream s(cut);
        EXPECT_FALSE(back.ReadFromStream(s));
        // A failed read must also leave a message, wherever the cut falls, be it in a row, the
        // overall row or the settings.
        EXPECT_FALSE(back.LastError().empty());
    });
}

TEST_F(KWPlotListTest, GoldenBytesOfARow) {
    TKWPlotList l(nullptr, &kws);
    TKWPlot_entry_rec d;
    d.plot_keyness = 1.0f;
    d.dispersion = 0.5f;
    d.divisions = 8;
    d.words_in_file = 1000;
    d.hits = 1;
    d.wd_entry_number = 1;
    d.w = u"ab";
    auto marks = std::make_unique<TGeneralPlotDataList>(1000, 8);
    marks->Add(3);
    TKWPlotEntry e(&l, d, std::move(marks), false);
    TVMMemoryStream s;
    ASSERT_TRUE(e.SaveToStream(s));
    // Little-endian fields: 1.0f and 0.5f come first, then 8 divisions and no links, and 1000
    // words appear as e8 03 00 00.
    std::vector<uint8_t> expected = {0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x3f,
                                     0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                     0xe8, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                     0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    // The fields above take 32 bytes, so 28 spare bytes fill the fixed part up to 60.
    expected.resize(60, 0);                                            // the spare bytes
    // The variable part follows: the word with its length in characters, then the position list,
    // which carries its own copy of the word total and the divisions.
    for (uint8_t b : {0x02, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00,  // "ab"
                      0xe8, 0x03, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,  // 1000 words, 8 divisions
                      0x01, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00})  // one mark: 3
        expected.push_back(b);
    EXPECT_EQ(s.Data(), expected);
}

TEST_F(KWPlotListTest, AVersion14RowReadsTwentyBytesAndGetsEightDivisions) {
    TKWPlotList l(nullptr, &kws);
    // The row takes the version from its list, so this must be set before the row is read.
    l.SetVersionNumber(14);
    TVMMemoryStream s;
    // Five fields of four bytes make the twenty; the current layout has 60 before the word.
    s.WriteSingle(9.5f);  // keyness
    s.WriteSingle(0.3f);  // dispersion
    s.WriteInt32(4);      // link tokens
    s.WriteInt32(2000);   // words
    s.WriteInt32(2);      // hits
    My_filestreamu::WriteUnknownLengthPointer(s, u"owl", true);
    TGeneralPlotDataList marks(2000, 8);
    marks.Add(5);
    marks.Add(1500);
    marks.SaveToStream(s);
    s.Seek(0);
    TKWPlotEntry e(&l);
    ASSERT_TRUE(e.ReadFromStream(s));
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_FLOAT_EQ(e.data.plot_keyness, 9.5f);
    EXPECT_FLOAT_EQ(e.data.dispersion, 0.3f);
    EXPECT_EQ(e.data.link_tokens, 4);
    EXPECT_EQ(e.data.words_in_file, 2000);
    EXPECT_EQ(e.data.hits, 2);
    // The twenty bytes hold no divisions, yet the row must end up with a usable number.
    EXPECT_EQ(e.data.divisions, 8);
    EXPECT_EQ(e.data.w.Str(), u"owl");
    EXPECT_EQ(*e.PlotPositions(), marks);
}

TEST_F(KWPlotListTest, OlderListsNumberTheirRowsAndHaveUnreliableLinkNumbers) {
    struct Case {
        int32_t version;
        bool overall;
        bool settings;
    };
    // The stream grew in steps: version 15 has the rows alone, 16 has the overall row behind them,
    // and 21 has the plot settings as well.
    for (const Case c : {Case{15, false, false}, Case{16, true, false}, Case{21, true, true}}) {
        SCOPED_TRACE(c.version);
        TKWPlotList l(nullptr, &kws);
        fill(l);
        // Numbers 40, 41 and 42 cannot be mistaken for the 1, 2 and 3 the reader must assign.
        for (int32_t i = 0; i < l.Count(); ++i) l.Row(i)->data.wd_entry_number = 40 + i;
        l.SetVersionNumber(c.version);
        TVMMemoryStream s;
        // The qualified name calls the base class's writer directly, so the parts that follow the
        // rows are added by hand below, as far as the version has them.
        ASSERT_TRUE(l.TVMPlottingList::SaveToStream(s));  // the list stream at this version
        if (c.overall) {
            ASSERT_TRUE(l.Overall_PlotEntry->SaveToStream(s));
        }
        if (c.settings) {
            ASSERT_TRUE(l.SavePlotSettings(s));
        }
        s.Seek(0);

        TKWPlotList back(nullptr, &kws);
        ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
        EXPECT_EQ(s.Remaining(), 0);
        // Holds for version 21 too, so having the settings in the stream is not enough to make the
        // numbers reliable.
        EXPECT_FALSE(back.reliable_Kwlink_numbers);
        ASSERT_EQ(back.Count(), 3);
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(back.Row(i)->data.wd_entry_number, i + 1);
        // Version 15 stores no overall row, so the one made with the list keeps its 0 hits.
        EXPECT_EQ(back.Overall_PlotEntry->data.hits, c.overall ? 8 : 0);
    }
}

TEST_F(KWPlotListTest, GridShowsTheOverallRowFirstOnceThereAreTwoRows) {
    TKWPlotList l(nullptr, &kws);
    fill(l);
    // Grid row 0 the overall row, grid row 2 list row 1 ("dog").
    EXPECT_EQ(l.NumericalData(0, 2), 3);
    EXPECT_FLOAT_EQ(static_cast<float>(l.NumericalData(TKWPlotList::kColDispersion, 2)), 0.75f);
    EXPECT_FLOAT_EQ(static_cast<float>(l.NumericalData(TKWPlotList::kColKeyness, 2)), 30.0f);
    EXPECT_EQ(l.NumericalData(TKWPlotList::kColLinks, 2), 1);
    EXPECT_EQ(l.NumericalData(TKWPlotList::kColHits, 2), 3);
    // Row 0 is the overall row, with the hits of all three words.
    EXPECT_EQ(l.NumericalData(TKWPlotList::kColHits, 0), 8);
    EXPECT_EQ(l.NumericalData(TKWPlotList::kColWord, 1), 1);
    // Three list rows and the overall row fill grid rows 0 to 3, so 4 is past the end.
    EXPECT_EQ(l.NumericalData(TKWPlotList::kColHits, 4), kMissingValue);
    EXPECT_EQ(l.PlotData(0).hits, 8);
    EXPECT_EQ(l.PlotData(3).w.Str(), u"emu");
    // An index outside the grid gives an empty record.
    EXPECT_EQ(l.PlotData(-1).hits, 0);

    const TGrid_data_rec word = l.DrawgridDataRec(TKWPlotList::kColWord, 1);
    EXPECT_EQ(word.kind, TGridDatumKind::Text);
    EXPECT_EQ(word.word, u"cat");
    EXPECT_FALSE(word.is_overall);
    const TGrid_data_rec plot = l.DrawgridDataRec(TKWPlotList::kColPlot, 0);
    EXPECT_EQ(plot.kind, TGridDatumKind::Plot);
    EXPECT_TRUE(plot.is_overall);
    EXPECT_EQ(plot.plot_marks.size(), 8u);
    // The plot is as wide as the text has running words, so a mark's position can be placed on it
    // directly.
    EXPECT_EQ(plot.plot_width, 1000);
    EXPECT_EQ(plot.chosen_segments, l.PeriodsChosen());
    const TGrid_data_rec hits = l.DrawgridDataRec(TKWPlotList::kColHits, 3);
    EXPECT_EQ(hits.kind, TGridDatumKind::Number);
    EXPECT_EQ(hits.number, 1);

    // Compares pointers: the grid gets the row's own list, not a copy.
    EXPECT_EQ(l.GeneralPlotListOfRow(0), l.Overall_PlotEntry->PlotPositions());
    EXPECT_EQ(l.GeneralPlotListOfRow(3), l.Row(2)->PlotPositions());
    EXPECT_EQ(l.GeneralPlotListOfRow(4), nullptr);
    EXPECT_EQ(l.GeneralPlotListOfRow(-1), nullptr);

    const TGrid_data_rec top = l.GetTopRowDataRec(TKWPlotList::kColPlot);
    EXPECT_EQ(top.plot_divisions, 8);
}

TEST_F(KWPlotListTest, WithOneRowTheGridShowsThatRowNotTheOverallRow) {
    TKWPlotList l(nullptr, &kws);
    AddPlotRow(l, u"solo", 4.0f, 0.5f, {10, 20}, 0, 1);
    // An overall row would only repeat a single row, so there is no offset and grid row 0 is list
    // row 0.
    EXPECT_EQ(l.OverallCount(l.GridKind()), 0);
    EXPECT_EQ(l.DrawgridDataRec(TKWPlotList::kColWord, 0).word, u"solo");
    EXPECT_EQ(l.GeneralPlotListOfRow(0), l.Row(0)->PlotPositions());
    EXPECT_EQ(l.GeneralPlotListOfRow(1), nullptr);
}

TEST_F(KWPlotListTest, SortsByEachColumnAndByThePlotSortKind) {
    TKWPlotList l(nullptr, &kws);
    fill(l);
    // Captures the list by reference, so each call reads the order the latest sort left.
    auto words = [&l] {
        std::vector<std::u16string> w;
        for (int32_t i = 0; i < l.Count(); ++i) w.push_back(l.PlotWordAtRow(i));
        return w;
    };
    auto sortOn = [&l](int32_t column, bool ascending) { SortOn(l, column, ascending); };
    sortOn(TKWPlotList::kColHits, false);
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"cat", u"dog", u"emu"}));
    sortOn(TKWPlotList::kColKeyness, false);
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"dog", u"cat", u"emu"}));
    sortOn(TKWPlotList::kColDispersion, true);
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"emu", u"cat", u"dog"}));
    sortOn(TKWPlotList::kColLinks, true);
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"emu", u"dog", u"cat"}));

    using P = TTimelineOrPlotMainSortPreferencesRec;
    l.plot_data_sort.Set<uint8_t>(P::kPlotSortSystem, 2);  // first position
    // First positions are dog 50, cat 100 and emu 990.
    sortOn(TKWPlotList::kColPlot, true);
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"dog", u"cat", u"emu"}));
    EXPECT_FALSE(l.SortByChosenSegments());
    l.plot_data_sort.Set<uint8_t>(P::kPlotSortSystem, 1);  // burstiness: cat's three close hits
    sortOn(TKWPlotList::kColPlot, false);
    EXPECT_EQ(l.PlotWordAtRow(0), u"cat");
    l.plot_data_sort.Set<uint8_t>(P::kPlotSortSystem, 0);  // hits in segment 7 (the last eighth)
    // With 1000 words in 8 divisions a segment is 125 words wide. Counted from 0, segment 7 starts
    // at 875: emu's 990 is inside, dog's 850 and cat's 700 are not.
    l.plot_data_sort.Set<int32_t>(P::kPeriodsChosen, 7);
    sortOn(TKWPlotList::kColPlot, false);
    EXPECT_EQ(l.PlotWordAtRow(0), u"emu");
    EXPECT_TRUE(l.SortByChosenSegments());
    sortOn(TKWPlotList::kColHits, true);  // a new main sort clears the flag
    EXPECT_FALSE(l.SortByChosenSegments());

    l.SetSortAlphAscending();
    EXPECT_EQ(words(), (std::vector<std::u16string>{u"cat", u"dog", u"emu"}));
    EXPECT_TRUE(l.SortSettings().main_sort_alphabetical);
    // After the alphabetical sort row 1 is dog, with 3 hits. Row 2, emu, comes after it, so the
    // comparison gives 1.
    l.SetBase(0, *l.Row(1));
    EXPECT_EQ(l.base_compare_data.hits, 3);
    EXPECT_EQ(l.CompareToBase(0, *l.Row(2)), 1);
}

TEST_F(KWPlotListTest, WordsCloudsAndLookups) {
    TKWPlotList l(nullptr, &kws);
    fill(l);
    EXPECT_EQ(l.PlotWordAtRow(1), u"dog");
    EXPECT_EQ(l.PlotWordAtRow(3), u"");
    l.SetSelectedSortDataTo(u"emu");
    EXPECT_EQ(l.selected_sort_datum, 2);
    // A word that is not found resets the selection to -1 instead of leaving emu selected.
    l.SetSelectedSortDataTo(u"yak");
    EXPECT_EQ(l.selected_sort_datum, -1);
    EXPECT_EQ(l.GetEntryWhoseMainWordIs(u"dog"), 1);
    const TVMStringList sw = l.SearchWordsAsStringlist();
    ASSERT_EQ(sw.Count(), 3);
    EXPECT_EQ(sw.Text(2), u"emu");

    l.cloud_column = TKWPlotList::kColDispersion;
    const TCloudDatum first = l.GetNextCloudDatum();
    EXPECT_EQ(first.word, u"cat");
    // The cloud takes whole numbers, so a dispersion of 0.25 is given as 25.
    EXPECT_EQ(first.value, 25);
    EXPECT_EQ(first.rank, 1);
    l.cloud_column = TKWPlotList::kColHits;
    // Changing the column does not restart the walk: this second call is at dog, with 3 hits.
    EXPECT_EQ(l.GetNextCloudDatum().value, 3);
    l.GetNextCloudDatum();
    // The fourth call is past the last row and returns an empty word; the position has still moved
    // on to 4.
    EXPECT_EQ(l.GetNextCloudDatum().word, u"");
    EXPECT_EQ(l.cloud_position, 4);
}

TEST_F(KWPlotListTest, EightBitFamiliesKeepTheirWordsAsBytes) {
    kws.SetUnicode(false);
    TKWPlotList l(nullptr, &kws);
    AddPlotRow(l, u"caf\u00e9", 1.0f, 0.1f, {3}, 0, 1);
    TKWPlotList back(nullptr, &kws);
    TVMMemoryStream s(BytesOf(l));
    ASSERT_TRUE(back.ReadFromStream(s)) << back.LastError();
    EXPECT_EQ(back.Row(0)->data.w.Str(), u"caf\u00e9");
    // Conversion reads the kept byte again in the given code page, so the same byte becomes
    // another letter.
    back.Row(0)->ConvertEntryToUnicode(1251);  // 0xE9 is Cyrillic short i in 1251
    EXPECT_EQ(back.Row(0)->data.w.Str(), u"caf\u0439");
}

TEST_F(KWPlotListTest, ZeroingKeepsAnEmptyPositionList) {
    TKWPlotList l(nullptr, &kws);
    fill(l);
    TKWPlotEntry& e = *l.Row(0);
    e.ZeroTheDataRec();
    EXPECT_EQ(e.data.hits, 0);
    EXPECT_TRUE(e.data.w.Empty());
    // The list is emptied, not removed, so code that follows the pointer still works on a zeroed
    // row.
    ASSERT_NE(e.PlotPositions(), nullptr);
    EXPECT_EQ(e.PlotPositions()->Count(), 0);
    EXPECT_EQ(e.data.plot_positions, e.PlotPositions());
    // With no marks there is no first position; -1 cannot be confused with a hit on word 0.
    EXPECT_EQ(e.PrimeiraPosition(), -1);
}

}  // namespace

TEST_F(KWPlotListTest, ColumnTotalsAndRowValuesReadTheDataRowsBelowTheOverallRow) {
    TKWPlotList l(nullptr, &kws);
    fill(l);
    l.ComputeColumnTotals(0);
    // The totals are indexed by heading position, not by column constant, so the position is
    // looked up first and checked before the cast to an unsigned index.
    const int32_t k = l.GridHeadings().IndexOfTrueColumn(TKWPlotList::kColHits);
    ASSERT_GE(k, 0);
    // The overall row's own 8 hits are left out; adding them would give 16.
    EXPECT_EQ(l.ColumnTotals().at(static_cast<size_t>(k)), 8);  // 4 + 3 + 1
    EXPECT_EQ(l.Row(2)->GetAValueAsSingle(2, TKWPlotList::kColHits), 1);
}

TEST_F(KWPlotListTest, ConversionToUnicodeTakesTheOverallRowsWordToo) {
    kws.SetUnicode(false);
    TKWPlotList l(nullptr, &kws);
    AddPlotRow(l, u"caf\u00e9", 1.0f, 0.1f, {3}, 0, 1);
    // The overall row is not among the counted rows, so converting those alone would leave its
    // word in the old code page.
    l.Overall_PlotEntry->data.w = u"\u00e9";
    l.ConvertEntriesToUnicode(1251);
    EXPECT_EQ(l.Row(0)->data.w.Str(), u"caf\u0439");
    EXPECT_EQ(l.Overall_PlotEntry->data.w.Str(), u"\u0439");
}
