/*
 * Calls the ready-made message and question functions and inspects the dialog requests they raise,
 * with no user present. Two tables, one of plain reports and one of two-way questions, give for
 * each function a call, the pieces its text must hold and its behaviour in quiet mode; a
 * normal-mode test and the quiet-mode test both walk them. Answers are queued in
 * env.dialogs.answers before a call, and what was asked is read from env.dialogs.asked after it.
 * Quiet mode and the last quiet message outlive a single test, so the fixture resets them on both
 * sides.
 */
#include "platform/runtime/velmor_error_dlgs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace Velmor_error_dlgs;

namespace {

// The value has no meaning of its own here; the tests only check that it arrives unchanged as the
// request's helpNumber.
constexpr int kHelp = 4321;
const TFormRef kForm = nullptr;
const std::u16string kFile = u"/corpus/texts/alpha.lst";
// The quotation marks are part of the string, so the text shown must contain the word together
// with its quotes.
const std::u16string kWord = u"\"walk\"";

// GoogleTest builds a new fixture object for each test, so env starts afresh every time, while the
// quiet settings belong to Vm_dialogs and have to be put back by hand.
class SituationDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        Vm_dialogs::SetQuietMode(false);
        Vm_dialogs::SetLastQuietMessage(u"");
    }
    // Some tests finish with quiet mode switched on. Without this reset, later tests in the same
    // program that don't use this fixture would inherit it.
    void TearDown() override {
        Vm_dialogs::SetQuietMode(false);
        Vm_dialogs::SetLastQuietMessage(u"");
    }
    // What was asked last; fails the test when nothing or more than one box was shown.
    const TDialogRequest& onlyRequest() {
        // This has to be EXPECT, as ASSERT can't be used in a function that returns a value. After
        // a failure the empty static request lets the caller carry on. The reference otherwise
        // points into asked, so it must not be used after the next clear.
        EXPECT_EQ(env.dialogs.asked.size(), 1u);
        static const TDialogRequest none;
        return env.dialogs.asked.empty() ? none : env.dialogs.asked.back();
    }
    // Looks for pieces anywhere in the text and in no fixed order, so the wording around them may
    // change without breaking the tests. An empty piece would match every text and check nothing.
    void expectParts(const std::u16string& text, const std::vector<std::u16string>& parts) {
        for (const auto& p : parts) {
            EXPECT_NE(text.find(p), std::u16string::npos)
                << "\"" << U16ToUtf8(p) << "\" missing from \"" << U16ToUtf8(text) << "\"";
        }
    }
    TEnvironmentGuard env;
};

// One report function with its expected box. The same row serves the normal-mode test, which uses
// icon, and the quiet-mode test, which uses keptInQuiet.
struct Report {
    const char* name;
    std::function<void()> show;
    // Only what is listed here is checked. A piece may carry its own spaces, as " 3 " does, so
    // that the number has to stand apart from its neighbours.
    std::vector<std::u16string> parts;
    TMsgIcon icon;
    // True when the text must become the last quiet message. In the table that holds for every
    // Error and Warning row; Information rows are false except ReportedAFact, so the value can't
    // be worked out from the icon alone.
    bool keptInQuiet;
};

const std::vector<Report>& reports() {
    // Built once, on first use, and shared by the tests. The lambdas capture nothing and read only
    // constants, so a row can be run again in any mode. Rows marked unnamed pass an empty string
    // and expect a general phrase, such as "reference corpus", in place of the name.
    static const std::vector<Report> r = {
        {"FailedToRead", [] { FailedToRead(kForm, kFile, kHelp); }, {kFile}, TMsgIcon::Error, true},
        {"FailedToFind", [] { FailedToFind(kForm, kFile, kHelp); }, {kFile}, TMsgIcon::Error, true},
        {"FailedToSave", [] { FailedToSave(kForm, kFile, kHelp); }, {kFile}, TMsgIcon::Error, true},
        {"SavedOK", [] { SavedOK(kForm, kFile, kHelp); }, {kFile}, TMsgIcon::Information, false},
        {"IsntVelmorFile",
         [] { IsntVelmorFile(kForm, kFile, kHelp); },
         {kFile},
         TMsgIcon::Error,
         true},
        {"IsntACurrentVelmorFile",
         [] { IsntACurrentVelmorFile(kForm, kFile, kHelp); },
         {kFile},
         TMsgIcon::Error,
         true},
        {"NotAValidVMFile",
         [] { NotAValidVMFile(kForm, kFile, kHelp); },
         {kFile},
         TMsgIcon::Error,
         true},
        {"WrongToolForFile",
         [] { WrongToolForFile(kForm, kFile, kToolWordlist, kHelp); },
         {kFile, u"WordList"},
         TMsgIcon::Error,
         true},
        {"CannotWriteToXFolder",
         [] { CannotWriteToXFolder(kForm, u"/srv/out", kHelp); },
         {u"/srv/out"},
         TMsgIcon::Error,
         true},
        {"CantMergeWithSameFile",
         [] { CantMergeWithSameFile(kForm, kFile, kHelp); },
         {kFile},
         TMsgIcon::Warning,
         true},
        {"ProvideAFilenameOrCancel",
         [] { ProvideAFilenameOrCancel(kForm, kHelp); },
         {u"file name"},
         TMsgIcon::Warning,
         true},
        {"NTextFilesConverted",
         [] { NTextFilesConverted(kForm, 4711, kHelp); },
         {u"4711"},
         TMsgIcon::Information,
         false},
        {"InformationMessage",
         [] { InformationMessage(kForm, u"Trying Unicode", kHelp); },
         {u"Trying Unicode"},
         TMsgIcon::Information,
         false},
        {"ReportedAFact",
         [] { ReportedAFact(kForm, u"Stopped by the user", kHelp); },
         {u"Stopped by the user"},
         TMsgIcon::Information,
         true},
        {"NoXFoundAtCurrentSettings",
         [] { NoXFoundAtCurrentSettings(kForm, u"links", kHelp); },
         {u"links"},
         TMsgIcon::Warning,
         true},
        {"NoXFoundInY",
         [] { NoXFoundInY(kForm, u"match", u"list", kHelp); },
         {u"match", u"list"},
         TMsgIcon::Warning,
         true},
        {"NoXSelected",
         [] { NoXSelected(kForm, u"column", kHelp); },
         {u"column"},
         TMsgIcon::Warning,
         true},
        {"NotEnoughX",
         [] { NotEnoughX(kForm, u"word lists", kHelp); },
         {u"word lists"},
         TMsgIcon::Warning,
         true},
        {"LimitOfKeywordEntriesReached",
         [] { LimitOfKeywordEntriesReached(kForm, 1200, 1000, kHelp); },
         {u"1200", u"1000"},
         TMsgIcon::Warning,
         true},
        {"LimitOfKeywordLinksReached",
         [] { LimitOfKeywordLinksReached(kForm, 2500, kHelp); },
         {u"2500"},
         TMsgIcon::Warning,
         true},
        {"LimitOfConcordanceEntriesReached",
         [] { LimitOfConcordanceEntriesReached(kForm, 16000, kHelp); },
         {u"16000"},
         TMsgIcon::Warning,
         true},
        {"NoKWDBEntries",
         [] { NoKWDBEntries(kForm, kHelp); },
         {u"database"},
         TMsgIcon::Error,
         true},
        {"SearchFailedToFindTryAsterisk",
         [] { SearchFailedToFindTryAsterisk(kForm, kWord, kHelp); },
         {kWord, u"*"},
         TMsgIcon::Warning,
         true},
        {"WarnAboutAndRecommend",
         [] {
             // Problem, advice and detail are three separate arguments, and all three are repeated
             // in the row's parts, so dropping one of them from the text fails the test.
             WarnAboutAndRecommend(kForm, u"Unicode", u"convert into Unicode",
                                   u"mixed formats (2 ANSI)", kHelp);
         },
         {u"Unicode", u"convert into Unicode", u"mixed formats (2 ANSI)"},
         TMsgIcon::Warning,
         true},
        {"CancellingAsNoneOfTheSourceTextsFound",
         [] { CancellingAsNoneOfTheSourceTextsFound(kForm, 37, kHelp); },
         {u"37"},
         TMsgIcon::Error,
         true},
        {"NoPrinterInstalled",
         [] { NoPrinterInstalled(kForm, kHelp); },
         {u"printer"},
         TMsgIcon::Warning,
         true},
        {"NoLemmaList",
         [] { NoLemmaList(kForm, kHelp); },
         {u"lemma list"},
         TMsgIcon::Warning,
         true},
        {"NoMatchList",
         [] { NoMatchList(kForm, kHelp); },
         {u"match list"},
         TMsgIcon::Warning,
         true},
        {"NoReferenceCorpus",
         [] { NoReferenceCorpus(kForm, kFile, kHelp); },
         {kFile},
         TMsgIcon::Error,
         true},
        {"NoReferenceCorpus unnamed",
         [] { NoReferenceCorpus(kForm, u"", kHelp); },
         {u"reference corpus"},
         TMsgIcon::Error,
         true},
        {"AnyWordsNotPresentInXPercentOfTextFilesIgnored",
         [] { AnyWordsNotPresentInXPercentOfTextFilesIgnored(kForm, 3, 24, 12.5f, kHelp); },
         {u" 3 ", u"24", u"12.5%"},
         TMsgIcon::Information,
         false},
        {"CantComputeKWSIfDifferentLanguages",
         [] { CantComputeKWSIfDifferentLanguages(kForm, kHelp); },
         {u"languages"},
         TMsgIcon::Error,
         true},
        {"ProminorFoundLessThanNPercentMatches",
         [] { ProminorFoundLessThanNPercentMatches(kForm, 37, kHelp); },
         {u"37%"},
         TMsgIcon::Warning,
         true},
        {"ProminorNotFullLemmaProcessing",
         [] { ProminorNotFullLemmaProcessing(kForm, kHelp); },
         {u"lemma"},
         TMsgIcon::Information,
         false},
        {"ProminorPlotIsOneTextFileOnly",
         [] { ProminorPlotIsOneTextFileOnly(kForm, kHelp); },
         {u"one text"},
         TMsgIcon::Warning,
         true},
        {"CollocateAssociationNotComputed",
         [] { CollocateAssociationNotComputed(kForm, kHelp); },
         {u"association"},
         TMsgIcon::Warning,
         true},
        {"DataPartlyObscured",
         [] { DataPartlyObscured(kForm, kHelp); },
         {u"hidden"},
         TMsgIcon::Information,
         false},
        {"NotApplicableExplanation",
         [] { NotApplicableExplanation(kForm, kHelp); },
         {u"not applicable"},
         TMsgIcon::Information,
         false},
        {"NotImplemented",
         [] { NotImplemented(kForm, kHelp); },
         {u"not available"},
         TMsgIcon::Information,
         false},
        {"UnMatchedBracketInX",
         [] { UnMatchedBracketInX(kForm, u"(C2*3", kHelp); },
         {u"(C2*3"},
         TMsgIcon::Warning,
         true},
        {"UndefinedTimeLineBasis",
         [] { UndefinedTimeLineBasis(kForm, kHelp); },
         {u"timeline"},
         TMsgIcon::Warning,
         true},
        {"FormNotFilled",
         [] { FormNotFilled(kForm, u"segment", kHelp); },
         {u"segment"},
         TMsgIcon::Warning,
         true},
        {"FormNotFilled unnamed",
         [] { FormNotFilled(kForm, u"", kHelp); },
         {u"form"},
         TMsgIcon::Warning,
         true},
        {"PleaseMakeAChoiceForXAction",
         [] { PleaseMakeAChoiceForXAction(kForm, u"Search", kHelp); },
         {u"Search"},
         TMsgIcon::Warning,
         true},
        {"MenuShortcutAlreadyInUse",
         [] { MenuShortcutAlreadyInUse(kForm, u"Ctrl+K", u"Key words", u"Compute", kHelp); },
         {u"Ctrl+K", u"Key words", u"Compute"},
         TMsgIcon::Warning,
         true},
    };
    return r;
}

// One question whose answer comes back as a bool. It has no icon field, so the icon of a question
// is not compared.
struct Question {
    const char* name;
    std::function<bool()> ask;
    std::vector<std::u16string> parts;
    // Also decides which answers get queued: OK and Cancel for OKCancel, Yes and No otherwise.
    TMsgButtons buttons;
    // What the function returns in quiet mode, where nobody can answer. It is set per question and
    // doesn't follow from the buttons: of the two OKCancel rows, SearchFailedToFindAnyMoreX gives
    // false and WarnAboutAndASKOK gives true.
    bool quietAnswer;
};

const std::vector<Question>& questions() {
    // Pieces that end in a question mark where the argument has none, as with "print 14 pages?",
    // also check that the function adds the mark. An argument missing from the parts, such as the
    // 0 given to RefCorpusAndKWMismatch, goes unchecked.
    static const std::vector<Question> q = {
        {"SavedOKOpenNow",
         [] { return SavedOKOpenNow(kForm, kFile, kHelp); },
         {kFile},
         TMsgButtons::YesNo,
         false},
        {"OKtoReplaceWithNewVersion",
         [] { return OKtoReplaceWithNewVersion(kForm, kFile, kHelp); },
         {kFile},
         TMsgButtons::YesNo,
         false},
        {"OKtoSaveAgainAs",
         [] { return OKtoSaveAgainAs(kForm, kFile, kHelp); },
         {kFile},
         TMsgButtons::YesNo,
         false},
        {"OpenFileInBrowserOrNotepad",
         [] { return OpenFileInBrowserOrNotepad(kForm, kFile, kHelp); },
         {kFile},
         TMsgButtons::YesNo,
         false},
        {"AssumeTextFileXIsInUnicodeQ",
         [] { return AssumeTextFileXIsInUnicodeQ(kForm, kFile, kHelp); },
         {kFile, u"Unicode"},
         TMsgButtons::YesNo,
         false},
        {"OpenBatchFileToSeeIndividualLists",
         [] { return OpenBatchFileToSeeIndividualLists(kForm, kFile, kHelp); },
         {kFile},
         TMsgButtons::YesNo,
         false},
        {"CopyResultsToExcelToo",
         [] { return CopyResultsToExcelToo(kForm, kHelp); },
         {u"Excel"},
         TMsgButtons::YesNo,
         false},
        {"DoYouWantToDoX",
         [] { return DoYouWantToDoX(kForm, u"Show file names for row 3 only?", kHelp); },
         {u"Show file names for row 3 only?"},
         TMsgButtons::YesNo,
         false},
        {"OKToDoX",
         [] { return OKToDoX(kForm, u"Export Prominor data as plain text", kHelp); },
         {u"Export Prominor data as plain text?"},
         TMsgButtons::YesNo,
         false},
        {"ConfirmOK",
         [] { return ConfirmOK(kForm, u"Data from column Freq.", kHelp); },
         {u"Data from column Freq."},
         TMsgButtons::YesNo,
         false},
        {"AreYouSureYouWantTo",
         [] { return AreYouSureYouWantTo(kForm, u"print 14 pages", kHelp); },
         {u"print 14 pages?"},
         TMsgButtons::YesNo,
         false},
        {"OKtoDelete",
         [] { return OKtoDelete(kForm, u"Test 3", kHelp); },
         {u"Test 3"},
         TMsgButtons::YesNo,
         false},
        {"SearchFailedToFindAnyMoreX",
         [] { return SearchFailedToFindAnyMoreX(kForm, kWord, kHelp); },
         {kWord},
         TMsgButtons::OKCancel,
         false},
        {"ClearTheSearch",
         [] { return ClearTheSearch(kForm, kWord, kHelp); },
         {kWord},
         TMsgButtons::YesNo,
         false},
        {"EscapePressedWantToQuit",
         [] { return EscapePressedWantToQuit(kForm, kHelp); },
         {u"stop"},
         TMsgButtons::YesNo,
         false},
        {"FinishThisProcessFirst",
         [] { return FinishThisProcessFirst(kForm, kHelp); },
         {u"current text"},
         TMsgButtons::YesNo,
         true},
        {"WarnAboutAndASKOK",
         [] { return WarnAboutAndASKOK(kForm, u"Zipping", u"700 files to process", kHelp); },
         {u"Zipping", u"700 files to process"},
         TMsgButtons::OKCancel,
         true},
        {"CancelAsSomeSourceTextsNotFound",
         [] { return CancelAsSomeSourceTextsNotFound(kForm, 40, 31, kHelp); },
         {u"40", u"31"},
         TMsgButtons::YesNo,
         true},
        {"NoTextsChosenSoUseThese",
         [] { return NoTextsChosenSoUseThese(kForm, kFile, 12, kHelp); },
         {kFile, u"12"},
         TMsgButtons::YesNo,
         true},
        {"RefCorpusAndKWMismatch",
         [] { return RefCorpusAndKWMismatch(kForm, u"alpha", 812, 0, kHelp); },
         {u"alpha", u"812"},
         TMsgButtons::YesNo,
         true},
        {"TreatTagsAsPrefixInQ",
         [] { return TreatTagsAsPrefixInQ(kForm, u"word list", kHelp); },
         {u"word list"},
         TMsgButtons::YesNo,
         false},
        {"OKToZapNow",
         [] { return OKToZapNow(kForm, 93, kHelp); },
         {u"93"},
         TMsgButtons::YesNo,
         false},
        {"OKToZapRemainderNow",
         [] { return OKToZapRemainderNow(kForm, kHelp); },
         {u"deleted"},
         TMsgButtons::YesNo,
         false},
        {"ComputeColumnTotalsQ",
         [] { return ComputeColumnTotalsQ(kForm, kHelp); },
         {u"totals"},
         TMsgButtons::YesNo,
         false},
    };
    return q;
}

// Fits only the two button sets used in the question table. Sets with Cancel or "to all" buttons
// besides Yes and No have more than two outcomes and are tested through Choice instead.
TMsgResult yesOf(TMsgButtons b) {
    return b == TMsgButtons::OKCancel ? TMsgResult::OK : TMsgResult::Yes;
}
TMsgResult noOf(TMsgButtons b) {
    return b == TMsgButtons::OKCancel ? TMsgResult::Cancel : TMsgResult::No;
}

}  // namespace

TEST_F(SituationDialogs, ReportsShowTheirVariablePartWithOneOKButton) {
    for (const Report& r : reports()) {
        SCOPED_TRACE(r.name);
        // Requests pile up across the loop, so without this the second report would already fail
        // the check for exactly one box.
        env.dialogs.asked.clear();
        r.show();
        const TDialogRequest& got = onlyRequest();
        expectParts(got.text, r.parts);
        EXPECT_EQ(got.buttons, TMsgButtons::OK);
        EXPECT_EQ(got.icon, r.icon);
        EXPECT_EQ(got.helpNumber, kHelp);
        EXPECT_FALSE(got.caption.empty());
    }
}

TEST_F(SituationDialogs, QuestionsReturnTheScriptedAnswer) {
    for (const Question& q : questions()) {
        SCOPED_TRACE(q.name);
        env.dialogs.asked.clear();
        // Answers are used in order: the first call must turn the positive one into true, the
        // second the negative one into false. Asking twice shows that the result really comes from
        // the answer.
        env.dialogs.answers = {yesOf(q.buttons), noOf(q.buttons)};
        EXPECT_TRUE(q.ask());
        EXPECT_FALSE(q.ask());
        // ASSERT stops the test here, because the next line reads element 0 and would be out of
        // range if nothing had been asked.
        ASSERT_EQ(env.dialogs.asked.size(), 2u);
        const TDialogRequest& got = env.dialogs.asked[0];
        expectParts(got.text, q.parts);
        EXPECT_EQ(got.buttons, q.buttons);
        EXPECT_EQ(got.helpNumber, kHelp);
    }
}

// The whole text is compared here, not just pieces of it, so a doubled mark or a space left before
// the mark would show.
TEST_F(SituationDialogs, QuestionMarkIsAddedOnlyWhenMissing) {
    OKToDoX(kForm, u"Include <hi>?", 0);
    // The two trailing spaces must go before the mark is added, giving "deletion?" and not
    // "deletion  ?". The first text already ends in a mark and has to stay exactly as it is, angle
    // brackets included.
    OKToDoX(kForm, u"Reverse the deletion  ", 0);
    ASSERT_EQ(env.dialogs.asked.size(), 2u);
    EXPECT_EQ(env.dialogs.asked[0].text, u"Include <hi>?");
    EXPECT_EQ(env.dialogs.asked[1].text, u"Reverse the deletion?");
}

TEST_F(SituationDialogs, ChoicesPassTheAnswerThroughAndQuietModeGivesTheSafeOne) {
    // A question with more than two outcomes, which therefore returns the button itself. In every
    // row scripted and quiet differ, so a quiet result can't be mistaken for the queued answer.
    struct Choice {
        const char* name;
        std::function<TMsgResult()> ask;
        std::u16string part;
        TMsgButtons buttons;
        TMsgResult scripted;
        // Depends on the question and not just on the buttons: JoinXtoY offers Cancel but gives
        // NoToAll in quiet mode, while DoYouWantToSave gives Cancel.
        TMsgResult quiet;
    };
    const Choice cases[] = {
        {"DoYouWantToSave", [] { return DoYouWantToSave(kForm, kFile, kHelp); }, kFile,
         TMsgButtons::YesNoCancel, TMsgResult::No, TMsgResult::Cancel},
        {"DoYouWantToSave unnamed", [] { return DoYouWantToSave(kForm, u"", kHelp); }, u"save",
         TMsgButtons::YesNoCancel, TMsgResult::Yes, TMsgResult::Cancel},
        {"OKtoSaveXInUnicode", [] { return OKtoSaveXInUnicode(kForm, kFile, kHelp); }, kFile,
         TMsgButtons::YesNoToAll, TMsgResult::NoToAll, TMsgResult::No},
        {"JoinXtoY", [] { return JoinXtoY(kForm, u"walked", u"walk", kHelp); },
         u"Join walked to walk?", TMsgButtons::YesNoToAllCancel, TMsgResult::YesToAll,
         TMsgResult::NoToAll},
        {"StartNewToolInstance", [] { return StartNewToolInstance(kForm, kHelp); }, u"Prominor",
         TMsgButtons::YesNoCancel, TMsgResult::No, TMsgResult::Cancel},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round ended in quiet mode, in which no box would be raised and the scripted
        // answer would not be used.
        Vm_dialogs::SetQuietMode(false);
        env.dialogs.asked.clear();
        env.dialogs.answers = {c.scripted};
        EXPECT_EQ(c.ask(), c.scripted);
        const TDialogRequest& got = onlyRequest();
        expectParts(got.text, {c.part});
        EXPECT_EQ(got.buttons, c.buttons);

        Vm_dialogs::SetQuietMode(true);
        EXPECT_EQ(c.ask(), c.quiet);
        // Still the one request from the normal call above; a second would mean that quiet mode
        // had shown a box.
        EXPECT_EQ(env.dialogs.asked.size(), 1u);
    }
}

TEST_F(SituationDialogs, QuietModeAsksNothingAndKeepsTheFailureMessage) {
    Vm_dialogs::SetQuietMode(true);
    for (const Report& r : reports()) {
        SCOPED_TRACE(r.name);
        // Planted afresh before each report. A kept report must replace it with its own text, and
        // one that isn't kept must leave it alone, so a mere success notice can't wipe out the
        // failure recorded before it.
        Vm_dialogs::SetLastQuietMessage(u"earlier failure");
        r.show();
        if (r.keptInQuiet) {
            expectParts(Vm_dialogs::LastQuietMessage(), r.parts);
        } else {
            EXPECT_EQ(Vm_dialogs::LastQuietMessage(), u"earlier failure");
        }
    }
    // Questions have no exemption like that of the reports: whichever way the quiet answer falls,
    // the text must be left as the last quiet message, so that a caller can see what was decided
    // unasked.
    for (const Question& q : questions()) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(q.ask(), q.quietAnswer);
        expectParts(Vm_dialogs::LastQuietMessage(), q.parts);
    }
    // Checked once at the end, as nothing in either loop clears the list; a single box from any
    // row would still be in it.
    EXPECT_TRUE(env.dialogs.asked.empty());
}

// Covers four situations: a missing and an existing file, each in normal and in quiet mode. True
// means that writing may go ahead.
TEST_F(SituationDialogs, OverwriteIsAskedOnlyForAnExistingFile) {
    const std::string existing = env.temp.File("results.kws");
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so it
    // is on disk before the first check. The path in missing is only named and never created.
    std::ofstream(existing) << "x";
    const std::u16string missing = U16(env.temp.File("new.kws"));

    // With nothing to overwrite the result is true at once, and no answer needs to be queued.
    EXPECT_TRUE(Wingenok::CheckedForOverWrite(kForm, missing));
    EXPECT_TRUE(env.dialogs.asked.empty());

    // The same file is asked about twice, so the two results can differ only through the answers:
    // No gives false, Yes gives true. The earlier Yes isn't remembered for later calls.
    env.dialogs.answers = {TMsgResult::No, TMsgResult::Yes};
    EXPECT_FALSE(Wingenok::CheckedForOverWrite(kForm, U16(existing)));
    EXPECT_TRUE(Wingenok::CheckedForOverWrite(kForm, U16(existing)));
    ASSERT_EQ(env.dialogs.asked.size(), 2u);
    expectParts(env.dialogs.asked[0].text, {U16(existing)});

    // Unasked, an existing file is kept and a missing one may still be written. The count stays at
    // 2, the boxes from the normal-mode calls.
    Vm_dialogs::SetQuietMode(true);
    EXPECT_FALSE(Wingenok::CheckedForOverWrite(kForm, U16(existing)));
    EXPECT_TRUE(Wingenok::CheckedForOverWrite(kForm, missing));
    EXPECT_EQ(env.dialogs.asked.size(), 2u);
}
