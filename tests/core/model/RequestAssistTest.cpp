/*
 * Exercises the request queue behind the models against a loopback server, together with the
 * helpers that build addresses. In the queue tests a model is given addresses, load() sends them
 * one after another until one answers, and the model parses the reply and calls its delegate,
 * which records the answer. The fixture's delegate and model live for a whole test, so answer
 * counts and the server's request counts run on from one load to the next. Answers arrive through
 * the event loop, so a test waits for the expected number, then spins a little longer where a
 * surplus answer would be the failure.
 */
#include "core/model/RequestAssist.h"

#include "RecordingModelDelegate.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/foundation/DeviceExt.h"
#include "core/foundation/MVTSetting.h"
#include "core/model/MVTModel.h"
#include "core/model/MVTModelDelegate.h"
#include "core/model/MVTStringModel.h"
#include "platform/net/HttpRequest.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace
{

using RecordingDelegate = RecordingModelDelegate;

// A model that keeps the reply text it was answered with.
class EchoModel : public MVTModel
{
    Q_OBJECT
public:
    // The queue's behaviour over plain loopback; the https-only rule has tests of its own.
    Q_INVOKABLE explicit EchoModel(QObject* parent = nullptr)
        : MVTModel(parent)
    {
        declarePublic();
    }
    // The 0 returned here is the result code the tests expect for an answered request; -1 stands
    // for a load that got no reply.
    int parseReply(const QByteArray& body) override
    {
        reply = QString::fromUtf8(body);
        return 0;
    }
    QString reply;
};

// Collects texts in a list instead of keeping the last one, so a test can tell how often parse()
// ran as well as what it was given.
class TextModel : public MVTStringModel
{
public:
    TextModel() { declarePublic(); }
    void parse(const QString& text) override { parsed.append(text); }
    QStringList parsed;
};

class RequestAssistTest : public ServiceModelTest<>
{
protected:
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        model.setDelegate(&delegate);
        // An arbitrary number that two tests look for later, in a recorded answer and in a copied
        // model.
        model.setRequestCode(7);
    }
    // Waits for at least count answers since the test began, not since the last load, which is why
    // a second load waits for 2. A surplus answer passes here, so tests that forbid one compare
    // the exact size afterwards.
    bool waitForAnswers(size_t count, int timeoutMs = 5000)
    {
        return TestSupport::waitUntil([&] { return delegate.answers.size() >= count; }, timeoutMs);
    }

    // Declared before model and so destroyed after it: the pointer handed over in SetUp() stays
    // good for as long as the model lives.
    RecordingDelegate delegate;
    EchoModel model;
};

using MVTStringModelTest = ServiceModelTest<>;

TEST(RequestAssistJoinTest, JoinsParametersToUrls)
{
    struct Case {
        QString url;
        QString param;
        QString expected;
    };
    const Case cases[] = {
        {"http://h/p", "a=1", "http://h/p?a=1"},
        {"http://h/p", "?a=1", "http://h/p?a=1"},
        {"http://h/p?x=0", "a=1", "http://h/p?x=0&a=1"},
        {"http://h/p?x=0", "?a=1", "http://h/p?x=0&a=1"},
        {"http://h/p", "", "http://h/p"},
        {"http://h/p", QString(), "http://h/p"},
        {"", "a=1", QString()},
        {QString(), "a=1", QString()},
        {"http://h/p?", "?a=1&&b", "http://h/p?&a=1&&b"},
    };
    for (const Case& c : cases) {
        // The parameter is the first argument and the address the second, the reverse of their
        // order in the table.
        const QString joined = RequestAssist::appendString(c.param, c.url);
        EXPECT_EQ(joined, c.expected) << c.url.toStdString() << " + " << c.param.toStdString();
        // QString compares a null string equal to an empty one, so the line above cannot tell them
        // apart and nullness needs its own check.
        EXPECT_EQ(joined.isNull(), c.expected.isNull());
    }
    // Values are percent-encoded, the space as %20 and not as "+", and numbers are written as
    // text.
    EXPECT_EQ(RequestAssist::appendParams({{"k", "x y"}, {"n", 5}}, "http://h/p?a=1"), "http://h/p?a=1&k=x%20y&n=5");
    EXPECT_EQ(RequestAssist::appendParams({}, "http://h/p"), "http://h/p");
}

TEST(RequestAssistJoinTest, CommonParametersComeFirstAndEncoded)
{
    // The hash code sits in a process-wide setting, so the test starts from an empty one and
    // empties it again further down for whatever runs next.
    MVTSetting::instance().setCurrHashCode(QString());
    QString common = RequestAssist::defaultURLParameter();
    EXPECT_TRUE(common.startsWith("terminal_type=")) << common.toStdString();
    // An empty hash code still sends its key, with nothing between "hashcode=" and the next
    // parameter.
    EXPECT_TRUE(common.contains("&hashcode=&app_type=301"));
    EXPECT_TRUE(common.contains("&imei=" + DeviceExt::uniqueDeviceIdentifier() + "&"));

    // Left unencoded, this value would break out of its place: "&c=d" would read as another
    // parameter. Encoded, the space becomes %20, "&" %26 and "=" %3D.
    MVTSetting::instance().setCurrHashCode("a b&c=d");
    common = RequestAssist::defaultURLParameter();
    EXPECT_TRUE(common.contains("&hashcode=a%20b%26c%3Dd&")) << common.toStdString();
    MVTSetting::instance().setCurrHashCode(QString());
    EXPECT_EQ(RequestAssist::appendString(common, "http://h/Interface/x.php").indexOf("?terminal_type="), 24);
}

TEST(RequestAssistJoinTest, MultiDomainsReplaceTheLastHostLabel)
{
    // Only the last label changes, cn to com and then to net; path and query are carried over, and
    // the address passed in is not in the list.
    EXPECT_EQ(RequestAssist::multiDomainsURLString("http://m.movanta.cn/Interface/a.php?x=1"),
        QStringList({"http://m.movanta.com/Interface/a.php?x=1", "http://m.movanta.net/Interface/a.php?x=1"}));
    // The last part of a numeric address is no domain label to swap, so such hosts have no
    // alternatives, with or without a port. Text without a host gives an empty list too.
    EXPECT_TRUE(RequestAssist::multiDomainsURLString("http://10.0.0.12/a").isEmpty());
    EXPECT_TRUE(RequestAssist::multiDomainsURLString("http://127.0.0.1:8080/a").isEmpty());
    EXPECT_TRUE(RequestAssist::multiDomainsURLString("nohost").isEmpty());
    EXPECT_EQ(RequestAssist::multiDomainsURLString("https://x/").size(), 2);
}

TEST_F(RequestAssistTest, GetAnswersTheDelegateOnceWithTheModel)
{
    server.route("/g", LoopbackResponse::json(R"({"success":true})"));
    // %E4%B8%AD is 中 in UTF-8. The value is encoded already and must not be encoded a second time,
    // or the server would read back the percent signs instead of the character.
    EXPECT_NE(model.addUrlStringWithParam(server.url("/g"), "a=1&b=%E4%B8%AD"), nullptr);
    model.load();
    ASSERT_TRUE(waitForAnswers(1));
    TestSupport::spin(50);
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].requestCode, 7);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(delegate.answers[0].data, &model);
    EXPECT_EQ(model.reply, R"({"success":true})");
    const RecordedRequest seen = server.lastRequest();
    EXPECT_EQ(seen.method, "GET");
    // Compared as a set, so the order of the parameters does not matter here.
    EXPECT_EQ(seen.queryPairs(), QSet<QString>({"a=1", QString::fromUtf8("b=中")}));
    EXPECT_EQ(seen.header("connection").toLower(), "close");
    EXPECT_TRUE(seen.body.isEmpty());
}

TEST_F(RequestAssistTest, PostBodiesFollowTheFormRules)
{
    server.route("/p", LoopbackResponse::json("{}"));
    model.addUrlStringPostParams(server.url("/p"), {{"name", QString::fromUtf8("张 三")}, {"n", 3}});
    model.load();
    ASSERT_TRUE(waitForAnswers(1));
    RecordedRequest seen = server.lastRequest();
    EXPECT_EQ(seen.method, "POST");
    // Given as name, then n, but sent in key order. The space in the name goes out as %20.
    EXPECT_EQ(seen.body, "n=3&name=%E5%BC%A0%20%E4%B8%89");
    EXPECT_EQ(seen.header("content-type"), "application/x-www-form-urlencoded; charset=utf-8");

    // An empty map still makes a POST, only with no body and therefore no content type.
    model.addUrlStringPostParams(server.url("/p"), {});
    model.load();
    ASSERT_TRUE(waitForAnswers(2));
    seen = server.lastRequest();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_TRUE(seen.body.isEmpty());
    EXPECT_FALSE(seen.headers.contains("content-type"));

    // A ready-made string is sent byte for byte as UTF-8: the braces, quotes and 中 are not
    // percent-encoded, unlike the values of a map. The content type is the same for both.
    model.addUrlStringPostParamString(server.url("/p"), QString::fromUtf8("param={\"a\":\"中\"}"));
    model.load();
    ASSERT_TRUE(waitForAnswers(3));
    seen = server.lastRequest();
    EXPECT_EQ(seen.body, QString::fromUtf8("param={\"a\":\"中\"}").toUtf8());
    EXPECT_EQ(seen.header("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
}

TEST_F(RequestAssistTest, HeaderVariantSendsItsHeaderAlsoOnAStartedQueue)
{
    server.route("/h", LoopbackResponse::json("{}"));
    model.addUrlString(server.url("/h"));
    model.load();
    ASSERT_TRUE(waitForAnswers(1));
    // The queue is started now, so a new request leaves at once.
    model.addUrlStringPostParamsHeaderNameHeaderValue(server.url("/h"), "a=1", "x-session", "sid=1;");
    model.load();
    ASSERT_TRUE(waitForAnswers(2));
    const RecordedRequest seen = server.lastRequest();
    // This variant sends a GET, with the parameters in the query and not in a body.
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.queryValue("a"), "1");
    EXPECT_EQ(seen.header("x-session"), "sid=1;");
}

TEST_F(RequestAssistTest, QueuedRequestsAreAlternatives)
{
    // The first answers: the second is never sent.
    server.route("/one", LoopbackResponse::json("{\"n\":1}"));
    server.route("/two", LoopbackResponse::json("{\"n\":2}"));
    model.addUrlString(server.url("/one"));
    model.addUrlString(server.url("/two"));
    model.load();
    ASSERT_TRUE(waitForAnswers(1));
    // Read at once, the zero below could merely mean that a stray request was still on its way, so
    // the barrier comes first.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount("/two"), 0);
    EXPECT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(model.reply, "{\"n\":1}");

    // The first fails: the second is sent and its outcome reported. A refused
    // connection fails at once, without the client's own resend of a dropped one.
    QString refused;
    {
        // Started only to be given a real port. It is destroyed at the end of the block, so the
        // address kept in refused leads where nothing listens.
        LoopbackServer gone;
        ASSERT_TRUE(gone.start());
        refused = gone.url("/bad");
    }
    model.addUrlString(refused);
    model.addUrlString(server.url("/two"));
    model.load();
    ASSERT_TRUE(waitForAnswers(2));
    TestSupport::spin(50);
    ASSERT_EQ(delegate.answers.size(), 2u);
    EXPECT_EQ(delegate.answers[1].resultCode, 0);
    EXPECT_EQ(model.reply, "{\"n\":2}");

    // Both fail: exactly one -1.
    server.route("/drop", LoopbackResponse::dropped());
    model.addUrlString(server.url("/drop"));
    model.addUrlString(refused);
    model.load();
    ASSERT_TRUE(waitForAnswers(3));
    TestSupport::spin(100);
    ASSERT_EQ(delegate.answers.size(), 3u);
    EXPECT_EQ(delegate.answers[2].resultCode, -1);
    EXPECT_EQ(model.resultCode(), -1) << "the model reads as failed, not as its last success";
    // Still the one request from the middle part, as the load in which both fail never names /two.
    EXPECT_EQ(server.requestCount("/two"), 1);
}

TEST_F(RequestAssistTest, AClosedConnectionReachesTheServerOnceAndFailsOnce)
{
    server.route("/closed", LoopbackResponse::closed());
    model.addUrlStringWithParam(server.url("/closed"), "a=1");
    model.load();
    ASSERT_TRUE(waitForAnswers(1));
    // The same again as a POST, where a silent resend would do more harm than with a GET: the
    // server would take in the same log twice.
    model.addUrlStringPostParams(server.url("/closed"), {{"log", "crash"}});
    model.load();
    ASSERT_TRUE(waitForAnswers(2));
    // Gives a resend or a second answer time to turn up before both are counted.
    TestSupport::spin(300);
    ASSERT_EQ(delegate.answers.size(), 2u);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    EXPECT_EQ(delegate.answers[1].resultCode, -1);
    const QList<RecordedRequest> seen = server.requestsTo("/closed");
    // Two loads, two requests: neither was repeated after its connection closed.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[1].method, "POST");
}

TEST_F(RequestAssistTest, OneTransferAtATime)
{
    LoopbackResponse slow = LoopbackResponse::json("{}");
    // Keeps the first transfer running long enough for the second load to be made behind it.
    slow.delayMs = 150;
    server.route("/slow", slow);
    model.addUrlString(server.url("/slow"));
    model.load();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount("/slow") == 1; }));
    // A second load while the first runs waits behind it and is dropped by its answer.
    model.addUrlString(server.url("/slow"));
    model.load();
    // One transfer runs and one request waits, yet the count is 1: the running one is not
    // included.
    EXPECT_EQ(model.requestAssist()->count(), 1);
    ASSERT_TRUE(waitForAnswers(1));
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount("/slow"), 1);
    EXPECT_EQ(delegate.answers.size(), 1u);
    EXPECT_TRUE(model.requestAssist()->completed());
}

TEST_F(RequestAssistTest, MissingUrlStillAnswersMinusOne)
{
    // A null or empty address is turned away when it is added: the caller gets a null pointer and
    // the queue stays empty.
    EXPECT_EQ(model.addUrlString(QString()), nullptr);
    EXPECT_EQ(model.addUrlStringPostParams("", {{"a", 1}}), nullptr);
    EXPECT_EQ(model.addUrlStringPostParamsHeaderNameHeaderValue("", "a=1", "cookie", "x"), nullptr);
    EXPECT_EQ(model.requestAssist()->count(), 0);
    // Loading an empty queue still reports one failure, so a screen that waits for its delegate
    // call is not left waiting.
    model.load();
    ASSERT_TRUE(waitForAnswers(1));
    TestSupport::spin(50);
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
}

TEST_F(RequestAssistTest, NothingIsHeardAfterClearDelegateAndCancelOrCancel)
{
    server.route("/hang", LoopbackResponse::hanging());
    model.addUrlString(server.url("/hang"));
    model.load();
    // Waits until the server has the request, so that the cancel meets a transfer under way and
    // not one still queued.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount("/hang") == 1; }));
    model.clearDelegateAndCancel();
    TestSupport::spin(100);
    EXPECT_TRUE(delegate.answers.empty());
    EXPECT_EQ(model.delegate(), nullptr);

    // A cancelled transfer does not come back as the answer to the next load.
    model.setDelegate(&delegate);
    LoopbackResponse slow = LoopbackResponse::json("{\"late\":1}");
    slow.delayMs = 100;
    server.route("/slow", slow);
    model.addUrlString(server.url("/hang"));
    model.load();
    // The second request to /hang in this test, hence 2.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount("/hang") == 2; }));
    // Unlike clearDelegateAndCancel(), this keeps the delegate, which hears the next load without
    // being set again.
    model.cancel();
    model.addUrlString(server.url("/slow"));
    model.load();
    ASSERT_TRUE(waitForAnswers(1));
    TestSupport::spin(100);
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(model.reply, "{\"late\":1}");
}

TEST_F(RequestAssistTest, DestroyingAModelMidTransferIsSilent)
{
    server.route("/hang", LoopbackResponse::hanging());
    auto doomed = std::make_unique<EchoModel>();
    // The fixture's delegate outlives the doomed model, so a late call would be recorded and fail
    // the test.
    doomed->setDelegate(&delegate);
    doomed->addUrlString(server.url("/hang"));
    doomed->load();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount("/hang") == 1; }));
    doomed.reset();
    TestSupport::spin(100);
    EXPECT_TRUE(delegate.answers.empty());
}

TEST_F(RequestAssistTest, AGoneDelegateIsNeverCalled)
{
    server.route("/g", LoopbackResponse::json("{}"));
    auto shortLived = std::make_unique<RecordingDelegate>();
    model.setDelegate(shortLived.get());
    model.addUrlString(server.url("/g"));
    model.load();
    shortLived.reset();
    // There is no delegate left to wait for, so the end of the transfer is read from the queue
    // itself.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model.requestAssist()->completed(); }));
    EXPECT_EQ(model.delegate(), nullptr);
}

TEST_F(RequestAssistTest, ACopyHasItsOwnQueue)
{
    server.route("/hang", LoopbackResponse::hanging());
    // Set by hand, so that the copy has a value to carry over that no reply produced.
    model.setResultCode(3);
    model.addUrlString(server.url("/hang"));
    model.load();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount("/hang") == 1; }));
    std::unique_ptr<MVTBaseModel> copy = model.copyWithZone();
    auto* copied = qobject_cast<EchoModel*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->requestCode(), 7);
    EXPECT_EQ(copied->resultCode(), 3);
    EXPECT_EQ(copied->delegate(), &delegate);
    EXPECT_NE(copied->requestAssist(), model.requestAssist());
    // Destroying the copy must leave the original's transfer running, which it could not if the
    // two shared a queue.
    copy.reset();
    EXPECT_FALSE(model.requestAssist()->current()->isCancelled());
}

TEST(MVTBaseModelTest, ArchivesTheTwoCodesRequestCodeFirst)
{
    MVTBaseModel source;
    source.setRequestCode(12);
    source.setResultCode(-1);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        source.encodeWithCoder(out);
    }
    QDataStream in(bytes);
    // Reads the archive as two plain 32-bit numbers to pin the format. A round trip alone would
    // still pass if writing and reading swapped the codes together, though archives stored earlier
    // would then come back wrong.
    qint32 first = 0;
    qint32 second = 0;
    in >> first >> second;
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, -1);
    MVTBaseModel restored;
    // The first stream has read past both numbers, so restoring needs a new one from the start of
    // the bytes.
    QDataStream again(bytes);
    restored.initWithCoder(again);
    EXPECT_EQ(restored.requestCode(), 12);
    EXPECT_EQ(restored.resultCode(), -1);
}

TEST_F(MVTStringModelTest, HandsTextOrErrorToParseThenAnswersOncePerLoad)
{
    server.route("/t", LoopbackResponse::text("partner=1&sign=abc"));
    QString refused;
    {
        LoopbackServer gone;
        ASSERT_TRUE(gone.start());
        refused = gone.url("/bad");
    }
    RecordingDelegate delegate;
    TextModel model;
    model.setDelegate(&delegate);
    // Empties the recorded answers and texts before each load, so the checks below count from
    // zero; the server's request count is not reset.
    const auto loadOnce = [&](const QStringList& urls) {
        delegate.answers.clear();
        model.parsed.clear();
        for (const QString& url : urls)
            model.addUrlString(url);
        model.load();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !delegate.answers.empty(); }));
        // Long enough for a second answer to show.
        TestSupport::spin(150);
    };

    loadOnce({server.url("/t")});
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(model.parsed, QStringList({"partner=1&sign=abc"}));

    // A refused first alternative is not an answer: the second's reply is the only one.
    loadOnce({refused, server.url("/t")});
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].resultCode, 0);
    EXPECT_EQ(model.parsed, QStringList({"partner=1&sign=abc"}));

    // A reply drops the alternatives behind it.
    loadOnce({server.url("/t"), server.url("/t")});
    ASSERT_EQ(delegate.answers.size(), 1u);
    // One request from each of the three loads so far; the second /t of this load was never sent.
    EXPECT_EQ(server.requestCount("/t"), 3);

    // All refused: one -1, with the error text parsed.
    loadOnce({refused, refused});
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0].resultCode, -1);
    // Two refusals but one parsed text: a failure that still has an alternative behind it does not
    // reach parse().
    ASSERT_EQ(model.parsed.size(), 1);
    EXPECT_FALSE(model.parsed[0].isEmpty());
}

} // namespace

#include "RequestAssistTest.moc"
