/*
 * Exercises the screen that joins sign-in and registration behind a segmented control, together
 * with its QQ and Weibo buttons. Tests script the account server, open the screen, type and tap,
 * wait in answered(), and then look at the alert, the sign-in record and the controller on top of
 * the stack. Opened with 50, the screen offers registration alone and has no sign-in form, so a
 * test must not touch logView() then. The last test needs no screen: it checks how stored Weibo
 * data is handed to a kit.
 */
#include "account/LoggingViewController.h"

#include "AccountScreenTest.h"

#include "account/ActiveViewController.h"
#include "account/LoginForgetController.h"
#include "account/UserMessageController.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppPaths.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/KitAuthorizationDialog.h"
#include "platform/ui/SinaWeibo.h"
#include "platform/ui/TencentOAuth.h"
#include "platform/ui/ViewExt.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace
{
const QString kLogin = QStringLiteral("/api/login.php");
const QString kRegister = QStringLiteral("/api/register.php");

class LoggingViewControllerTest : public AccountScreenTest
{
protected:
    LoggingViewController* open(int isFrom = 0)
    {
        auto* screen = new LoggingViewController;
        // Set before the push, because the screen builds its forms from this value as it comes up.
        screen->setIsFrom(isFrom);
        return push(screen);
    }
    // Every file of the home with a digest of its content.
    static QMap<QString, QByteArray> homeFiles()
    {
        // Comparing two of these maps shows a file that was added, removed or changed, since the
        // key is the path and the value a digest of the content. MD5 is enough to notice a change
        // here. A file that cannot be opened is left out of the map.
        QMap<QString, QByteArray> files;
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                files.insert(file.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5));
        }
        return files;
    }
};
} // namespace

TEST_F(LoggingViewControllerTest, TheTickedBoxAsksForAutomaticSignIn)
{
    // A standing refusal, so both passes of the loop below get the same answer.
    account.server.route(kLogin, AccountTestServer::refused(QStringLiteral("用户名或密码错误")));
    LoggingViewController* screen = open();
    EXPECT_EQ(screen->title(), QStringLiteral("登陆/注册"));
    EXPECT_FALSE(screen->logView()->isHidden());
    EXPECT_TRUE(screen->newregView()->isHidden());
    TestSupport::savePicture(navigation->view(), QStringLiteral("account-older-sign-in"));
    LoggingView* form = screen->logView();
    EXPECT_TRUE(form->selBtn()->isSelected());
    type(form->phoneTextField(), QStringLiteral("13900000001"));
    type(form->passworkTextField(), QStringLiteral("secret1"));
    // The box starts ticked, so the first pass expects "1". The second pass presses it once and
    // expects "0"; a third would need to know the state left behind.
    for (const auto& [untick, flag] : {std::pair{false, "1"}, std::pair{true, "0"}}) {
        // A record is planted before each attempt, so its absence afterwards shows that the
        // refusal removed it and not that there never was one.
        SignInRecord::saveLoginCookie(QStringLiteral("sid=old;"), QStringLiteral("n"));
        if (untick)
            form->selBtnPressed();
        EXPECT_EQ(form->isSelect(), untick ? QStringLiteral("NO") : QStringLiteral("YES"));
        tap(form->logBtn());
        ASSERT_TRUE(answered());
        EXPECT_EQ(account.server.lastRequest().queryValue(QStringLiteral("a")), QString::fromLatin1(flag));
        EXPECT_TRUE(alertShows(QStringLiteral("登陆失败"), QStringLiteral("用户名或密码错误")));
        EXPECT_FALSE(SignInRecord::isPresent());
        closeAlerts();
    }

    account.server.route(kLogin, AccountTestServer::accepted());
    tap(form->logBtn());
    ASSERT_TRUE(answered());
    // Without a target to return to, an accepted sign-in opens the user menu, titled with the name
    // that was typed.
    auto* menu = dynamic_cast<UserMessageController*>(navigation->topViewController());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("13900000001"));
}

TEST_F(LoggingViewControllerTest, EachFormChecksItsFieldsInOrder)
{
    LoggingViewController* screen = open();
    // Each case fills in just enough to get past the earlier checks, so the message tells which
    // check comes next.
    const struct {
        QString phone, password;
        QString message;
    } signIn[] = {
        {QString(), QStringLiteral("x"), QStringLiteral("请输入手机号或用户名。")},
        {QStringLiteral("139"), QString(), QStringLiteral("请输入密码。")},
    };
    for (const auto& c : signIn) {
        type(screen->logView()->phoneTextField(), c.phone);
        type(screen->logView()->passworkTextField(), c.password);
        screen->logView()->logBtnPressed();
        EXPECT_TRUE(alertShows(QString(), c.message));
        closeAlerts();
    }
    screen->segmentedControl()->tapSegment(1);
    EXPECT_TRUE(screen->logView()->isHidden());
    NewRegister* form = screen->newregView();
    const struct {
        QString phone, password, again, message;
    } registration[] = {
        {QString(), QString(), QString(), QStringLiteral("请输入手机号。")},
        {QStringLiteral("1 39"), QString(), QString(), QStringLiteral("请输入密码。")},
        {QStringLiteral("1 39"), QStringLiteral("a b"), QString(), QStringLiteral("请输入确认密码。")},
        {QStringLiteral("1 39"), QStringLiteral("a b"), QStringLiteral("a c"),
            QStringLiteral("密码不一致，请重新输入。")},
        {QStringLiteral("1 39"), QStringLiteral("a b"), QStringLiteral("a b"), QStringLiteral("用户名含有空格")},
        {QStringLiteral("139"), QStringLiteral("a b"), QStringLiteral("a b"), QStringLiteral("密码含有空格")},
    };
    // Spaces are looked for last: "1 39" with "a b" and "a c" is refused for the mismatch, and
    // only when both passwords are "a b" does the space in the number count. The password's own
    // space shows once the number is "139".
    for (const auto& c : registration) {
        SCOPED_TRACE(c.message.toStdString());
        type(form->phoneTextField(), c.phone);
        type(form->passworkTextField(), c.password);
        type(form->passwork1TextField(), c.again);
        tap(form->registerButton());
        EXPECT_TRUE(alertShows(QString(), c.message));
        closeAlerts();
        // Only the mismatch empties the two password boxes. After other refusals they keep what
        // was typed, so a box is empty just where the case left it empty.
        const bool emptied = c.message == QStringLiteral("密码不一致，请重新输入。");
        EXPECT_EQ(form->passworkTextField()->text().isEmpty(), emptied || c.password.isEmpty());
        EXPECT_EQ(form->passwork1TextField()->text().isEmpty(), emptied || c.again.isEmpty());
    }
    ASSERT_TRUE(account.server.awaitBarrier());
    EXPECT_EQ(account.server.requestCount(), 0);
}

TEST_F(LoggingViewControllerTest, ARegistrationLeadsToTheActivationWithoutTarget)
{
    // The queued refusal answers the first attempt, and the standing route accepts the second.
    account.server.enqueue(kRegister, AccountTestServer::refused(QStringLiteral("该手机号已注册")));
    account.server.route(kRegister, AccountTestServer::accepted());
    LoggingViewController* screen = open(50);
    EXPECT_EQ(screen->title(), QStringLiteral("注册"));
    EXPECT_EQ(screen->logView(), nullptr);
    EXPECT_EQ(ViewExt::y(screen->newregView()), 40);
    NewRegister* form = screen->newregView();
    // Typed once, outside the loop, so the number has to survive the refusal to reach the
    // activation screen.
    type(form->phoneTextField(), QStringLiteral("13900000001"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        type(form->passworkTextField(), QStringLiteral("abc123"));
        type(form->passwork1TextField(), QStringLiteral("abc123"));
        tap(form->registerButton());
        ASSERT_TRUE(answered());
    }
    EXPECT_EQ(account.server.requestCount(kRegister), 2);
    auto* activation = dynamic_cast<ActiveViewController*>(navigation->topViewController());
    ASSERT_NE(activation, nullptr);
    EXPECT_EQ(activation->phone(), QStringLiteral("13900000001"));
    EXPECT_EQ(activation->target(), nullptr);
    // The alert of the first attempt was never closed. Exactly one means that the accepted attempt
    // raised none of its own.
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1);
    EXPECT_TRUE(alertShows(QStringLiteral("注册失败"), QStringLiteral("该手机号已注册")));
}

TEST_F(LoggingViewControllerTest, KitAuthorisationsLeaveEveryStoreAlone)
{
    LoggingViewController* screen = open();
    LoggingView* form = screen->logView();
    EXPECT_EQ(form->tencentOAuth()->appId(), AppConfig::value(QStringLiteral("kit.qq.appId")));
    EXPECT_EQ(form->permissions(), QStringList{QStringLiteral("get_user_info")});
    // Taken once the screen is up, so a later difference can come only from the authorisations.
    const QMap<QString, QByteArray> before = homeFiles();
    // Both kits are granted first and then cancelled, four dialogs in all.
    for (bool grant : {true, false}) {
        for (UIButton* button : {form->qqButton(), form->weiboButton()}) {
            tap(button);
            KitAuthorizationDialog* dialog = KitAuthorizationDialog::visibleDialog();
            ASSERT_NE(dialog, nullptr);
            tap(grant ? dialog->grantButton() : dialog->cancelButton());
        }
    }
    // The token granted in the first round is still held after the cancelled one, but in memory
    // only: the files compared next have not changed.
    EXPECT_FALSE(form->tencentOAuth()->accessToken().isEmpty());
    EXPECT_EQ(homeFiles(), before);
    EXPECT_FALSE(SignInRecord::isPresent());
    EXPECT_EQ(navigation->topViewController(), screen);

    tap(form->forgetBtn());
    EXPECT_NE(dynamic_cast<LoginForgetController*>(navigation->topViewController()), nullptr);
}

TEST_F(LoggingViewControllerTest, AKeptWeiboTokenIsHandedOverOnlyWhole)
{
    const QDateTime expiry(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QVariantMap whole{{QStringLiteral("AccessTokenKey"), QStringLiteral("2.00kept")},
        {QStringLiteral("ExpirationDateKey"), expiry}, {QStringLiteral("UserIDKey"), QStringLiteral("1234567890")}};
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // The null entry removes nothing and stands for the complete set; the others each take one key
    // away. missing.isNull() therefore tells whether the hand-over should succeed.
    for (const QString& missing : {QString(), QStringLiteral("AccessTokenKey"), QStringLiteral("ExpirationDateKey"),
             QStringLiteral("UserIDKey")}) {
        SCOPED_TRACE(missing.toStdString());
        QVariantMap stored = whole;
        stored.remove(missing);
        defaults.setObjectForKey(stored, QStringLiteral("SinaWeiboAuthData"));
        // A new kit for each case, so a token from the complete set cannot show up in the
        // incomplete ones.
        SinaWeibo kit(QStringLiteral("k"), QStringLiteral("s"), QString(), nullptr);
        EXPECT_EQ(LoggingView::applyStoredWeiboAuth(&kit), missing.isNull());
        // With only the user ID missing, the stored data still has its token, yet the kit must get
        // nothing.
        EXPECT_EQ(kit.accessToken(), missing.isNull() ? QStringLiteral("2.00kept") : QString());
        if (missing.isNull()) {
            EXPECT_EQ(kit.expirationDate(), expiry);
            EXPECT_EQ(kit.userID(), QStringLiteral("1234567890"));
        }
    }
    // The standard defaults are shared by the whole process, so the entry would otherwise reach
    // the tests that run after this one.
    defaults.removeObjectForKey(QStringLiteral("SinaWeiboAuthData"));
}
