// Wordlist_settings: the fields of the word-list settings record (TWordlistSettingsRec)
// that word lists read. The first 24 bytes are the part a word-list holder keeps
// whole in its files; layout: docs/formats/wordlist-settings.md. A maximum of 0
// means no maximum.
#pragma once

#include <cstdint>

#include "platform/settings/settings_records.h"

namespace Wordlist_settings {
constexpr size_t kStoredPartSize = 24;

constexpr size_t kTokenLimit = 0;            // int16
constexpr size_t kCaseSensitive = 2;         // uint8
constexpr size_t kHeadwordFreqOnly = 3;      // uint8: lemma column shows the head's own frequency
constexpr size_t kMinFrequency = 4;          // int32
constexpr size_t kMaxFrequency = 8;          // int32
constexpr size_t kMinTexts = 12;             // int16
constexpr size_t kMaxTexts = 14;             // int16
constexpr size_t kMinWordLength = 16;        // int16
constexpr size_t kMaxWordLength = 18;        // int16
constexpr size_t kDispersionDivisions = 20;  // int16

inline int16_t TokenLimit(const TWordlistSettingsRec& r) { return r.Get<int16_t>(kTokenLimit); }
inline bool CaseSensitive(const TWordlistSettingsRec& r) {
    return r.Get<uint8_t>(kCaseSensitive) != 0;
}
inline bool HeadwordFrequencyOnly(const TWordlistSettingsRec& r) {
    return r.Get<uint8_t>(kHeadwordFreqOnly) != 0;
}
inline int32_t MinFrequency(const TWordlistSettingsRec& r) { return r.Get<int32_t>(kMinFrequency); }
inline int32_t MaxFrequency(const TWordlistSettingsRec& r) { return r.Get<int32_t>(kMaxFrequency); }
inline int32_t MinTexts(const TWordlistSettingsRec& r) { return r.Get<int16_t>(kMinTexts); }
inline int32_t MaxTexts(const TWordlistSettingsRec& r) { return r.Get<int16_t>(kMaxTexts); }
inline int32_t MinWordLength(const TWordlistSettingsRec& r) {
    return r.Get<int16_t>(kMinWordLength);
}
inline int32_t MaxWordLength(const TWordlistSettingsRec& r) {
    return r.Get<int16_t>(kMaxWordLength);
}
inline int32_t DispersionDivisions(const TWordlistSettingsRec& r) {
    return r.Get<int16_t>(kDispersionDivisions);
}
}  // namespace Wordlist_settings
