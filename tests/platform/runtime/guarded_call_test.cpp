/*
 * Checks that a guarded call turns exceptions into an error dialog and a false result.
 */
#include "platform/runtime/guarded_call.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scratch.h"

TEST(GuardedCall, ExceptionsAreReportedNotPropagated) {
    TEnvironmentGuard env;
    EXPECT_TRUE(Vm_guard::Guarded("open", [] {}));
    EXPECT_TRUE(env.dialogs.asked.empty());
    EXPECT_FALSE(Vm_guard::Guarded("open", [] { throw std::runtime_error("bad header"); }));
    // An int is not a std::exception and has no message, so the dialog shows a fixed text after
    // the command's name.
    EXPECT_FALSE(Vm_guard::Guarded("idle", [] { throw 3; }));
    ASSERT_EQ(env.dialogs.asked.size(), 2u);
    EXPECT_EQ(env.dialogs.asked[0].text, u"open: bad header");
    EXPECT_EQ(env.dialogs.asked[0].caption, u"Error");
    EXPECT_EQ(env.dialogs.asked[0].icon, TMsgIcon::Error);
    EXPECT_EQ(env.dialogs.asked[1].text, u"idle: an unknown fault stopped the command");
}
