/*
 * Gives storage to the English label and message pieces that the header declares.
 */
#include "foundation/lists/stats_texts.h"

namespace Stats_texts {
const char* const _VMOverall = "Overall";
const char* const _VMVerbNoun = "%s %s";
const char* const _VMMerging = "Merging";
const char* const _VMStatistics = "statistics";
}  // namespace Stats_texts
