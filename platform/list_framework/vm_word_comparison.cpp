/*
 * Orders words either by case-folded code units or by an ICU collator, chosen in
 * MakeWordComparison. The ordinal Compare and AppendSortKey both draw their units from
 * TFoldedUnits, which keeps pairwise order and key order in step. A change to the folding
 * therefore affects comparisons, keys and FoldedWord together.
 */
#include "platform/list_framework/vm_word_comparison.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <stdexcept>

#include "platform/text/collation.h"

namespace {
// The units of the simple case folding of a word, one at a time, without a copy.
class TFoldedUnits {
public:
    explicit TFoldedUnits(std::u16string_view w) : fWord(w) {}
    bool Next(char16_t& unit) {
        // The second half of a folded surrogate pair goes out before more input is read.
        if (fPending != 0) {
            unit = fPending;
            fPending = 0;
            return true;
        }
        if (fPos >= fWord.size()) return false;
        UChar32 c = fWord[fPos++];
        // ASCII is folded without calling ICU: 'A' (65) gives 97, 'a'.
        if (c < 0x80) {
            unit = static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + 32 : c);
            return true;
        }
        // A lead without a trail after it is not combined; it goes through folding as a single
        // unit.
        if (U16_IS_LEAD(c) && fPos < fWord.size() && U16_IS_TRAIL(fWord[fPos]))
            c = U16_GET_SUPPLEMENTARY(c, fWord[fPos++]);
        const UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        if (f <= 0xFFFF) {
            unit = static_cast<char16_t>(f);
        } else {
            unit = static_cast<char16_t>(U16_LEAD(f));
            fPending = static_cast<char16_t>(U16_TRAIL(f));  // never 0
        }
        return true;
    }

private:
    std::u16string_view fWord;
    size_t fPos = 0;
    char16_t fPending = 0;
};

int compareFolded(std::u16string_view a, std::u16string_view b) {
    TFoldedUnits x(a), y(b);
    char16_t u = 0, v = 0;
    for (;;) {
        const bool hx = x.Next(u), hy = y.Next(v);
        // When one word runs out first it sorts first, so "ab" comes before "abc"; both ending
        // together means equal.
        if (!hx || !hy) return hx == hy ? 0 : (hx ? 1 : -1);
        if (u != v) return u < v ? -1 : 1;
    }
}

int compareUnits(std::u16string_view a, std::u16string_view b) {
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The unit value plus one in the UTF-8 byte pattern: the patterns keep the order of the
// values, none holds a 0 byte, and none is the start of another.
void appendUnitKey(char16_t unit, std::string& out) {
    // Adding one keeps 0 free for the terminator. Unit 0x61 gives the byte 62; unit 0x7F becomes
    // 0x80 and gives C2 80.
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
    TFoldedUnits f(w);
    char16_t u;
    while (f.Next(u)) out.push_back(u);
    return out;
}

int TOrdinalWordComparison::Compare(std::u16string_view a, std::u16string_view b,
                                    bool caseSensitive) const {
    const int r = compareFolded(a, b);
    // Case decides only between words that fold alike: "Word" and "word" tie above, then 'W'
    // (0x57) puts the first one ahead.
    if (r != 0 || !caseSensitive) return r;
    return compareUnits(a, b);
}

void TOrdinalWordComparison::AppendSortKey(std::u16string_view w, std::string& out) const {
    TFoldedUnits f(w);
    char16_t u;
    while (f.Next(u)) appendUnitKey(u, out);
    // The 0 byte is lower than any unit byte, so "a" (62 00) sorts before "ab" (62 63 00), even
    // with another key appended after it.
    out.push_back('\0');
}

TLocaleWordComparison::TLocaleWordComparison(std::unique_ptr<TIcuCollator> collator)
    : fCollator(std::move(collator)) {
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

std::unique_ptr<IWordComparison> MakeWordComparison(int32_t lcid) {
    // A negative id goes straight to the ordinal comparison; 0 and above try ICU first and fall
    // back if the collator is not valid.
    if (lcid >= 0) {
        auto collator = std::make_unique<TIcuCollator>(lcid);
        if (collator->IsValid())
            return std::make_unique<TLocaleWordComparison>(std::move(collator));
    }
    return std::make_unique<TOrdinalWordComparison>();
}
