// TGappedComb: the gapped combinations of a sequence of type numbers (phrase frames):
// every window of 3 or more numbers with one position after the first opened.
#pragma once

#include <cstdint>
#include <vector>

using TTypeRecArrayArray = std::vector<std::vector<int32_t>>;

class TGappedComb {
public:
    // The mark of an open position.
    static constexpr int32_t kGapMark = 0x0FFFFFFF;

    // Replaces combis: for each window length L from n down to 3, each gap position g
    // from 1 to L - 1 and each start s from 0 to n - L, pattern[s .. s + L - 1] with the
    // number at s + g opened. Fewer than 3 numbers give none.
    void Generate(const std::vector<int32_t>& pattern);

    TTypeRecArrayArray combis;
};
