// A byte record kept in the settings library as a text value: one UTF-16 unit for
// each two bytes, little-endian (byte 2i low, byte 2i + 1 high).
#pragma once

#include <cstdint>
#include <string>

#include "platform/settings/settings_records.h"
#include "platform/settings/velbuf.h"

namespace Velbuf {

// The record under key; all zero when the key holds no text of the record's size.
template <size_t N>
void GetRecordText(const std::string& key, TByteRecord<N>& r) {
    r = TByteRecord<N>{};
    const std::u16string held = Library().GetText(key);
    if (held.size() * 2 != N) return;
    for (size_t i = 0; i < held.size(); ++i) {
        r.bytes[2 * i] = static_cast<uint8_t>(held[i] & 0xFF);
        r.bytes[2 * i + 1] = static_cast<uint8_t>(held[i] >> 8);
    }
}

template <size_t N>
void SetRecordText(const std::string& key, const TByteRecord<N>& r) {
    static_assert(N % 2 == 0, "a record kept as text has an even size");
    std::u16string held(N / 2, u'\0');
    for (size_t i = 0; i < held.size(); ++i) {
        held[i] = static_cast<char16_t>(r.bytes[2 * i] | (r.bytes[2 * i + 1] << 8));
    }
    Library().SetText(key, held);
}

}  // namespace Velbuf
