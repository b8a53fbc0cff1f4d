// TVelmorianholder::Capitalised: a word upper-cased in place for the holder's locale.
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstring>
#include <string>

#include "foundation/holder/velmorian_holder.h"
#include "platform/text/code_pages.h"
#include "platform/text/locale_ids.h"

namespace {

// Upper case of one code point at a time, keeping a character whose upper case needs
// another number of units.
std::u16string simpleUpper(const std::u16string& w) {
    std::u16string out;
    out.reserve(w.size());
    for (size_t i = 0; i < w.size();) {
        UChar32 c;
        const size_t start = i;
        U16_NEXT(w.data(), i, w.size(), c);
        const UChar32 u = u_toupper(c);
        if (U16_LENGTH(u) == static_cast<int32_t>(i - start)) {
            char16_t units[2];
            int32_t n = 0;
            U16_APPEND_UNSAFE(units, n, u);
            out.append(units, static_cast<size_t>(n));
        } else {
            out.append(w, start, i - start);
        }
    }
    return out;
}

// The locale's full upper case when it keeps the length, else the simple one.
std::u16string upper(const std::u16string& w, const std::string& locale) {
    std::u16string out(w.size() + 8, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n =
        u_strToUpper(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                     reinterpret_cast<const UChar*>(w.data()), static_cast<int32_t>(w.size()),
                     locale.c_str(), &err);
    if (U_SUCCESS(err) && n == static_cast<int32_t>(w.size())) {
        out.resize(static_cast<size_t>(n));
        return out;
    }
    return simpleUpper(w);
}

}  // namespace

int32_t TVelmorianholder::Capitalised(void* p, bool in_UNicode) const {
    if (!p) return 0;
    const int32_t lcid = static_cast<int32_t>(GetLCID());
    const std::string locale = Wdef::LocaleNameOfLCID(lcid);
    if (in_UNicode) {
        auto* w = static_cast<char16_t*>(p);
        const std::u16string word(w);
        const std::u16string up = upper(word, locale);
        std::memcpy(w, up.data(), up.size() * sizeof(char16_t));
        return static_cast<int32_t>(word.size());
    }
    auto* a = static_cast<char*>(p);
    const size_t n = std::strlen(a);
    int32_t cp = Wdef::AnsiCodePageOfLCID(lcid);
    if (cp == 0) cp = Code_pages::kWindowsLatin1;
    std::string up;
    try {
        const std::u16string word = Code_pages::ToUtf16(cp, a, n).text;
        up = Code_pages::FromUtf16(cp, upper(word, locale));
    } catch (const Code_pages::ECodePageError&) {
        up.clear();
    }
    if (up.size() == n) {
        // A character the code page cannot hold in upper case stays as it was.
        for (size_t i = 0; i < n; ++i) {
            if (up[i] != '?' || a[i] == '?') a[i] = up[i];
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            if (a[i] >= 'a' && a[i] <= 'z') a[i] = static_cast<char>(a[i] - 'a' + 'A');
        }
    }
    return static_cast<int32_t>(n);
}
