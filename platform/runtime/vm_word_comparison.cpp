/*
 * Orders words in one of two ways behind a common interface: by case-folded UTF-16 units, or by
 * the rules of a locale through a collator. Each way offers a direct comparison and a byte key for
 * sorting. MakeWordComparison chooses between them and falls back to the ordinal way when no valid
 * collator can be had.
 */
#include "platform/runtime/vm_word_comparison.h"

#include <stdexcept>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/text/collation.h"

namespace {
// Folds one code point at a time; the units are appended to out.
void appendFolded(std::u16string_view w, std::u16string& out) {
    size_t i = 0;
    while (i < w.size()) {
        UChar32 c = w[i++];
        // A surrogate pair is joined before folding, since its halves have no case of their own. A
        // lone surrogate passes through as a single unit.
        if (U16_IS_LEAD(c) && i < w.size() && U16_IS_TRAIL(w[i]))
            c = U16_GET_SUPPLEMENTARY(c, w[i++]);
        // Simple folding maps one code point to one, so ß stays ß and does not become ss.
        const UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        if (f <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(f));
        } else {
            out.push_back(static_cast<char16_t>(U16_LEAD(f)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(f)));
        }
    }
}

int compareUnits(std::u16string_view a, std::u16string_view b) {
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The unit value plus one in the UTF-8 byte pattern: the patterns keep the order of the
// values, none holds a 0 byte, and none is the start of another.
void appendUnitKey(char16_t unit, std::string& out) {
    // Adding one keeps 0 free for the end mark: unit 0 becomes byte 01, "a" (0x61) becomes 62, and
    // 0x7F becomes 0x80, written as C2 80.
    const uint32_t v = static_cast<uint32_t>(unit) + 1;
    if (v < 0x80) {
        out.push_back(static_cast<char>(v));
    } else if (v < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (v >> 6)));
        out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
    } else if (v < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (v >> 12)));
        out.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (v & 0x3F)));
    } else {
        // Reached only by unit 0xFFFF, whose value plus one is 0x10000.
        out.append("\xF0\x90\x80\x80");
    }
}
}  // namespace

std::u16string FoldedWord(std::u16string_view w) {
    std::u16string out;
    out.reserve(w.size());
    appendFolded(w, out);
    return out;
}

// Case decides only between words equal after folding: "Walk" and "walk" give 0, or -1 when
// case-sensitive, as W (0x57) is below w (0x77).
int TOrdinalWordComparison::Compare(std::u16string_view a, std::u16string_view b,
                                    bool caseSensitive) const {
    const int r = compareUnits(FoldedWord(a), FoldedWord(b));
    if (r != 0 || !caseSensitive) return r;
    return compareUnits(a, b);
}

// Words that differ only in case get the same key, so the key matches Compare without case
// sensitivity.
void TOrdinalWordComparison::AppendSortKey(std::u16string_view w, std::string& out) const {
    std::u16string folded;
    folded.reserve(w.size());
    appendFolded(w, folded);
    for (char16_t u : folded) appendUnitKey(u, out);
    // The end mark is lower than any unit byte, so "a" (62 00) sorts before "ab" (62 63 00), even
    // when more data follows the key.
    out.push_back('\0');
}

TLocaleWordComparison::TLocaleWordComparison(std::unique_ptr<TIcuCollator> collator)
    : fCollator(std::move(collator)) {
    // Tests the member, because the parameter is already empty after the move.
    if (!fCollator || !fCollator->IsValid())
        throw std::invalid_argument("locale comparison needs a valid collator");
}

TLocaleWordComparison::~TLocaleWordComparison() = default;

int TLocaleWordComparison::Compare(std::u16string_view a, std::u16string_view b,
                                   bool caseSensitive) const {
    return fCollator->Compare(a, b, caseSensitive);
}

void TLocaleWordComparison::AppendSortKey(std::u16string_view w, std::string& out) const {
    fCollator->AppendSortKey(w, out);
}

// An lcid of zero or below skips the collator. Validity is checked here first, so an unsupported
// locale leads to the ordinal comparison and not to the constructor's exception.
std::unique_ptr<IWordComparison> MakeWordComparison(int32_t lcid) {
    if (lcid > 0) {
        auto collator = std::make_unique<TIcuCollator>(lcid);
        if (collator->IsValid()) return std::make_unique<TLocaleWordComparison>(std::move(collator));
    }
    return std::make_unique<TOrdinalWordComparison>();
}
