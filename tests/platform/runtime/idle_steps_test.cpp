/*
 * Checks that queued steps run once, in posting order.
 */
#include "platform/runtime/idle_steps.h"

#include <gtest/gtest.h>

#include <string>

TEST(IdleSteps, OneShotStepsInOrderIncludingThoseTheyPost) {
    TIdleSteps steps;
    int wakes = 0;
    steps.SetWakeHook([&] { ++wakes; });
    std::string ran;
    steps.Post([&] {
        ran += "1";
        steps.Post([&] { ran += "3"; });  // a step installs the next
    });
    steps.Post([&] { ran += "2"; });
    EXPECT_EQ(wakes, 2);
    EXPECT_TRUE(steps.RunOne());
    EXPECT_EQ(ran, "1");
    // Two steps are left: "2", and "3", which the first step queued behind it while running.
    EXPECT_EQ(steps.RunAll(), 2u);
    EXPECT_EQ(ran, "123");
    EXPECT_FALSE(steps.RunOne()) << "each step runs once";
    EXPECT_EQ(steps.Pending(), 0u);
}
