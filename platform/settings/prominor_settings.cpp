/*
 * Handles the parts of the key-words record that need more than plain member access, and moves
 * whole records to and from the settings library. AsWritten and AfterRead form a pair around
 * storage: the first negates max_wanted in a copy, the second makes it positive again.
 */
#include "platform/settings/prominor_settings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/settings/text_settings.h"
#include "platform/settings/velbuf.h"

static_assert(sizeof(TVM_prominor_settings_type32::language_part) ==
              TTextSettingsRec::kLanguagePartSize);

int32_t TVM_prominor_settings_type32::LanguageId() const {
    int32_t id;
    std::memcpy(&id, language_part + TTextSettingsRec::kLocaleId, 4);
    return id;
}

void TVM_prominor_settings_type32::SetLanguageId(int32_t id) {
    std::memcpy(language_part + TTextSettingsRec::kLocaleId, &id, 4);
}

std::u16string TVM_prominor_settings_type32::wide(const char16_t* p, size_t maxChars) {
    std::u16string s;
    for (size_t i = 0; i < maxChars; ++i) {
        char16_t c;
        // The struct is packed, so p may be unaligned; the unit is copied out instead of read
        // through p.
        std::memcpy(&c, p + i, 2);
        if (c == 0) break;
        s.push_back(c);
    }
    return s;
}

void TVM_prominor_settings_type32::setWide(char16_t* p, size_t maxChars, const std::u16string& s) {
    // Clearing the whole slot removes the tail of a longer old text and leaves the closing zero in
    // place.
    std::memset(p, 0, (maxChars + 1) * 2);
    const size_t n = s.size() < maxChars ? s.size() : maxChars;
    std::memcpy(p, s.data(), n * 2);
}

TVM_prominor_settings_type32 TVM_prominor_settings_type32::AsWritten() const {
    TVM_prominor_settings_type32 w = *this;
    w.language_part[TTextSettingsRec::kSavedMark] = 1;
    const int64_t a = std::llabs(static_cast<int64_t>(max_wanted));
    // 500 is stored as -500 and 0 as -1, so 0 comes back as 1. The 64-bit step keeps the absolute
    // value of INT32_MIN defined.
    w.max_wanted = a < 1 ? -1 : static_cast<int32_t>(-std::min<int64_t>(a, INT32_MAX));
    if (w.settings_version < 7) w.settings_version = 7;
    return w;
}

void TVM_prominor_settings_type32::AfterRead() {
    const int64_t a = std::llabs(static_cast<int64_t>(max_wanted));
    max_wanted = static_cast<int32_t>(std::min<int64_t>(a, INT32_MAX));
}

namespace Velbuf {
void GetProminorSettings(uint8_t tool, TVM_prominor_settings_type32& r) {
    Library().GetRecord("ProminorSettings", tool, &r, sizeof r);
}
void SetProminorSettings(uint8_t tool, const TVM_prominor_settings_type32& r) {
    Library().SetRecord("ProminorSettings", tool, &r, sizeof r);
}
}  // namespace Velbuf
