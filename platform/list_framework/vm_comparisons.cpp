// The comparisons used inside sort keys and the small word helpers of
// TVMBaseDataClass.
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/list_framework/vm_base_data_class.h"

namespace {
int sign(int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

using TDateParts = std::array<int32_t, 6>;  // year, month, day, hour, minute, second

// "YYYY.MM.DD", "YYYY-MM-DD" or "DD/MM/YYYY" (or with other single separators), then
// optionally "hh:mm[:ss]".
std::optional<TDateParts> parseTextDate(std::u16string_view t) {
    std::array<int32_t, 6> groups{};
    std::array<int32_t, 6> widths{};
    size_t n = 0, i = 0;
    while (i < t.size() && n < groups.size()) {
        if (t[i] < u'0' || t[i] > u'9') {
            ++i;
            continue;
        }
        int64_t v = 0;
        int32_t w = 0;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
            if (w < 9) v = v * 10 + (t[i] - u'0');
            ++w;
            ++i;
        }
        groups[n] = static_cast<int32_t>(v);
        widths[n] = w;
        ++n;
    }
    if (n < 3) return std::nullopt;
    TDateParts d{};
    if (widths[0] == 4) {
        d = {groups[0], groups[1], groups[2], 0, 0, 0};
    } else if (widths[2] == 4) {
        d = {groups[2], groups[1], groups[0], 0, 0, 0};
    } else {
        return std::nullopt;
    }
    for (size_t k = 3; k < n; ++k) d[k] = groups[k];
    if (d[1] < 1 || d[1] > 12 || d[2] < 1 || d[2] > 31 || d[3] > 23 || d[4] > 59 || d[5] > 60)
        return std::nullopt;
    return d;
}
}  // namespace

int TVMBaseDataClass::FloatComparison(double a, double b) {
    const bool na = std::isnan(a), nb = std::isnan(b);
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

int TVMBaseDataClass::TextDateComparison(std::u16string_view a, std::u16string_view b) {
    const auto da = parseTextDate(a), db = parseTextDate(b);
    if (da && db) return *da < *db ? -1 : (*db < *da ? 1 : 0);
    if (da || db) return da ? 1 : -1;
    return sign(a.compare(b));
}

int TVMBaseDataClass::BaseStringComparison(std::u16string_view a, std::u16string_view b) const {
    switch (fStringMode) {
        case TVMStringComparisonMode::Ordinal:
            return sign(a.compare(b));
        case TVMStringComparisonMode::OrdinalIgnoreCase:
            return sign(FoldedWord(a).compare(FoldedWord(b)));
        case TVMStringComparisonMode::Linguistic:
            return fWordComparison->Compare(a, b, true);
        case TVMStringComparisonMode::LinguisticIgnoreCase:
            return fWordComparison->Compare(a, b, false);
    }
    return 0;
}

std::u16string TVMBaseDataClass::FormatDataAsString(double value, int32_t numberKind) {
    if (value == kMissingValue || std::isnan(value) || std::isinf(value)) return {};
    char buf[64];
    if (numberKind <= 0)
        std::snprintf(buf, sizeof buf, "%.0f", std::round(value));
    else
        std::snprintf(buf, sizeof buf, "%.*f", std::min(numberKind, 4), value);
    const std::string s(buf);
    return std::u16string(s.begin(), s.end());
}

std::u16string TVMBaseDataClass::ComputeReversedBaseWord(std::u16string_view w) {
    std::u16string out;
    out.reserve(w.size());
    size_t i = w.size();
    while (i > 0) {
        const char16_t c = w[--i];
        if (U16_IS_TRAIL(c) && i > 0 && U16_IS_LEAD(w[i - 1])) {
            out.push_back(w[i - 1]);
            out.push_back(c);
            --i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool TVMBaseDataClass::FirstLetterIsCaps(std::u16string_view w) {
    if (w.empty()) return false;
    UChar32 c = w[0];
    if (U16_IS_LEAD(c) && w.size() > 1 && U16_IS_TRAIL(w[1])) c = U16_GET_SUPPLEMENTARY(c, w[1]);
    return u_isupper(c) || u_istitle(c);
}
