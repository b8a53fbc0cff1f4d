/*
 * Checks the status bar as a table of numbered panels that several callers address by index.
 * InitStatusBar must run first, because it gives the bar its panels, kinds and captions. The tests
 * then drive the bar in three ways: through the index-to-function mapping, through a progress
 * reporter that writes to fixed panels, and through direct clicks and setters. Indices without a
 * panel are passed on purpose, so lookups, clicks and setters have to tolerate them.
 */
#include "shell/core/panel_status_bar.h"

#include <gtest/gtest.h>

#include "support/scratch.h"

using namespace Statusbar_panel_handlingu;

TEST(PanelStatusBar, PanelsByFunction) {
    TPanelStatusBar bar;
    InitStatusBar(bar);
    struct Case {
        int panel;
        TPanelFunction function;
        TPanelKind kind;
    };
    // The last two rows lie outside the eleven panels (0 to 10). They expect function None, and
    // the loop still asks the bar for those panels, so an index such as 11 or -1 must yield a
    // harmless Text panel.
    const Case cases[] = {
        {0, TPanelFunction::Info, TPanelKind::Text},
        {1, TPanelFunction::RowOrMessage, TPanelKind::Text},
        {2, TPanelFunction::Overall, TPanelKind::Progress},
        {3, TPanelFunction::Progress, TPanelKind::Progress},
        {4, TPanelFunction::TypingMode, TPanelKind::Button},
        {5, TPanelFunction::SetMode, TPanelKind::Button},
        {6, TPanelFunction::Previous, TPanelKind::Button},
        {7, TPanelFunction::Next, TPanelKind::Button},
        {8, TPanelFunction::Stop, TPanelKind::Button},
        {9, TPanelFunction::Help, TPanelKind::Button},
        {10, TPanelFunction::MessageText, TPanelKind::Text},
        {11, TPanelFunction::None, TPanelKind::Text},
        {-1, TPanelFunction::None, TPanelKind::Text},
    };
    ASSERT_EQ(bar.PanelCount(), 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        EXPECT_EQ(PanelIndexToPanelFunction(c.panel), c.function);
        EXPECT_EQ(bar.Panel(c.panel).kind, c.kind);
    }
    EXPECT_EQ(bar.Panel(2).style, kPanelStyleProgress);
    EXPECT_EQ(bar.Panel(0).style, kPanelStyleText);
    EXPECT_FALSE(bar.Panel(8).enabled) << "the stop button starts disabled";
}

TEST(PanelStatusBar, ProgressReporterWritesItsPanels) {
    TEnvironmentGuard env;
    TPanelStatusBar bar;
    InitStatusBar(bar);
    std::vector<int> changes;
    bar.OnChanged = [&](int p) { changes.push_back(p); };
    TProgressClass progress;
    progress.SetProgressStatusBar(&bar);
    // The place is set to the tool before any progress is reported, which is why the port at the
    // end must have received no messages.
    progress.ShowWhere(AtTool);
    progress.SetUsing_statusbar_progress_THIS(true);
    progress.ThisPercent(42);
    progress.ProgressShortMessage(u"reading");
    progress.ProgressLongMessage(u"reading text 3");
    EXPECT_EQ(bar.Panel(3).progress, 42);
    EXPECT_EQ(bar.Panel(1).text, u"reading");
    EXPECT_EQ(bar.Panel(10).text, u"reading text 3");
    EXPECT_FALSE(changes.empty()) << "the widget hears of every change";
    // Switching the reporter off turns panel 3 back from a progress panel into a text panel, so
    // its style depends on use and not only on InitStatusBar.
    progress.SetUsing_statusbar_progress_THIS(false);
    EXPECT_EQ(bar.Panel(3).style, kPanelStyleText);
    EXPECT_TRUE(env.port.posted.empty()) << "at the tool nothing goes to the controller";
}

TEST(PanelStatusBar, ClicksAndClearingByPanel) {
    TPanelStatusBar bar;
    InitStatusBar(bar);
    std::vector<std::string> heard;
    bar.OnPanelClick = [&](int p) { heard.push_back("click " + std::to_string(p)); };
    bar.OnPanelDblClick = [&](int p) { heard.push_back("double " + std::to_string(p)); };
    bar.OnPanelRightClick = [&](int p) { heard.push_back("right " + std::to_string(p)); };
    bar.Click(6);
    bar.DblClick(1);
    bar.RightClick(10);
    bar.Click(40);  // no such panel
    EXPECT_EQ(heard, (std::vector<std::string>{"click 6", "double 1", "right 10"}));

    bar.SetPanelText(0, u"12 entries");
    bar.SetPanelText(10, u"Done");
    // The value is clamped when it is stored: 150 becomes 100.
    bar.SetPanelProgress(2, 150);
    EXPECT_EQ(bar.Panel(2).progress, 100) << "progress stays within 0 to 100";
    bar.SetPanelText(99, u"ignored");
    // Clearing empties message texts and zeroes progress but must spare the buttons, whose
    // captions share the same text field.
    ClearTheStatusBar(bar);
    EXPECT_EQ(bar.Panel(0).text, u"");
    EXPECT_EQ(bar.Panel(10).text, u"");
    EXPECT_EQ(bar.Panel(2).progress, 0);
    EXPECT_EQ(bar.Panel(6).text, u"<") << "button captions stay";
    SetProcessStopButtonEnabled(bar, true);
    EXPECT_TRUE(bar.Panel(8).enabled);
}
