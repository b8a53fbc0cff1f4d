// The texts of the situation dialogs (velmor_error_dlgs.h), in one table. Each
// %s or %d takes the routine's variable parts in the order the comment gives.
#pragma once

namespace Velmor_error_dlgs_texts {
// Files.
extern const char* const kFailedToRead;               // file
extern const char* const kFailedToFind;               // file
extern const char* const kFailedToSave;               // file
extern const char* const kSavedOK;                    // file
extern const char* const kSavedOKOpenNow;             // file
extern const char* const kIsntVelmorFile;             // file
extern const char* const kIsntACurrentVelmorFile;     // file
extern const char* const kNotAValidVMFile;            // file
extern const char* const kWrongToolForFile;           // file, tool name
extern const char* const kCannotWriteToXFolder;       // folder
extern const char* const kCantMergeWithSameFile;      // file
extern const char* const kCheckedForOverWrite;        // file
extern const char* const kOKtoReplaceWithNewVersion;  // file
extern const char* const kOKtoSaveAgainAs;            // file
extern const char* const kOKtoSaveXInUnicode;         // file
extern const char* const kDoYouWantToSave;            // file
extern const char* const kDoYouWantToSaveNoName;
extern const char* const kOpenFileInBrowserOrNotepad;         // file
extern const char* const kOpenBatchFileToSeeIndividualLists;  // file
extern const char* const kCopyResultsToExcelToo;
extern const char* const kAssumeTextFileXIsInUnicodeQ;  // file
extern const char* const kNTextFilesConverted;          // count
extern const char* const kProvideAFilenameOrCancel;

// Questions and reports whose text the caller gives.
extern const char* const kAreYouSureYouWantTo;  // action
extern const char* const kOKtoDelete;           // what

// Found, not found, limits.
extern const char* const kNoXFoundAtCurrentSettings;         // what
extern const char* const kNoXFoundInY;                       // what, where
extern const char* const kNoXSelected;                       // what
extern const char* const kNotEnoughX;                        // what
extern const char* const kLimitOfKeywordEntriesReached;      // obtained, maximum wanted
extern const char* const kLimitOfKeywordLinksReached;        // limit
extern const char* const kLimitOfConcordanceEntriesReached;  // limit
extern const char* const kNoKWDBEntries;
extern const char* const kSearchFailedToFindTryAsterisk;  // word
extern const char* const kSearchFailedToFindAnyMoreX;     // word
extern const char* const kClearTheSearch;                 // word

// Stopping a run.
extern const char* const kEscapePressedWantToQuit;
extern const char* const kFinishThisProcessFirst;

// Warnings.
extern const char* const kWarnAboutAndASKOK;      // subject, warning
extern const char* const kWarnAboutAndRecommend;  // subject, warning, recommendation

// Source texts.
extern const char* const kCancelAsSomeSourceTextsNotFound;        // found, texts
extern const char* const kCancellingAsNoneOfTheSourceTextsFound;  // texts
extern const char* const kNoTextsChosenSoUseThese;                // number of texts, file

// Missing things.
extern const char* const kNoPrinterInstalled;
extern const char* const kNoLemmaList;
extern const char* const kNoMatchList;
extern const char* const kNoReferenceCorpus;  // file
extern const char* const kNoReferenceCorpusNoName;

// Key words.
extern const char* const kAnyWordsNotPresentInXPercentOfTextFilesIgnored;  // count, texts, percent
extern const char* const kCantComputeKWSIfDifferentLanguages;
extern const char* const kProminorFoundLessThanNPercentMatches;  // percent
extern const char* const kProminorNotFullLemmaProcessing;
extern const char* const kProminorPlotIsOneTextFileOnly;
extern const char* const kRefCorpusAndKWMismatch;  // rows, name, found
extern const char* const kTreatTagsAsPrefixInQ;    // list type name

// Lists and grids.
extern const char* const kCollocateAssociationNotComputed;
extern const char* const kDataPartlyObscured;
extern const char* const kNotApplicableExplanation;
extern const char* const kNotImplemented;
extern const char* const kOKToZapNow;  // count
extern const char* const kOKToZapRemainderNow;
extern const char* const kComputeColumnTotalsQ;
extern const char* const kJoinXtoY;             // word, head word
extern const char* const kUnMatchedBracketInX;  // formula
extern const char* const kUndefinedTimeLineBasis;
extern const char* const kFormNotFilled;  // what
extern const char* const kFormNotFilledNoName;
extern const char* const kPleaseMakeAChoiceForXAction;  // action
extern const char* const kMenuShortcutAlreadyInUse;     // short-cut, function, menu caption
extern const char* const kStartNewToolInstance;         // tool name
}  // namespace Velmor_error_dlgs_texts
