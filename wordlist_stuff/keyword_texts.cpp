/*
 * Holds the single definition of each interface text that the key-word list shows. Including the
 * header matters here: its extern declarations give these const pointers external linkage, which
 * they would otherwise lack at namespace scope, and other files could not link to them.
 */
#include "wordlist_stuff/keyword_texts.h"

namespace Keyword_texts {
const char* const _VMSourceFilename = "Source file: %s";
const char* const _VMStudyWordlist = "Word list(s) studied";
const char* const _VMReferenceCorpus = "Reference corpus";
const char* const _VMProcedureEquals = "Procedure = %s";
const char* const _VMBIC_Score = "BIC score";
const char* const _VMMinimumFloatIs = "Minimum %s = %s";
const char* const _VMLogRatio = "log ratio";
const char* const _VMPValueIs = "Maximum p value = %s";
const char* const _VMTextDispersion = "text dispersion";
const char* const _VMMinimumXIs = "Minimum %s = %s";
const char* const _VMTexts = "texts";
const char* const _VMFrequency = "frequency";
const char* const _VMMaxWantedIs = "Maximum wanted = %s";
const char* const _VMNegativeKWsExcludedIs = "Negative key words excluded = %s";
// In a printf-style format %% stands for one percent sign, so the argument 85.2 gives "85.2% of
// the words...".
const char* const _VMPercentWordsFoundInRefCorpus =
    "%s%% of the words were found in the reference corpus";
const char* const _VMFunctionNFound = "%s: %s found";
const char* const _VMProminor = "Key words";
const char* const _VMXReachedYourPresetLimitsY = "%s reached your preset limit: %s";
const char* const _VMEntries = "Entries";
const char* const _VMNmanyEntriesFound = "%s entries found";
const char* const _VMNmanyRemovedBelowBIC = "%s removed below BIC %s";
const char* const _VMLogLikelihood = "Log Likelihood";
// Differs from _VMLogRatio in its capitals, so the two are not interchangeable.
const char* const _VMLogRatioStatistic = "Log Ratio";
}  // namespace Keyword_texts
