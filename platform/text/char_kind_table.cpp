/*
 * Character kinds are worked out from ICU properties and handed out one code point or one buffer
 * at a time. Code points below 0x10000 are looked up in a table built on first use, and higher
 * ones are computed on each call. The 8-bit filler decodes each byte value of a code page once,
 * takes its kind from KindOf and keeps the 256 results for later calls.
 */
#include "platform/text/char_kind_table.h"

#include <unicode/uchar.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>

#include "platform/text/char_kinds.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"

namespace Char_kinds {
namespace {

// The bits from ICU. Windows counts symbols (Sm, Sc, Sk, So) as punctuation and
// combining marks as letters; so do we, so that "$5" splits and "é" written as
// e + U+0301 stays one word.
uint16_t computeKind(UChar32 c) {
    if (!u_isdefined(c)) return 0;
    uint16_t k = kDefined;
    const int8_t cat = u_charType(c);
    // The bits add up: "A" gets kDefined, kUpper, kHexDigit and kAlpha, 0x0381 in all, and a tab
    // gets kDefined, kSpace, kControl and kBlank, 0x0268.
    if (u_isupper(c)) k |= kUpper;
    if (u_islower(c)) k |= kLower;
    if (u_isdigit(c)) k |= kDigit;
    if (u_isspace(c)) k |= kSpace;
    if (u_ispunct(c) || cat == U_MATH_SYMBOL || cat == U_CURRENCY_SYMBOL ||
        cat == U_MODIFIER_SYMBOL || cat == U_OTHER_SYMBOL)
        k |= kPunct;
    if (u_iscntrl(c)) k |= kControl;
    if (u_isblank(c)) k |= kBlank;
    if (u_isxdigit(c)) k |= kHexDigit;
    if (u_isalpha(c) || cat == U_NON_SPACING_MARK || cat == U_COMBINING_SPACING_MARK ||
        cat == U_ENCLOSING_MARK)
        k |= kAlpha;
    return k;
}

const std::array<uint16_t, 0x10000>& bmpTable() {
    // The initialization of a local static runs once even if several threads arrive together. The
    // 128 KB array is built on the heap, not on the stack.
    static const auto table = [] {
        auto t = std::make_unique<std::array<uint16_t, 0x10000>>();
        for (UChar32 c = 0; c < 0x10000; ++c) (*t)[c] = IsSurrogate(c) ? kDefined : computeKind(c);
        return t;
    }();
    return *table;
}

}  // namespace

uint16_t KindOf(char32_t c) {
    if (c < 0x10000) return bmpTable()[c];
    // Tested before the cast, since a value from 0x80000000 up would turn negative as a UChar32.
    if (c > 0x10FFFF) return 0;
    return computeKind(static_cast<UChar32>(c));
}

void FillKinds(const char16_t* text, size_t n, uint16_t* kinds) {
    const auto& table = bmpTable();
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = text[i];
        if (u < 0xD800 || u > 0xDFFF) {
            // Any unit outside the surrogate range is a whole code point, so the table answers
            // directly.
            kinds[i] = table[u];
        } else if (u <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            const char32_t c = CodePointOfSurrogates(u, text[i + 1]);
            // For D83D DE00 (U+1F600, a symbol) both units get 0x0210, and the extra ++i steps
            // over the second. A high surrogate in the last place has no partner in the buffer and
            // takes the branch below.
            kinds[i] = kinds[i + 1] = KindOf(c);
            ++i;
        } else {
            kinds[i] = kDefined;
        }
    }
}

void FillKindsAnsi(int32_t codePage, const uint8_t* text, size_t n, uint16_t* kinds) {
    static std::mutex lock;
    static std::map<int32_t, std::array<uint16_t, 256>> tables;
    // Replaced before the lookup, so unknown pages share the table of 1252 instead of each adding
    // one.
    if (!Code_pages::IsKnown(codePage)) codePage = Code_pages::kWindowsLatin1;
    const std::array<uint16_t, 256>* table;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = tables.find(codePage);
        if (it == tables.end()) {
            std::array<uint16_t, 256> t{};
            for (int b = 0; b < 256; ++b) {
                const uint8_t byte = static_cast<uint8_t>(b);
                const std::u16string u = Code_pages::ToUtf16(codePage, &byte, 1).text;
                // A lead byte of a multi-byte page decoded alone gives U+FFFD, hence 0.
                t[b] = (u.size() == 1 && u[0] != 0xFFFD) ? KindOf(u[0]) : 0;
            }
            it = tables.emplace(codePage, t).first;
        }
        // The pointer stays good after the lock is released: a std::map does not move its entries
        // on insertion, and a finished table is not changed or erased.
        table = &it->second;
    }
    for (size_t i = 0; i < n; ++i) kinds[i] = (*table)[text[i]];
}

}  // namespace Char_kinds
