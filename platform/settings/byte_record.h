// TByteRecord: a fixed-size record of the settings library held as raw bytes, with
// checked typed access by offset (little-endian).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

// A fixed-size record held as raw bytes, with checked typed access by offset.
template <size_t N>
struct TByteRecord {
    static constexpr size_t kSize = N;
    std::array<uint8_t, N> bytes{};

    template <typename T>
    T Get(size_t offset) const {
        static_assert(std::is_trivially_copyable_v<T>);
        static_assert(sizeof(T) <= N);
        T v;
        std::memcpy(&v, bytes.data() + checked(offset, sizeof(T)), sizeof(T));
        return v;
    }
    template <typename T>
    void Set(size_t offset, T v) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(bytes.data() + checked(offset, sizeof(T)), &v, sizeof(T));
    }
    // A zero-terminated UTF-16 field of maxChars characters (the slot holds maxChars + 1).
    std::u16string GetWide(size_t offset, size_t maxChars) const {
        std::u16string s;
        for (size_t i = 0; i < maxChars; ++i) {
            const char16_t c = Get<char16_t>(offset + 2 * i);
            if (c == 0) break;
            s.push_back(c);
        }
        return s;
    }
    void SetWide(size_t offset, size_t maxChars, const std::u16string& s) {
        const size_t n = s.size() < maxChars ? s.size() : maxChars;
        std::memset(bytes.data() + checked(offset, 2 * (maxChars + 1)), 0, 2 * (maxChars + 1));
        for (size_t i = 0; i < n; ++i) Set<char16_t>(offset + 2 * i, s[i]);
    }
    bool operator==(const TByteRecord&) const = default;

private:
    static size_t checked(size_t offset, size_t len) {
        if (offset + len > N) throw std::out_of_range("record field outside its record");
        return offset;
    }
};
