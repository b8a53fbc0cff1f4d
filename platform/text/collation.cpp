#include "platform/text/collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/uset.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/text/locale_ids.h"

struct TIcuCollator::Rep {
    UCollator* tertiary = nullptr;
    UCollator* secondary = nullptr;
    bool asciiLetters = false;  // AsciiLettersAsRoot
    ~Rep() {
        if (tertiary) ucol_close(tertiary);
        if (secondary) ucol_close(secondary);
    }
};

namespace {
int32_t checkedLength(std::u16string_view s) {
    if (s.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("word too long to collate");
    return static_cast<int32_t>(s.size());
}

UCollator* openedCollator(const std::string& locale, UColAttributeValue strength) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status)) {
        if (c) ucol_close(c);
        return nullptr;
    }
    ucol_setStrength(c, strength);
    return c;
}

// A collator of its own for the locale and strength: a copy of one this thread opened
// before (every list opens its own, and opening costs far more than a copy).
UCollator* openCollator(const std::string& locale, UColAttributeValue strength) {
    struct TOpened {
        std::string locale;
        UColAttributeValue strength;
        std::unique_ptr<UCollator, void (*)(UCollator*)> collator;
    };
    thread_local std::vector<TOpened> opened;
    const UCollator* model = nullptr;
    for (const TOpened& o : opened)
        if (o.strength == strength && o.locale == locale) model = o.collator.get();
    if (!model) {
        UCollator* c = openedCollator(locale, strength);
        if (!c) return nullptr;
        opened.push_back({locale, strength, {c, &ucol_close}});
        model = c;
    }
    UErrorCode status = U_ZERO_ERROR;
#if U_ICU_VERSION_MAJOR_NUM >= 71
    UCollator* copy = ucol_clone(model, &status);
#else
    UCollator* copy = ucol_safeClone(model, nullptr, nullptr, &status);
#endif
    if (U_FAILURE(status)) {
        if (copy) ucol_close(copy);
        return openedCollator(locale, strength);
    }
    return copy;
}

bool isAsciiLetter(char32_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }

// Whether a set holds an ASCII letter, or a string holding one.
bool holdsAsciiLetters(const USet* set) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t items = uset_getItemCount(set);
    for (int32_t i = 0; i < items; ++i) {
        UChar32 first = 0, last = 0;
        UChar str[64];
        status = U_ZERO_ERROR;
        const int32_t len = uset_getItem(set, i, &first, &last, str, 64, &status);
        if (U_FAILURE(status)) return true;  // a string too long to look at: assume the worst
        if (len == 0) {
            const bool upper = first <= u'Z' && last >= u'A';
            const bool lower = first <= u'z' && last >= u'a';
            if (upper || lower) return true;
            continue;
        }
        for (int32_t k = 0; k < len; ++k)
            if (isAsciiLetter(str[k])) return true;
    }
    return false;
}

// Whether the locale's collation orders words of ASCII letters as the root collation
// does: no letter tailored (nor any string holding one: a contraction, an expansion),
// and every letter's primary weight shared by its two cases and rising from a to z.
// In the root collation each letter is one collation element and no contraction is
// made only of letters (collation_test checks ICU's tables). Then two such words that
// differ ignoring case are in the order of their case-folded letters at every
// strength: the primary weights decide.
bool checkAsciiLettersAsRoot(const UCollator* model) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USet, void (*)(USet*)> tailored(ucol_getTailoredSet(model, &status),
                                                    &uset_close);
    if (U_FAILURE(status) || !tailored || holdsAsciiLetters(tailored.get())) return false;
    status = U_ZERO_ERROR;
#if U_ICU_VERSION_MAJOR_NUM >= 71
    std::unique_ptr<UCollator, void (*)(UCollator*)> primary(ucol_clone(model, &status),
                                                             &ucol_close);
#else
    std::unique_ptr<UCollator, void (*)(UCollator*)> primary(
        ucol_safeClone(model, nullptr, nullptr, &status), &ucol_close);
#endif
    if (U_FAILURE(status) || !primary) return false;
    ucol_setStrength(primary.get(), UCOL_PRIMARY);
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        const char16_t lower = c, upper = static_cast<char16_t>(c - 0x20);
        const char16_t next = static_cast<char16_t>(c + 1);
        if (ucol_strcoll(primary.get(), &lower, 1, &upper, 1) != UCOL_EQUAL) return false;
        if (c < u'z' && ucol_strcoll(primary.get(), &lower, 1, &next, 1) != UCOL_LESS) return false;
    }
    return true;
}

// checkAsciiLettersAsRoot of a locale, worked out once a thread.
bool asciiLettersAsRoot(const std::string& locale, const UCollator* model) {
    thread_local std::vector<std::pair<std::string, bool>> known;
    for (const auto& [name, same] : known)
        if (name == locale) return same;
    const bool same = checkAsciiLettersAsRoot(model);
    known.emplace_back(locale, same);
    return same;
}

// The order of two words made only of ASCII letters that differ ignoring case (-1 or
// 1): that of their case-folded letters, a word before the longer words it begins. 0
// when a word holds anything else or they are equal ignoring case.
int asciiLetterOrder(std::u16string_view a, std::u16string_view b) {
    int order = 0;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t ca = a[i], cb = b[i];
        if (!isAsciiLetter(ca) || !isAsciiLetter(cb)) return 0;
        if (order == 0 && (ca | 0x20) != (cb | 0x20)) order = (ca | 0x20) < (cb | 0x20) ? -1 : 1;
    }
    for (size_t i = n; i < a.size(); ++i)
        if (!isAsciiLetter(a[i])) return 0;
    for (size_t i = n; i < b.size(); ++i)
        if (!isAsciiLetter(b[i])) return 0;
    if (order == 0 && a.size() != b.size()) order = a.size() < b.size() ? -1 : 1;
    return order;
}
}  // namespace

std::string TIcuCollator::LocaleNameOfLcid(int32_t lcid) {
    return lcid <= 0 ? std::string() : Wdef::LocaleNameOfLCID(lcid);
}

std::string TIcuCollator::SystemLocaleName() {
    for (const char* var : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string name(v);
        name = name.substr(0, name.find_first_of(".@"));  // "en_GB.UTF-8@euro" gives "en_GB"
        if (name == "C" || name == "POSIX") return "root";
        return name.empty() ? "root" : name;
    }
    return "root";
}

TIcuCollator::TIcuCollator(int32_t lcid) : fRep(std::make_unique<Rep>()) {
    // No locale id: the system's collation, or the root collation.
    const std::string name = lcid == kSystemLocale ? SystemLocaleName() : LocaleNameOfLcid(lcid);
    if (name.empty()) return;
    fRep->tertiary = openCollator(name == "root" ? "" : name, UCOL_TERTIARY);
    fRep->secondary = openCollator(name == "root" ? "" : name, UCOL_SECONDARY);
    if (fRep->tertiary && fRep->secondary) {
        fLocaleName = name;
        fRep->asciiLetters = asciiLettersAsRoot(name, fRep->tertiary);
    }
}

TIcuCollator::~TIcuCollator() = default;

bool TIcuCollator::IsValid() const { return !fLocaleName.empty(); }

bool TIcuCollator::AsciiLettersAsRoot() const { return fRep->asciiLetters; }

int TIcuCollator::Compare(std::u16string_view a, std::u16string_view b, bool caseSensitive) const {
    if (!IsValid()) throw std::logic_error("collator used without a locale");
    if (fRep->asciiLetters)
        if (const int r = asciiLetterOrder(a, b); r != 0) return r;
    const UCollationResult r = ucol_strcoll(caseSensitive ? fRep->tertiary : fRep->secondary,
                                            a.data(), checkedLength(a), b.data(), checkedLength(b));
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

void TIcuCollator::AppendSortKey(std::u16string_view w, std::string& out) const {
    if (!IsValid()) throw std::logic_error("collator used without a locale");
    const size_t start = out.size();
    const int32_t len = checkedLength(w);
    int32_t room = 4 * len + 16;
    for (;;) {
        out.resize(start + static_cast<size_t>(room));
        auto* dest = reinterpret_cast<uint8_t*>(out.data() + start);
        const int32_t need = ucol_getSortKey(fRep->tertiary, w.data(), len, dest, room);
        if (need <= 0) throw std::runtime_error("ICU could not make a sort key");
        if (need <= room) {
            out.resize(start + static_cast<size_t>(need));  // the key ends with its 0 byte
            return;
        }
        room = need;
    }
}
