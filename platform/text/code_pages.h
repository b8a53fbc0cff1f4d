// Code pages by their Windows numbers (1252, 1251, 65001 UTF-8, 1200/1201 UTF-16
// LE/BE, 932, 936, ... and every other one ICU has a converter for), converted to
// and from UTF-16 through ICU converters.
// A chunk of text may end inside a multi-byte character: ToUtf16 with atEnd false
// converts up to that character and reports how many bytes it consumed, so that
// the next chunk starts with the cut character and nothing is lost or doubled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Code_pages {

class ECodePageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int32_t kWindowsLatin1 = 1252;
constexpr int32_t kWindowsCyrillic = 1251;
constexpr int32_t kUtf16LE = 1200;
constexpr int32_t kUtf16BE = 1201;
constexpr int32_t kUtf8 = 65001;

// The ICU converter name for a code page; "" when ICU has none.
std::string ConverterName(int32_t codePage);
bool IsKnown(int32_t codePage);

struct TDecoded {
    std::u16string text;
    size_t consumed = 0;  // source bytes that text stands for
};

// Converts n bytes in codePage to UTF-16. Bytes that are no character become
// U+FFFD (or the code page's own substitute). With atEnd false, a character cut
// at the end of the bytes is left out of text and of consumed; with atEnd true it
// becomes U+FFFD. A byte-order mark is kept as U+FEFF.
// Throws ECodePageError for a code page ICU does not know.
TDecoded ToUtf16(int32_t codePage, const void* bytes, size_t n, bool atEnd = true);

// UTF-16 to codePage; a character the code page cannot hold becomes '?'.
// Throws ECodePageError for a code page ICU does not know.
std::string FromUtf16(int32_t codePage, std::u16string_view text);

}  // namespace Code_pages

namespace Unicode_string_conversion {
// The runtime's form: a whole 8-bit string in codePage as UTF-16.
inline std::u16string ConvertedStringToUnicode(std::string_view bytes, int32_t codePage) {
    return Code_pages::ToUtf16(codePage, bytes.data(), bytes.size(), true).text;
}
}  // namespace Unicode_string_conversion
