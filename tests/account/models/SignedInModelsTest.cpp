/*
 * Runs six signed-in account requests against a loopback server and checks both what goes out and
 * how each reply comes back. The fixture saves a login cookie, starts a model and waits until the
 * recording delegate holds an answer; the test then reads that answer, the model and the server's
 * recorded request. The first two tests walk one table of clients, so a row added there gets both
 * the outcome checks and the plain-HTTP check. The other three feed chosen input to a single model
 * class. The answers must be cleared before each start, or the wait would end at once on an
 * earlier one.
 */
#include "AccountTestServer.h"
#include "RecordingModelDelegate.h"

#include "account/models/EditPasswordModel.h"
#include "account/models/LogoutModel.h"
#include "account/models/UserDriverListModel.h"
#include "account/models/UserDriverSaveModel.h"
#include "account/models/UserEditProfile.h"
#include "account/models/UserProfileModel.h"
#include "core/model/RequestAssist.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Compared byte for byte with the request's cookie header, so the order of its parts and the
// closing semicolon count.
const QByteArray kRecord = "MVTSID=4f2a;mvt_user=13800138000;";

// One signed-in client as its screen starts it, and the pairs it must send after the common ones.
struct SignedInModelsClient {
    const char* name;
    QString path;
    // The code the answer must carry, whatever code was set on the model before its start.
    int requestCode;
    // Expected when the connection is dropped. Saving a driver and logging out have wording of
    // their own; the other four rows share one text.
    QString networkText;
    // Making and starting are separate so that run() can set the delegate and the request code in
    // between.
    std::function<AccountModel*()> make;
    // Casts the base pointer down without a check, so a row's start must name the same class as
    // its make.
    std::function<void(AccountModel*)> start;
    // Decoded "key=value" texts. As a set, they compare without regard to their order in the
    // query.
    QSet<QString> pairs;
};

QList<SignedInModelsClient> signedInModelsClients()
{
    const QString fetchText = QStringLiteral("获取失败，请检查网络连接是否可用");
    // The password row carries a space, an ampersand, a plus and a percent sequence on purpose.
    // Sent unencoded, "新密码&x=1" would split into two pairs and "+%41" would no longer decode to
    // itself.
    return {
        {"driver list", "/api/user_driver_list.php", 1, fetchText, [] { return new UserDriverListModel; },
            [](AccountModel* m) { static_cast<UserDriverListModel*>(m)->load(); }, {}},
        {"driver save", "/api/user_driver_save.php", 1, QStringLiteral("保存失败，请检查网络连接是否可用"),
            [] { return new UserDriverSaveModel; },
            [](AccountModel* m) {
                static_cast<UserDriverSaveModel*>(m)->load({{"id", "7"}, {"del", "del"}});
            },
            {"id=7", "del=del"}},
        {"password change", "/api/edit_password.php", 1, fetchText, [] { return new EditPasswordModel; },
            [](AccountModel* m) { static_cast<EditPasswordModel*>(m)->load("old 1", "新密码&x=1", "+%41"); },
            {"pw=old 1", "npw=新密码&x=1", "spw=+%41"}},
        {"logout", "/api/logout.php", 7, QStringLiteral("注销失败，请检查网络连接是否可用"),
            [] { return new LogoutModel; }, [](AccountModel* m) { static_cast<LogoutModel*>(m)->load(); }, {}},
        {"profile", "/api/user_get_profile.php", 5, fetchText, [] { return new UserProfileModel; },
            [](AccountModel* m) { static_cast<UserProfileModel*>(m)->load(); }, {}},
        {"profile save", "/api/user_edit_profile.php", 1, fetchText, [] { return new UserEditProfile; },
            [](AccountModel* m) { static_cast<UserEditProfile*>(m)->load(1, 110100, 110105); },
            {"g=1", "ct=110100", "cy=110105"}},
    };
}

// Members are destroyed in reverse order: the models first, then the delegate they point to, then
// the server. Keep the declarations in this order.
class SignedInModelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(account.start());
        // Without this record the requests would have no signed-in cookie to carry.
        SignInRecord::saveLoginCookie(QString::fromLatin1(kRecord), QStringLiteral("13800138000"));
    }
    // Started under a foreign request code, answered once.
    AccountModel* run(const SignedInModelsClient& client)
    {
        delegate.answers.clear();
        AccountModel* model = client.make();
        models.emplace_back(model);
        model->setDelegate(&delegate);
        // No row of the table expects 77, so an answer under the row's own code shows that the
        // model did not pass this one on.
        model->setRequestCode(77);
        client.start(model);
        // Ends as soon as one answer is there. The size check after it catches a second one that
        // has come by then, and an answer that never came.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        EXPECT_EQ(delegate.answers.size(), 1u);
        return model;
    }
    // Like run(), but routes the reply itself, sets no request code and returns the concrete type,
    // so that a test can read its getters. It does not check the number of answers; tests that
    // index them assert it first.
    template <class Model> Model* answered(const QByteArray& body, const char* path, std::function<void(Model*)> start)
    {
        account.server.route(QString::fromLatin1(path), LoopbackResponse::json(body));
        delegate.answers.clear();
        auto* model = new Model;
        models.emplace_back(model);
        model->setDelegate(&delegate);
        start(model);
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, 10000));
        return model;
    }

    AccountTestServer account;
    RecordingModelDelegate delegate;
    std::vector<std::unique_ptr<AccountModel>> models;
};
} // namespace

TEST_F(SignedInModelsTest, EachCarriesTheRecordAndAnswersUnderItsOwnCode)
{
    for (const SignedInModelsClient& client : signedInModelsClients()) {
        SCOPED_TRACE(client.name);
        // Result 0 is an accepted reply, 1 a reply that refuses, -1 no reply at all. A refusal's
        // own text is passed on, one without text gets the fixed wording, and a dropped connection
        // gets the client's text, which is why the table is built anew for each client.
        const struct {
            LoopbackResponse reply;
            int result;
            QString text;
        } outcomes[] = {
            {AccountTestServer::accepted(), 0, QString()},
            {AccountTestServer::refused(QStringLiteral("原密码错误")), 1, QStringLiteral("原密码错误")},
            {LoopbackResponse::json(R"({"success":false})"), 1, QStringLiteral("抱歉，返回数据异常！")},
            {LoopbackResponse::dropped(), -1, client.networkText},
        };
        for (const auto& outcome : outcomes) {
            account.server.route(client.path, outcome.reply);
            AccountModel* model = run(client);
            // Stops the test here, because the lines below index the first answer.
            ASSERT_EQ(delegate.answers.size(), 1u);
            EXPECT_EQ(delegate.answers[0].requestCode, client.requestCode);
            EXPECT_EQ(delegate.answers[0].resultCode, outcome.result);
            EXPECT_EQ(delegate.answers[0].data, model);
            if (outcome.result != 0) {
                EXPECT_EQ(AccountModel::failureTextOf(model), outcome.text);
            }
            const RecordedRequest request = account.server.lastRequest();
            EXPECT_EQ(request.method, "GET");
            EXPECT_EQ(request.path, client.path);
            EXPECT_EQ(request.header("cookie"), kRecord);
            // The client's pairs and the common ones together must equal the whole query, so a
            // surplus pair fails just as a missing one does.
            QSet<QString> expected = client.pairs;
            for (const auto& [key, value] :
                QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
                expected.insert(key + QLatin1Char('=') + value);
            EXPECT_EQ(request.queryPairs(), expected);
        }
    }
}

TEST_F(SignedInModelsTest, NothingGoesOverPlainHttpAndTheUserIsToldWhy)
{
    LoopbackServer plain;
    ASSERT_TRUE(plain.start());
    AppConfig::setOverride(QStringLiteral("host.account"), plain.baseUrl());
    for (const SignedInModelsClient& client : signedInModelsClients()) {
        SCOPED_TRACE(client.name);
        // The plain server would accept the request, so one that did go out would answer 0 and be
        // counted. Result -1 with the insecure-host text therefore comes from the client side
        // alone.
        plain.route(client.path, AccountTestServer::accepted());
        const AccountModel* model = run(client);
        EXPECT_EQ(delegate.answers.front().resultCode, -1);
        EXPECT_EQ(model->failureText(), RequestAssist::insecureHostText());
    }
    // Checked after the loop, so it covers all the clients at once.
    EXPECT_EQ(plain.requestCount(), 0);
}

TEST_F(SignedInModelsTest, TheSaveSendsOnlyItsFilledPairsEncoded)
{
    // In "add" the empty pn and the id "0" are left out. In "change" the invalid e is left out,
    // but s "0" is sent, so a zero is not dropped for every key; the number 12 goes out as the
    // text "12".
    const struct {
        const char* name;
        QVariantMap pairs;
        QSet<QString> sent;
    } cases[] = {
        {"add",
            {{"rn", "张 三&"}, {"ge", "1"}, {"pt", "2"}, {"pn", ""}, {"ptm", "2025-3-7"}, {"m", "139"}, {"id", "0"}},
            {"rn=张 三&", "ge=1", "pt=2", "ptm=2025-3-7", "m=139"}},
        {"change", {{"id", 12}, {"rn", "李四"}, {"e", QVariant()}, {"s", "0"}}, {"id=12", "rn=李四", "s=0"}},
        {"delete", {{"id", "12"}, {"del", "del"}}, {"id=12", "del=del"}},
    };
    account.server.route(QStringLiteral("/api/user_driver_save.php"), AccountTestServer::accepted({{"id", "12"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* model = answered<UserDriverSaveModel>(
            "", "/api/user_driver_save.php", [&](UserDriverSaveModel* m) { m->load(c.pairs); });
        Q_UNUSED(model);
        QSet<QString> sent = account.server.lastRequest().queryPairs();
        // Takes the common pairs away, leaving just what the model added.
        for (const auto& [key, value] : QUrlQuery(RequestAssist::defaultURLParameter()).queryItems(QUrl::FullyDecoded))
            sent.remove(key + QLatin1Char('=') + value);
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(SignedInModelsTest, TheDriverListKeepsObjectRecordsInOrder)
{
    // A data value that is null, missing or an object still succeeds, with an empty list. Elements
    // that are not objects are skipped and the rest keep their order. A body that cannot be parsed
    // gives result 1 with the fixed text.
    const struct {
        const char* name;
        QByteArray body;
        int result;
        QStringList names;
        QString message;
    } cases[] = {
        {"two drivers", R"({"success":true,"data":[{"id":"3","rn":"王五"},{"id":4,"rn":"赵六"}]})", 0, {"王五", "赵六"},
            {}},
        {"data null", R"({"success":true,"data":null})", 0, {}, {}},
        {"data missing", R"({"success":true})", 0, {}, {}},
        {"data an object", R"({"success":true,"data":{"rn":"x"}})", 0, {}, {}},
        {"elements not objects", R"({"success":true,"data":[1,"a",null,{"rn":"钱七"},[]]})", 0, {"钱七"}, {}},
        {"refused without text", R"({"success":false})", 1, {}, "抱歉，返回数据异常！"},
        {"success as a string", R"({"success":"1","data":[{"rn":"孙八"}]})", 0, {"孙八"}, {}},
        {"HTML page", "<html>502</html>", 1, {}, "抱歉，返回数据异常！"},
        {"truncated", R"({"success":true,"data":[{"rn":"周)", 1, {}, "抱歉，返回数据异常！"},
        {"huge", "{\"success\":true,\"data\":[" + QByteArray("{\"rn\":\"x\"},").repeated(100000) + "{}]}", 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* model = answered<UserDriverListModel>(
            c.body, "/api/user_driver_list.php", [](UserDriverListModel* m) { m->load(); });
        ASSERT_EQ(delegate.answers.size(), 1u);
        EXPECT_EQ(delegate.answers[0].resultCode, c.result);
        if (QByteArray(c.name) == "huge") {
            // 100000 copies, each ending in a comma, and a closing empty object, which counts as a
            // record too: 100001.
            EXPECT_EQ(model->data().size(), 100001);
            continue;
        }
        QStringList names;
        for (const QVariantMap& record : model->data())
            names << record.value("rn").toString();
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(model->message(), c.message);
    }
}

TEST_F(SignedInModelsTest, TheProfileReadsSexAndRegionSafely)
{
    // In an accepted reply g of 1, as number or text, reads "男" and the other values tried, even a
    // missing one, read "女"; a failed reply leaves the gender empty. Region codes may be text,
    // "110100" giving 110100, while "x" and null give 0.
    const struct {
        const char* name;
        QByteArray body;
        int result;
        QString gender;
        QString addr;
        int city;
        int district;
    } cases[] = {
        {"male", R"({"success":true,"data":{"g":1,"t":"北京 朝阳区","ct":110100,"cy":110105}})", 0, "男", "北京 朝阳区",
            110100, 110105},
        {"g as a string", R"({"success":true,"data":{"g":"1","ct":"110100","cy":"x"}})", 0, "男", "", 110100, 0},
        {"g 2", R"({"success":true,"data":{"g":2}})", 0, "女", "", 0, 0},
        {"g missing, nulls", R"({"success":true,"data":{"t":null,"ct":null}})", 0, "女", "", 0, 0},
        {"data a list", R"({"success":true,"data":[1]})", 0, "女", "", 0, 0},
        {"refused", R"({"success":false,"text":"请先登录"})", 1, "", "", 0, 0},
        {"not JSON", "<html/>", 1, "", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* model
            = answered<UserProfileModel>(c.body, "/api/user_get_profile.php", [](UserProfileModel* m) { m->load(); });
        ASSERT_EQ(delegate.answers.size(), 1u);
        EXPECT_EQ(delegate.answers[0].resultCode, c.result);
        EXPECT_EQ(model->gender(), c.gender);
        EXPECT_EQ(model->addr(), c.addr);
        EXPECT_EQ(model->cityId(), c.city);
        // The district, sent as cy, is read through addrId().
        EXPECT_EQ(model->addrId(), c.district);
    }
}
