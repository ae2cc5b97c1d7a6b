/*
 * Takes two sign-in kits through their authorisation dialog and checks the token and the callbacks
 * that result. A kit's authorize or logIn puts the dialog up, the answer helper presses its grant
 * or cancel button, and the listener adds a line to its list, which so records both which
 * callbacks came and their order. A kit without a key shows no dialog, and a kit deleted while its
 * dialog is up reports nothing.
 */
#include "ScreenStackTest.h"
#include "TestSupport.h"

#include "platform/ui/KitAuthorizationDialog.h"
#include "platform/ui/SinaWeibo.h"
#include "platform/ui/TencentOAuth.h"
#include "platform/ui/UIButton.h"

#include <gtest/gtest.h>

namespace
{
// Serves both kits, with the kit's name in each line so that one list can tell them apart.
struct KitListener : TencentSessionDelegate, SinaWeiboDelegate {
    void tencentDidLogin() override { heard << "qq granted"; }
    void tencentDidNotLogin(bool cancelled) override { heard << (cancelled ? "qq cancelled" : "qq failed"); }
    void sinaweiboDidLogIn(SinaWeibo*) override { heard << "weibo granted"; }
    void sinaweiboLogInDidCancel(SinaWeibo*) override { heard << "weibo cancelled"; }
    QStringList heard;
};

class SignInKitsTest : public ScreenStackTest
{
protected:
    static KitAuthorizationDialog* dialog()
    {
        // A dialog that is still known but no longer visible counts as none.
        KitAuthorizationDialog* shown = KitAuthorizationDialog::visibleDialog();
        return shown && shown->isVisible() ? shown : nullptr;
    }
    static void answer(bool grant)
    {
        ASSERT_NE(dialog(), nullptr);
        UIButton* button = grant ? dialog()->grantButton() : dialog()->cancelButton();
        // The action goes straight to the button without a mouse event, and the dialog has to be
        // gone by the time the call returns.
        button->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_EQ(dialog(), nullptr);
    }

    KitListener listener;
};
} // namespace

TEST_F(SignInKitsTest, QQAuthorisesOnItsOwnPage)
{
    TencentOAuth kit(QStringLiteral("100382614"), &listener);
    kit.setRedirectURI(QStringLiteral("http://www.movanta.cn/connect/qq"));
    ASSERT_TRUE(kit.authorize({QStringLiteral("get_user_info")}, false));
    EXPECT_EQ(kit.permissions(), QStringList{QStringLiteral("get_user_info")});
    TestSupport::savePicture(&window, QStringLiteral("kit-qq-authorisation"));
    // Cancelling comes first, to show that it leaves no token and that the same kit can ask again.
    answer(false);
    EXPECT_TRUE(kit.accessToken().isEmpty());
    ASSERT_TRUE(kit.authorize({QStringLiteral("get_user_info")}, false));
    answer(true);
    EXPECT_EQ(listener.heard, QStringList({"qq cancelled", "qq granted"}));
    EXPECT_EQ(kit.accessToken().size(), 32);
    // Only a lower bound of 80 days is checked, so the test does not depend on the exact lifetime
    // or on the moment it runs.
    EXPECT_GT(kit.expirationDate(), QDateTime::currentDateTimeUtc().addDays(80));
    EXPECT_EQ(kit.openId().size(), 10);

    // With an empty id authorize returns false at once and puts nothing on the screen.
    TencentOAuth unnamed(QString(), &listener);
    EXPECT_FALSE(unnamed.authorize({QStringLiteral("get_user_info")}, false));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SignInKitsTest, WeiboAuthorisesOnItsOwnPageOrKeepsAHandedToken)
{
    SinaWeibo kit(QStringLiteral("273514906"), QStringLiteral("5f0c2e9a7b41d836e2a90c4d1b7f3e58"),
        QStringLiteral("http://www.movanta.cn/connect/weibo"), &listener);
    EXPECT_FALSE(kit.isAuthValid());
    // A token, a date still ahead and a user id set by hand make the kit valid without any dialog.
    kit.setAccessToken(QStringLiteral("kept"));
    kit.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
    kit.setUserID(QStringLiteral("42"));
    EXPECT_TRUE(kit.isAuthValid());

    kit.logIn();
    TestSupport::savePicture(&window, QStringLiteral("kit-weibo-authorisation"));
    answer(false);
    // A cancelled log-in must leave the earlier token in place; only the granted one below
    // replaces it.
    EXPECT_EQ(kit.accessToken(), QStringLiteral("kept"));
    kit.logIn();
    answer(true);
    EXPECT_EQ(listener.heard, QStringList({"weibo cancelled", "weibo granted"}));
    EXPECT_NE(kit.accessToken(), QStringLiteral("kept"));
    EXPECT_EQ(kit.userID().size(), 10);

    SinaWeibo keyless(QString(), QString(), QString(), &listener);
    keyless.logIn();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SignInKitsTest, AKitGoneBeforeTheAnswerTellsNobody)
{
    // Allocated by hand so that it can be deleted while its dialog is still open.
    auto* kit = new TencentOAuth(QStringLiteral("100382614"), &listener);
    ASSERT_TRUE(kit->authorize({}, false));
    delete kit;
    // The dialog outlives its kit: answer still requires it to be visible, and pressing grant must
    // close it without reaching the listener.
    answer(true);
    EXPECT_TRUE(listener.heard.isEmpty());
}
