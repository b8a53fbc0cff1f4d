/*
 * Raises the global busy flag between two calls and checks that the idle one is allowed silently,
 * while the busy one is refused with a single kBusyText dialog.
 */
#include "shell/core/busy_guard.h"

#include <gtest/gtest.h>

#include "platform/runtime/globals.h"
#include "support/scratch.h"

TEST(BusyGuard, DataDroppingCommandsAreRefusedWhileBusy) {
    TEnvironmentGuard env;
    My_types_mini::global_busy = false;
    EXPECT_TRUE(Shell_busy::MayRunDataDroppingCommand(nullptr));
    EXPECT_TRUE(env.dialogs.asked.empty());
    My_types_mini::global_busy = true;
    EXPECT_FALSE(Shell_busy::MayRunDataDroppingCommand(nullptr));
    My_types_mini::global_busy = false;
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_EQ(env.dialogs.asked[0].text, Shell_busy::kBusyText);
}
