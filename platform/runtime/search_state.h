// Program-wide state the search engine shares with the readers of source texts:
// the running statistics of the text being read and the first jump position
// still to reach. Everything runs on the user-interface thread.
#pragma once

#include <cstdint>

#include "platform/settings/settings_records.h"

// The search engine's text statistics: sentence, paragraph, heading and section
// numbers at bytes 4, 8, 12 and 16, the end values of those units at 44 to 56.
struct TSearchStatsRec : TByteRecord<64> {};

namespace Search_engines {
// The running totals of the current text (layout: docs/search-engine.md); zeroed when a
// text is set up for reading, and given each buffer's totals after it is searched.
inline TSearchStatsRec global_running_stats;
// Where the next jump position lies, counted in bytes from the start of the chunk
// being read; 0 or less: hits are taken anywhere.
inline int32_t global_lowest_jump = 0;
}  // namespace Search_engines
