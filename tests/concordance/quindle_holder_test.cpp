// One text concordanced with search words through the holder, and the plot rows made
// from its lines.
#include "concordance/quindle_holder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "concordance/plotting_list.h"
#include "foundation/holder/holder_batch.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "quindle_holder_fixture.h"
#include "support/scratch.h"
#include "wordlist_stuff/timeline_list.h"

namespace {

// Writes small texts into a scratch folder, concordances them, and checks what the holder derives
// from the resulting lines: plot rows, lists of texts with and without hits, a timeline and saved
// batch files. Each run() replaces the search words but adds to the lists the holder already has,
// so a test can build up several texts before it calls ComputePlot or ComputedTimeline. Tests that
// need a clean start or other settings put a new holder in place of the fixture's, while the
// handler and engine are shared by them all. The cancel state, the stored settings and the batch
// procedures live outside the holder, so they have to be put back separately.
class QuindleHolder : public ::testing::Test {
protected:
    QuindleHolder() : handler(1033, 1252) {
        Quindle_test::NoAllowedGap();
        holder = Quindle_test::NewHolder(handler);
    }
    // The cancel state is global, so a test that sets it would otherwise stop the work of later
    // tests in the same process.
    ~QuindleHolder() override { My_types_mini::global_cancel_state = 0; }

    // Concordances one text with the words; MadeOneFileConcordance's answer.
    bool run(const std::string& name, const std::string& text, const std::u16string& words,
             int32_t fnumber = 0, double date = 0) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the concordance opens it. Binary mode keeps the bytes exactly as given.
        std::ofstream(dir.File(name), std::ios::binary) << text;
        holder->fSWs = std::make_unique<TSearchWordItems>(words);
        // Has to follow the new words: the list is told how many there are before the text is
        // read, and a count left from an earlier run could differ.
        holder->fConcordanceList->SetSearchWordsToSeek(holder->fSWs->Count());
        TChosenFileDetailsFullRec details;
        details.folder = Utf8ToU16(dir.File(""));
        details.filename = Utf8ToU16(name);
        details.date = date;
        return holder->MadeOneFileConcordance(fnumber, 1, 555, false, details, nullptr, &engine,
                                              holder->fSWs.get(), nullptr, nullptr, nullptr, 0,
                                              kListTypeConcordance);
    }
    // A missing list becomes an empty vector, so a row without marks fails the comparison instead
    // of dereferencing null.
    static std::vector<int32_t> marks(const TGeneralPlotDataList* l) {
        return l ? l->Positions() : std::vector<int32_t>{};
    }

    // As the first member it is constructed before, and destroyed after, everything else in the
    // fixture.
    TEnvironmentGuard env;
    TScratchDir dir;
    TTextTagHandler handler;
    TSearchAndDoEngine engine;
    // Declared after the handler it is built with, and therefore destroyed before it.
    std::unique_ptr<T_WholeQuindleHolder> holder;
};

TEST_F(QuindleHolder, OneWordThreeHitsGiveOneRowAndItsOverallRow) {
    ASSERT_TRUE(run("t.txt", "a w b w c w d", u"w"));
    ASSERT_EQ(holder->fTextFilesWithSearchWord->Count(), 1);
    // The text has seven words, and the hits are words 2, 4 and 6 counted from 1; the marks below
    // use the same numbering.
    EXPECT_EQ(holder->fTextFilesWithSearchWord->Record(0, false).words_in_source_file, 7);
    ASSERT_TRUE(holder->ComputePlot(false));
    TConcPlotList& plot = *holder->fConcPlotList;
    ASSERT_EQ(plot.Count(), 1);
    const TVersion21PlotEntryRec r = plot.CPlotDatum(0);
    EXPECT_EQ(r.hits, 3);
    EXPECT_EQ(r.words_in_file, 7);
    EXPECT_EQ(r.plot_file_number, 1);
    EXPECT_EQ(r.plot_search_word_number, 0);
    EXPECT_EQ(r.plot_filename, u"t");
    EXPECT_EQ(marks(r.general_PlotEntryList), (std::vector<int32_t>{2, 4, 6}));
    // With a single row no overall row is shown, so grid row 0 is the row itself. The overall
    // entry is filled all the same and repeats that row's marks.
    EXPECT_FALSE(plot.overall_row_wanted);
    EXPECT_EQ(plot.Overall_PlotEntry->data.plot_filename, u"w (Overall)");
    EXPECT_EQ(marks(plot.Overall_PlotEntry->PlotPositions()), (std::vector<int32_t>{2, 4, 6}));
    EXPECT_TRUE(holder->work_done.Plot_computed);
    // Three hits in seven words: 3 * 1000 / 7, about 428.57.
    EXPECT_NEAR(plot.NumericalData(TConcPlotList::kColPerThousand, 0), 3000.0 / 7, 1e-9);
    // The row's burstiness and segment share come from its own marks.
    auto* row = plot.Row(0);
    EXPECT_GE(row->Burstiness(50, 2), 0.0);
    EXPECT_EQ(row->RulerSegmentsHitsPercent({-1, -1, -1, -1, -1}), 0.0);
}

TEST_F(QuindleHolder, TwoWordsGiveTwoRowsInEitherOrder) {
    for (uint8_t order : {0, 1}) {
        SCOPED_TRACE(order);
        // A new holder for each order, so that the second pass does not add its text to the lines
        // of the first. It is built directly, so the characters to save are set here too.
        holder = std::make_unique<T_WholeQuindleHolder>(nullptr, nullptr, &handler, nullptr);
        holder->fSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, 80);
        holder->fSettings.Set<uint8_t>(Conc_holder_settings::kPlotRowOrder, order);
        ASSERT_TRUE(run("t.txt", "x y z x q x y", u"x/y"));
        ASSERT_TRUE(holder->ComputePlot(false));
        TConcPlotList& plot = *holder->fConcPlotList;
        // Count leaves out the overall row: two stored rows, but three grid rows, 0 to 2. That is
        // why grid row 3 has no list below.
        ASSERT_EQ(plot.Count(), 2);
        EXPECT_TRUE(plot.overall_row_wanted);
        // Grid row 0 is the overall row.
        EXPECT_EQ(plot.CPlotDatum(0).plot_filename, u"Overall");
        // x is hit three times (words 1, 4, 6) and y twice (words 2, 7).
        EXPECT_EQ(plot.CPlotDatum(0).hits, 5);
        // One text: text + search word * 1 and search word + text * 2 agree.
        EXPECT_EQ(plot.CPlotDatum(1).plot_sw_string, u"x");
        EXPECT_EQ(marks(plot.CPlotDatum(1).general_PlotEntryList), (std::vector<int32_t>{1, 4, 6}));
        EXPECT_EQ(marks(plot.CPlotDatum(2).general_PlotEntryList), (std::vector<int32_t>{2, 7}));
        EXPECT_EQ(plot.GeneralPlotListOfRow(3), nullptr);
    }
}

TEST_F(QuindleHolder, RowOrderSwitchSwapsTextAndWordMajor) {
    // Two texts, two words: order 0 is text + word * 2, order 1 word + text * 2.
    holder->fSWs = std::make_unique<TSearchWordItems>(u"x/y");
    EXPECT_EQ(holder->PlotRowIndex(1, 0, false), -1);  // no texts yet
    ASSERT_TRUE(run("a.txt", "x y", u"x/y", 0));
    ASSERT_TRUE(run("b.txt", "y x", u"x/y", 1));
    ASSERT_EQ(holder->fTextFilesWithSearchWord->Count(), 2);
    // Text 1 and word 0 with two texts: 1 + 0 * 2 = 1. After the switch to order 1 the same pair
    // gives 0 + 1 * 2 = 2.
    EXPECT_EQ(holder->PlotRowIndex(1, 0, false), 1);
    holder->fSettings.Set<uint8_t>(Conc_holder_settings::kPlotRowOrder, 1);
    EXPECT_EQ(holder->PlotRowIndex(1, 0, false), 2);
    // A chosen group beyond the rows gives no row.
    holder->plot_options.text_groups = {{0}};
    // One text group and two word groups, so text group 1 in the next check does not exist.
    holder->plot_options.search_word_groups = {{0}, {1}};
    EXPECT_EQ(holder->PlotRowIndex(1, 0, true), -1);
    // Order 1 still holds: word group 1 + text group 0 * 2 = 1.
    EXPECT_EQ(holder->PlotRowIndex(0, 1, true), 1);
}

TEST_F(QuindleHolder, DivisionsBelowTwoBecomeTwo) {
    for (int32_t setting : {0, 1}) {
        TRulerPlotWordCloudFeaturesRec r;
        // The whole record is read first and written back with one field changed, so the other
        // features keep their stored values.
        Velbuf::GetRulerPlotWordCloudFeatures(r);
        r.Set<int32_t>(TRulerPlotWordCloudFeaturesRec::kPlotDivisions, setting);
        Velbuf::Library().SetRecord("RulerPlotWordCloud", 0, r.bytes.data(), r.kSize);
        holder = std::make_unique<T_WholeQuindleHolder>(nullptr, nullptr, &handler, nullptr);
        holder->fSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, 80);
        ASSERT_TRUE(run("t.txt", "w a w", u"w"));
        ASSERT_TRUE(holder->ComputePlot(false));
        EXPECT_EQ(holder->fConcPlotList->CPlotDatum(0).divisions, 2);
    }
}

TEST_F(QuindleHolder, TextWithoutHitsIsListedAndEarlierTextsKept) {
    ASSERT_TRUE(run("a.txt", "w a", u"w", 0));
    ASSERT_TRUE(run("b.txt", "a b c", u"w", 1));
    EXPECT_EQ(holder->fTextFilesWithSearchWord->Count(), 1);
    ASSERT_EQ(holder->fTextFilesWithoutSearchWord->Count(), 1);
    EXPECT_EQ(holder->fTextFilesWithoutSearchWord->Item(0).old.wordcount, 3);
    using N = T_WholeQuindleHolder::TNotFoundName;
    // The number beside the name is the count of texts without hits so far, here 1.
    EXPECT_EQ(holder->NotFoundFilesForNotesList, (std::vector<N>{{u"b.txt", 1}}));
    for (int32_t i = 2; i <= 6; ++i)
        ASSERT_TRUE(run("n" + std::to_string(i) + ".txt", "a", u"w", i));
    ASSERT_EQ(holder->NotFoundFilesForNotesList.size(), 4u);
    // Six texts have no hits, but only the first four are named: b, n2, n3 and n4. The last name
    // carries the full count, 6, while the list of texts without the search word still holds all
    // six.
    EXPECT_EQ(holder->NotFoundFilesForNotesList[3], (N{u"n4.txt", 6}));
    EXPECT_EQ(holder->fTextFilesWithoutSearchWord->Count(), 6);
    EXPECT_EQ(holder->fTextFilesWithSearchWord->Count(), 1);
}

TEST_F(QuindleHolder, PlotWithoutSearchWordsOrLines) {
    EXPECT_FALSE(holder->ComputePlot(false));  // no texts
    ASSERT_TRUE(run("t.txt", "w a", u"w"));
    // Takes away the words but leaves the lines made from them, so the plot has hits that no
    // search word can account for; that throws, whereas having no texts merely answers false.
    holder->fSWs->Clear();
    EXPECT_THROW(holder->ComputePlot(false), std::runtime_error);
    EXPECT_FALSE(holder->work_done.Plot_computed);
}

TEST_F(QuindleHolder, CancelLeavesThePlotNotComputed) {
    ASSERT_TRUE(run("t.txt", "w a w", u"w"));
    // Set after the text is read, so that only the plot meets the cancel.
    My_types_mini::global_cancel_state = 2;
    EXPECT_FALSE(holder->ComputePlot(false));
    EXPECT_FALSE(holder->work_done.Plot_computed);
}

TEST_F(QuindleHolder, SearchWordAsWrittenAndLinesCopiedForCounting) {
    ASSERT_TRUE(run("t.txt", "a Cat b", u"cat"));
    const TQuindleEntryRec& line = holder->fConcordanceList->Line(0)->fData;
    EXPECT_EQ(holder->SearchWordAsFound(line, holder->fSWs->Get(0)), u"Cat");
    // Changes a copy, because the stored line is read again by CopyLineForCounting below.
    TQuindleEntryRec marked = line;
    marked.conc_line = u"a <b>Ca</b> x";
    marked.midpoint = 2;
    // The hit starts at index 2, the "<", and its 9 characters are "<b>Ca</b>" (3 + 2 + 4). The
    // tags count towards the length but are left out of the answer.
    marked.hit_characters = 9;
    EXPECT_EQ(holder->SearchWordAsFound(marked, holder->fSWs->Get(0)), u"Ca");
    std::u16string copy;
    const int32_t n = holder->CopyLineForCounting(0, copy);
    EXPECT_EQ(static_cast<size_t>(n), copy.size());
    // Without KeepCase the copied line is in capitals; with it, the text's own case stays.
    EXPECT_NE(copy.find(u"CAT"), std::u16string::npos);
    holder->KeepCase = true;
    holder->CopyLineForCounting(0, copy);
    EXPECT_NE(copy.find(u"Cat"), std::u16string::npos);
    EXPECT_EQ(holder->GetSWSFoundCounter(), std::vector<int32_t>{1});
}

TEST_F(QuindleHolder, TimelineOnlyWhenItsProcedureIsOn) {
    ASSERT_TRUE(run("t.txt", "w a w", u"w"));
    Velbuf::SetMenuItemChecked(T_WholeQuindleHolder::kTimelineProcedureItem, false);
    EXPECT_FALSE(holder->ComputedTimeline());
    EXPECT_FALSE(holder->work_done.Timeline_computed);

    // These two texts have dates, unlike the first one. The holder still has that first text when
    // the timeline is computed.
    ASSERT_TRUE(run("a.txt", "w a w", u"w", 0, 2450000));
    ASSERT_TRUE(run("b.txt", "w a b", u"w", 1, 2451000));
    Velbuf::SetMenuItemChecked(T_WholeQuindleHolder::kTimelineProcedureItem, true);
    EXPECT_TRUE(holder->ComputedTimeline());
    EXPECT_TRUE(holder->work_done.Timeline_computed);
    EXPECT_EQ(holder->fTimeLineList->Count(), 1);
}

TEST(ConcPlotScaling, MarksScaleIn64Bits) {
    // The product, 2 * 10^14, does not fit in 32 bits although the result does, so the
    // multiplication has to be done in 64 bits before dividing.
    EXPECT_EQ(Conc_plot::ScaledMark(100000, 2000000000, 100000), 2000000000);
    // A zero divisor gives the mark back unscaled.
    EXPECT_EQ(Conc_plot::ScaledMark(5, 10, 0), 5);
    // 1 * 3 / 2 is 1.5, which is rounded to 2 rather than cut to 1.
    EXPECT_EQ(Conc_plot::ScaledMark(1, 3, 2), 2);
}

}  // namespace

TEST_F(QuindleHolder, PlotCellsNameRowsAndDrawMarksAgainstTheirText) {
    ASSERT_TRUE(run("alpha.txt", "w a w b", u"w", 0));
    ASSERT_TRUE(run("beta.txt", "a b c d e f g w", u"w", 1));
    ASSERT_TRUE(holder->ComputePlot(false));
    TConcPlotList& plot = *holder->fConcPlotList;
    ASSERT_EQ(plot.Count(), 2);
    ASSERT_TRUE(plot.overall_row_wanted);
    // Grid row 0 the overall row, drawn against the largest text.
    const TGrid_data_rec overall = plot.DrawgridDataRec(TConcPlotList::kColPlot, 0);
    EXPECT_TRUE(overall.is_overall);
    EXPECT_EQ(overall.kind, TGridDatumKind::Plot);
    // alpha has 4 words and beta 8: the width is the larger of the two, while the relevant words
    // are their sum, 12.
    EXPECT_EQ(overall.plot_width, 8);
    EXPECT_EQ(overall.words_in_all_relevant_files, 12);
    // Grid row 2 is stored row 1, beta, as the overall row takes grid row 0. Its only hit is its
    // eighth and last word, so the mark equals the width.
    const TGrid_data_rec beta = plot.DrawgridDataRec(TConcPlotList::kColPlot, 2);
    EXPECT_FALSE(beta.is_overall);
    EXPECT_EQ(beta.plot_marks, (std::vector<int32_t>{8}));
    EXPECT_EQ(beta.plot_width, 8);
    EXPECT_EQ(plot.DrawgridDataRec(TConcPlotList::kColName, 1).word, u"w ALPHA");
    EXPECT_EQ(plot.DrawgridDataRec(TConcPlotList::kColHits, 1).number, 2);
    // A row's own values (exports, searches) are its own, not the row above it.
    EXPECT_EQ(plot.Row(0)->GetAWordAsString(0, TConcPlotList::kColHits), u"2");
    EXPECT_EQ(plot.Row(1)->GetAValueAsSingle(1, TConcPlotList::kColHits), 1);
    EXPECT_EQ(plot.GetTopRowDataRec(TConcPlotList::kColPlot).plot_divisions,
              plot.Overall_PlotEntry->data.divisions);
    EXPECT_EQ(plot.FullFilenameFromPlot(plot.CPlotDatum(2)), Utf8ToU16(dir.File("beta.txt")));
    // Answers an index among the stored rows, without the overall row: beta is 1 here but 2 in the
    // grid. The selected datum below counts the same way.
    EXPECT_EQ(plot.GetEntryWhoseMainWordIs(u"w BETA"), 1);
    plot.SetSelectedSortDataTo(u"w ALPHA");
    EXPECT_EQ(plot.selected_sort_datum, 0);
    EXPECT_EQ(plot.SearchWordsAsStringlist().Count(), 2);
    // Hits per 1,000 words, or per million by the display setting.
    EXPECT_EQ(plot.NumericalData(TConcPlotList::kColPerThousand, 1), 500);
    Velbuf::SetDisplayWordsPerMillion(4);
    EXPECT_EQ(plot.NumericalData(TConcPlotList::kColPerThousand, 1), 500000);
    EXPECT_EQ(plot.CheckedPPMFormatHeading(TConcPlotList::kColPerThousand, {}), u"Per million");
}

TEST_F(QuindleHolder, RowsOfOlderListsAreNamedByTheHoldersSearchWords) {
    ASSERT_TRUE(run("t.txt", "x y z x", u"x/y"));
    ASSERT_TRUE(holder->ComputePlot(false));
    TConcPlotList& plot = *holder->fConcPlotList;
    ASSERT_EQ(plot.Count(), 2);
    // Works on a copy, so clearing the search word leaves the list's own row as it was.
    TVersion21PlotEntryRec r = plot.Row(1)->data;
    r.plot_sw_string.clear();
    EXPECT_EQ(plot.FilenameWithSW(r), u"T");  // version 21 rows keep their own name
    plot.SetVersionNumber(20);
    // With no word in the record, a list of version 20 gets "y" from the holder's search words,
    // this being the row of the second word.
    EXPECT_EQ(plot.FilenameWithSW(r), u"y T");
}

TEST_F(QuindleHolder, TheOutcomeTellsTextsWithoutLinesUnreadableTextsAndFailedSavesApart) {
    using O = T_WholeQuindleHolder::TOneFileOutcome;
    // A plain file with this name makes "file/batch" impossible to create as a folder, which is
    // how the last case makes its save fail.
    std::ofstream(dir.File("file"), std::ios::binary) << "x";
    struct Case {
        const char* name;
        const char* text;  // null: no such text
        bool eachSaved;    // in a run that saves each text
        const char* folder;
        bool result;
        O outcome;
    };
    // The result alone is ambiguous: a text without lines answers true in an ordinary run but
    // false when each text is saved, the same false as an unreadable text or a failed save. Only
    // the outcome separates them.
    const Case kCases[] = {
        {"lines", "w a", false, "batch", true, O::kRead},
        {"no lines", "a b", false, "batch", true, O::kWithoutLines},
        {"unreadable", nullptr, false, "batch", false, O::kUnreadable},
        {"saved", "w a", true, "batch", true, O::kRead},
        {"no lines, each saved", "a b", true, "batch", false, O::kWithoutLines},
        {"unreadable, each saved", nullptr, true, "batch", false, O::kUnreadable},
        {"the save fails", "w a", true, "file/batch", false, O::kNotSaved},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Holder_batch::ResetBatchProcedures();
        Holder_batch::Batch_Procedures().mode = kBatchOneFile;
        Holder_batch::Batch_Procedures().BatchRootFolder = Utf8ToU16(dir.File(c.folder));
        holder = Quindle_test::NewHolder(handler);
        holder->InConcordanceRun = c.eachSaved;
        holder->fSWs = std::make_unique<TSearchWordItems>(u"w");
        holder->fConcordanceList->SetSearchWordsToSeek(1);
        // Removes the text of the case before, so that a case with null text really finds no file.
        // Removing a file that is not there is no error.
        std::filesystem::remove(dir.File("t.txt"));
        if (c.text) std::ofstream(dir.File("t.txt"), std::ios::binary) << c.text;
        TChosenFileDetailsFullRec details;
        details.folder = Utf8ToU16(dir.File(""));
        details.filename = u"t.txt";
        // Starts from a value other than the expected one, so a call that never writes the outcome
        // fails the check.
        O outcome = c.outcome == O::kRead ? O::kUnreadable : O::kRead;
        EXPECT_EQ(holder->MadeOneFileConcordance(0, 1, -1, false, details, nullptr, &engine,
                                                 holder->fSWs.get(), nullptr, nullptr, nullptr, 0,
                                                 kListTypeConcordance, &outcome),
                  c.result);
        EXPECT_EQ(outcome, c.outcome);
    }
    Holder_batch::ResetBatchProcedures();
}

TEST_F(QuindleHolder, ABatchOfOneFilePerTextSavesEachTextWithLinesAndClearsThem) {
    Holder_batch::ResetBatchProcedures();
    Holder_batch::Batch_Procedures().mode = kBatchOneFile;
    Holder_batch::Batch_Procedures().BatchRootFolder = Utf8ToU16(dir.File("batch"));
    // Outside a concordance run (a key-word plot) the lines stay.
    EXPECT_TRUE(run("k.txt", "w a", u"w", 0));
    EXPECT_EQ(holder->fConcordanceList->Count(), 1);
    EXPECT_EQ(holder->batch_counter, 0);
    holder = std::make_unique<T_WholeQuindleHolder>(nullptr, nullptr, &handler, nullptr);
    holder->fSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, 80);
    // With this set, a text that has lines is saved at once and its lines and running words are
    // cleared; the same batch mode left k.txt's line in place above.
    holder->InConcordanceRun = true;
    EXPECT_TRUE(run("a.txt", "w a w", u"w", 0));
    EXPECT_EQ(holder->batch_counter, 1);
    EXPECT_EQ(holder->fConcordanceList->Count(), 0);
    EXPECT_EQ(holder->fSettings.Get<int32_t>(Conc_holder_settings::kRunningWords), 0);
    EXPECT_FALSE(run("b.txt", "a b", u"w", 1));  // no lines: nothing saved
    EXPECT_EQ(holder->batch_counter, 1);
    size_t files = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir.File("batch"))) {
        (void)f;
        ++files;
    }
    // Only a.txt left a file: k.txt was read outside a concordance run and b.txt had no lines.
    EXPECT_EQ(files, 1u);
    Holder_batch::ResetBatchProcedures();
}
