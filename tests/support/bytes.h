// Byte helpers of the stored-format tests: whole files as bytes, little-endian fields at
// an offset, and the proper prefixes of a good stream (the truncation table that every
// reader must fail cleanly on).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

inline void PutInt32At(std::vector<uint8_t>& b, size_t at, int32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

// A UTF-16 little-endian text file's bytes: the byte-order mark, then s.
inline std::string Utf16leFileText(const std::u16string& s) {
    std::string b = "\xFF\xFE";
    for (char16_t c : s) {
        b.push_back(static_cast<char>(c & 0xFF));
        b.push_back(static_cast<char>(c >> 8));
    }
    return b;
}

// The first n bytes.
inline std::vector<uint8_t> Truncated(const std::vector<uint8_t>& bytes, size_t n) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

// The lengths a truncation table cuts at: from `from`, every `step`-th, below the size.
struct TCuts {
    size_t from = 0;
    size_t step = 1;
};

// Calls check with the proper prefixes of bytes at the lengths of cuts (by default every
// length from 0 to size - 1), each traced with its length. check takes the prefix, or the
// prefix and its length; a check that returns bool ends the walk by returning false.
template <typename Check>
void ForEachTruncation(const std::vector<uint8_t>& bytes, TCuts cuts, Check&& check) {
    for (size_t n = cuts.from; n < bytes.size(); n += cuts.step) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        const std::vector<uint8_t> cut = Truncated(bytes, n);
        if constexpr (std::is_invocable_v<Check&, const std::vector<uint8_t>&, size_t>) {
            using R = std::invoke_result_t<Check&, const std::vector<uint8_t>&, size_t>;
            if constexpr (std::is_same_v<R, bool>) {
                if (!check(cut, n)) return;
            } else {
                check(cut, n);
            }
        } else {
            using R = std::invoke_result_t<Check&, const std::vector<uint8_t>&>;
            if constexpr (std::is_same_v<R, bool>) {
                if (!check(cut)) return;
            } else {
                check(cut);
            }
        }
    }
}

template <typename Check>
void ForEachTruncation(const std::vector<uint8_t>& bytes, Check&& check) {
    ForEachTruncation(bytes, TCuts{}, std::forward<Check>(check));
}
