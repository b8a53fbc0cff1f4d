// The input of the text-index target: the four files of one index, one after the other,
// each as a little-endian uint32 length and its bytes, in the order ".types", ".tokens",
// ".stats", ".markup". A length of 0xFFFFFFFF (or fewer than four bytes left) means the
// file is absent; a length beyond the bytes left takes what is left. The seeds are
// written with Pack, so that they split back into the files the writers made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Text_index_parts {

constexpr std::array<const char*, 4> kExtensions = {".types", ".tokens", ".stats", ".markup"};
constexpr uint32_t kAbsent = 0xFFFFFFFFu;

using TParts = std::array<std::optional<std::vector<uint8_t>>, 4>;

inline TParts Split(const uint8_t* data, size_t size) {
    TParts parts;
    size_t at = 0;
    for (auto& part : parts) {
        if (size - at < 4) break;
        const uint32_t n = uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 |
                           uint32_t{data[at + 2]} << 16 | uint32_t{data[at + 3]} << 24;
        at += 4;
        if (n == kAbsent) continue;
        const size_t take = n < size - at ? n : size - at;
        part.emplace(data + at, data + at + take);
        at += take;
    }
    return parts;
}

inline std::string Pack(const TParts& parts) {
    std::string out;
    for (const auto& part : parts) {
        const uint32_t n = part ? static_cast<uint32_t>(part->size()) : kAbsent;
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((n >> (8 * b)) & 0xFF));
        if (part) out.append(part->begin(), part->end());
    }
    return out;
}

}  // namespace Text_index_parts
