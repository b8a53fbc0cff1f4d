#include "foundation/ansi_text.h"

#include <unicode/ucnv.h>

#include <memory>
#include <string>

namespace {

struct TConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using TConverter = std::unique_ptr<UConverter, TConverterCloser>;

TConverter openConverter(int32_t codepage) {
    UErrorCode status = U_ZERO_ERROR;
    std::string name;
    if (codepage == 0) {
        name = "windows-1252";
    } else if (codepage == 65001) {
        name = "UTF-8";
    } else if (codepage == 874 || (codepage >= 1250 && codepage <= 1258)) {
        name = "windows-" + std::to_string(codepage);
    } else {
        name = "cp" + std::to_string(codepage);
    }
    TConverter c(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status) || !c) {
        status = U_ZERO_ERROR;
        c.reset(ucnv_open("windows-1252", &status));
    }
    if (c) {
        status = U_ZERO_ERROR;
        ucnv_setSubstChars(c.get(), "?", 1, &status);
    }
    return c;
}

}  // namespace

namespace Ansi_text {

std::string FromWide(std::u16string_view text, int32_t codepage) {
    if (text.empty()) return {};
    TConverter c = openConverter(codepage);
    std::string out(text.size() * 4 + 4, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = c ? ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()),
                                          reinterpret_cast<const UChar*>(text.data()),
                                          static_cast<int32_t>(text.size()), &status)
                        : 0;
    if (!c || U_FAILURE(status)) {
        std::string plain;
        for (char16_t ch : text) plain.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
        return plain;
    }
    out.resize(static_cast<size_t>(n));
    return out;
}

std::u16string ToWide(std::string_view text, int32_t codepage) {
    if (text.empty()) return {};
    TConverter c = openConverter(codepage);
    std::u16string out(text.size() * 2 + 2, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = c ? ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()),
                                        static_cast<int32_t>(out.size()), text.data(),
                                        static_cast<int32_t>(text.size()), &status)
                        : 0;
    if (!c || U_FAILURE(status)) {
        std::u16string plain;
        for (char ch : text) plain.push_back(static_cast<unsigned char>(ch));
        return plain;
    }
    out.resize(static_cast<size_t>(n));
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        size_t extra;
        uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace Ansi_text
