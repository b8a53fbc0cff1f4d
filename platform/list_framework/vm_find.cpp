// Word finds of TVMBaseDataClass. While the rows are known to be in word order (the
// last whole-list sort was on the word, nothing added since) a find bisects with the
// same word comparison the sort used, ignoring case, and then looks through the run of
// words equal ignoring case for one that passes the case rule and the affixes.
// Otherwise it scans the rows.
#include <unicode/uchar.h>

#include "platform/list_framework/vm_base_data_class.h"

namespace {
bool sameText(const IWordComparison& cmp, std::u16string_view a, std::u16string_view b,
              bool caseSensitive) {
    return caseSensitive ? a == b : cmp.Compare(a, b, false) == 0;
}

bool isDigitAt(std::u16string_view w, size_t i) { return i < w.size() && u_isdigit(w[i]); }

// The ends of the numbers that start at p: after each digit of a run of digits that
// may hold a single '.' or ',' between two digits.
std::vector<size_t> numberEnds(std::u16string_view w, size_t p) {
    std::vector<size_t> ends;
    size_t q = p;
    while (isDigitAt(w, q)) {
        ++q;
        ends.push_back(q);
        if (q < w.size() && (w[q] == u'.' || w[q] == u',') && isDigitAt(w, q + 1)) ++q;
    }
    return ends;
}

bool placedAt(std::u16string_view word, std::u16string_view pattern, bool atStart, bool atEnd) {
    if (pattern.size() > word.size()) return false;
    if (atStart && atEnd) return word == pattern;
    if (atStart) return word.substr(0, pattern.size()) == pattern;
    if (atEnd) return word.substr(word.size() - pattern.size()) == pattern;
    return word.find(pattern) != std::u16string_view::npos;
}

// '#' then rest: a number, then rest, placed as asked.
bool numberPlacedAt(std::u16string_view word, std::u16string_view rest, bool atStart, bool atEnd) {
    const size_t lastStart = atStart ? 0 : word.size();
    for (size_t p = 0; p <= lastStart && p < word.size(); ++p) {
        for (size_t q : numberEnds(word, p)) {
            const std::u16string_view tail = word.substr(q);
            if (tail.substr(0, rest.size()) != rest) continue;
            if (!atEnd || tail.size() == rest.size()) return true;
        }
    }
    return false;
}
}  // namespace

int32_t TVMBaseDataClass::findWord(std::u16string_view w, const std::u16string_view* prefix,
                                   const std::u16string_view* suffix, bool caseSensitive,
                                   int32_t start) {
    const IWordComparison& cmp = *fWordComparison;
    const int32_t n = Count();
    start = std::max(start, 0);
    auto passes = [&](const TVMBaseListObject& e) {
        if (caseSensitive && e.MainWordAsPointer() != w) return false;
        if (prefix && !sameText(cmp, e.MainWordPrefix(), *prefix, caseSensitive)) return false;
        if (suffix && !sameText(cmp, e.MainWordSuffix(), *suffix, caseSensitive)) return false;
        return true;
    };
    auto scan = [&]() -> int32_t {
        for (int32_t i = start; i < n; ++i) {
            const TVMBaseListObject* e = fRows[static_cast<size_t>(i)].get();
            if (e && cmp.Compare(e->MainWordAsPointer(), w, false) == 0 && passes(*e)) return i;
        }
        return -1;
    };
    if (fWordOrder == 0) return scan();

    // The first row whose word is not before w in the list's direction.
    int32_t lo = start, hi = n;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const TVMBaseListObject* e = fRows[static_cast<size_t>(mid)].get();
        if (!e) return scan();
        if (fWordOrder * cmp.Compare(e->MainWordAsPointer(), w, false) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (int32_t i = lo; i < n; ++i) {
        const TVMBaseListObject* e = fRows[static_cast<size_t>(i)].get();
        if (!e || cmp.Compare(e->MainWordAsPointer(), w, false) != 0) break;
        if (passes(*e)) return i;
    }
    return -1 - lo;
}

int32_t TVMBaseDataClass::Find_WordStr(std::u16string_view w, bool caseSensitive) {
    return findWord(w, nullptr, nullptr, caseSensitive, 0);
}

int32_t TVMBaseDataClass::Find_WordStr(std::u16string_view w, std::u16string_view prefix,
                                       std::u16string_view suffix, bool caseSensitive,
                                       int32_t start) {
    return findWord(w, &prefix, &suffix, caseSensitive, start);
}

int32_t TVMBaseDataClass::Find_WordStr(const TWordAndAffixes& w, bool caseSensitive) {
    return Find_WordStr(w.word, w.prefix, w.suffix, caseSensitive, 0);
}

bool TVMBaseDataClass::Find_PosWordStr(std::u16string_view pattern, bool caseSensitive, int32_t row,
                                       bool isNumber, bool atEnd, bool atStart) {
    const TVMBaseListObject* e = Get(row);
    if (!e) return false;
    std::u16string word(e->MainWordAsPointer());
    std::u16string pat(pattern);
    if (!caseSensitive) {
        word = FoldedWord(word);
        pat = FoldedWord(pat);
    }
    if (isNumber && !pat.empty() && pat[0] == u'#')
        return numberPlacedAt(word, std::u16string_view(pat).substr(1), atStart, atEnd);
    return placedAt(word, pat, atStart, atEnd);
}

int32_t TVMBaseDataClass::Find_PosWordStr(std::u16string_view text, bool caseSensitive,
                                          int32_t start) {
    for (int32_t i = std::max(start, 0); i < Count(); ++i)
        if (Find_PosWordStr(text, caseSensitive, i, false, false, true)) return i;
    return -1;
}

TWordAndAffixes TVMBaseDataClass::WordFromString(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == u'<') {
        const size_t gt = text.find(u'>', i);
        if (gt == std::u16string_view::npos) break;
        i = gt + 1;
    }
    size_t j = text.size();
    while (j > i && text[j - 1] == u'>') {
        const size_t lt = text.rfind(u'<', j - 1);
        if (lt == std::u16string_view::npos || lt < i) break;
        j = lt;
    }
    TWordAndAffixes out;
    out.prefix = std::u16string(text.substr(0, i));
    out.word = std::u16string(text.substr(i, j - i));
    out.suffix = std::u16string(text.substr(j));
    return out;
}
