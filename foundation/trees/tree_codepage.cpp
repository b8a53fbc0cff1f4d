// Tree_codepage over ICU converters and the NFC normaliser.
#include "foundation/trees/tree_codepage.h"

#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <stdexcept>
#include <string>

#include "platform/text/code_pages.h"
#include "platform/text/locale_ids.h"

namespace {
// Converts words between 8-bit code pages and UTF-16 through an ICU converter that
// TCodePageConverter owns. Code page 0 means kSystemCodePage, and a page without a usable
// converter falls back to windows-1252; if that cannot be opened either, construction throws. Both
// directions try a roomy buffer first and repeat the conversion once if it was too small. A failed
// conversion gives an empty string, just as empty input does.
UConverter* openConverter(uint16_t codepage) {
    if (codepage == 0) codepage = Tree_codepage::kSystemCodePage;
    const std::string name = Code_pages::ConverterName(codepage);
    if (!name.empty()) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* c = ucnv_open(name.c_str(), &status);
        if (U_SUCCESS(status) && c != nullptr) return c;
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open("windows-1252", &status);
    if (U_FAILURE(status) || c == nullptr) {
        throw std::runtime_error("foundation/trees/tree_codepage.cpp: no 8-bit converter");
    }
    return c;
}
}  // namespace

namespace Tree_codepage {

// A result of 0 or less from the locale table is taken as no 8-bit page and becomes 1252.
uint16_t AnsiCodePageOfLCID(uint32_t lcid) {
    const int32_t cp = Wdef::AnsiCodePageOfLCID(static_cast<int32_t>(lcid));
    return cp > 0 ? static_cast<uint16_t>(cp) : kSystemCodePage;
}

struct TCodePageConverter::Rep {
    UConverter* converter = nullptr;
    // The converter is still null when openConverter throws, since Rep is made before the
    // constructor's body runs.
    ~Rep() {
        if (converter != nullptr) ucnv_close(converter);
    }
};

TCodePageConverter::TCodePageConverter(uint16_t codepage)
    : fCodePage(codepage), fRep(std::make_unique<Rep>()) {
    // CodePage() goes on reporting the number asked for, even when the converter opened here is
    // the fallback.
    fRep->converter = openConverter(codepage);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(fRep->converter, "?", 1, &status);
}

// Defined here because unique_ptr needs the complete Rep to delete it, and the header only
// declares it.
TCodePageConverter::~TCodePageConverter() = default;

std::u16string TCodePageConverter::ToU16(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::u16string out(bytes.size() * 2 + 2, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(fRep->converter);
    int32_t n = ucnv_toUChars(fRep->converter, out.data(), static_cast<int32_t>(out.size()),
                              bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // On overflow ICU returns the full length needed, so the second try has exactly enough
        // room, with one unit for the terminating zero.
        out.assign(static_cast<size_t>(n) + 1, u'\0');
        status = U_ZERO_ERROR;
        n = ucnv_toUChars(fRep->converter, out.data(), static_cast<int32_t>(out.size()),
                          bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<size_t>(n));
    UErrorCode nstatus = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(nstatus);
    if (U_FAILURE(nstatus)) return out;
    // Wraps the characters of out without copying them, so out must not change while u is in use.
    const icu::UnicodeString u(false, out.data(), static_cast<int32_t>(out.size()));
    if (nfc->isNormalized(u, nstatus) || U_FAILURE(nstatus)) return out;
    nstatus = U_ZERO_ERROR;
    // Joins a letter and its combining mark, for example U+0065 U+0301 into U+00E9, so that a word
    // has one spelling for comparison.
    const icu::UnicodeString composed = nfc->normalize(u, nstatus);
    if (U_FAILURE(nstatus)) return out;
    return std::u16string(composed.getBuffer(), static_cast<size_t>(composed.length()));
}

std::string TCodePageConverter::FromU16(std::u16string_view text) {
    if (text.empty()) return {};
    // Four bytes for each UTF-16 unit plus four: 3 units start with 16 bytes.
    std::string out(text.size() * 4 + 4, '\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(fRep->converter);
    int32_t n = ucnv_fromUChars(fRep->converter, out.data(), static_cast<int32_t>(out.size()),
                                text.data(), static_cast<int32_t>(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<size_t>(n) + 1, '\0');
        status = U_ZERO_ERROR;
        n = ucnv_fromUChars(fRep->converter, out.data(), static_cast<int32_t>(out.size()),
                            text.data(), static_cast<int32_t>(text.size()), &status);
    }
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<size_t>(n));
    return out;
}

// Opens and closes a converter on each call; for many words keep one TCodePageConverter.
std::u16string CodePageToU16(uint16_t codepage, std::string_view bytes) {
    TCodePageConverter c(codepage);
    return c.ToU16(bytes);
}

std::string U16ToCodePage(uint16_t codepage, std::u16string_view text) {
    TCodePageConverter c(codepage);
    return c.FromU16(text);
}

}  // namespace Tree_codepage
