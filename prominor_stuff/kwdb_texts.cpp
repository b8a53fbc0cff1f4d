/*
 * Holds the wording that the database shows in its settings details, notes and progress, and names
 * the association statistics. Callers pass a text to the formatter with its arguments, so the
 * number and order of the %s marks are a contract with them. Some entries are whole lines, others
 * are names that go into those lines.
 */
#include "prominor_stuff/kwdb_texts.h"

namespace Kwdb_texts {
const char* const _VMDatabaseNTotalFiles = "database: %s texts in all";
const char* const _VMNegativeKWsExcludedIs = "negative key words excluded: %s";
// Filled with a name and then a value: _VMTextsForDatabase and 3 give "minimum texts for a
// database word: 3".
const char* const _VMMinimumXIs = "minimum %s: %s";
const char* const _VMMaximumXIs = "maximum %s: %s";
// Takes its number as ready text, since %s sets no decimals; DetailsOfCurrentSettings rounds the
// strength beforehand.
const char* const _VMMinimumFloatIs = "minimum %s: %s";
const char* const _VMAssociateProcedure = "associate procedure: %s";
const char* const _VMTextsForDatabase = "texts for a database word";
const char* const _VMKWSPerText = "key words per text";
const char* const _VMAssociateTexts = "texts shared by associates";
const char* const _VMAssociates = "associates";
const char* const _VMAssociateStrength = "associate strength";
const char* const _VMTextFiles = "text files";
const char* const _VMKeyWordDatabase = "key-words database";
const char* const _VMComputingX = "computing %s (%s of %s)";
const char* const _VMXKWsInDatabase = "%s key words in the database";
const char* const _VMReadingS = "reading %s";
const char* const _VMWithin = "within";
const char* const _VMZipFile = "zip file";
const char* const _VMFailedToReadX = "failed to read %s";
const char* const _VMKeywordLists = "key-word lists";
const char* const _VMXFoundInY = "%s found in %s";
const char* const _VMNValidWordsAndFreqs = "%s valid words and frequencies";
const char* const _VMTotalXEquals = "total %s = %s";
const char* const _VMFilesNotMeetingSettings = "files not meeting the settings";
const char* const _VMEtc = "etc.";
const char* const _VMSaveTextFileDataCanList = "save the file-names list as text to list them all";
const char* const _VMTrue = "True";

// The position in the table is the stored statistic number, so names must not be reordered: 0 is
// Dice, 4 is log likelihood.
std::string RelationshipAsString(int32_t statistic) {
    static const char* const kNames[] = {"Dice",
                                         "MI",
                                         "MI3",
                                         "Z",
                                         "log likelihood",
                                         "T",
                                         "log ratio",
                                         "conditional probability A",
                                         "conditional probability B",
                                         "delta P A",
                                         "delta P B"};
    // The limit 10 belongs to the eleven names above and must grow with them. Other numbers stay
    // readable: 11 gives "statistic 11".
    if (statistic < 0 || statistic > 10) return "statistic " + std::to_string(statistic);
    return kNames[statistic];
}
}  // namespace Kwdb_texts
