// The interface texts of the grid operations and detail windows. %s and %d take their
// arguments in the order the callers pass them (Vm_format).
#pragma once

namespace Grid_texts {
// For counts other than one; _VM1Entry is the singular, since the format cannot change the noun.
inline constexpr const char* _VMNEntries = "%d entries";
inline constexpr const char* _VM1Entry = "1 entry";
inline constexpr const char* _VMRowNumber = "row %d";
// The question ReverseDeletion asks before it flips any flag.
inline constexpr const char16_t* _VMReverseDeletion =
    u"Reverse the deletion of every entry (deleted ones restored, the others deleted)";
inline constexpr const char16_t* _VMREduceData = u"Reduce data";
inline constexpr const char16_t* _VMHowManyEntries = u"How many entries do you want to keep?";
// The number to keep comes first, then the total: 50 and 200 read "the first 50 of the 200
// entries".
inline constexpr const char* _VMReduceDataOK =
    "Keep only the first %d of the %d entries and delete the rest?";
inline constexpr const char* _VMSetColumnD = "Set %d";
inline constexpr const char* _VMRelativeEntropy = "Relative entropy";
// The trailing space lets further text follow directly.
inline constexpr const char* _VMFunctionXComputed = "%s computed ";
inline constexpr const char16_t* _VMUseLayoutToMoveAnyColumns =
    u"The new column is at the right. Use Layout (Ctrl+L) to move it.";
inline constexpr const char16_t* _VMSaveLemmasAsLemmaList = u"Save lemmas as a lemma list";
// Both placeholders are strings, so swapped arguments would give a wrong text without a format
// error.
inline constexpr const char* _VMListTypeCloudFromFile = "%s cloud from %s";
inline constexpr const char* _VMWord = "word";
inline constexpr const char* _VMTotal = "Total";
inline constexpr const char* _VMSectionN = "Section %d";
inline constexpr const char* _VMPlotPositions = "Plot positions";
inline constexpr const char* _VMGaps = "Gaps";
inline constexpr const char* _VMPlotDetails = "Plot details: %s";
// One message covers both cases, so it does not tell which of them applies.
inline constexpr const char* _VMPlotDetailsDoNotApply =
    "Plot details do not apply: the text has no words or the plot no divisions.";
inline constexpr const char* _VMPlotDivisions = "Plot divisions";
inline constexpr const char* _VMHits = "Hits";
// The % here is plain text; used as a format string it would have to be written %%.
inline constexpr const char* _VMColumnPercent = "Column %";
inline constexpr const char* _VMXCount = "%s count";
inline constexpr const char* _VMPer1000Words = "Per 1,000 words";
inline constexpr const char* _VMTimeLineData = "Timeline data";
}  // namespace Grid_texts
