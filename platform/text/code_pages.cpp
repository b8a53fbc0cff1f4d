/*
 * Windows code page numbers are turned into ICU converter names, and text is converted to and from
 * UTF-16 with the converters opened for them. Both conversions get their converter from mustOpen,
 * which keeps a list per thread and throws for a page that cannot be opened. IsKnown and
 * ConverterName open a converter of their own and close it again, leaving that list alone.
 */
#include "platform/text/code_pages.h"

#include <unicode/ucnv.h>

#include <memory>
#include <utility>
#include <vector>

namespace Code_pages {
namespace {

struct TNamed {
    int32_t codePage;
    const char* name;
};
// Windows numbers whose ICU name is not "windows-N", "cpN" or "ibm-N".
constexpr TNamed kNames[] = {
    {1200, "UTF-16LE"},     {1201, "UTF-16BE"},     {12000, "UTF-32LE"},   {12001, "UTF-32BE"},
    {65000, "UTF-7"},       {65001, "UTF-8"},       {20127, "US-ASCII"},   {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"}, {20866, "KOI8-R"},     {21866, "KOI8-U"},
    {932, "windows-31j"},   {936, "windows-936"},   {949, "windows-949"},  {950, "windows-950"},
    {50220, "ISO-2022-JP"}, {51932, "EUC-JP"},      {51949, "EUC-KR"},     {54936, "GB18030"},
    {10000, "macintosh"},   {20932, "EUC-JP"},      {52936, "HZ-GB-2312"},
};

struct TConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using TConverter = std::unique_ptr<UConverter, TConverterCloser>;

TConverter tryOpen(const std::string& name) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open(name.c_str(), &err);
    // U_FAILURE is false for ICU's warnings, so a converter opened with a warning is still used.
    if (U_FAILURE(err)) {
        if (c != nullptr) ucnv_close(c);
        return nullptr;
    }
    return TConverter(c);
}

TConverter openFor(int32_t codePage, std::string* nameOut = nullptr) {
    std::string candidates[3];
    size_t count = 0;
    for (const TNamed& n : kNames)
        if (n.codePage == codePage) candidates[count++] = n.name;
    // Only pages missing from kNames are tried by pattern: 437 tries "windows-437", "cp437" and
    // "ibm-437", and the first that opens wins. Zero and negative numbers yield no candidate and
    // so a null result.
    if (count == 0 && codePage > 0) {
        const std::string num = std::to_string(codePage);
        candidates[0] = "windows-" + num;
        candidates[1] = "cp" + num;
        candidates[2] = "ibm-" + num;
        count = 3;
    }
    for (size_t i = 0; i < count; ++i)
        if (TConverter c = tryOpen(candidates[i])) {
            if (nameOut != nullptr) *nameOut = candidates[i];
            return c;
        }
    return nullptr;
}

// Opening a converter costs far more than a short conversion (a word of a list): each
// thread keeps the converters it opened, reset before every use.
UConverter* mustOpen(int32_t codePage) {
    // The list owns the converters, so callers must not close the pointer they get. It stays valid
    // when the vector grows, because only the unique_ptr moves and not the converter. Being per
    // thread, the list needs no lock.
    thread_local std::vector<std::pair<int32_t, TConverter>> open;
    for (auto& [page, c] : open)
        if (page == codePage) {
            // The reset drops a partial character left by an earlier call, so a caller that
            // converts in chunks has to pass the cut bytes again.
            ucnv_reset(c.get());
            return c.get();
        }
    TConverter c = openFor(codePage);
    if (!c) throw ECodePageError("unknown code page " + std::to_string(codePage));
    open.emplace_back(codePage, std::move(c));
    return open.back().second.get();
}

}  // namespace

std::string ConverterName(int32_t codePage) {
    std::string name;
    openFor(codePage, &name);
    return name;
}

bool IsKnown(int32_t codePage) { return static_cast<bool>(openFor(codePage)); }

TDecoded ToUtf16(int32_t codePage, const void* bytes, size_t n, bool atEnd) {
    UConverter* cnv = mustOpen(codePage);
    TDecoded out;
    // Each byte gives at most two UTF-16 units (a four-byte sequence gives two).
    out.text.resize(n * 2 + 2);
    // ICU advances src and dst as it converts; the distance each has moved gives the lengths
    // below.
    const char* src = static_cast<const char*>(bytes);
    const char* srcEnd = src + n;
    UChar* dst = reinterpret_cast<UChar*>(out.text.data());
    UChar* dstEnd = dst + out.text.size();
    UErrorCode err = U_ZERO_ERROR;
    ucnv_toUnicode(cnv, &dst, dstEnd, &src, srcEnd, nullptr, atEnd, &err);
    if (U_FAILURE(err)) throw ECodePageError(std::string("conversion failed: ") + u_errorName(err));
    out.text.resize(static_cast<size_t>(dst - reinterpret_cast<UChar*>(out.text.data())));
    size_t pending = 0;
    if (!atEnd) {
        err = U_ZERO_ERROR;
        // ICU takes in the bytes of a cut character and holds them, so src alone counts too many.
        // For the UTF-8 bytes 41 C3 with atEnd false, src moves 2 and 1 is pending: text is "A",
        // consumed is 1, and the next chunk must begin with C3.
        const int32_t p = ucnv_toUCountPending(cnv, &err);
        if (U_SUCCESS(err) && p > 0) pending = static_cast<size_t>(p);
    }
    out.consumed = static_cast<size_t>(src - static_cast<const char*>(bytes)) - pending;
    return out;
}

std::string FromUtf16(int32_t codePage, std::u16string_view text) {
    UConverter* cnv = mustOpen(codePage);
    UErrorCode err = U_ZERO_ERROR;
    // The setting stays on the cached converter but affects only conversion from UTF-16, so
    // ToUtf16 on the same thread is not changed by it.
    ucnv_setSubstChars(cnv, "?", 1, &err);
    err = U_ZERO_ERROR;  // a code page without '?' keeps its own substitute
    // Sized for the converter's largest output per UTF-16 unit: three units at one byte each
    // reserve 3 * 1 + 8 = 11 bytes, cut to the real length at the end.
    std::string out(text.size() * static_cast<size_t>(ucnv_getMaxCharSize(cnv)) + 8, '\0');
    char* dst = out.data();
    const UChar* src = reinterpret_cast<const UChar*>(text.data());
    // The flush argument is true because text is complete: a lone high surrogate at its end is
    // dealt with now, not held for a later call.
    ucnv_fromUnicode(cnv, &dst, out.data() + out.size(), &src, src + text.size(), nullptr, true,
                     &err);
    if (U_FAILURE(err)) throw ECodePageError(std::string("conversion failed: ") + u_errorName(err));
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

}  // namespace Code_pages
