// The settings the source-text buffer processor reads: the fields of the text
// settings record it uses (docs/formats/text-settings.md), and the values of the settings library
// it reads and writes (conversion options, end-of-header markers, the cluster
// tag, the select-between contexts, the count of cut headers).
//
// Values live in the settings library's store under the keys named in
// buffer_settings.cpp; a context is kept there as its 360 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/text_reading/tag_settings.h"
#include "platform/settings/settings_records.h"

namespace Buffer_settings {

// Offsets of the text settings fields the processor reads; the layout itself is
// TTextSettingsRec's (platform/settings/text_settings.h). Prefer its accessors.
constexpr size_t kSymbolsAtWordEnd = TTextSettingsRec::kSymbolsAtWordEnd;
constexpr size_t kSymbolsAtWordStart = TTextSettingsRec::kSymbolsAtWordStart;
constexpr size_t kLocaleId = TTextSettingsRec::kLocaleId;
constexpr size_t kHyphensSeparateWords = TTextSettingsRec::kHyphensSeparateWords;
constexpr size_t kCodePage = TTextSettingsRec::kCodePage;
constexpr size_t kAllowables = TTextSettingsRec::kAllowedSymbols;
constexpr size_t kAllowableChars = TTextSettingsRec::kAllowedSymbolsChars;
constexpr size_t kLanguageName = TTextSettingsRec::kLanguageName;
constexpr size_t kLanguageNameChars = TTextSettingsRec::kLanguageNameChars;
constexpr size_t kConvert8BitToUnicode = TTextSettingsRec::kConvert8BitToUnicode;
constexpr size_t kNumbersKeepInnerMarks = TTextSettingsRec::kNumbersKeepInnerMarks;

int32_t LocaleIdOf(const TTextSettingsRec& r);
// The code page of 8-bit texts: the record's, else that of its language, else 1252.
int32_t CodePageOf(const TTextSettingsRec& r);
std::u16string LanguageNameOf(const TTextSettingsRec& r);

// The code page the last text read as 8-bit text was decoded in (0 none yet), for the
// programs that tell the user once which one they used.
void NoteEightBitCodePage(int32_t codePage);
int32_t EightBitCodePageUsed();

// Why a text could not be read (an entry over the size cap, a damaged or short zip
// entry), kept for the message the user sees; "" when nothing was noted for the name.
void NoteTextNotRead(const std::u16string& fullName, const std::string& why);
std::string WhyTextNotRead(const std::u16string& fullName);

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
void SetTimesEndOfTextHeaderCut(int32_t n);

// The tag that marks a multi-word unit in a text (such as "<mwu>"); "" none.
std::u16string GetWordListClusterTag();
void SetWordListClusterTag(const std::u16string& tag);

// Selecting texts by contexts 1 to 15.
bool GetTextSelectingBetween();
void SetTextSelectingBetween(bool on);
void GetTextSelectBetweenContext(int32_t number, TContextRecW& rec);
void SetTextSelectBetweenContext(int32_t number, const TContextRecW& rec);

}  // namespace Buffer_settings
