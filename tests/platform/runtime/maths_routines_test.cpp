// Statistics of the runtime layer, checked against published values where the
// literature gives them and against hand-worked tables elsewhere.
#include "platform/runtime/maths_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace Maths_routines;

// Half a unit in the fourth decimal, the tolerance for expected values rounded to four places.
constexpr double kFourDecimals = 0.00005;

// Takes the cells in the order frequency in the text, frequency in the reference, text total,
// reference total, and packs them as the two pairs that KWStatsCalculated expects. The computed
// token count matters when a total is kTokensNotKnown.
TKeyword_entry_rec Keyness(int32_t a, int32_t b, int32_t c, int32_t d, int64_t computed = 0) {
    const std::array<int32_t, 2> values{a, b};
    const std::array<int32_t, 2> totals{c, d};
    return KWStatsCalculated(computed, values, totals);
}

// --- KWStatsCalculated -----------------------------------------------------

TEST(MathsKeyness, FullTableLogLikelihoodWithBicAndLogRatio) {
    struct Case {
        const char* name;
        int32_t a, b, c, d;
        double keyness, bic, log_ratio;
        bool negative;
    };
    // BIC is the size of the keyness less the natural log of both totals together: 167.2298 -
    // ln(31777) = 156.8633. It uses the magnitude, so the mirrored table has the same BIC although
    // its keyness is negative. With equal rates the keyness is 0 and only -ln(1100) remains.
    const Case kCases[] = {
        // Dunning (1993): the full table gives 167.2298; the two-cell form would give 156.0310.
        {"dunning", 10, 0, 13, 31764, 167.2298, 156.8633, 15.5766, false},
        {"dunning mirrored", 0, 10, 31764, 13, -167.2298, 156.8633, -15.5766, true},
        {"positive", 100, 50, 10000, 20000, 69.6919, 59.3830, 2.0, false},
        {"negative", 20, 300, 10000, 20000, -138.7341, 128.4251, -2.9069, true},
        {"same rate", 5, 50, 100, 1000, 0.0, -std::log(1100.0), 0.0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TKeyword_entry_rec rec = Keyness(c.a, c.b, c.c, c.d);
        EXPECT_EQ(rec.freq, c.a);
        EXPECT_EQ(rec.ref_freq, c.b);
        EXPECT_NEAR(rec.keyness, c.keyness, 0.0002);
        EXPECT_NEAR(rec.BIC, c.bic, 0.0002);
        // The log ratio is log2 of one relative frequency over the other: (100/10000) / (50/20000)
        // = 4 gives 2. A zero frequency counts as 0.5, so Dunning's table gives log2((10/13) /
        // (0.5/31764)) = 15.5766 instead of infinity.
        EXPECT_NEAR(rec.log_ratio, c.log_ratio, kFourDecimals);
        // Equal rates give no direction, so the flag is set just for a word rarer in the text than
        // in the reference.
        EXPECT_EQ(rec.is_negative != 0, c.negative);
    }
}

TEST(MathsKeyness, NotKnownTotalIsReplacedByComputedTokens) {
    const TKeyword_entry_rec direct = Keyness(10, 0, 13, 31764);
    // The computed count stands in for whichever total is marked as not known: 13 for the text
    // here, 31764 for the reference below. Both must then match the table given directly.
    const TKeyword_entry_rec text_unknown = Keyness(10, 0, kTokensNotKnown, 31764, 13);
    const TKeyword_entry_rec ref_unknown = Keyness(10, 0, 13, kTokensNotKnown, 31764);
    for (const TKeyword_entry_rec& rec : {text_unknown, ref_unknown}) {
        EXPECT_FLOAT_EQ(rec.keyness, direct.keyness);
        EXPECT_FLOAT_EQ(rec.BIC, direct.BIC);
        EXPECT_FLOAT_EQ(rec.log_ratio, direct.log_ratio);
    }
}

TEST(MathsKeyness, ImpossibleTablesGiveZeroNeverNaN) {
    struct Case {
        const char* name;
        int32_t a, b, c, d;
        int64_t computed;
    };
    // A zero or negative total, a frequency above its total or an unknown total with nothing to
    // replace it makes the table meaningless. The record then carries zeros in all four results,
    // so a list can sort and show it without meeting NaN.
    const Case kCases[] = {
        {"text total 0", 0, 5, 0, 100, 0},
        {"reference total 0", 5, 0, 100, 0, 0},
        {"both totals 0", 0, 0, 0, 0, 0},
        {"value above its total", 200, 5, 100, 100, 0},
        {"reference value above its total", 5, 200, 100, 100, 0},
        {"negative value", -1, 5, 100, 100, 0},
        {"negative total", 1, 5, -100, 100, 0},
        {"not known total without computed tokens", 1, 5, kTokensNotKnown, 100, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TKeyword_entry_rec rec = Keyness(c.a, c.b, c.c, c.d, c.computed);
        EXPECT_EQ(rec.keyness, 0.0f);
        EXPECT_EQ(rec.BIC, 0.0f);
        EXPECT_EQ(rec.log_ratio, 0.0f);
        EXPECT_EQ(rec.is_negative, 0);
    }
    // A word in neither list: no difference, no direction.
    const TKeyword_entry_rec absent = Keyness(0, 0, 100, 1000);
    EXPECT_EQ(absent.keyness, 0.0f);
    EXPECT_EQ(absent.log_ratio, 0.0f);
    // This table is possible, unlike those above, so its BIC need not be 0; with no keyness, the
    // penalty for the 1100 tokens can remain.
    EXPECT_TRUE(std::isfinite(absent.BIC));
}

TEST(MathsKeyness, ReservedAndPointerFieldsStartEmpty) {
    // The calculation fills in frequencies and statistics only. Text counts and pointers stay zero
    // or null until someone sets them, so code that reads them must allow for null.
    const TKeyword_entry_rec rec = Keyness(10, 0, 13, 31764);
    EXPECT_EQ(rec.spare_a, 0);
    EXPECT_EQ(rec.spare_b, 0);
    EXPECT_EQ(rec.spare_c, 0);
    EXPECT_EQ(rec.n_texts, 0);
    EXPECT_EQ(rec.ref_n_texts, 0);
    EXPECT_EQ(rec.lemma_strings, nullptr);
    EXPECT_EQ(rec.w, nullptr);
    EXPECT_EQ(rec.prefixo, nullptr);
    EXPECT_EQ(rec.suffixo, nullptr);
}

TEST(MathsKeyness, PValueIsChiSquareUpperTailOneDegree) {
    struct Case {
        float keyness;
        double p;
    };
    // Critical values of chi-square with one degree of freedom.
    const Case kCases[] = {
        {3.8415f, 0.05},
        {6.6349f, 0.01},
        {10.8276f, 0.001},
        {15.1367f, 0.0001},
        {-3.8415f, 0.05},
        {0.0f, 1.0},
        {std::numeric_limits<float>::infinity(), 0.0},
        {std::numeric_limits<float>::quiet_NaN(), 1.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.keyness);
        // The sign of the keyness shows direction and plays no part in the probability: -3.8415
        // gives 0.05 just as 3.8415 does. Infinity gives 0, and NaN gives 1, which reads as not
        // significant.
        EXPECT_NEAR(static_cast<double>(Dalvero(c.keyness)), c.p, kFourDecimals);
    }
}

TEST(MathsKeyness, DiceSwapAndNegativeCorrection) {
    // Twice the joint count over the sum of the two frequencies: 2 * 5 / (10 + 10) = 0.5.
    EXPECT_FLOAT_EQ(Dice_Coefficient(5, 10, 10), 0.5f);
    // Impossible counts are not capped: 2 * 3 / (4 + 0) = 1.5. Only a zero sum is caught, and
    // gives 0.
    EXPECT_FLOAT_EQ(Dice_Coefficient(3, 4, 0), 1.5f);
    EXPECT_EQ(Dice_Coefficient(3, 0, 0), 0.0f);
    const int32_t big = std::numeric_limits<int32_t>::max();
    EXPECT_FLOAT_EQ(Dice_Coefficient(big, big, big), 1.0f);  // no overflow of the sum

    std::array<int32_t, 2> totals{13, 31764};
    SwapAround(totals);
    EXPECT_EQ(totals[0], 31764);
    EXPECT_EQ(totals[1], 13);

    EXPECT_EQ(FloatCorrectedIfBelowZero(false, 12.5f), 12.5f);
    EXPECT_EQ(FloatCorrectedIfBelowZero(false, -2.0f), -2.0f);
    // The flag marks a negative key word, so a positive figure gets a minus sign. One already
    // below zero is left as it is, and applying the correction twice does no harm.
    EXPECT_EQ(FloatCorrectedIfBelowZero(true, 12.5f), -12.5f);
    EXPECT_EQ(FloatCorrectedIfBelowZero(true, -2.0f), -2.0f);
}

// --- Association measures --------------------------------------------------

TEST(MathsAssociation, PublishedAndHandWorkedValues) {
    // "new companies" (Manning and Schuetze 1999, 5.3): t = 0.999932.
    const int32_t newF = 15828, companies = 4675, both = 8, corpus = 14307668;
    // The expected count is 15828 * 4675 / 14307668 = 5.1718. T is (8 - 5.1718) / sqrt(8), Z
    // divides the same difference by sqrt(5.1718), and MI3 is log2(8 * 8 * 8 / 5.1718).
    EXPECT_NEAR(T_Score(newF, companies, both, corpus), 0.999932, 0.000001);
    EXPECT_NEAR(Z_Score(newF, companies, both, corpus), 1.2436, kFourDecimals);
    EXPECT_NEAR(MI3(newF, companies, both, corpus), 6.6293, kFourDecimals);
    EXPECT_NEAR(LogLikelihoodScore(newF, companies, both, corpus), 1.3254, kFourDecimals);
    // "Ayatollah Ruhollah" (Manning and Schuetze 1999, table 5.14): I = 18.38.
    EXPECT_NEAR(SpecificMutualInformation(42, 20, 20, corpus), 18.3780, kFourDecimals);
    // Dunning's table read as an association: the same G².
    EXPECT_NEAR(LogLikelihoodScore(10, 13, 10, 31777), 167.2298, 0.0002);
    // A hand-worked table: k 20, nA 40, nB 30, N 200.
    EXPECT_NEAR(Log_Ratio(40, 30, 20, 200), 3.0, kFourDecimals);  // (20/40) / (10/160) = 8
    // Mind the argument order: the joint count comes first here, but third in the scores above.
    // The value is 20/40 - 10/160, the chance of B with A less its chance without A.
    EXPECT_NEAR(DeltaP_Gries(20, 40, 30, 200), 0.4375, kFourDecimals);
    // Swapping the two frequencies measures the other direction, and the result differs: delta P
    // is not symmetric.
    EXPECT_NEAR(DeltaP_Gries(20, 30, 40, 200), 20.0 / 30 - 20.0 / 170, kFourDecimals);
    EXPECT_NEAR(ConditionalProbability(40, 20), 0.5, kFourDecimals);
    // logDice peaks at 14 when the words only occur together (Rychly 2008).
    EXPECT_NEAR(LogDice(7, 7, 7), 14.0, kFourDecimals);
    // 14 + log2(2 * 5 / (10 + 10)) = 13: each halving of the Dice value takes off one point.
    EXPECT_NEAR(LogDice(10, 10, 5), 13.0, kFourDecimals);
    // A joint count of 0 is replaced by 0.5, so this log ratio is very low but finite, where MI
    // would not apply.
    EXPECT_NEAR(Log_Ratio(40, 20, 0, 200), std::log2((0.5 / 40) / (20.0 / 160)), kFourDecimals);
}

TEST(MathsAssociation, UncomputableMeasuresDoNotApply) {
    struct Case {
        const char* name;
        double value;
    };
    // Each row breaks one condition: a logarithm or quotient of zero, a part larger than its
    // whole, or nothing left outside A to compare with. For example, nA 80, nB 80 and k 5 need 155
    // tokens, but N is 100.
    const Case kCases[] = {
        {"MI with k 0", SpecificMutualInformation(10, 10, 0, 100)},
        {"MI3 with nA 0", MI3(0, 10, 0, 100)},
        {"MI with N 0", SpecificMutualInformation(10, 10, 5, 0)},
        {"T with k 0", T_Score(10, 10, 0, 100)},
        {"Z with nB 0", Z_Score(10, 0, 0, 100)},
        {"LL with k above nA", LogLikelihoodScore(3, 10, 5, 100)},
        {"LL with nA + nB - k above N", LogLikelihoodScore(80, 80, 5, 100)},
        {"LL with N 0", LogLikelihoodScore(0, 0, 0, 0)},
        {"log ratio when A is everywhere", Log_Ratio(100, 10, 5, 100)},
        {"log ratio with k above nB", Log_Ratio(10, 3, 5, 100)},
        {"log Dice with k 0", LogDice(10, 10, 0)},
        {"conditional probability of n 0", ConditionalProbability(0, 0)},
        {"delta P when A is everywhere", DeltaP_Gries(5, 100, 10, 100)},
        {"delta P with nA 0", DeltaP_Gries(0, 0, 10, 100)},
        {"negative count", SpecificMutualInformation(10, 10, 5, -100)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Compared exactly, since kDoesNotApply is a marker that callers test for and not a
        // computed figure.
        EXPECT_EQ(c.value, kDoesNotApply);
    }
}

TEST(MathsAssociation, EveryMeasureIsFiniteOverSmallAndDegenerateCounts) {
    // Covers the edges where formulas go wrong: a negative count, zero, one, and the largest
    // int32, whose products and sums overflow 32 bits. With four counts this makes 6 * 6 * 6 * 6 =
    // 1296 tables, nearly all of them impossible.
    const int32_t kCounts[] = {-1, 0, 1, 2, 5, std::numeric_limits<int32_t>::max()};
    const std::array<SpanPair, 3> kSpans = {SpanPair{0, 0}, SpanPair{5, 5}, SpanPair{-25, 25}};
    for (int32_t nA : kCounts)
        for (int32_t nB : kCounts)
            for (int32_t k : kCounts)
                for (int32_t N : kCounts) {
                    // Names the four counts in a failure, without which the nested loops would not
                    // show which table was at fault.
                    SCOPED_TRACE(testing::Message() << nA << " " << nB << " " << k << " " << N);
                    const double values[] = {SpecificMutualInformation(nA, nB, k, N),
                                             MI3(nA, nB, k, N),
                                             LogLikelihoodScore(nA, nB, k, N),
                                             T_Score(nA, nB, k, N),
                                             Z_Score(nA, nB, k, N),
                                             Log_Ratio(nA, nB, k, N),
                                             LogDice(nA, nB, k),
                                             ConditionalProbability(nA, k),
                                             DeltaP_Gries(k, nA, nB, N)};
                    for (double v : values) ASSERT_TRUE(std::isfinite(v));
                    for (const SpanPair& span : kSpans)
                        for (int32_t s = -1; s <= kRelationshipStatistics; ++s) {
                            // The loop goes from one below the first statistic to one past the
                            // last, so unknown numbers are covered too and must also yield
                            // something finite.
                            const long double r = RelationshipComputation(s, k, nA, nB, N, span);
                            ASSERT_TRUE(std::isfinite(r));
                        }
                }
}

// --- Relationship statistics -----------------------------------------------

TEST(MathsRelationship, WithoutSpanTheStatisticsAreTheAssociationMeasures) {
    const int32_t joint = 20, f1 = 40, f2 = 30, total = 2000;
    // The position in this array is the statistic's number, which the tests below use bare: 0
    // Dice, 1 MI, 2 MI3, 3 Z, 4 log-likelihood, 5 T, 6 log ratio, 7 and 8 the conditional
    // probabilities, 9 and 10 delta P in both directions. Reordering the statistics means changing
    // these numbers as well.
    const double expected[kRelationshipStatistics] = {
        Dice_Coefficient(joint, f1, f2),
        SpecificMutualInformation(f1, f2, joint, total),
        MI3(f1, f2, joint, total),
        Z_Score(f1, f2, joint, total),
        LogLikelihoodScore(f1, f2, joint, total),
        T_Score(f1, f2, joint, total),
        Log_Ratio(f1, f2, joint, total),
        ConditionalProbability(f1, joint),
        ConditionalProbability(f2, joint),
        DeltaP_Gries(joint, f1, f2, total),
        DeltaP_Gries(joint, f2, f1, total),
    };
    for (int32_t s = 0; s < kRelationshipStatistics; ++s) {
        SCOPED_TRACE(s);
        // A span of {0, 0} counts as a single slot and not as none; otherwise the expected count
        // would be 0.
        EXPECT_NEAR(static_cast<double>(RelationshipComputation(s, joint, f1, f2, total, {0, 0})),
                    expected[s], 1e-6);
    }
}

TEST(MathsRelationship, SpanWidensTheExpectedCount) {
    // Five words each side: word 1 offers ten slots per occurrence.
    const int32_t joint = 20, f1 = 40, f2 = 30, total = 20000;
    auto stat = [&](int32_t s, SpanPair span) {
        return static_cast<double>(RelationshipComputation(s, joint, f1, f2, total, span));
    };
    // Ten slots make the expected count ten times larger, which takes log2(10), about 3.32, off MI
    // and MI3.
    EXPECT_NEAR(stat(1, {5, 5}), stat(1, {0, 0}) - std::log2(10.0), 1e-9);
    EXPECT_NEAR(stat(2, {5, 5}), stat(2, {0, 0}) - std::log2(10.0), 1e-9);
    // 40 occurrences with 10 slots and 30 occurrences of word 2 in 20000 tokens: an expected count
    // of 0.6 instead of 0.06.
    const double e = 40.0 * 10 * 30 / total;
    EXPECT_NEAR(stat(5, {5, 5}), (joint - e) / std::sqrt(double(joint)), 1e-9);
    EXPECT_NEAR(stat(3, {5, 5}), (joint - e) / std::sqrt(e), 1e-9);
    // The widened frequency 40 * 10 = 400 takes the place of f1 in the table, while f2 and the
    // total stay as they are.
    EXPECT_NEAR(stat(4, {5, 5}), LogLikelihoodScore(400, 30, 20, total), 1e-6);
    // Inside the windows 20 of 400 slots hold word 2; the other 10 occurrences are spread over the
    // remaining 19600 tokens.
    EXPECT_NEAR(stat(9, {5, 5}), 20.0 / 400 - 10.0 / (total - 400), 1e-9);
    // The span does not change Dice or the conditional probabilities; a left span
    // given as a negative position counts as its width.
    for (int32_t s : {0, 7, 8}) EXPECT_EQ(stat(s, {5, 5}), stat(s, {0, 0}));
    // Only the width of the left side matters, so {-5, 5} and {5, 5} both make ten slots.
    EXPECT_EQ(stat(1, {-5, 5}), stat(1, {5, 5}));
}

TEST(MathsRelationship, NoValueForUnknownStatisticOrMissingJoint) {
    // Numbers run from 0 to 10, so 11 is the first unknown one.
    EXPECT_EQ(RelationshipComputation(11, 5, 10, 10, 100, {5, 5}), kNoRelationshipValue);
    EXPECT_EQ(RelationshipComputation(-1, 5, 10, 10, 100, {5, 5}), kNoRelationshipValue);
    EXPECT_EQ(RelationshipComputation(1, 0, 10, 10, 100, {5, 5}), kNoRelationshipValue);
    EXPECT_EQ(RelationshipComputation(5, 0, 10, 10, 100, {5, 5}), kNoRelationshipValue);
    // The condition of the probability is missing here, with f1 at 0, so the division has no
    // meaning.
    EXPECT_EQ(RelationshipComputation(7, 0, 0, 10, 100, {5, 5}), kNoRelationshipValue);
    // Word 1's windows cover the whole text: nothing lies outside them.
    EXPECT_EQ(RelationshipComputation(9, 5, 10, 10, 100, {5, 5}), kNoRelationshipValue);
    // Dice differs from the others: no joint occurrences is a proper value of 0, not a missing
    // one.
    EXPECT_EQ(RelationshipComputation(0, 0, 10, 10, 100, {5, 5}), 0.0L);
}

// --- Shares and dispersion -------------------------------------------------

TEST(MathsShares, DispersionIsJuillandsD) {
    struct Case {
        const char* name;
        std::vector<double> counts;
        double d;
    };
    // D is 1 - V / sqrt(n - 1), with V the standard deviation over the mean. The last three rows
    // would divide by zero, through n - 1 or through the mean, and give 0 instead.
    const Case kCases[] = {
        {"even", {5, 5, 5, 5}, 1.0},         {"all in one segment", {0, 0, 20, 0}, 0.0},
        {"rising", {1, 2, 3, 4, 5}, 0.7643},  // V = sqrt(2) / 3 over sqrt(4)
        {"one segment", {7}, 0.0},           {"no segments", {}, 0.0},
        {"no hits", {0, 0, 0}, 0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DispersionValue(c.counts), c.d, kFourDecimals);
        const std::vector<int32_t> ints(c.counts.begin(), c.counts.end());
        // The integer version must give exactly the same result as the one for doubles, so this is
        // no approximate comparison.
        EXPECT_EQ(DispersionValue(ints), DispersionValue(c.counts));
    }
}

TEST(MathsShares, RelativeEntropyOfForms) {
    struct Case {
        const char* name;
        std::vector<double> freqs;
        int32_t basis;
        double value;
    };
    // Entropy is divided by the log of the number of forms, or of the basis when that is above 1:
    // two equal forms give ln 2 / ln 2 = 1, and on a basis of 4, ln 2 / ln 4 = 0.5. A single form
    // would divide by ln 1 = 0, so the measure does not apply.
    const Case kCases[] = {
        {"two equal forms", {5, 5}, 0, 1.0},
        {"one form has them all", {9, 0, 0}, 0, 0.0},
        {"three forms", {2, 1, 1}, 0, 0.9464},  // 1.0397 nats over ln 3
        {"on a basis of 4 kinds", {5, 5}, 4, 0.5},
        {"a basis of 1 is the number of forms", {5, 5}, 1, 1.0},
        {"one form", {7}, 0, kDoesNotApply},
        {"no occurrences", {0, 0}, 0, kDoesNotApply},
        {"a negative count", {3, -1}, 0, kDoesNotApply},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(RelativeEntropy(c.freqs, c.basis), c.value, kFourDecimals);
    }
}

TEST(MathsShares, PercentagesByDisplayMode) {
    struct Case {
        double value, total;
        int32_t display;
        float share;
    };
    // Modes 0 and 1 return the value itself; 2 is per hundred, 3 per thousand and 4 per million: 5
    // of 200 gives 2.5, 25 and 25000. With a total of 0 the scaled modes give 0, but the plain
    // value is still 5.
    const Case kCases[] = {
        {5, 200, 0, 5},     {5, 200, 1, 5}, {5, 200, 2, 2.5}, {5, 200, 3, 25},
        {5, 200, 4, 25000}, {5, 0, 2, 0},   {5, 0, 4, 0},     {5, 0, 0, 5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.total << " mode " << c.display);
        EXPECT_FLOAT_EQ(AsPercentOrPPMOfTotal(c.value, c.total, c.display), c.share);
    }
    EXPECT_NEAR(static_cast<double>(PercentageOfTotal(1, 8)), 12.5, 1e-12);
    EXPECT_EQ(PercentageOfTotal(1, 0), 0.0L);
    EXPECT_DOUBLE_EQ(IntegerAsPercent(3, 4), 75.0);
    EXPECT_EQ(IntegerAsPercent(3, 0), 0.0);
}

// --- Merging text statistics -----------------------------------------------

StatsTriplet TripletOf(const std::vector<double>& xs) {
    // Works out count, mean and spread directly from the values, as a reference for the merged
    // figures. The spread is the sample standard deviation, dividing by n - 1, and 0 for a single
    // value. The list must not be empty, because the mean divides by its size.
    double sum = 0;
    for (double x : xs) sum += x;
    const double mean = sum / xs.size();
    double squares = 0;
    for (double x : xs) squares += (x - mean) * (x - mean);
    return {static_cast<int32_t>(xs.size()), static_cast<float>(mean),
            static_cast<float>(xs.size() > 1 ? std::sqrt(squares / (xs.size() - 1)) : 0)};
}

TEST(MathsMerge, MergedTripletEqualsTheTripletOfAllValues) {
    struct Case {
        const char* name;
        std::vector<double> left, right;
    };
    const Case kCases[] = {
        {"two and three", {1, 2, 3}, {5, 7}},
        {"single values", {4}, {10}},
        {"single and many", {9}, {1, 2, 3, 4}},
        {"same values", {6, 6}, {6, 6, 6}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<double> all = c.left;
        all.insert(all.end(), c.right.begin(), c.right.end());
        const StatsTriplet want = TripletOf(all);
        StatsTriplet got;
        // The merge sees only the two triplets. For {1, 2, 3} and {5, 7} the squares within are 2
        // + 2, and the distance between the means 2 and 6 adds 3 * 2 / 5 * 16 = 19.2. Together
        // 23.2 / 4 = 5.8, whose root is the spread.
        MergedTextStats(TripletOf(c.left), TripletOf(c.right), got);
        EXPECT_EQ(got.count, want.count);
        EXPECT_NEAR(got.mean, want.mean, 1e-5);
        // The means and spreads pass through float, so they are compared with a tolerance, unlike
        // the counts.
        EXPECT_NEAR(got.spread, want.spread, 1e-5);
    }
}

TEST(MathsMerge, EmptySidesAliasingAndHugeCounts) {
    const StatsTriplet some{3, 2.0f, 1.0f};
    // Filled with odd values to show that the merge overwrites the output and does not add to it.
    StatsTriplet out{99, 99, 99};
    MergedTextStats(some, StatsTriplet{}, out);
    EXPECT_EQ(out.count, 3);
    EXPECT_EQ(out.mean, 2.0f);
    EXPECT_EQ(out.spread, 1.0f);
    // A count of zero or below marks an empty side; its mean and spread of 50 must not leak into
    // the result.
    MergedTextStats(StatsTriplet{0, 50, 50}, StatsTriplet{-4, 50, 50}, out);
    EXPECT_EQ(out.count, 0);
    EXPECT_EQ(out.mean, 0.0f);

    // Adding into the first record itself.
    StatsTriplet acc = TripletOf({1, 2, 3});
    // Input and output are the same record, so the old count, mean and spread must be read before
    // the new ones are written. This is how a running total is kept.
    MergedTextStats(acc, TripletOf({5, 7}), acc);
    EXPECT_EQ(acc.count, 5);
    EXPECT_NEAR(acc.mean, 3.6, 1e-5);
    EXPECT_NEAR(acc.spread, std::sqrt(5.8), 1e-5);

    const int32_t big = std::numeric_limits<int32_t>::max();
    MergedTextStats(StatsTriplet{big, 1, 0}, StatsTriplet{big, 1, 0}, out);
    // The sum of the counts would overflow int32, so it stops at the largest value; the mean is
    // still weighted correctly.
    EXPECT_EQ(out.count, big);
    EXPECT_EQ(out.mean, 1.0f);
}

// --- Pair matrix and shuffle -----------------------------------------------

TEST(MathsPairs, TriangularIndexCoversEveryPairOnce) {
    for (int32_t n : {2, 3, 4, 7}) {
        SCOPED_TRACE(n);
        const int32_t length = SingleArrayLengthForXInterRelationships(n);
        EXPECT_EQ(length, n * (n - 1) / 2);
        std::set<int32_t> seen;
        for (int32_t x = 0; x < n; ++x)
            for (int32_t y = x + 1; y < n; ++y) {
                const int32_t pos = SingleArrayPosForXYValue(x, y, n);
                // A pair has one slot whichever way round it is asked for.
                EXPECT_EQ(SingleArrayPosForXYValue(y, x, n), pos);
                ASSERT_GE(pos, 0);
                ASSERT_LT(pos, length);
                // Positions that are in range, distinct and as many as the array is long fill it
                // without gaps or clashes.
                EXPECT_TRUE(seen.insert(pos).second);
            }
        EXPECT_EQ(static_cast<int32_t>(seen.size()), length);
    }
    EXPECT_EQ(SingleArrayPosForXYValue(0, 1, 4), 0);
    // Pairs are stored row by row. For n = 4 the row of 0 takes positions 0 to 2, so (1, 2) starts
    // the next row at 3 and (2, 3) ends the array at 5.
    EXPECT_EQ(SingleArrayPosForXYValue(1, 2, 4), 3);
    EXPECT_EQ(SingleArrayPosForXYValue(2, 3, 4), 5);
    // An item has no relationship with itself, and indexes outside 0 to 3 have no slot: -1 must be
    // checked before it is used as an index.
    for (auto [x, y] : {std::pair{2, 2}, {-1, 2}, {0, 4}, {4, 0}})
        EXPECT_EQ(SingleArrayPosForXYValue(x, y, 4), -1);
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(1), 0);
    EXPECT_EQ(SingleArrayLengthForXInterRelationships(-3), 0);
    // 70000 * 69999 / 2 = 2449965000 is more than int32 can hold, so the call throws and does not
    // return a wrapped length.
    EXPECT_THROW(SingleArrayLengthForXInterRelationships(70000), std::length_error);
}

std::vector<int32_t> Order(const TShuffledNumbers& s) {
    std::vector<int32_t> order;
    // Reads the numbers through the public index, so two shuffles can be compared as plain
    // vectors.
    for (int32_t i = 0; i < s.Count(); ++i) order.push_back(s.GetANumber(i));
    return order;
}

TEST(MathsShuffle, SeededPermutation) {
    const std::vector<int32_t> a = Order(TShuffledNumbers(50, 42));
    std::vector<int32_t> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the numbers must be exactly 0 to 49, which rules out gaps and repeats.
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(sorted[i], i);
    // The same count and seed must give the same order, so that a shuffle can be repeated; the
    // next seed gives another.
    EXPECT_EQ(Order(TShuffledNumbers(50, 42)), a);
    EXPECT_NE(Order(TShuffledNumbers(50, 43)), a);
    EXPECT_EQ(TShuffledNumbers(0, 1).Count(), 0);
    // A negative count makes an empty shuffle and does not throw, whereas reading outside the
    // numbers does.
    EXPECT_EQ(TShuffledNumbers(-5, 1).Count(), 0);
    EXPECT_EQ(TShuffledNumbers(50).Count(), 50);
    EXPECT_THROW(TShuffledNumbers(3, 1).GetANumber(3), std::out_of_range);
    EXPECT_THROW(TShuffledNumbers(3, 1).GetANumber(-1), std::out_of_range);
}

TEST(MathsShuffle, EveryOrderIsEquallyLikely) {
    // 6000 seeds over the 6 orders of three numbers: about 1000 each.
    std::map<std::vector<int32_t>, int> counts;
    // The seeds are fixed, so the counts are the same on every run and the test cannot fail by
    // chance.
    for (uint64_t seed = 0; seed < 6000; ++seed) ++counts[Order(TShuffledNumbers(3, seed))];
    EXPECT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        // The standard deviation is sqrt(6000 * 1/6 * 5/6), about 29, so a margin of 150 is some
        // five deviations: wide enough for a fair shuffle, yet narrow enough to show a clearly
        // biased one.
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

}  // namespace
