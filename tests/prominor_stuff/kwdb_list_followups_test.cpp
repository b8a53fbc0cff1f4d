// The database timeline, text centrality, follow-up words and counts per text.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kwdb_testlib.h"
#include "platform/text/julian_dates.h"
#include "platform/text/timeline_periods.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

namespace {
using namespace Kwdb_testlib;

// Gives nested braces a definite type, so a test can write its texts inline in the call of Build.
std::vector<std::vector<TKey>> Texts(const std::vector<std::vector<TKey>>& t) { return t; }

void SetSettings(int32_t min_associate_texts, float min_strength = 0) {
    TKeyWord_Database_settings s;
    s.min_texts = 1;
    s.min_associate_texts = min_associate_texts;
    s.max_associates = 20;
    s.associate_procedure = 0;  // Dice
    s.min_strength = min_strength;
    s.max_followup_words = 10;
    Velbuf::SetProminorDatabaseSettings(Kwdb_settings::ToBytes(s));
}

// Returns -1 when no row has the word. An index holds only until rows are removed or sorted, so
// the tests look it up again after a change.
int32_t RowIndexOf(const TKWDBList& db, const std::u16string& w) {
    for (int32_t i = 0; i < db.Count(); ++i)
        if (db.Row(i)->MainWordOnly() == w) return i;
    return -1;
}

class KWDBFollowupsTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
    // Constructed before the test body runs, so the settings a test stores must reach it through
    // Build and not through its constructor. Declared after env, it is also destroyed before the
    // guard.
    TDatabase d;
};

TEST_F(KWDBFollowupsTest, ADeletedRowGetsNoTimelineRowAndTheOthersKeepTheirHits) {
    TTimeLineSettingsRec s;
    Velbuf::GetTimeLineSettings(s);
    // The stored record is read, changed in one field and put back, so the other timeline settings
    // keep their values.
    s.Set<uint8_t>(TTimeLineSettingsRec::kDisplayBasis, kBasisYear);
    Velbuf::SetTimeLineSettings(s);
    SetSettings(1);
    Build(d, Texts({{{u"a", 4}, {u"b", 9}}, {{u"a", 6}, {u"b", 1}}, {{u"c", 3}}}));
    const int years[] = {1990, 1991, 1991};
    // The dates can be set only after Build, when the statistics rows exist, and must be there
    // before the timeline is computed. Text 1 falls in 1990 and texts 2 and 3 in 1991, which makes
    // two periods.
    for (int t = 1; t <= 3; ++t)
        d.stats->Entry(d.db->StatsRowOfText(t))->fdata.date =
            Juliandateroutines::JulianDateOf(years[t - 1], 6, 1);
    d.db->SetDeleted(RowIndexOf(*d.db, u"b"), true);

    ASSERT_TRUE(d.db->ComputedTimeLine());
    const TKWDBTimelineList& tl = *d.db->fKWDBTimelineList;
    EXPECT_EQ(tl.GridKind(), kGridKWDBTimeline);
    ASSERT_EQ(tl.Count(), 2);
    ASSERT_EQ(tl.PeriodCount(), 2);
    // Rows are recognised by their word, so the test does not depend on their order. For a, 4 hits
    // from text 1 go to the first period and 6 from text 2 to the second.
    for (int32_t i = 0; i < tl.Count(); ++i) {
        const TTimeLineDataRecApr2020& r = tl.Row(i)->data;
        SCOPED_TRACE(std::string(r.word.begin(), r.word.end()));
        ASSERT_NE(r.word, u"b");
        if (r.word == u"a") {
            EXPECT_EQ(r.total_hits, 10u);
            EXPECT_EQ(r.period_counts[0].hits, 4u);
            EXPECT_EQ(r.period_counts[1].hits, 6u);
        } else {
            EXPECT_EQ(r.word, u"c");
            EXPECT_EQ(r.total_hits, 3u);
            EXPECT_EQ(r.period_counts[1].hits, 3u);
        }
    }

    // A database without rows has no timeline.
    TDatabase empty;
    EXPECT_FALSE(empty.db->ComputedTimeLine());
}

TEST_F(KWDBFollowupsTest, CentralityListsOnlyMeansAboveTen) {
    // a (10 in all) and b (12) share texts 1 and 2; c (10) is alone in 3 and 4; d is in
    // one text only, which is min_associate_texts: it counts for nothing.
    SetSettings(1);
    Build(d, Texts({{{u"a", 4}, {u"b", 6}, {u"d", 100}},
                    {{u"a", 6}, {u"b", 6}},
                    {{u"c", 5}},
                    {{u"c", 5}}}));
    std::vector<TTextFileCentralityRec> scores;
    d.db->GenerateTextCentralityScores(scores);
    ASSERT_EQ(scores.size(), 4u);
    // The scores are indexed by statistics row, not by text number, hence the lookup through
    // StatsRowOfText.
    const TTextFileCentralityRec& t1 = scores[size_t(d.db->StatsRowOfText(1))];
    // The values averaged are the words' totals over the database: (10 + 12) / 2 = 11. Had d
    // counted, the mean would be about 40.7.
    EXPECT_FLOAT_EQ(t1.mean, 11.0f);
    // The deviation divides by n - 1: the squares 1 + 1 over 1 give 2, whose root is expected.
    EXPECT_FLOAT_EQ(t1.sd, std::sqrt(2.0f));
    EXPECT_EQ(t1.KW_Numbers.size(), 2u);
    const TTextFileCentralityRec& t3 = scores[size_t(d.db->StatsRowOfText(3))];
    EXPECT_FLOAT_EQ(t3.mean, 10.0f);
    EXPECT_FLOAT_EQ(t3.sd, 0.0f);  // one value
    // The scores are also kept in the statistics list, besides being returned.
    EXPECT_FLOAT_EQ(d.stats->GetCentralityRec(d.db->StatsRowOfText(1)).mean, 11.0f);

    const std::vector<TStringWithMeanAndSDRec> lines =
        d.db->TextCentralityScoresAsStringlist(scores);
    // Texts 3 and 4 have a mean of exactly 10, which is not enough to be listed.
    ASSERT_EQ(lines.size(), 2u);
    for (const TStringWithMeanAndSDRec& l : lines) {
        // Both texts have mean 11, so either may come first; the order of the words is left open
        // too.
        EXPECT_TRUE(l.text == u"/texts/t1" || l.text == u"/texts/t2");
        EXPECT_TRUE(l.words == u"a,b" || l.words == u"b,a");
    }
}

class KWDBFollowupWordsTest : public KWDBFollowupsTest {
protected:
    void SetUp() override {
        // Dice with a: c 1.0, b 0.8, e 0.4 (below min_strength 0.5).
        SetSettings(1, 0.5f);
        // Dice is twice the shared texts over the sum of both words' texts. With a in 3 texts: c
        // gives 6/6 = 1.0, b gives 4/5 = 0.8 and e, sharing only text 3, gives 2/5 = 0.4.
        Build(d, Texts({{{u"a", 5}, {u"b", 5}, {u"c", 5}},
                        {{u"a", 5}, {u"b", 5}, {u"c", 5}},
                        {{u"a", 5}, {u"c", 5}, {u"e", 5}},
                        {{u"e", 5}}}));
        d.db->ComputeAllAssociates(4);
        ASSERT_EQ(d.db->FillAListOfAssociatesOf_KKWDnumber(RowIndexOf(*d.db, u"a")), 2);
    }
};

TEST_F(KWDBFollowupWordsTest, StrongestFirstAndAWordWithoutARowShowsDoesNotApply) {
    // The word number is taken while the row still exists, since the record of b is expected to
    // carry it after the removal.
    const int32_t b = d.db->Row(RowIndexOf(*d.db, u"b"))->data().base_word_entry_number;
    // Removed after the associates were filled in, so b is still shown but no longer has a row to
    // give its counts.
    d.db->Remove(RowIndexOf(*d.db, u"b"));
    TWord_string_numsList words;
    EXPECT_EQ(d.db->GenerateAssocFollowupWords(words), u"a");
    ASSERT_EQ(words.Count(), 2);
    // Looked up after the removal, which may have shifted the rows.
    const int32_t cRow = RowIndexOf(*d.db, u"c");
    EXPECT_EQ(words.Get(0),
              (TWord_string_numsList::TRec{1000, d.db->Row(cRow)->data().base_word_entry_number, 15,
                                           3, cRow}));
    // Strengths are held in thousandths, 0.8 as 800. Without a row the frequency is -999999, the
    // text count 0 and the row -1.
    EXPECT_EQ(words.Get(1), (TWord_string_numsList::TRec{800, b, -999999, 0, -1}));

    TVMStringList lines;
    // Without a list to fill, or without the words to name the numbers, nothing is copied and the
    // result is 0.
    EXPECT_EQ(words.CopiedToStringlist(u"a", nullptr, &d.db->BaseWords), 0);
    EXPECT_EQ(words.CopiedToStringlist(u"a", &lines, nullptr), 0);
    // Two lines come first, then two for each of the two words: 2 + 2 * 2 = 6.
    EXPECT_EQ(words.CopiedToStringlist(u"a", &lines, &d.db->BaseWords), 6);
    EXPECT_EQ(lines.Text(2), u"c=");
    EXPECT_EQ(lines.Text(3), u"\t\t//\t" + Utf8ToU16(std::to_string(cRow)) + u"\t1.00\t15\t3");
    EXPECT_EQ(lines.Text(4), u"b=");
    EXPECT_EQ(lines.Text(5), u"\t\t//\t-1\t0.80\t-999999\t0");

    // Counts per text: c is in texts 1 to 3; the removed b counts nowhere.
    d.stats->Entry(d.db->StatsRowOfText(1))->fdata.words_counted = 100;
    std::vector<TKWDBTextCountRec> counts;
    d.db->ComputeFilenumbersOfAssocClump(words, counts);
    ASSERT_EQ(counts.size(), 4u);
    // b also occurs in text 1 with frequency 5; had it counted, this would be 2 words, frequency
    // 10 and 10 percent.
    EXPECT_EQ(counts[0].words_found, 1);
    EXPECT_EQ(counts[0].freq, 5);
    EXPECT_FLOAT_EQ(counts[0].percent, 5.0f);
    EXPECT_EQ(counts[1].words_found, 1);
    EXPECT_FLOAT_EQ(counts[1].percent, 0.0f);  // no words counted: no division
    EXPECT_EQ(counts[3].text_number, 4);
    // Text 4 holds only e. It keeps its place in the result, and -999 marks that none of the words
    // was found.
    EXPECT_EQ(counts[3].words_found, -999);
}

TEST_F(KWDBFollowupWordsTest, NothingShownGivesNoWords) {
    // The follow-up words are taken from the associates being shown, so emptying that list leaves
    // neither a heading word nor records.
    d.db->fShowingAssociatesList->ClearButNotGridHeadings();
    TWord_string_numsList words;
    EXPECT_EQ(d.db->GenerateAssocFollowupWords(words), u"");
    EXPECT_EQ(words.Count(), 0);
}

}  // namespace
