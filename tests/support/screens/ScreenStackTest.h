#pragma once

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

// A shown window whose root is a navigation stack over a blank screen, with animations off,
// for tests that push a screen and look at it.
class ScreenStackTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Dismisses the alerts and sheets still shown and takes every pushed screen off the stack,
    // deleting them, so that the next test starts from the blank root.
    void closeScreens();

    UIWindow window;
    UINavigationController* navigation = nullptr;
};
