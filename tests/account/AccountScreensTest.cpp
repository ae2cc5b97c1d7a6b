/*
 * Checks the account home and the screens opened from it on a real navigation stack in a shown
 * window: titles, the back button, and a row whose text and destination depend on the stored
 * sign-in record. That record outlives a single test, so the row test clears it at its start and
 * at its end.
 */
#include "TestSupport.h"

#include "account/InteractViewController.h"
#include "account/LoginViewController.h"
#include "account/MyMovantaV2Controller.h"
#include "account/UserMessageController.h"
#include "account/models/SignInRecord.h"
#include "core/ui/RowArrowCell.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
class AccountScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The conversation asks for its messages; nothing answers on this loopback port.
        AppConfig::setOverride(QStringLiteral("host.interface"), QStringLiteral("http://127.0.0.1:1"));
        UIAnimationSettings::setAnimationsEnabled(false);
        // The bare root controller stays at the bottom, so a stack of size one means that the
        // pushed screen has left.
        navigation = new UINavigationController(new UIViewController);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    void TearDown() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // The override would otherwise stay in force and send later tests to the dead host.
        AppConfig::clearOverrides();
    }

    UIWindow window;
    UINavigationController* navigation = nullptr;
};
} // namespace

TEST_F(AccountScreensTest, PushedScreensCarryTheirTitlesAndPopWithTheBackButton)
{
    const QList<std::pair<UIViewController*, QString>> screens = {
        {new InteractViewController, QStringLiteral("意见反馈")},
        {new MyMovantaV2Controller, QStringLiteral("我的Movanta")},
    };
    for (const auto& [screen, title] : screens) {
        navigation->pushViewController(screen, true);
        EXPECT_EQ(navigation->topViewController(), screen);
        EXPECT_EQ(screen->title(), title);
        QWidget* back = ViewControllerExt::obtainBackButton(screen);
        ASSERT_NE(back, nullptr) << title.toStdString();
        ViewControllerExt::pop(screen);
        // The pop may finish later, so the size is polled. Being back at one controller also gives
        // the next screen in the loop the same start.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }));
    }
}

TEST_F(AccountScreensTest, TheAccountRowFollowsTheRecordOnEveryAppearance)
{
    SignInRecord::clear();
    auto* home = new MyMovantaV2Controller;
    navigation->pushViewController(home, false);
    RowArrowCell* row = home->myMovantaCell();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->button()->currentTitle(), QStringLiteral("我的Movanta"));
    EXPECT_EQ(row->label()->text(), QStringLiteral("未登录"));
    EXPECT_FALSE(home->isLog());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-home-signed-out"));

    // The row opens the sign-in with the home as target.
    row->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* login = dynamic_cast<LoginViewController*>(navigation->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->target(), home);

    // An empty record counts as signed out here.
    SignInRecord::saveLoginCookie(QStringLiteral(""), QStringLiteral("13900000001"));
    // Popping the sign-in makes the home appear again, which is the moment when the row must be
    // filled from the record anew.
    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(home->isLog());
    EXPECT_EQ(row->label()->text(), QStringLiteral("未登录"));

    SignInRecord::saveLoginCookie(QStringLiteral("sid=1;"), QStringLiteral("13900000001"));
    // The plain screen is pushed and popped only to give the home another appearance after the
    // record has changed.
    navigation->pushViewController(new UIViewController, false);
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(home->isLog());
    EXPECT_EQ(row->label()->text(), QStringLiteral("13900000001"));
    // With a record present the same row leads to the user menu, titled with the number, instead
    // of the sign-in.
    row->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* menu = dynamic_cast<UserMessageController*>(navigation->topViewController());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("13900000001"));
    SignInRecord::clear();
}
