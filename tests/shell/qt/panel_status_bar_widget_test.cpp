/*
 * Shows that the status bar widget follows its model, with text, progress, style, enabling and
 * visibility set on the model and read from the widgets, and that clicks come back through the
 * model's OnPanelClick with the panel number.
 */
#include "shell/qt/panel_status_bar_widget.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

TEST(PanelStatusBarWidget, ShowsTheModelAndReportsClicksByPanel) {
    TPanelStatusBar model;
    Statusbar_panel_handlingu::InitStatusBar(model);
    TQtPanelStatusBar bar(&model);
    bar.resize(1000, 30);
    bar.show();
    std::vector<int> clicked;
    model.OnPanelClick = [&](int p) { clicked.push_back(p); };

    model.SetPanelText(10, u"Done");
    model.SetPanelProgress(3, 60);
    EXPECT_EQ(bar.PanelWidget(10)->findChild<QLabel*>()->text(), "Done");
    EXPECT_EQ(bar.PanelWidget(3)->findChild<QProgressBar*>()->value(), 60);
    model.SetPanelStyle(3, kPanelStyleText);
    EXPECT_FALSE(bar.PanelWidget(3)->findChild<QProgressBar*>()->isVisible())
        << "style 12 shows text, not a bar";

    auto* stop = bar.PanelWidget(8)->findChild<QToolButton*>();
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(bar.PanelWidget(8)->isEnabled()) << "stop starts disabled";
    Statusbar_panel_handlingu::SetProcessStopButtonEnabled(model, true);
    EXPECT_TRUE(bar.PanelWidget(8)->isEnabled());
    // QToolButton ignores click() while disabled, so the panel has to be enabled before this
    // counts.
    stop->click();
    bar.PanelWidget(6)->findChild<QToolButton*>()->click();
    // Panel 0 is clicked on its label, so plain text panels report clicks as well as buttons.
    QTest::mouseClick(bar.PanelWidget(0)->findChild<QLabel*>(), Qt::LeftButton);
    EXPECT_EQ(clicked, (std::vector<int>{8, 6, 0}));

    model.SetPanelVisible(6, false);
    EXPECT_FALSE(bar.PanelWidget(6)->isVisible());
}
