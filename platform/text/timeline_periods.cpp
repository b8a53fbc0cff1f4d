/*
 * Divides time into periods from a second to a millennium and labels them. Calendar fields, whole
 * seconds since 1970 and Julian dates are converted into one another, with seconds as the common
 * form for comparing and stepping. RoundedDownYMD finds where a period starts and IncrementedYMD
 * where the next one does; EdgeOfPeriod and ComputedAllPeriodsTrue are built on that pair.
 * PeriodText expects a start that has already been rounded down.
 */
#include "platform/text/timeline_periods.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/text/utf.h"

namespace {
using namespace std::chrono;

constexpr double kJulianOfUnixEpoch = 2440587.5;
constexpr int64_t kSecondsPerDay = 86400;

// Plain division rounds toward zero, which would put moments before 1970 in the wrong day:
// floorDiv(-1, 86400) is -1, not 0. Years below zero need the same, so year -5 falls in the decade
// that starts at -10.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

TYearMonthDay ymdOfSeconds(int64_t s) {
    const int64_t days = floorDiv(s, kSecondsPerDay);
    // Lies between 0 and 86399 even for negative s, because days was rounded down. For s = -1,
    // days is -1 and rest 86399, which is 1969-12-31 23:59:59.
    const int64_t rest = s - days * kSecondsPerDay;
    const year_month_day d{sys_days{std::chrono::days{days}}};
    TYearMonthDay r;
    r.year = static_cast<int>(d.year());
    r.month = static_cast<int32_t>(static_cast<unsigned>(d.month()));
    r.day = static_cast<int32_t>(static_cast<unsigned>(d.day()));
    r.hour = static_cast<int32_t>(rest / 3600);
    r.minute = static_cast<int32_t>(rest / 60 % 60);
    r.second = static_cast<int32_t>(rest % 60);
    return r;
}

// The years of one period of a basis counted in years; 0 for the others.
int32_t yearsOfBasis(TTimeLineDisplayBasis basis) {
    switch (basis) {
        case kBasisMillennium:
            return 1000;
        case kBasisCentury:
            return 100;
        case kBasisDecade:
            return 10;
        case kBasisYear:
            return 1;
        default:
            return 0;
    }
}

TYearMonthDay dateOnly(int32_t y, int32_t m, int32_t d) {
    TYearMonthDay r;
    r.year = y;
    r.month = m;
    r.day = d;
    return r;
}

// Counts months on one scale and returns the first day of the month reached, so a day 31 cannot
// land in a shorter month. November 2023 plus 3 gives 2023 * 12 + 10 + 3 = 24289, which is year
// 2024, remainder 1: February.
TYearMonthDay addMonths(const TYearMonthDay& ymd, int32_t months) {
    const int64_t index = static_cast<int64_t>(ymd.year) * 12 + (ymd.month - 1) + months;
    return dateOnly(static_cast<int32_t>(floorDiv(index, 12)),
                    static_cast<int32_t>(index - floorDiv(index, 12) * 12) + 1, 1);
}

// Passes all six numbers whatever the format uses; snprintf ignores the surplus. A format may hold
// int conversions only, six at most.
std::u16string text(const char* fmt, int a, int b = 0, int c = 0, int d = 0, int e = 0, int f = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e, f);
    return Utf8ToU16(buf);
}
}  // namespace

namespace Juliandateroutines {

bool IsTimelineDate(double julian) {
    if (!std::isfinite(julian)) return false;
    // An estimate from the mean Gregorian year, good enough for a range check. It bounds the value
    // before SecondsOfDate rounds it to an integer.
    const double years = (julian - kJulianOfUnixEpoch) / 365.2425;
    return years > -(kTimelineYearLimit + 1970.0) && years < kTimelineYearLimit - 1970.0;
}

int64_t SecondsOfDate(double julian) {
    if (!IsTimelineDate(julian)) throw std::out_of_range("date outside the years of a timeline");
    // A time of day is seldom exact as a fraction of a double, so cutting off instead of rounding
    // could land a second early.
    return std::llround((julian - kJulianOfUnixEpoch) * kSecondsPerDay);
}

TYearMonthDay TrueDateOfDate(double julian) { return ymdOfSeconds(SecondsOfDate(julian)); }

// A month or day below 1 counts as 1, so a bare year means 1 January. A day past the end of its
// month runs on into the next, as sys_days defines: 30 February 2023 counts as 2 March. Hours,
// minutes and seconds are simply added, without a range check.
int64_t SecondsOfYMD(const TYearMonthDay& ymd) {
    const year_month_day d{year{ymd.year},
                           month{static_cast<unsigned>(ymd.month < 1 ? 1 : ymd.month)},
                           day{static_cast<unsigned>(ymd.day < 1 ? 1 : ymd.day)}};
    const int64_t days = sys_days{d}.time_since_epoch().count();
    return days * kSecondsPerDay + ymd.hour * int64_t{3600} + ymd.minute * int64_t{60} + ymd.second;
}

double DateOfTrueDate(const TYearMonthDay& ymd) {
    return kJulianOfUnixEpoch + static_cast<double>(SecondsOfYMD(ymd)) / kSecondsPerDay;
}

TYearMonthDay RoundedDownYMD(const TYearMonthDay& ymd, TTimeLineDisplayBasis basis) {
    // Periods of years start at multiples of their length: 1987 gives the decade 1980, and 1900
    // opens a century, not 1901.
    if (const int32_t years = yearsOfBasis(basis); years > 0)
        return dateOnly(static_cast<int32_t>(floorDiv(ymd.year, years) * years), 1, 1);
    TYearMonthDay r = ymd;
    switch (basis) {
        case kBasisQuarter:
            // Integer division groups the months by three: August gives 7 / 3 * 3 + 1 = 7, so the
            // quarter starts in July.
            return dateOnly(ymd.year, (ymd.month - 1) / 3 * 3 + 1, 1);
        case kBasisMonth:
            return dateOnly(ymd.year, ymd.month, 1);
        case kBasisDay:
            return dateOnly(ymd.year, ymd.month, ymd.day);
        case kBasisHour:
            r.minute = 0;
            [[fallthrough]];
        case kBasisMinute:
            r.second = 0;
            return r;
        case kBasisWeek: {
            const int64_t days = floorDiv(SecondsOfYMD(ymd), kSecondsPerDay);
            // Adding 7 before the second remainder keeps the result within 0 to 6 for days before
            // 1970. Day 0 gives 3 and so goes back to Monday 1969-12-29; day -4, a Sunday, gives
            // (-1 + 7) % 7 = 6.
            const int64_t fromMonday = ((days + 3) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
            return ymdOfSeconds((days - fromMonday) * kSecondsPerDay);
        }
        default:
            return r;
    }
}

TYearMonthDay IncrementedYMD(const TYearMonthDay& ymd, TTimeLineDisplayBasis basis) {
    // Month and day are kept but the time of day is not. A start from RoundedDownYMD is 1 January,
    // which exists in every year.
    if (const int32_t years = yearsOfBasis(basis); years > 0)
        return dateOnly(ymd.year + years, ymd.month, ymd.day);
    const int64_t s = SecondsOfYMD(ymd);
    switch (basis) {
        case kBasisQuarter:
            return addMonths(ymd, 3);
        case kBasisMonth:
            return addMonths(ymd, 1);
        case kBasisDay:
            return ymdOfSeconds(s + kSecondsPerDay);
        case kBasisHour:
            return ymdOfSeconds(s + 3600);
        case kBasisMinute:
            return ymdOfSeconds(s + 60);
        case kBasisSecond:
            return ymdOfSeconds(s + 1);
        case kBasisWeek:
            return ymdOfSeconds(s + 7 * kSecondsPerDay);
        // An undefined basis does not advance, so a loop that steps with this function must refuse
        // it beforehand, as ComputedAllPeriodsTrue does.
        default:
            return ymd;
    }
}

TYearMonthDay EdgeOfPeriod(const TYearMonthDay& ymd, TTimeLineDisplayBasis basis, bool finishing) {
    const TYearMonthDay start = RoundedDownYMD(ymd, basis);
    if (!finishing || basis == kBasisUndefined || basis >= kTimeLineBases) return start;
    // The finish is the last second inside the period, one before the next start: for 10 February
    // 2024 by month it is 2024-02-29 23:59:59. An undefined basis has returned the input unchanged
    // above.
    return ymdOfSeconds(SecondsOfYMD(IncrementedYMD(start, basis)) - 1);
}

bool YearMonthDayWithin(const TYearMonthDay& ymd, const TYearMonthDay& start,
                        const TYearMonthDay& finish) {
    const int64_t s = SecondsOfYMD(ymd);
    // The finish is exclusive, so adjoining periods share no moment. With a finish from
    // EdgeOfPeriod, that last second itself falls outside.
    return SecondsOfYMD(start) <= s && s < SecondsOfYMD(finish);
}

TYearMonthDayArray ComputedAllPeriodsTrue(const TYearMonthDay& earliest,
                                          const TYearMonthDay& latest,
                                          TTimeLineDisplayBasis basis) {
    TYearMonthDayArray periods;
    if (basis == kBasisUndefined || basis >= kTimeLineBases) return periods;
    const int64_t last = SecondsOfYMD(latest);
    // The first period may begin before earliest, and the last is the one that starts at or before
    // latest. By decade, 1987 to 2001 gives 1980, 1990 and 2000. If latest precedes even the
    // rounded start, the list is empty.
    for (TYearMonthDay p = RoundedDownYMD(earliest, basis); SecondsOfYMD(p) <= last;
         p = IncrementedYMD(p, basis)) {
        // Tested before adding, so a list of exactly kMaxTimelinePeriods is still allowed.
        if (static_cast<int32_t>(periods.size()) == kMaxTimelinePeriods)
            throw std::length_error(
                "a timeline of more than 100000 periods: choose a longer period");
        periods.push_back(p);
    }
    return periods;
}

std::u16string PeriodText(const TYearMonthDay& s, TTimeLineDisplayBasis basis, bool rounded) {
    // The decade from 1980 reads "1980-1989", or "1985" when rounded, its middle year. The rounded
    // flag has no effect on a basis of one year or less.
    if (const int32_t years = yearsOfBasis(basis); years > 1)
        return rounded ? text("%d", s.year + years / 2) : text("%d-%d", s.year, s.year + years - 1);
    switch (basis) {
        case kBasisYear:
            return text("%d", s.year);
        case kBasisQuarter:
            return text("%d Q%d", s.year, (s.month - 1) / 3 + 1);
        case kBasisMonth:
            return text("%d.%02d", s.year, s.month);
        case kBasisDay:
        // A week is labelled by its first day alone, so its text looks the same as that of a
        // single day.
        case kBasisWeek:
            return text("%d.%02d.%02d", s.year, s.month, s.day);
        case kBasisHour:
            return text("%d.%02d.%02d %02dh", s.year, s.month, s.day, s.hour);
        case kBasisMinute:
            return text("%d.%02d.%02d %02d:%02d", s.year, s.month, s.day, s.hour, s.minute);
        case kBasisSecond:
            return text("%d.%02d.%02d %02d:%02d:%02d", s.year, s.month, s.day, s.hour, s.minute,
                        s.second);
        default:
            return {};
    }
}

}  // namespace Juliandateroutines

namespace Wdef {
std::u16string TimeLinePlotbaseStr(TTimeLineDisplayBasis basis) {
    // Indexed by the number of the basis, so the names must stay in the order of those numbers. If
    // kTimeLineBases grows, a name has to be added too, since the unfilled entries would be null
    // pointers.
    static const char16_t* const kNames[kTimeLineBases] = {
        u"undefined", u"millennium", u"century", u"decade", u"year",   u"quarter",
        u"month",     u"day",        u"hour",    u"minute", u"second", u"week"};
    return basis < kTimeLineBases ? kNames[basis] : kNames[0];
}
}  // namespace Wdef
