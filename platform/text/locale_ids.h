// Windows locale ids (LCIDs: sort id << 16 | sub-language << 10 | primary language)
// and the ICU locale names they stand for, from ICU's own table of LCIDs
// (1033 "en_US", 2057 "en_GB", 1031 "de_DE", 1049 "ru_RU", 1041 "ja_JP", ...).
#pragma once

#include <cstdint>
#include <string>

namespace Wdef {

constexpr int32_t PrimaryLanguageOf(int32_t lcid) { return lcid & 0x3FF; }
// True when both ids have the same primary language (en-US and en-GB).
constexpr bool SamePrimaryLanguage(int32_t a, int32_t b) {
    return PrimaryLanguageOf(a) == PrimaryLanguageOf(b);
}

// The ICU locale name of an LCID ("en_US"; a sort id gives a keyword, as
// "de_DE@collation=phonebook"); "" for an id ICU does not know.
std::string LocaleNameOfLCID(int32_t lcid);
// The LCID of an ICU locale name; 0 when there is none.
int32_t LCIDOfLocaleName(const std::string& name);

// The 8-bit Windows code page of a language (1252 western, 1251 Cyrillic, 932
// Japanese, 936/950 Chinese, ...); 0 for a language written only in Unicode.
int32_t AnsiCodePageOfLCID(int32_t lcid);

}  // namespace Wdef
