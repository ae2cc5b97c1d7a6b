#include "ScreenStackTest.h"

#include "platform/ui/UIAnimationSettings.h"

void ScreenStackTest::SetUp()
{
    UIAnimationSettings::setAnimationsEnabled(false);
    navigation = new UINavigationController(new UIViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
}

void ScreenStackTest::TearDown()
{
    UIAnimationSettings::setAnimationsEnabled(true);
}
