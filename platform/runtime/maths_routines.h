// Maths_routines: the statistics of the runtime layer. Keyness, BIC and log ratio
// of a key word; its p value; association measures of two words; percentages,
// dispersion, merging of text statistics; a seedable shuffle; the index of a
// triangular matrix of pairs.
//
// Formulas and their sources: docs/statistics.md. No routine here returns NaN or
// an infinity: a value that cannot be computed gives the routine's "does not
// apply" value (named below) or 0 where stated.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/keyword_rec.h"
#include "platform/runtime/timeline_rec.h"

namespace Maths_routines {

// A number that does not apply; numeric grid columns show it as an empty cell.
inline constexpr double kDoesNotApply = -999999.0;
// A relationship statistic that has no value (shown as an empty cell).
inline constexpr double kNoRelationshipValue = -999998.0;
// A token count that is not known.
inline constexpr int32_t kTokensNotKnown = 2147483647;
// RelationshipComputation knows statistics 0 to kRelationshipStatistics - 1.
inline constexpr int32_t kRelationshipStatistics = 11;

// --- Key words -------------------------------------------------------------

// The total the key-word statistics use: computed_tokens for a total that is not
// known, else the total itself.
inline int64_t TotalOrComputed(int32_t total, int64_t computed_tokens) {
    return total == kTokensNotKnown ? computed_tokens : total;
}

// The keyness of a word: values = {text, reference} frequencies (or numbers of
// texts), totals = the two totals. A total equal to kTokensNotKnown is replaced
// by computed_tokens. Fills freq := values[0], ref_freq := values[1], keyness
// (log-likelihood G², negated for a negative key word), is_negative, BIC and
// log_ratio; everything else is zero. A total of 0 or less, a negative value, or
// a value above its total gives a record with keyness, BIC and log ratio 0.
TKeyword_entry_rec KWStatsCalculated(int64_t computed_tokens, std::span<const int32_t, 2> values,
                                     std::span<const int32_t, 2> totals);

// The p value of a keyness value (chi-square, one degree of freedom, upper
// tail) in [0, 1]; the sign of keyness is ignored. NaN gives 1.
long double Dalvero(float keyness);

// The relative entropy of a distribution of frequencies (a lemma's forms): the
// entropy H = -sum p ln p of the shares p over the entropy of `basis` equally
// frequent kinds, ln(basis); a basis below 2 takes the number of frequencies. 0 when
// one form has them all, 1 when they are all equal (on the default basis).
// kDoesNotApply for fewer than two frequencies, a negative one, or a total of 0.
double RelativeEntropy(std::span<const double> freqs, int32_t basis);

// 2 * matches / (total1 + total2); 0 when the totals add up to 0 or less.
float Dice_Coefficient(int32_t matches, int32_t total1, int32_t total2);

// Exchanges the two values.
void SwapAround(std::span<int32_t, 2> pair);

// value when flag is clear; -|value| when it is set (so a negative key word
// sorts below every positive one).
float FloatCorrectedIfBelowZero(bool flag, float value);

// --- Association of two words ----------------------------------------------
// nA, nB: the counts of the two words; k: their joint count; N: the total.
// A negative count, or a measure that cannot be computed (k = 0 where a log or
// a division by k is needed, a zero denominator), gives kDoesNotApply.

double SpecificMutualInformation(int32_t nA, int32_t nB, int32_t k, int32_t N);
double MI3(int32_t nA, int32_t nB, int32_t k, int32_t N);
// G² of the table (k, nA - k, nB - k, N - nA - nB + k); kDoesNotApply when a
// cell is negative or N is 0.
double LogLikelihoodScore(int32_t nA, int32_t nB, int32_t k, int32_t N);
double T_Score(int32_t nA, int32_t nB, int32_t k, int32_t N);
double Z_Score(int32_t nA, int32_t nB, int32_t k, int32_t N);
// log2 of (k / nA) over ((nB - k) / (N - nA)), a zero count taken as 0.5.
double Log_Ratio(int32_t nA, int32_t nB, int32_t k, int32_t N);
// 14 + log2(2k / (nA + nB)).
double LogDice(int32_t nA, int32_t nB, int32_t k);
// k / n.
double ConditionalProbability(int32_t n, int32_t k);
// k / nA - (nB - k) / (N - nA).
double DeltaP_Gries(int32_t k, int32_t nA, int32_t nB, int32_t N);

// The words counted on each side of a node word (signs are ignored).
struct SpanPair {
    int32_t left = 0;
    int32_t right = 0;
};

// Relationship statistic 0 to 10 of a word pair seen `joint` times within the
// span: 0 Dice, 1 MI, 2 MI3, 3 Z, 4 log-likelihood, 5 T, 6 log ratio,
// 7 conditional probability A, 8 conditional probability B, 9 delta P A,
// 10 delta P B. freq1, freq2: the two words' frequencies; total: the tokens.
// A value that cannot be computed, or an unknown statistic, gives
// kNoRelationshipValue.
long double RelationshipComputation(int32_t statistic, int32_t joint, int32_t freq1, int32_t freq2,
                                    int32_t total, SpanPair span);

// --- Shares and dispersion -------------------------------------------------

// Juilland's D of the counts per segment, in [0, 1]; 0 for fewer than two
// segments or no hits.
float DispersionValue(std::span<const double> values);
float DispersionValue(std::span<const int32_t> values);

// value as a share of total by the number display mode: 2 percent, 3 per
// thousand, 4 per million; any other mode gives value itself. A total of 0
// gives 0 in the scaled modes.
float AsPercentOrPPMOfTotal(double value, double total, int32_t display);

// 100 * x / total; 0 when total is 0.
long double PercentageOfTotal(double x, double total);

// 100 * part / whole; 0 when whole is 0.
double IntegerAsPercent(int32_t part, int32_t whole);

// A (count, mean, spread) triplet of the text statistics, laid out as in the
// statistics record; spread is a sample standard deviation.
struct StatsTriplet {
    int32_t count = 0;
    float mean = 0;
    float spread = 0;
};
static_assert(sizeof(StatsTriplet) == 12);

// out := the triplet of the values of a and b together (out may be a or b).
// A count of 0 or less counts as empty; the merged count stops at INT32_MAX.
void MergedTextStats(const StatsTriplet& a, const StatsTriplet& b, StatsTriplet& out);

// --- Pairs of n items in a triangular matrix -------------------------------

// n * (n - 1) / 2: one slot per unordered pair of distinct items; 0 for n < 2.
// Throws std::length_error when that does not fit an int32.
int32_t SingleArrayLengthForXInterRelationships(int32_t n);

// The slot of the pair (x, y), 0-based, in the order (0,1) (0,2) .. (0,n-1)
// (1,2) ..; (x, y) and (y, x) share a slot. -1 when x = y or either is outside
// 0 .. n - 1.
int32_t SingleArrayPosForXYValue(int32_t x, int32_t y, int32_t n);

// --- Timeline periods (maths_timeline.cpp) -----------------------------------

// One score per period for the first n_periods counts (n_periods below 0 counts as
// 0, counts missing beyond the array score 0): the period's hits per 1000 of its
// running words, 0 for a period without words.
std::vector<float> PeriodHitWordCountScores(std::span<const THitAndWordCountRec> counts,
                                            int32_t n_periods);

// Four peaks as (first period, last period), the highest first; (-1, -1) for a peak
// that is not there. A peak is a run of neighbouring periods whose scores are above
// the mean of the first n_periods scores; runs are ranked by the sum of their scores
// (an earlier run first among equals).
using TPeakPairs = std::array<std::array<int32_t, 2>, 4>;
TPeakPairs MainPeakBreakdown(std::span<const float> scores, int32_t n_periods);

}  // namespace Maths_routines

// A random order of 0 .. n - 1. The same seed gives the same order on every
// platform; the seedless constructor draws a seed from the system.
class TShuffledNumbers {
public:
    explicit TShuffledNumbers(int32_t n);  // n < 0 counts as 0
    TShuffledNumbers(int32_t n, uint64_t seed);

    int32_t Count() const { return static_cast<int32_t>(numbers_.size()); }
    // The number at position i; throws std::out_of_range outside 0 .. Count() - 1.
    int32_t GetANumber(int32_t i) const;

private:
    std::vector<int32_t> numbers_;
};
