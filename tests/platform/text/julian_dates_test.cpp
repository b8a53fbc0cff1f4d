/*
 * Checks the conversion of Unix times, calendar fields and typed texts to Julian dates, whose days
 * begin at noon, so a midnight ends in .5. Known days pin the scale first; a table of user texts
 * then goes through the parser.
 */
#include "platform/text/julian_dates.h"

#include <gtest/gtest.h>

using namespace Juliandateroutines;

TEST(JulianDates, KnownDaysAndUserTexts) {
    EXPECT_DOUBLE_EQ(JulianDateOfUnixTime(0), 2440587.5);
    EXPECT_DOUBLE_EQ(JulianDateOf(2000, 1, 1, 12), 2451545.0);
    EXPECT_DOUBLE_EQ(JulianDateOfUnixTime(946728000), 2451545.0);  // 2000-01-01 12:00 UTC

    struct Case {
        const char* text;
        bool ok;
        double julian;
    };
    const Case cases[] = {
        {"2000-01-01", true, 2451544.5}, {"2000/01/01 12:00", true, 2451545.0},
        {"01/01/2000", true, 2451544.5}, {" 1.1.2000 18:00:00 ", true, 2451545.25},
        {"2000", true, 2451544.5},       {"2024-02-29", true, 2460369.5},
        {"2023-02-29", false, 0},        {"2000-13-01", false, 0},
        {"2000-01-01 24:00", false, 0},  {"2000-01/01", false, 0},
        {"yesterday", false, 0},         {"", false, 0},
        {"12345-01-01", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value no case expects, so a refused text must leave the caller's variable
        // untouched to pass.
        double j = -1;
        const std::string s = c.text;
        EXPECT_EQ(UserStrDateAndTimeParsed(std::u16string(s.begin(), s.end()), j), c.ok);
        EXPECT_DOUBLE_EQ(j, c.ok ? c.julian : -1);
    }
}
