// Tree_codepage over ICU converters and the NFC normaliser.
#include "foundation/tree_codepage.h"

#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <stdexcept>
#include <string>

namespace {
// Pairs a primary language id, the low ten bits of an LCID, with its 8-bit Windows code page.
struct TLanguageCodePage {
    uint16_t primaryLanguage;
    uint16_t codepage;
};

// Ids 0x04 and 0x1A are absent because AnsiCodePageOfLCID settles them by sublanguage before it
// scans this table; an id missing from both gets 1252.
constexpr TLanguageCodePage kCodePages[] = {
    {0x01, 1256}, {0x02, 1251}, {0x05, 1250}, {0x08, 1253}, {0x0D, 1255}, {0x0E, 1250},
    {0x11, 932},  {0x12, 949},  {0x15, 1250}, {0x18, 1250}, {0x19, 1251}, {0x1B, 1250},
    {0x1C, 1250}, {0x1E, 874},  {0x1F, 1254}, {0x20, 1256}, {0x22, 1251}, {0x23, 1251},
    {0x24, 1250}, {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2A, 1258},
    {0x2C, 1254}, {0x2F, 1251}, {0x3F, 1251}, {0x40, 1251}, {0x44, 1251}, {0x50, 1251},
};

// Tries the ICU names in order and returns the first converter that opens; the caller must close
// it. Code page 1251, for instance, is tried as windows-1251, cp1251, then ibm-1251. A number ICU
// knows under none of them silently yields windows-1252, so the exception means that even this
// fallback failed to open.
UConverter* openConverter(uint16_t codepage) {
    if (codepage == 0) codepage = Tree_codepage::kSystemCodePage;
    std::string names[4] = {"windows-" + std::to_string(codepage), "cp" + std::to_string(codepage),
                            "ibm-" + std::to_string(codepage), ""};
    // Only the first candidate is replaced for these three, so the cp and ibm spellings stay as
    // fallbacks.
    if (codepage == 65001) names[0] = "UTF-8";
    if (codepage == 28591) names[0] = "ISO-8859-1";
    if (codepage == 20127) names[0] = "US-ASCII";
    for (const std::string& name : names) {
        if (name.empty()) break;
        UErrorCode status = U_ZERO_ERROR;
        UConverter* c = ucnv_open(name.c_str(), &status);
        if (U_SUCCESS(status) && c != nullptr) return c;
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open("windows-1252", &status);
    if (U_FAILURE(status) || c == nullptr) {
        throw std::runtime_error("foundation/tree_codepage.cpp: no 8-bit converter");
    }
    return c;
}
}  // namespace

namespace Tree_codepage {

// Splits the LCID into a ten-bit primary language and a six-bit sublanguage. 0x0419 gives primary
// 0x19 and finds 1251 in the table; 0x0804 gives primary 0x04 with sub 2, hence 936, while 0x0404
// has sub 1, hence 950.
uint16_t AnsiCodePageOfLCID(uint32_t lcid) {
    const uint32_t primary = lcid & 0x3FF;
    const uint32_t sub = (lcid >> 10) & 0x3F;
    if (primary == 0x04) return (sub == 1 || sub == 3 || sub == 5) ? 950 : 936;
    if (primary == 0x1A) return (sub == 3 || sub == 7) ? 1251 : 1250;
    for (const TLanguageCodePage& t : kCodePages) {
        if (t.primaryLanguage == primary) return t.codepage;
    }
    return 1252;
}

struct TCodePageConverter::Rep {
    UConverter* converter = nullptr;
    // The converter is still null here when openConverter threw during construction.
    ~Rep() {
        if (converter != nullptr) ucnv_close(converter);
    }
};

TCodePageConverter::TCodePageConverter(uint16_t codepage)
    : fCodePage(codepage), fRep(std::make_unique<Rep>()) {
    fRep->converter = openConverter(codepage);
    UErrorCode status = U_ZERO_ERROR;
    // Characters the code page cannot express come out of FromU16 as a question mark.
    ucnv_setSubstChars(fRep->converter, "?", 1, &status);
}

// Defined here because the unique_ptr can destroy Rep only where that type is complete.
TCodePageConverter::~TCodePageConverter() = default;

// Decodes bytes and returns composed (NFC) text. A failed conversion gives an empty string, just
// as empty input does.
std::u16string TCodePageConverter::ToU16(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::u16string out(bytes.size() * 2 + 2, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(fRep->converter);
    int32_t n = ucnv_toUChars(fRep->converter, out.data(), static_cast<int32_t>(out.size()),
                              bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    // On overflow ICU returns the full length needed, so one retry with room for the terminator
    // suffices. The status must be cleared first, since ICU functions return at once when handed a
    // failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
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
    // This string aliases the buffer of out without copying, so out must stay unchanged while u is
    // in use.
    const icu::UnicodeString u(false, out.data(), static_cast<int32_t>(out.size()));
    // Text already in NFC is returned as it is; otherwise a pair such as U+0061 U+0301 becomes the
    // single U+00E1 below. A normaliser error falls back to the decoded text.
    if (nfc->isNormalized(u, nstatus) || U_FAILURE(nstatus)) return out;
    nstatus = U_ZERO_ERROR;
    const icu::UnicodeString composed = nfc->normalize(u, nstatus);
    if (U_FAILURE(nstatus)) return out;
    return std::u16string(composed.getBuffer(), static_cast<size_t>(composed.length()));
}

// Encodes without normalising, so decomposed input is converted as given; overflow and failure are
// handled as in ToU16.
std::string TCodePageConverter::FromU16(std::u16string_view text) {
    if (text.empty()) return {};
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

// Opens and closes a converter on each call; for many strings, keeping one TCodePageConverter
// avoids that cost.
std::u16string CodePageToU16(uint16_t codepage, std::string_view bytes) {
    TCodePageConverter c(codepage);
    return c.ToU16(bytes);
}

std::string U16ToCodePage(uint16_t codepage, std::u16string_view text) {
    TCodePageConverter c(codepage);
    return c.FromU16(text);
}

}  // namespace Tree_codepage
