// The interface texts of the key-word list. Texts with %s take their arguments in the
// order the callers pass them.
#pragma once

namespace Keyword_texts {
extern const char* const _VMSourceFilename;   // file name
extern const char* const _VMStudyWordlist;    // followed by "=" and the lists
extern const char* const _VMReferenceCorpus;  // followed by "=" and the name
extern const char* const _VMProcedureEquals;  // procedure
extern const char* const _VMBIC_Score;
extern const char* const _VMMinimumFloatIs;  // what, value
extern const char* const _VMLogRatio;
extern const char* const _VMPValueIs;  // p value
extern const char* const _VMTextDispersion;
extern const char* const _VMMinimumXIs;  // what, value
extern const char* const _VMTexts;
extern const char* const _VMFrequency;
extern const char* const _VMMaxWantedIs;                   // number
extern const char* const _VMNegativeKWsExcludedIs;         // "True" or "False"
extern const char* const _VMPercentWordsFoundInRefCorpus;  // percent
extern const char* const _VMFunctionNFound;                // function, number
extern const char* const _VMProminor;
extern const char* const _VMXReachedYourPresetLimitsY;  // what, number
extern const char* const _VMEntries;
extern const char* const _VMNmanyEntriesFound;     // number
extern const char* const _VMNmanyRemovedBelowBIC;  // number, lowest BIC
extern const char* const _VMLogLikelihood;         // relationship statistic 4
extern const char* const _VMLogRatioStatistic;     // relationship statistic 6
}  // namespace Keyword_texts
