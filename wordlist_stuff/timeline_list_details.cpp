// TVMTimelineList: the detail lines of a row (TimeLineDataAsStringList).
#include <unicode/unistr.h>

#include <cmath>
#include <cstdio>

#include "platform/runtime/maths_routines.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/timeline_list.h"
#include "wordlist_stuff/timeline_texts.h"

namespace {
// ICU maps the whole string by the default locale, and the result may be longer than the input, as
// when ß becomes SS. The length is therefore taken from the converted string.
std::u16string upperCased(const std::u16string& s) {
    icu::UnicodeString u(reinterpret_cast<const UChar*>(s.data()), static_cast<int32_t>(s.size()));
    u.toUpper();
    return std::u16string(reinterpret_cast<const char16_t*>(u.getBuffer()),
                          static_cast<size_t>(u.length()));
}

// A number with thousands separators and `decimals` decimals ("%0.n", "%3.2n").
std::u16string number(double v, int decimals) {
    char buf[64];
    // Formatted without its sign, so that the grouping below sees digits only; the sign is put
    // back at the end.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
    std::string digits(buf);
    const size_t dot = digits.find('.');
    const size_t whole = dot == std::string::npos ? digits.size() : dot;
    std::string out;
    for (size_t i = 0; i < whole; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567.89 has 7 whole digits, so commas fall before the second and fifth, giving
        // 1,234,567.89.
        if (i > 0 && (whole - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += digits.substr(whole);
    // The rounded text decides about the sign, so -0.001 with two decimals becomes 0.00 and not
    // -0.00.
    if (v < 0 && std::stod(digits) != 0) out.insert(out.begin(), '-');
    return Utf8ToU16(out);
}

// Empty fields keep their separators, so A, 2, empty, 5 joined by a semicolon gives A;2;;5 and the
// columns stay aligned.
std::u16string joined(std::initializer_list<std::u16string> fields, const std::u16string& sep) {
    std::u16string line;
    bool first = true;
    for (const std::u16string& f : fields) {
        if (!first) line += sep;
        line += f;
        first = false;
    }
    return line;
}

// The empty third field stands where the period lines have their percentage of hits, which puts
// the total words under the words of each period.
std::u16string headingLine(const TTimeLineDataRecApr2020& d, const std::u16string& sep) {
    return joined({upperCased(d.word), number(d.total_hits, 0), u"", number(d.total_words, 0)},
                  sep);
}

double percent(double x, double total) {
    return static_cast<double>(Maths_routines::PercentageOfTotal(x, total));
}
}  // namespace

void TVMTimelineList::addPeriodLines(const TTimeLineEntry& e, TVMStringList& lines,
                                     const std::u16string& sep, bool includeZeroHits,
                                     int32_t destination) {
    const TTimeLineDataRecApr2020& d = e.data;
    for (size_t p = 0; p < d.period_counts.size(); ++p) {
        const THitAndWordCountRec& c = d.period_counts[p];
        // Skipped periods leave gaps in the numbering, because the number comes from the period's
        // index and not from the lines written.
        if (c.hits == 0 && !includeZeroHits) continue;
        std::u16string period;
        // Only destination 0 gets the leading number, counted from 1 with at least two digits:
        // index 0 is written as 01.
        if (destination == 0) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.2d ", static_cast<int>(p + 1));
            period = Utf8ToU16(buf);
        }
        // A record may hold more counts than the list has periods; such a line is still written,
        // but without a period text.
        if (p < truedatearr.size())
            period +=
                Juliandateroutines::PeriodText(truedatearr[p], DisplayBasis(), DatesRounded());
        // The last field is a percentage times 10, that is hits per 1000 words: 3 hits in 1500
        // words are 0.2 percent, shown as 2.00.
        lines.Add(joined({period, number(c.hits, 0), number(percent(c.hits, d.total_hits), 2),
                          number(c.words, 0), number(percent(c.words, d.total_words), 2),
                          number(percent(c.hits, c.words) * 10, 2)},
                         sep));
    }
}

// The timeline column lists the periods of any row, the overall row included. The main word column
// lists a row with its joined forms, and every other request returns no lines.
TVMStringList TVMTimelineList::TimeLineDataAsStringList(int32_t TrueCol, int32_t ARow,
                                                        const std::u16string& Separator,
                                                        bool includeZeroHits, int32_t destination) {
    TVMStringList lines;
    TTimeLineEntry* e = EntryAtGridRow(ARow);
    if (!e) return lines;
    if (TrueCol == GetPlotOrTimelineColumnNumber()) {
        lines.Add(headingLine(e->data, Separator));
        addPeriodLines(*e, lines, Separator, includeZeroHits, destination);
        return lines;
    }
    const int32_t row = ListRowOfGridRow(ARow);
    // The overall row has list row -1 and must be turned away before GetHasJoined is asked.
    if (TrueCol != MainWordColumn() || destination != 0 || row < 0 || !GetHasJoined(row))
        return lines;
    std::vector<const TTimeLineEntry*> forms{e};
    for (const TVMBaseListObject* f : JoinedWordData(row))
        if (const auto* t = dynamic_cast<const TTimeLineEntry*>(f)) forms.push_back(t);
    // Each total is a 32-bit count, so the sum over several forms is kept in 64 bits.
    uint64_t hits = 0;
    // The forms are written to a separate list first, because the line above them needs the sum of
    // their hits.
    TVMStringList body;
    for (const TTimeLineEntry* f : forms) {
        hits += f->data.total_hits;
        body.Add(headingLine(f->data, Separator));
        addPeriodLines(*f, body, Separator, includeZeroHits, destination);
    }
    // Hits are summed over the forms, but the words field is the fixed text -1 and not a sum.
    lines.Add(joined({upperCased(Utf8ToU16(Timeline_texts::_VMOverall)),
                      number(static_cast<double>(hits), 0), u"", u"-1"},
                     Separator));
    for (const TVMStringItem& item : body.Items()) lines.Add(item.text, item.object);
    return lines;
}
