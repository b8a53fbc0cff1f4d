// TReadRange: the smallest and the largest of the figures of the rows a list has read
// (their frequencies or totals), for the lists that show that range.
#pragma once

#include <algorithm>
#include <cstdint>

struct TReadRange {
    bool any = false;
    int32_t smallest = 0;
    int32_t largest = 0;

    void Clear() { *this = TReadRange{}; }
    void Note(int32_t v) {
        smallest = any ? std::min(smallest, v) : v;
        largest = any ? std::max(largest, v) : v;
        any = true;
    }
};
