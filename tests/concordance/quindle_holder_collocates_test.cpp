// Collocates, patterns and clusters computed from lines concordanced through the holder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "concordance/collocate_tree.h"
#include "concordance/quindle_holder.h"
#include "foundation/lists/stats_list.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "quindle_holder_fixture.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace {

// Each test follows one path: set the spans or limits, run() the texts to fill fConcordanceList,
// call a Compute method, then read the result from the list the holder owns. The lines stay in the
// holder, so a test can change a setting or a stored barrier and compute again without another
// run().
class QuindleComputations : public ::testing::Test {
protected:
    QuindleComputations() : handler(1033, 1252) {
        Quindle_test::NoAllowedGap();
        holder = Quindle_test::NewHolder(handler, 120);
        holder->KeepCase = true;
    }
    // The cancel state is a global that outlives the fixture, so it is put back to 0 for whichever
    // test runs next.
    ~QuindleComputations() override { My_types_mini::global_cancel_state = 0; }

    // Concordances texts (one file each) with the search words.
    void run(const std::vector<std::string>& texts, const std::u16string& words) {
        // The holder owns the search words, so the raw pointer handed to each
        // MadeOneFileConcordance call stays valid for the whole loop. Their count is given to the
        // list before the first file is read.
        holder->fSWs = std::make_unique<TSearchWordItems>(words);
        holder->fConcordanceList->SetSearchWordsToSeek(holder->fSWs->Count());
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string name = "t" + std::to_string(i) + ".txt";
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the file is opened for concordancing. Binary mode keeps the bytes exactly as
            // the test wrote them.
            std::ofstream(dir.File(name), std::ios::binary) << texts[i];
            TChosenFileDetailsFullRec details;
            details.folder = Utf8ToU16(dir.File(""));
            details.filename = Utf8ToU16(name);
            ASSERT_TRUE(holder->MadeOneFileConcordance(
                static_cast<int32_t>(i), static_cast<int32_t>(texts.size()), 555, false, details,
                nullptr, &engine, holder->fSWs.get(), nullptr, nullptr, nullptr, 0,
                kListTypeConcordance));
        }
    }
    // Spans are counted in words from the node, which sits at position 50: spans(5, 5) covers
    // positions 45 to 55. They are stored in the current holder's settings, so a test that
    // replaces the holder must call this again.
    void spans(uint16_t left, uint16_t right) {
        holder->fSettings.Set<uint16_t>(Conc_settings::kCollocSpanLeft, left);
        holder->fSettings.Set<uint16_t>(Conc_settings::kCollocSpanRight, right);
    }
    // The collocate row of word (and search word text, when given); null when none.
    const TCollocateEntry* row(const std::u16string& word, const std::u16string& sw = u"") {
        // The first match wins, and an empty sw accepts a row of any search word. The pointer
        // leads into fCollocateList itself, so the tests ask for the row again after each
        // ComputeCollocates.
        TCollocateList& l = *holder->fCollocateList;
        for (int32_t i = 0; i < l.Count(); ++i)
            if (l.Row(i)->word == word && (sw.empty() || l.Row(i)->search_word == sw))
                return l.Row(i);
        return nullptr;
    }

    // The order of these members matters: holder is built on handler and is declared last, so it
    // is destroyed first, while the handler still exists.
    TEnvironmentGuard env;
    TScratchDir dir;
    TTextTagHandler handler;
    TSearchAndDoEngine engine;
    std::unique_ptr<T_WholeQuindleHolder> holder;
};

// Three hits in two texts, each with "sat" at R1. The seven filler words put the first "sat" nine
// words to the left of the second "cat", outside L5, which is why left_total stays 0.
TEST_F(QuindleComputations, CollocatesCountPositionsTotalsAndTexts) {
    spans(5, 5);
    run({"one cat sat a b c d e f g two cat sat", "red cat sat"}, u"cat");
    ASSERT_TRUE(holder->ComputeCollocates());
    TCollocateList& l = *holder->fCollocateList;
    EXPECT_EQ(l.LeftSpan(), 45);
    EXPECT_EQ(l.RightSpan(), 55);
    // Five positions to the left, the node and five to the right make the 11 columns that close
    // the grid.
    EXPECT_EQ(l.GridHeadings().Count(), TCollocateList::kColFirstPosition + 11);
    EXPECT_TRUE(holder->work_done.Collocates_computed);

    const TCollocateEntry* sat = row(u"sat");
    ASSERT_NE(sat, nullptr);
    EXPECT_EQ(sat->data.total, 3);
    EXPECT_EQ(sat->data.right_total, 3);
    EXPECT_EQ(sat->data.left_total, 0);
    // Texts are counted, not hits: two of the three hits come from the first file.
    EXPECT_EQ(sat->data.n_texts, 2);
    // Position columns start at the left span, so R1 (position 51) lies 51 - 45 = 6 columns after
    // the first: L5 to L1 take 0 to 4 and the node takes 5.
    const int32_t r1 = TCollocateList::kColFirstPosition + 51 - 45;
    for (int32_t i = 0; i < l.Count(); ++i)
        if (l.Row(i) == sat) {
            EXPECT_EQ(l.NumericalData(r1, i), 3);
            EXPECT_EQ(l.NumericalData(TCollocateList::kColTotal, i), 3);
            EXPECT_EQ(l.NumericalData(TCollocateList::kColFirstPosition, i),
                      Maths_routines::kNoRelationshipValue);  // L5: nothing there
            // Two different markers are in use: an empty position gives kNoRelationshipValue,
            // while a statistic gives kMissingValue as long as no association has been computed.
            EXPECT_EQ(l.NumericalData(TCollocateList::kColFirstStatistic, i), kMissingValue);
            EXPECT_EQ(l.DrawgridDataRec(TCollocateList::kColSearchWord, i).word, u"cat");
        }
    // The node word itself is a collocate at position 50; rows come by total, highest first.
    ASSERT_NE(row(u"cat"), nullptr);
    EXPECT_EQ(row(u"cat")->data.total, 3);
    // "cat" and "sat" both total 3, so this line also fixes which of the two comes first in a tie.
    EXPECT_EQ(l.Row(0)->word, u"cat");
}

// One run() serves all the steps. The first line has "big" at L1, "sat" at R1, "x" at R2 and "big"
// at R3; the second has "sat" at L3, "x" at L2, "big" at L1 and "ran" at R1. Each step changes a
// setting or a barrier and computes again from these same lines.
TEST_F(QuindleComputations, CollocateMinimumsAndBarrier) {
    spans(3, 3);
    run({"big cat sat. x big cat ran"}, u"cat");
    holder->fSettings.Set<int16_t>(Conc_holder_settings::kCollocMinFrequency, 2);
    ASSERT_TRUE(holder->ComputeCollocates());
    EXPECT_NE(row(u"big"), nullptr);
    EXPECT_EQ(row(u"ran"), nullptr);  // seen once

    // The frequency limit is lifted first, so that the empty result below can come only from the
    // length limit.
    holder->fSettings.Set<int16_t>(Conc_holder_settings::kCollocMinFrequency, 0);
    holder->fSettings.Set<uint8_t>(Conc_holder_settings::kCollocMinLength, 4);
    EXPECT_FALSE(holder->ComputeCollocates());  // every word is shorter
    // A computation that finds nothing also empties the list, so the rows of the previous one do
    // not linger.
    EXPECT_EQ(holder->fCollocateList->Count(), 0);

    // The full stop is a punctuation barrier (level 1): a stop-at level of sentence ends
    // lets it through, one of punctuation stops there.
    holder->fSettings.Set<uint8_t>(Conc_holder_settings::kCollocMinLength, 0);
    holder->fSettings.Set<uint8_t>(Conc_holder_settings::kStopAt, 2);
    ASSERT_TRUE(holder->ComputeCollocates());
    ASSERT_NE(row(u"x"), nullptr);
    EXPECT_EQ(row(u"x")->data.total, 2);  // R2 of the first line, L2 of the second
    holder->fSettings.Set<uint8_t>(Conc_holder_settings::kStopAt, 1);
    ASSERT_TRUE(holder->ComputeCollocates());
    ASSERT_NE(row(u"x"), nullptr);
    EXPECT_EQ(row(u"x")->data.left_total, 1);  // after the stop, in the second line's sentence
    EXPECT_EQ(row(u"x")->data.right_total, 0);
    // Only R1 of the first line is left, because the full stop cuts off "sat" at L3 of the second.
    EXPECT_EQ(row(u"sat")->data.total, 1);

    // A sentence end after R1 of the first line and between L2 "x" and L1 "big" of the
    // second stops a sentence-level walk.
    TQuindleEntryRec& first = holder->fConcordanceList->Line(0)->fData;
    // Barriers belong to the stored line and are indexed from kFirstFixedPosition. A barrier at a
    // position lies after its word: at 51 it follows "sat", and at 48 it follows "x", so a walk to
    // the left still takes "big" but does not reach "x".
    first.fixed_sort_positions[51 - kFirstFixedPosition].barrier = 2;
    TQuindleEntryRec& second = holder->fConcordanceList->Line(1)->fData;
    second.fixed_sort_positions[48 - kFirstFixedPosition].barrier = 2;
    holder->fSettings.Set<uint8_t>(Conc_holder_settings::kStopAt, 2);
    ASSERT_TRUE(holder->ComputeCollocates());
    EXPECT_EQ(row(u"x"), nullptr);
    ASSERT_NE(row(u"big"), nullptr);
    // Without the barrier the first line would also give "big" at R3.
    EXPECT_EQ(row(u"big")->data.total, 2);  // L1 of both lines
    EXPECT_EQ(row(u"ran")->data.right_total, 1);
}

// Rows are kept per pair of collocate and search word, so "sat" has one row under "cat" and
// another under "dog". Merging joins them into one row with total 1 + 1 = 2.
TEST_F(QuindleComputations, MergedSearchWordsGiveOneRow) {
    spans(1, 1);
    run({"a cat sat. a dog sat"}, u"cat/dog");
    ASSERT_TRUE(holder->ComputeCollocates());
    EXPECT_NE(row(u"sat", u"cat"), nullptr);
    EXPECT_NE(row(u"sat", u"dog"), nullptr);

    holder->fSettings.Set<uint8_t>(Conc_holder_settings::kMergeSearchWords, 1);
    ASSERT_TRUE(holder->ComputeCollocates());
    TCollocateList& l = *holder->fCollocateList;
    // Counting the rows shows that no second "sat" is left, which row() could not show since it
    // returns the first match.
    int32_t sats = 0;
    for (int32_t i = 0; i < l.Count(); ++i)
        if (l.Row(i)->word == u"sat") {
            ++sats;
            EXPECT_EQ(l.Row(i)->data.total, 2);
            EXPECT_EQ(l.Row(i)->data.sw_number, Collocate_rec::kMergedSearchWords);
            EXPECT_EQ(l.DrawgridDataRec(TCollocateList::kColSearchWord, i).word, u"(cat/dog)");
        }
    EXPECT_EQ(sats, 1);
}

// Each position is ranked by itself, so a row is not a line of text. L1 has "a" twice and "the"
// once, the node "cat" twice and "dog" once, R1 "sat" twice and "ran" once. Row 1 therefore reads
// "the dog ran", which none of the texts contains.
TEST_F(QuindleComputations, PatternsRankTheWordsOfEachPosition) {
    run({"a cat sat", "the cat ran", "a dog sat"}, u"cat/dog");
    ASSERT_TRUE(holder->ComputePatterns());
    TPatternsList& l = *holder->fPatternsList;
    // There are as many rows as the position with the most different words needs, here two.
    ASSERT_EQ(l.Count(), 2);
    // Index 0 is L5, so L1, the node and R1 are at 4, 5 and 6.
    constexpr int32_t kL1 = 49 - kFirstFixedPosition, kNode = 50 - kFirstFixedPosition,
                      kR1 = 51 - kFirstFixedPosition;
    EXPECT_EQ(l.PatternData(0).words[kL1], u"a");
    EXPECT_EQ(l.PatternData(0).freqs[kL1], 2);
    EXPECT_EQ(l.PatternData(1).words[kL1], u"the");
    EXPECT_EQ(l.PatternData(1).freqs[kL1], 1);
    EXPECT_EQ(l.PatternData(0).words[kNode], u"cat");
    EXPECT_EQ(l.PatternData(0).freqs[kNode], 2);
    EXPECT_EQ(l.PatternData(1).words[kNode], u"dog");
    EXPECT_EQ(l.PatternData(0).words[kR1], u"sat");
    EXPECT_EQ(l.PatternData(1).words[kR1], u"ran");
    EXPECT_EQ(l.PatternData(0).words[0], u"");  // L5: nothing there
    EXPECT_EQ(l.Row(0)->GetAWordAsString(0, kL1), u"a");
    // The numerical value of a pattern cell is the frequency of its word, here the single "dog".
    EXPECT_EQ(l.NumericalData(kNode, 1), 1);
    EXPECT_TRUE(holder->work_done.Patterns_computed);

    // Right to left: column 0 shows R5, column 10 L5.
    l.right_to_left = true;
    // The mirrored column of L1 is 10 - 4 = 6. Only the shown columns are turned round: the flag
    // stays on below, yet PatternData is still indexed by kL1.
    EXPECT_EQ(l.Row(0)->GetAWordAsString(0, 10 - kL1), u"a");

    // Patterns keep only words longer than the minimum length.
    holder->fSettings.Set<uint8_t>(Conc_holder_settings::kCollocMinLength, 1);
    // The comparison is strict, so a minimum of 1 drops "a", which has exactly one letter, and
    // "the" moves up to row 0 at L1. The reference l is used again afterwards, which relies on the
    // list being refilled in place and not replaced.
    ASSERT_TRUE(holder->ComputePatterns());
    ASSERT_EQ(holder->fPatternsList->Count(), 2);
    EXPECT_EQ(l.PatternData(0).words[kL1], u"the");
    EXPECT_EQ(l.PatternData(1).words[kL1], u"");  // a shorter position leaves its rows empty
    holder->fSettings.Set<uint8_t>(Conc_holder_settings::kCollocMinLength, 3);
    // No word is longer than three letters, so nothing remains and the call reports false.
    EXPECT_FALSE(holder->ComputePatterns());
}

// The settings go to two places: spans, lengths and minimum frequency to the holder's own copy,
// the stop-at level to the shared record in Velbuf. The collocate tests set kStopAt in the holder
// instead. The shared record is read, changed and written back so that its other values survive.
void clusterSettings(T_WholeQuindleHolder& h, int16_t left, int16_t right, int16_t minLength,
                     int16_t maxLength, uint8_t stopAt) {
    h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterSpanLeft, left);
    h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterSpanRight, right);
    h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterMinLength, minLength);
    h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterMaxLength, maxLength);
    h.fSettings.Set<int16_t>(Conc_holder_settings::kClusterMinFrequency, 1);
    TConcSettingsBytes s;
    Velbuf::GetConcSaveRec(s);
    s.Set<uint8_t>(Conc_holder_settings::kStopAt, stopAt);
    Velbuf::SetConcSaveRec(s);
}

// The copy is sorted because clusters of equal frequency have no order the tests want to depend
// on; expected lists must therefore be given in sorted order.
std::vector<std::u16string> clusterTexts(const TConcordanceClusterList& l) {
    std::vector<std::u16string> v;
    for (int32_t i = 0; i < l.Count(); ++i) v.push_back(l.Row(i)->data.line);
    std::sort(v.begin(), v.end());
    return v;
}

// The window is L1 to R2, "big dog ran off", so "the" at L2 takes no part. Lengths 2 and 3 give
// three pairs and two triples. A cluster need not contain the node: "ran off" counts as well.
TEST_F(QuindleComputations, ClustersWithinTheSpanAndTheirRelatedClusters) {
    run({"the big dog ran off"}, u"dog");
    clusterSettings(*holder, 1, 2, 2, 3, 2);
    ASSERT_TRUE(holder->ComputeClusters(true));
    const TConcordanceClusterList& l = *holder->fClusterList;
    EXPECT_EQ(clusterTexts(l), (std::vector<std::u16string>{u"big dog", u"big dog ran", u"dog ran",
                                                            u"dog ran off", u"ran off"}));
    EXPECT_TRUE(holder->work_done.Clusters_computed);
    // The list has five rows, so this value is not the number of clusters.
    EXPECT_EQ(holder->max_clusters_found, 1);
    for (int32_t i = 0; i < l.Count(); ++i) {
        const TClusterEntryRec r = l.ClusterData(i);
        // With a one-word search word the length is simply the number of spaces plus one.
        EXPECT_EQ(r.cluster_length,
                  1 + static_cast<int32_t>(std::count(r.line.begin(), r.line.end(), u' ')));
        if (r.line == u"dog ran") {
            // Related clusters are the longer ones that contain this one, each written as text,
            // tab and frequency, with commas between them.
            EXPECT_EQ(r.related_line, u"big dog ran\t1,dog ran off\t1");
        } else if (r.line == u"ran off") {
            EXPECT_EQ(r.related_line, u"dog ran off\t1");
        }
    }

    // Equal lengths: no related clusters.
    clusterSettings(*holder, 1, 2, 2, 2, 2);
    ASSERT_TRUE(holder->ComputeClusters(true));
    EXPECT_EQ(clusterTexts(l), (std::vector<std::u16string>{u"big dog", u"dog ran", u"ran off"}));
    for (int32_t i = 0; i < l.Count(); ++i) EXPECT_EQ(l.ClusterData(i).related_line, u"");
}

// The first line gives "a big", "big dog", "dog ran" and "ran a", the second "a big", "big dog"
// and "dog sat". So "a big" and "big dog" reach 2, and row 0 also fixes their order in the tie.
// "ran a" crosses the full stop, a level 1 barrier that a stop-at level of 2 lets through.
TEST_F(QuindleComputations, ClustersStopAtBarriersAndCountFrequencies) {
    run({"a big dog ran. a big dog sat"}, u"dog");
    clusterSettings(*holder, 2, 2, 2, 2, 2);
    ASSERT_TRUE(holder->ComputeClusters(true));
    const TConcordanceClusterList& l = *holder->fClusterList;
    ASSERT_GT(l.Count(), 0);
    EXPECT_EQ(l.ClusterData(0).line, u"a big");  // the two most frequent come first
    EXPECT_EQ(l.ClusterData(0).frequency, 2);

    // A sentence end after "ran" (R1 of the first line): "ran a" is no longer a cluster.
    const std::vector<std::u16string> before = clusterTexts(l);
    EXPECT_NE(std::find(before.begin(), before.end(), u"ran a"), before.end());
    // Raising the barrier in the stored line is enough, because clusters are computed from the
    // lines and not from the text file. The barrier follows "ran", so "dog ran" before it is kept.
    holder->fConcordanceList->Line(0)
        ->fData.fixed_sort_positions[51 - kFirstFixedPosition]
        .barrier = 2;
    ASSERT_TRUE(holder->ComputeClusters(true));
    const std::vector<std::u16string> texts = clusterTexts(l);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), u"ran a"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"dog ran"), texts.end());
}

// The node takes one position however many words it has. The length limits count positions, so
// "big dog ran" passes a maximum of 2 as node plus R1, while its reported length is 2 + 1 = 3.
TEST_F(QuindleComputations, ASearchWordOfTwoWordsLengthensOnlyClustersOverTheNode) {
    run({"a big dog ran off now", "a cat ran off now"}, u"big dog/cat");
    clusterSettings(*holder, 1, 3, 2, 2, 2);
    ASSERT_TRUE(holder->ComputeClusters(true));
    const TConcordanceClusterList& l = *holder->fClusterList;
    // A missing cluster gives -1, which no expected length equals, so it fails the check and is
    // not passed over.
    auto lengthOf = [&](const std::u16string& t) {
        for (int32_t i = 0; i < l.Count(); ++i)
            if (l.ClusterData(i).line == t) return l.ClusterData(i).cluster_length;
        return -1;
    };
    EXPECT_EQ(lengthOf(u"big dog ran"), 3);  // the two-word node and "ran"
    EXPECT_EQ(lengthOf(u"cat ran"), 2);      // the one-word search word of its own line
    EXPECT_EQ(lengthOf(u"ran off"), 2);      // away from the node
    EXPECT_EQ(lengthOf(u"off now"), 2);
}

// The holder's copy asks for lengths 3 to 3 and the shared record for 2 to 2.
// ComputeClusters(true) keeps the holder's lengths, ComputeClusters(false) takes the shared ones,
// and the different row counts show which were used.
TEST_F(QuindleComputations, ClusterLengthsComeFromTheSettingsLibraryUnlessJustChosen) {
    run({"the big dog ran off"}, u"dog");
    clusterSettings(*holder, 1, 2, 3, 3, 2);
    TConcSettingsBytes s;
    // This must come after clusterSettings, which writes the same shared record; reading it first
    // keeps the stop-at level stored there.
    Velbuf::GetConcSaveRec(s);
    s.Set<int16_t>(Conc_holder_settings::kClusterMinLength, 2);
    s.Set<int16_t>(Conc_holder_settings::kClusterMaxLength, 2);
    Velbuf::SetConcSaveRec(s);
    ASSERT_TRUE(holder->ComputeClusters(true));
    EXPECT_EQ(holder->fClusterList->Count(), 2);  // big dog ran, dog ran off
    ASSERT_TRUE(holder->ComputeClusters(false));
    // big dog, dog ran and ran off.
    EXPECT_EQ(holder->fClusterList->Count(), 3);
}

// A reference word-list file of the words with their frequencies; total tokens 10000.
std::u16string referenceFile(const TScratchDir& dir,
                             std::initializer_list<std::pair<const char16_t*, int32_t>> words) {
    T_WholeWordlistHolder h(nullptr, nullptr, nullptr, nullptr);
    TVMWordList& w = *h.GetWordList(kListTypeWordlist);
    for (const auto& [word, freq] : words) w.AddWord(word, freq, 1);
    w.DoAnyFreqSorting();
    TOne_text_stats_rec r;
    r.filename = u"ref.txt";
    r.tokens = 10000;
    h.StatsList()->AddStats(r);
    // The total is set on the overall record as well as on the single text, so both give 10000.
    h.StatsList()->Overall_stats.tokens = 10000;
    const std::u16string name = Utf8ToU16(dir.File("ref.lst"));
    // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(h.SaveToFile(name, 0, 0, 0)) << h.LastError();
    return name;
}

// Each statistic is computed from the joint frequency in the chosen column, the reference
// frequencies of search word and collocate, and the reference total. For "sat" these are 1, 50, 20
// and 10000, the same numbers the details file must show.
TEST_F(QuindleComputations, RelationshipsAgainstAReferenceList) {
    spans(1, 1);
    run({"the cat sat. the cat ran"}, u"cat");
    ASSERT_TRUE(holder->ComputeCollocates());
    const std::u16string ref =
        referenceFile(dir, {{u"the", 1000}, {u"cat", 50}, {u"sat", 20}, {u"ran", 30}});
    const std::u16string details = Utf8ToU16(dir.File("out.xlsx"));
    const TCollocateRelationshipResult r = holder->REComputeCollocateAssociation(
        ref, details, TCollocateList::kColTotal, false, false, nullptr);
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(r.error, 0);
    EXPECT_TRUE(holder->work_done.Association_computed);
    TCollocateList& l = *holder->fCollocateList;
    EXPECT_TRUE(l.GridHeadings().OfTrueColumn(TCollocateList::kColFirstStatistic)->visible);
    for (int32_t i = 0; i < l.Count(); ++i) {
        const TCollocateEntry& e = *l.Row(i);
        SCOPED_TRACE(U16ToUtf8(e.word));
        // These must match the frequencies given to referenceFile above. The last branch stands
        // for "ran", the only other collocate within L1 to R1.
        const int32_t f2 = e.word == u"the"   ? 1000
                           : e.word == u"cat" ? 50
                           : e.word == u"sat" ? 20
                                              : 30;
        for (int32_t s = 0; s < TCollocateList::kStatistics; ++s)
            EXPECT_FLOAT_EQ(e.data.relationships[static_cast<size_t>(s)],
                            static_cast<float>(Maths_routines::RelationshipComputation(
                                s, e.data.total, 50, f2, 10000, {1, 1})));
        EXPECT_EQ(l.NumericalData(TCollocateList::kColFirstStatistic, i), e.data.relationships[0]);
    }

    // The details file, in UTF-16 beside the name given.
    const std::vector<uint8_t> bytes = ReadWholeFile(dir.File("out.details.txt"));
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    std::u16string text;
    // Starts after the two bytes of the byte order mark and joins each pair with the low byte
    // first.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    EXPECT_NE(text.find(u"L1 R1\r\n\tjoint\tfrequency 1\tfrequency 2\ttotal\tDice"),
              std::u16string::npos);
    EXPECT_NE(text.find(u"sat & cat:\t1\t50\t20\t10000\t"), std::u16string::npos);

    // A joint frequency of 0 (R1 of "the") gives no value in all eleven.
    const int32_t r1 = TCollocateList::kColFirstPosition + 2;
    ASSERT_TRUE(
        holder->REComputeCollocateAssociation(ref, u"", r1, false, false, nullptr).computed);
    for (int32_t i = 0; i < l.Count(); ++i) {
        if (l.Row(i)->word != u"the") continue;
        for (float v : l.Row(i)->data.relationships)
            EXPECT_EQ(v, static_cast<float>(Maths_routines::kNoRelationshipValue));
    }
}

TEST_F(QuindleComputations, ASearchWordMissingFromTheReferenceList) {
    spans(1, 1);
    run({"the gnu sat"}, u"gnu");
    ASSERT_TRUE(holder->ComputeCollocates());
    const std::u16string ref = referenceFile(dir, {{u"the", 1000}, {u"sat", 20}});
    const TCollocateRelationshipResult r = holder->REComputeCollocateAssociation(
        ref, u"", TCollocateList::kColTotal, false, false, nullptr);
    EXPECT_FALSE(r.computed);
    EXPECT_EQ(r.error, Collocate_relationships::kSearchWordNotFound);
    // The flag is set although nothing was computed, so success has to be read from the result and
    // not from work_done.
    EXPECT_TRUE(holder->work_done.Association_computed);

    // A search word of two words may be given by the user instead.
    holder = std::make_unique<T_WholeQuindleHolder>(nullptr, nullptr, &handler, nullptr);
    holder->fSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, 120);
    holder->KeepCase = true;
    spans(1, 1);
    run({"the big gnu sat"}, u"big gnu");
    ASSERT_TRUE(holder->ComputeCollocates());
    std::vector<std::u16string> asked;
    const TCollocateRelationshipResult given = holder->REComputeCollocateAssociation(
        ref, u"", TCollocateList::kColTotal, false, false, [&](const std::u16string& w) {
            asked.push_back(w);
            return 7;
        });
    EXPECT_TRUE(given.computed);
    // One entry shows that the user is asked once per search word and not once for each collocate
    // row.
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"big gnu"}));

    // A reference list that cannot be read changes nothing.
    const float before = holder->fCollocateList->Row(0)->data.relationships[0];
    WriteWholeFileAtomically(dir.File("bad.lst"), "junk", 4);
    EXPECT_FALSE(holder
                     ->REComputeCollocateAssociation(Utf8ToU16(dir.File("bad.lst")), u"",
                                                     TCollocateList::kColTotal, false, false,
                                                     nullptr)
                     .computed);
    EXPECT_EQ(holder->fCollocateList->Row(0)->data.relationships[0], before);
}

// The path separator and the line break become "_", and so do a leading dot and an empty word.
// "../../etc/passwd" loses its first dot and its three slashes this way, while the other dots
// stay.
TEST(CollocateScript, FileNamesStayInsideTheFolder) {
    struct Case {
        const char16_t* word;
        const char16_t* file;
    };
    for (const Case& c :
         {Case{u"cat", u"/out/cat.txt"}, Case{u"../../etc/passwd", u"/out/_._.._etc_passwd.txt"},
          Case{u"a/b", u"/out/a_b.txt"}, Case{u"..", u"/out/_..txt"}, Case{u"", u"/out/_.txt"},
          Case{u"x\ny", u"/out/x_y.txt"}}) {
        SCOPED_TRACE(U16ToUtf8(c.word));
        const std::u16string f = T_WholeQuindleHolder::CollocateScriptFilename(u"/out", c.word);
        EXPECT_EQ(f, c.file);
        // The search starts at 5, just past "/out/".
        EXPECT_EQ(f.find(u'/', 5), std::u16string::npos);  // no folder below /out
    }
}

// The stats list names the texts to search and the word list gives the search words. The return
// value counts the tables saved: "cat" and "../mat", but not "rare".
TEST_F(QuindleComputations, CollocateScriptSavesOneTablePerWord) {
    spans(1, 1);
    const std::string a = dir.File("a.txt"), b = dir.File("b.txt");
    std::ofstream(a, std::ios::binary) << "the cat sat on the mat";
    std::ofstream(b, std::ios::binary) << "a cat ran";
    T_WholeWordlistHolder wl(nullptr, nullptr, nullptr, nullptr);
    TVMStatsList& stats = *wl.StatsList();
    for (const std::string& f : {a, b}) {
        TOne_text_stats_rec r;
        r.filename = Utf8ToU16(f);
        stats.AddStats(r);
    }
    TVMWordList& words = *wl.GetWordList(kListTypeWordlist);
    words.AddWord(u"cat", 2, 2);
    words.AddWord(u"../mat", 1, 1);
    words.AddWord(u"rare", 0, 0);  // below the frequency range
    // The tables get a folder of their own, apart from the texts in dir.
    TScratchDir out;
    EXPECT_EQ(holder->ComputeAndSaveCollocatesForWholeWordList(Utf8ToU16(out.Path()), words, stats),
              2);
    // "../mat" (found as "mat") cannot name a file outside the folder.
    EXPECT_TRUE(std::filesystem::exists(out.File("_._mat.txt")));
    EXPECT_FALSE(std::filesystem::exists(out.File("../mat.txt")));
    const std::vector<uint8_t> bytes = ReadWholeFile(out.File("cat.txt"));
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    EXPECT_EQ(text.substr(0, 7), u"N\tWord\t");
    std::vector<std::u16string> words2;  // the word column of each row
    // Starting at the first line break skips the heading row. After the last break no tab is
    // found, and npos + 1 wraps to 0; the test of from catches this, since the search for to would
    // then find a tab in the heading.
    for (size_t at = text.find(u"\r\n"); at != std::u16string::npos;
         at = text.find(u"\r\n", at + 2)) {
        const size_t from = text.find(u'\t', at) + 1, to = text.find(u'\t', from);
        if (from != 0 && to != std::u16string::npos) words2.push_back(text.substr(from, to - from));
    }
    std::sort(words2.begin(), words2.end());
    // "on" lies at R2 of "cat", outside the span. The node itself has no row in the saved table,
    // unlike in the list ComputeCollocates fills.
    EXPECT_EQ(words2, (std::vector<std::u16string>{u"a", u"ran", u"sat", u"the"}));
}

}  // namespace
