/*
 * Defines the texts the header declares extern; without that include these const pointers would be
 * private to this unit and fail to link.
 */
#include "prominor_stuff/prominor_holder_texts.h"

namespace Prominor_holder_texts {
// %d takes a whole number, %s a ready-made text, and each %% prints one percent sign.
const char* const _VMPercentKWsIgnoredforConsistency =
    "%d%% of the words considered were ignored: found in fewer than %s%% of the texts";
const char* const _VMMinimalProcessing = "fast minimal processing: no plot, links or clusters";
const char* const _VMLinks = "links";
const char* const _VMClusters = "clusters";
const char* const _VMSettings = "Settings";
const char* const _VMReferenceCorpus = "Reference corpus";
const char* const _VMSourceText = "Source text";
const char* const _VMFrequency = "frequency";
const char* const _VMAlphabetical = "alphabetical";
const char* const _VMDetails = "details";
}  // namespace Prominor_holder_texts
