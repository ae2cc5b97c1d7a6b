/*
 * Gives form tests a live window and helpers that turn taps, typing and the return key into real
 * Qt events. A test pushes a screen, drives it through the helpers, then reads `top()` and
 * `received` to see where it ended and what was answered.
 */
#pragma once

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

// A window with a navigation stack over a plain home screen; screens under test are pushed on
// it and driven as the user would.
class FormScreenFixture : public ::testing::Test
{
protected:
    FormScreenFixture()
    {
        // A global switch, turned off so that a test can check the stack straight after a tap; the
        // destructor turns it on again for later tests.
        UIAnimationSettings::setAnimationsEnabled(false);
        home = new UIViewController;
        home->setTitle(QStringLiteral("订单详情"));
        navigation = new UINavigationController(home);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    ~FormScreenFixture() override
    {
        // Closes alerts a test left open, as they are tracked globally and would show up in the
        // next test.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        UIAnimationSettings::setAnimationsEnabled(true);
    }

    void push(UIViewController* screen)
    {
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
    }
    UIViewController* top() const { return navigation->topViewController(); }

    static void tapRow(UITableView* table, const IndexPath& path)
    {
        // The row must be in view to be clicked. Its rectangle is in content coordinates, so the
        // offset is taken off: a row centred at 500 with an offset of 300 is clicked at 200.
        table->scrollToRowAtIndexPath(path, UITableView::ScrollPositionMiddle, false);
        const QPointF point = table->rectForRowAtIndexPath(path).center() - table->contentOffset();
        QTest::mouseClick(table, Qt::LeftButton, {}, point.toPoint());
    }
    static void typeInto(UITextField* field, const QString& text)
    {
        field->becomeFirstResponder();
        // Key events carrying the characters, as an input method delivers Chinese text.
        for (const QChar ch : text) {
            // Key code 0 leaves only the text to act on. The events go to the inner line edit, so
            // the text joins what the field already holds.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field->findChild<QLineEdit*>(), &press);
        }
    }
    static void pressReturn(UITextField* field) { QTest::keyClick(field->findChild<QLineEdit*>(), Qt::Key_Return); }

    UIWindow window;
    UIViewController* home = nullptr;
    UINavigationController* navigation = nullptr;
    QObject target;
    QStringList received;
};
