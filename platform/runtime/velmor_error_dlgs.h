// The situation dialogs: one routine per situation the program tells the user
// about or asks about. Each builds its text (velmor_error_dlgs_texts.cpp), caption,
// icon and buttons and shows them through the dialogs port (dialogs.h).
//
// Every routine takes the calling form first (an opaque id, not used to place the
// box), then the variable part of the message, then a help number (0: none).
// Questions return true for yes (or OK).
//
// Quiet mode (Vm_dialogs::QuietMode): nothing is shown or asked. A question gets
// the answer given with it below ("quiet:"), which never drops, deletes or
// overwrites data. The text of every error, warning and question becomes the kept
// failure message (Vm_dialogs::LastQuietMessage) and goes to the log; reports that
// only confirm success or inform (marked "info") leave the kept message alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/dialogs.h"

// The calling form: any pointer, or null.
using TFormRef = const void*;

namespace Velmor_error_dlgs {

// Files.
void FailedToRead(TFormRef form, const std::u16string& fileName, int helpNo = 0);
void FailedToFind(TFormRef form, const std::u16string& fileName, int helpNo = 0);
void FailedToSave(TFormRef form, const std::u16string& fileName, int helpNo = 0);
void SavedOK(TFormRef form, const std::u16string& fileName, int helpNo = 0);  // info
// Offers to open the saved file; the caller opens it on true. Quiet: false.
bool SavedOKOpenNow(TFormRef form, const std::u16string& fileName, int helpNo = 0);
void IsntVelmorFile(TFormRef form, const std::u16string& fileName, int helpNo = 0);
// A suite file of an older kind.
void IsntACurrentVelmorFile(TFormRef form, const std::u16string& fileName, int helpNo = 0);
// A file of no suite kind.
void NotAValidVMFile(TFormRef form, const std::u16string& fileName, int helpNo = 0);
// A file whose list type belongs to `tool` (a tool number).
void WrongToolForFile(TFormRef form, const std::u16string& fileName, uint8_t tool, int helpNo = 0);
void CannotWriteToXFolder(TFormRef form, const std::u16string& folder, int helpNo = 0);
void CantMergeWithSameFile(TFormRef form, const std::u16string& fileName, int helpNo = 0);
void ProvideAFilenameOrCancel(TFormRef form, int helpNo = 0);
void NTextFilesConverted(TFormRef form, int32_t n, int helpNo = 0);  // info
// Yes replaces the existing file. Quiet: false.
bool OKtoReplaceWithNewVersion(TFormRef form, const std::u16string& fileName, int helpNo = 0);
// Yes saves the data over its main file. Quiet: false.
bool OKtoSaveAgainAs(TFormRef form, const std::u16string& fileName, int helpNo = 0);
// Yes, Yes to all, No or No to all. Quiet: No.
TMsgResult OKtoSaveXInUnicode(TFormRef form, const std::u16string& fileName, int helpNo = 0);
// Save the changes to the main file (may be empty)? Yes, No or Cancel. Quiet: Cancel.
TMsgResult DoYouWantToSave(TFormRef form, const std::u16string& fileName, int helpNo = 0);
// True: show the file in the browser; false: in the text editor. Quiet: false.
bool OpenFileInBrowserOrNotepad(TFormRef form, const std::u16string& fileName, int helpNo = 0);
// Whether the first text of an old concordance is in Unicode. Quiet: false.
bool AssumeTextFileXIsInUnicodeQ(TFormRef form, const std::u16string& fileName, int helpNo = 0);
// A batch file was opened: open it to see its individual lists? Quiet: false.
bool OpenBatchFileToSeeIndividualLists(TFormRef form, const std::u16string& fileName,
                                       int helpNo = 0);
// After a batch computation: copy the results to a workbook too? Quiet: false.
bool CopyResultsToExcelToo(TFormRef form, int helpNo = 0);

// Questions and reports whose whole text the caller gives; a question mark is
// added when the question lacks one.
bool DoYouWantToDoX(TFormRef form, const std::u16string& question, int helpNo = 0);  // quiet: false
bool OKToDoX(TFormRef form, const std::u16string& question, int helpNo = 0);         // quiet: false
bool ConfirmOK(TFormRef form, const std::u16string& question, int helpNo = 0);       // quiet: false
// "Are you sure you want to <action>?" Quiet: false.
bool AreYouSureYouWantTo(TFormRef form, const std::u16string& action, int helpNo = 0);
// Delete the thing named? Quiet: false.
bool OKtoDelete(TFormRef form, const std::u16string& what, int helpNo = 0);
void InformationMessage(TFormRef form, const std::u16string& text, int helpNo = 0);  // info
void ReportedAFact(TFormRef form, const std::u16string& text, int helpNo = 0);

// Found, not found, limits.
void NoXFoundAtCurrentSettings(TFormRef form, const std::u16string& what, int helpNo = 0);
void NoXFoundInY(TFormRef form, const std::u16string& what, const std::u16string& where,
                 int helpNo = 0);
void NoXSelected(TFormRef form, const std::u16string& what, int helpNo = 0);
void NotEnoughX(TFormRef form, const std::u16string& what, int helpNo = 0);
void LimitOfKeywordEntriesReached(TFormRef form, int32_t obtained, int32_t maxWanted,
                                  int helpNo = 0);
void LimitOfKeywordLinksReached(TFormRef form, int32_t maxLinkHits, int helpNo = 0);
void LimitOfConcordanceEntriesReached(TFormRef form, int32_t entriesWanted, int helpNo = 0);
void NoKWDBEntries(TFormRef form, int helpNo = 0);
// `word` as the user typed it, usually in double quotes.
void SearchFailedToFindTryAsterisk(TFormRef form, const std::u16string& word, int helpNo = 0);
// OK searches again, Cancel ends the search. Quiet: false.
bool SearchFailedToFindAnyMoreX(TFormRef form, const std::u16string& word, int helpNo = 0);
// Clear the marks of the previous search? Quiet: false.
bool ClearTheSearch(TFormRef form, const std::u16string& word, int helpNo = 0);

// Stopping a run (the Escape question and its follow-up).
bool EscapePressedWantToQuit(TFormRef form, int helpNo = 0);  // quiet: false
// Yes: stop at the end of the current text; No: stop at once. Quiet: true.
bool FinishThisProcessFirst(TFormRef form, int helpNo = 0);

// Warnings.
// A warning about `subject`; OK goes ahead. Quiet: true (going ahead drops nothing).
bool WarnAboutAndASKOK(TFormRef form, const std::u16string& subject, const std::u16string& warning,
                       int helpNo = 0);
void WarnAboutAndRecommend(TFormRef form, const std::u16string& subject,
                           const std::u16string& recommendation, const std::u16string& warning,
                           int helpNo = 0);

// Source texts of a result.
// Some of `texts` source texts are missing: Yes cancels, No goes on with `found`. Quiet: true.
bool CancelAsSomeSourceTextsNotFound(TFormRef form, int32_t texts, int32_t found, int helpNo = 0);
void CancellingAsNoneOfTheSourceTextsFound(TFormRef form, int32_t texts, int helpNo = 0);
// No texts chosen: use the `nTexts` texts of the file? Quiet: true.
bool NoTextsChosenSoUseThese(TFormRef form, const std::u16string& fileName, int32_t nTexts,
                             int helpNo = 0);

// Missing things.
void NoPrinterInstalled(TFormRef form, int helpNo = 0);
void NoLemmaList(TFormRef form, int helpNo = 0);
void NoMatchList(TFormRef form, int helpNo = 0);
// The reference corpus word list named (may be empty) does not exist.
void NoReferenceCorpus(TFormRef form, const std::u16string& fileName, int helpNo = 0);

// Key words.
void AnyWordsNotPresentInXPercentOfTextFilesIgnored(TFormRef form, int32_t count, int32_t nTexts,
                                                    float percent, int helpNo = 0);  // info
void CantComputeKWSIfDifferentLanguages(TFormRef form, int helpNo = 0);
void ProminorFoundLessThanNPercentMatches(TFormRef form, int32_t percentFound, int helpNo = 0);
void ProminorNotFullLemmaProcessing(TFormRef form, int helpNo = 0);  // info
void ProminorPlotIsOneTextFileOnly(TFormRef form, int helpNo = 0);
// No word of the text list `name` (of `rows` rows) was in the reference list.
// Yes stops the run. Quiet: true.
bool RefCorpusAndKWMismatch(TFormRef form, const std::u16string& name, int32_t rows, int32_t found,
                            int helpNo = 0);
// Treat the tags of the list's words as prefixes? Quiet: false.
bool TreatTagsAsPrefixInQ(TFormRef form, const std::u16string& listTypeName, int helpNo = 0);

// Lists and grids.
void CollocateAssociationNotComputed(TFormRef form, int helpNo = 0);
void DataPartlyObscured(TFormRef form, int helpNo = 0);        // info
void NotApplicableExplanation(TFormRef form, int helpNo = 0);  // info
void NotImplemented(TFormRef form, int helpNo = 0);            // info
// Remove the `count` entries marked deleted now? Quiet: false.
bool OKToZapNow(TFormRef form, int32_t count, int helpNo = 0);
bool OKToZapRemainderNow(TFormRef form, int helpNo = 0);   // quiet: false
bool ComputeColumnTotalsQ(TFormRef form, int helpNo = 0);  // quiet: false
// Join `word` to `headWord` as a lemma? Yes, Yes to all, No, No to all or Cancel.
// Quiet: No to all.
TMsgResult JoinXtoY(TFormRef form, const std::u16string& word, const std::u16string& headWord,
                    int helpNo = 0);
void UnMatchedBracketInX(TFormRef form, const std::u16string& formula, int helpNo = 0);
void UndefinedTimeLineBasis(TFormRef form, int helpNo = 0);
// `what` is missing from the form (may be empty).
void FormNotFilled(TFormRef form, const std::u16string& what, int helpNo = 0);
void PleaseMakeAChoiceForXAction(TFormRef form, const std::u16string& action, int helpNo = 0);
void MenuShortcutAlreadyInUse(TFormRef form, const std::u16string& shortCut,
                              const std::u16string& functionName, const std::u16string& menuCaption,
                              int helpNo = 0);
// Open the file in a new window of this tool? Yes, No (open here) or Cancel. Quiet: Cancel.
TMsgResult StartNewToolInstance(TFormRef form, int helpNo = 0);
}  // namespace Velmor_error_dlgs

// The same routines under the names of the units that hold them.
namespace Velmor_error_dlgs_1 = Velmor_error_dlgs;
namespace Velmor_error_dlgs_2 = Velmor_error_dlgs;
namespace Velmor_error_dlgs_3 = Velmor_error_dlgs;

namespace Wingenok {
// True when `fileName` does not exist or the user agrees to replace it. Quiet:
// false for an existing file.
bool CheckedForOverWrite(TFormRef form, const std::u16string& fileName, int helpNo = 0);
}  // namespace Wingenok
