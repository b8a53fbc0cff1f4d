/*
 * Keeps marks, each a position with an optional context text, and derives figures on how they are
 * spread. fContexts is either empty or exactly as long as fPositions, and each change to the list
 * must keep it so. Positions count from 1, and Extent supplies the length that divisions,
 * burstiness and percentages are measured against. SaveToStream and ReadFromStream must agree on
 * the order of the fields.
 */
#include "platform/runtime/general_plotlist.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <stdexcept>

#include "platform/runtime/maths_routines.h"
#include "platform/stream/vm_stream.h"

namespace {
constexpr uint8_t kFlagContexts = 1;

void checkWords(int32_t words) {
    if (words < TGeneralPlotDataList::kUndeterminedWords)
        throw std::invalid_argument("plot list words below -1");
}

void checkDivisions(int32_t divisions) {
    if (divisions < 0 || divisions > TGeneralPlotDataList::kMaxDivisions)
        throw std::invalid_argument("plot list divisions outside 0.." +
                                    std::to_string(TGeneralPlotDataList::kMaxDivisions));
}
}  // namespace

TGeneralPlotDataList::TGeneralPlotDataList(int32_t words, int32_t divisions)
    : fWords(words), fDivisions(divisions) {
    checkWords(words);
    checkDivisions(divisions);
}

void TGeneralPlotDataList::Add(int32_t position) {
    fPositions.push_back(position);
    // Once one mark has a context, a plain mark gets an empty one to keep the two vectors in step.
    if (!fContexts.empty()) fContexts.emplace_back();
}

void TGeneralPlotDataList::Add(int32_t position, std::u16string_view context) {
    if (context.empty()) return Add(position);
    // The first context fills in empty ones for the earlier marks: after three plain marks it
    // resizes to 3, then both vectors grow to 4. This must come before the position is pushed, or
    // there would be one context too many.
    if (fContexts.empty()) fContexts.resize(fPositions.size());
    fPositions.push_back(position);
    // The cut uses the same limit that ReadFromStream passes to ReadAString.
    fContexts.emplace_back(context.substr(0, kMaxContextUnits));
}

TV2GeneralPlotDataRec TGeneralPlotDataList::Get(int32_t i) const {
    return {Position(i), std::u16string(Context(i))};
}

int32_t TGeneralPlotDataList::Position(int32_t i) const {
    // A negative index becomes a huge size_t, so at() throws for it as well.
    return fPositions.at(static_cast<size_t>(i));
}

std::u16string_view TGeneralPlotDataList::Context(int32_t i) const {
    Position(i);  // throws outside the marks
    return fContexts.empty() ? std::u16string_view()
                             : std::u16string_view(fContexts[static_cast<size_t>(i)]);
}

// The sort is stable, so marks at the same position keep their order and their own contexts.
void TGeneralPlotDataList::SortByPosition() {
    if (IsSortedByPosition()) return;
    if (fContexts.empty()) {
        std::stable_sort(fPositions.begin(), fPositions.end());
        return;
    }
    // Sorts indices instead of marks so that both vectors can follow one order: positions 9, 4, 7
    // give the order 1, 2, 0.
    std::vector<size_t> order(fPositions.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return fPositions[a] < fPositions[b]; });
    std::vector<int32_t> positions;
    std::vector<std::u16string> contexts;
    positions.reserve(order.size());
    contexts.reserve(order.size());
    for (size_t k : order) {
        positions.push_back(fPositions[k]);
        // Moving is possible because each index occurs once in the order, and fContexts is
        // replaced afterwards.
        contexts.push_back(std::move(fContexts[k]));
    }
    fPositions = std::move(positions);
    fContexts = std::move(contexts);
}

bool TGeneralPlotDataList::IsSortedByPosition() const {
    return std::is_sorted(fPositions.begin(), fPositions.end());
}

void TGeneralPlotDataList::Clear() {
    fPositions.clear();
    fContexts.clear();
}

void TGeneralPlotDataList::SetWords(int32_t words) {
    checkWords(words);
    fWords = words;
}

void TGeneralPlotDataList::SetDivisions(int32_t divisions) {
    checkDivisions(divisions);
    fDivisions = divisions;
}

// Without a positive word count the largest position stands in for the length. Starting at 1 keeps
// the result positive, so callers can divide by it even when the list is empty.
int32_t TGeneralPlotDataList::Extent() const {
    if (fWords > 0) return fWords;
    int32_t largest = 1;
    for (int32_t p : fPositions) largest = std::max(largest, p);
    return largest;
}

int32_t TGeneralPlotDataList::DivisionOf(int32_t position) const {
    if (fDivisions <= 0) return -1;
    const int64_t extent = Extent();
    // With extent 100 and 8 divisions, position 13 gives 12 * 8 / 100 = 0 and position 14 gives
    // 104 / 100 = 1. The product is formed in 64 bits because it can exceed 32.
    const int64_t d = (static_cast<int64_t>(position) - 1) * fDivisions / extent;
    // Marks past the extent count in the last division, and marks below 1 in the first.
    return static_cast<int32_t>(std::clamp<int64_t>(d, 0, fDivisions - 1));
}

std::vector<int32_t> TGeneralPlotDataList::HitsPerDivision() const {
    std::vector<int32_t> hits(static_cast<size_t>(fDivisions), 0);
    if (fDivisions <= 0) return hits;
    // DivisionOf clamps to 0..fDivisions - 1, so the index fits once fDivisions is above 0.
    for (int32_t p : fPositions) ++hits[static_cast<size_t>(DivisionOf(p))];
    return hits;
}

// The share of the marks that fall in division d, as a percentage: one mark out of four gives 25.
// An unknown division or an empty list gives 0.
double TGeneralPlotDataList::FrequencyPerDivision(int32_t d) const {
    if (d < 0 || d >= fDivisions || fPositions.empty()) return 0;
    int32_t n = 0;
    for (int32_t p : fPositions)
        if (DivisionOf(p) == d) ++n;
    return 100.0 * n / static_cast<double>(fPositions.size());
}

float TGeneralPlotDataList::DispersionValue() const {
    const std::vector<int32_t> hits = HitsPerDivision();
    return Maths_routines::DispersionValue(std::span<const int32_t>(hits));
}

std::vector<int32_t> TGeneralPlotDataList::sortedPositions() const {
    // Works on a copy, since sorting fPositions alone would part the marks from their contexts.
    std::vector<int32_t> p = fPositions;
    if (!std::is_sorted(p.begin(), p.end())) std::sort(p.begin(), p.end());
    return p;
}

// Cuts the sorted marks into runs wherever neighbours lie at least the given percentage of the
// extent apart. Each run with enough members adds its share of the marks times how compact it is.
// With extent 1000, a gap of 5 percent (50) and 3 members, marks 10, 20, 30 and 500 give one
// burst: 3/4 * (1 - 20/1000) = 0.735, so 73.5.
double TGeneralPlotDataList::Burstiness(float min_burst_gap_percent,
                                        int32_t min_burst_members) const {
    const std::vector<int32_t> p = sortedPositions();
    if (p.empty()) return 0;
    const double extent = Extent();
    const double gap = static_cast<double>(min_burst_gap_percent) * extent / 100.0;
    // A single mark never counts as a burst, whatever minimum is passed.
    const size_t members = static_cast<size_t>(std::max(2, min_burst_members));
    const double n = static_cast<double>(p.size());
    double score = 0;
    size_t start = 0;
    for (size_t i = 1; i <= p.size(); ++i) {
        const bool runEnds =
            i == p.size() || static_cast<double>(p[i]) - static_cast<double>(p[i - 1]) >= gap;
        if (!runEnds) continue;
        const size_t count = i - start;
        if (count >= members) {
            const double span = static_cast<double>(p[i - 1]) - static_cast<double>(p[start]);
            // Marks beyond a stated word count can make the span exceed the extent; the floor of 0
            // stops such a run from lowering the score.
            score += (static_cast<double>(count) / n) * std::max(0.0, 1.0 - span / extent);
        }
        start = i;
    }
    return 100.0 * score;
}

int32_t TGeneralPlotDataList::FirstMark() const {
    if (fPositions.empty()) return -1;
    // Searches the whole list because marks may have been added in any order.
    return *std::min_element(fPositions.begin(), fPositions.end());
}

int32_t TGeneralPlotDataList::LastMark() const {
    if (fPositions.empty()) return -1;
    return *std::max_element(fPositions.begin(), fPositions.end());
}

double TGeneralPlotDataList::FirstPositionAsPercent() const {
    if (fPositions.empty()) return -1;
    // Position 50 in an extent of 200 gives 25. An empty list gives -1, which cannot be confused
    // with a percentage of marks counted from 1.
    return 100.0 * FirstMark() / Extent();
}

double TGeneralPlotDataList::LastPositionAsPercent() const {
    if (fPositions.empty()) return -1;
    return 100.0 * LastMark() / Extent();
}

void TGeneralPlotDataList::SaveToStream(TVMStream& s) const {
    s.WriteInt32(fWords);
    s.WriteInt32(fDivisions);
    s.WriteInt32(Count());
    // The flag tells the reader whether texts follow the positions; a list without contexts writes
    // none.
    s.WriteByte(fContexts.empty() ? 0 : kFlagContexts);
    for (int32_t p : fPositions) s.WriteInt32(p);
    for (const std::u16string& c : fContexts) WriteAString(s, c);
}

// Reads into locals and assigns the members at the end, so an exception part way leaves the list
// as it was.
void TGeneralPlotDataList::ReadFromStream(TVMStream& s) {
    const int32_t words = s.ReadInt32();
    if (words < kUndeterminedWords) s.Fail("plot list words " + std::to_string(words));
    const int32_t divisions = s.ReadInt32();
    if (divisions < 0 || divisions > kMaxDivisions)
        s.Fail("plot list divisions " + std::to_string(divisions));
    const int32_t n = s.ReadCount(4);
    const uint8_t flags = s.ReadByte();
    // An unknown flag bit is refused, since it could mean data this reader does not expect.
    if ((flags & ~kFlagContexts) != 0) s.Fail("plot list flags " + std::to_string(flags));
    const bool contexts = (flags & kFlagContexts) != 0;
    // Each mark takes 4 bytes, and 4 more for its context's count.
    s.Require(static_cast<int64_t>(n) * (contexts ? 8 : 4), "plot marks");
    std::vector<int32_t> positions(static_cast<size_t>(n));
    for (int32_t& p : positions) p = s.ReadInt32();
    std::vector<std::u16string> texts;
    if (contexts) {
        texts.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) texts.push_back(ReadAString(s, kMaxContextUnits));
    }
    fWords = words;
    fDivisions = divisions;
    // Positions and texts are replaced together; texts is empty or holds n entries, which keeps
    // the two vectors in step.
    fPositions = std::move(positions);
    fContexts = std::move(texts);
}
