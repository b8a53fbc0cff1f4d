/*
 * Answers which locale, code page and language name a text settings record implies, and reads and
 * writes the text-reading options kept under fixed names in the Velbuf settings. Each option's
 * getter and setter must use the same key. The 8-bit code page last noted and the reasons texts
 * were not read live only in this process's memory.
 */
#include "foundation/text_reading/buffer_settings.h"

#include <map>

#include "platform/settings/record_text.h"
#include "platform/settings/velbuf.h"
#include "platform/text/code_pages.h"
#include "platform/text/locale_ids.h"

namespace {

// Number 3 gives "TextSelectBetweenContext.3"; the number is not range-checked.
std::string contextKey(int32_t number) {
    return "TextSelectBetweenContext." + std::to_string(number);
}

}  // namespace

namespace Buffer_settings {

int32_t LocaleIdOf(const TTextSettingsRec& r) { return r.LocaleId(); }

// The record's own code page wins if positive and known, then the ANSI page of its language, then
// Windows Latin 1. With an own page of 0 and a language page of 1251, the answer is 1251.
int32_t CodePageOf(const TTextSettingsRec& r) {
    const int32_t own = r.CodePage();
    if (own > 0 && Code_pages::IsKnown(own)) return own;
    const int32_t ofLanguage = Wdef::AnsiCodePageOfLCID(LocaleIdOf(r));
    return ofLanguage > 0 ? ofLanguage : Code_pages::kWindowsLatin1;
}

std::u16string LanguageNameOf(const TTextSettingsRec& r) { return r.LanguageName(); }

namespace {
int32_t gEightBitCodePage = 0;
// Built on first call, so use during static initialisation still finds a constructed map.
std::map<std::u16string, std::string>& notRead() {
    static std::map<std::u16string, std::string> m;
    return m;
}
}  // namespace
void NoteEightBitCodePage(int32_t codePage) { gEightBitCodePage = codePage; }
int32_t EightBitCodePageUsed() { return gEightBitCodePage; }
// A later reason for the same full name replaces the earlier one.
void NoteTextNotRead(const std::u16string& fullName, const std::string& why) {
    notRead()[fullName] = why;
}
// Looks up with find, so asking adds no entry; an empty answer means no reason, or an empty one,
// was noted.
std::string WhyTextNotRead(const std::u16string& fullName) {
    const auto it = notRead().find(fullName);
    return it == notRead().end() ? std::string() : it->second;
}

int32_t GetConvertTextFileOptions() {
    return static_cast<int32_t>(Velbuf::GetIntValue("ConvertTextFileOptions"));
}
void SetConvertTextFileOptions(int32_t options) {
    Velbuf::SetIntValue("ConvertTextFileOptions", options);
}

std::u16string GetEndOfDocHeader() { return Velbuf::Library().GetText("EndOfDocHeader"); }
void SetEndOfDocHeader(const std::u16string& markers) {
    Velbuf::Library().SetText("EndOfDocHeader", markers);
}
int32_t GetTimesEndOfTextHeaderCut() {
    return static_cast<int32_t>(Velbuf::GetIntValue("TimesEndOfTextHeaderCut"));
}
void IncTimesEndOfTextHeaderCut() {
    Velbuf::SetIntValue("TimesEndOfTextHeaderCut",
                        Velbuf::GetIntValue("TimesEndOfTextHeaderCut") + 1);
}
void SetTimesEndOfTextHeaderCut(int32_t n) { Velbuf::SetIntValue("TimesEndOfTextHeaderCut", n); }

std::u16string GetWordListClusterTag() { return Velbuf::Library().GetText("WordListClusterTag"); }
void SetWordListClusterTag(const std::u16string& tag) {
    Velbuf::Library().SetText("WordListClusterTag", tag);
}

// Any nonzero stored value counts as on; the setter stores 1 or 0.
bool GetTextSelectingBetween() { return Velbuf::GetIntValue("TextSelectingBetween") != 0; }
void SetTextSelectingBetween(bool on) { Velbuf::SetIntValue("TextSelectingBetween", on); }

void GetTextSelectBetweenContext(int32_t number, TContextRecW& rec) {
    Velbuf::GetRecordText(contextKey(number), rec);
}
void SetTextSelectBetweenContext(int32_t number, const TContextRecW& rec) {
    Velbuf::SetRecordText(contextKey(number), rec);
}

}  // namespace Buffer_settings
