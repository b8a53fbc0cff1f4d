/*
 * Wraps the platform's code page and UTF-8 routines; a code page number goes through usable before
 * a conversion uses it.
 */
#include "foundation/text_reading/ansi_text.h"

#include "platform/text/code_pages.h"
#include "platform/text/utf.h"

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

bool IsValidUtf8(std::string_view bytes) { return ::IsValidUtf8(bytes); }

std::u16string Utf8OrCodePage(std::string_view bytes, int32_t codepage) {
    // UTF-8 is tested first, so plain ASCII takes that path; a lone 0xE9 is malformed there and is
    // read in the code page.
    return ::IsValidUtf8(bytes) ? Utf8ToU16(bytes) : ToWide(bytes, codepage);
}

}  // namespace Ansi_text
