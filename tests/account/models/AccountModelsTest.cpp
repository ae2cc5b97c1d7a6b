/*
 * Checks the six account request clients against one table, so that they are held to the same
 * rules for queries, result codes and failure texts. A table entry knows how to create and start
 * its client and which query pairs must result. The client answers a recording delegate later, so
 * a test clears the delegate, starts the client, waits for exactly one answer and then looks at
 * it. Results are 0 for success, 1 for a refusal or an unreadable reply and -1 when no reply came.
 * The last test covers a host whose certificate is not accepted.
 */
#include "AccountTestServer.h"
#include "RecordingModelDelegate.h"

#include "account/models/ActiveLogModel.h"
#include "account/models/ForgetPasswordModel.h"
#include "account/models/Login.h"
#include "account/models/Register.h"
#include "account/models/ResetPassword.h"
#include "account/models/RetryActiveModel.h"
#include "core/model/RequestAssist.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
const QString kNetwork = QStringLiteral("加载失败，请检查网络连接是否可用");
const QString kLoginNetwork = QStringLiteral("登陆失败，请检查网络连接是否可用");

// One client as its screens use it: made, started with typed values, and what it must send.
struct Client {
    const char* name;
    QString path;
    // The code the client must answer with, whatever code was set on it from outside.
    int requestCode;
    QString networkText;
    // Creates a new model on each call and returns it while its request is still running.
    std::function<AccountModel*(const QString& typed)> start;
    // The query after the common parameters, for the typed value.
    std::function<QList<QPair<QString, QString>>(const QString& typed)> pairs;
};

// The vector owns the models, so they stay alive until their answers arrive. The entries refer to
// the vector and the delegate, so both must outlive the returned list.
QList<Client> clients(std::vector<std::unique_ptr<AccountModel>>& keep, MVTModelDelegate* delegate)
{
    auto made = [&keep, delegate](AccountModel* model) {
        model->setDelegate(delegate);
        // None of the clients is expected to answer with 77, so getting the table's code shows
        // that this value does not win.
        model->setRequestCode(77);
        keep.emplace_back(model);
        return model;
    };
    return {
        {"sign-in", QStringLiteral("/api/login.php"), 100, kLoginNetwork,
            [made](const QString& typed) {
                auto* model = static_cast<Login*>(made(new Login));
                model->loading(QStringLiteral("13900000001"), typed, 1);
                return model;
            },
            [](const QString& typed) {
                return QList<QPair<QString, QString>>{{"un", "13900000001"}, {"pw", typed}, {"a", "1"}};
            }},
        {"registration", QStringLiteral("/api/register.php"), 2, kNetwork,
            [made](const QString& typed) {
                auto* model = static_cast<Register*>(made(new Register));
                // The typed value goes into both the password and its repeat, so one value tests
                // two query pairs.
                model->loading(QStringLiteral("13900000001"), typed, typed);
                return model;
            },
            [](const QString& typed) {
                return QList<QPair<QString, QString>>{{"un", "13900000001"}, {"pw", typed}, {"pw2", typed}};
            }},
        {"activation", QStringLiteral("/api/active.php"), 3, kNetwork,
            [made](const QString& typed) {
                auto* model = static_cast<ActiveLogModel*>(made(new ActiveLogModel));
                model->loading(QStringLiteral("13900000001"), typed, QStringLiteral("register"));
                return model;
            },
            [](const QString& typed) {
                return QList<QPair<QString, QString>>{{"m", "13900000001"}, {"c", typed}, {"at", "register"}};
            }},
        {"code resend", QStringLiteral("/api/retry.php"), 2, kNetwork,
            [made](const QString& typed) {
                auto* model = static_cast<RetryActiveModel*>(made(new RetryActiveModel));
                // Here the typed value takes the place of the phone number, as this client sends
                // no other free text.
                model->loading(typed, QStringLiteral("register"));
                return model;
            },
            [](const QString& typed) {
                return QList<QPair<QString, QString>>{{"un", typed}, {"t", "register"}};
            }},
        {"forgotten password", QStringLiteral("/api/forget_password.php"), 9, kNetwork,
            [made](const QString& typed) {
                auto* model = static_cast<ForgetPasswordModel*>(made(new ForgetPasswordModel));
                model->loading(typed);
                return model;
            },
            [](const QString& typed) {
                return QList<QPair<QString, QString>>{{"un", typed}};
            }},
        {"password reset", QStringLiteral("/api/reset_password.php"), 8, kNetwork,
            [made](const QString& typed) {
                auto* model = static_cast<ResetPassword*>(made(new ResetPassword));
                // The arguments are code, password, repeat and phone, the same order in which the
                // pairs are expected.
                model->loading(QStringLiteral("123456"), typed, typed, QStringLiteral("13900000001"));
                return model;
            },
            [](const QString& typed) {
                return QList<QPair<QString, QString>>{
                    {"co", "123456"}, {"npw", typed}, {"spw", typed}, {"m", "13900000001"}};
            }},
    };
}

class AccountModelsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(account.start()); }
    // The delegate must be cleared before the client starts, or an old answer would end the wait
    // at once. A second answer counts as a failure. A failed ASSERT leaves this helper but not the
    // calling test.
    void waitForAnswer()
    {
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        ASSERT_EQ(delegate.answers.size(), 1u);
    }

    AccountTestServer account;
    RecordingModelDelegate delegate;
    // Declared last and so destroyed first: the models go while the delegate and the server they
    // use still exist.
    std::vector<std::unique_ptr<AccountModel>> models;
};
} // namespace

TEST_F(AccountModelsTest, TypedValuesFollowTheCommonParametersAsTheyWereTyped)
{
    // These values change meaning if they are not escaped: "&" and "=" would split the pair, "+"
    // could turn into a space and "%41" into "A". The last one needs encoding beyond ASCII.
    const QString typedValues[] = {QStringLiteral("a b"), QStringLiteral("p&w=1"), QStringLiteral("+"),
        QStringLiteral("%41"), QStringLiteral("密码")};
    for (const Client& client : clients(models, &delegate)) {
        account.server.route(client.path, AccountTestServer::refused(QStringLiteral("no")));
        for (const QString& typed : typedValues) {
            SCOPED_TRACE(std::string(client.name) + " " + typed.toStdString());
            delegate.answers.clear();
            client.start(typed);
            waitForAnswer();
            const RecordedRequest request = account.server.lastRequest();
            EXPECT_EQ(request.method, "GET");
            EXPECT_EQ(request.path, client.path);
            // The common parameters first, then the pairs in their order.
            const QList<QPair<QString, QString>> common
                = QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded);
            // Compares the whole list in order, so an additional, lacking or misplaced pair fails
            // too. For the sign-in with "a b" it must end in un=13900000001, pw=a b, a=1.
            EXPECT_EQ(request.query, common + client.pairs(typed));
        }
    }
}

TEST_F(AccountModelsTest, EachClientAnswersUnderItsOwnCodeWithTheServersTextOrItsNetworkText)
{
    for (const Client& client : clients(models, &delegate)) {
        SCOPED_TRACE(client.name);
        // One outcome for each result: success, a refusal whose text is passed on with its markup
        // untouched, and a dropped connection that brings the client's own network text.
        const struct {
            LoopbackResponse reply;
            int result;
            QString text;
        } outcomes[] = {
            {AccountTestServer::accepted({{"code", "7"}}), 0, QString()},
            {AccountTestServer::refused(QStringLiteral("<b>该手机号已注册</b>")), 1,
                QStringLiteral("<b>该手机号已注册</b>")},
            {LoopbackResponse::dropped(), -1, client.networkText},
        };
        for (const auto& outcome : outcomes) {
            delegate.answers.clear();
            account.server.route(client.path, outcome.reply);
            AccountModel* model = client.start(QStringLiteral("x"));
            waitForAnswer();
            EXPECT_EQ(delegate.answers[0].requestCode, client.requestCode);
            EXPECT_EQ(delegate.answers[0].resultCode, outcome.result);
            // The answer carries the model itself, which is how a receiver gets at the failure
            // text.
            EXPECT_EQ(delegate.answers[0].data, model);
            // The text is compared for failures only, as a success has none to tell.
            if (outcome.result != 0) {
                EXPECT_EQ(AccountModel::failureTextOf(model), outcome.text);
            }
        }
    }
}

TEST_F(AccountModelsTest, HostileRepliesEndInADefinedAnswer)
{
    struct Case {
        const char* name;
        LoopbackResponse reply;
        int result;
        QString message;
    };
    // A refusal without words, or no reply at all, is told with the fallback.
    const QString unreadable = QStringLiteral("抱歉，返回数据异常！");
    // A reply that arrived but cannot be read counts as a refusal, so even the 502 page gives 1
    // and not -1. A usable text survives a bad "success" value, and the number 42 becomes "42". A
    // list as data does not undo a success. The huge text has 4 << 20, or 4194304, characters and
    // must arrive in full.
    const Case cases[] = {
        {"HTML error page", LoopbackResponse::text("<html><body>502 Bad Gateway</body></html>", 502), 1, unreadable},
        {"truncated JSON", LoopbackResponse::json(R"({"success":true,"data":{"co)"), 1, unreadable},
        {"success null", LoopbackResponse::json(R"({"success":null,"text":"停"})"), 1, QStringLiteral("停")},
        {"success a word", LoopbackResponse::json(R"({"success":"nope"})"), 1, unreadable},
        {"text a number", LoopbackResponse::json(R"({"success":false,"text":42})"), 1, QStringLiteral("42")},
        {"data a list", LoopbackResponse::json(R"({"success":true,"data":[1,2]})"), 0, QString()},
        {"a list", LoopbackResponse::json("[true]"), 1, unreadable},
        {"huge", LoopbackResponse::json("{\"success\":false,\"text\":\"" + QByteArray(4 << 20, 'x') + "\"}"), 1,
            QString(4 << 20, QLatin1Char('x'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Eight replies for six clients make 48 exchanges, with new models for each reply. The
        // fixture keeps them until the test ends.
        for (const Client& client : clients(models, &delegate)) {
            delegate.answers.clear();
            account.server.route(client.path, c.reply);
            AccountModel* model = client.start(QStringLiteral("x"));
            waitForAnswer();
            EXPECT_EQ(delegate.answers[0].resultCode, c.result) << client.name;
            EXPECT_EQ(model->message(), c.message) << client.name;
            // None of these replies holds a readable code, so it must stay empty even when the
            // result is 0.
            EXPECT_TRUE(model->code().isEmpty());
        }
    }
}

TEST_F(AccountModelsTest, ASignInReachesOnlyATrustedAccountHost)
{
    account.server.route(QStringLiteral("/api/login.php"), AccountTestServer::accepted({{"un", "13900000001"}}));
    Login login;
    login.setDelegate(&delegate);
    login.loading(QStringLiteral("13900000001"), QStringLiteral("secret1"), 1);
    waitForAnswer();
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(login.data().value(QStringLiteral("un")).toString(), QStringLiteral("13900000001"));
    // The first sign-in leaves a record, and without it the final check could not show that the
    // failed one removes it.
    EXPECT_TRUE(SignInRecord::isPresent());

    // Another account host, whose certificate nobody said to trust.
    AccountTestServer::forget();
    AccountTestServer::trust(false);
    LoopbackServer::forgetTestCertificate();
    LoopbackServer untrustedHost;
    ASSERT_TRUE(untrustedHost.start(true));
    untrustedHost.route(QStringLiteral("/api/login.php"), AccountTestServer::accepted());
    // Points the account requests at the second host, so the same client code now meets a
    // certificate it does not accept.
    AppConfig::setOverride(QStringLiteral("host.account"), untrustedHost.baseUrl());
    // The delegate is shared with the first sign-in, whose answer would otherwise satisfy the next
    // wait.
    delegate.answers.clear();
    Login untrusted;
    untrusted.setDelegate(&delegate);
    untrusted.loading(QStringLiteral("13900000001"), QStringLiteral("secret1"), 1);
    waitForAnswer();
    EXPECT_EQ(delegate.answers[0].requestCode, 100);
    // A rejected certificate looks like a lost connection to the caller: the same -1 and the same
    // network text.
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    EXPECT_EQ(untrusted.failureText(), kLoginNetwork);
    // The host has a working route but sees no request, so the connection ended before the name
    // and password were sent.
    EXPECT_EQ(untrustedHost.requestCount(), 0);
    EXPECT_FALSE(SignInRecord::isPresent());
}
