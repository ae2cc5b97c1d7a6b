#include "AccountService.h"

#include "StandinTlsTest.h"
#include "TestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace
{
const QString kMobile = QStringLiteral("13912345678");

// The account service as the app reaches it, over the stand-in's TLS port, with the cookies
// its answers set kept by the client.
class AccountServiceTest : public StandinTlsTest
{
protected:
    void SetUp() override
    {
        StandinTlsTest::SetUp();
        server.accounts().setSmsPrinter([this](const QString& line) { sms.append(line); });
    }

    StandinClient::Answer api(const QString& pathAndQuery)
    {
        return client->get(QStringLiteral("/api/") + pathAndQuery);
    }
    QString waitingCode(const QString& mobile = kMobile)
    {
        return client->get(QStringLiteral("/__standin/sms?m=") + mobile)
            .json()
            .value(QStringLiteral("code"))
            .toString();
    }
    static QString text(const StandinClient::Answer& answer)
    {
        return answer.json().value(QStringLiteral("text")).toString();
    }
    void registerNumber(const QString& password = QStringLiteral("abc123"))
    {
        ASSERT_TRUE(api(QStringLiteral("register.php?un=%1&pw=%2&pw2=%2").arg(kMobile, password)).success());
    }

    QStringList sms;
};
} // namespace

TEST_F(AccountServiceTest, ARegisteredNumberIsActivatedByItsCodeAndSignedIn)
{
    EXPECT_EQ(
        text(api(QStringLiteral("login.php?un=%1&pw=abc123&a=1").arg(kMobile))), QStringLiteral("用户名或密码错误"));
    registerNumber();
    const QString code = waitingCode();
    ASSERT_EQ(code.size(), 6);
    ASSERT_EQ(sms.size(), 1);
    EXPECT_EQ(sms.first(), QStringLiteral("sms %1 activation %2").arg(kMobile, code));
    EXPECT_EQ(text(api(QStringLiteral("login.php?un=%1&pw=abc123&a=1").arg(kMobile))),
        QStringLiteral("账号尚未激活，请先激活"));

    const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    EXPECT_EQ(text(api(QStringLiteral("active.php?m=%1&c=%2&at=register").arg(kMobile, wrong))),
        QStringLiteral("验证码错误"));
    const StandinClient::Answer activated = api(QStringLiteral("active.php?m=%1&c=%2&at=register").arg(kMobile, code));
    ASSERT_TRUE(activated.success());
    EXPECT_TRUE(server.accounts().isActive(kMobile));
    EXPECT_EQ(server.accounts().sessionCount(), 1);
    EXPECT_TRUE(waitingCode().isEmpty()) << "a code serves once";
    EXPECT_EQ(text(api(QStringLiteral("register.php?un=%1&pw=abc123&pw2=abc123").arg(kMobile))),
        QStringLiteral("该手机号已注册"));
    EXPECT_TRUE(api(QStringLiteral("login.php?un=%1&pw=abc123&a=0").arg(kMobile)).success());

    // The session cookies come back with the next request: logout ends one, then has none.
    EXPECT_TRUE(api(QStringLiteral("logout.php")).success());
    EXPECT_EQ(text(api(QStringLiteral("logout.php"))), QStringLiteral("系统参数错误！"));
}

TEST_F(AccountServiceTest, RegistrationsFollowTheRules)
{
    const struct {
        QString query;
        QString text;
    } refusals[] = {
        {QStringLiteral("un=1391234567&pw=abc123&pw2=abc123"), QStringLiteral("请使用11位手机号码注册")},
        {QStringLiteral("un=13912345678&pw=abc12&pw2=abc12"), QStringLiteral("密码须为6-20位字符，不能含空格")},
        {QStringLiteral("un=13912345678&pw=abc%20123&pw2=abc%20123"), QStringLiteral("密码须为6-20位字符，不能含空格")},
        {QStringLiteral("un=13912345678&pw=%1&pw2=%1").arg(QString(21, QLatin1Char('a'))),
            QStringLiteral("密码须为6-20位字符，不能含空格")},
        {QStringLiteral("un=13912345678&pw=abc123&pw2=abc124"), QStringLiteral("两次输入的密码不一致")},
        {QStringLiteral("un=%1&pw=abc123&pw2=abc123").arg(AccountService::kDemoMobile),
            QStringLiteral("该手机号已注册")},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.query.toStdString());
        EXPECT_EQ(text(api(QStringLiteral("register.php?") + refusal.query)), refusal.text);
    }
    EXPECT_TRUE(sms.isEmpty());
}

TEST_F(AccountServiceTest, CodesComeOncePerIntervalAndDieAfterFiveWrongTries)
{
    registerNumber();
    const QString first = waitingCode();
    // A pending number may register again at once and keeps the code it waits for.
    registerNumber(QStringLiteral("xyz789"));
    EXPECT_EQ(waitingCode(), first);
    EXPECT_EQ(sms.size(), 1);
    EXPECT_TRUE(text(api(QStringLiteral("retry.php?un=%1&t=register").arg(kMobile)))
                    .startsWith(QStringLiteral("验证码已发送")));

    ASSERT_TRUE(client->get(QStringLiteral("/__standin/config?codeIntervalMs=0")).success());
    ASSERT_TRUE(api(QStringLiteral("retry.php?un=%1&t=register").arg(kMobile)).success());
    const QString second = waitingCode();
    EXPECT_EQ(sms.size(), 2);
    for (int attempt = 1; attempt <= AccountService::kCodeTries; ++attempt)
        api(QStringLiteral("active.php?m=%1&c=x%2&at=register").arg(kMobile).arg(attempt));
    EXPECT_EQ(text(api(QStringLiteral("active.php?m=%1&c=%2&at=register").arg(kMobile, second))),
        QStringLiteral("验证码已失效，请重新获取"));
    // The password of the second registration holds.
    ASSERT_TRUE(api(QStringLiteral("retry.php?un=%1&t=register").arg(kMobile)).success());
    ASSERT_TRUE(api(QStringLiteral("active.php?m=%1&c=%2&at=register").arg(kMobile, waitingCode())).success());
    EXPECT_TRUE(api(QStringLiteral("login.php?un=%1&pw=xyz789&a=1").arg(kMobile)).success());
}

TEST_F(AccountServiceTest, AForgottenPasswordIsResetByItsCode)
{
    const QString demo = AccountService::kDemoMobile;
    EXPECT_TRUE(api(QStringLiteral("login.php?un=%1&pw=%2&a=1").arg(demo, AccountService::kDemoPassword)).success());
    EXPECT_EQ(text(api(QStringLiteral("forget_password.php?un=13900000000"))), QStringLiteral("该手机号尚未注册"));
    ASSERT_TRUE(api(QStringLiteral("forget_password.php?un=%1").arg(demo)).success());
    const QString code = waitingCode(demo);
    EXPECT_EQ(sms.last(), QStringLiteral("sms %1 reset %2").arg(demo, code));
    EXPECT_EQ(text(api(QStringLiteral("reset_password.php?co=%1&npw=new456&spw=new457&m=%2").arg(code, demo))),
        QStringLiteral("两次输入的密码不一致"));
    ASSERT_TRUE(api(QStringLiteral("reset_password.php?co=%1&npw=new456&spw=new456&m=%2").arg(code, demo)).success());
    EXPECT_EQ(server.accounts().sessionCount(), 0) << "the old password's sessions end";
    EXPECT_FALSE(api(QStringLiteral("login.php?un=%1&pw=%2&a=1").arg(demo, AccountService::kDemoPassword)).success());
    EXPECT_TRUE(api(QStringLiteral("login.php?un=%1&pw=new456&a=1").arg(demo)).success());

    // A password change needs the session and the old password, and ends the session.
    EXPECT_EQ(
        text(api(QStringLiteral("edit_password.php?pw=wrong1&npw=new789&spw=new789"))), QStringLiteral("原密码错误"));
    EXPECT_TRUE(api(QStringLiteral("edit_password.php?pw=new456&npw=new789&spw=new789")).success());
    EXPECT_EQ(text(api(QStringLiteral("edit_password.php?pw=new789&npw=new000&spw=new000"))),
        QStringLiteral("系统参数错误！"));
}

TEST_F(AccountServiceTest, PasswordsNeverReachTheRequestLog)
{
    registerNumber(QStringLiteral("secret-77"));
    api(QStringLiteral("login.php?un=%1&pw=secret-77&a=1").arg(kMobile));
    api(QStringLiteral("reset_password.php?co=1&npw=secret-88&spw=secret-88&m=%1").arg(kMobile));
    const QJsonArray log = server.log().toJson();
    ASSERT_EQ(log.size(), 3) << "the control path is not logged";
    for (const QJsonValue& entry : log) {
        const QString query = entry.toObject().value(QStringLiteral("query")).toString();
        EXPECT_FALSE(query.contains(QStringLiteral("secret"))) << query.toStdString();
        EXPECT_TRUE(query.contains(QStringLiteral("=***"))) << query.toStdString();
    }
}
