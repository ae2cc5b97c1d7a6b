/*
 * Checks the account menu and the password change screen behind it, starting signed in. The tests
 * tap through the real controllers, read the request the local server recorded, and then look at
 * the record and the navigation stack. A refusal or a dropped connection must leave the user
 * signed in, while an accepted change signs out and returns to the first screen.
 */
#include "AccountScreenTest.h"

#include "account/EditPasswordController.h"
#include "account/LoginViewController.h"
#include "account/UserCarMessageController.h"
#include "account/UserMessageController.h"
#include "core/ui/RowArrowCell.h"
#include "platform/ui/ViewExt.h"

#include <gtest/gtest.h>

namespace
{
const QString kEdit = QStringLiteral("/api/edit_password.php");

class AccountMenuTest : public AccountScreenTest
{
protected:
    // Saved before any screen opens, because the menu takes its title from this record and the
    // requests send its cookie.
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        SignInRecord::saveLoginCookie(QStringLiteral("MVTSID=1;"), QStringLiteral("13800138000"));
    }
    // Row 0 is the password change and row 1 the list of drivers.
    static RowArrowCell* row(UserMessageController* menu, int index)
    {
        return qobject_cast<RowArrowCell*>(menu->rows()->viewArr().value(index));
    }
    // The repeat differs from the new password, so the value sent as "spw" tells which field it
    // came from. The new password holds a blank and Chinese characters, which must survive the
    // trip through the query.
    EditPasswordController* openPassword()
    {
        auto* screen = push(new EditPasswordController);
        type(screen->password(), QStringLiteral("movanta88"));
        type(screen->nPassword(), QStringLiteral("新 密码1"));
        type(screen->nPassword1(), QStringLiteral("other"));
        return screen;
    }
};
} // namespace

TEST_F(AccountMenuTest, TheMenuIsTitledWithTheNameAndLeadsToItsTwoScreens)
{
    auto* named = push(new UserMessageController);
    EXPECT_EQ(named->title(), QStringLiteral("13800138000"));
    EXPECT_EQ(ViewExt::frame(named->rows()).topLeft(), QPointF(19, 20));
    EXPECT_EQ(ViewExt::width(named->rows()), 282);
    EXPECT_EQ(row(named, 0)->button()->currentTitle(), QStringLiteral("修改密码"));
    EXPECT_EQ(row(named, 1)->button()->currentTitle(), QStringLiteral("常用提车人"));
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-menu"));

    tap(row(named, 0)->button());
    EXPECT_NE(qobject_cast<EditPasswordController*>(navigation->topViewController()), nullptr);
    navigation->popViewControllerAnimated(false);
    // The reply is set before the tap because the drivers screen sends its request on opening.
    account.server.route(QStringLiteral("/api/user_driver_list.php"), AccountTestServer::accepted());
    tap(row(named, 1)->button());
    auto* drivers = qobject_cast<UserCarMessageController*>(navigation->topViewController());
    ASSERT_NE(drivers, nullptr);
    EXPECT_TRUE(drivers->isFromMyMovanta());
    EXPECT_EQ(drivers->target(), nullptr);
    ASSERT_TRUE(answered());

    // A name given before the push wins over the one in the sign-in record.
    auto* given = new UserMessageController;
    given->setUserName(QStringLiteral("zhang"));
    push(given);
    EXPECT_EQ(given->title(), QStringLiteral("zhang"));
    given->back();
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(AccountMenuTest, TheToggleShowsTheNewPasswordAndSendsItTwice)
{
    EditPasswordController* screen = openPassword();
    EXPECT_EQ(screen->title(), QStringLiteral("修改密码"));
    EXPECT_TRUE(screen->nPassword()->isSecureTextEntry());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-password-change"));
    // Showing the password makes the repeat needless: its row is hidden and the view below moves
    // up by 50, from 170 to 120.
    tap(screen->showPassWordBtn());
    EXPECT_FALSE(screen->nPassword()->isSecureTextEntry());
    EXPECT_TRUE(screen->view1()->isHidden());
    EXPECT_EQ(ViewExt::y(screen->view2()), 120);
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-password-change-shown"));

    account.server.route(kEdit, AccountTestServer::refused(QStringLiteral("原密码错误")));
    tap(screen->okButton());
    ASSERT_TRUE(answered());
    const RecordedRequest request = account.server.lastRequest();
    EXPECT_EQ(request.queryValue("pw"), QStringLiteral("movanta88"));
    EXPECT_EQ(request.queryValue("npw"), QStringLiteral("新 密码1"));
    // With the password shown, the new one is sent for the repeat as well, although the hidden
    // field still holds "other".
    EXPECT_EQ(request.queryValue("spw"), QStringLiteral("新 密码1"));
    EXPECT_EQ(request.header("cookie"), "MVTSID=1;");
    // A refusal changes nothing.
    EXPECT_TRUE(alertShows(QString(), QStringLiteral("原密码错误")));
    EXPECT_TRUE(SignInRecord::isNonEmpty());
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->password()->text(), QStringLiteral("movanta88"));
    closeAlerts();

    // A second tap undoes the first: the entry is masked, the repeat row is back and the lower
    // view returns to 170.
    tap(screen->showPassWordBtn());
    EXPECT_TRUE(screen->nPassword()->isSecureTextEntry());
    EXPECT_FALSE(screen->view1()->isHidden());
    EXPECT_EQ(ViewExt::y(screen->view2()), 170);
}

TEST_F(AccountMenuTest, AnAcceptedChangeSignsOutAndLeavesTheFirstScreen)
{
    // Taken before the menu and the password screen are pushed on top, to compare with what is
    // left at the end.
    UIViewController* first = navigation->viewControllers().first();
    push(new UserMessageController);
    EditPasswordController* screen = openPassword();
    account.server.route(kEdit, AccountTestServer::accepted());
    tap(screen->okButton());
    ASSERT_TRUE(answered());
    // With the password masked, "spw" carries the repeat field's own text.
    EXPECT_EQ(account.server.lastRequest().queryValue("spw"), QStringLiteral("other"));
    EXPECT_FALSE(SignInRecord::isPresent());
    // The stack may shrink a little after the reply has come in, so the size is waited for rather
    // than read at once.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(navigation->topViewController(), first);
}

TEST_F(AccountMenuTest, AFailedTransferKeepsTheRecord)
{
    EditPasswordController* screen = openPassword();
    // The connection is dropped without a reply, so the outcome on the server is unknown and the
    // record has to stay.
    account.server.route(kEdit, LoopbackResponse::dropped());
    tap(screen->okButton());
    ASSERT_TRUE(answered());
    EXPECT_TRUE(alertShows(QString(), QStringLiteral("获取失败，请检查网络连接是否可用")));
    EXPECT_TRUE(SignInRecord::isNonEmpty());
}
