/*
 * Gives the account screen tests a common fixture: a local account server starts after the base
 * fixture is set up, screens are pushed without animation, and helpers wait for a reply, read
 * alerts and press buttons. The shared busy indicator doubles as the sign that a request has
 * finished.
 */
#pragma once

#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "core/ui/IndicatorView.h"
#include "models/AccountTestServer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"

// Account screens on a shown stack, the account host on a trusted loopback server.
class AccountScreenTest : public ScreenStackTest
{
protected:
    void SetUp() override
    {
        ScreenStackTest::SetUp();
        ASSERT_TRUE(account.start());
    }
    void TearDown() override
    {
        // Alerts are shared by the whole process, so one left open would still be found by
        // topAlert() in a later test.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        IndicatorView::stopShared();
        ScreenStackTest::TearDown();
    }

    template <class T> T* push(T* screen)
    {
        navigation->pushViewController(screen, false);
        return screen;
    }
    // The request a screen started has been answered.
    static bool answered()
    {
        // Waits up to 10 seconds. It also succeeds when no request was started, so a test that
        // needs one must check the server too.
        return TestSupport::waitUntil([] { return !IndicatorView::sharedIndicatorView()->isStarting(); }, 10000);
    }
    static bool alertShows(const QString& title, const QString& message)
    {
        const UIAlertView* alert = UIAlertView::topAlert();
        return alert && alert->title() == title && alert->message() == message;
    }
    static void closeAlerts()
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }
    static void type(UITextField* field, const QString& text) { field->setText(text); }
    // A finger on the button.
    static void tap(UIButton* button) { button->sendActionsForControlEvents(UIControl::TouchUpInside); }

    AccountTestServer account;
};
