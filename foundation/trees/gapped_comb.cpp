// TGappedComb.
#include "foundation/trees/gapped_comb.h"

#include <cstddef>

// Copies each window of the pattern, longest first, and overwrites one later position with the
// mark; four numbers give 3 results of length 4 and 4 of length 3.
void TGappedComb::Generate(const std::vector<int32_t>& pattern) {
    combis.clear();
    const size_t n = pattern.size();
    for (size_t len = n; len >= 3; --len) {
        for (size_t gap = 1; gap < len; ++gap) {
            for (size_t start = 0; start + len <= n; ++start) {
                std::vector<int32_t> c(pattern.begin() + static_cast<ptrdiff_t>(start),
                                       pattern.begin() + static_cast<ptrdiff_t>(start + len));
                c[gap] = kGapMark;
                combis.push_back(std::move(c));
            }
        }
    }
}
