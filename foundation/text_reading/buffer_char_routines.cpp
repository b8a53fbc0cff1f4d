/*
 * Adjusts the kind words of a text chunk, and in places its characters, so that a word or number
 * carries on across the symbols the caller allows. The passes judge a character by the kinds of
 * its neighbours, leave kinds marked kIgnored as they are and never change the chunk's length.
 * Capitalise works through ICU for UTF-16 and through a cached byte table for 8-bit text. Two
 * string helpers complete a set of allowed symbols and build closing tags.
 */
#include "foundation/text_reading/buffer_char_routines.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <map>

#include "foundation/text_reading/text_buffer_passes.h"
#include "platform/text/char_kind_table.h"
#include "platform/text/char_kinds.h"
#include "platform/text/code_pages.h"
#include "platform/text/locale_ids.h"

using namespace Char_kinds;
using Text_buffer_passes::ClassBits;

namespace {

// The cast through unsigned char keeps a byte above 0x7F from being sign-extended: 0xE9 gives
// 0x00E9, not 0xFFE9.
constexpr char16_t code(char c) { return static_cast<unsigned char>(c); }
constexpr char16_t code(char16_t c) { return c; }

bool isWordChar(uint16_t kind) { return (ClassBits(kind) & (kAlpha | kDigit)) != 0; }
bool isDigitKind(uint16_t kind) { return (ClassBits(kind) & kDigit) != 0; }

bool isNumberMark(char16_t c) {
    return c == u'.' || c == u',' || c == u':' || c == 0x066B || c == 0x066C;
}

bool usesDottedCapitalI(int32_t lcid) {
    const int32_t lang = Wdef::PrimaryLanguageOf(lcid);
    return lang == 0x1F || lang == 0x2C;  // Turkish, Azeri
}

// Maps one code point to one code point, so a letter whose capital is a longer string, such as
// U+00DF, stays as it is.
UChar32 upperOf(UChar32 c, bool dottedI) {
    if (dottedI && c == u'i') return 0x0130;
    return u_toupper(c);
}

// Byte to upper-case byte in a code page (identity where no one-byte capital exists).
using TByteMap = std::array<uint8_t, 256>;

// Starts from the identity and changes a byte only if its capital survives a round trip through
// the code page. In windows-1252, 0xE9 becomes 0xC9, but 0xB5 stays, since its capital U+039C has
// no byte there and a substitute would not decode to it.
TByteMap makeByteMap(int32_t codePage, bool dottedI) {
    TByteMap map;
    for (int b = 0; b < 256; ++b) map[static_cast<size_t>(b)] = static_cast<uint8_t>(b);
    for (int b = 0; b < 256; ++b) {
        const uint8_t byte = static_cast<uint8_t>(b);
        const std::u16string c = Code_pages::ToUtf16(codePage, &byte, 1, true).text;
        if (c.size() != 1 || c[0] == 0xFFFD) continue;
        const UChar32 up = upperOf(c[0], dottedI);
        if (up == c[0] || up > 0xFFFF) continue;
        const std::string back = Code_pages::FromUtf16(codePage, std::u16string(1, char16_t(up)));
        if (back.size() != 1) continue;
        const uint8_t ub = static_cast<uint8_t>(back[0]);
        if (Code_pages::ToUtf16(codePage, &ub, 1, true).text == std::u16string(1, char16_t(up))) {
            map[static_cast<size_t>(b)] = ub;
        }
    }
    return map;
}

// Builds a table once per code page and i rule. The reference stays valid as more tables join,
// because std::map does not move its elements.
const TByteMap& byteMapFor(int32_t codePage, bool dottedI) {
    static std::map<std::pair<int32_t, bool>, TByteMap> cache;
    auto it = cache.find({codePage, dottedI});
    if (it == cache.end())
        it = cache.emplace(std::pair{codePage, dottedI}, makeByteMap(codePage, dottedI)).first;
    return it->second;
}

}  // namespace

namespace Bare_assemb3 {

template <typename CharT>
void HandleMiddleCharsInNumbers(bool keepInnerMarks, CharT* text, uint16_t* kinds, int32_t n) {
    if (!keepInnerMarks) return;
    // The first and last entries lack a neighbour, so a mark at the edge of a chunk is not kept.
    // In "1,,2" neither comma is kept: each has a digit on one side only.
    for (int32_t i = 1; i + 1 < n; ++i) {
        if (isNumberMark(code(text[i])) && !(kinds[i] & kIgnored) && isDigitKind(kinds[i - 1]) &&
            isDigitKind(kinds[i + 1])) {
            kinds[i] = kKeptInNumberKind;
        }
    }
}

namespace {
// The allowed symbols of a chunk: a table of those below 256 (a lookup per character),
// the rest looked for in the string.
template <typename CharT>
class TAllowed {
public:
    // Holds a reference to the string, not a copy, so allowables must outlive this object. The
    // unsigned Unit makes bytes from 0x80 up index entries 128 to 255, so 8-bit text never needs
    // the string search.
    explicit TAllowed(const std::basic_string<CharT>& allowables) : fAll(allowables) {
        for (CharT c : allowables) {
            if (static_cast<Unit>(c) < 256)
                fLow[static_cast<Unit>(c)] = true;
            else
                fAnyHigh = true;
        }
    }
    bool operator()(CharT c) const {
        const auto u = static_cast<Unit>(c);
        if (u < 256) return fLow[u];
        return fAnyHigh && fAll.find(c) != std::basic_string<CharT>::npos;
    }

private:
    using Unit = std::make_unsigned_t<CharT>;
    const std::basic_string<CharT>& fAll;
    std::array<bool, 256> fLow{};
    bool fAnyHigh = false;
};

// The allowed symbol at i (not of a tag or marker) joins the word: kinds before i are
// already those of this pass, kinds after it not yet.
template <typename CharT>
void keepAllowedAt(const CharT* text, uint16_t* kinds, const TAllowed<CharT>& allowed, int32_t i,
                   int32_t n, bool atEnd, bool atStart) {
    // Working left to right makes the two ends differ. With '-' allowed and atEnd, both hyphens of
    // "a--" join, since the second sees the first as a letter already; with atStart only the
    // second of "--a" joins, since the first looks at one that has not joined yet.
    if ((kinds[i] & kIgnored) || !allowed(text[i])) return;
    const bool before = i > 0 && isWordChar(kinds[i - 1]);
    const bool after = i + 1 < n && isWordChar(kinds[i + 1]);
    if ((before && after) || (atEnd && before) || (atStart && after)) kinds[i] = kKeptInWordKind;
}
}  // namespace

template <typename CharT>
void HandleMiddleChars(CharT* text, uint16_t* kinds, const std::basic_string<CharT>& allowables,
                       int32_t n, bool atEnd, bool atStart) {
    if (allowables.empty()) return;
    const TAllowed<CharT> allowed(allowables);
    for (int32_t i = 0; i < n; ++i) keepAllowedAt(text, kinds, allowed, i, n, atEnd, atStart);
}

template <typename CharT>
void HandleMiddleCharsAndMidWordPunctuation(CharT* text, uint16_t* kinds,
                                            const std::basic_string<CharT>& allowables, int32_t n,
                                            bool atEnd, bool atStart) {
    // No early return for empty allowables here: the blanking must still run.
    const TAllowed<CharT> allowed(allowables);
    // The punctuation at i - 1 is blanked once the symbol at i has been handled: one
    // character behind the allowed symbols. Both are rare, so one test a character
    // finds whether either may apply.
    constexpr uint16_t kPunctNotIgnored = kPunct | kIgnored;
    for (int32_t i = 0; i < n; ++i) {
        const bool symbol = allowed(text[i]);
        // kinds[i - 1] got its final value one step ago, so a symbol that has joined its word no
        // longer counts as punctuation and is not blanked.
        const bool punct = i >= 2 && (kinds[i - 1] & kPunctNotIgnored) == kPunct;
        if (!(symbol | punct)) continue;
        if (symbol) keepAllowedAt(text, kinds, allowed, i, n, atEnd, atStart);
        // Tested after keepAllowedAt, because the symbol at i may only now have become a word
        // character: with ' allowed and atStart, "a.'b" turns into "a 'b". Only the text changes;
        // the kind at i - 1 stays punctuation.
        if (punct && isWordChar(kinds[i - 2]) && isWordChar(kinds[i])) {
            text[i - 1] = static_cast<CharT>(' ');
        }
    }
}

template void HandleMiddleCharsInNumbers<char>(bool, char*, uint16_t*, int32_t);
template void HandleMiddleCharsInNumbers<char16_t>(bool, char16_t*, uint16_t*, int32_t);
template void HandleMiddleChars<char>(char*, uint16_t*, const std::string&, int32_t, bool, bool);
template void HandleMiddleChars<char16_t>(char16_t*, uint16_t*, const std::u16string&, int32_t,
                                          bool, bool);
template void HandleMiddleCharsAndMidWordPunctuation<char>(char*, uint16_t*, const std::string&,
                                                           int32_t, bool, bool);
template void HandleMiddleCharsAndMidWordPunctuation<char16_t>(char16_t*, uint16_t*,
                                                               const std::u16string&, int32_t, bool,
                                                               bool);

}  // namespace Bare_assemb3

namespace Wdef {

std::u16string CheckForCurlyApostrophes(const std::u16string& allowables) {
    std::u16string s = allowables;
    const bool straight = s.find(u'\'') != std::u16string::npos;
    const bool curly = s.find(u'\u2019') != std::u16string::npos;
    if (straight && !curly) s.push_back(u'\u2019');
    if (curly && !straight) s.push_back(u'\'');
    return s;
}

}  // namespace Wdef

namespace My_string_functions {

void Capitalise(char16_t* text, uint16_t* kinds, int32_t n, int32_t lcid, int32_t) {
    const bool dottedI = usesDottedCapitalI(lcid);
    for (int32_t i = 0; i < n; ++i) {
        // A surrogate pair is capitalised as one code point, and the extra ++i steps over its
        // trail. U+10428, stored as D801 DC28, becomes U+10400, stored as D801 DC00.
        if (U16_IS_LEAD(text[i]) && i + 1 < n && U16_IS_TRAIL(text[i + 1])) {
            const UChar32 c = U16_GET_SUPPLEMENTARY(text[i], text[i + 1]);
            const UChar32 up = upperOf(c, dottedI);
            if (up != c && up > 0xFFFF) {
                text[i] = U16_LEAD(up);
                text[i + 1] = U16_TRAIL(up);
                if (!(kinds[i] & kIgnored))
                    kinds[i] = kinds[i + 1] = KindOf(static_cast<char32_t>(up));
            }
            ++i;
            continue;
        }
        const UChar32 up = upperOf(text[i], dottedI);
        // A capital beyond 0xFFFF would need two units and lengthen the text, so the letter stays.
        // A surrogate without its partner is left alone too.
        if (up == text[i] || up > 0xFFFF || U16_IS_SURROGATE(text[i])) continue;
        text[i] = static_cast<char16_t>(up);
        if (!(kinds[i] & kIgnored)) kinds[i] = KindOf(static_cast<char32_t>(up));
    }
}

void Capitalise(char* text, uint16_t* kinds, int32_t n, int32_t lcid, int32_t codePage) {
    const TByteMap& map = byteMapFor(codePage, usesDottedCapitalI(lcid));
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        const uint8_t up = map[b];
        // Leaving here keeps the kind of an unchanged byte, including one an earlier pass has set.
        if (up == b) continue;
        text[i] = static_cast<char>(up);
        if (!(kinds[i] & kIgnored)) FillKindsAnsi(codePage, &up, 1, kinds + i);
    }
}

std::u16string SameTagButSwitchedOff(const std::u16string& tag) {
    if (tag.size() < 2 || tag[1] == u'/') return tag;
    return tag.substr(0, 1) + u"/" + tag.substr(1);
}

}  // namespace My_string_functions
