// The process times of a run: one slot per list type (and a few further entries,
// 43 in all, 42 the whole run), each the milliseconds a computation took. The
// computations clear the table and time themselves; the holder's timing notes read it.
// Program-wide; user-interface thread only.
#pragma once

#include <cstdint>

namespace Process_times {
constexpr int32_t kEntries = 43;
constexpr int32_t kWholeRun = 42;

// Zeroes every entry and forgets the starts.
void Clear();
// Starts timing entry i; Stop stores the milliseconds since its start.
void Start(int32_t i);
void Stop(int32_t i);
// Milliseconds of entry i (0 outside the table).
int64_t Milliseconds(int32_t i);
void SetMilliseconds(int32_t i, int64_t ms);
}  // namespace Process_times
