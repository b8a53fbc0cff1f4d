/*
 * Puts the program's standard messages and questions into words, shows them, and turns the button
 * pressed into an answer. The public functions pick a text, fill in names and numbers with fmt,
 * and go through report or ask, the two places where a box is shown. Both look at quiet mode
 * first: nothing appears then, a question returns the answer its function fixed beforehand, and
 * the text is kept and logged unless it is plain information. A new function must therefore choose
 * its quiet answer as carefully as its wording.
 */
#include "platform/runtime/velmor_error_dlgs.h"

#include <cstdio>
#include <filesystem>

#include "platform/list_framework/vm_texts.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs_texts.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace T = Velmor_error_dlgs_texts;
using std::u16string;

namespace {

// Whether a report's text becomes the kept failure message in quiet mode.
enum class TKeep { Yes, No };

// Arguments reach the pattern in the order given here. Several functions below pass them in
// another order than their own parameters, so check the pattern before changing a call.
template <typename... A>
u16string fmt(const char* pattern, const A&... args) {
    return U16(Vm_format::Format(pattern, args...));
}

// Trailing spaces and newlines go first so that the mark follows the last letter: "Go on \n"
// becomes "Go on?", "Go on? " keeps its one mark, and an empty text becomes "?".
u16string withQuestionMark(u16string s) {
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\n')) s.pop_back();
    if (s.empty() || s.back() != u'?') s.push_back(u'?');
    return s;
}

u16string captionFor(TMsgIcon icon) {
    switch (icon) {
        case TMsgIcon::Error:
            return U16(Vm_texts::_VMError);
        case TMsgIcon::Warning:
            return U16(Vm_texts::_VMWarning);
        case TMsgIcon::Information:
            return U16(Vm_texts::_VMInformation);
        // Boxes with the Question icon arrive here and are titled with the tool's name.
        default:
            return U16(My_types::Tool_Name(My_types_mini::current_tool_var));
    }
}

// A quiet run has no box to read, so the text goes both to the kept message and to the log, which
// is given UTF-8.
void keepQuietly(const u16string& text) {
    Vm_dialogs::SetLastQuietMessage(text);
    Vm_log::AddToLog(U16ToUtf8(text));
}

void report(TMsgIcon icon, const u16string& text, int helpNo, TKeep keep = TKeep::Yes) {
    if (Vm_dialogs::QuietMode()) {
        if (keep == TKeep::Yes) keepQuietly(text);
        return;
    }
    Vm_dialogs::Dialogs().Show({text, captionFor(icon), icon, TMsgButtons::OK, helpNo});
}

void error(const u16string& text, int helpNo) { report(TMsgIcon::Error, text, helpNo); }
void warning(const u16string& text, int helpNo) { report(TMsgIcon::Warning, text, helpNo); }
// Not kept, so a notice such as SavedOK cannot take the place of an earlier failure in quiet mode,
// nor does it reach the log.
void info(const u16string& text, int helpNo) {
    report(TMsgIcon::Information, text, helpNo, TKeep::No);
}

// quietAnswer must be one of the results that the chosen buttons can give, since callers compare
// it or pass it on as if a user had pressed it. The question's text is kept in quiet mode, so the
// log shows what was answered without asking.
TMsgResult ask(TMsgButtons buttons, const u16string& text, int helpNo, TMsgResult quietAnswer,
               TMsgIcon icon = TMsgIcon::Question) {
    if (Vm_dialogs::QuietMode()) {
        keepQuietly(text);
        return quietAnswer;
    }
    return Vm_dialogs::Dialogs().Show({text, captionFor(icon), icon, buttons, helpNo});
}

// A Yes/No question: true for Yes.
bool askYes(const u16string& text, int helpNo, bool quietAnswer) {
    const TMsgResult quiet = quietAnswer ? TMsgResult::Yes : TMsgResult::No;
    // Whatever else comes back counts as No; in quiet mode the comparison gives quietAnswer again.
    return ask(TMsgButtons::YesNo, text, helpNo, quiet) == TMsgResult::Yes;
}

// An OK/Cancel question: true for OK.
bool askOK(const u16string& text, int helpNo, bool quietAnswer, TMsgIcon icon) {
    // The same mapping as in askYes, with Cancel as the refusal. The icon also decides the
    // caption, so a question with the Warning icon is titled as a warning.
    const TMsgResult quiet = quietAnswer ? TMsgResult::OK : TMsgResult::Cancel;
    return ask(TMsgButtons::OKCancel, text, helpNo, quiet, icon) == TMsgResult::OK;
}

std::string percentText(float v) {
    char buf[32];
    // %g gives up to six significant digits and no trailing zeros: 5.0 becomes "5" and 2.5 stays
    // "2.5". The longest such text fits well within 32 characters.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

namespace Velmor_error_dlgs {

// Files.
void FailedToRead(TFormRef, const u16string& fileName, int helpNo) {
    error(fmt(T::kFailedToRead, fileName), helpNo);
}
void FailedToFind(TFormRef, const u16string& fileName, int helpNo) {
    error(fmt(T::kFailedToFind, fileName), helpNo);
}
void FailedToSave(TFormRef, const u16string& fileName, int helpNo) {
    error(fmt(T::kFailedToSave, fileName), helpNo);
}
void SavedOK(TFormRef, const u16string& fileName, int helpNo) {
    info(fmt(T::kSavedOK, fileName), helpNo);
}
bool SavedOKOpenNow(TFormRef, const u16string& fileName, int helpNo) {
    // The quiet answer is No, as for the other Yes/No questions about files in this group: nothing
    // extra is agreed to without a user.
    return askYes(fmt(T::kSavedOKOpenNow, fileName), helpNo, false);
}
void IsntVelmorFile(TFormRef, const u16string& fileName, int helpNo) {
    error(fmt(T::kIsntVelmorFile, fileName), helpNo);
}
void IsntACurrentVelmorFile(TFormRef, const u16string& fileName, int helpNo) {
    error(fmt(T::kIsntACurrentVelmorFile, fileName), helpNo);
}
void NotAValidVMFile(TFormRef, const u16string& fileName, int helpNo) {
    error(fmt(T::kNotAValidVMFile, fileName), helpNo);
}
void WrongToolForFile(TFormRef, const u16string& fileName, uint8_t tool, int helpNo) {
    error(fmt(T::kWrongToolForFile, fileName, My_types::Tool_Name(tool)), helpNo);
}
void CannotWriteToXFolder(TFormRef, const u16string& folder, int helpNo) {
    error(fmt(T::kCannotWriteToXFolder, folder), helpNo);
}
void CantMergeWithSameFile(TFormRef, const u16string& fileName, int helpNo) {
    warning(fmt(T::kCantMergeWithSameFile, fileName), helpNo);
}
void ProvideAFilenameOrCancel(TFormRef, int helpNo) {
    warning(U16(T::kProvideAFilenameOrCancel), helpNo);
}
void NTextFilesConverted(TFormRef, int32_t n, int helpNo) {
    info(fmt(T::kNTextFilesConverted, n), helpNo);
}
bool OKtoReplaceWithNewVersion(TFormRef, const u16string& fileName, int helpNo) {
    return askYes(fmt(T::kOKtoReplaceWithNewVersion, fileName), helpNo, false);
}
bool OKtoSaveAgainAs(TFormRef, const u16string& fileName, int helpNo) {
    return askYes(fmt(T::kOKtoSaveAgainAs, fileName), helpNo, false);
}
TMsgResult OKtoSaveXInUnicode(TFormRef, const u16string& fileName, int helpNo) {
    // The raw result is returned because the box offers more than Yes and No; a bool would lose an
    // answer meant for the files to come.
    return ask(TMsgButtons::YesNoToAll, fmt(T::kOKtoSaveXInUnicode, fileName), helpNo,
               TMsgResult::No);
}
TMsgResult DoYouWantToSave(TFormRef, const u16string& fileName, int helpNo) {
    // Without a name the other text is used, so the question has no gap where the name would
    // stand.
    const u16string text =
        fileName.empty() ? U16(T::kDoYouWantToSaveNoName) : fmt(T::kDoYouWantToSave, fileName);
    // Cancel in quiet mode is neither Yes nor No, so the caller is told neither to save nor to go
    // on without saving.
    return ask(TMsgButtons::YesNoCancel, text, helpNo, TMsgResult::Cancel);
}
bool OpenFileInBrowserOrNotepad(TFormRef, const u16string& fileName, int helpNo) {
    return askYes(fmt(T::kOpenFileInBrowserOrNotepad, fileName), helpNo, false);
}
bool AssumeTextFileXIsInUnicodeQ(TFormRef, const u16string& fileName, int helpNo) {
    return askYes(fmt(T::kAssumeTextFileXIsInUnicodeQ, fileName), helpNo, false);
}
bool OpenBatchFileToSeeIndividualLists(TFormRef, const u16string& fileName, int helpNo) {
    return askYes(fmt(T::kOpenBatchFileToSeeIndividualLists, fileName), helpNo, false);
}
bool CopyResultsToExcelToo(TFormRef, int helpNo) {
    return askYes(U16(T::kCopyResultsToExcelToo), helpNo, false);
}

// Questions and reports whose text the caller gives.
bool DoYouWantToDoX(TFormRef, const u16string& question, int helpNo) {
    return askYes(withQuestionMark(question), helpNo, false);
}
bool OKToDoX(TFormRef, const u16string& question, int helpNo) {
    return askYes(withQuestionMark(question), helpNo, false);
}
bool ConfirmOK(TFormRef, const u16string& question, int helpNo) {
    return askYes(withQuestionMark(question), helpNo, false);
}
bool AreYouSureYouWantTo(TFormRef, const u16string& action, int helpNo) {
    return askYes(withQuestionMark(fmt(T::kAreYouSureYouWantTo, action)), helpNo, false);
}
bool OKtoDelete(TFormRef, const u16string& what, int helpNo) {
    return askYes(fmt(T::kOKtoDelete, what), helpNo, false);
}
void InformationMessage(TFormRef, const u16string& text, int helpNo) { info(text, helpNo); }
void ReportedAFact(TFormRef, const u16string& text, int helpNo) {
    // Same icon and caption as InformationMessage, but the default TKeep::Yes applies: in quiet
    // mode this text is kept and logged while that one vanishes. Use it for facts a quiet run must
    // pass on.
    report(TMsgIcon::Information, text, helpNo);
}

// Found, not found, limits.
void NoXFoundAtCurrentSettings(TFormRef, const u16string& what, int helpNo) {
    warning(fmt(T::kNoXFoundAtCurrentSettings, what), helpNo);
}
void NoXFoundInY(TFormRef, const u16string& what, const u16string& where, int helpNo) {
    warning(fmt(T::kNoXFoundInY, what, where), helpNo);
}
void NoXSelected(TFormRef, const u16string& what, int helpNo) {
    warning(fmt(T::kNoXSelected, what), helpNo);
}
void NotEnoughX(TFormRef, const u16string& what, int helpNo) {
    warning(fmt(T::kNotEnoughX, what), helpNo);
}
void LimitOfKeywordEntriesReached(TFormRef, int32_t obtained, int32_t maxWanted, int helpNo) {
    warning(fmt(T::kLimitOfKeywordEntriesReached, obtained, maxWanted), helpNo);
}
void LimitOfKeywordLinksReached(TFormRef, int32_t maxLinkHits, int helpNo) {
    warning(fmt(T::kLimitOfKeywordLinksReached, maxLinkHits), helpNo);
}
void LimitOfConcordanceEntriesReached(TFormRef, int32_t entriesWanted, int helpNo) {
    warning(fmt(T::kLimitOfConcordanceEntriesReached, entriesWanted), helpNo);
}
void NoKWDBEntries(TFormRef, int helpNo) { error(U16(T::kNoKWDBEntries), helpNo); }
void SearchFailedToFindTryAsterisk(TFormRef, const u16string& word, int helpNo) {
    warning(fmt(T::kSearchFailedToFindTryAsterisk, word), helpNo);
}
bool SearchFailedToFindAnyMoreX(TFormRef, const u16string& word, int helpNo) {
    // This one offers OK and Cancel, and its quiet answer false stands for Cancel.
    return askOK(fmt(T::kSearchFailedToFindAnyMoreX, word), helpNo, false, TMsgIcon::Question);
}
bool ClearTheSearch(TFormRef, const u16string& word, int helpNo) {
    return askYes(fmt(T::kClearTheSearch, word), helpNo, false);
}

// Stopping a run.
bool EscapePressedWantToQuit(TFormRef, int helpNo) {
    // No in quiet mode: a run without a user is not given up here. The next question has the
    // opposite quiet answer, Yes.
    return askYes(U16(T::kEscapePressedWantToQuit), helpNo, false);
}
bool FinishThisProcessFirst(TFormRef, int helpNo) {
    return askYes(U16(T::kFinishThisProcessFirst), helpNo, true);
}

// Warnings.
bool WarnAboutAndASKOK(TFormRef, const u16string& subject, const u16string& warningText,
                       int helpNo) {
    // True in quiet mode, so the warning does not halt a run without a user; its text is still
    // kept and logged.
    return askOK(fmt(T::kWarnAboutAndASKOK, subject, warningText), helpNo, true, TMsgIcon::Warning);
}
void WarnAboutAndRecommend(TFormRef, const u16string& subject, const u16string& recommendation,
                           const u16string& warningText, int helpNo) {
    // The recommendation is filled in last, although it comes before warningText in the
    // parameters.
    warning(fmt(T::kWarnAboutAndRecommend, subject, warningText, recommendation), helpNo);
}

// Source texts.
bool CancelAsSomeSourceTextsNotFound(TFormRef, int32_t texts, int32_t found, int helpNo) {
    // True means cancel, not go on, and it is the quiet answer too. With 10 texts of which 7 are
    // found, the pattern gets 7 and then 10.
    return askYes(fmt(T::kCancelAsSomeSourceTextsNotFound, found, texts), helpNo, true);
}
void CancellingAsNoneOfTheSourceTextsFound(TFormRef, int32_t texts, int helpNo) {
    error(fmt(T::kCancellingAsNoneOfTheSourceTextsFound, texts), helpNo);
}
bool NoTextsChosenSoUseThese(TFormRef, const u16string& fileName, int32_t nTexts, int helpNo) {
    // The count is filled in before the name, and a quiet run accepts the texts offered.
    return askYes(fmt(T::kNoTextsChosenSoUseThese, nTexts, fileName), helpNo, true);
}

// Missing things.
void NoPrinterInstalled(TFormRef, int helpNo) { warning(U16(T::kNoPrinterInstalled), helpNo); }
void NoLemmaList(TFormRef, int helpNo) { warning(U16(T::kNoLemmaList), helpNo); }
void NoMatchList(TFormRef, int helpNo) { warning(U16(T::kNoMatchList), helpNo); }
void NoReferenceCorpus(TFormRef, const u16string& fileName, int helpNo) {
    error(
        fileName.empty() ? U16(T::kNoReferenceCorpusNoName) : fmt(T::kNoReferenceCorpus, fileName),
        helpNo);
}

// Key words.
void AnyWordsNotPresentInXPercentOfTextFilesIgnored(TFormRef, int32_t count, int32_t nTexts,
                                                    float percent, int helpNo) {
    info(fmt(T::kAnyWordsNotPresentInXPercentOfTextFilesIgnored, count, nTexts,
             percentText(percent)),
         helpNo);
}
void CantComputeKWSIfDifferentLanguages(TFormRef, int helpNo) {
    error(U16(T::kCantComputeKWSIfDifferentLanguages), helpNo);
}
void ProminorFoundLessThanNPercentMatches(TFormRef, int32_t percentFound, int helpNo) {
    warning(fmt(T::kProminorFoundLessThanNPercentMatches, percentFound), helpNo);
}
void ProminorNotFullLemmaProcessing(TFormRef, int helpNo) {
    info(U16(T::kProminorNotFullLemmaProcessing), helpNo);
}
void ProminorPlotIsOneTextFileOnly(TFormRef, int helpNo) {
    warning(U16(T::kProminorPlotIsOneTextFileOnly), helpNo);
}
bool RefCorpusAndKWMismatch(TFormRef, const u16string& name, int32_t rows, int32_t found,
                            int helpNo) {
    // Yes is the quiet answer, but the mismatch is still kept and logged. The row count is filled
    // in before the name.
    return askYes(fmt(T::kRefCorpusAndKWMismatch, rows, name, found), helpNo, true);
}
bool TreatTagsAsPrefixInQ(TFormRef, const u16string& listTypeName, int helpNo) {
    return askYes(fmt(T::kTreatTagsAsPrefixInQ, listTypeName), helpNo, false);
}

// Lists and grids.
void CollocateAssociationNotComputed(TFormRef, int helpNo) {
    warning(U16(T::kCollocateAssociationNotComputed), helpNo);
}
void DataPartlyObscured(TFormRef, int helpNo) { info(U16(T::kDataPartlyObscured), helpNo); }
void NotApplicableExplanation(TFormRef, int helpNo) {
    info(U16(T::kNotApplicableExplanation), helpNo);
}
void NotImplemented(TFormRef, int helpNo) { info(U16(T::kNotImplemented), helpNo); }
bool OKToZapNow(TFormRef, int32_t count, int helpNo) {
    // No in quiet mode, here and in OKToZapRemainderNow, so a run without a user gives no consent
    // to zapping.
    return askYes(fmt(T::kOKToZapNow, count), helpNo, false);
}
bool OKToZapRemainderNow(TFormRef, int helpNo) {
    return askYes(U16(T::kOKToZapRemainderNow), helpNo, false);
}
bool ComputeColumnTotalsQ(TFormRef, int helpNo) {
    return askYes(U16(T::kComputeColumnTotalsQ), helpNo, false);
}
TMsgResult JoinXtoY(TFormRef, const u16string& word, const u16string& headWord, int helpNo) {
    // NoToAll rather than No in quiet mode, so a caller that heeds it can stop asking about the
    // words that follow.
    return ask(TMsgButtons::YesNoToAllCancel, fmt(T::kJoinXtoY, word, headWord), helpNo,
               TMsgResult::NoToAll);
}
void UnMatchedBracketInX(TFormRef, const u16string& formula, int helpNo) {
    warning(fmt(T::kUnMatchedBracketInX, formula), helpNo);
}
void UndefinedTimeLineBasis(TFormRef, int helpNo) {
    warning(U16(T::kUndefinedTimeLineBasis), helpNo);
}
void FormNotFilled(TFormRef, const u16string& what, int helpNo) {
    warning(what.empty() ? U16(T::kFormNotFilledNoName) : fmt(T::kFormNotFilled, what), helpNo);
}
void PleaseMakeAChoiceForXAction(TFormRef, const u16string& action, int helpNo) {
    warning(fmt(T::kPleaseMakeAChoiceForXAction, action), helpNo);
}
void MenuShortcutAlreadyInUse(TFormRef, const u16string& shortCut, const u16string& functionName,
                              const u16string& menuCaption, int helpNo) {
    warning(fmt(T::kMenuShortcutAlreadyInUse, shortCut, functionName, menuCaption), helpNo);
}
TMsgResult StartNewToolInstance(TFormRef, int helpNo) {
    // The tool's name is looked up at each call, so the text follows the current tool; the quiet
    // answer is Cancel.
    return ask(TMsgButtons::YesNoCancel,
               fmt(T::kStartNewToolInstance, My_types::Tool_Name(My_types_mini::current_tool_var)),
               helpNo, TMsgResult::Cancel);
}

}  // namespace Velmor_error_dlgs

namespace Wingenok {
// True means the file may be written. A missing file gives true without a question; an existing
// one asks, and in quiet mode the answer is then false, with the question kept.
bool CheckedForOverWrite(TFormRef, const u16string& fileName, int helpNo) {
    std::error_code ec;
    // The error_code form reports trouble in ec instead of throwing. For a file that is simply
    // absent ec stays clear, so false with a clear ec is sure absence, while a set ec, for
    // instance from a folder that may not be searched, leads to the question.
    const bool exists = std::filesystem::exists(std::filesystem::path(U16ToUtf8(fileName)), ec);
    if (!exists && !ec) return true;  // when it cannot be told, ask
    return askYes(fmt(Velmor_error_dlgs_texts::kCheckedForOverWrite, fileName), helpNo, false);
}
}  // namespace Wingenok
