/*
 * Converts text between UTF-16 and 8-bit code pages, and tests whether bytes are well-formed
 * UTF-8. Both conversions pass the code page through usable first, so they agree on the fallback.
 */
#include "foundation/ansi_text.h"

#include "platform/text/code_pages.h"

namespace {
// Code page 0, and one ICU does not know, stand for windows-1252.
int32_t usable(int32_t codepage) {
    return codepage != 0 && Code_pages::IsKnown(codepage) ? codepage : Code_pages::kWindowsLatin1;
}
}  // namespace

namespace Ansi_text {

std::string FromWide(std::u16string_view text, int32_t codepage) {
    return Code_pages::FromUtf16(usable(codepage), text);
}

std::u16string ToWide(std::string_view text, int32_t codepage) {
    return Code_pages::ToUtf16(usable(codepage), text.data(), text.size()).text;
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
        // C0 and C1 could only begin overlong forms, and bytes above F4 only values past 10FFFF,
        // so neither is accepted as a lead byte.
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
        // A sequence cut off by the end is invalid: for the two bytes E2 82, i + extra is 2, which
        // is not below the size.
        if (i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Refuses overlong forms (E0 80 80 decodes to 0), surrogates (ED A0 80 decodes to D800)
        // and values past 10FFFF.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace Ansi_text
