#include "app/prominor_main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>

#include "platform/runtime/window_ports.h"
#include "shell/core/controller_link.h"
#include "shell/core/multi_tool_base.h"
#include "shell/qt/panel_status_bar_widget.h"
#include "support/scratch.h"

TEST(ProminorMainWindow, OpensEmptyWithStatusBarAndSettingsMenu) {
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TCountingEventPump pump;
    TRecordingDesktop desktop;
    {
        TFormProminorWindow window({&controller, &pump, &desktop}, nullptr);
        EXPECT_TRUE(controller.codes.empty());
        window.Start();
        window.show();
        EXPECT_EQ(controller.codes, std::vector<uint32_t>{4601});
        EXPECT_EQ(window.findChild<QLabel*>("ElLabelTool")->text(), "Prominor");
        ASSERT_NE(window.StatusBarWidget(), nullptr);
        EXPECT_EQ(window.Form().AdvOfficeStatusBar1().PanelCount(), 11);
        EXPECT_NE(window.StatusBarWidget()->PanelWidget(10), nullptr);

        QStringList settings;
        for (QAction* menu : window.menuBar()->actions()) {
            if (menu->text() != "&Settings") continue;
            for (QAction* item : menu->menu()->actions()) settings << item->text();
        }
        ASSERT_GE(settings.size(), 2);
        EXPECT_EQ(settings[0], "Key words...");
        EXPECT_EQ(settings[1], "Text...");
    }
    EXPECT_EQ(controller.codes, (std::vector<uint32_t>{4601, 4600}));
    Multi_tool_base::SetClosingFlag(false);
    My_kpsmall::SetYieldPump(nullptr);
}

TEST(ProminorMainWindow, RefusesToCloseWhileComputing) {
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TFormProminorWindow window({&controller, nullptr, nullptr}, nullptr);
    window.Start();
    window.show();
    My_types_mini::global_busy = true;
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    My_types_mini::global_busy = false;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(controller.codes.back(), 4600u) << "a closed window says goodbye";
    Multi_tool_base::SetClosingFlag(false);
}
