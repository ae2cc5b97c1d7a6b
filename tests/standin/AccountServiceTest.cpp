/*
 * Drives the account service through HTTP requests, as a client that keeps its session cookies
 * between calls. Requests go to the api paths, the answers' JSON is checked for success or for the
 * exact refusal text, and codes are read back over a separate control path. Tests therefore run as
 * sequences: a number is registered, then activated, then signed in, and a later step relies on
 * the session or code that an earlier one left. Some checks look straight into the server's
 * accounts and log, and the last test also uses a driver book without the server.
 */
#include "AccountService.h"

#include "AccountDriverBook.h"
#include "StandinTlsTest.h"
#include "TestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace
{
const QString kAccountServiceMobile = QStringLiteral("13912345678");

// The account service as the app reaches it, over the stand-in's TLS port, with the cookies
// its answers set kept by the client.
class AccountServiceTest : public StandinTlsTest
{
protected:
    // The base class is set up first; the printer then records each line in sms, so tests can
    // count messages as well as read them.
    void SetUp() override
    {
        StandinTlsTest::SetUp();
        server.accounts().setSmsPrinter([this](const QString& line) { sms.append(line); });
    }

    StandinClient::Answer api(const QString& pathAndQuery)
    {
        return client->get(QStringLiteral("/api/") + pathAndQuery);
    }
    // Returns an empty string when the answer holds no code, which is how a test sees that a code
    // has been used up.
    QString waitingCode(const QString& mobile = kAccountServiceMobile)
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
    // A failed ASSERT leaves only this helper, not the test that called it, so the calling test
    // runs on without a session. The same holds for registerNumber.
    void signInDemo()
    {
        ASSERT_TRUE(api(
            QStringLiteral("login.php?un=%1&pw=%2&a=1").arg(AccountService::kDemoMobile, AccountService::kDemoPassword))
                        .success());
    }
    // Asks the server each time, so a list fetched before a change must be fetched again. A
    // refused request gives an empty array.
    QJsonArray drivers() { return api(QStringLiteral("user_driver_list.php")).json().value("data").toArray(); }
    // The second marker appears twice, so both password fields match and this helper cannot cause
    // a mismatch.
    void registerNumber(const QString& password = QStringLiteral("abc123"))
    {
        ASSERT_TRUE(
            api(QStringLiteral("register.php?un=%1&pw=%2&pw2=%2").arg(kAccountServiceMobile, password)).success());
    }

    QStringList sms;
};
} // namespace

TEST_F(AccountServiceTest, ARegisteredNumberIsActivatedByItsCodeAndSignedIn)
{
    // A number that is not registered gets the same answer as a wrong password.
    EXPECT_EQ(text(api(QStringLiteral("login.php?un=%1&pw=abc123&a=1").arg(kAccountServiceMobile))),
        QStringLiteral("用户名或密码错误"));
    registerNumber();
    const QString code = waitingCode();
    ASSERT_EQ(code.size(), 6);
    ASSERT_EQ(sms.size(), 1);
    EXPECT_EQ(sms.first(), QStringLiteral("sms %1 activation %2").arg(kAccountServiceMobile, code));
    // The password is right this time; the refusal comes from the missing activation.
    EXPECT_EQ(text(api(QStringLiteral("login.php?un=%1&pw=abc123&a=1").arg(kAccountServiceMobile))),
        QStringLiteral("账号尚未激活，请先激活"));

    // The wrong code must differ from the real one, so if the real one happens to be 000000,
    // 111111 is sent instead.
    const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    EXPECT_EQ(text(api(QStringLiteral("active.php?m=%1&c=%2&at=register").arg(kAccountServiceMobile, wrong))),
        QStringLiteral("验证码错误"));
    // The wrong try before this did not use up the code.
    const StandinClient::Answer activated
        = api(QStringLiteral("active.php?m=%1&c=%2&at=register").arg(kAccountServiceMobile, code));
    ASSERT_TRUE(activated.success());
    EXPECT_TRUE(server.accounts().isActive(kAccountServiceMobile));
    // Activation signs the number in by itself: no login has succeeded so far, yet there is one
    // session.
    EXPECT_EQ(server.accounts().sessionCount(), 1);
    EXPECT_TRUE(waitingCode().isEmpty()) << "a code serves once";
    EXPECT_EQ(text(api(QStringLiteral("register.php?un=%1&pw=abc123&pw2=abc123").arg(kAccountServiceMobile))),
        QStringLiteral("该手机号已注册"));
    EXPECT_TRUE(api(QStringLiteral("login.php?un=%1&pw=abc123&a=0").arg(kAccountServiceMobile)).success());

    // The session cookies come back with the next request: logout ends one, then has none.
    EXPECT_TRUE(api(QStringLiteral("logout.php")).success());
    EXPECT_EQ(text(api(QStringLiteral("logout.php"))), QStringLiteral("系统参数错误！"));
}

TEST_F(AccountServiceTest, RegistrationsFollowTheRules)
{
    // Each row breaks one rule: a number of ten digits, a password of 5 characters, one with a
    // space, one of 21, two that differ, and a number already taken. Lengths 5 and 21 lie just
    // outside the allowed 6 to 20.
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
        // Several rows expect the same text, so the query is what identifies a failing row.
        SCOPED_TRACE(refusal.query.toStdString());
        EXPECT_EQ(text(api(QStringLiteral("register.php?") + refusal.query)), refusal.text);
    }
    // A refused registration must not send a code.
    EXPECT_TRUE(sms.isEmpty());
}

TEST_F(AccountServiceTest, CodesComeOncePerIntervalAndDieAfterFiveWrongTries)
{
    registerNumber();
    const QString first = waitingCode();
    // A pending number may register again at once and keeps the code it waits for.
    registerNumber(QStringLiteral("xyz789"));
    EXPECT_EQ(waitingCode(), first);
    // Still one message: registering again sent nothing new.
    EXPECT_EQ(sms.size(), 1);
    EXPECT_TRUE(text(api(QStringLiteral("retry.php?un=%1&t=register").arg(kAccountServiceMobile)))
                    .startsWith(QStringLiteral("验证码已发送")));

    // With the interval at zero the next retry is accepted at once, so the test need not wait.
    ASSERT_TRUE(client->get(QStringLiteral("/__standin/config?codeIntervalMs=0")).success());
    ASSERT_TRUE(api(QStringLiteral("retry.php?un=%1&t=register").arg(kAccountServiceMobile)).success());
    const QString second = waitingCode();
    EXPECT_EQ(sms.size(), 2);
    // Sends x1, x2 and so on, one for each allowed try. These are too short to equal a
    // six-character code, so every try is wrong.
    for (int attempt = 1; attempt <= AccountService::kCodeTries; ++attempt)
        api(QStringLiteral("active.php?m=%1&c=x%2&at=register").arg(kAccountServiceMobile).arg(attempt));
    // The code itself is correct here, but the tries are spent, so it is refused as expired and a
    // new one must be requested.
    EXPECT_EQ(text(api(QStringLiteral("active.php?m=%1&c=%2&at=register").arg(kAccountServiceMobile, second))),
        QStringLiteral("验证码已失效，请重新获取"));
    // The password of the second registration holds.
    ASSERT_TRUE(api(QStringLiteral("retry.php?un=%1&t=register").arg(kAccountServiceMobile)).success());
    ASSERT_TRUE(
        api(QStringLiteral("active.php?m=%1&c=%2&at=register").arg(kAccountServiceMobile, waitingCode())).success());
    EXPECT_TRUE(api(QStringLiteral("login.php?un=%1&pw=xyz789&a=1").arg(kAccountServiceMobile)).success());
}

TEST_F(AccountServiceTest, AForgottenPasswordIsResetByItsCode)
{
    const QString demo = AccountService::kDemoMobile;
    // Opens a session first, so that the reset below has one to end.
    EXPECT_TRUE(api(QStringLiteral("login.php?un=%1&pw=%2&a=1").arg(demo, AccountService::kDemoPassword)).success());
    EXPECT_EQ(text(api(QStringLiteral("forget_password.php?un=13900000000"))), QStringLiteral("该手机号尚未注册"));
    ASSERT_TRUE(api(QStringLiteral("forget_password.php?un=%1").arg(demo)).success());
    const QString code = waitingCode(demo);
    EXPECT_EQ(sms.last(), QStringLiteral("sms %1 reset %2").arg(demo, code));
    // Two new passwords that differ are refused without spending the code; the next call succeeds
    // with the same one.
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
    // The old password given here is the one now in force, so the refusal comes from the ended
    // session and not from the password.
    EXPECT_EQ(text(api(QStringLiteral("edit_password.php?pw=new789&npw=new000&spw=new000"))),
        QStringLiteral("系统参数错误！"));
}

TEST_F(AccountServiceTest, PasswordsNeverReachTheRequestLog)
{
    // The passwords in this test share one marker word, so a single search of each logged query
    // finds any of them.
    registerNumber(QStringLiteral("secret-77"));
    api(QStringLiteral("login.php?un=%1&pw=secret-77&a=1").arg(kAccountServiceMobile));
    // The answers to these calls are not checked, because only what the log keeps of them matters
    // here.
    api(QStringLiteral("reset_password.php?co=1&npw=secret-88&spw=secret-88&m=%1").arg(kAccountServiceMobile));
    const QJsonArray log = server.log().toJson();
    // One entry for each of the three requests; this also keeps the loop below from passing on an
    // empty log.
    ASSERT_EQ(log.size(), 3) << "the control path is not logged";
    for (const QJsonValue& entry : log) {
        const QString query = entry.toObject().value(QStringLiteral("query")).toString();
        EXPECT_FALSE(query.contains(QStringLiteral("secret"))) << query.toStdString();
        // The field name stays in the log and only its value is replaced by stars.
        EXPECT_TRUE(query.contains(QStringLiteral("=***"))) << query.toStdString();
    }
}

// Nobody signs in here, so the client has no session to send. These paths answer with a request to
// sign in, unlike logout and the password change, which answer with a parameter error.
TEST_F(AccountServiceTest, EverythingNeedsALiveSession)
{
    for (const char* path : {"user_driver_list.php", "user_driver_save.php?rn=a&m=1&e=x", "user_get_profile.php",
             "user_edit_profile.php?g=1&ct=110100&cy=110105"}) {
        const StandinClient::Answer answer = api(QString::fromLatin1(path));
        EXPECT_FALSE(answer.success()) << path;
        EXPECT_EQ(text(answer), QStringLiteral("请先登录")) << path;
    }
}

TEST_F(AccountServiceTest, TheDemoAccountKeepsItsDriversThroughAddChangeAndDelete)
{
    signInDemo();
    QJsonArray list = drivers();
    ASSERT_EQ(list.size(), 3);
    QSet<QString> kinds;
    for (const QJsonValue& driver : list) {
        // Collected in a set, so a size of three means that the three drivers have three different
        // kinds.
        kinds.insert(driver.toObject().value("pt").toString());
        EXPECT_EQ(driver.toObject().value("ptm").toString().size(), 10);
        EXPECT_TRUE(driver.toObject().value("id").isString());
    }
    EXPECT_EQ(kinds.size(), 3);

    // Name and phone are given but no e-mail, and one missing field is enough for a refusal.
    EXPECT_EQ(text(api(QStringLiteral("user_driver_save.php?rn=%E7%8E%8B&m=139"))),
        QStringLiteral("请填写姓名、手机号码和邮箱"));
    const StandinClient::Answer added = api(QStringLiteral(
        "user_driver_save.php?rn=%E7%8E%8B%20%E4%BA%94&m=139&e=w%40x.cn&pt=2&ptm=2030-3-7&cct=2029-1&s=1"));
    ASSERT_TRUE(added.success());
    // The id comes from the answer; the change and the deletion below address the new driver by
    // it.
    const QString id = added.json().value("data").toObject().value("id").toString();
    list = drivers();
    // Asserted because the lines below read index 3, which exists only with four drivers. The new
    // one is last in the list.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[3].toObject().value("rn").toString(), QStringLiteral("王 五"));
    // Dates are stored with padded parts: 2030-3-7 was sent and 2030-03-07 comes back, and in the
    // same way 2029-1 becomes 2029-01.
    EXPECT_EQ(list[3].toObject().value("ptm").toString(), QStringLiteral("2030-03-07"));
    EXPECT_EQ(list[3].toObject().value("cct").toString(), QStringLiteral("2029-01"));
    // The new driver was saved with s=1, and exactly one driver may carry that mark afterwards.
    // The comparison adds 1 or 0 for each.
    int defaults = 0;
    for (const QJsonValue& driver : list)
        defaults += driver.toObject().value("s").toString() == QLatin1String("1");
    EXPECT_EQ(defaults, 1);

    // A change replaces the driver: the e-mail kept, the card month sent no more is cleared.
    ASSERT_TRUE(api(QStringLiteral("user_driver_save.php?id=%1&rn=%E7%8E%8B&m=137&e=w%40x.cn").arg(id)).success());
    // In the request above, arg replaces only the lowest marker, %1. Encoded bytes such as %8E and
    // %40 also look like markers, so a second arg call on that text would damage them.
    list = drivers();
    EXPECT_EQ(list[3].toObject().value("m").toString(), QStringLiteral("137"));
    EXPECT_EQ(list[3].toObject().value("cct").toString(), QString());
    // The mark is replaced like the other fields: the change sent no s, so the driver loses it.
    EXPECT_EQ(list[3].toObject().value("s").toString(), QStringLiteral("0"));
    EXPECT_EQ(text(api(QStringLiteral("user_driver_save.php?id=9999&rn=a&m=1&e=x"))), QStringLiteral("该提车人不存在"));
    // February 30 has the form of a date but is not a real day, so it is refused.
    EXPECT_EQ(
        text(api(QStringLiteral("user_driver_save.php?rn=a&m=1&e=x&ptm=2030-02-30"))), QStringLiteral("日期格式错误"));
    EXPECT_EQ(text(api(QStringLiteral("user_driver_save.php?rn=a&m=1&e=x&pt=9"))), QStringLiteral("证件类型错误"));

    ASSERT_TRUE(api(QStringLiteral("user_driver_save.php?id=%1&del=del").arg(id)).success());
    // Back to the first three, which also shows that the refused saves added nothing.
    EXPECT_EQ(drivers().size(), 3);
}

TEST_F(AccountServiceTest, ProfilesStartEmptyAndTakeOnlyKnownDistricts)
{
    // A book of its own, used without the server, so nothing done to it affects the requests
    // further down.
    AccountDriverBook book(AccountService::kDemoMobile);
    EXPECT_TRUE(book.drivers(QStringLiteral("13912345678")).isEmpty());
    const QJsonObject fresh = book.profile(QStringLiteral("13912345678"));
    EXPECT_EQ(fresh.value("g").toInt(), 0);
    EXPECT_EQ(fresh.value("t").toString(), QString());
    EXPECT_EQ(fresh.value("ct").toInt(), 0);
    EXPECT_EQ(fresh.value("cy").toInt(), 0);
    // Another account never reaches the demo's drivers.
    QString id;
    // save returns the refusal as text. Id 11 is looked up among the drivers of the number given,
    // so it counts as not existing for this one.
    EXPECT_EQ(book.save(QStringLiteral("13912345678"), QUrlQuery(QStringLiteral("id=11&del=del")), &id),
        QStringLiteral("该提车人不存在"));

    signInDemo();
    const QJsonObject demo = api(QStringLiteral("user_get_profile.php")).json().value("data").toObject();
    EXPECT_EQ(demo.value("g").toInt(), 1);
    EXPECT_EQ(demo.value("t").toString(), QStringLiteral("北京 朝阳区"));
    EXPECT_EQ(demo.value("ct").toInt(), 110100);
    EXPECT_EQ(demo.value("cy").toInt(), 110105);
    // The district must belong to the city: 310113 is accepted with 310100 below but refused with
    // 110100 here.
    EXPECT_EQ(
        text(api(QStringLiteral("user_edit_profile.php?g=0&ct=110100&cy=310113"))), QStringLiteral("请选择所在地区"));
    ASSERT_TRUE(api(QStringLiteral("user_edit_profile.php?g=0&ct=310100&cy=310113")).success());
    const QJsonObject saved = api(QStringLiteral("user_get_profile.php")).json().value("data").toObject();
    EXPECT_EQ(saved.value("g").toInt(), 0);
    // The request sent only the two numbers, so the place name is worked out from them.
    EXPECT_EQ(saved.value("t").toString(), QStringLiteral("上海 宝山区"));
}
