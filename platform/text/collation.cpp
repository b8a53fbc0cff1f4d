#include "platform/text/collation.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/uvernum.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/text/locale_ids.h"

struct TIcuCollator::Rep {
    UCollator* tertiary = nullptr;
    UCollator* secondary = nullptr;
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
    if (fRep->tertiary && fRep->secondary) fLocaleName = name;
}

TIcuCollator::~TIcuCollator() = default;

bool TIcuCollator::IsValid() const { return !fLocaleName.empty(); }

int TIcuCollator::Compare(std::u16string_view a, std::u16string_view b, bool caseSensitive) const {
    if (!IsValid()) throw std::logic_error("collator used without a locale");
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
