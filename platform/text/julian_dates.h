// Dates as Julian day numbers (days since noon, 1 January 4713 BC, as a double;
// the fraction is the time of day), and the date texts a user may write.
#pragma once

#include <cstdint>
#include <string>

namespace Juliandateroutines {

// 0 Unix time (1970-01-01 00:00 UTC) is 2440587.5.
double JulianDateOfUnixTime(int64_t seconds);
// REQUIRES: a valid Gregorian date and time.
double JulianDateOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Parses "yyyy-mm-dd", "yyyy/mm/dd", "dd/mm/yyyy", "dd.mm.yyyy" or "yyyy", each
// optionally followed by " hh:nn" or " hh:nn:ss". False (julian unchanged) for
// anything else or an impossible date.
bool UserStrDateAndTimeParsed(const std::u16string& text, double& julian);

}  // namespace Juliandateroutines
