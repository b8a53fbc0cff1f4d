// The key-word plot of a text (ComputePlots) and the links and link clusters computed
// from its positions (ComputeAllLinks).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "concordance/plot_texts.h"
#include "foundation/holder/holder_batch.h"
#include "kw_lists_testlib.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "prominor_holder_testlib.h"
#include "support/scratch.h"

namespace {
using Prominor_holder_testlib::KeywordRec;

// The defaults let nearly everything through: words 1 to 5 apart link, and one occurrence is
// enough. A test names just the field it tightens, as in {.min_count = 2}, and the others keep
// these values.
struct TLinkSettings {
    int32_t min_span = 1, max_span = 5;
    int32_t max_hits = 100, min_count = 1, min_linked = 1, min_cluster = 1;
};

class KWPlotsAndLinks : public ::testing::Test {
protected:
    // The body runs after env, dir and holder have been constructed, so it can store settings and
    // make the first holder.
    KWPlotsAndLinks() { setLinkSettings({}); }
    // The cancel state is global. Clearing it here covers a test that stops at a failed assertion
    // too, so no later test starts cancelled.
    ~KWPlotsAndLinks() override { My_types_mini::global_cancel_state = 0; }

    // The user's link settings, taken by a holder made afterwards.
    void setLinkSettings(const TLinkSettings& l) {
        // Starts from the stored settings, so the fields not set below keep their values.
        TVM_prominor_settings_type32 s{};
        Velbuf::GetProminorSettings(My_types_mini::current_tool_var, s);
        s.min_link_span = l.min_span;
        s.max_link_span = l.max_span;
        s.max_link_hits = l.max_hits;
        s.min_link_count = l.min_count;
        s.min_linked_words = l.min_linked;
        s.min_cluster_freq = l.min_cluster;
        Velbuf::SetProminorSettings(My_types_mini::current_tool_var, s);
        // Made only after the settings are stored, since a holder takes them when it is created.
        // The old holder goes with all its lists, so call this before source(), keyword() or
        // plotRows(), not after.
        holder = Prominor_holder_testlib::NewHolder();
    }
    // The source text of the key-word list.
    void source(const std::string& text) {
        // The name is the same for each call, so a later text replaces an earlier one in the same
        // test.
        const std::string path = dir.File("t.txt");
        std::ofstream(path, std::ios::binary) << text;
        holder->KWList()->KWSettings.SetSourceName(U16(path));
    }
    void keyword(const char16_t* w, float keyness, float bic) {
        // The first two numbers are the same for each word. Hits in a plot row come from the text
        // instead: v below gets 2 hits although its record is made with 3.
        holder->KWList()->AddKeyword(KeywordRec(3, 1, keyness, bic), w);
    }
    // Plot rows as ComputePlots leaves them, positions given.
    void plotRows(const std::vector<std::pair<std::u16string, std::vector<int32_t>>>& rows) {
        // Rows are added to what the list already holds and their numbers start at 1 again, so use
        // this once per holder.
        TKWPlotList& p = *holder->Plots();
        for (size_t i = 0; i < rows.size(); ++i) {
            TKWPlot_entry_rec d;
            d.w = rows[i].first;
            d.hits = static_cast<int32_t>(rows[i].second.size());
            d.words_in_file = 1000;
            d.divisions = 8;
            // Linked words are recorded by this number, counted from 1. It has to match the row's
            // place in the list for the links to name the right word.
            d.wd_entry_number = static_cast<int32_t>(i) + 1;
            auto positions = std::make_unique<TGeneralPlotDataList>(1000, 8);
            for (int32_t m : rows[i].second) positions->Add(m);
            // The entry takes over the positions, and positions is null after the move.
            p.Add(std::make_unique<TKWPlotEntry>(&p, d, std::move(positions), false));
        }
        // ComputeAllLinks returns false while this flag is 0, as
        // NoPlotOrACancelLeavesLinksNotComputed shows.
        holder->KWList()->KWSettings.plots_computed = 1;
    }
    std::vector<std::u16string> clusters() const {
        std::vector<std::u16string> v;
        for (int32_t i = 0; i < holder->ClusterList()->Count(); ++i)
            v.push_back(holder->ClusterList()->ClusterData(i).cluster.Str());
        return v;
    }
    // Null when the word has no link row. The pointer belongs to the present holder's list and
    // goes stale when setLinkSettings replaces the holder.
    const TKWLinkEntry* linkRow(std::u16string_view w) const {
        for (int32_t i = 0; i < holder->KWLinks()->Count(); ++i)
            if (holder->KWLinks()->Row(i)->data.w.View() == w) return holder->KWLinks()->Row(i);
        return nullptr;
    }
    static std::vector<int32_t> marks(const TKWPlotEntry& e) {
        return e.PlotPositions()->Positions();
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    // Declared last, so it is destroyed first, while the environment and the folder still exist.
    std::unique_ptr<T_WholeProminorHolder> holder;
};

TEST_F(KWPlotsAndLinks, PositiveKeyWordsGivePlotRowsAndAnOverallRowInTextOrder) {
    // Word numbers: w 2, 5, 9; v 3, 7; "the" (negative) 1 and 8.
    source("the w v a w b v the w c");
    keyword(u"w", 50, 20);
    keyword(u"the", -30, 9);
    keyword(u"v", 40, 15);
    ASSERT_TRUE(holder->ComputePlots());
    TKWPlotList& p = *holder->Plots();
    EXPECT_EQ(holder->KWList()->KWSettings.plots_computed, 1);
    ASSERT_EQ(p.Count(), 2);
    EXPECT_EQ(p.Row(0)->data.w.Str(), u"w");
    EXPECT_EQ(marks(*p.Row(0)), (std::vector<int32_t>{2, 5, 9}));
    EXPECT_EQ(p.Row(0)->data.hits, 3);
    EXPECT_EQ(p.Row(0)->data.words_in_file, 10);
    EXPECT_EQ(p.Row(0)->data.plot_keyness, 50);
    EXPECT_EQ(p.Row(0)->data.wd_entry_number, 1);
    EXPECT_EQ(p.Row(1)->data.w.Str(), u"v");
    EXPECT_EQ(marks(*p.Row(1)), (std::vector<int32_t>{3, 7}));
    // v is the third key word but the second plot row. The number follows the plot, from which the
    // negative "the" has been left out.
    EXPECT_EQ(p.Row(1)->data.wd_entry_number, 2);
    EXPECT_TRUE(p.reliable_Kwlink_numbers);

    const TKWPlotEntry& overall = *p.Overall_PlotEntry;
    EXPECT_TRUE(overall.data.IsOverallEntryRec);
    EXPECT_EQ(overall.data.w.Str(), U16(Plot_texts::_VMOverall));
    // The positions of w and v merged in rising order, 3 + 2 = 5 hits. Positions 1 and 8 of "the"
    // are not among them.
    EXPECT_EQ(marks(overall), (std::vector<int32_t>{2, 3, 5, 7, 9}));
    EXPECT_EQ(overall.data.hits, 5);
    EXPECT_EQ(overall.data.words_in_file, 10);
    // The overall dispersion is over the plot's divisions, as every row's.
    EXPECT_GE(overall.data.divisions, 2);
    EXPECT_EQ(overall.PlotPositions()->Divisions(), overall.data.divisions);
    // Grid row 0 is the overall row; its number cells and the column totals of the
    // data rows stay apart.
    EXPECT_EQ(p.NumericalData(TKWPlotList::kColHits, 0), 5);
    // Grid rows are one ahead of the list: grid row 1 is Row(0), the word w with 3 hits.
    EXPECT_EQ(p.NumericalData(TKWPlotList::kColHits, 1), 3);
    EXPECT_EQ(p.Row(1)->GetAValueAsSingle(1, TKWPlotList::kColHits), 2);
}

TEST_F(KWPlotsAndLinks, ATextInsideAZipArchiveIsPlottedAndAMissingEntryIsReported) {
    const std::string zip = dir.File("texts.zip");
    {
        const std::string text = "the w v a w b v the w c";
        Vm_zip::TZipWriter w(zip, Vm_zip::TZipWriteMode::CreateNew);
        // An entry ahead of the wanted one, so the text has to be found by name and not taken as
        // the first in the archive.
        w.AddBytes("other.txt", std::vector<uint8_t>{'x'});
        w.AddBytes("t.txt", std::vector<uint8_t>(text.begin(), text.end()));
        w.Commit();
    }
    // The bar separates the archive's path from the entry's name. The text is the same as in the
    // test above, so w has the same positions.
    holder->KWList()->KWSettings.SetSourceName(U16(zip + "|t.txt"));
    keyword(u"w", 50, 20);
    ASSERT_TRUE(holder->ComputePlots());
    ASSERT_EQ(holder->Plots()->Count(), 1);
    EXPECT_EQ(marks(*holder->Plots()->Row(0)), (std::vector<int32_t>{2, 5, 9}));

    // In quiet mode the message can be read back from LastQuietMessage, which lets the test check
    // that it names the missing entry.
    Vm_dialogs::SetQuietMode(true);
    holder->KWList()->KWSettings.SetSourceName(U16(zip + "|gone.txt"));
    EXPECT_FALSE(holder->ComputePlots());
    // The first run set this flag to 1, so a failed run has to clear it, or the holder would claim
    // a plot for a text it could not read.
    EXPECT_EQ(holder->KWList()->KWSettings.plots_computed, 0);
    EXPECT_NE(Vm_dialogs::LastQuietMessage().find(u"gone.txt"), std::u16string::npos);
    Vm_dialogs::SetQuietMode(false);
}

TEST_F(KWPlotsAndLinks, PlotShowsBICWhenAskedAndIsMadeInABatchToo) {
    source("a w b w");
    keyword(u"w", 50, 20);
    holder->KWList()->KWSettings.plot_shows_bic = 1;
    // A key-words batch of one file per text: the plot's concordance is not saved.
    Holder_batch::ResetBatchProcedures();
    Holder_batch::Batch_Procedures().mode = kBatchOneFile;
    Holder_batch::Batch_Procedures().BatchRootFolder = Utf8ToU16(dir.File("batch"));
    // Kept in a variable so that the global batch settings are reset before the assertion can
    // leave the test.
    const bool made = holder->ComputePlots();
    Holder_batch::ResetBatchProcedures();
    ASSERT_TRUE(made);
    // The row shows the word's second figure, 20, in place of its keyness of 50.
    EXPECT_EQ(holder->Plots()->Row(0)->data.plot_keyness, 20);
    EXPECT_FALSE(std::filesystem::exists(dir.File("batch")));
}

TEST_F(KWPlotsAndLinks, OnlyNegativeKeyWordsGiveAnEmptyPlot) {
    source("the a the b");
    keyword(u"the", -30, 9);
    EXPECT_FALSE(holder->ComputePlots());
    EXPECT_EQ(holder->Plots()->Count(), 0);
    EXPECT_EQ(holder->KWList()->KWSettings.plots_computed, 0);
    // A run that yields nothing must release the list as well, or it would stay marked busy.
    EXPECT_EQ(holder->Plots()->busy_state, 0);
}

TEST_F(KWPlotsAndLinks, TheRunLeavesTheUsersConcordanceSettingsAlone) {
    TConcSettingsBytes before;
    // The whole record is compared as bytes, so a change in any one of the user's settings would
    // show.
    Velbuf::GetConcSaveRec(before);
    source("a w b w");
    keyword(u"w", 50, 20);
    ASSERT_TRUE(holder->ComputePlots());
    TConcSettingsBytes after;
    Velbuf::GetConcSaveRec(after);
    EXPECT_EQ(after.bytes, before.bytes);
}

TEST_F(KWPlotsAndLinks, AMissingTextIsReportedOncePerHolderAndAManyTextsListHasNoPlot) {
    keyword(u"w", 50, 20);
    holder->KWList()->KWSettings.SetSourceName(U16(dir.File("gone.txt")));
    EXPECT_FALSE(holder->ComputePlots());
    // The second call fails like the first but asks nothing more, so the count of dialogs stays at
    // 1. FailedToFindAText is still set afterwards.
    EXPECT_FALSE(holder->ComputePlots());
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_TRUE(holder->FailedToFindAText);

    // This text exists and contains the key word, yet a list marked as made from many texts still
    // gets no plot.
    source("a w b w");
    holder->KWList()->KWSettings.many_texts = 1;
    EXPECT_FALSE(holder->ComputePlots());
}

TEST_F(KWPlotsAndLinks, NearPositionsGiveOneLinkAndItsCluster) {
    struct Case {
        const char* name;
        int32_t b_at;
        std::vector<std::u16string> clusters;
    };
    // The dots stand for the words in between: 10 to 13 leaves two, 10 to 11 none, and 8 to 10
    // one, with b named first because it comes first in the text. A distance of 6 is past max_span
    // 5 and gives nothing.
    const Case cases[] = {{"distance 3", 13, {u"a [..] b"}},
                          {"distance 1", 11, {u"a b"}},
                          {"b first", 8, {u"b [.] a"}},
                          {"distance 6", 16, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh holder for each case, as plotRows would otherwise add to the rows of the case
        // before.
        setLinkSettings({});
        plotRows({{u"a", {10}}, {u"b", {c.b_at}}});
        ASSERT_TRUE(holder->ComputeAllLinks());
        EXPECT_EQ(clusters(), c.clusters);
        // Set to 1 even when no link is found: it says the computation ran, not that it gave rows.
        EXPECT_EQ(holder->KWList()->KWSettings.links_computed, 1);
        if (c.clusters.empty()) {
            EXPECT_EQ(holder->KWLinks()->Count(), 0);
            continue;
        }
        ASSERT_EQ(holder->KWLinks()->Count(), 2);
        // Each word names the other (a 1-based plot row) once, whichever comes first.
        EXPECT_EQ(linkRow(u"a")->data.linked_words_info,
                  (std::vector<TKWLinkEntryLinkedInfoRec>{{2, 1}}));
        EXPECT_EQ(linkRow(u"b")->data.linked_words_info,
                  (std::vector<TKWLinkEntryLinkedInfoRec>{{1, 1}}));
        EXPECT_EQ(holder->Plots()->Row(0)->data.link_tokens, 1);
        EXPECT_EQ(holder->Plots()->Row(1)->data.link_tokens, 1);
    }
}

TEST_F(KWPlotsAndLinks, LinksCountEveryPairSymmetricallyAndSortByCount) {
    // a-b twice, a-c once, b-c once (b 12 and c 15).
    plotRows({{u"a", {10, 100}}, {u"b", {12, 102}}, {u"c", {15}}});
    ASSERT_TRUE(holder->ComputeAllLinks());
    // Pairs are {plot row, count}. a meets b at 10-12 and at 100-102, and c at 10-15. That last
    // distance is exactly 5, so max_span itself still counts.
    EXPECT_EQ(linkRow(u"a")->data.linked_words_info,
              (std::vector<TKWLinkEntryLinkedInfoRec>{{2, 2}, {3, 1}}));
    EXPECT_EQ(linkRow(u"b")->data.linked_words_info,
              (std::vector<TKWLinkEntryLinkedInfoRec>{{1, 2}, {3, 1}}));
    EXPECT_EQ(linkRow(u"c")->data.linked_words_info,
              (std::vector<TKWLinkEntryLinkedInfoRec>{{1, 1}, {2, 1}}));
    EXPECT_EQ(holder->KWLinks()->LinkedWordsText(0).empty(), false);

    // min_link_count 2 keeps only a-b; min_linked_words 1 then drops c.
    setLinkSettings({.min_count = 2});
    plotRows({{u"a", {10, 100}}, {u"b", {12, 102}}, {u"c", {15}}});
    ASSERT_TRUE(holder->ComputeAllLinks());
    EXPECT_EQ(holder->KWLinks()->Count(), 2);
    EXPECT_EQ(linkRow(u"c"), nullptr);
    EXPECT_EQ(linkRow(u"a")->data.linked_words_info,
              (std::vector<TKWLinkEntryLinkedInfoRec>{{2, 2}}));

    // min_linked_words 2: only the words linked to both others stay.
    setLinkSettings({.min_linked = 2});
    // a and b link to each other, but c at 200 is out of reach of both. Each of the two has one
    // linked word where two are needed, so no row is left.
    plotRows({{u"a", {10}}, {u"b", {12}}, {u"c", {200}}});
    ASSERT_TRUE(holder->ComputeAllLinks());
    EXPECT_EQ(holder->KWLinks()->Count(), 0);
    // min_cluster_freq 2: a cluster met once is left out.
    setLinkSettings({.min_cluster = 2});
    plotRows({{u"a", {10, 100}}, {u"b", {12, 102}}, {u"c", {15}}});
    ASSERT_TRUE(holder->ComputeAllLinks());
    // "a [.] b" occurs at 10-12 and 100-102. c has a single position, so a cluster containing it
    // cannot reach a frequency of 2.
    EXPECT_EQ(clusters(), (std::vector<std::u16string>{u"a [.] b"}));
}

TEST_F(KWPlotsAndLinks, AWordWithTooManyHitsTakesNoPartAndLaterWordsStillLink) {
    setLinkSettings({.max_hits = 2});
    // "many" has 3 hits against a limit of 2. It stands in the middle of the rows and of the
    // positions, so leaving it out must neither end the scan nor hide the words beyond it.
    plotRows({{u"a", {10}}, {u"many", {11, 12, 13}}, {u"b", {14}}, {u"c", {15}}});
    ASSERT_TRUE(holder->ComputeAllLinks());
    EXPECT_TRUE(holder->KWLinks()->links_limit_reached);
    EXPECT_EQ(linkRow(u"many"), nullptr);
    // The rows after the excluded word are scanned: a-b, a-c and b-c.
    EXPECT_EQ(linkRow(u"b")->data.linked_words_info,
              (std::vector<TKWLinkEntryLinkedInfoRec>{{1, 1}, {4, 1}}));
    EXPECT_EQ(linkRow(u"c")->data.linked_words_info,
              (std::vector<TKWLinkEntryLinkedInfoRec>{{1, 1}, {3, 1}}));
}

TEST_F(KWPlotsAndLinks, NoPlotOrACancelLeavesLinksNotComputed) {
    plotRows({{u"a", {10}}, {u"b", {12}}});
    holder->KWList()->KWSettings.plots_computed = 0;
    // Set beforehand to show that a refused run clears the flag and does not just leave it as it
    // was.
    holder->KWList()->KWSettings.links_computed = 1;
    EXPECT_FALSE(holder->ComputeAllLinks());
    EXPECT_EQ(holder->KWLinks()->Count(), 0);
    EXPECT_EQ(holder->KWList()->KWSettings.links_computed, 0);

    // With the plot flag back at 1, the cancel is the one thing left that can make the run fail.
    holder->KWList()->KWSettings.plots_computed = 1;
    My_types_mini::global_cancel_state = 1;
    EXPECT_FALSE(holder->ComputeAllLinks());
    EXPECT_EQ(holder->KWList()->KWSettings.links_computed, 0);
    // A cancelled run has to leave both lists released, the links and the clusters alike.
    EXPECT_EQ(holder->KWLinks()->busy_state, 0);
    EXPECT_EQ(holder->ClusterList()->busy_state, 0);
}

TEST_F(KWPlotsAndLinks, ClustersDifferingOnlyInCaseStayApart) {
    // Each b follows an a or A by 2, and the three groups are 20 apart, too far to link with one
    // another. Merging by case would give a single cluster with frequency 3.
    plotRows({{u"a", {10, 30}}, {u"A", {50}}, {u"b", {12, 32, 52}}});
    ASSERT_TRUE(holder->ComputeAllLinks());
    // Gathering the clusters in a map makes the comparison independent of their order in the list.
    std::map<std::u16string, int32_t> freq;
    for (int32_t i = 0; i < holder->ClusterList()->Count(); ++i)
        freq[holder->ClusterList()->ClusterData(i).cluster.Str()] =
            holder->ClusterList()->ClusterData(i).freq;
    EXPECT_EQ(freq, (std::map<std::u16string, int32_t>{{u"A [.] b", 1}, {u"a [.] b", 2}}));
}
}  // namespace
