// The interface texts of the key-words database: its settings details, its notes and
// the progress of a build. Texts with %s take their arguments in the order the callers
// pass them (Vm_format).
#pragma once

#include <cstdint>
#include <string>

namespace Kwdb_texts {
extern const char* const _VMDatabaseNTotalFiles;    // number of texts
extern const char* const _VMNegativeKWsExcludedIs;  // "True"
extern const char* const _VMMinimumXIs;             // what, value
extern const char* const _VMMaximumXIs;             // what, value
extern const char* const _VMMinimumFloatIs;         // what, value
extern const char* const _VMAssociateProcedure;     // statistic
extern const char* const _VMTextsForDatabase;
extern const char* const _VMKWSPerText;
extern const char* const _VMAssociateTexts;
extern const char* const _VMAssociates;
extern const char* const _VMAssociateStrength;
extern const char* const _VMTextFiles;
extern const char* const _VMKeyWordDatabase;
extern const char* const _VMComputingX;      // what, done, out of
extern const char* const _VMXKWsInDatabase;  // number of rows
extern const char* const _VMReadingS;        // file name
extern const char* const _VMWithin;
extern const char* const _VMZipFile;
extern const char* const _VMFailedToReadX;  // what
extern const char* const _VMKeywordLists;
extern const char* const _VMXFoundInY;            // what, file name
extern const char* const _VMNValidWordsAndFreqs;  // number
extern const char* const _VMTotalXEquals;         // what, number
extern const char* const _VMFilesNotMeetingSettings;
extern const char* const _VMEtc;
extern const char* const _VMSaveTextFileDataCanList;
extern const char* const _VMTrue;

// The name of an association statistic (0 Dice to 10 delta P B).
std::string RelationshipAsString(int32_t statistic);
}  // namespace Kwdb_texts
