// The period arithmetic of timelines: a date (a Julian day number, as in
// julian_dates.h) becomes a calendar date and time (TYearMonthDay), and the span of
// the dated texts is cut into periods of one kind, the display basis.
//
// Bases (TTimeLineDisplayBasis): 0 undefined (no periods), 1 millennium, 2 century,
// 3 decade, 4 year, 5 quarter, 6 month, 7 day, 8 hour, 9 minute, 10 second, 11 week
// (from Monday). Periods of years start on 1 January of a year divisible by the
// period's length (floor division, so -1234 lies in the century -1300..-1201).
// The calendar is the proleptic Gregorian one of <chrono>, with a year 0.
// Formulas: docs/statistics.md ("Timeline periods").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using TTimeLineDisplayBasis = uint8_t;
constexpr TTimeLineDisplayBasis kTimeLineBases = 12;
constexpr TTimeLineDisplayBasis kBasisUndefined = 0;
constexpr TTimeLineDisplayBasis kBasisMillennium = 1;
constexpr TTimeLineDisplayBasis kBasisCentury = 2;
constexpr TTimeLineDisplayBasis kBasisDecade = 3;
constexpr TTimeLineDisplayBasis kBasisYear = 4;
constexpr TTimeLineDisplayBasis kBasisQuarter = 5;
constexpr TTimeLineDisplayBasis kBasisMonth = 6;
constexpr TTimeLineDisplayBasis kBasisDay = 7;
constexpr TTimeLineDisplayBasis kBasisHour = 8;
constexpr TTimeLineDisplayBasis kBasisMinute = 9;
constexpr TTimeLineDisplayBasis kBasisSecond = 10;
constexpr TTimeLineDisplayBasis kBasisWeek = 11;

// A calendar date and time of day. Never stored.
struct TYearMonthDay {
    int32_t year = 0;
    int32_t month = 0;  // 1 to 12 (0 in a cleared record)
    int32_t day = 0;    // 1 to 31 (0 in a cleared record)
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    bool operator==(const TYearMonthDay&) const = default;
};
using TYearMonthDayArray = std::vector<TYearMonthDay>;

namespace Juliandateroutines {

// Set when the texts' dates are not to be trusted; reading a timeline clears it.
inline bool dates_untrustworthy = false;

// Years a timeline can hold; a date outside them is no date for a timeline.
constexpr int32_t kTimelineYearLimit = 30000;
// The most periods a timeline is cut into.
constexpr int32_t kMaxTimelinePeriods = 100000;

// Whether a date lies within the years a timeline can hold (and is finite).
bool IsTimelineDate(double julian);
// The calendar date and time of a Julian date, to the second (rounded).
// REQUIRES: IsTimelineDate(julian).
TYearMonthDay TrueDateOfDate(double julian);
// The Julian date of a calendar date and time; a cleared month or day counts as 1.
double DateOfTrueDate(const TYearMonthDay& ymd);
// Seconds from 1970-01-01 00:00, for comparing two dates.
int64_t SecondsOfYMD(const TYearMonthDay& ymd);
// The same of a Julian date: SecondsOfYMD(TrueDateOfDate(julian)).
// REQUIRES: IsTimelineDate(julian).
int64_t SecondsOfDate(double julian);

// The start of the period holding ymd.
TYearMonthDay RoundedDownYMD(const TYearMonthDay& ymd, TTimeLineDisplayBasis basis);
// The start of the period after the one starting at ymd (ymd a period start).
TYearMonthDay IncrementedYMD(const TYearMonthDay& ymd, TTimeLineDisplayBasis basis);
// The first (finishing false) or last second (finishing true) of the period holding ymd.
TYearMonthDay EdgeOfPeriod(const TYearMonthDay& ymd, TTimeLineDisplayBasis basis, bool finishing);
// start <= ymd < finish.
bool YearMonthDayWithin(const TYearMonthDay& ymd, const TYearMonthDay& start,
                        const TYearMonthDay& finish);
// The starts of every period from the one holding earliest to the one holding latest;
// empty for the undefined basis or when latest is before earliest. Throws
// std::length_error when there would be more than kMaxTimelinePeriods.
TYearMonthDayArray ComputedAllPeriodsTrue(const TYearMonthDay& earliest,
                                          const TYearMonthDay& latest, TTimeLineDisplayBasis basis);
// The text of the period starting at start: "1900-1999", "1990-1999", "1999",
// "1999 Q2", "1999.04", "1999.04.07" (day and week), "1999.04.07 14h",
// "1999.04.07 14:05", "1999.04.07 14:05:09". With rounded, periods of several years
// show the middle year ("1950" for the century from 1900).
std::u16string PeriodText(const TYearMonthDay& start, TTimeLineDisplayBasis basis, bool rounded);

}  // namespace Juliandateroutines

namespace Wdef {
// The names of the bases, "undefined" to "week".
std::u16string TimeLinePlotbaseStr(TTimeLineDisplayBasis basis);
}  // namespace Wdef
