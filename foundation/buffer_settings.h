// The settings the source-text buffer processor reads: the fields of the text
// settings record it uses (byte offsets), and the values of the settings library
// it reads and writes (conversion options, end-of-header markers, the cluster
// tag, the select-between contexts, the count of cut headers).
//
// Values live in the settings library's store under the keys named in
// buffer_settings.cpp; a context is kept there as its 360 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/tag_settings.h"
#include "platform/settings/settings_records.h"

namespace Buffer_settings {

// Fields of the text settings record (TTextSettingsRec).
constexpr size_t kSymbolsAtWordEnd = 0;       // byte: allowed symbols may end a word
constexpr size_t kSymbolsAtWordStart = 1;     // byte: allowed symbols may begin a word
constexpr size_t kLocaleId = 4;               // int32: the text's LCID
constexpr size_t kHyphensSeparateWords = 45;  // byte
constexpr size_t kCodePage = 46;              // int32: the code page of 8-bit texts
constexpr size_t kAllowables = 50;            // 10 UTF-16 characters (symbols kept in words)
constexpr size_t kAllowableChars = 10;
constexpr size_t kLanguageName = 936;  // 51 UTF-16 characters
constexpr size_t kLanguageNameChars = 51;
constexpr size_t kConvert8BitToUnicode = 1041;   // byte: 8-bit texts are read into UTF-16
constexpr size_t kNumbersKeepInnerMarks = 1043;  // byte: "3.14" and "1,000" stay one number

int32_t LocaleIdOf(const TTextSettingsRec& r);
// The code page of 8-bit texts: the record's, else that of its language, else 1252.
int32_t CodePageOf(const TTextSettingsRec& r);
std::u16string LanguageNameOf(const TTextSettingsRec& r);

// Conversion options: bit 0 convert 8-bit texts to UTF-16 files, bit 1 copy to the
// temporary folder first, bit 2 ask before converting each text.
constexpr int32_t kConvertToUnicode = 1;
constexpr int32_t kConvertCopyToTemp = 2;
constexpr int32_t kConvertAskEachText = 4;
int32_t GetConvertTextFileOptions();
void SetConvertTextFileOptions(int32_t options);

// The end-of-header markers: one or more texts separated by ";".
std::u16string GetEndOfDocHeader();
void SetEndOfDocHeader(const std::u16string& markers);
int32_t GetTimesEndOfTextHeaderCut();
void IncTimesEndOfTextHeaderCut();

// The tag that marks a multi-word unit in a text (such as "<mwu>"); "" none.
std::u16string GetWordListClusterTag();
void SetWordListClusterTag(const std::u16string& tag);

// Selecting texts by contexts 1 to 15.
bool GetTextSelectingBetween();
void SetTextSelectingBetween(bool on);
void GetTextSelectBetweenContext(int32_t number, TContextRecW& rec);
void SetTextSelectBetweenContext(int32_t number, const TContextRecW& rec);

}  // namespace Buffer_settings
