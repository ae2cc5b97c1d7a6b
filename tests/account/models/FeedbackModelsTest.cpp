/*
 * Runs the feedback conversation list and the feedback submitter against a loopback server that
 * plays the service. A test routes canned replies by path, lets one model work through load() or
 * submit(), then compares the recorded answer, the model's state and the requests the server saw.
 * The preference registry and the conversation file outlive a single model, so the fixture wipes
 * both around each test. restart() drops only the registry, which forces the next MessageList to
 * read what was really written.
 */
#include "LoopbackServer.h"
#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "account/models/MessageList.h"
#include "account/models/MessageSubmitter.h"
#include "core/foundation/DeviceExt.h"
#include "core/foundation/MVTSetting.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppPaths.h"
#include "platform/base/BundleInfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{

const QString kListPath = QStringLiteral("/Interface/iOS/FeedbackList.php");
const QString kMarkPath = QStringLiteral("/Interface/iOS/FeedbackListMark.php");
const QString kFormPath = QStringLiteral("/Interface/iOS/Feedback.php");
// Which of the last two paths a submission takes depends on the bundle's app type: 302 posts here,
// 104 posts to the form path above.
const QString kStatPath = QStringLiteral("/stat/v130225/Stat.php");

// An entry under the model's own keys, to plant in the store or to compare with what the model
// saved. Author 0 is the user, 1 the service's side, as in the seeded greeting.
QVariantMap message(const QString& text, int author)
{
    return {{MessageList::kTextKey, text}, {MessageList::kAuthorKey, author}};
}

// The well-formed reply. Bodies that break its shape are written out as raw JSON in the tests that
// need them.
QByteArray listReply(const QJsonArray& data)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The interface and feedback hosts on one loopback server over TLS, as feedback carries the
// user's telephone and e-mail; the conversation store starts from its seed (one greeting) in
// every test, as on a new phone.
class FeedbackModelsTest : public ServiceModelTest<>
{
protected:
    FeedbackModelsTest()
        : ServiceModelTest({"host.interface", "host.feedback"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        forget();
    }
    // Undoes SetUp in reverse, the base fixture last. An app type override left standing would
    // choose the submission path of the next test.
    void TearDown() override
    {
        forget();
        BundleInfo::clearOverridesForTesting();
        ServiceModelTest::TearDown();
    }
    static void forget()
    {
        // Removing the file is not enough by itself: preferences already loaded in the registry
        // would still hold the old messages, so the registry goes as well.
        QFile::remove(AppPaths::documentsFile(MessageList::kFileName));
        SharedPreference::resetRegistryForTesting();
        // A stored app_ver makes a submission leave out the registration, so it must be absent for
        // a test that expects "Regist". It is removed after the reset, on the object that later
        // code will get.
        SharedPreference::mainSharedPreference()->remove(QStringLiteral("app_ver"));
        SharedPreference::mainSharedPreference()->commit();
        MVTSetting::instance().setCurrDeviceToken(QString());
    }
    // What a new process reads back.
    static void restart() { SharedPreference::resetRegistryForTesting(); }

    // One loading, answered: the result; fails the test on a second answer.
    int load(MessageList& list)
    {
        // The delegate is shared by all calls in a test, and an answer left from an earlier one
        // would end the wait below at once.
        delegate.answers.clear();
        list.setDelegate(&delegate);
        list.setRequestCode(1);
        list.loading();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
        // The wait ends at the first answer. Another 100 ms of events gives a wrong second one
        // time to arrive before the count is taken.
        TestSupport::spin(100);
        EXPECT_EQ(delegate.answers.size(), 1u);
        return delegate.answers.empty() ? 99 : delegate.answers.front().resultCode;
    }
    // The submission's answer, or 99 when none came.
    int submit(MessageSubmitter& submitter, int timeoutMs = 5000)
    {
        delegate.answers.clear();
        submitter.setDelegate(&delegate);
        submitter.setRequestCode(2);
        submitter.submit();
        // The outcome of the wait is not asserted, unlike in load(), because a refused message is
        // expected to give no answer and then ends as 99.
        TestSupport::waitUntil([&] { return !delegate.answers.empty(); }, timeoutMs);
        return delegate.answers.empty() ? 99 : delegate.answers.front().resultCode;
    }
    static QStringList texts(const MessageList& list)
    {
        QStringList result;
        for (const QVariant& entry : list.data())
            result.append(entry.toMap().value(MessageList::kTextKey).toString());
        return result;
    }
    // The model's own parameters follow the common ones, so the tail of the query is compared and
    // its order counts. A key may occur twice: "imei" is among the common parameters and again in
    // the list's last three, "in", "imei", "all".
    static QStringList lastKeys(const RecordedRequest& request, int count)
    {
        QStringList keys;
        for (const auto& pair : request.query)
            keys.append(pair.first);
        return keys.mid(keys.size() - count);
    }
    static void expectCommonParameters(const RecordedRequest& request)
    {
        // Checked on the raw text because the two leading parameters must come first and in this
        // order, which a lookup by key would not show.
        EXPECT_TRUE(request.rawQuery.startsWith("terminal_type=2&imei=")) << request.rawQuery.toStdString();
        EXPECT_TRUE(request.hasQueryKey(QStringLiteral("app_type")));
    }

    // Keeps the answers since the last load() or submit(), which both clear it first, so a test
    // can count again later to catch a late extra one.
    RecordingModelDelegate delegate;
};

// Two loads with a restart between. The first asks for everything and puts two messages behind the
// greeting, 1 + 2 = 3; the second asks with all=0 and appends one more, making 4.
TEST_F(FeedbackModelsTest, FirstLoadKeepsSeedFetchesAllThenOnlyWhatIsNew)
{
    server.route(kListPath,
        LoopbackResponse::json(
            listReply({QJsonObject{{"m", "车不错"}, {"u", 0}}, QJsonObject{{"m", "谢谢"}, {"u", 1}}})));
    server.route(kMarkPath, LoopbackResponse::json(R"({"success":true})"));
    {
        MessageList list;
        ASSERT_EQ(list.data().size(), 1);
        EXPECT_EQ(list.data().front().toMap().value("u").toInt(), 1);
        EXPECT_EQ(load(list), 0);
        EXPECT_TRUE(list.success());
        // mid(1) steps over the greeting, which the full fetch must leave in front.
        EXPECT_EQ(texts(list).mid(1), QStringList({"车不错", "谢谢"}));

        const RecordedRequest request = server.requestsTo(kListPath).front();
        EXPECT_EQ(request.method, "GET");
        expectCommonParameters(request);
        EXPECT_EQ(lastKeys(request, 3), QStringList({"in", "imei", "all"}));
        EXPECT_EQ(request.queryValue("in"), QStringLiteral("105"));
        EXPECT_EQ(request.queryValue("imei"), DeviceExt::uniqueDeviceIdentifier());
        EXPECT_EQ(request.queryValue("all"), QStringLiteral("1"));
        // The mark goes out after the list has answered, on a request of its own.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kMarkPath) >= 1; }));
        // The wait accepts one or more marks so that it can end; the exact count is a check of its
        // own.
        ASSERT_EQ(server.requestCount(kMarkPath), 1);
        const RecordedRequest mark = server.requestsTo(kMarkPath).front();
        expectCommonParameters(mark);
        EXPECT_EQ(lastKeys(mark, 2), QStringList({"imei", "in"}));
    }
    // Written before the mark went out, and read back by a new process.
    restart();
    // The first list went out of scope before restart(), so the three messages and the flag can
    // only come from the file.
    MessageList list;
    EXPECT_EQ(list.data().size(), 3);
    EXPECT_TRUE(list.preference()->obtainBOOL(MessageList::kGetAllSuccessKey));
    server.route(kListPath, LoopbackResponse::json(listReply({QJsonObject{{"m", "新回复"}, {"u", 1}}})));
    EXPECT_EQ(load(list), 0);
    // The server still holds the first load's request, so the newest one is taken; front() would
    // show the earlier all=1.
    EXPECT_EQ(server.requestsTo(kListPath).last().queryValue("all"), QStringLiteral("0"));
    EXPECT_EQ(texts(list).size(), 4);
    EXPECT_EQ(texts(list).last(), QStringLiteral("新回复"));
}

// Five stored messages without the full-fetch flag stand for a fetch that was cut short. The next
// load must drop all but the first and ask for everything again, or the full reply would be
// appended to messages already held.
TEST_F(FeedbackModelsTest, UnfinishedFullFetchKeepsOnlyFirstMessage)
{
    SharedPreference* store = SharedPreference::sharedPreferenceWithFileName(MessageList::kFileName);
    QVariantList five;
    for (int i = 0; i < 5; ++i)
        five.append(message(QString::number(i), i % 2));
    store->putObject(five, MessageList::kMessageKey);
    MessageList list;
    // Still five here: constructing the list trims nothing, loading() does.
    ASSERT_EQ(list.data().size(), 5);
    LoopbackResponse slow = LoopbackResponse::json(R"({"success":true,"data":[]})");
    // Holds the reply back long enough for the checks that follow loading() to run before any
    // answer.
    slow.delayMs = 300;
    server.route(kListPath, slow);
    list.setDelegate(&delegate);
    list.loading();
    // Looked at as soon as loading() returns, with no request at the server yet, so the trimming
    // cannot depend on the reply.
    EXPECT_EQ(texts(list), QStringList({"0"}));
    EXPECT_EQ(server.requestCount(kListPath), 0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
    EXPECT_EQ(server.requestsTo(kListPath).front().queryValue("all"), QStringLiteral("1"));
}

TEST_F(FeedbackModelsTest, RepliesThatAreNotSuccessAppendNothingAndMarkNothing)
{
    QJsonArray many;
    for (int i = 0; i < 10000; ++i)
        many.append(QJsonObject{{"m", QString::number(i)}, {"u", i % 2}});
    // One reply and what it must lead to. A result of 0 says only that the body could be read as
    // JSON, so it also goes with "success" false, and list.success() follows the result rather
    // than the service's flag.
    struct Case {
        const char* name;
        LoopbackResponse reply;
        int result;
        int appended; // -1: the flag stays NO and no mark goes out
    };
    // The tolerant rows matter most. An object in place of the data array appends nothing but
    // still completes the full fetch. Of five mixed elements only the one object is kept. The
    // string "1" counts as success, and objects with null, numeric or absent fields are all
    // appended, three out of three.
    const Case cases[] = {
        {"success false", LoopbackResponse::json(R"({"success":false,"data":[{"m":"x","u":1}]})"), 0, -1},
        {"success missing", LoopbackResponse::json(R"({"data":[{"m":"x","u":1}]})"), 0, -1},
        {"array body", LoopbackResponse::json(R"([{"m":"x","u":1}])"), 0, -1},
        {"html page", LoopbackResponse::text("<html><body>502 Bad Gateway</body></html>"), -1, -1},
        {"empty body", LoopbackResponse::json(""), -1, -1},
        {"dropped", LoopbackResponse::dropped(), -1, -1},
        {"data an object", LoopbackResponse::json(R"({"success":true,"data":{"m":"x","u":1}})"), 0, 0},
        {"elements not objects", LoopbackResponse::json(R"({"success":true,"data":[1,"x",null,[],{"m":"y","u":"1"}]})"),
            0, 1},
        {"odd types", LoopbackResponse::json(R"({"success":"1","data":[{"m":null,"u":7},{"m":12,"u":null},{}]})"), 0,
            3},
        {"ten thousand", LoopbackResponse::json(listReply(many)), 0, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture cleans up between tests, not between rows, so each row has to start from the
        // greeting itself.
        forget();
        server.clearRequests();
        server.route(kListPath, c.reply);
        server.route(kMarkPath, LoopbackResponse::json(R"({"success":true})"));
        {
            MessageList list;
            EXPECT_EQ(load(list), c.result);
            EXPECT_EQ(list.success(), c.result == 0);
            // The greeting plus what was appended: -1 and 0 both give 1, ten thousand gives 10001.
            EXPECT_EQ(list.data().size(), 1 + std::max(c.appended, 0));
            EXPECT_EQ(list.preference()->obtainBOOL(MessageList::kGetAllSuccessKey), c.appended >= 0);
            // On a loaded machine the mark may still be on its way.
            if (c.appended >= 0) {
                EXPECT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kMarkPath) >= 1; }));
            }
            EXPECT_EQ(server.requestCount(kMarkPath), c.appended >= 0 ? 1 : 0);
        }
        // Whatever the service sent survives the store; the next load asks for all again
        // unless a full fetch succeeded.
        restart();
        MessageList again;
        EXPECT_EQ(again.data().size(), 1 + std::max(c.appended, 0));
        again.setDelegate(&delegate);
        // This reply appends nothing and still answers 0, so the second load serves only to show
        // which "all" value the stored flag leads to.
        server.route(kListPath, LoopbackResponse::json(R"({"success":false})"));
        EXPECT_EQ(load(again), 0);
        EXPECT_EQ(server.requestsTo(kListPath).last().queryValue("all"), c.appended >= 0 ? "0" : "1");
    }
}

TEST_F(FeedbackModelsTest, FailedMarkGivesNoSecondAnswer)
{
    for (const LoopbackResponse& mark : {LoopbackResponse::dropped(), LoopbackResponse::text("oops", 500)}) {
        server.route(kListPath, LoopbackResponse::json(listReply({QJsonObject{{"m", "a"}, {"u", 1}}})));
        server.route(kMarkPath, mark);
        MessageList list;
        // Requests add up over the two passes, so the wait is for one more than before: the first
        // pass waits for 1, the second for 2.
        const int before = server.requestCount(kMarkPath);
        EXPECT_EQ(load(list), 0);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kMarkPath) > before; }));
        // Leaves time for the mark's failure to come back, since load() watches only the first 100
        // ms after the answer.
        TestSupport::spin(200);
        EXPECT_EQ(delegate.answers.size(), 1u);
    }
}

TEST_F(FeedbackModelsTest, SavedMessageIsWrittenAtOnce)
{
    {
        MessageList list;
        list.saveMessage(QStringLiteral("第一行[LEK]第二行"), MessageList::kAuthorUser);
        // The writing list is still alive here, so the message must have reached the file inside
        // saveMessage() and not on destruction.
        restart();
        MessageList reader;
        ASSERT_EQ(reader.data().size(), 2);
        EXPECT_EQ(reader.data().last().toMap(), message(QStringLiteral("第一行[LEK]第二行"), 0));
    }
}

TEST_F(FeedbackModelsTest, ValidationRefusesWithTheReasonAndSendsNothing)
{
    struct Case {
        QString content, email, phone, reason;
    };
    const Case cases[] = {
        {"", "", "", "给点意见吧，亲"},
        {"好", "x@y.cn", "", ""},
        {"好", "x@y", "", "邮件格式不正确呢"},
        {"好", "", "", ""},
        {"好", "", "13912345678", ""},
        {"好", "", "1391234567", "输入一个有效的手机号码吧~"},
        {"好", "", "+8613912345678", ""},
        {"好", "", "abcdefghijkl", "输入一个有效的手机号码吧~"},
        {"好", "a.b@mail.example.com", "0571-88886666", ""},
    };
    // Routed although nothing should arrive: a refused message that was sent after all would be
    // answered and break both checks at the end of the loop.
    server.route(kStatPath, LoopbackResponse::json(R"({"success":true})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email.toStdString() + " " + c.phone.toStdString());
        MessageSubmitter submitter;
        QStringList shown;
        submitter.setReasonPresenter([&](const QString& text) { shown.append(text); });
        submitter.setContent(c.content);
        submitter.setEmail(c.email);
        submitter.setPhone(c.phone);
        EXPECT_EQ(submitter.validate(), c.reason.isEmpty());
        // The presenter gets the reason exactly once, and is not called for a valid message. This
        // is compared before submit() runs.
        EXPECT_EQ(shown, c.reason.isEmpty() ? QStringList() : QStringList({c.reason}));
        if (c.reason.isEmpty())
            continue;
        server.clearRequests();
        EXPECT_EQ(submit(submitter, 300), 99);
        EXPECT_EQ(server.requestCount(), 0);
    }
}

// The statistics message as the server reads the form field "param".
QVariantMap sentMessage(const RecordedRequest& request)
{
    // Anything but a single field named "param" gives an empty map, so a wrongly built form shows
    // up as missing keys.
    const QList<QPair<QString, QString>> pairs = request.formPairs();
    if (pairs.size() != 1 || pairs.front().first != QLatin1String("param"))
        return QVariantMap();
    return QJsonDocument::fromJson(pairs.front().second.toUtf8()).toVariant().toMap();
}

// One submitter sends the same message three times while the installation's state changes: not
// reported and without a token, then with a token, then reported.
TEST_F(FeedbackModelsTest, CurrentAppTypesSendStatisticsMessage)
{
    BundleInfo::setOverrideForTesting(QStringLiteral("MVTBundleAppType"), QStringLiteral("302"));
    server.route(kStatPath, LoopbackResponse::json(R"({"success":true,"message":"收到"})"));
    MessageSubmitter submitter;
    submitter.setContent(QStringLiteral("空调坏了 & 座椅脏=1"));
    submitter.setEmail(QStringLiteral("x@y.cn"));
    submitter.setPhone(QStringLiteral("13912345678"));

    // Installation not yet reported: the registration rides along, without a token.
    EXPECT_EQ(submit(submitter), 0);
    EXPECT_EQ(submitter.respondMsg(), QStringLiteral("收到"));
    RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, kStatPath);
    expectCommonParameters(request);
    QVariantMap sent = sentMessage(request);
    EXPECT_EQ(sent.value("AppType").toString(), QStringLiteral("302"));
    EXPECT_EQ(sent.value("IMEI").toString(), DeviceExt::uniqueDeviceIdentifier());
    EXPECT_TRUE(sent.contains("TerminalType"));
    EXPECT_TRUE(sent.contains("TrackCode"));
    // The blank, the ampersand and the equals sign must come through both the JSON and the form
    // encoding unchanged.
    EXPECT_EQ(sent.value("AddFeedback").toMap(),
        QVariantMap({{"p", "13912345678"}, {"e", "x@y.cn"}, {"d", QStringLiteral("空调坏了 & 座椅脏=1")}}));
    const QVariantMap regist = sent.value("Regist").toMap();
    EXPECT_EQ(regist.value("n_market_id").toString(), QStringLiteral("2001"));
    EXPECT_EQ(regist.value("app_ver").toString(), QStringLiteral("420"));
    // A QVariantMap sorts its keys, so this is alphabetical order, not the order sent. No "t" is
    // present as the token is empty.
    EXPECT_EQ(QStringList(regist.keys()), QStringList({"app_ver", "m", "n_market_id", "r", "s"}));

    // The registration is still expected although the first submission succeeded: an accepted
    // message does not by itself store app_ver.
    MVTSetting::instance().setCurrDeviceToken(QStringLiteral("abc123"));
    EXPECT_EQ(submit(submitter), 0);
    EXPECT_EQ(
        sentMessage(server.lastRequest()).value("Regist").toMap().value("t").toString(), QStringLiteral("abc123"));

    SharedPreference::mainSharedPreference()->putInt(420, QStringLiteral("app_ver"));
    EXPECT_EQ(submit(submitter), 0);
    sent = sentMessage(server.lastRequest());
    // An empty map would satisfy this too; the check after it proves that a real message was read.
    EXPECT_FALSE(sent.contains("Regist"));
    EXPECT_TRUE(sent.contains("AddFeedback"));
}

TEST_F(FeedbackModelsTest, OlderAppTypesPostTheFormAndViewIsEncodedTwice)
{
    BundleInfo::setOverrideForTesting(QStringLiteral("MVTBundleAppType"), QStringLiteral("104"));
    server.route(kFormPath, LoopbackResponse::json(R"({"success":true})"));
    MessageSubmitter submitter;
    const QString content = QStringLiteral("第一行\n第二行 50%+1&x=y");
    submitter.setContent(content);
    submitter.setPhone(QStringLiteral("13912345678"));
    EXPECT_EQ(submit(submitter), 0);
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, kFormPath);
    expectCommonParameters(request);
    // The map sorts the fields by name, which is why the expected list below is alphabetical.
    QMap<QString, QString> form;
    for (const auto& pair : request.formPairs())
        form.insert(pair.first, pair.second);
    EXPECT_EQ(
        QStringList(form.keys()), QStringList({"email", "imei", "in", "mvt_version", "sys_version", "tel", "view"}));
    EXPECT_EQ(form.value("in"), QStringLiteral("105"));
    EXPECT_EQ(form.value("imei"), DeviceExt::uniqueDeviceIdentifier());
    EXPECT_EQ(form.value("tel"), QStringLiteral("13912345678"));
    // No e-mail was set, yet the field is sent, empty.
    EXPECT_EQ(form.value("email"), QString());
    // The form value has been decoded once already and must still differ from the text; a second
    // decoding restores it. The percent sign in "50%+1" becomes %25 first and travels as %2525.
    EXPECT_NE(form.value("view"), content);
    EXPECT_EQ(QUrl::fromPercentEncoding(form.value("view").toUtf8()), content);
}

TEST_F(FeedbackModelsTest, SubmitAnswersZeroOnlyWhenServiceTookIt)
{
    // Stricter than the list, which answers 0 to a readable "success" false: here that is -1, the
    // same as an unreadable body or a dropped connection.
    const std::pair<LoopbackResponse, int> cases[] = {
        {LoopbackResponse::json(R"({"success":true})"), 0},
        {LoopbackResponse::json(R"({"success":false,"message":"太频繁"})"), -1},
        {LoopbackResponse::text("<html>oops</html>"), -1},
        {LoopbackResponse::json(""), -1},
        {LoopbackResponse::dropped(), -1},
    };
    for (const auto& [reply, expected] : cases) {
        server.route(kStatPath, reply);
        MessageSubmitter submitter;
        submitter.setContent(QStringLiteral("建议"));
        EXPECT_EQ(submit(submitter), expected);
        // submit() returns at the first answer, so the time for a second one is given here.
        TestSupport::spin(50);
        EXPECT_EQ(delegate.answers.size(), 1u);
    }
}

} // namespace
