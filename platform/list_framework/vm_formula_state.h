// What a list keeps for its formulas: each formula text parsed once, and the running
// totals of the formulas' parts while the list and its headings stay as they were,
// and the columns' values within one evaluation.
// Private to the list framework.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/list_framework/vm_formula.h"

struct TVMBaseDataClass::TFormulaState {
    // Formula text -> its parse (null: the text does not parse).
    std::unordered_map<std::u16string, std::unique_ptr<TVMFormula>> parsed;
    // Running totals by formula part (by row), valid while their stamp is the state's:
    // the stamp changes whenever the list state below does. Entries are never erased,
    // so a total being filled stays in place while others are looked up.
    struct TTotals {
        uint64_t stamp = 0;
        std::vector<double> values;
    };
    std::unordered_map<const void*, TTotals> totals;
    uint64_t stamp = 1;
    uint64_t epoch = ~uint64_t{0};
    int32_t count = -1;
    TGrid_alternatives grid_kind = 0;
    std::vector<std::pair<std::u16string, int32_t>> headings;
    // The true columns whose formulas are being evaluated (a formula reaching back to
    // one of them does not apply).
    std::vector<int32_t> in_progress;
    // Values of computed columns worked out during one outermost evaluation, by true
    // column and row: a column reached along many paths is worked out once.
    std::unordered_map<uint64_t, double> values;
};
