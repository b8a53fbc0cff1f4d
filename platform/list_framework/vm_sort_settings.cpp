/*
 * Converts sort settings to and from a fixed block of bytes in which each field has a set offset.
 * The stream methods only move that block, so ToBytes and FromBytes hold the layout between them
 * and must change together.
 */
#include "platform/list_framework/vm_sort_settings.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/stream/vm_stream.h"

namespace {
constexpr uint16_t kBlockLayout = 1;
// The third level starts at 28 + 2 * 8 = 44 and ends at 52.
constexpr size_t kLevelsOffset = 28;
constexpr size_t kLevelSize = 8;

template <typename T>
void put(std::array<uint8_t, kSortBlockSize>& b, size_t at, T v) {
    std::memcpy(b.data() + at, &v, sizeof v);
}
template <typename T>
T get(const std::array<uint8_t, kSortBlockSize>& b, size_t at) {
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}
}  // namespace

std::array<uint8_t, kSortBlockSize> TVMSortSettings::ToBytes() const {
    // Zeroed first, so the gaps between fields and the bytes from 52 on have fixed content.
    std::array<uint8_t, kSortBlockSize> b{};
    put<int32_t>(b, 0, last_sorted_column);
    put<int32_t>(b, 4, word_sort_mode);
    put<int32_t>(b, 8, sorted_extra_column);
    put<int32_t>(b, 12, level_count);
    b[16] = whole_list_ascending;
    b[17] = saved_order;
    b[18] = main_sort_alphabetical;
    // Two flags share this byte: prefixes alone give 1, suffixes alone 2, both 3.
    b[19] = static_cast<uint8_t>((compare_prefixes ? 1 : 0) | (compare_suffixes ? 2 : 0));
    b[20] = reversed_words;
    put<uint16_t>(b, 22, kBlockLayout);
    put<int32_t>(b, 24, lcid);
    for (size_t i = 0; i < levels.size(); ++i) {
        const size_t at = kLevelsOffset + i * kLevelSize;
        put<int16_t>(b, at, levels[i].column);
        put<int16_t>(b, at + 2, levels[i].kind);
        b[at + 4] = levels[i].ascending;
    }
    return b;
}

TVMSortSettings TVMSortSettings::FromBytes(const std::array<uint8_t, kSortBlockSize>& b) {
    TVMSortSettings s;
    s.level_count = get<int32_t>(b, 12);
    // Checked before the other fields are read, since the count must fit the levels array: 3
    // passes, 4 and -1 throw.
    if (s.level_count < 0 || s.level_count > kSortLevels)
        throw std::invalid_argument("sort level count " + std::to_string(s.level_count));
    s.last_sorted_column = get<int32_t>(b, 0);
    s.word_sort_mode = get<int32_t>(b, 4);
    s.sorted_extra_column = get<int32_t>(b, 8);
    s.whole_list_ascending = b[16] != 0;
    s.saved_order = b[17] != 0;
    s.main_sort_alphabetical = b[18] != 0;
    s.compare_prefixes = (b[19] & 1) != 0;
    s.compare_suffixes = (b[19] & 2) != 0;
    s.reversed_words = b[20] != 0;
    s.lcid = get<int32_t>(b, 24);
    // Levels past level_count are read too, so settings that were saved compare equal after
    // reading back.
    for (size_t i = 0; i < s.levels.size(); ++i) {
        const size_t at = kLevelsOffset + i * kLevelSize;
        s.levels[i].column = get<int16_t>(b, at);
        s.levels[i].kind = get<int16_t>(b, at + 2);
        s.levels[i].ascending = b[at + 4] != 0;
    }
    return s;
}

void TVMSortSettings::SaveToStream(TVMStream& s) const {
    const auto b = ToBytes();
    s.WriteBytes(b.data(), b.size());
}

TVMSortSettings TVMSortSettings::ReadFromStream(TVMStream& s) {
    std::array<uint8_t, kSortBlockSize> b;
    s.ReadExact(b.data(), b.size());
    try {
        return FromBytes(b);
    } catch (const std::invalid_argument& e) {
        // A bad count thus reaches the caller as a failure of the stream, not as an
        // invalid_argument.
        s.Fail(e.what());
    }
}
