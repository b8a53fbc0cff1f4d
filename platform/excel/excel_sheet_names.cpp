/*
 * Makes worksheet names legal and keeps them distinct within a workbook. LegalSheetName repairs
 * one name on its own; TakeLegalUniqueName then looks up its case-folded form among the names
 * taken and adds a number if it is there. Taking, releasing and looking up all go through the same
 * folding, so they agree on which names are equal.
 */
#include "platform/excel/excel_sheet_names.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "platform/text/utf.h"

namespace {

bool isForbidden(char16_t c) {
    switch (c) {
        case u'[':
        case u']':
        case u':':
        case u'*':
        case u'?':
        case u'/':
        case u'\\':
            return true;
        default:
            return c < 0x20 || c == 0x7F;
    }
}

// Cuts to at most n units, never between the two halves of a pair.
void cutTo(std::u16string& s, size_t n) {
    if (s.size() <= n) return;
    // With n at 31 and a high surrogate as the 31st unit, the cut falls at 30.
    if (n > 0 && IsHighSurrogate(s[n - 1])) --n;
    s.resize(n);
}

void trimApostrophes(std::u16string& s) {
    size_t b = 0;
    while (b < s.size() && s[b] == u'\'') ++b;
    size_t e = s.size();
    while (e > b && s[e - 1] == u'\'') --e;
    s = s.substr(b, e - b);
}

std::u16string folded(std::u16string_view s) {
    if (s.empty()) return {};
    // Full case folding can lengthen text, up to three units for one; the extra unit leaves room
    // for the terminator.
    std::u16string out(s.size() * 3 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), s.data(),
                                    static_cast<int32_t>(s.size()), U_FOLD_CASE_DEFAULT, &status);
    // If folding fails the name stands for itself, and is then compared with regard to case.
    if (U_FAILURE(status)) return std::u16string(s);
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace

namespace Vm_excel {

std::u16string LegalSheetName(std::u16string_view name) {
    std::u16string s;
    s.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (IsHighSurrogate(c) && i + 1 < name.size() && IsLowSurrogate(name[i + 1])) {
            s.push_back(c);
            s.push_back(name[++i]);
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c) || isForbidden(c)) {
            s.push_back(u'_');
        } else {
            s.push_back(c);
        }
    }
    trimApostrophes(s);
    cutTo(s, kMaxSheetNameLength);
    // The cut can bring an inner apostrophe to the end, so the ends are trimmed again; this only
    // shortens the name and keeps it within the limit.
    trimApostrophes(s);
    if (s.empty()) return u"Sheet";
    if (folded(s) == u"history") s += u'_';
    return s;
}

}  // namespace Vm_excel

std::u16string TExcelSheetNames::TakeLegalUniqueName(std::u16string_view name) {
    const std::u16string legal = Vm_excel::LegalSheetName(name);
    const std::u16string key = folded(legal);
    if (fTaken.insert(key).second) return legal;

    // Remembers where the last search for this name stopped, so many sheets of one name do not
    // each try every number from 2.
    int32_t& next = fNextSuffix.try_emplace(key, 2).first->second;
    for (;; ++next) {
        const std::u16string suffix = u" (" + U16(std::to_string(next)) + u")";
        std::u16string candidate = legal;
        // For " (2)", four units long, the name keeps at most 27.
        cutTo(candidate, Vm_excel::kMaxSheetNameLength - suffix.size());
        candidate += suffix;
        // A numbered name may already be taken in its own right: with "A" and "A (2)" present,
        // another "A" becomes "A (3)".
        if (fTaken.insert(folded(candidate)).second) {
            // The return skips the loop's own step, so the stored number is moved on here.
            ++next;
            return candidate;
        }
    }
}

// The stored suffix number stays, so later duplicates go on counting from where they were.
void TExcelSheetNames::Release(std::u16string_view name) { fTaken.erase(folded(name)); }

bool TExcelSheetNames::IsTaken(std::u16string_view name) const {
    return fTaken.count(folded(name)) != 0;
}
