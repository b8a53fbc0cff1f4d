// Tree_codepage: the 8-bit code pages of tree words. Converts words between a Windows
// code page number and UTF-16 (precomposed), and gives a locale's 8-bit code page. A
// small local converter over ICU for the trees and their users.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Tree_codepage {

// The 8-bit code page that stands in for the system's (8-bit seeds, code page 0).
constexpr uint16_t kSystemCodePage = 1252;

// The 8-bit code page of a locale id (its primary language, and for Chinese and
// Serbian its sublanguage); 1252 for the rest.
uint16_t AnsiCodePageOfLCID(uint32_t lcid);

// One converter for many words. A code page ICU does not know is taken as 1252.
// Bytes a code page does not define become U+FFFD; characters it lacks become '?'.
class TCodePageConverter {
public:
    explicit TCodePageConverter(uint16_t codepage);
    ~TCodePageConverter();
    TCodePageConverter(const TCodePageConverter&) = delete;
    TCodePageConverter& operator=(const TCodePageConverter&) = delete;

    uint16_t CodePage() const { return fCodePage; }
    // Precomposed (NFC) UTF-16.
    std::u16string ToU16(std::string_view bytes);
    std::string FromU16(std::u16string_view text);

private:
    struct Rep;
    uint16_t fCodePage;
    std::unique_ptr<Rep> fRep;
};

std::u16string CodePageToU16(uint16_t codepage, std::string_view bytes);
std::string U16ToCodePage(uint16_t codepage, std::u16string_view text);

}  // namespace Tree_codepage
