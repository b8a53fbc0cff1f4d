/*
 * Holds the wording of the situation dialogs as constants with %s and %d placeholders; nothing is
 * filled in or shown here. The dialog routines supply the variable parts, whose order and kind
 * must match the placeholders, and in several texts that order differs from the routine's own
 * parameters. The include matters: the header's extern declarations give these const pointers
 * external linkage, without which they would be private to this unit and others could not link to
 * them.
 */
#include "platform/runtime/velmor_error_dlgs_texts.h"

namespace Velmor_error_dlgs_texts {
// Files.
const char* const kFailedToRead = "Could not read %s.";
const char* const kFailedToFind = "Could not find %s.";
const char* const kFailedToSave = "Could not save %s.";
const char* const kSavedOK = "Saved %s.";
const char* const kSavedOKOpenNow = "Saved %s.\n\nOpen it now?";
const char* const kIsntVelmorFile = "%s is not a results file that this program can open.";
const char* const kIsntACurrentVelmorFile =
    "%s was made by an older version of the tools and can no longer be opened.";
const char* const kNotAValidVMFile = "%s is not a word list or results file of the tools.";
// The routine receives the tool as a number, while the second placeholder needs its name, so the
// number has to be turned into text first.
const char* const kWrongToolForFile = "%s belongs to %s. Please open it with that tool.";
const char* const kCannotWriteToXFolder =
    "Cannot write to the folder %s. Please choose another folder.";
const char* const kCantMergeWithSameFile = "%s cannot be merged with itself.";
const char* const kCheckedForOverWrite = "%s already exists. Replace it?";
const char* const kOKtoReplaceWithNewVersion =
    "%s already exists. Replace it with the new version?";
const char* const kOKtoSaveAgainAs = "Save the changes to %s, replacing the file?";
const char* const kOKtoSaveXInUnicode = "Save %s in Unicode?";
const char* const kDoYouWantToSave = "Do you want to save the changes to %s?";
// Stands in when the file name is empty, where the text above would end in "the changes to ?".
const char* const kDoYouWantToSaveNoName = "Do you want to save your changes?";
// No is a second choice here, not a refusal, so the text has to say what it does. The same goes
// for the other texts with a bracketed line about No.
const char* const kOpenFileInBrowserOrNotepad =
    "Open %s in the web browser?\n\n(No opens it in the text editor.)";
const char* const kOpenBatchFileToSeeIndividualLists =
    "%s holds a batch of lists. Open it to see the individual lists?";
const char* const kCopyResultsToExcelToo = "Copy the results to an Excel workbook too?";
const char* const kAssumeTextFileXIsInUnicodeQ =
    "Is the text %s in Unicode?\n\n(No reads it as an ANSI text.)";
const char* const kNTextFilesConverted = "%d text files were converted.";
const char* const kProvideAFilenameOrCancel = "Please type a file name, or cancel.";

// Questions and reports whose text the caller gives.
const char* const kAreYouSureYouWantTo = "Are you sure you want to %s";
const char* const kOKtoDelete = "Delete %s?";

// Found, not found, limits.
const char* const kNoXFoundAtCurrentSettings = "No %s found at the current settings.";
// The article is part of the text, so the place is passed without one: "entries" and "list" give
// "No entries found in the list."
const char* const kNoXFoundInY = "No %s found in the %s.";
const char* const kNoXSelected = "No %s selected.";
const char* const kNotEnoughX = "Not enough %s.";
// The number found comes first, then the maximum: 800 and 500 give "800 key words were found; the
// list keeps the first 500". The literals join without a gap, so the space before each closing
// quote is needed.
const char* const kLimitOfKeywordEntriesReached =
    "%d key words were found; the list keeps the first %d, the maximum wanted in the key-words "
    "settings.";
const char* const kLimitOfKeywordLinksReached =
    "The limit of %d link hits set in the key-words settings was reached; further links were not "
    "counted.";
const char* const kLimitOfConcordanceEntriesReached =
    "The limit of %d entries per search word set in the concordance settings was reached; further "
    "hits were not used.";
const char* const kNoKWDBEntries = "No entries could be made for the key-words database.";
// The word usually arrives in double quotes, so the text adds none of its own. The asterisk in the
// tip is plain text, as only % starts a placeholder.
const char* const kSearchFailedToFindTryAsterisk =
    "Could not find %s.\n\nTip: an asterisk finds more forms (walk* finds walks, walked, walking).";
const char* const kSearchFailedToFindAnyMoreX = "Could not find any more %s. Search again?";
const char* const kClearTheSearch = "Clear the marks of the previous search for %s?";

// Stopping a run.
const char* const kEscapePressedWantToQuit = "Escape was pressed. Do you want to stop?";
const char* const kFinishThisProcessFirst =
    "Finish the current text first, then stop?\n\n(No stops as soon as possible.)";

// Warnings.
const char* const kWarnAboutAndASKOK = "%s: %s\n\nGo ahead?";
// The warning is placed before the recommendation, the reverse of the routine's parameters. A full
// stop follows the recommendation, so one that ends in its own would show two.
const char* const kWarnAboutAndRecommend = "%s: %s\n\nRecommended: %s.";

// Source texts.
const char* const kCancelAsSomeSourceTextsNotFound =
    "Only %d of the %d source texts were found. Cancel?\n\n(No goes on with the texts found.)";
const char* const kCancellingAsNoneOfTheSourceTextsFound =
    "None of the %d source texts could be found, so nothing was done.";
// The count comes before the file name, although the routine takes the name first; swapped, a name
// would meet %d.
const char* const kNoTextsChosenSoUseThese = "No texts are chosen. Use the %d texts of %s?";

// Missing things.
const char* const kNoPrinterInstalled = "No printer is installed.";
const char* const kNoLemmaList =
    "No lemma list is loaded. Please choose one in the lemma-list settings.";
const char* const kNoMatchList =
    "No match list is loaded. Please choose one in the match-list settings.";
const char* const kNoReferenceCorpus =
    "The reference corpus word list %s does not exist. Please choose one in the key-words "
    "settings.";
const char* const kNoReferenceCorpusNoName =
    "No reference corpus word list is chosen. Please choose one in the key-words settings.";

// Key words.
const char* const kAnyWordsNotPresentInXPercentOfTextFilesIgnored =
    "Words found in fewer than %d of the %d text files (%s%%) are ignored.";
const char* const kCantComputeKWSIfDifferentLanguages =
    "Key words cannot be computed when the text and the reference corpus are in different "
    "languages.";
const char* const kProminorFoundLessThanNPercentMatches =
    "Only %d%% of the words of the text were found in the reference corpus. Please check that the "
    "reference corpus suits the text (same language, same spelling).";
const char* const kProminorNotFullLemmaProcessing =
    "Some rows joined under a lemma were passed over, as full lemma processing is off in the "
    "key-words settings.";
const char* const kProminorPlotIsOneTextFileOnly =
    "Plots, links and clusters can only be computed for a key-word list of one text.";
// The name stands between the two counts, while the routine takes it first. Yes stops the run, so
// the question must keep asking about stopping, not about going on.
const char* const kRefCorpusAndKWMismatch =
    "None of the %d words of %s was found in the reference corpus (%d found). The reference corpus "
    "may be in another language or format.\n\nStop the computation?";
const char* const kTreatTagsAsPrefixInQ =
    "The words of this %s carry tags. Treat the tags as prefixes?";

// Lists and grids.
const char* const kCollocateAssociationNotComputed =
    "The association statistics have not been computed yet, so this column cannot be sorted.";
const char* const kDataPartlyObscured =
    "Some of the data in this column is hidden. Widen the column to see all of it.";
const char* const kNotApplicableExplanation =
    "Some data of this list were not stored in its file; those cells are marked as not "
    "applicable.";
const char* const kNotImplemented = "This is not available yet.";
const char* const kOKToZapNow = "%d entries are marked as deleted. Remove them now?";
const char* const kOKToZapRemainderNow =
    "The entries that did not match are marked as deleted. Remove them now?";
const char* const kComputeColumnTotalsQ = "Compute the column totals?";
// The order carries meaning: the first word goes under the second as its lemma, as in "Join walked
// to walk?"
const char* const kJoinXtoY = "Join %s to %s?";
const char* const kUnMatchedBracketInX = "The brackets in %s do not match.";
const char* const kUndefinedTimeLineBasis = "Please choose a basis for the timeline.";
const char* const kFormNotFilled = "Please fill in %s.";
// Used when nothing is named as missing, since the text above would then read "Please fill in ."
const char* const kFormNotFilledNoName = "Please fill in the form first.";
const char* const kPleaseMakeAChoiceForXAction = "Please make a choice for %s first.";
// Only the menu caption is quoted by the text itself, so it should be passed without quotes.
const char* const kMenuShortcutAlreadyInUse =
    "The short-cut %s for %s is already used by the menu item \"%s\".";
// The routine has no parameter for the tool, so the name must be obtained elsewhere. No still
// opens the file, but at the cost of the current data; only Cancel leaves things as they are.
const char* const kStartNewToolInstance =
    "Open the file in a new %s window?\n\n(No opens it here and closes the current data.)";
}  // namespace Velmor_error_dlgs_texts
