/*
 * Translates between Windows locale ids and ICU names by asking ICU, and finds a language's 8-bit
 * code page from a table held here. AnsiCodePageOfLCID first settles the languages whose page
 * depends on the region or script, then searches the table by primary language.
 */
#include "platform/text/locale_ids.h"

#include <unicode/uloc.h>

namespace Wdef {

std::string LocaleNameOfLCID(int32_t lcid) {
    if (lcid <= 0) return std::string();
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = uloc_getLocaleForLCID(static_cast<uint32_t>(lcid), name, sizeof name, &err);
    // The warning is not a failure to U_FAILURE. It means the name filled the buffer with no room
    // for its terminating zero, and such a name is refused as well.
    if (U_FAILURE(err) || err == U_STRING_NOT_TERMINATED_WARNING || n <= 0) return std::string();
    return std::string(name, static_cast<size_t>(n));
}

int32_t LCIDOfLocaleName(const std::string& name) {
    return static_cast<int32_t>(uloc_getLCID(name.c_str()));
}

namespace {
struct TLanguagePage {
    int32_t primary;
    int32_t codePage;
};
// A page of 0 is a real answer and differs from a missing row, which leads to 1252. Languages
// whose page varies with the sub-language are handled in AnsiCodePageOfLCID before the search, so
// a row for one of them here would have no effect.
constexpr TLanguagePage kPages[] = {
    {0x02, 1251},
    {0x19, 1251},
    {0x22, 1251},
    {0x23, 1251},
    {0x2F, 1251},
    {0x3F, 1251},
    {0x40, 1251},
    {0x44, 1251},
    {0x50, 1251},
    {0x6D, 1251},
    {0x85, 1251},
    {0x05, 1250},
    {0x0E, 1250},
    {0x15, 1250},
    {0x18, 1250},
    {0x1B, 1250},
    {0x1C, 1250},
    {0x24, 1250},
    {0x08, 1253},
    {0x1F, 1254},
    {0x0D, 1255},
    {0x3D, 1255},
    {0x01, 1256},
    {0x20, 1256},
    {0x29, 1256},
    {0x8C, 1256},
    {0x92, 1256},
    {0x25, 1257},
    {0x26, 1257},
    {0x27, 1257},
    {0x2A, 1258},
    {0x1E, 874},
    {0x11, 932},
    {0x12, 949},
    // Written only in Unicode.
    {0x2B, 0},
    {0x37, 0},
    {0x39, 0},
    {0x45, 0},
    {0x46, 0},
    {0x47, 0},
    {0x48, 0},
    {0x49, 0},
    {0x4A, 0},
    {0x4B, 0},
    {0x4C, 0},
    {0x4D, 0},
    {0x4E, 0},
    {0x4F, 0},
    {0x53, 0},
    {0x54, 0},
    {0x5A, 0},
    {0x5B, 0},
    {0x5E, 0},
    {0x61, 0},
    {0x63, 0},
    {0x65, 0},
};
}  // namespace

int32_t AnsiCodePageOfLCID(int32_t lcid) {
    const int32_t primary = PrimaryLanguageOf(lcid);
    // Drops the sort id but keeps the sub-language, so 0x00030404 is compared as 0x0404 and gives
    // 950.
    const int32_t lang = lcid & 0xFFFF;
    if (primary == 0x04)  // Chinese: traditional for Taiwan, Hong Kong and Macao
        return (lang == 0x0404 || lang == 0x0C04 || lang == 0x1404 || lang == 0x7C04) ? 950 : 936;
    if (primary == 0x1A)  // Croatian, Bosnian and Serbian: Cyrillic forms use 1251
        return (lang == 0x0C1A || lang == 0x1C1A || lang == 0x201A || lang == 0x6C1A) ? 1251 : 1250;
    if (primary == 0x43) return lang == 0x0843 ? 1251 : 1254;  // Uzbek
    if (primary == 0x2C) return lang == 0x082C ? 1251 : 1254;  // Azerbaijani
    // 1049 is 0x0419, whose low ten bits are 0x19, so the table gives 1251. 1033 has primary
    // language 0x09, which has no row, and ends at 1252.
    for (const TLanguagePage& p : kPages)
        if (p.primary == primary) return p.codePage;
    return 1252;
}

}  // namespace Wdef
