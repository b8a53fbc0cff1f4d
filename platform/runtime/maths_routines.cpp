// Statistics of the runtime layer; formulas and sources in docs/statistics.md.
#include "platform/runtime/maths_routines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>

namespace Maths_routines {
namespace {

using Real = long double;
using Maybe = std::optional<Real>;

constexpr Real kZeroCountStandIn = 0.5L;  // a zero count in a log ratio

// G² = 2 Σ O ln(O/E) of a 2×2 table whose cells are all >= 0, with 0 ln 0 = 0.
// Every cell differs from its expected value by ±(o11 o22 - o12 o21) / n, so each
// term is O log1p((O - E) / E), which stays accurate when O is close to E.
Real gSquared(Real o11, Real o12, Real o21, Real o22) {
    const Real n = o11 + o12 + o21 + o22;
    if (n <= 0) return 0;
    const Real r1 = o11 + o12, r2 = o21 + o22, c1 = o11 + o21, c2 = o12 + o22;
    // One deviation serves all four cells, with its sign alternating. For 10, 90, 5, 895 it is
    // (8950 - 450) / 1000 = 8.5, which matches 10 less its expected 100 * 15 / 1000 = 1.5.
    const Real dev = (o11 * o22 - o12 * o21) / n;
    auto term = [n](Real o, Real row, Real col, Real d) -> Real {
        // An empty cell adds nothing. Returning here also avoids a division by zero, since a cell
        // above 0 has row and column totals above 0.
        if (o <= 0) return 0;
        const Real e = row * col / n;
        return o * std::log1p(d / e);
    };
    const Real sum = term(o11, r1, c1, dev) + term(o12, r1, c2, -dev) + term(o21, r2, c1, -dev) +
                     term(o22, r2, c2, dev);
    // Rounding can leave a sum just below 0 when the table is close to independence.
    return std::max<Real>(0, 2 * sum);
}

Real orHalf(Real count) { return count > 0 ? count : kZeroCountStandIn; }

// Co-occurrence counts: o11 joint, r1 the slots of word A (its count, or its
// count times the span), c1 the count of word B, n the total.
struct Cooc {
    // Callers fill this by position in braces, so the order of the fields matters.
    Real o11, r1, c1, n;

    bool anyNegative() const { return o11 < 0 || r1 < 0 || c1 < 0 || n < 0; }
    Real expected() const { return r1 * c1 / n; }

    Maybe mi() const {
        if (o11 <= 0 || r1 <= 0 || c1 <= 0 || n <= 0) return {};
        // With o11 = 8, r1 = 20, c1 = 50 and n = 1000 this is log2(8000 / 1000) = 3.
        return std::log2(o11 * n / (r1 * c1));
    }
    Maybe mi3() const {
        if (o11 <= 0 || r1 <= 0 || c1 <= 0 || n <= 0) return {};
        return std::log2(o11 * o11 * o11 * n / (r1 * c1));
    }
    // T divides by the root of the observed count, so a joint count of 0 has no value; Z divides
    // by the root of the expected count and accepts 0.
    Maybe t() const {
        if (o11 <= 0 || n <= 0) return {};
        return (o11 - expected()) / std::sqrt(o11);
    }
    Maybe z() const {
        if (n <= 0 || r1 <= 0 || c1 <= 0) return {};
        const Real e = expected();
        return (o11 - e) / std::sqrt(e);
    }
    Maybe logLikelihood() const {
        // The other cells follow from the margins. The joint count is added back in o22 because r1
        // and c1 both contain it. Margins that do not fit together show up as a negative cell and
        // give no value.
        const Real o12 = r1 - o11, o21 = c1 - o11, o22 = n - r1 - c1 + o11;
        if (n <= 0 || o11 < 0 || o12 < 0 || o21 < 0 || o22 < 0) return {};
        return gSquared(o11, o12, o21, o22);
    }
    Maybe logRatio() const {
        const Real r2 = n - r1, o21 = c1 - o11;
        if (r1 <= 0 || r2 <= 0 || c1 <= 0 || o11 < 0 || o21 < 0) return {};
        // With o11 = 0, r1 = 100, c1 = 10 and n = 1100 the zero becomes 0.5, giving log2(0.005 /
        // 0.01) = -1 instead of minus infinity.
        return std::log2((orHalf(o11) / r1) / (orHalf(o21) / r2));
    }
    Maybe deltaPA() const {  // P(B | A) - P(B | not A)
        if (r1 <= 0 || n - r1 <= 0) return {};
        return o11 / r1 - (c1 - o11) / (n - r1);
    }
    Maybe deltaPB() const {  // P(A | B) - P(A | not B)
        if (c1 <= 0 || n - c1 <= 0) return {};
        return o11 / c1 - (r1 - o11) / (n - c1);
    }
};

Maybe ratio(Real top, Real bottom) {
    if (top < 0 || bottom <= 0) return {};
    return top / bottom;
}

Maybe dice(Real k, Real nA, Real nB) {
    if (k < 0 || nA < 0 || nB < 0 || nA + nB <= 0) return {};
    return 2 * k / (nA + nB);
}

double orDoesNotApply(const Maybe& v) {
    return v && std::isfinite(*v) ? static_cast<double>(*v) : kDoesNotApply;
}

double association(int32_t nA, int32_t nB, int32_t k, int32_t N, Maybe (Cooc::*measure)() const) {
    // The braces reorder the arguments: k becomes o11, nA becomes r1 and nB becomes c1.
    const Cooc c{Real(k), Real(nA), Real(nB), Real(N)};
    if (c.anyNegative()) return kDoesNotApply;
    return orDoesNotApply((c.*measure)());
}

Real totalOrComputed(int32_t total, int64_t computed_tokens) {
    return Real(TotalOrComputed(total, computed_tokens));
}

// Juilland's D over n >= 2 segment counts.
template <typename T>
float juillandD(std::span<const T> values) {
    const size_t n = values.size();
    if (n < 2) return 0;
    Real sum = 0;
    for (T v : values) sum += Real(v);
    // Written as a negation so that a NaN sum is turned away as well as a sum of 0 or less.
    if (!(sum > 0)) return 0;
    const Real mean = sum / Real(n);
    Real squares = 0;
    for (T v : values) squares += (Real(v) - mean) * (Real(v) - mean);
    // The population standard deviation over the mean. For the counts 3 and 1 the mean is 2, the
    // squares add up to 2, the variation is 1 / 2, and D comes out as 0.5.
    const Real variation = std::sqrt(squares / Real(n)) / mean;
    // With no negative counts, the variation is largest when one segment holds every hit, and is
    // then sqrt(n - 1); dividing by that puts D at 0 for this case and at 1 for an even spread.
    const Real d = 1 - variation / std::sqrt(Real(n - 1));
    if (!std::isfinite(d)) return 0;
    return static_cast<float>(std::clamp<Real>(d, 0, 1));
}

// A uniform draw from 0 .. bound - 1 that does not depend on the library's
// distribution classes, so a seed gives the same order everywhere.
uint64_t boundedDraw(std::mt19937_64& gen, uint64_t bound) {
    // This is 2^64 mod bound, worked out in unsigned arithmetic. Draws below it are thrown away so
    // that the rest divide evenly among the remainders; for bound 10 it is 6, so 0 to 5 are drawn
    // again. The bound must not be 0.
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const uint64_t r = gen();
        if (r >= threshold) return r % bound;
    }
}

uint64_t systemSeed() {
    std::random_device device;
    return (uint64_t(device()) << 32) ^ uint64_t(device());
}

}  // namespace

TKeyword_entry_rec KWStatsCalculated(int64_t computed_tokens, std::span<const int32_t, 2> values,
                                     std::span<const int32_t, 2> totals) {
    TKeyword_entry_rec rec;
    rec.freq = values[0];
    rec.ref_freq = values[1];
    const Real a = values[0], b = values[1];
    const Real c = totalOrComputed(totals[0], computed_tokens);
    const Real d = totalOrComputed(totals[1], computed_tokens);
    // The two frequencies are already in the record, so a row with unusable totals keeps its
    // counts and has zero scores.
    if (c <= 0 || d <= 0 || a < 0 || b < 0 || a > c || b > d) return rec;

    // The first row of the table is the word in the text and the reference, the second row all
    // other tokens.
    const Real g2 = gSquared(a, b, c - a, d - b);
    // Cross-multiplied in long double, which avoids both the divisions and integer overflow.
    const bool negative = a * d < b * c;  // a / c < b / d
    rec.is_negative = negative ? 1 : 0;
    rec.keyness = static_cast<float>(negative ? -g2 : g2);
    // Uses G² before its sign is applied. With c + d = 1,000,000 the penalty is about 13.8, so a
    // G² of 20 gives about 6.2.
    rec.BIC = static_cast<float>(g2 - std::log(c + d));
    if (a > 0 || b > 0)
        rec.log_ratio = static_cast<float>(std::log2((orHalf(a) / c) / (orHalf(b) / d)));
    return rec;
}

long double Dalvero(float keyness) {
    if (std::isnan(keyness)) return 1;
    // For one degree of freedom the upper chi-square tail equals erfc(sqrt(x / 2)); a keyness of
    // 3.84 gives about 0.05.
    return std::erfc(std::sqrt(std::fabs(Real(keyness)) / 2));
}

double RelativeEntropy(std::span<const double> freqs, int32_t basis) {
    if (freqs.size() < 2) return kDoesNotApply;
    double total = 0;
    for (double f : freqs) {
        // The negated test also catches NaN.
        if (!(f >= 0)) return kDoesNotApply;
        total += f;
    }
    if (!(total > 0) || !std::isfinite(total)) return kDoesNotApply;
    double h = 0;
    for (double f : freqs)
        if (f > 0) h -= (f / total) * std::log(f / total);
    // A basis smaller than the number of forms in use can push the result above 1: four equal
    // frequencies on basis 2 give ln 4 / ln 2 = 2.
    const double kinds = basis >= 2 ? basis : static_cast<double>(freqs.size());
    return h / std::log(kinds) + 0.0;  // + 0.0: no negative zero
}

float Dice_Coefficient(int32_t matches, int32_t total1, int32_t total2) {
    // Added in 64 bits, since two large int32 totals would overflow.
    const int64_t sum = int64_t(total1) + int64_t(total2);
    if (sum <= 0) return 0;
    return static_cast<float>(2.0L * matches / Real(sum));
}

void SwapAround(std::span<int32_t, 2> pair) { std::swap(pair[0], pair[1]); }

// Taking the absolute value first keeps an already negative value negative instead of flipping it.
float FloatCorrectedIfBelowZero(bool flag, float value) { return flag ? -std::fabs(value) : value; }

double SpecificMutualInformation(int32_t nA, int32_t nB, int32_t k, int32_t N) {
    return association(nA, nB, k, N, &Cooc::mi);
}

double MI3(int32_t nA, int32_t nB, int32_t k, int32_t N) {
    return association(nA, nB, k, N, &Cooc::mi3);
}

double LogLikelihoodScore(int32_t nA, int32_t nB, int32_t k, int32_t N) {
    return association(nA, nB, k, N, &Cooc::logLikelihood);
}

double T_Score(int32_t nA, int32_t nB, int32_t k, int32_t N) {
    return association(nA, nB, k, N, &Cooc::t);
}

double Z_Score(int32_t nA, int32_t nB, int32_t k, int32_t N) {
    return association(nA, nB, k, N, &Cooc::z);
}

double Log_Ratio(int32_t nA, int32_t nB, int32_t k, int32_t N) {
    return association(nA, nB, k, N, &Cooc::logRatio);
}

double LogDice(int32_t nA, int32_t nB, int32_t k) {
    const Maybe d = dice(k, nA, nB);
    // A joint count of 0 gives a Dice of 0, which has no logarithm. For k = 50 and both counts
    // 100, Dice is 0.5 and the result 14 - 1 = 13.
    if (!d || *d <= 0) return kDoesNotApply;
    return orDoesNotApply(14 + std::log2(*d));
}

double ConditionalProbability(int32_t n, int32_t k) { return orDoesNotApply(ratio(k, n)); }

double DeltaP_Gries(int32_t k, int32_t nA, int32_t nB, int32_t N) {
    // This function takes k first, so the arguments are put back into the order association
    // expects.
    return association(nA, nB, k, N, &Cooc::deltaPA);
}

long double RelationshipComputation(int32_t statistic, int32_t joint, int32_t freq1, int32_t freq2,
                                    int32_t total, SpanPair span) {
    if (joint < 0 || freq1 < 0 || freq2 < 0 || total < 0) return kNoRelationshipValue;
    // A span of -5 and 5 gives 10, and an empty span counts as 1. Converting before fabs keeps the
    // smallest int32 from overflowing.
    const Real width = std::max<Real>(1, std::fabs(Real(span.left)) + std::fabs(Real(span.right)));
    // Word 1 offers `width` slots per occurrence in which word 2 may be seen.
    const Cooc c{Real(joint), Real(freq1) * width, Real(freq2), Real(total)};
    Maybe v;
    switch (statistic) {
        case 0:
            // Dice and the two conditional probabilities take the plain frequencies; the measures
            // called on c see freq1 multiplied by the width.
            v = dice(joint, freq1, freq2);
            break;
        case 1:
            v = c.mi();
            break;
        case 2:
            v = c.mi3();
            break;
        case 3:
            v = c.z();
            break;
        case 4:
            v = c.logLikelihood();
            break;
        case 5:
            v = c.t();
            break;
        case 6:
            v = c.logRatio();
            break;
        case 7:
            v = ratio(joint, freq1);
            break;
        case 8:
            v = ratio(joint, freq2);
            break;
        case 9:
            v = c.deltaPA();
            break;
        case 10:
            v = c.deltaPB();
            break;
        default:
            break;
    }
    return v && std::isfinite(*v) ? *v : Real(kNoRelationshipValue);
}

float DispersionValue(std::span<const double> values) { return juillandD(values); }

float DispersionValue(std::span<const int32_t> values) { return juillandD(values); }

float AsPercentOrPPMOfTotal(double value, double total, int32_t display) {
    Real factor;
    switch (display) {
        case 2:
            factor = 100;
            break;
        case 3:
            factor = 1000;
            break;
        case 4:
            factor = 1000000;
            break;
        default:
            return static_cast<float>(value);
    }
    if (total == 0) return 0;
    const float share = static_cast<float>(Real(value) * factor / Real(total));
    // A finite quotient can still be too large for a float, and a NaN input also ends here; both
    // give 0.
    return std::isfinite(share) ? share : 0;
}

long double PercentageOfTotal(double x, double total) {
    if (total == 0) return 0;
    return 100.0L * x / total;
}

double IntegerAsPercent(int32_t part, int32_t whole) {
    if (whole == 0) return 0;
    // Starting with 100.0 makes the whole expression floating point, so nothing overflows or is
    // truncated.
    return 100.0 * part / whole;
}

void MergedTextStats(const StatsTriplet& a, const StatsTriplet& b, StatsTriplet& out) {
    const int64_t na = std::max(0, a.count), nb = std::max(0, b.count);
    if (na == 0 || nb == 0) {
        // Copied before the assignment because out may be the same object as a or b.
        const StatsTriplet only = na > 0 ? a : nb > 0 ? b : StatsTriplet{};
        out = only;
        return;
    }
    const int64_t n = na + nb;
    const Real ma = a.mean, mb = b.mean, sa = a.spread, sb = b.spread;
    const Real mean = (Real(na) * ma + Real(nb) * mb) / Real(n);
    // Each (count - 1) * spread² restores a group's sum of squares, and the last term adds the
    // distance between the means. For {1, 3} and {5, 7} that is 2 + 2 + 2 * 2 / 4 * 16 = 20, the
    // sum of squares of all four around 4.
    const Real squares = Real(na - 1) * sa * sa + Real(nb - 1) * sb * sb +
                         Real(na) * Real(nb) / Real(n) * (ma - mb) * (ma - mb);
    StatsTriplet merged;
    merged.count = static_cast<int32_t>(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
    merged.mean = static_cast<float>(mean);
    // Both groups have at least one value here, so n - 1 is at least 1. It uses the full n even
    // where the stored count was capped.
    merged.spread = static_cast<float>(std::sqrt(squares / Real(n - 1)));
    out = merged;
}

int32_t SingleArrayLengthForXInterRelationships(int32_t n) {
    if (n < 2) return 0;
    // The product is formed in 64 bits so that the limit can be tested: 65536 items still fit,
    // 65537 do not.
    const int64_t length = int64_t(n) * (n - 1) / 2;
    if (length > std::numeric_limits<int32_t>::max())
        throw std::length_error("too many items for a pair matrix");
    return static_cast<int32_t>(length);
}

int32_t SingleArrayPosForXYValue(int32_t x, int32_t y, int32_t n) {
    if (x < 0 || y < 0 || x >= n || y >= n || x == y) return -1;
    // Putting the smaller index first makes both orders of a pair reach the same slot.
    if (x > y) std::swap(x, y);
    SingleArrayLengthForXInterRelationships(n);  // throws when n is too large
    // The first part counts the slots of the rows before x, the second the step within row x. For
    // n = 4 the pair (1, 3) gives 1 * 6 / 2 + 1 = 4.
    const int64_t pos = int64_t(x) * (2 * int64_t(n) - x - 1) / 2 + (y - x - 1);
    return static_cast<int32_t>(pos);
}

}  // namespace Maths_routines

TShuffledNumbers::TShuffledNumbers(int32_t n) : TShuffledNumbers(n, Maths_routines::systemSeed()) {}

TShuffledNumbers::TShuffledNumbers(int32_t n, uint64_t seed)
    : numbers_(static_cast<size_t>(std::max(0, n))) {
    std::iota(numbers_.begin(), numbers_.end(), 0);
    std::mt19937_64 gen(seed);
    // A Fisher-Yates shuffle from the end: position i - 1 swaps with any position up to and
    // including itself. Stopping at 1 keeps the bound above 0. Changing the direction or the
    // number of draws would change the order a seed gives.
    for (size_t i = numbers_.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(Maths_routines::boundedDraw(gen, i));
        std::swap(numbers_[i - 1], numbers_[j]);
    }
}

int32_t TShuffledNumbers::GetANumber(int32_t i) const {
    if (i < 0 || i >= Count()) throw std::out_of_range("shuffled number index out of range");
    return numbers_[static_cast<size_t>(i)];
}
