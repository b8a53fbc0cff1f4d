/*
 * Builds timelines from small hand-made lists and checks their figures, grid cells, sorting,
 * detail lines and stored bytes. Fake lists answer the timeline's questions about dates, words and
 * hits, and a shared fixture runs the four computing steps and the final computation in order.
 * That order matters: the dates fix the periods, the entries are sized by them, and word counts
 * and hits then fall into them. Display settings and the cancel state are global, so tests that
 * touch them hold an environment guard and set the basis before building the list that needs it.
 * The stream tests save such lists, read them into fresh ones and compare data or exact bytes.
 */
#include "wordlist_stuff/timeline_list.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/julian_dates.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
using Juliandateroutines::JulianDateOf;
using L = TVMTimelineList;

// A list of dated rows, as the statistics list (texts) and a concordance (hits) answer
// the timeline: a date, a word count, the row of the hit's word, and whether to use it.
class TDatedList : public TVMEldestSister {
public:
    struct TItem {
        double date = 0;
        int32_t words = 0;
        int32_t row = 0;
        bool ok = true;
        std::u16string word;
    };
    TDatedList()
        : TVMEldestSister(nullptr, &EntryClassOf<TVMBaseListObject>,
                          My_types::CurrentSignature(kToolProminor), kListTypeStatistics, 8) {}
    // Keeps items and the base list equally long: the base object makes the list count one row
    // more, and the item holds the answers for that row. Adding to just one of them would let a
    // row index miss its item, which at() turns into an exception.
    void AddItem(double date, int32_t words, int32_t row = 0, bool ok = true,
                 std::u16string word = {}) {
        items.push_back({date, words, row, ok, std::move(word)});
        Add(std::make_unique<TVMBaseListObject>(this));
    }
    bool OKtoAddTimelineEntry(int32_t i) override { return items.at(i).ok; }
    double TextualDateAndTime(int32_t i) override { return items.at(i).date; }
    int32_t TimelineWordCount(int32_t i) override { return items.at(i).words; }
    int32_t TimelineDataNumber(int32_t i) override { return items.at(i).row; }
    std::u16string TimelineSearchword(int32_t i) override { return items.at(i).word; }
    std::vector<TItem> items;
};

// The default month is June, so a date sits well inside its year and not on a period border.
double Year(int y, int m = 6) { return JulianDateOf(y, m, 1); }

// Reads the current settings first and changes one byte, so the other timeline settings keep their
// values. It writes global settings, not those of one list.
void SetBasis(TTimeLineDisplayBasis basis) {
    TTimeLineSettingsRec s;
    Velbuf::GetTimeLineSettings(s);
    s.Set<uint8_t>(TTimeLineSettingsRec::kDisplayBasis, basis);
    Velbuf::SetTimeLineSettings(s);
}

// The list is given the address of texts, so the fixture lives on the heap and is handed round by
// pointer. Members are destroyed in reverse order, which makes the list go before the two lists it
// may refer to.
struct TFixture {
    TDatedList texts;
    TDatedList hits;
    std::unique_ptr<L> list;
};

// Years 1990 and 1991 (year basis): texts of 100 (1990), 200 and 300 words (1991),
// and texts that give no period; "cat" hits twice in 1990 and once in 1991, "dog"
// once in 1991, "emu" never.
std::unique_ptr<TFixture> Computed() {
    SetBasis(kBasisYear);
    auto f = std::make_unique<TFixture>();
    f->texts.AddItem(Year(1990), 100);
    f->texts.AddItem(Year(1991, 2), 200);
    f->texts.AddItem(Year(1991, 9), 300);
    f->texts.AddItem(0, 50);                     // no date
    f->texts.AddItem(Year(1980), 70, 0, false);  // left out by its list
    f->list = std::make_unique<L>(nullptr, &f->texts, nullptr,
                                  My_types::CurrentSignature(kToolProminor), 20);
    // Steps 1 to 4 build on one another. Step 1 finds 1990 and 1991 from the dated, accepted
    // texts; the undated text and the refused one of 1980 must not stretch the range. Step 3 then
    // adds 100 words to 1990 and 200 + 300 = 500 to 1991.
    f->list->ComputingTimeline_1_SetupDates(f->texts);
    f->list->ComputingTimeline_2_InitEntries(TSearchWordItems(u"cat/dog/emu"));
    f->list->ComputingTimeline_3_AddWordCounts(f->texts);
    // Pairs of a date and the row of the word hit, where 0 is cat, 1 is dog and 2 is emu. The last
    // two pairs must add nothing: one has no date, and row 7 lies beyond the three words. That
    // leaves cat 2 + 1 hits and dog 1.
    const std::vector<std::pair<double, int32_t>> lines = {{Year(1990), 0}, {Year(1990, 3), 0},
                                                           {Year(1991), 0}, {Year(1991), 1},
                                                           {0.0, 1},        {Year(1991), 7}};
    for (auto [date, row] : lines) f->hits.AddItem(date, 0, row);
    f->list->ComputingTimeline_4_InsertTimeData(f->hits);
    f->list->FinalCompute();
    return f;
}

// Finds a row by its word, so tests do not depend on the sort order. The reference points into the
// list: look the word up again once its row has been replaced. An unknown word throws, which fails
// the test at once.
const TTimeLineEntry& RowOf(const L& l, const std::u16string& w) {
    for (int32_t i = 0; i < l.Count(); ++i)
        if (l.Row(i)->data.word == w) return *l.Row(i);
    throw std::out_of_range("no row");
}

TEST(TimelineList, ComputesWordsHitsAndTotalsPerPeriod) {
    TEnvironmentGuard env;
    auto f = Computed();
    L& l = *f->list;
    ASSERT_EQ(l.PeriodCount(), 2);
    // The limits are widened to whole periods: the texts run from June 1990 to September 1991, the
    // timeline from the first moment of 1990 to the last second of 1991.
    EXPECT_EQ(l.earliest_ymd, (TYearMonthDay{1990, 1, 1}));
    EXPECT_EQ(l.latest_ymd, (TYearMonthDay{1991, 12, 31, 23, 59, 59}));
    const TTimeLineDataRecApr2020& all = l.Overall_TimeLineEntry->data;
    // Hits of all the words are summed by period: 2 of cat in 1990, and 1 of cat plus 1 of dog in
    // 1991. The overall rate is therefore 4 hits x 1000 / 600 words, about 6.67.
    EXPECT_EQ(all.period_counts, (std::vector<THitAndWordCountRec>{{2, 100}, {2, 500}}));
    EXPECT_EQ(all.total_words, 600u);
    EXPECT_FLOAT_EQ(all.per_1000, 4000.0f / 600);
    EXPECT_EQ(all.word, u"Overall");

    const TTimeLineEntry& cat = RowOf(l, u"cat");
    EXPECT_EQ(cat.data.total_hits, 3u);
    EXPECT_EQ(cat.data.total_words, 600u);
    EXPECT_EQ(cat.data.max_period_hits, 2u);
    // dog occurs only in 1991: its words are those of 1991.
    const TTimeLineEntry& dog = RowOf(l, u"dog");
    EXPECT_EQ(dog.data.period_counts[0].words, 0u);
    EXPECT_EQ(dog.data.total_words, 500u);
    // 1 hit x 1000 / 500 words. Counting the words of 1990 as well would give 1.67 instead.
    EXPECT_FLOAT_EQ(dog.data.per_1000, 2.0f);
    // A word without hits gets no words in any period, so there is nothing to divide by, and -1
    // stands for a missing rate. It must not be confused with 0.
    EXPECT_FLOAT_EQ(RowOf(l, u"emu").data.per_1000, -1.0f);  // no words at all
    EXPECT_EQ(cat.data.n_scored_periods, 2);
    EXPECT_EQ(cat.data.main_peak_first, 0);  // 20 per 1000 in 1990 against 2 in 1991
    EXPECT_NE(l.ModifiedState() & kModifiedTimeline, 0);

    // Step 2 again with a word already there replaces its row.
    l.ComputingTimeline_2_InitEntries(TSearchWordItems(u"cat"));
    // The count stays at three because cat is replaced and not added again; the overall row is
    // held apart and is not counted. The new row starts from zero hits.
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(RowOf(l, u"cat").data.total_hits, 0u);

    // Over a key-words database: the rows it allows, with its words.
    TDatedList database;
    database.AddItem(0, 0, 0, true, u"owl");
    database.AddItem(0, 0, 0, false, u"bat");
    l.ComputingTimeline_2_InitEntries(database);
    EXPECT_EQ(l.Count(), 4);
    // A row added after step 1 still gets one count for each of the two periods, so hits can be
    // added to it straight away.
    EXPECT_EQ(RowOf(l, u"owl").data.period_counts.size(), 2u);
    EXPECT_EQ(l.GetEntryWhoseMainWordIs(u"bat"), -1);
    // The row gains the 5 hits passed in, but the overall count of 1991 rises just from 2 to 3.
    l.AddHitsTo(l.GetEntryWhoseMainWordIs(u"owl"), 5, Year(1991));
    EXPECT_EQ(RowOf(l, u"owl").data.period_counts[1].hits, 5u);
    EXPECT_EQ(l.Overall_TimeLineEntry->data.period_counts[1].hits, 3u);  // one per call
}

TEST(TimelineList, DatesThatGiveNoPeriodAreSkipped) {
    TEnvironmentGuard env;
    SetBasis(kBasisMillennium);
    TDatedList texts;
    texts.AddItem(0, 10);
    // A date this early gives no period, so it must neither become the earliest date nor be found
    // by PeriodOfDate.
    texts.AddItem(JulianDateOf(-4500, 1, 1), 10);  // before -4000: never the earliest
    texts.AddItem(Year(1990), 10);
    texts.AddItem(JulianDateOf(4100, 1, 1), 10);  // after 4000 still extends the latest
    L l(nullptr, &texts, nullptr, My_types::CurrentSignature(kToolProminor), 20);
    l.ComputingTimeline_1_SetupDates(texts);
    // On a basis of a thousand years, 1990 rounds down to 1000 and 4100 rounds up to 4999. The
    // four periods start at 1000, 2000, 3000 and 4000, so the year 2500 below falls in period 1,
    // counted from 0.
    EXPECT_EQ(l.earliest_ymd.year, 1000);
    EXPECT_EQ(l.latest_ymd.year, 4999);
    EXPECT_EQ(l.PeriodCount(), 4);
    EXPECT_EQ(l.PeriodOfDate(0), -1);
    EXPECT_EQ(l.PeriodOfDate(JulianDateOf(-4500, 1, 1)), -1);
    EXPECT_EQ(l.PeriodOfDate(Year(2500)), 1);

    TDatedList none;
    none.AddItem(0, 10);
    // Running step 1 again starts afresh: a list without a usable date leaves zero periods, not
    // the four found before, and the overall row follows.
    l.ComputingTimeline_1_SetupDates(none);
    EXPECT_EQ(l.PeriodCount(), 0);
    EXPECT_EQ(l.Overall_TimeLineEntry->data.n_periods, 0);

    // The cancel state is global and must go back to 0 right after the call, or the later
    // computations here would be skipped as well.
    My_types_mini::global_cancel_state = 2;  // step 1 skips the remaining rows
    l.ComputingTimeline_1_SetupDates(texts);
    My_types_mini::global_cancel_state = 0;
    EXPECT_EQ(l.PeriodCount(), 0);

    // Seconds from 1990 to 4100 are too many periods: refused, the list unchanged.
    l.ComputingTimeline_1_SetupDates(texts);
    SetBasis(kBasisSecond);
    L fine(nullptr, &texts, nullptr, My_types::CurrentSignature(kToolProminor), 20);
    // The span is about 2110 years of some 31.6 million seconds, over 66 billion periods. Step 1
    // has to refuse before it allocates counts for them, and the list keeps its zero periods.
    EXPECT_THROW(fine.ComputingTimeline_1_SetupDates(texts), std::length_error);
    EXPECT_EQ(fine.PeriodCount(), 0);
    // The first list keeps the periods it has computed, though the global basis has changed to
    // seconds since.
    EXPECT_EQ(l.PeriodCount(), 4);
}

TEST(TimelineList, GridRowsShowTheOverallRowOnlyWithTwoRowsOrMore) {
    TEnvironmentGuard env;
    auto f = Computed();
    L& l = *f->list;
    // With three words the overall row takes grid row 0, so a word at list row i is shown at grid
    // row i + 1. Grid calls below use grid rows, while Row, Remove and Join take list rows.
    EXPECT_EQ(l.TimeLineData(0).is_overall, 1);
    EXPECT_EQ(l.TimeLineData(0).word, u"Overall");
    EXPECT_EQ(l.TimeLineData(1).word, u"cat");
    EXPECT_EQ(l.NumericalData(L::kColHits, 0), 4);
    EXPECT_EQ(l.NumericalData(L::kColWords, 1), 600);
    // Column 0 numbers the grid rows from 1, so grid row 2 shows 3.
    EXPECT_EQ(l.NumericalData(0, 2), 3);
    // Grid row 9 is past the end and gives an empty record, not an exception.
    EXPECT_EQ(l.TimeLineData(9).word, u"");

    const TGrid_data_rec cell = l.DrawgridDataRec(L::kColTimeline, 2);
    EXPECT_EQ(cell.kind, TGridDatumKind::Timeline);
    EXPECT_EQ(cell.timeline_record.word, u"dog");
    // A word's cell carries the overall rate as well as its own record, so the two can be compared
    // when the cell is drawn.
    EXPECT_FLOAT_EQ(cell.overall_per_1000, l.Overall_TimeLineEntry->data.per_1000);
    EXPECT_TRUE(cell.timeline_dates.empty());  // only the database timeline's cells have them
    EXPECT_EQ(l.DrawgridDataRec(L::kColPer1000, 2).number_kind, 3);
    EXPECT_EQ(l.GetTopRowDataRec(L::kColTimeline).word, u"Timeline (year)");
    // The heading holds one date for each of the two periods, where the cell above has none.
    EXPECT_EQ(l.GetTopRowDataRec(L::kColTimeline).timeline_dates.size(), 2u);

    while (l.Count() > 1) l.Remove(l.Count() - 1);
    EXPECT_EQ(l.TimeLineData(0).is_overall, 0);
    EXPECT_EQ(l.TimeLineData(0).word, u"cat");
    EXPECT_FALSE(l.DrawgridDataRec(L::kColTimeline, 0).is_overall);
}

TEST(TimelineList, ChosenPeriodsJudgeEligibilityAndStopAtTheFirstNegative) {
    TEnvironmentGuard env;
    auto f = Computed();
    L& l = *f->list;
    // The calls below write their verdict into the row's chosen fields, so they need a row that
    // can be changed, while RowOf gives a const one.
    TTimeLineEntry& cat = const_cast<TTimeLineEntry&>(RowOf(l, u"cat"));
    TTimeLineEntry& dog = const_cast<TTimeLineEntry&>(RowOf(l, u"dog"));
    TTimeLineEntry& emu = const_cast<TTimeLineEntry&>(RowOf(l, u"emu"));
    // The five slots are read up to the first -1, so the 0 in the third slot is ignored. Period 1
    // alone has 1 of cat's 3 hits, a third; the next call takes both periods and reaches 100.
    EXPECT_FLOAT_EQ(cat.PeriodHitsPercent({1, -1, 0, -1, -1}), 100.0f / 3);
    EXPECT_FLOAT_EQ(cat.PeriodHitsPercent({0, 1, -1, -1, -1}), 100.0f);
    EXPECT_FLOAT_EQ(cat.PeriodPer1000({1, -1, -1, -1, -1}), 2.0f);
    // The rate is returned and also kept in the row, where sorting and drawing can find it.
    EXPECT_FLOAT_EQ(cat.data.chosen_per_1000, 2.0f);
    // Dog is eligible but has no hit in 1990, so it gets a true 0. Emu, which has no hits at all,
    // gets the special value below, and the state field tells the two cases apart.
    EXPECT_FLOAT_EQ(dog.PeriodHitsPercent({0, -1, -1, -1, -1}), 0.0f);
    EXPECT_EQ(dog.data.chosen_state, kChosenNothingInPeriods);
    EXPECT_FLOAT_EQ(emu.PeriodHitsPercent({0, -1, -1, -1, -1}), kNotEligiblePeriodValue);
    EXPECT_EQ(emu.data.chosen_state, kChosenNotEligible);

    TTimeLineSettingsRec s = l.TimeLineSettings();
    s.Set<int16_t>(TTimeLineSettingsRec::kMinPeriods, 2);  // dog is scored in one period
    l.SetTimeLineSettings(s);
    // Dog's 1 hit in the 500 words of 1991 would give 2, but the row fails the new minimum of two
    // scored periods and is refused before its rate counts. Cat has two scored periods and keeps
    // its value.
    EXPECT_FLOAT_EQ(dog.PeriodPer1000({1, -1, -1, -1, -1}), kNotEligiblePeriodValue);
    EXPECT_FLOAT_EQ(cat.PeriodPer1000({1, -1, -1, -1, -1}), 2.0f);
}

TEST(TimelineList, SortsByColumnsAndByAFocussedPeriod) {
    TEnvironmentGuard env;
    auto f = Computed();
    L& l = *f->list;
    const auto order = [&l] {
        std::u16string s;
        for (int32_t i = 0; i < l.Count(); ++i) s += l.Row(i)->data.word + u" ";
        return s;
    };
    // Column and direction are set before the sort runs. DoASort takes the first and last row
    // inclusive, hence Count() - 1. Falling hits of 3, 1 and 0 give cat, dog, emu.
    l.Set1Sort(0, L::kColHits, false);
    l.SetSortAscending(0, false);
    l.DoASort(L::kColHits, 0, l.Count() - 1);
    EXPECT_EQ(order(), u"cat dog emu ");

    l.SetTimelineFocussedSegment(1);  // dog has all its hits in 1991
    // A focussed segment becomes a choice of one period, with -1 in the four unused slots.
    EXPECT_EQ(l.PeriodsChosen(), (TPeriodsChosen{1, -1, -1, -1, -1}));
    EXPECT_TRUE(l.SortByChosenPeriods());
    // Dog and cat have the same rate in 1991, 1 hit in 500 words, so the share of a word's own
    // hits decides: 100 percent for dog against 33.3 for cat. Emu is not eligible and goes last.
    EXPECT_EQ(order(), u"dog cat emu ");
    EXPECT_EQ(l.Row(2)->data.chosen_state, kChosenNotEligible);
    EXPECT_EQ(l.DrawgridDataRec(L::kColTimeline, 3).chosen_state, kChosenNotEligible);

    l.SetSortAlphAscending();
    // An alphabetical sort does not use the chosen periods, so the call answers false and the
    // ordinary sort has to follow. The earlier verdicts are taken back too, as the last check
    // shows.
    EXPECT_FALSE(l.SortByChosenPeriods());
    l.DoASort(L::kColWord, 0, l.Count() - 1);
    EXPECT_EQ(order(), u"cat dog emu ");
    EXPECT_EQ(l.Row(2)->data.chosen_state, kChosenNotJudged);
}

TEST(TimelineList, RowFiguresStayExactForLargeCounts) {
    TTimeLineEntry e(nullptr);
    e.data.n_periods = 1;
    // 5,000,000 x 1000 is 5,000,000,000, above the 4,294,967,295 that an unsigned 32-bit number
    // holds. Divided by 10,000,000 words it gives exactly 500.
    e.data.period_counts = {{5000000, 10000000}};  // hits x 1000 needs more than 32 bits
    e.ComputeTotals();
    EXPECT_FLOAT_EQ(e.data.per_1000, 500.0f);

    // The scores do not match the periods: the mean takes fresh scores, once.
    e.ComputeMeanAndSD();
    ASSERT_EQ(e.data.period_scores.size(), 1u);
    EXPECT_FLOAT_EQ(e.data.score_mean, 500.0f);
    EXPECT_FLOAT_EQ(e.data.score_sd, 0.0f);  // one value
    // A single period has no neighbours to rise above, so it is no peak, and the first peak is
    // reported as -1.
    EXPECT_EQ(e.PeakCount(), 0);
    EXPECT_FLOAT_EQ(e.FirstPeakPeriod(), -1.0f);

    e.data.n_periods = 3;
    e.data.period_counts = {{0, 100}, {9, 100}, {1, 100}};
    // The scores are 0, 90 and 10 per 1000. The middle one is the single peak, at index 1, and the
    // sum takes its 90 without the 10 beside it. Totals come first, because the peaks are judged
    // on scores.
    e.ComputeTotals();
    e.ComputePeaks();
    EXPECT_EQ(e.PeakCount(), 1);
    EXPECT_FLOAT_EQ(e.FirstPeakPeriod(), 1.0f);
    EXPECT_FLOAT_EQ(e.PeakScoreSum(), 90.0f);
    EXPECT_EQ(e.PeriodClass(0), 0);
}

TEST(TimelineList, DetailLines) {
    TEnvironmentGuard env;
    auto f = Computed();
    L& l = *f->list;
    const TVMStringList lines = l.TimeLineDataAsStringList(L::kColTimeline, 1, u"\t", false, 0);
    ASSERT_EQ(lines.Count(), 3);
    // The heading has the word in capitals, its hits, an empty field and its words. A period line
    // has its label, hits, share of hits (2 of 3), words, share of words (100 of 600) and rate per
    // 1000 (2 x 1000 / 100).
    EXPECT_EQ(lines.Text(0), u"CAT\t3\t\t600");
    EXPECT_EQ(lines.Text(1), u"01 1990\t2\t66.67\t100\t16.67\t20.00");
    EXPECT_EQ(l.TimeLineDataAsStringList(L::kColTimeline, 2, u";", true, 1).Text(1),
              u"1990;0;0.00;0;0.00;0.00");
    EXPECT_EQ(l.TimeLineDataAsStringList(L::kColHits, 1, u"\t", false, 0).Count(), 0);

    // Joined forms: an overall line for them all, then each form's heading and periods.
    ASSERT_TRUE(l.Join(0, 1));  // dog under cat
    const TVMStringList joined = l.TimeLineDataAsStringList(L::kColWord, 1, u"\t", false, 0);
    // One overall line, three for cat and two for dog. Dog thus has one period line here, though
    // the call with true above gave it a line for 1990 without hits.
    ASSERT_EQ(joined.Count(), 6);
    // Hits are added up over the forms, 3 + 1, but the words are given as -1: both forms count
    // words of the same texts, and adding them would count those of 1991 twice.
    EXPECT_EQ(joined.Text(0), u"OVERALL\t4\t\t-1");
    EXPECT_EQ(joined.Text(1), u"CAT\t3\t\t600");
    EXPECT_EQ(joined.Text(4), u"DOG\t1\t\t500");
}

// ---------------------------------------------------------------- streams

std::vector<uint8_t> Saved(L& l) {
    TVMMemoryStream s;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(l.SaveToStream(s)) << l.LastError();
    return s.Data();
}

std::unique_ptr<L> Fresh(TDatedList& eldest) {
    return std::make_unique<L>(nullptr, &eldest, nullptr, My_types::CurrentSignature(kToolProminor),
                               20);
}

TEST(TimelineListStream, RoundTripKeepsRowsOverallRowAndSettings) {
    TEnvironmentGuard env;
    auto f = Computed();
    TTimeLineSettingsRec s = f->list->TimeLineSettings();
    s.Set<float>(TTimeLineSettingsRec::kMinPer1000, 1.5f);
    s.bytes[40] = 0x5A;  // carried unchanged
    f->list->SetTimeLineSettings(s);
    const std::vector<uint8_t> bytes = Saved(*f->list);
    // The settings close the stream.
    EXPECT_TRUE(std::equal(s.bytes.begin(), s.bytes.end(), bytes.end() - 48));

    // A different basis is made current first, so the checks below can succeed just when the
    // reading itself restores the saved settings.
    SetBasis(kBasisDecade);
    auto back = Fresh(f->texts);
    TVMMemoryStream in(bytes);
    ASSERT_TRUE(back->ReadFromStream(in)) << back->LastError();
    EXPECT_EQ(back->Count(), 3);
    EXPECT_EQ(back->TimeLineSettings(), s);
    EXPECT_EQ(back->Row(0)->data, f->list->Row(0)->data);
    EXPECT_EQ(back->Overall_TimeLineEntry->data, f->list->Overall_TimeLineEntry->data);
    EXPECT_EQ(back->truedatearr, f->list->truedatearr);
    TTimeLineSettingsRec current;
    Velbuf::GetTimeLineSettings(current);
    EXPECT_EQ(current, s);  // the list's settings became the current ones
    // Saving the list again must give the same bytes, which also covers fields the comparisons
    // above do not look at.
    EXPECT_EQ(Saved(*back), bytes);
}

TEST(TimelineListStream, RowRecordHasItsFixedLayout) {
    TTimeLineEntry e(nullptr);
    e.data.display_basis = 4;
    // Four different byte values make the byte order visible: the lowest, 04, must come first, at
    // offset 21 of the record, and 01 last, at 24.
    e.data.total_hits = 0x01020304;
    e.data.n_periods = 1;
    e.data.chosen_per_1000 = 2.5f;
    e.data.word = u"ab";
    e.data.period_counts = {{7, 9}};
    e.data.period_scores = {1.0f};
    TVMMemoryStream s;
    ASSERT_TRUE(e.SaveToStream(s));
    const std::vector<uint8_t>& b = s.Data();
    // The row is a 4-byte period count, the 105-byte record, the word as a 4-byte length and two
    // 2-byte characters, then 8 bytes of hits and words and a 4-byte score for the one period: 129
    // bytes.
    ASSERT_EQ(b.size(), 4u + 105 + (4 + 4) + 8 + 4);
    EXPECT_EQ(b[0], 1);      // n
    EXPECT_EQ(b[4 + 0], 4);  // display_basis
    EXPECT_EQ(b[4 + 21], 0x04);
    EXPECT_EQ(b[4 + 24], 0x01);
    EXPECT_EQ(b[4 + 25], 1);  // n_periods
    float f = 0;
    // Copied out byte by byte, since a float at this odd offset may not be read through a pointer.
    std::memcpy(&f, &b[4 + 81], 4);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(b[4 + 105], 2);  // the word's length
    EXPECT_EQ(b[4 + 105 + 8], 7);

    e.data.n_periods = 2;  // does not match the counts
    TVMMemoryStream bad;
    EXPECT_FALSE(e.SaveToStream(bad));
}

TEST(TimelineListStream, GoldenRowOfTheFormatPage) {
    TTimeLineEntry e(nullptr);
    TTimeLineDataRecApr2020& d = e.data;
    d.display_basis = kBasisYear;
    d.start_date = 2447892.5;
    // Dates are Julian day numbers: the year starts at midnight, hence the .5, and ends 365 days
    // later less one second, which is 1/86400 of a day.
    d.end_date = 2448257.5 - 1.0 / 86400;
    d.total_words = 100;
    d.total_hits = 2;
    d.n_periods = 1;
    d.max_period_hits = 2;
    d.max_period_words = 100;
    d.per_1000 = 20;
    d.n_scored_periods = 1;
    d.score_mean = 20;
    d.word = u"ab";
    d.period_counts = {{2, 100}};
    d.period_scores = {20};
    std::vector<uint8_t> golden(129, 0);
    // Offsets count from the start of the row, 4 more than in the record. The buffer starts as
    // zeros, so just the stretches with other values are listed; the last, at 0x6d = 4 + 105,
    // begins with the word's length.
    const std::pair<size_t, std::vector<uint8_t>> parts[] = {
        {0x00, {0x01, 0, 0, 0, 0x04, 0, 0, 0, 0x40, 0x0a, 0xad, 0x42, 0x41, 0xe9, 0x9e, 0xff}},
        {0x10, {0xbf, 0xc0, 0xad, 0x42, 0x41, 0x64, 0, 0, 0, 0x02, 0, 0, 0, 0x01}},
        {0x21, {0x02, 0, 0, 0, 0x64, 0, 0, 0, 0, 0, 0xa0, 0x41}},
        {0x49, {0x01, 0, 0, 0, 0, 0, 0xa0, 0x41}},
        {0x6d, {0x02, 0, 0, 0, 0x61, 0, 0x62, 0, 0x02, 0, 0, 0, 0x64, 0, 0, 0, 0, 0, 0xa0, 0x41}},
    };
    for (const auto& [at, bytes] : parts)
        std::copy(bytes.begin(), bytes.end(), golden.begin() + at);
    TVMMemoryStream s;
    ASSERT_TRUE(e.SaveToStream(s));
    EXPECT_EQ(s.Data(), golden);
    TTimeLineEntry back(nullptr);
    TVMMemoryStream in(golden);
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.data, d);
}

TEST(TimelineListStream, DamagedStreamsFailCleanly) {
    TEnvironmentGuard env;
    auto f = Computed();
    const std::vector<uint8_t> bytes = Saved(*f->list);
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        // A new list for every cut, so that nothing left by one failed reading can influence the
        // next.
        auto back = Fresh(f->texts);
        TVMMemoryStream in(cut);
        EXPECT_FALSE(back->ReadFromStream(in));
    });
    // A row whose period count differs from its record's n_periods is refused.
    TTimeLineEntry e(nullptr);
    e.data.n_periods = 2;
    e.data.period_counts = {{1, 1}, {2, 2}};
    TVMMemoryStream s;
    ASSERT_TRUE(e.SaveToStream(s));
    std::vector<uint8_t> row = s.Data();
    row[4 + 25] = 200;  // n_periods 200, scores would be read past the row
    TTimeLineEntry r(nullptr);
    TVMMemoryStream in(row);
    EXPECT_FALSE(r.ReadFromStream(in));
    // The refusal comes before the row takes over any counts, so a failed reading leaves it
    // without half-read periods.
    EXPECT_TRUE(r.data.period_counts.empty());
}

// A row written as lists of version 21 wrote it: the older 109-byte record, no scores.
class TOldRow : public TTimeLineEntry {
public:
    using TTimeLineEntry::TTimeLineEntry;
    bool SaveToStream(TVMStream& s) const override {
        s.WriteInt32(static_cast<int32_t>(data.period_counts.size()));
        std::array<uint8_t, 109> old{};
        const Timeline_rec::TFixedBytes now = Timeline_rec::FixedBytesOf(data);
        old[0] = now[0];
        // In the old record the basis is followed by three unused bytes, so the next 44 bytes move
        // from offset 1 to 4. They end before the count of scored periods, which is why that comes
        // back as 0 from such a stream.
        std::memcpy(&old[4], &now[1], 44);
        old[48] = data.is_overall;
        s.WriteBytes(old.data(), old.size());
        WriteAString(s, data.word);
        for (const THitAndWordCountRec& c : data.period_counts) {
            s.WriteUInt32(c.hits);
            s.WriteUInt32(c.words);
        }
        return true;
    }
};

// The list of f as a list of `version` stores it (no settings block before 23).
std::vector<uint8_t> OldStream(TFixture& f, int32_t version) {
    L& l = *f.list;
    if (version <= 21)
        for (int32_t i = 0; i < l.Count(); ++i)
            l.Put(i, std::make_unique<TOldRow>(&l, l.Row(i)->data));
    l.SetVersionNumber(version);
    TVMMemoryStream s;
    // The base class's method is named outright, so the list's own override does not add its
    // overall row and settings. The overall row is then written by hand in the format of the
    // version.
    EXPECT_TRUE(l.TVMYoungerSister_W_Overall::SaveToStream(s));
    TOldRow overall(&l, l.Overall_TimeLineEntry->data);
    if (version <= 21)
        overall.SaveToStream(s);
    else
        l.Overall_TimeLineEntry->SaveToStream(s);
    return s.Data();
}

TEST(TimelineListStream, OlderVersionsAreConverted) {
    TEnvironmentGuard env;
    {
        auto f = Computed();
        // A copy, because OldStream replaces the rows these scores belong to.
        const std::vector<float> scores = RowOf(*f->list, u"cat").data.period_scores;
        const std::vector<uint8_t> v21 = OldStream(*f, 21);
        // With no basis set, the list must take it from the stored rows; otherwise the check for
        // the year basis would prove nothing.
        SetBasis(kBasisUndefined);
        auto back = Fresh(f->texts);
        TVMMemoryStream in(v21);
        ASSERT_TRUE(back->ReadFromStream(in)) << back->LastError();
        EXPECT_EQ(RowOf(*back, u"cat").data.period_scores, scores);  // computed afresh
        EXPECT_EQ(RowOf(*back, u"cat").data.total_hits, 3u);
        EXPECT_EQ(RowOf(*back, u"cat").data.n_scored_periods, 0);  // not in the old record
        EXPECT_EQ(back->DisplayBasis(), kBasisYear);
        EXPECT_EQ(back->PeriodCount(), 2);
    }
    {
        auto f = Computed();
        const std::vector<uint8_t> v22 = OldStream(*f, 22);
        SetBasis(kBasisUndefined);
        auto back = Fresh(f->texts);
        TVMMemoryStream in(v22);
        ASSERT_TRUE(back->ReadFromStream(in)) << back->LastError();
        EXPECT_EQ(back->DisplayBasis(), kBasisYear);  // from the first row
        EXPECT_EQ(back->Row(0)->data, f->list->Row(0)->data);

        SetBasis(kBasisDecade);  // a list with a basis keeps it
        auto kept = Fresh(f->texts);
        TVMMemoryStream again(v22);
        ASSERT_TRUE(kept->ReadFromStream(again));
        EXPECT_EQ(kept->DisplayBasis(), kBasisDecade);
    }
}
}  // namespace
