// TTextSettingsRec: the text settings record (3028 bytes), the one place that says where
// each of its fields lies. Results files, word-list files and the key-words settings (its
// first 1040 bytes, the language part) store it whole, so the layout is a file format:
// docs/formats/text-settings.md. Units read and write fields only through the accessors
// below; bytes no field names are reserved and carried unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings/byte_record.h"

// Where a field's offset comes from: fixed by the stored files we read, or chosen here
// inside a reserved stretch.
enum class TTextSettingsFieldOrigin : uint8_t { Fixed, Ours };

// One field of the layout table (offset and width in bytes).
struct TTextSettingsField {
    const char* name;
    size_t offset;
    size_t width;
    TTextSettingsFieldOrigin origin;
};

struct TTextSettingsRec : TByteRecord<3028> {
    // ---- parts ----
    static constexpr size_t kLanguagePartSize = 1040;  // bytes 0..1039
    static constexpr size_t kDisplayPartOffset = 330;  // 330..533: font size and name
    static constexpr size_t kDisplayPartSize = 204;

    // ---- the language part ----
    static constexpr size_t kSymbolsAtWordEnd = 0;       // byte: allowed symbols may end a word
    static constexpr size_t kSymbolsAtWordStart = 1;     // byte: allowed symbols may begin a word
    static constexpr size_t kSavedMark = 2;              // byte: 1 once stored in a file
    static constexpr size_t kLocaleId = 4;               // int32: the text's LCID
    static constexpr size_t kNumbersIncluded = 32;       // byte: words with digits stay words
    static constexpr size_t kHyphensSeparateWords = 45;  // byte
    static constexpr size_t kCodePage = 46;              // int32: code page of 8-bit texts
    // Symbols treated as letters: 10 UTF-16 units, zero-filled when fewer.
    static constexpr size_t kAllowedSymbols = 50;
    static constexpr size_t kAllowedSymbolsChars = 10;
    static constexpr size_t kFontSize = 331;  // byte: points
    // The font name: 101 UTF-16 units to the end of the display part, zero-filled.
    static constexpr size_t kFontName = 332;
    static constexpr size_t kFontNameChars = 101;
    // The language name: 51 UTF-16 units, zero-filled when shorter.
    static constexpr size_t kLanguageName = 936;
    static constexpr size_t kLanguageNameChars = 51;

    // ---- after the language part ----
    // Byte: tags are handled; the key-word comparison also takes it as its affix switch.
    static constexpr size_t kTagHandling = 1040;
    static constexpr size_t kConvert8BitToUnicode = 1041;   // byte: 8-bit texts read as UTF-16
    static constexpr size_t kNumbersKeepInnerMarks = 1043;  // byte: "3.14", "1,000" stay whole
    // Ignore (unwanted) tags: 6 switch-on characters from byte 1048, then the 6 matching
    // switch-off characters from byte 1060 (UTF-16 each); a pair ends at a zero switch-on.
    static constexpr size_t kIgnoreTagPairs = 6;
    static constexpr size_t kIgnoreTagOnOffset = 1048;
    static constexpr size_t kIgnoreTagOffOffset = 1060;
    // Text markers 14 to 21: 8 slots of 204 bytes from byte 1072, each 100 UTF-16
    // characters of marker text (zero-filled) with the auto flag at byte 201.
    static constexpr size_t kTextMarkerCount = 8;
    static constexpr size_t kTextMarkersOffset = 1072;
    static constexpr size_t kTextMarkerSize = 204;
    static constexpr size_t kTextMarkerChars = 100;
    static constexpr size_t kTextMarkerAutoByte = 201;
    static constexpr size_t kTextLimit = 2704;   // int32: most texts a type may be in; <= 0 none
    static constexpr size_t kTagDisplay = 2708;  // byte: 0 hidden .. 3 words hidden
    static constexpr size_t kQuindleTagHandling = 2709;    // byte: the concordance's tag handling
    static constexpr size_t kWordListTagTreatment = 2710;  // byte: 0 to 3
    // Five int32 ignore-tag settings; the first is the ignore-tag mode (0 blank, 1-3 mark).
    static constexpr size_t kIgnoreTagSettings = 2712;
    static constexpr size_t kIgnoreTagSettingsCount = 5;
    // The end-of-header marker: 49 UTF-16 units and a zero.

    // Every field with its offset and width, in offset order.
    static constexpr size_t kFieldCount = 22;
    static const std::array<TTextSettingsField, kFieldCount>& Fields();

    bool SymbolsAtWordEnd() const { return flag(kSymbolsAtWordEnd); }
    void SetSymbolsAtWordEnd(bool on) { setFlag(kSymbolsAtWordEnd, on); }
    bool SymbolsAtWordStart() const { return flag(kSymbolsAtWordStart); }
    void SetSymbolsAtWordStart(bool on) { setFlag(kSymbolsAtWordStart, on); }
    bool Saved() const { return flag(kSavedMark); }
    void MarkSaved() { setFlag(kSavedMark, true); }
    int32_t LocaleId() const { return Get<int32_t>(kLocaleId); }
    void SetLocaleId(int32_t lcid) { Set<int32_t>(kLocaleId, lcid); }
    bool NumbersIncluded() const { return flag(kNumbersIncluded); }
    void SetNumbersIncluded(bool on) { setFlag(kNumbersIncluded, on); }
    bool HyphensSeparateWords() const { return flag(kHyphensSeparateWords); }
    void SetHyphensSeparateWords(bool on) { setFlag(kHyphensSeparateWords, on); }
    int32_t CodePage() const { return Get<int32_t>(kCodePage); }
    void SetCodePage(int32_t cp) { Set<int32_t>(kCodePage, cp); }
    std::u16string AllowedSymbols() const { return GetWide(kAllowedSymbols, kAllowedSymbolsChars); }
    void SetAllowedSymbols(const std::u16string& s) {
        setFilled(kAllowedSymbols, kAllowedSymbolsChars, s);
    }
    uint8_t FontSize() const { return Get<uint8_t>(kFontSize); }
    std::u16string FontName() const { return GetWide(kFontName, kFontNameChars); }
    // The name cut to 101 units; the size kept within 0 to 255 points.
    void SetFont(const std::u16string& name, int32_t points);
    std::u16string LanguageName() const { return GetWide(kLanguageName, kLanguageNameChars); }
    void SetLanguageName(const std::u16string& name) {
        setFilled(kLanguageName, kLanguageNameChars, name);
    }

    bool TagHandlingOn() const { return flag(kTagHandling); }
    void SetTagHandlingOn(bool on) { setFlag(kTagHandling, on); }
    bool Convert8BitToUnicode() const { return flag(kConvert8BitToUnicode); }
    void SetConvert8BitToUnicode(bool on) { setFlag(kConvert8BitToUnicode, on); }
    bool NumbersKeepInnerMarks() const { return flag(kNumbersKeepInnerMarks); }
    void SetNumbersKeepInnerMarks(bool on) { setFlag(kNumbersKeepInnerMarks, on); }

    // REQUIRES: i < kIgnoreTagPairs.
    char16_t IgnoreTagSwitchOn(size_t i) const {
        return Get<char16_t>(kIgnoreTagOnOffset + ignoreTagPair(i));
    }
    char16_t IgnoreTagSwitchOff(size_t i) const {
        return Get<char16_t>(kIgnoreTagOffOffset + ignoreTagPair(i));
    }
    void SetIgnoreTagPair(size_t i, char16_t on, char16_t off) {
        Set<char16_t>(kIgnoreTagOnOffset + ignoreTagPair(i), on);
        Set<char16_t>(kIgnoreTagOffOffset + ignoreTagPair(i), off);
    }
    // Both first switch characters set: the texts have ignore tags.
    bool HasIgnoreTags() const { return IgnoreTagSwitchOn(0) != 0 && IgnoreTagSwitchOff(0) != 0; }

    std::u16string TextMarkerText(size_t i) const {
        return GetWide(textMarker(i), kTextMarkerChars);
    }
    void SetTextMarkerText(size_t i, const std::u16string& text) {
        setFilled(textMarker(i), kTextMarkerChars, text);
    }
    bool TextMarkerAuto(size_t i) const { return flag(textMarker(i) + kTextMarkerAutoByte); }
    void SetTextMarkerAuto(size_t i, bool on) { setFlag(textMarker(i) + kTextMarkerAutoByte, on); }

    int32_t TextLimit() const { return Get<int32_t>(kTextLimit); }
    void SetTextLimit(int32_t n) { Set<int32_t>(kTextLimit, n); }
    uint8_t TagDisplay() const { return Get<uint8_t>(kTagDisplay); }
    void SetTagDisplay(uint8_t how) { Set<uint8_t>(kTagDisplay, how); }
    uint8_t QuindleTagHandling() const { return Get<uint8_t>(kQuindleTagHandling); }
    void SetQuindleTagHandling(uint8_t how) { Set<uint8_t>(kQuindleTagHandling, how); }
    uint8_t WordListTagTreatment() const { return Get<uint8_t>(kWordListTagTreatment); }
    void SetWordListTagTreatment(uint8_t t) { Set<uint8_t>(kWordListTagTreatment, t); }
    // REQUIRES: i < kIgnoreTagSettingsCount.
    int32_t IgnoreTagSetting(size_t i) const { return Get<int32_t>(ignoreTagSetting(i)); }
    void SetIgnoreTagSetting(size_t i, int32_t v) { Set<int32_t>(ignoreTagSetting(i), v); }
    int32_t IgnoreTagMode() const { return IgnoreTagSetting(0); }

private:
    bool flag(size_t at) const { return Get<uint8_t>(at) != 0; }
    void setFlag(size_t at, bool on) { Set<uint8_t>(at, on ? 1 : 0); }
    // A UTF-16 field of exactly `chars` units: the text cut to them, the rest zero.
    void setFilled(size_t at, size_t chars, const std::u16string& s);
    static size_t ignoreTagPair(size_t i);  // the pair's byte offset in each half
    static size_t textMarker(size_t i);
    static size_t ignoreTagSetting(size_t i);
};

// Text settings stored in an earlier layout, as this layout. Layouts: 0 the oldest (an
// index settings block whose first int32 is not negative), 5 and 7 the layouts of a
// block that carries the running-word base. Every layout stores the fields at the
// offsets of the table above, so the record comes back unchanged.
TTextSettingsRec ConvertedTextSettings(const TTextSettingsRec& r, int32_t layout);
