/*
 * Drives TProgressClass and the global reporter through recording doubles, so that effects are
 * read back as data and no real window is needed. Progress calls store their values in the
 * parameter record and then either post a coded message to the controller window or write to a
 * status bar panel. Which way they go depends on the place chosen, on whether a status bar was
 * given and on whether the reporter is hidden. Posted messages gather in env.port, dialogs in
 * env.dialogs and panel calls in the fake bar. Tests clear these logs after their set-up calls, so
 * that the checks see the later calls alone.
 */
#include "foundation/tool_link/velmor_minimal_progress.h"

#include <gtest/gtest.h>

#include "platform/settings/velbuf.h"
#include "support/scratch.h"

namespace {
constexpr TWindowId kOwn = 501;
constexpr TWindowId kShell = 900;

struct TFakeStatusBar : IProgressStatusBar {
    // Eleven panels are enough for the two panels the tests expect to be written, 1 and 3.
    int PanelCount() const override { return 11; }
    void SetPanelProgress(int panel, int percent) override {
        calls.push_back("progress " + std::to_string(panel) + " " + std::to_string(percent));
    }
    void ClearPanelProgress(int panel) override {
        calls.push_back("clear " + std::to_string(panel));
    }
    void SetPanelText(int panel, const std::u16string& text) override {
        calls.push_back("text " + std::to_string(panel) + " " +
                        std::string(text.begin(), text.end()));
    }
    void SetPanelStyle(int panel, int style) override {
        calls.push_back("style " + std::to_string(panel) + " " + std::to_string(style));
    }
    std::vector<std::string> calls;
};

// Reduces the posted messages to the codes of those numbered 1025, in posting order. The code sits
// in the low 16 bits of wParam, so the mask drops whatever the upper bits carry; other message
// numbers are skipped.
std::vector<uint64_t> codes(const TRecordingMessagePort& port) {
    std::vector<uint64_t> out;
    for (const auto& m : port.posted) {
        if (m.msg == 1025) out.push_back(m.wParam & 0xFFFF);
    }
    return out;
}

struct ProgressTest : ::testing::Test {
    // Both window ids must be set before a test sends anything, because the link to the controller
    // refuses to post when either is zero.
    void SetUp() override {
        Wdef_mini::global_own_HWnd = kOwn;
        Velbuf::SetShellWnd(kShell, true);
    }
    // Declared before p, so it is built before the reporter and destroyed after it.
    TEnvironmentGuard env;
    TProgressClass p;
};
}  // namespace

TEST_F(ProgressTest, RepeatedPercentSendsOneUpdate) {
    EXPECT_TRUE(p.ThisPercent(40));
    EXPECT_FALSE(p.ThisPercent(40));
    EXPECT_FALSE(p.OverallPercent(0));  // equal to the stored overall percent
    EXPECT_TRUE(p.OverallPercent(10));
    // Four calls give two codes: 6104 for the job percent and 6105 for the overall percent. The
    // repeated 40 and the unchanged 0 post nothing.
    EXPECT_EQ(codes(env.port), (std::vector<uint64_t>{6104, 6105}));
    tProgressParams stored;
    Velbuf::GetProgressParams(&stored);
    EXPECT_EQ(stored.job_percent, 40);
    EXPECT_EQ(stored.overall_percent, 10);
}

TEST_F(ProgressTest, NothingIsSentWhileHiddenUntilShownAgain) {
    p.Hide();
    // Drops anything posted by hiding itself, so that the later check covers the three suppressed
    // updates alone.
    env.port.posted.clear();
    p.ThisPercent(50);
    p.ProgressShortMessage(u"reading");
    p.RunningWords(1000);
    EXPECT_TRUE(env.port.posted.empty());
    p.ShowTimeToGo();
    // Showing again posts its own code, and the updates suppressed while hidden are not sent
    // afterwards.
    EXPECT_EQ(codes(env.port), (std::vector<uint64_t>{6102}));
}

TEST_F(ProgressTest, MessagesAreCutTo200CharactersAndZeroFilled) {
    p.ProgressLongMessage(u"short one that is longer than the next");
    // The 250 units replace the shorter text and are cut to 200; reading the array back as a
    // string also needs a terminator right after them.
    p.ProgressLongMessage(std::u16string(250, u'x'));
    EXPECT_EQ(std::u16string(p.Params().long_message), std::u16string(200, u'x'));
    p.ProgressShortMessage(u"ab");
    EXPECT_EQ(p.Params().short_message[2], 0);
    EXPECT_EQ(std::u16string(p.Params().short_message), u"ab");
}

TEST_F(ProgressTest, OutOfSetsThePercentOnlyForAPositiveTotal) {
    // A total of 0 must not be divided by, so the percent stays at 0; 3 out of 4 then gives 3 *
    // 100 / 4 = 75.
    p.ProgressShortMessageOutOf(u"a", 5, 0);
    EXPECT_EQ(p.Params().job_percent, 0);
    p.ProgressShortMessageOutOf(u"b", 3, 4);
    EXPECT_EQ(p.Params().job_percent, 75);
}

TEST_F(ProgressTest, AtTheToolUpdatesGoToTheStatusBarNotTheController) {
    TFakeStatusBar bar;
    p.SetProgressStatusBar(&bar);
    p.ClearAllAndShow({10, 20}, AtTool);
    env.port.posted.clear();
    bar.calls.clear();
    p.ThisPercent(30);
    p.ProgressShortMessage(u"hi");
    EXPECT_TRUE(env.port.posted.empty());
    // The percent goes to panel 3 and the short message to panel 1, in call order.
    EXPECT_EQ(bar.calls, (std::vector<std::string>{"progress 3 30", "text 1 hi"}));
    EXPECT_EQ(p.Params().centre_x, 10);
}

TEST_F(ProgressTest, AtTheToolWithoutStatusBarUpdatesGoToTheController) {
    p.ShowWhere(AtTool);
    env.port.posted.clear();
    p.ThisPercent(5);
    EXPECT_EQ(codes(env.port), (std::vector<uint64_t>{6104}));
}

TEST_F(ProgressTest, ErrorShowsAMessageAndFatalErrorHalts) {
    bool halted = false;
    // The halt hook sets a flag here, which lets the test go on after FatalError and see that it
    // ran.
    p.OnHalt = [&] { halted = true; };
    p.ShowError(u"bad file");
    p.FatalError(u"cannot go on");
    ASSERT_EQ(env.dialogs.asked.size(), 2u);
    EXPECT_EQ(env.dialogs.asked[0].text, u"bad file");
    EXPECT_EQ(env.dialogs.asked[0].caption, u"Error");
    EXPECT_EQ(env.dialogs.asked[1].caption, u"Halting");
    EXPECT_TRUE(halted);
}

TEST_F(ProgressTest, ErrorsAreShownAndAFatalErrorHaltsWhileHidden) {
    bool halted = false;
    p.OnHalt = [&] { halted = true; };
    p.Hide();
    env.port.posted.clear();
    p.ShowError(u"bad file");
    p.FatalError(u"cannot go on");
    ASSERT_EQ(env.dialogs.asked.size(), 2u);
    EXPECT_EQ(env.dialogs.asked[0].text, u"bad file");
    EXPECT_TRUE(halted);
    EXPECT_TRUE(env.port.posted.empty());  // no progress update while hidden
    EXPECT_TRUE(p.IsHidden());
}

TEST_F(ProgressTest, TheCutAt200CharactersKeepsSurrogatePairsWhole) {
    const std::u16string pair = u"\U0001F600";
    // The pair would fill units 199 and 200, across the limit, so it is dropped whole and 199
    // units remain. With 198 units before it, the pair ends exactly at 200 and is kept.
    p.ProgressLongMessage(std::u16string(199, u'x') + pair + u"tail");
    EXPECT_EQ(std::u16string(p.Params().long_message), std::u16string(199, u'x'));
    p.ProgressShortMessage(std::u16string(198, u'x') + pair + u"tail");
    EXPECT_EQ(std::u16string(p.Params().short_message), std::u16string(198, u'x') + pair);
}

TEST(ProgressGlobal, DialogBracketsAreFalseWithoutAReporter) {
    TEnvironmentGuard env;
    // Removes a reporter that may be left from elsewhere, so the first bracket call really meets
    // none.
    Velmor_minimal_progress::FreeGlobalProgress();
    EXPECT_FALSE(Velmor_minimal_progress::HideProgressForDialog());
    Velmor_minimal_progress::CreateGlobalProgress();
    EXPECT_TRUE(Velmor_minimal_progress::HideProgressForDialog());
    EXPECT_TRUE(Velmor_minimal_progress::Progress()->IsHidden());
    EXPECT_TRUE(Velmor_minimal_progress::RestoreProgressAfterDialog());
    EXPECT_FALSE(Velmor_minimal_progress::Progress()->IsHidden());
    Velmor_minimal_progress::FreeGlobalProgress();
}
