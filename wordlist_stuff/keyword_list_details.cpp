// TKeyWordList: the text of the settings the list was made under, and the running
// words of a word-list holder taken into those settings.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/runtime/maths_routines.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/keyword_list.h"
#include "wordlist_stuff/keyword_texts.h"

namespace {
namespace T = Keyword_texts;

// An integer with thousands separators.
std::string grouped(int64_t v) {
    // The sign is taken off first, so that it does not count as a digit when the groups are
    // measured.
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 has six
        // left at i = 1 and gives "1,234,567". The test i > 0 keeps 123456 from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

std::string decimals(double v, int places) {
    char text[64];
    // The result is rounded to the given places and cut at 63 characters, the most the buffer
    // holds beside its closing zero.
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

// The relationship statistics the details name (Wdef::RelationshipAsString).
std::string relationshipAsString(int32_t statistic) {
    switch (statistic) {
        case 4:
            return T::_VMLogLikelihood;
        case 6:
            return T::_VMLogRatioStatistic;
        default:
            // A statistic without a name here appears as its bare number.
            return std::to_string(statistic);
    }
}

// A p value as plain decimals with no trailing zeros ("0.000001", "0.05").
std::string pValueStr(float p) {
    // Eight places hide the float's own error: 0.05 is printed as "0.05000000" and trimmed to
    // "0.05". A value that rounds to nothing at eight places ends up as "0".
    std::string s = decimals(p, 8);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Trimming the zeros of "1.00000000" leaves "1.", so the point has to go as well.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

template <typename... A>
std::u16string line(const char* fmt, const A&... args) {
    // The text is formatted as UTF-8 and converted once, as a whole.
    return Utf8ToU16(Vm_format::Format(fmt, args...));
}
}  // namespace

TVMStringList TKeyWordList::DetailsOfCurrentSettings() {
    // The framework's lines come first; the key-word lines are added after them.
    TVMStringList lines = TVMEldestSister::DetailsOfCurrentSettings();
    const TVM_prominor_settings_type32& s = KWSettings;
    lines.Add(line(T::_VMSourceFilename, s.SourceName()));
    // The names are joined on as UTF-16 text and do not pass through the formatter.
    lines.Add(Utf8ToU16(T::_VMStudyWordlist) + u"=" + s.StudyWordlists());
    lines.Add(Utf8ToU16(T::_VMReferenceCorpus) + u"=" + s.ReferenceName());
    lines.Add(line(T::_VMProcedureEquals, relationshipAsString(4)));
    lines.Add(line(T::_VMProcedureEquals, T::_VMBIC_Score));
    lines.Add(line(T::_VMProcedureEquals, relationshipAsString(6)));
    lines.Add(line(T::_VMMinimumFloatIs, T::_VMLogRatio, decimals(s.min_log_ratio, 2)));
    lines.Add(line(T::_VMMinimumFloatIs, T::_VMBIC_Score, decimals(s.min_bic, 2)));
    lines.Add(line(T::_VMPValueIs, pValueStr(s.max_p_value)));
    // min_freq has two meanings: under text dispersion it is a number of texts, otherwise a
    // frequency, so its label changes with the switch.
    if (s.text_dispersion != 0) {
        lines.Add(line(T::_VMProcedureEquals, T::_VMTextDispersion));
        lines.Add(line(T::_VMMinimumXIs, T::_VMTexts, grouped(s.min_freq)));
    } else {
        lines.Add(line(T::_VMMinimumXIs, T::_VMFrequency, grouped(s.min_freq)));
    }
    lines.Add(line(T::_VMMaxWantedIs, grouped(s.max_wanted)));
    lines.Add(line(T::_VMNegativeKWsExcludedIs, s.negatives_excluded != 0 ? "True" : "False"));
    if (s.many_texts == 0) {
        std::u16string found = line(T::_VMPercentWordsFoundInRefCorpus, grouped(s.percent_found));
        // A share below 50 gets the marker: 49 has it, 50 does not.
        if (s.percent_found < 50) found += u"***!";
        lines.Add(std::move(found));
    }
    // Equal counts mean that no entry was dropped after the search, so one line is enough.
    if (n_actually_obtained == Count()) {
        lines.Add(line(T::_VMFunctionNFound, T::_VMProminor, grouped(n_actually_obtained)));
    } else {
        lines.Add(line(T::_VMXReachedYourPresetLimitsY, T::_VMEntries, grouped(Count())));
        // With 620 found and 500 rows left, 120 are reported as removed.
        const int64_t removed = static_cast<int64_t>(n_actually_obtained) - Count();
        lines.Add(
            line(T::_VMNmanyEntriesFound, grouped(n_actually_obtained)) + u", " +
            line(T::_VMNmanyRemovedBelowBIC, grouped(removed), decimals(LowestBICScore(), 2)));
    }
    return lines;
}

void TKeyWordList::GetRunningWordsIntoSettings(const TKWRunningWordsSource& from, int32_t order) {
    constexpr int32_t kNotKnown = Maths_routines::kTokensNotKnown;
    auto fitted = [](int64_t n) {
        // The top is one below the "not known" value, so a real count can never be mistaken for
        // it: 3,000,000,000 becomes 2,147,483,646.
        return static_cast<int32_t>(std::clamp<int64_t>(n, 0, kNotKnown - 1));
    };
    const int32_t files = from.stats ? from.stats->Count() : 0;
    int32_t tokens = from.stats ? from.stats->Overall_stats.tokens : kNotKnown;
    // The recompute switch comes first and replaces even a known count. The result then goes into
    // the side's own token field, for the reference side too.
    if (from.recompute_tokens && from.recomputed_tokens) {
        tokens = fitted(from.recomputed_tokens());
    } else if (tokens == kNotKnown && from.computed_tokens) {
        const int64_t computed = from.computed_tokens();
        // The reference side leaves tokens at "not known", which tells later readers to use
        // computed_tokens, where the count stays whole. The text side has no such field and takes
        // the fitted count.
        if (order == 1)
            KWSettings.computed_tokens = computed;
        else
            tokens = fitted(computed);
    }
    if (order == 0) {
        KWSettings.text_files = files;
        KWSettings.text_tokens = tokens;
    } else {
        KWSettings.ref_files = files;
        KWSettings.ref_tokens = tokens;
    }
}
