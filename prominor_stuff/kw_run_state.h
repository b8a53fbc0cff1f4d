// TKWRunState: what the key-word comparisons of one computation run share. The run
// resets it when it starts (Reset); the comparisons of its texts count into it.
#pragma once

#include <cstdint>

namespace Kw_compare {

struct TKWRunState {
    int32_t considered = 0;           // rows examined since the run began
    int32_t below_threshold = 0;      // rows below the text threshold in the last pass
    bool languages_reported = false;  // the languages dialog was shown in this run
    int32_t excel_sheet_counter = 0;  // batch lists written to the Excel summary
    uint8_t batch_switch = 0;         // the run's batch mode (0 no batch)

    void Reset() { *this = TKWRunState(); }
};

}  // namespace Kw_compare
