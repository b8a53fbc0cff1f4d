/*
 * Replaces HTML entities in a zero-terminated UTF-16 buffer by the characters they stand for,
 * writing over the same buffer. One scan from left to right works out "&#" sequences as numbers
 * and looks other "&" sequences up by name in an entity list. Such a list is filled from lines of
 * text, either the built-in defaults or a user's file. One program-wide list sits behind
 * globalList(); creating it or loading a user file puts a new object in its place, so a pointer
 * got earlier from GlobalEntityList must not be kept across those calls.
 */
#include "foundation/text_reading/entity_list.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "platform/text/utf.h"

namespace {

constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr char kUserEntityFile[] = "html_entities.txt";

std::unique_ptr<TEntityRecList>& globalList() {
    static std::unique_ptr<TEntityRecList> list;
    return list;
}

bool isDecimal(const std::u16string& s) {
    if (s.empty()) return false;
    for (char16_t c : s) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Reads b.size() units from a with no bound of its own, so the caller must know that a is at least
// that long; findEntity compares the lengths first.
bool sameIgnoringCase(const char16_t* a, const std::u16string& b) {
    for (size_t i = 0; i < b.size(); ++i) {
        if (u_foldCase(a[i], U_FOLD_CASE_DEFAULT) != u_foldCase(b[i], U_FOLD_CASE_DEFAULT)) {
            return false;
        }
    }
    return true;
}

// "&#" at text[i]: the value and the length of the whole sequence, or 0.
size_t numericEntity(const char16_t* text, size_t i, size_t n, uint32_t& value) {
    size_t j = i + 2;
    const bool hex = j < n && (text[j] == u'x' || text[j] == u'X');
    if (hex) ++j;
    const size_t digits = j;
    uint32_t v = 0;
    bool tooLarge = false;
    for (; j < n; ++j) {
        const int d =
            hex ? hexValue(text[j]) : (text[j] >= u'0' && text[j] <= u'9' ? text[j] - u'0' : -1);
        if (d < 0) break;
        v = v * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        // Holding v at one past the last code point keeps a long run of digits from wrapping round
        // in 32 bits to a value that looks valid.
        if (v > kLastCodePoint) {
            tooLarge = true;
            v = kLastCodePoint + 1;
        }
    }
    if (j == digits || tooLarge) return 0;  // no number, or no character
    if (j < n && text[j] == u';') ++j;
    value = v;
    // Code 0 is refused because a zero put into the buffer would end the text there.
    return value == 0 ? 0 : j - i;
}

// The length of the sequence from the "&" at text[i] up to and including the
// first blank or ";" (or up to the end); 0 when it is longer than any name.
size_t namedEntityLength(const char16_t* text, size_t i, size_t n, size_t longest) {
    if (longest == 0) return 0;
    const size_t stop = std::min(n, i + longest);
    size_t t = i + 1;
    while (t < stop && text[t] != u' ' && text[t] != u';') ++t;
    // With a longest name of 5, "&gt; x" stops at the ";" and gives 4. The end mark counts as part
    // of the name, so "&gt" followed by a blank does not match "&gt;".
    if (t < stop) return t + 1 - i;
    return stop == n ? n - i : 0;
}

int32_t findEntity(const char16_t* at, size_t len, const TEntityRecList& entities) {
    for (int32_t k = 0; k < entities.Count(); ++k) {
        const TEntity_rec& e = entities.Get(k);
        if (e.human.size() == len && sameIgnoringCase(at, e.human)) return k;
    }
    return -1;
}

}  // namespace

bool TEntityRecList::LoadedFromFile(const std::string& filename) {
    // The old entities are gone even when the read then fails.
    Clear();
    return TSimpleUserTextFileReader::LoadedFromFile(filename);
}

void TEntityRecList::LoadUpDefaults() {
    AddIfFormatOK(u"&gt; 62");
    AddIfFormatOK(u"&lt; 60");
    AddIfFormatOK(u"&ast; 42");
}

void TEntityRecList::AddDefaultsNotNamed() {
    TEntityRecList defaults;
    defaults.LoadUpDefaults();
    for (int32_t k = 0; k < defaults.Count(); ++k) {
        const std::u16string& name = defaults.Get(k).human;
        if (findEntity(name.data(), name.size(), *this) < 0)
            fItems.push_back(std::make_unique<TEntityRecHolder>(defaults.Get(k)));
    }
}

void TEntityRecList::AddIfFormatOK(const std::u16string& s) {
    if (s.empty() || s[0] != u'&') return;
    size_t sep = s.find(u'\t');
    if (sep == std::u16string::npos || sep == 0) sep = s.find(u' ');
    if (sep == std::u16string::npos || sep == 0) return;
    TEntity_rec r;
    r.human = s.substr(0, sep);
    r.len = static_cast<int32_t>(r.human.size());
    size_t a = sep + 1;
    size_t b = s.size();
    while (a < b && s[a] <= u' ') ++a;
    while (b > a && s[b - 1] <= u' ') --b;
    const std::u16string value = s.substr(a, b - a);
    if (isDecimal(value)) {
        uint32_t v = 0;
        // The mask keeps v from overflowing on long numbers and does not disturb the low 16 bits,
        // so the result is the number modulo 65536: "65601" gives 65.
        for (char16_t c : value) v = (v * 10 + static_cast<uint32_t>(c - u'0')) & 0xFFFFFF;
        r.char_num = static_cast<uint16_t>(v & 0xFFFF);
    } else if (!value.empty()) {
        r.char_num = value[0];
    }
    if (r.human.size() > fLongestName) fLongestName = r.human.size();
    fItems.push_back(std::make_unique<TEntityRecHolder>(std::move(r)));
}

namespace Text_helpers {

int32_t TranslateHTMLEntities(char16_t* text, const TEntityRecList& entities) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    // A "&" that is the last character is cut off, so "a&" becomes "a".
    if (n > 0 && text[n - 1] == u'&') --n;
    // out never passes i, as no replacement is longer than the sequence it replaces; that is what
    // makes translating in place possible. Replaced text is not scanned again: "&#38;gt;" becomes
    // "&gt;" and stays so.
    size_t out = 0;
    size_t i = 0;
    while (i < n) {
        const char16_t c = text[i];
        if (c != u'&') {
            text[out++] = c;
            ++i;
            continue;
        }
        if (i + 1 < n && text[i + 1] == u'#') {
            uint32_t v = 0;
            if (const size_t len = numericEntity(text, i, n, v)) {
                if (v > 0xFFFF) {  // a surrogate pair; the sequence is longer than two units
                    // For 0x1F600 the offset is 0xF600, which gives the pair 0xD83D, 0xDE00.
                    text[out++] = static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
                    text[out++] = static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
                } else {
                    text[out++] = static_cast<char16_t>(v);
                }
                i += len;
                continue;
            }
        } else if (const size_t len = namedEntityLength(text, i, n, entities.LongestName())) {
            const int32_t k = findEntity(text + i, len, entities);
            if (k >= 0) {
                text[out++] = static_cast<char16_t>(entities.Get(k).char_num);
                i += len;
                continue;
            }
        }
        text[out++] = c;
        ++i;
    }
    text[out] = 0;
    return static_cast<int32_t>(out);
}

int32_t TranslateHTMLEntities(char16_t* text) {
    // An empty list has a longest name of 0, so names are left alone while "&#" numbers are still
    // translated.
    static const TEntityRecList empty;
    const TEntityRecList* list = globalList() ? globalList().get() : &empty;
    return TranslateHTMLEntities(text, *list);
}

TEntityRecList* GlobalEntityList() { return globalList().get(); }

void CreateGlobalEntityList() {
    // This drops entities loaded from a user's file, so LoadUserEntityFile has to come after it.
    globalList() = std::make_unique<TEntityRecList>();
    globalList()->LoadUpDefaults();
}

void FreeGlobalEntityList() { globalList().reset(); }

void LoadUserEntityFile(const std::u16string& folder) {
    static std::u16string tried;
    static bool triedOnce = false;
    if (triedOnce && tried == folder) return;
    // Noted before the read, so a folder whose file is absent or empty is not tried again until
    // another folder has been asked for.
    triedOnce = true;
    tried = folder;
    if (folder.empty()) return;
    std::string path = U16ToUtf8(folder);
    if (path.back() != '/') path.push_back('/');
    // The new list is built apart and swapped in at the end, so a failure leaves the current one
    // in use.
    auto user = std::make_unique<TEntityRecList>();
    if (!user->LoadedFromFile(path + kUserEntityFile) || user->Count() == 0) return;
    user->AddDefaultsNotNamed();
    globalList() = std::move(user);
}

}  // namespace Text_helpers
