/*
 * Builds a shown navigation stack for each test and can clear it again. Derived fixtures call
 * closeScreens themselves, as TearDown here only turns animations back on.
 */
#include "ScreenStackTest.h"

#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"

#include <QCoreApplication>

void ScreenStackTest::SetUp()
{
    UIAnimationSettings::setAnimationsEnabled(false);
    navigation = new UINavigationController(new UIViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
}

void ScreenStackTest::closeScreens()
{
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    for (UIActionSheet* sheet : UIActionSheet::visibleActionSheets())
        sheet->dismissWithClickedButtonIndex(0, false);
    navigation->popToRootViewControllerAnimated(false);
    // Pending deleteLater calls are carried out now, without waiting for an event loop to run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ScreenStackTest::TearDown()
{
    UIAnimationSettings::setAnimationsEnabled(true);
}
