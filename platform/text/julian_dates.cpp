/*
 * Computes Julian dates from Unix seconds, from calendar fields and from text typed by a user.
 * UserStrDateAndTimeParsed cuts the text at its first space, has split break both halves into
 * numbers and separators, and picks the field order from the separators and the place of the
 * four-digit number. It checks the ranges before calling JulianDateOf, which does no checking
 * itself.
 */
#include "platform/text/julian_dates.h"

#include <vector>

#include "platform/text/utf.h"

namespace Juliandateroutines {

double JulianDateOfUnixTime(int64_t seconds) {
    return 2440587.5 + static_cast<double>(seconds) / 86400.0;
}

double JulianDateOf(int year, int month, int day, int hour, int minute, int second) {
    // Division truncates toward zero, so a is -1 for January and February and 0 otherwise, which
    // counts those months at the end of the previous year and puts the leap day last. For
    // 1970-01-01 the terms are 2472377 + 336 - 51 + 1 - 32075 = 2440588.
    const long a = (month - 14) / 12;
    const long jdn = (1461L * (year + 4800 + a)) / 4 + (367L * (month - 2 - 12 * a)) / 12 -
                     (3L * ((year + 4900 + a) / 100)) / 4 + day - 32075;
    // jdn names the day by its noon, so midnight lies half a day earlier: 2440588 becomes
    // 2440587.5.
    return static_cast<double>(jdn) - 0.5 + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool validDate(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it is used as an index into days.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    return d <= days[m - 1] + (m == 2 && isLeap(y) ? 1 : 0);
}

// Splits digits runs and the separators between them.
struct TParts {
    // numbers and digits run in parallel. The digit count includes leading zeros, so "0099" counts
    // as a four-digit year.
    std::vector<int> numbers;
    std::vector<int> digits;
    std::u16string seps;
};

bool split(const std::u16string& s, TParts& p) {
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] < u'0' || s[i] > u'9') return false;
        int v = 0, n = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            // Four digits at most also keeps v far from overflow.
            if (++n > 4) return false;
            v = v * 10 + (s[i] - u'0');
            ++i;
        }
        p.numbers.push_back(v);
        p.digits.push_back(n);
        if (i < s.size()) p.seps += s[i++];
    }
    // A separator is stored after each number that has text behind it, so "1/2/" gives as many
    // separators as numbers and fails. Success therefore means exactly one separator fewer than
    // numbers, which lets the caller index seps[0] and seps[1] once it has three numbers.
    return !p.numbers.empty() && p.seps.size() < p.numbers.size();
}

}  // namespace

bool UserStrDateAndTimeParsed(const std::u16string& text, double& julian) {
    const std::u16string t = Trimmed(text);
    const size_t space = t.find(u' ');
    TParts date, time;
    if (!split(t.substr(0, space), date)) return false;
    if (space != std::u16string::npos && !split(Trimmed(t.substr(space + 1)), time)) return false;

    int y = 0, m = 1, d = 1;
    const auto& n = date.numbers;
    // A lone year stands for midnight on 1 January. Just the year's digits are counted, so
    // "2024-3-5" passes too, while "05/06/2024" is read day first, as 5 June.
    if (n.size() == 1 && date.digits[0] == 4) {
        y = n[0];
    } else if (n.size() == 3 && date.seps[0] == date.seps[1] && date.digits[0] == 4 &&
               (date.seps[0] == u'-' || date.seps[0] == u'/')) {
        y = n[0], m = n[1], d = n[2];
    } else if (n.size() == 3 && date.seps[0] == date.seps[1] && date.digits[2] == 4 &&
               (date.seps[0] == u'/' || date.seps[0] == u'.')) {
        d = n[0], m = n[1], y = n[2];
    } else {
        return false;
    }
    if (!validDate(y, m, d)) return false;

    int hh = 0, mm = 0, ss = 0;
    if (!time.numbers.empty()) {
        const auto& tn = time.numbers;
        // An hour alone is refused, as is a separator other than a colon.
        if (tn.size() < 2 || tn.size() > 3 ||
            time.seps.find_first_not_of(u':') != std::u16string::npos)
            return false;
        hh = tn[0], mm = tn[1], ss = tn.size() == 3 ? tn[2] : 0;
        if (hh > 23 || mm > 59 || ss > 59) return false;
    }
    julian = JulianDateOf(y, m, d, hh, mm, ss);
    return true;
}

}  // namespace Juliandateroutines
