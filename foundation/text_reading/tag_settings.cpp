/*
 * Keeps the tag settings in the Velbuf store under fixed string keys and builds the byte records
 * that describe a text context. Nothing is cached here: each getter asks the store and each setter
 * writes straight to it. A context is filled by SetContext, stored whole under a key made from its
 * number, and turned into its ANSI form by FromWide.
 */
#include "foundation/text_reading/tag_settings.h"

#include <algorithm>

#include "foundation/text_reading/ansi_text.h"
#include "platform/settings/record_text.h"
#include "platform/settings/velbuf.h"

namespace {

// Number 7 gives the key "TextSelectWithinContext.7"; the number is not checked against a range.
std::string contextKey(int32_t number) {
    return "TextSelectWithinContext." + std::to_string(number);
}

// Writes no closing zero: it relies on the record starting out as zeros and on maxChars being one
// less than the slot.
void putAnsi(TContextRecA& r, size_t offset, size_t maxChars, const std::string& s) {
    const size_t n = std::min(s.size(), maxChars);
    for (size_t i = 0; i < n; ++i) r.bytes[offset + i] = static_cast<uint8_t>(s[i]);
}

}  // namespace

void TContextRecW::SetContext(const std::u16string& find, const std::u16string& notFollowedBy,
                              const std::u16string& pattern, uint8_t mode, int16_t nCharacters,
                              bool checkPattern) {
    SetWide(0, kTextChars, find);
    SetWide(162, kTextChars, notFollowedBy);
    SetWide(324, kPatternChars, pattern);
    // The length counts UTF-16 units and is capped like the text, so 100 units are stored as 80. A
    // length of 0 is what IsEmpty looks for. Offset 352, read by Spare, is not set here.
    Set<int32_t>(348, static_cast<int32_t>(std::min<size_t>(find.size(), kTextChars)));
    Set<int16_t>(354, nCharacters);
    Set<uint8_t>(356, mode);
    Set<uint8_t>(357, checkPattern ? 1 : 0);
}

// Stops at the first zero or at the end of the slot, so a slot without a zero never reads into the
// next field.
std::string TContextRecA::text(size_t offset, size_t slot) const {
    std::string s;
    for (size_t i = 0; i < slot && bytes[offset + i] != 0; ++i) {
        s.push_back(static_cast<char>(bytes[offset + i]));
    }
    return s;
}

TContextRecA TContextRecA::FromWide(const TContextRecW& w, int32_t codepage) {
    TContextRecA a;
    // Without a text to find nothing else is carried over, not even the mode or the character
    // count.
    if (w.FindText().empty()) return a;
    putAnsi(a, 0, 80, Ansi_text::FromWide(w.FindText(), codepage));
    putAnsi(a, 81, 80, Ansi_text::FromWide(w.NotFollowedBy(), codepage));
    putAnsi(a, 162, 10, Ansi_text::FromWide(w.KindsPattern(), codepage));
    a.Set<int32_t>(176, w.FindLength());
    a.Set<int16_t>(180, w.Spare());
    a.Set<int16_t>(182, w.NCharacters());
    a.Set<uint8_t>(184, w.Mode());
    a.Set<uint8_t>(185, w.CheckPattern() ? 1 : 0);
    return a;
}

namespace Tag_settings {

int32_t GetTagsWanted() { return static_cast<int32_t>(Velbuf::GetIntValue("TagsWanted")); }
int32_t GetTagsExcludeWanted() {
    return static_cast<int32_t>(Velbuf::GetIntValue("TagsExcludeWanted"));
}
int32_t GetTagsTranslateWanted() {
    return static_cast<int32_t>(Velbuf::GetIntValue("TagsTranslateWanted"));
}
bool GetTagModified() { return Velbuf::GetIntValue("TagModified") != 0; }
bool GetTagsExcludeModified() { return Velbuf::GetIntValue("TagsExcludeModified") != 0; }
bool GetTagTranslateModified() { return Velbuf::GetIntValue("TagTranslateModified") != 0; }
void SetTagsWanted(int32_t n) { Velbuf::SetIntValue("TagsWanted", n); }
void SetTagsExcludeWanted(int32_t n) { Velbuf::SetIntValue("TagsExcludeWanted", n); }
void SetTagsTranslateWanted(int32_t n) { Velbuf::SetIntValue("TagsTranslateWanted", n); }
void SetTagModified(bool on) { Velbuf::SetIntValue("TagModified", on); }
void SetTagsExcludeModified(bool on) { Velbuf::SetIntValue("TagsExcludeModified", on); }
void SetTagTranslateModified(bool on) { Velbuf::SetIntValue("TagTranslateModified", on); }

bool GetTextSelectingWithin() { return Velbuf::GetIntValue("TextSelectingWithin") != 0; }
void SetTextSelectingWithin(bool on) { Velbuf::SetIntValue("TextSelectingWithin", on); }

void GetTextSelectWithinContext(int32_t number, TContextRecW& rec) {
    Velbuf::GetRecordText(contextKey(number), rec);
}
void SetTextSelectWithinContext(int32_t number, const TContextRecW& rec) {
    Velbuf::SetRecordText(contextKey(number), rec);
}

int32_t GetCutStartOfTextLine() {
    return static_cast<int32_t>(Velbuf::GetIntValue("CutStartOfTextLine"));
}
void SetCutStartOfTextLine(int32_t v) { Velbuf::SetIntValue("CutStartOfTextLine", v); }
int32_t GetIgnoreTagsSpan() { return static_cast<int32_t>(Velbuf::GetIntValue("IgnoreTagsSpan")); }
void SetIgnoreTagsSpan(int32_t n) { Velbuf::SetIntValue("IgnoreTagsSpan", n); }

// Numbers 9, 11 and 21 give 1, 2 and 3. There is no range check: 0 also gives 1, and 40 gives 3.
int32_t SelectWithinTypeFromNumber(int32_t number) {
    if (number <= 10) return 1;
    if (number <= 20) return 2;
    return 3;
}

}  // namespace Tag_settings
