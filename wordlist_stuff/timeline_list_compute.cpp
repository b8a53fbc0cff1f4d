// TVMTimelineList: the computation, steps 1 to 5, and the period of a date.
#include <algorithm>
#include <limits>

#include "platform/runtime/globals.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/timeline_list.h"
#include "wordlist_stuff/timeline_texts.h"

namespace {
using namespace Juliandateroutines;

// Only a state of 2 or more counts as cancelled. Steps 1 and 4 test it before each row and simply
// leave their loop, so what was gathered up to then stays in use.
bool cancelled() { return My_types_mini::global_cancel_state >= 2; }

// Counts stop at the largest uint32 instead of wrapping round.
void addTo(uint32_t& count, uint64_t more) {
    // The addition is done in 64 bits before the cut: 4294967290 + 10 is compared as 4294967300
    // and stored as 4294967295.
    count = static_cast<uint32_t>(std::min<uint64_t>(count + more, UINT32_MAX));
}

// Null for a null entry and for a period outside either n_periods or the array, which the record
// holds separately. The -1 of PeriodOfDate also ends here as null, so callers may pass it on
// unchecked but must test the result.
THitAndWordCountRec* periodOf(TTimeLineEntry* e, int32_t p) {
    if (!e || p < 0 || p >= e->data.n_periods ||
        p >= static_cast<int32_t>(e->data.period_counts.size()))
        return nullptr;
    return &e->data.period_counts[static_cast<size_t>(p)];
}

TYearMonthDay yearOnly(int32_t year) {
    TYearMonthDay y;
    y.year = year;
    return y;
}
}  // namespace

// Builds the period list and resets the overall row. The later steps take their period count,
// dates and array size from here, so this has to run first.
void TVMTimelineList::ComputingTimeline_1_SetupDates(TVMBaseDataClass& AList) {
    const TTimeLineDisplayBasis basis = DisplayBasis();
    // The bounds start crossed, first at the year 4000 and last at -4000, so that the first usable
    // date between them replaces both. When no row is dated they go on crossed to the period
    // calculation.
    double first = DateOfTrueDate(yearOnly(4000));
    double last = DateOfTrueDate(yearOnly(-4000));
    for (int32_t i = 0; i < AList.Count() && !cancelled(); ++i) {
        if (!AList.OKtoAddTimelineEntry(i)) continue;
        const double date = AList.TextualDateAndTime(i);
        // A date of 0 means undated, here and in step 4; such a row has no influence on the range.
        if (date == 0 || !IsTimelineDate(date)) continue;
        if (TrueDateOfDate(date).year >= -4000 && date < first) first = date;
        if (date > last) last = date;
    }
    // The range is moved from the outermost dates to the edges of their periods, so it depends on
    // the display basis as well as on the texts.
    const TYearMonthDay firstYMD = EdgeOfPeriod(TrueDateOfDate(first), basis, false);
    const TYearMonthDay lastYMD = EdgeOfPeriod(TrueDateOfDate(last), basis, true);
    // Too many periods throw here, before the list changes.
    TYearMonthDayArray periods = ComputedAllPeriodsTrue(firstYMD, lastYMD, basis);

    earliest_ymd = firstYMD;
    latest_ymd = lastYMD;
    earliest_valid = DateOfTrueDate(earliest_ymd);
    latest = DateOfTrueDate(latest_ymd);
    truedatearr = std::move(periods);
    TTimeLineEntry& overall = *Overall_TimeLineEntry;
    overall.Clear();
    overall.data.display_basis = basis;
    overall.data.n_periods = PeriodCount();
    // One zero record per period. Step 2 sizes every new row from this array, and counts of an
    // earlier run must not remain in it.
    overall.data.period_counts.assign(truedatearr.size(), THitAndWordCountRec{});
    overall.data.word = Utf8ToU16(Timeline_texts::_VMOverall);
    overall.data.start_date = earliest_valid;
    overall.data.end_date = latest;
}

// The records start with zero counts and AddOrUpdateEntry replaces the row of a word already
// listed, so running this after steps 3 or 4 would wipe what they counted.
void TVMTimelineList::ComputingTimeline_2_InitEntries(TVMBaseDataClass& AList) {
    for (int32_t i = 0; i < AList.Count(); ++i) {
        if (!AList.OKtoAddTimelineEntry(i)) continue;
        TTimeLineDataRecApr2020 d;
        d.word = AList.TimelineSearchword(i);
        d.display_basis = DisplayBasis();
        d.start_date = Overall_TimeLineEntry->data.start_date;
        d.end_date = Overall_TimeLineEntry->data.end_date;
        d.n_periods = PeriodCount();
        d.period_counts.assign(Overall_TimeLineEntry->data.period_counts.size(), {});
        AddOrUpdateEntry(d);
    }
}

// The same records for typed search words. Nothing is filtered here: each item yields a record.
void TVMTimelineList::ComputingTimeline_2_InitEntries(const TSearchWordItems& AList) {
    for (int32_t i = 0; i < AList.Count(); ++i) {
        TTimeLineDataRecApr2020 d;
        d.word = AList.TypedWord(i);
        d.display_basis = DisplayBasis();
        d.start_date = Overall_TimeLineEntry->data.start_date;
        d.end_date = Overall_TimeLineEntry->data.end_date;
        d.n_periods = PeriodCount();
        d.period_counts.assign(Overall_TimeLineEntry->data.period_counts.size(), {});
        AddOrUpdateEntry(d);
    }
}

// Needs the rows of step 2, since a row added later would miss these words. The counts are added
// to, not set, so a second run over the same texts would count them twice.
void TVMTimelineList::ComputingTimeline_3_AddWordCounts(TVMBaseDataClass& AList) {
    // The words of each period are summed first and then added to the overall row and
    // every row once, so the work grows with texts plus rows, not texts times rows.
    std::vector<uint64_t> words(truedatearr.size(), 0);
    for (int32_t i = 0; i < AList.Count(); ++i) {
        const int32_t n = AList.TimelineWordCount(i);
        // Besides skipping empty texts this keeps negative counts away from the unsigned cast
        // below, which would turn -1 into a huge number.
        if (n <= 0) continue;
        const int32_t p = PeriodOfDate(AList.TextualDateAndTime(i));
        if (p >= 0 && p < PeriodCount()) words[static_cast<size_t>(p)] += static_cast<uint64_t>(n);
    }
    const auto addWords = [&words](TTimeLineEntry* e) {
        for (int32_t p = 0; p < static_cast<int32_t>(words.size()); ++p)
            if (THitAndWordCountRec* c = periodOf(e, p))
                addTo(c->words, words[static_cast<size_t>(p)]);
    };
    // Every row receives the same word counts as the overall row, because a word's rate is
    // measured against all running words of the period.
    addWords(Overall_TimeLineEntry.get());
    for (int32_t r = 0; r < Count(); ++r) addWords(Row(r));
}

void TVMTimelineList::ComputingTimeline_4_InsertTimeData(TVMBaseDataClass& AList) {
    for (int32_t i = 0; i < AList.Count() && !cancelled(); ++i) {
        if (!AList.OKtoAddTimelineEntry(i)) continue;
        const double date = AList.TextualDateAndTime(i);
        // This number is used directly as a list row, so rows must not be sorted, added or removed
        // between step 2 and this step.
        const int32_t row = AList.TimelineDataNumber(i);
        if (date == 0) continue;
        const int32_t p = PeriodOfDate(date);
        if (p == -1) continue;
        // The overall row is raised only after the word's own row took the hit, so a line without
        // a valid row or period counts in neither.
        if (THitAndWordCountRec* c = periodOf(Row(row), p)) {
            addTo(c->hits, 1);
            if (THitAndWordCountRec* o = periodOf(Overall_TimeLineEntry.get(), p))
                addTo(o->hits, 1);
        }
    }
}

void TVMTimelineList::AddHitsTo(int32_t index, uint32_t hits, double aDate) {
    const int32_t p = PeriodOfDate(aDate);
    // An undated or out-of-range date gives p = -1, and then neither row changes.
    if (THitAndWordCountRec* c = periodOf(Row(index), p)) {
        addTo(c->hits, hits);
        if (THitAndWordCountRec* o = periodOf(Overall_TimeLineEntry.get(), p)) addTo(o->hits, 1);
    }
}

// Runs in three passes, totals, dispersion and peaks, each finished for all list rows and then the
// overall row before the next begins. Call it after the last hit is added; counts changed later
// are not reflected in these figures.
void TVMTimelineList::FinalCompute() {
    for (int32_t i = 0; i < Count(); ++i)
        if (TTimeLineEntry* e = Row(i)) e->ComputeTotals();
    Overall_TimeLineEntry->data.is_overall = 1;
    Overall_TimeLineEntry->ComputeTotals();
    for (int32_t i = 0; i < Count(); ++i) {
        if (TTimeLineEntry* e = Row(i)) e->ComputeDispersion();
        My_kpsmall::MyYieldProcess();
    }
    Overall_TimeLineEntry->ComputeDispersion();
    for (int32_t i = 0; i < Count(); ++i) {
        if (TTimeLineEntry* e = Row(i)) e->ComputePeaks();
        My_kpsmall::MyYieldProcess();
    }
    Overall_TimeLineEntry->ComputePeaks();
    SetModifiedFlag(kModifiedTimeline);
}

// Holds one edge more than there are periods: 10 periods give 11 edges. Although const, it
// rewrites the mutable cache when that is out of date, so the returned reference is good only
// until the next rebuild.
const std::vector<int64_t>& TVMTimelineList::periodEdges() const {
    const TTimeLineDisplayBasis basis = DisplayBasis();
    TPeriodEdges& c = fPeriodEdges;
    // The periods follow each other without gaps, so basis, number, first and last identify the
    // whole list. A fresh cache has no edges at all and never matches, as even an empty list needs
    // one.
    const bool same =
        c.basis == basis && c.starts.size() == truedatearr.size() + 1 &&
        (truedatearr.empty() || (c.first == truedatearr.front() && c.last == truedatearr.back()));
    if (same) return c.starts;
    c.basis = basis;
    c.starts.clear();
    for (const TYearMonthDay& start : truedatearr) c.starts.push_back(SecondsOfYMD(start));
    // Where the last period ends: the start of the next one, rounded down.
    c.starts.push_back(
        truedatearr.empty()
            ? 0
            : SecondsOfYMD(RoundedDownYMD(IncrementedYMD(truedatearr.back(), basis), basis)));
    c.first = truedatearr.empty() ? TYearMonthDay{} : truedatearr.front();
    c.last = truedatearr.empty() ? TYearMonthDay{} : truedatearr.back();
    return c.starts;
}

int32_t TVMTimelineList::PeriodOfDate(double aDate) const {
    if (truedatearr.empty() || !IsTimelineDate(aDate)) return -1;
    const int64_t s = SecondsOfDate(aDate);
    // The periods are in order and each ends where the next starts: the one that can
    // hold the date is the last that starts at or before it.
    const std::vector<int64_t>& edges = periodEdges();
    // The closing edge is left out of the search. With edges 0, 100, 200, 300, second 150 stops at
    // 200 and gives period 1, and 100 itself also belongs to period 1.
    const auto after = std::upper_bound(edges.begin(), edges.end() - 1, s);
    if (after == edges.begin()) return -1;
    const auto i = static_cast<int32_t>(after - edges.begin()) - 1;
    // Only the last period can fail this test: with the edges above, second 300 is placed in
    // period 2 but is not below 300, so the answer is -1.
    return s < edges[static_cast<size_t>(i) + 1] ? i : -1;
}
