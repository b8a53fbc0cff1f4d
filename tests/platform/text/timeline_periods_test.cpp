/*
 * Checks how a timeline cuts time into periods, from millennia down to seconds. A date is rounded
 * down to the start of its period, stepped to the next start, named as text and turned into the
 * period's last second. Further tests cover years before zero, the way between Julian dates and
 * calendar fields, and the listing of all periods between two dates, with its limits.
 */
#include "platform/text/timeline_periods.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/text/julian_dates.h"

namespace {
using namespace Juliandateroutines;

// Leaves the time at midnight unless given, which is how the starts of the longer periods are
// written.
TYearMonthDay At(int32_t y, int32_t m, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return {y, m, d, h, mi, s};
}

TEST(TimelinePeriods, EachBasisRoundsDownStepsOnAndNamesItsPeriod) {
    struct Case {
        TTimeLineDisplayBasis basis;
        TYearMonthDay start, next;
        const char16_t* text;
    };
    const TYearMonthDay when = At(1999, 8, 18, 14, 5, 9);  // a Wednesday
    const Case cases[] = {
        {kBasisMillennium, At(1000, 1, 1), At(2000, 1, 1), u"1000-1999"},
        {kBasisCentury, At(1900, 1, 1), At(2000, 1, 1), u"1900-1999"},
        {kBasisDecade, At(1990, 1, 1), At(2000, 1, 1), u"1990-1999"},
        {kBasisYear, At(1999, 1, 1), At(2000, 1, 1), u"1999"},
        {kBasisQuarter, At(1999, 7, 1), At(1999, 10, 1), u"1999 Q3"},
        {kBasisMonth, At(1999, 8, 1), At(1999, 9, 1), u"1999.08"},
        {kBasisDay, At(1999, 8, 18), At(1999, 8, 19), u"1999.08.18"},
        {kBasisHour, At(1999, 8, 18, 14), At(1999, 8, 18, 15), u"1999.08.18 14h"},
        {kBasisMinute, At(1999, 8, 18, 14, 5), At(1999, 8, 18, 14, 6), u"1999.08.18 14:05"},
        {kBasisSecond, when, At(1999, 8, 18, 14, 5, 10), u"1999.08.18 14:05:09"},
        {kBasisWeek, At(1999, 8, 16), At(1999, 8, 23), u"1999.08.16"},
    };
    // One date runs through every basis: the start found by rounding is also the input for the
    // step and the text, so the three must agree on where a period begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.basis));
        EXPECT_EQ(RoundedDownYMD(when, c.basis), c.start);
        EXPECT_EQ(IncrementedYMD(c.start, c.basis), c.next);
        EXPECT_EQ(PeriodText(c.start, c.basis, false), c.text);
        // The late edge is one second, 1/86400 of a day, before the next start: for the year 1999
        // it is 1999-12-31 23:59:59.
        EXPECT_EQ(EdgeOfPeriod(when, c.basis, true),
                  TrueDateOfDate(DateOfTrueDate(c.next) - 1.0 / 86400));
    }
}

TEST(TimelinePeriods, NegativeYearsFloorAndRoundedTextsShowTheMiddle) {
    // Rounding goes towards the earlier century: -1234 gives -1300, where plain integer division
    // would cut to -1200.
    EXPECT_EQ(RoundedDownYMD(At(-1234, 5, 5), kBasisCentury), At(-1300, 1, 1));
    // With the last argument true the text is the middle year: -1300 + 50 = -1250.
    EXPECT_EQ(PeriodText(At(-1300, 1, 1), kBasisCentury, true), u"-1250");
    EXPECT_EQ(PeriodText(At(1900, 1, 1), kBasisCentury, true), u"1950");
    // A quarter step adds three months to whatever month it gets: 11 + 3 = 14, which is February
    // of the next year.
    EXPECT_EQ(IncrementedYMD(At(1999, 11, 1), kBasisQuarter), At(2000, 2, 1));
}

TEST(TimelinePeriods, DatesGoToCalendarDatesAndBack) {
    const double julian = JulianDateOf(2001, 2, 3, 4, 5, 6);
    EXPECT_EQ(TrueDateOfDate(julian), At(2001, 2, 3, 4, 5, 6));
    EXPECT_EQ(SecondsOfDate(julian), SecondsOfYMD(At(2001, 2, 3, 4, 5, 6)));
    EXPECT_DOUBLE_EQ(DateOfTrueDate(At(2001, 2, 3, 4, 5, 6)), julian);
    // A month or day of 0 counts as 1.
    EXPECT_DOUBLE_EQ(DateOfTrueDate(At(-4000, 0, 0)), DateOfTrueDate(At(-4000, 1, 1)));
    EXPECT_FALSE(IsTimelineDate(1e300));
    EXPECT_FALSE(IsTimelineDate(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_THROW(TrueDateOfDate(1e300), std::out_of_range);
}

TEST(TimelinePeriods, AllPeriodsFromTheFirstToTheLast) {
    // The start is rounded down to January 1990 and the period holding the last date is included,
    // hence 1990, 1991 and 1992.
    const TYearMonthDayArray p = ComputedAllPeriodsTrue(At(1990, 6, 1), At(1992, 1, 1), kBasisYear);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2], At(1992, 1, 1));
    // A last date before the first gives an empty list, not an error.
    EXPECT_TRUE(ComputedAllPeriodsTrue(At(4000, 1, 1), At(-4000, 1, 1), kBasisYear).empty());
    EXPECT_TRUE(ComputedAllPeriodsTrue(At(1990, 1, 1), At(1999, 1, 1), kBasisUndefined).empty());
    // A hundred years hold 36524 days, or 876576 hours; so long a list is refused by an exception.
    EXPECT_THROW(ComputedAllPeriodsTrue(At(1900, 1, 1), At(2000, 1, 1), kBasisHour),
                 std::length_error);
    // The range is half open: its first date belongs to it, its end does not.
    EXPECT_TRUE(YearMonthDayWithin(At(1990, 1, 1), At(1990, 1, 1), At(1991, 1, 1)));
    EXPECT_FALSE(YearMonthDayWithin(At(1991, 1, 1), At(1990, 1, 1), At(1991, 1, 1)));
}

TEST(TimelinePeriods, BasisNames) {
    EXPECT_EQ(Wdef::TimeLinePlotbaseStr(kBasisUndefined), u"undefined");
    EXPECT_EQ(Wdef::TimeLinePlotbaseStr(kBasisYear), u"year");
    EXPECT_EQ(Wdef::TimeLinePlotbaseStr(200), u"undefined");
}
}  // namespace
