/*
 * Checks that the shared application object is the same on each call, turns a negative badge
 * number into zero and keeps the state it is given.
 */
#include "platform/ui/UIApplication.h"

#include <gtest/gtest.h>

TEST(UIApplicationTest, BadgeIsNeverNegativeAndStateIsKept)
{
    UIApplication* application = UIApplication::sharedApplication();
    EXPECT_EQ(application, UIApplication::sharedApplication());
    EXPECT_EQ(application->applicationState(), UIApplication::State::Active);
    application->setApplicationIconBadgeNumber(-3);
    EXPECT_EQ(application->applicationIconBadgeNumber(), 0);
    application->setApplicationIconBadgeNumber(7);
    EXPECT_EQ(application->applicationIconBadgeNumber(), 7);
    application->setApplicationState(UIApplication::State::Background);
    EXPECT_EQ(application->applicationState(), UIApplication::State::Background);
    // The object is shared by the whole process, so state and badge are put back for later tests.
    application->setApplicationState(UIApplication::State::Active);
    application->setApplicationIconBadgeNumber(0);
}
