/*
 * Keeps start points and elapsed times in one table, ignoring indices outside it. Stop needs a
 * Start of the same slot since the last Clear, and it replaces the stored time instead of adding
 * to it.
 */
#include "foundation/tool_link/process_times.h"

#include <array>
#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;

struct TTable {
    std::array<int64_t, Process_times::kEntries> ms{};
    std::array<Clock::time_point, Process_times::kEntries> started{};
};

TTable& table() {
    static TTable t;
    return t;
}

bool inTable(int32_t i) { return i >= 0 && i < Process_times::kEntries; }
}  // namespace

namespace Process_times {
void Clear() { table() = TTable{}; }

void Start(int32_t i) {
    if (inTable(i)) table().started[static_cast<size_t>(i)] = Clock::now();
}

void Stop(int32_t i) {
    if (!inTable(i)) return;
    // The steady clock is unaffected by system time changes; fractions are cut, so 1.9 ms counts
    // as 1.
    const auto d = Clock::now() - table().started[static_cast<size_t>(i)];
    table().ms[static_cast<size_t>(i)] =
        std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

int64_t Milliseconds(int32_t i) { return inTable(i) ? table().ms[static_cast<size_t>(i)] : 0; }

void SetMilliseconds(int32_t i, int64_t ms) {
    if (inTable(i)) table().ms[static_cast<size_t>(i)] = ms;
}
}  // namespace Process_times
