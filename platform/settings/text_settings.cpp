/*
 * Holds the layout table of the text settings record and the helpers behind its accessors. Text
 * goes into fixed-width fields through one filler, and numbered fields get their byte offset from
 * helpers that throw on an index out of range.
 */
#include "platform/settings/text_settings.h"

#include <algorithm>
#include <stdexcept>

namespace {
using R = TTextSettingsRec;
constexpr TTextSettingsFieldOrigin kFixed = TTextSettingsFieldOrigin::Fixed;
constexpr TTextSettingsFieldOrigin kOurs = TTextSettingsFieldOrigin::Ours;

// Widths are in bytes, so text fields count two for each unit: the font name takes 202 bytes, 332
// to 533. A new row needs kFieldCount raised with it.
const std::array<TTextSettingsField, TTextSettingsRec::kFieldCount> kFields{{
    {"symbols allowed at a word's end", R::kSymbolsAtWordEnd, 1, kFixed},
    {"symbols allowed at a word's start", R::kSymbolsAtWordStart, 1, kFixed},
    {"saved mark", R::kSavedMark, 1, kFixed},
    {"locale id", R::kLocaleId, 4, kFixed},
    {"numbers included", R::kNumbersIncluded, 1, kOurs},
    {"hyphens separate words", R::kHyphensSeparateWords, 1, kFixed},
    {"code page", R::kCodePage, 4, kFixed},
    {"allowed symbols", R::kAllowedSymbols, 2 * R::kAllowedSymbolsChars, kFixed},
    {"font size", R::kFontSize, 1, kFixed},
    {"font name", R::kFontName, 2 * R::kFontNameChars, kFixed},
    {"language name", R::kLanguageName, 2 * R::kLanguageNameChars, kFixed},
    {"tag handling (affix switch)", R::kTagHandling, 1, kFixed},
    {"8-bit texts read as UTF-16", R::kConvert8BitToUnicode, 1, kFixed},
    {"marks inside numbers kept", R::kNumbersKeepInnerMarks, 1, kFixed},
    {"ignore-tag switch-on characters", R::kIgnoreTagOnOffset, 2 * R::kIgnoreTagPairs, kFixed},
    {"ignore-tag switch-off characters", R::kIgnoreTagOffOffset, 2 * R::kIgnoreTagPairs, kFixed},
    {"text markers", R::kTextMarkersOffset, R::kTextMarkerCount* R::kTextMarkerSize, kFixed},
    {"text limit", R::kTextLimit, 4, kFixed},
    {"tag display", R::kTagDisplay, 1, kFixed},
    {"concordance tag handling", R::kQuindleTagHandling, 1, kOurs},
    {"word-list tag treatment", R::kWordListTagTreatment, 1, kOurs},
    {"ignore-tag settings", R::kIgnoreTagSettings, 4 * R::kIgnoreTagSettingsCount, kFixed},
}};
}  // namespace

const std::array<TTextSettingsField, TTextSettingsRec::kFieldCount>& TTextSettingsRec::Fields() {
    return kFields;
}

// The size is clamped before the cast, which alone would wrap: 300 points become 255, not 44.
void TTextSettingsRec::SetFont(const std::u16string& name, int32_t points) {
    setFilled(kFontName, kFontNameChars, name);
    Set<uint8_t>(kFontSize, static_cast<uint8_t>(std::clamp(points, 0, 255)));
}

void TTextSettingsRec::setFilled(size_t at, size_t chars, const std::u16string& s) {
    // Each unit is written, so a shorter text leaves no tail of a longer one. A text that fills
    // the field has no closing zero.
    for (size_t c = 0; c < chars; ++c) Set<char16_t>(at + 2 * c, c < s.size() ? s[c] : char16_t(0));
}

// One distance serves both halves: pair 2 gives 4, so its characters lie at bytes 1052 and 1064.
size_t TTextSettingsRec::ignoreTagPair(size_t i) {
    if (i >= kIgnoreTagPairs) throw std::out_of_range("ignore-tag pair outside 0 to 5");
    return 2 * i;
}

// Marker 1 starts at 1072 + 204 = 1276, which puts its auto flag at byte 1477.
size_t TTextSettingsRec::textMarker(size_t i) {
    if (i >= kTextMarkerCount) throw std::out_of_range("text marker number outside 0 to 7");
    return kTextMarkersOffset + kTextMarkerSize * i;
}

size_t TTextSettingsRec::ignoreTagSetting(size_t i) {
    if (i >= kIgnoreTagSettingsCount) throw std::out_of_range("ignore-tag setting outside 0 to 4");
    return kIgnoreTagSettings + 4 * i;
}

TTextSettingsRec ConvertedTextSettings(const TTextSettingsRec& r, int32_t /*layout*/) { return r; }
