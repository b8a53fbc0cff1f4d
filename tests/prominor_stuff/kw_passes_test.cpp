// The comparison passes: which words become key words, with which values, in which
// order; the thresholds, the cut, the reversed second pass and its Dice coefficient.
#include "prominor_stuff/kw_passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kw_testlib.h"
#include "platform/runtime/maths_routines.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace Kw_compare;

namespace {
const TTextSettingsRec kNoAffixSettings{};

class KWPasses : public ::testing::Test {
protected:
    // Text of 1000 running words against a reference of 100000.
    void SetUp() override {
        kw = MakeKeyWordList();
        SetComparisonSettings(kw->KWSettings, 1000, 100000);
    }
    int32_t Run(TVMWordList& text, TVMWordList& ref, int32_t n_texts = 1) {
        return ComputeKeyWordPasses(text, ref, {}, kNoAffixSettings, n_texts, *kw, run, &last);
    }

    TEnvironmentGuard env;
    std::unique_ptr<TKeyWordList> kw;
    TKWRunState run;
    TKWPassCounters last;
};

// The text and reference lists of the worked example. Hand values (docs/statistics.md,
// c = 1000, d = 100000): G² over the four cells, BIC = G² - ln(101000), log ratio =
// log2((a/c)/(b/d)) with a zero taken as 0.5, p = erfc(sqrt(G²/2)).
std::unique_ptr<TVMWordList> exampleText() {
    return MakeSortedWordList({{"cat", 20, 1},
                               {"dog", 10, 1},
                               {"sun", 3, 1},
                               {"big", 5, 1},
                               {"the", 5, 1},
                               {"one", 1, 1}});
}
std::unique_ptr<TVMWordList> exampleReference() {
    return MakeSortedWordList({{"big", 200, 7},
                               {"cat", 100, 4},
                               {"of", 3000, 9},
                               {"sun", 10, 2},
                               {"the", 6000, 9},
                               {"one", 50, 3}});
}
}  // namespace

TEST_F(KWPasses, KnownFrequenciesGiveTheKeyWordsValuesAndOrder) {
    auto text = exampleText();
    auto ref = exampleReference();
    ASSERT_EQ(Run(*text, *ref), 4);
    // BIC descending, negative key words (BIC signed negative for sorting) last; "big"
    // fails p (0.077), "one" is below the minimum frequency.
    EXPECT_EQ(KeyWords(*kw), (std::vector<std::string>{"dog", "cat", "sun", "the"}));

    struct Expect {
        const char* word;
        int32_t freq, ref_freq, ref_n_texts;
        double keyness, bic, log_ratio, p;
        bool negative;
    };
    const Expect cases[] = {
        {"cat", 20, 100, 4, 78.820293, 67.297417, 4.321928, 6.802471e-19, false},
        {"dog", 10, 0, 0, 92.401755, 80.878879, 10.965784, 7.075132e-22, false},  // absent
        {"sun", 3, 10, 2, 13.852758, 2.329882, 4.906891, 1.977064e-04, false},
        {"the", 5, 6000, 9, -87.775481, 76.252605, -3.584963, 7.332225e-21, true},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.word);
        const TKeyword_entry_rec* r = FindKeyWord(*kw, e.word);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->freq, e.freq);
        EXPECT_EQ(r->ref_freq, e.ref_freq);
        EXPECT_EQ(r->n_texts, 1);
        EXPECT_EQ(r->ref_n_texts, e.ref_n_texts);
        EXPECT_NEAR(r->keyness, e.keyness, 1e-3);
        EXPECT_NEAR(r->BIC, e.bic, 1e-3);
        EXPECT_NEAR(r->log_ratio, e.log_ratio, 1e-4);
        EXPECT_EQ(r->is_negative != 0, e.negative);
        EXPECT_NEAR(static_cast<double>(Maths_routines::Dalvero(r->keyness)) / e.p, 1.0, 1e-3);
    }
    // Considered (frequency >= 2): cat, dog, sun, big, the; dog alone is not found.
    EXPECT_EQ(last.found, 4);
    EXPECT_EQ(last.not_found, 1);
    EXPECT_EQ(kw->KWSettings.percent_found, 80);
    EXPECT_EQ(kw->n_actually_obtained, 4);
    EXPECT_EQ(kw->wds_considered_for_Dice.first, 5);
    EXPECT_EQ(kw->wds_considered_for_Dice.second, 5);
    EXPECT_FLOAT_EQ(kw->DiceCoefficient, 0.8f);
    EXPECT_EQ(run.considered, 6);
}

TEST_F(KWPasses, NegativeKeyWordsBypassTheLogRatioAndBICMinimums) {
    struct Case {
        const char* name;
        float min_log_ratio, min_bic;
        bool negatives_excluded;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"the defaults", 0, 0, false, {"dog", "cat", "sun", "the"}},
        // sun's BIC 2.33 is below 5; the negative "the" has a log ratio of -3.6.
        {"min BIC 5", 0, 5, false, {"dog", "cat", "the"}},
        {"min log ratio 4.5", 4.5f, 0, false, {"dog", "sun", "the"}},
        {"negatives excluded", 0, 0, true, {"dog", "cat", "sun"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = exampleText();
        auto ref = exampleReference();
        kw->KWSettings.min_log_ratio = c.min_log_ratio;
        kw->KWSettings.min_bic = c.min_bic;
        kw->KWSettings.negatives_excluded = c.negatives_excluded;
        kw->ClearButNotGridHeadings();
        Run(*text, *ref);
        EXPECT_EQ(KeyWords(*kw), c.words);
    }
}

TEST_F(KWPasses, AZeroTotalRejectsEveryWord) {
    // With no total there is no statistic; even a p limit of 1 accepts nothing.
    kw->KWSettings.max_p_value = 1.0f;
    for (int32_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        auto text = exampleText();
        auto ref = exampleReference();
        SetComparisonSettings(kw->KWSettings, side == 0 ? 0 : 1000, side == 1 ? 0 : 100000, 1.0f);
        kw->ClearButNotGridHeadings();
        EXPECT_EQ(Run(*text, *ref), 0);
        EXPECT_EQ(kw->Count(), 0);
    }
}

TEST_F(KWPasses, TheTextThresholdIsAShareOfTheTextListsTexts) {
    // 10 texts; "cat" is in 2 of them.
    struct Case {
        float percent;
        bool kept;
    };
    const Case cases[] = {{25, true}, {30, false}, {9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        auto text = MakeSortedWordList({{"cat", 20, 2}});
        auto ref = exampleReference();
        kw->KWSettings.min_texts_percent = c.percent;
        kw->ClearButNotGridHeadings();
        run = TKWRunState();
        Run(*text, *ref, 10);
        EXPECT_EQ(kw->Count(), c.kept ? 1 : 0);
        EXPECT_EQ(last.below_threshold, c.kept ? 0 : 1);
        EXPECT_EQ(run.below_threshold, last.below_threshold);
        EXPECT_EQ(run.considered, 1);
    }
}

TEST_F(KWPasses, ComparingTextsCountsTextsNotTokens) {
    // text_dispersion: the values are numbers of texts out of the numbers of texts,
    // the minimum frequency is a minimum number of texts, and freq stays the tokens.
    auto text = MakeSortedWordList({{"cat", 20, 8}, {"sun", 30, 1}});
    auto ref = MakeSortedWordList({{"cat", 100, 10}, {"sun", 5, 40}});
    SetComparisonSettings(kw->KWSettings, 1000, 100000, 0.05f);
    kw->KWSettings.text_dispersion = 1;
    kw->KWSettings.text_files = 10;
    kw->KWSettings.ref_files = 1000;
    Run(*text, *ref, 10);
    ASSERT_EQ(KeyWords(*kw), (std::vector<std::string>{"cat"}));  // sun: 1 text < 2
    const TKeyword_entry_rec& r = *FindKeyWord(*kw, "cat");
    const std::array<int32_t, 2> values{8, 10}, totals{10, 1000};
    EXPECT_FLOAT_EQ(r.keyness, Maths_routines::KWStatsCalculated(0, values, totals).keyness);
    EXPECT_EQ(r.freq, 20);
    EXPECT_EQ(r.ref_freq, 100);
    EXPECT_EQ(r.n_texts, 8);
    EXPECT_EQ(r.ref_n_texts, 10);
}

TEST_F(KWPasses, TheCutKeepsTheStrongestInKeynessOrderElseBICOrder) {
    // 600 positive and n - 600 negative key words, all accepted (p limit 1). Keyness and
    // corrected BIC order the negatives differently (BIC is G² - ln N, signed by
    // direction only for the sort).
    auto build = [](int32_t n, std::unique_ptr<TVMWordList>& text,
                    std::unique_ptr<TVMWordList>& ref) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < n; ++i) {
            char w[16];
            std::snprintf(w, sizeof w, "w%04d", i);
            names.push_back(w);
        }
        std::vector<TKWRow> t, r;
        for (int32_t i = 0; i < n; ++i) {
            const bool positive = i < 600;
            t.push_back({names[static_cast<size_t>(i)].c_str(), positive ? 20 + i : 2});
            r.push_back(
                {names[static_cast<size_t>(i)].c_str(), positive ? 20 : 25 + 3 * (i - 600)});
        }
        text = MakeSortedWordList(t);
        ref = MakeSortedWordList(r);
    };
    auto keyness = [](const TKeyWordList& kw, int32_t i) { return kw.Entry(i)->data().keyness; };
    auto bic = [](const TKeyWordList& kw, int32_t i) {
        const TKeyword_entry_rec& d = kw.Entry(i)->data();
        return Maths_routines::FloatCorrectedIfBelowZero(d.is_negative, d.BIC);
    };
    auto sortedBy = [](const TKeyWordList& kw, auto key) {
        for (int32_t i = 1; i < kw.Count(); ++i)
            if (key(kw, i - 1) < key(kw, i)) return false;
        return true;
    };
    std::unique_ptr<TVMWordList> text, ref;

    // All 1200 first, to know the 1000 strongest by keyness.
    SetComparisonSettings(kw->KWSettings, 100000, 1000000, 1.0f);
    kw->KWSettings.max_wanted = 5000;
    build(1200, text, ref);
    ASSERT_EQ(Run(*text, *ref), 1200);
    std::vector<float> all;
    for (int32_t i = 0; i < kw->Count(); ++i) all.push_back(keyness(*kw, i));
    std::sort(all.rbegin(), all.rend());

    kw->ClearButNotGridHeadings();
    kw->KWSettings.max_wanted = 1000;
    build(1200, text, ref);
    EXPECT_EQ(Run(*text, *ref), 1000);
    EXPECT_EQ(kw->n_actually_obtained, 1200);
    EXPECT_TRUE(sortedBy(*kw, keyness));
    EXPECT_FLOAT_EQ(keyness(*kw, 999), all[999]);

    kw->ClearButNotGridHeadings();
    build(800, text, ref);
    EXPECT_EQ(Run(*text, *ref), 800);
    EXPECT_EQ(kw->n_actually_obtained, 800);
    EXPECT_TRUE(sortedBy(*kw, bic));
    EXPECT_FALSE(sortedBy(*kw, keyness));
}

TEST_F(KWPasses, TheReversedPassDescribesEachWordFromTheTextsSide) {
    // First pass: cat, the, dog from the text. Second pass walks the reference: cat and
    // the are key already; "sea" (500 in the reference, absent from the text) is key: a
    // negative key word of the text, with the values the first pass would give it.
    auto text = MakeSortedWordList({{"cat", 20}, {"the", 5}, {"dog", 10}});
    auto ref = MakeSortedWordList({{"cat", 100}, {"the", 6000}, {"sea", 500, 3}});
    SetComparisonSettings(kw->KWSettings, 1000, 100000, 0.01f);
    kw->KWSettings.kw_handling_amount = 1;
    Run(*text, *ref);
    EXPECT_EQ(KeyWords(*kw), (std::vector<std::string>{"dog", "cat", "sea", "the"}));
    const TKeyword_entry_rec& sea = *FindKeyWord(*kw, "sea");
    const std::array<int32_t, 2> values{0, 500}, totals{1000, 100000};
    const TKeyword_entry_rec fromText = Maths_routines::KWStatsCalculated(0, values, totals);
    EXPECT_EQ(sea.freq, 0);
    EXPECT_EQ(sea.ref_freq, 500);
    EXPECT_EQ(sea.n_texts, 0);
    EXPECT_EQ(sea.ref_n_texts, 3);
    EXPECT_NEAR(sea.keyness, -9.975166, 1e-3);
    EXPECT_FLOAT_EQ(sea.keyness, fromText.keyness);
    EXPECT_FLOAT_EQ(sea.BIC, fromText.BIC);
    EXPECT_NEAR(sea.log_ratio, -3.321928, 1e-4);
    EXPECT_TRUE(sea.is_negative);
    // Each pass considered 3 words and found 2 in the other list: 2*2 / (3 + 3).
    EXPECT_EQ(kw->wds_considered_for_Dice.first, 3);
    EXPECT_EQ(kw->wds_considered_for_Dice.second, 3);
    EXPECT_NEAR(kw->DiceCoefficient, 4.0 / 6.0, 1e-6);
    EXPECT_EQ(kw->KWSettings.percent_found, 67);

    // The second pass can find more words than the first considered: still at most 1.
    kw->ClearButNotGridHeadings();
    auto small = MakeSortedWordList({{"cat", 20}, {"the", 1}, {"sea", 1}});
    Run(*small, *ref);
    EXPECT_EQ(kw->wds_considered_for_Dice.first, 1);
    EXPECT_EQ(kw->wds_considered_for_Dice.second, 3);
    EXPECT_FLOAT_EQ(kw->DiceCoefficient, 1.0f);
}

TEST_F(KWPasses, TheReversedPassKeepsNoNegativesWhenTheyAreExcluded) {
    // A 1,000-word text without "rx" against 10,000 words with "rx" 6,695 times: a
    // strongly negative key word of the text. With negatives excluded neither pass keeps
    // it, nor the first pass's negative "the"; with them it reads from the text's side.
    auto text = MakeSortedWordList({{"cat", 20}, {"the", 5}});
    auto ref = MakeSortedWordList({{"cat", 10}, {"rx", 6695}, {"the", 3000}});
    SetComparisonSettings(kw->KWSettings, 1000, 10000, 0.01f);
    kw->KWSettings.kw_handling_amount = 1;
    for (bool excluded : {true, false}) {
        SCOPED_TRACE(excluded);
        kw->ClearButNotGridHeadings();
        kw->KWSettings.negatives_excluded = excluded;
        Run(*text, *ref);
        for (int32_t i = 0; i < kw->Count(); ++i)
            EXPECT_EQ(kw->Entry(i)->data().is_negative != 0, kw->Entry(i)->data().keyness < 0);
        if (excluded) {
            EXPECT_EQ(KeyWords(*kw), (std::vector<std::string>{"cat"}));
            continue;
        }
        EXPECT_EQ(KeyWords(*kw), (std::vector<std::string>{"cat", "the", "rx"}));
        const TKeyword_entry_rec& rx = *FindKeyWord(*kw, "rx");
        EXPECT_EQ(rx.freq, 0);
        EXPECT_EQ(rx.ref_freq, 6695);
        EXPECT_NEAR(rx.keyness, -2035.1, 0.1);
        EXPECT_LT(rx.log_ratio, 0);
        EXPECT_TRUE(rx.is_negative);
    }
}

TEST_F(KWPasses, JoinedRowsAreSkippedUnlessFullLemmaProcessing) {
    // "cats" is joined under "cat": skipped (and flagged), or counted into its head.
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        auto text = MakeSortedWordList({{"cat", 10}, {"cats", 10}});
        auto ref = MakeSortedWordList({{"cat", 100}, {"cats", 100}});
        ASSERT_TRUE(text->Join(0, 1));
        kw->ClearButNotGridHeadings();
        kw->KWSettings.full_lemma_processing = full;
        kw->KWSettings.joined_rows_skipped = 0;
        Run(*text, *ref);
        const TKeyword_entry_rec* cat = FindKeyWord(*kw, "cat");
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(cat->freq, full ? 20 : 10);
        EXPECT_EQ(kw->KWSettings.joined_rows_skipped, full ? 0 : 1);
        EXPECT_EQ(FindKeyWord(*kw, "cats") != nullptr, full);
    }
}

// A text list lemmatised with its frequencies adjusted: its head holds its forms and
// counts them, so the comparison takes go at 10 (5 + 2 + 3), not twice the forms.
TEST_F(KWPasses, AnAdjustedLemmaHeadIsComparedAtItsFrequency) {
    TLemMatchStopRelHolder lists;
    ASSERT_EQ(lists.LoadFromLines(kLemmaListKind, {u"go -> goes, went"}, 0), 2);
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        auto text = MakeSortedWordList({{"go", 5}, {"goes", 2}, {"went", 3}});
        auto ref = MakeSortedWordList({{"go", 100}, {"goes", 100}, {"went", 100}});
        text->CheckLemmas(lists, kLemmaOnRequest, false, true);
        kw->ClearButNotGridHeadings();
        kw->KWSettings.full_lemma_processing = full;
        Run(*text, *ref);
        const TKeyword_entry_rec* go = FindKeyWord(*kw, "go");
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->freq, 10);
    }
}
