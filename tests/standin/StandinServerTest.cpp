#include "StandinServer.h"

#include "EndToEndSteps.h"
#include "LoopbackServer.h"
#include "OrderBook.h"
#include "OrderService.h"
#include "PriceSpoiler.h"
#include "StandinClient.h"
#include "StandinConfig.h"
#include "StartupService.h"
#include "TestSupport.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/ReplyEnvelope.h"
#include "platform/base/AppConfig.h"
#include "selfdrive_search/models/CarPicList.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// What the app puts in front of every query.
const QString kCommon = QStringLiteral("terminal_type=2&imei=0123abcd&hashcode=&app_type=%1");

// Fills the app type into the shared query. The type matters to some endpoints: the version check
// answers 301 and 303 in different formats.
QString common(const QString& appType = QStringLiteral("301"))
{
    return kCommon.arg(appType);
}

// GoogleTest builds a new fixture for each test, so the server object with its switches and log
// starts anew and no test has to clean up for the next.
class StandinServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A start that fails is reported as 0, and no client is made in that case.
        ASSERT_NE(server.start(), 0);
        client = std::make_unique<StandinClient>(server.baseUrl());
    }

    // Goes through the control path like an outside script, so the parsing of the switches is
    // exercised too. The query must already be in the form of an address query.
    void configure(const QString& query)
    {
        ASSERT_TRUE(client->get(QStringLiteral("/__standin/config?") + query).success());
    }

    // Every entry of every group of a list reply, with the group's key.
    static QList<QPair<QString, QJsonObject>> entries(const QJsonObject& reply)
    {
        // Flattens the groups into one list. QJsonObject walks its keys in sorted order, so "Hot"
        // comes among the letters and not first.
        QList<QPair<QString, QJsonObject>> result;
        const QJsonObject groups = reply.value(QStringLiteral("data")).toObject();
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            for (const QJsonValue& entry : it.value().toArray())
                result.append({it.key(), entry.toObject()});
        }
        return result;
    }

    StandinServer server;
    // Held by pointer because its address is known only after the server has started.
    std::unique_ptr<StandinClient> client;
};

TEST_F(StandinServerTest, StartupReportsAnswerInTheirFormats)
{
    // The posted log is percent-encoded: "Signal%20Name%3A%09SIGSEGV" stands for "Signal Name:", a
    // tab and "SIGSEGV".
    const StandinClient::Answer crash = client->post(QStringLiteral("/Interface/iOS/CrashLog.php?") + common(),
        "imei=0123abcd&st=105&software_version=4.2.0&system_version=7.0&market_id=1&log=Signal%20Name%3A%09SIGSEGV");
    EXPECT_TRUE(crash.success()) << crash.body.constData();

    const QJsonObject installation = client
                                         ->get(QStringLiteral("/Interface/iOS/Installation.php?")
                                             + common(QStringLiteral("105")) + "&imei=0123abcd")
                                         .json();
    EXPECT_TRUE(installation.value(QStringLiteral("success")).toBool());
    // The installation reply must give a hash code of exactly 32 lowercase hexadecimal digits,
    // with nothing around it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(installation.value(QStringLiteral("hashcode")).toString())
                    .hasMatch());

    EXPECT_TRUE(
        client->get(QStringLiteral("/Interface/iOS/Usage.php?") + common() + "&imei=0123abcd&online=WiFi").success());
    EXPECT_TRUE(
        client->get(QStringLiteral("/stat/v120920/Update.php?") + common() + "&choice=2&app_ver=4.2.0").success());
}

TEST_F(StandinServerTest, MalformedReportsAreRefusedWithAMessage)
{
    struct Case {
        const char* name;
        StandinClient::Answer answer;
    };
    // The requests are sent while this table is filled, in the order written; the loop only looks
    // at the answers. "param=%7Bbroken" decodes to "{broken", which is not JSON.
    const Case cases[] = {
        {"crash log without text", client->post(QStringLiteral("/Interface/iOS/CrashLog.php?") + common(), "log=")},
        {"statistics without JSON",
            client->post(QStringLiteral("/stat/v130225/Stat.php?") + common(), "param=%7Bbroken")},
        {"update without choice", client->get(QStringLiteral("/stat/v120920/Update.php?") + common())},
    };
    for (const Case& c : cases) {
        // An explicit false is needed; a reply that could not be parsed has no such key and fails
        // here.
        EXPECT_EQ(c.answer.json().value(QStringLiteral("success")), QJsonValue(false)) << c.name;
        EXPECT_FALSE(c.answer.json().value(QStringLiteral("message")).toString().isEmpty()) << c.name;
    }
}

TEST_F(StandinServerTest, StatisticsTakesTheParamRawOrPercentEncoded)
{
    // The text holds no "&", "=" or "+", so even posted raw it stays one form value. The second
    // request sends the same bytes percent-encoded.
    const QByteArray message
        = R"({"IMEI":"0123abcd","TrackCode":"5f4dcc3b5aa765d61d8327deb882cf99","Regist":{"b":"apple"}})";
    EXPECT_TRUE(client->post(QStringLiteral("/stat/v130225/Stat.php?") + common(), "param=" + message).success());
    EXPECT_TRUE(
        client->post(QStringLiteral("/stat/v130225/Stat.php?") + common(), "param=" + message.toPercentEncoding())
            .success());
}

TEST_F(StandinServerTest, VersionCheckFollowsTheUpdateSwitchInEachReplyFormat)
{
    // Versions are compared with the app's own number and not with a fixed one, so the test keeps
    // its meaning when the app's version goes up.
    const int bundle = StartupService::bundleVersionNo();
    ASSERT_GT(bundle, 0);
    struct Case {
        const char* update;
        bool higher;
        bool forced;
    };
    // "optional" and "forced" both offer a higher version; only "forced" also sets the force flag.
    for (const Case& c : {Case{"none", false, false}, Case{"optional", true, false}, Case{"forced", true, true}}) {
        configure(QStringLiteral("update=") + c.update);
        SCOPED_TRACE(c.update);

        const QJsonObject current
            = client->get(QStringLiteral("/stat/v130225/GetVersion.php?") + common() + "&n_market_id=2001").json();
        EXPECT_TRUE(current.value(QStringLiteral("success")).toBool());
        const QJsonObject data = current.value(QStringLiteral("data")).toObject();
        // The comparison gives a bool that is held against the case: with "none" the offered
        // number must not exceed the app's.
        EXPECT_EQ(data.value(QStringLiteral("vc")).toInt() > bundle, c.higher);
        EXPECT_EQ(data.value(QStringLiteral("fu")).toInt() != 0, c.forced);
        EXPECT_TRUE(data.value(QStringLiteral("vn")).isString());
        EXPECT_TRUE(data.value(QStringLiteral("d")).isString());
        const QString notice = data.value(QStringLiteral("notifyUrl")).toString();
        EXPECT_TRUE(QString::fromUtf8(client->getUrl(notice).body).contains(QStringLiteral("公告")));

        // The later current types and the older ones read the long keys under "info".
        for (const QString& path : {QStringLiteral("/stat/v130225/GetVersion.php?") + common(QStringLiteral("303")),
                 QStringLiteral("/Interface/iOS/GetVersion.php?") + common(QStringLiteral("105"))
                     + QStringLiteral("&in=105")}) {
            const QJsonObject reply = client->get(path).json();
            // The two formats must not be mixed: a reply with "info" has no "data" beside it.
            EXPECT_FALSE(reply.contains(QStringLiteral("data"))) << path.toStdString();
            const QJsonObject info = reply.value(QStringLiteral("info")).toObject();
            EXPECT_EQ(info.value(QStringLiteral("versionCode")).toInt() > bundle, c.higher) << path.toStdString();
            // The flag is a real boolean in this format and a number in the other. toBool() gives
            // false for a number, so a 1 here would fail the forced case.
            EXPECT_EQ(info.value(QStringLiteral("forceUpdate")).toBool(), c.forced) << path.toStdString();
            EXPECT_TRUE(info.value(QStringLiteral("versionName")).isString());
            EXPECT_TRUE(info.value(QStringLiteral("description")).isString());
        }
    }
}

TEST_F(StandinServerTest, FailDropsTheConnectionUntilCleared)
{
    const QString usage = QStringLiteral("/Interface/iOS/Usage.php?") + common();
    // The switch names the path alone, while the request carries a query as well; it still has to
    // match.
    configure(QStringLiteral("fail=/Interface/iOS/Usage.php"));
    const StandinClient::Answer failed = client->get(usage);
    EXPECT_NE(failed.error, QNetworkReply::NoError);
    // The connection ends before a status line arrives, so the client has no status to report.
    EXPECT_EQ(failed.status, 0);
    EXPECT_TRUE(client->get(QStringLiteral("/stat/v120920/Update.php?choice=1")).success())
        << "other paths still answer";
    // The network client itself sends a dropped request once more, and both arrivals show.
    const QList<QJsonObject> log = server.log().entries();
    // Because of the repeated sending the number of entries is not fixed, so only the first is
    // checked. The configuring request is not among them.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first().value(QStringLiteral("outcome")).toString(), QLatin1String("failed"));

    // An empty value takes the switch back, and the same request is answered again.
    configure(QStringLiteral("fail="));
    EXPECT_TRUE(client->get(usage).success());
}

// A path moved to another origin: the stand-in answers its requests with a 302 there, with the
// path and query kept, and handles nothing itself.
TEST_F(StandinServerTest, RedirectToSendsAPathToTheNamedHostUntilReset)
{
    // A second server plays the other host. Its reply carries a marker of its own, so the answer
    // shows which of the two gave it.
    LoopbackServer elsewhere;
    ASSERT_TRUE(elsewhere.start());
    elsewhere.route("/Interface/iOS/Usage.php", LoopbackResponse::json(R"({"success":true,"elsewhere":1})"));
    const QString usage = QStringLiteral("/Interface/iOS/Usage.php?") + common();
    configure(QStringLiteral("redirectTo=/Interface/iOS/Usage.php&redirectHost=") + elsewhere.baseUrl());
    const QJsonObject switches = client->get(QStringLiteral("/__standin/config")).json().value("config").toObject();
    // The settings are read back over the control path: the host is one string, while the paths
    // form an array.
    EXPECT_EQ(switches.value("redirectHost").toString(), elsewhere.baseUrl());
    EXPECT_EQ(switches.value("redirectTo").toArray().first().toString(), QLatin1String("/Interface/iOS/Usage.php"));

    // One call is enough, as the client follows the redirect by itself; the marker proves that the
    // answer came from the other host.
    const StandinClient::Answer moved = client->get(usage);
    EXPECT_EQ(moved.json().value(QStringLiteral("elsewhere")).toInt(), 1);
    ASSERT_EQ(elsewhere.requestCount("/Interface/iOS/Usage.php"), 1);
    // The app type arrives at the other host, so the query survived the redirect.
    EXPECT_EQ(elsewhere.lastRequest().queryValue(QStringLiteral("app_type")), QStringLiteral("301"));
    EXPECT_EQ(server.log().entries().last().value(QStringLiteral("outcome")).toString(), QLatin1String("redirected"));
    EXPECT_TRUE(client->get(QStringLiteral("/stat/v120920/Update.php?choice=1")).success())
        << "other paths still answer";

    configure(QStringLiteral("reset=1"));
    EXPECT_TRUE(client->get(usage).success());
    EXPECT_EQ(elsewhere.requestCount("/Interface/iOS/Usage.php"), 1);
}

// The service does the work, then the answer is lost: a test can make a booking or a
// cancellation happen whose outcome the app never hears.
TEST_F(StandinServerTest, LostAnswerSwitchesDoTheWorkThenLoseTheAnswer)
{
    const QString cancel = QStringLiteral("/orders/v121128/OrderCancel.php?sn=%1&mp=%2&") + common();
    // Each case cancels a different order, so the cancelled mark found afterwards can only come
    // from that case's own request.
    const struct {
        const char* name;
        QString switches;
        QString order;
        QString outcome;
    } cases[] = {
        {"dropped", QStringLiteral("dropAfter=/orders/v121128/OrderCancel.php"), OrderBook::kGuestOrder,
            QStringLiteral("served, dropped")},
        {"garbled", QStringLiteral("garbleAfter=/orders/v121128/OrderCancel.php"), OrderBook::kSelfDriveOrder,
            QStringLiteral("served, garbled")},
        {"stalled", QStringLiteral("stallAfter=/orders/v121128/OrderCancel.php&stallMs=400"),
            OrderBook::kChauffeurOrder, QStringLiteral("served, stalled")},
        {"cut", QStringLiteral("cutAfter=/orders/v121128/OrderCancel.php"), OrderBook::kDailyChauffeurOrder,
            QStringLiteral("served, cut")},
        {"data null", QStringLiteral("nullDataAfter=/orders/v121128/OrderCancel.php"), OrderBook::kWeddingOrder,
            QStringLiteral("served, data null")},
        {"padded", QStringLiteral("padAfter=/orders/v121128/OrderCancel.php"), OrderBook::kAirportDropOffOrder,
            QStringLiteral("served, padded")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset drops the previous case's switch in the same request, so one kind of loss is
        // in force at a time.
        configure(QStringLiteral("reset=1&") + c.switches);
        const OrderBook::Order* order = server.orderBook().find(c.order);
        ASSERT_NE(order, nullptr);
        // The number is copied out before the request and the order is looked up again afterwards,
        // so nothing relies on the first pointer once the order has changed.
        const QString telephone = order->telephone;
        // After clearing, the first entry belongs to this case's request, even if the client sends
        // a dropped one twice.
        server.log().clear();
        const StandinClient::Answer answer = client->get(cancel.arg(c.order, telephone));
        // The end of the expected outcome selects the checks for the answer; the stalled case has
        // no test of its own and falls to the last branch.
        if (c.outcome.endsWith(QLatin1String("dropped"))) {
            EXPECT_NE(answer.error, QNetworkReply::NoError);
            EXPECT_EQ(answer.status, 0);
        } else if (c.outcome.endsWith(QLatin1String("garbled"))) {
            // A garbled answer is an HTML page with status 502, so something arrives but the app's
            // decoder finds no object in it.
            EXPECT_EQ(answer.status, 502);
            EXPECT_TRUE(answer.body.startsWith("<html>"));
            EXPECT_FALSE(ReplyEnvelope::decode(answer.body).isObject());
        } else if (c.outcome.endsWith(QLatin1String("cut"))) {
            // A cut answer begins like proper JSON and then stops, so it is the decoder and not
            // the first byte that reveals it.
            EXPECT_TRUE(answer.body.startsWith("{"));
            EXPECT_FALSE(ReplyEnvelope::decode(answer.body).isObject());
        } else if (c.outcome.endsWith(QLatin1String("padded"))) {
            // The size is exact, and trailing blanks are allowed in JSON, so this answer still
            // decodes as a success.
            EXPECT_EQ(answer.body.size(), StandinConfig::kPaddedReplyBytes);
            EXPECT_TRUE(ReplyEnvelope::decode(answer.body).succeeded()) << "the whole answer, then blanks";
        } else if (c.outcome.endsWith(QLatin1String("null"))) {
            EXPECT_EQ(answer.body, R"({"success":true,"data":null})");
        } else {
            // A stalled answer is complete and only late: 400 is the stallMs set in the case, and
            // the client's clock covers the whole wait.
            EXPECT_TRUE(answer.success());
            EXPECT_GE(answer.elapsedMs, 400);
        }
        EXPECT_TRUE(server.orderBook().find(c.order)->cancelled) << "the work was done";
        ASSERT_FALSE(server.log().entries().isEmpty());
        // The log keeps "served" in front of the loss, which tells these switches apart from
        // "fail", where the outcome is just "failed".
        EXPECT_EQ(server.log().entries().first().value(QStringLiteral("outcome")).toString(), c.outcome);
    }
    // Emptying every switch in one request must leave each list empty, not holding one empty path.
    configure(QStringLiteral("dropAfter=&garbleAfter=&stallAfter=&cutAfter=&nullDataAfter=&padAfter="));
    const QJsonObject config = server.config().toJson();
    for (const char* key : {"dropAfter", "garbleAfter", "stallAfter", "cutAfter", "nullDataAfter", "padAfter"})
        EXPECT_TRUE(config.value(QLatin1String(key)).toArray().isEmpty()) << key;
}

// Amounts and a status of the wrong kind in the orders service's list and details, on demand;
// a reset brings the real ones back.
TEST_F(StandinServerTest, SpoiledValuesReplaceTheOrdersAmountsAndStatusUntilReset)
{
    const QString details = QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + OrderBook::kSelfDriveOrder;
    // The values are read as JSON: "{}" puts an object where an amount belongs, and 12345 a number
    // where the status is normally text.
    configure(QStringLiteral("spoiledAmount={}&spoiledStatus=12345"));
    const QJsonObject spoiled = client->get(details).json().value(QStringLiteral("data")).toObject();
    EXPECT_TRUE(spoiled.value(QStringLiteral("op")).isObject());
    EXPECT_TRUE(spoiled.value(QStringLiteral("sp")).isObject());
    // The amount nested under "c" is spoiled along with the two at the top.
    EXPECT_TRUE(spoiled.value(QStringLiteral("c")).toObject().value(QStringLiteral("tp")).isObject());
    EXPECT_EQ(spoiled.value(QStringLiteral("st")), QJsonValue(12345));
    EXPECT_EQ(server.config().toJson().value(QStringLiteral("spoiledAmount")).toString(), QStringLiteral("{}"));

    // The quotes make the value a JSON string. The reset in the same request takes back the status
    // spoiled above.
    configure(QStringLiteral("reset=1&spoiledAmount=\"NaN\""));
    const QJsonObject list
        = client->get(QStringLiteral("/orders/v121128/OrderList.php?query=") + OrderBook::kSelfDriveOrder).json();
    // An empty list would skip the loop and prove nothing.
    ASSERT_FALSE(list.value(QStringLiteral("data")).toArray().isEmpty());
    for (const QJsonValue& row : list.value(QStringLiteral("data")).toArray())
        EXPECT_EQ(row.toObject().value(QStringLiteral("tp")), QJsonValue(QStringLiteral("NaN")));

    configure(QStringLiteral("reset=1"));
    const QJsonObject real = client->get(details).json().value(QStringLiteral("data")).toObject();
    // The true figures are back after the reset: 546 as a number and the status as text again.
    EXPECT_EQ(real.value(QStringLiteral("op")).toDouble(), 546);
    EXPECT_EQ(real.value(QStringLiteral("st")).toString(), QStringLiteral("待支付"));
}

TEST_F(StandinServerTest, RefuseAnswersWithTheTextUnderTheEndpointsKey)
{
    // Repeating the key adds paths, so three endpoints refuse at the same time.
    configure(QStringLiteral("refuse=/orders/v121128/OrderDetails.php&refuse=/Interface/iOS/CrashLog.php"
                             "&refuse=/Interface/GetDiscount.php"));
    // Orders and discounts give their reason under "text", while the crash log gives it under
    // "message". The refusal has to use the key the endpoint's reader looks for.
    for (const QString& path : {QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + OrderService::kSelfDriveOrder,
             QStringLiteral("/Interface/GetDiscount.php?id=1&") + common()}) {
        const QJsonObject refused = client->get(path).json();
        EXPECT_EQ(refused.value(QStringLiteral("success")), QJsonValue(false)) << path.toStdString();
        EXPECT_FALSE(refused.value(QStringLiteral("text")).toString().isEmpty()) << path.toStdString();
    }
    const QJsonObject crash = client->post(QStringLiteral("/Interface/iOS/CrashLog.php"), "log=x").json();
    EXPECT_EQ(crash.value(QStringLiteral("success")), QJsonValue(false));
    EXPECT_FALSE(crash.value(QStringLiteral("message")).toString().isEmpty());

    // A refusal without a word, until cleared.
    const QString discount = QStringLiteral("/Interface/GetDiscount.php?id=1&") + common();
    // One request empties the first list and fills the other, so the blank refusal is not hidden
    // behind the ordinary one.
    configure(QStringLiteral("refuse=&refuseBlank=/Interface/GetDiscount.php"));
    // The whole object is compared, so any extra key, even an empty text, would fail.
    EXPECT_EQ(client->get(discount).json(), QJsonObject({{QStringLiteral("success"), false}}));
    EXPECT_EQ(
        server.log().entries().last().value(QStringLiteral("outcome")).toString(), QStringLiteral("refused, blank"));
    configure(QStringLiteral("refuseBlank="));
    EXPECT_TRUE(client->get(discount).success());
}

TEST_F(StandinServerTest, DelayHoldsEveryAnswer)
{
    configure(QStringLiteral("delayMs=300"));
    const StandinClient::Answer answer = client->get(QStringLiteral("/Interface/iOS/Usage.php"));
    EXPECT_TRUE(answer.success());
    // Only a lower bound is checked, as a busy machine can make the answer later but not earlier
    // than the delay.
    EXPECT_GE(answer.elapsedMs, 300);
}

TEST_F(StandinServerTest, BadSwitchesAreRejectedAndChangeNothing)
{
    // Starting from "forced", which is not the default, lets the test tell an unchanged setting
    // from one that fell back.
    configure(QStringLiteral("update=forced"));
    // The second switch would be valid alone. It must not take effect either, so the delay read
    // below is still 0.
    const StandinClient::Answer bad = client->get(QStringLiteral("/__standin/config?update=sometimes&delayMs=50"));
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(server.config().update(), StandinConfig::Update::Forced);
    EXPECT_EQ(server.config().delayMs(), 0);
    // A negative delay is refused in the same way as an unknown word.
    EXPECT_EQ(client->get(QStringLiteral("/__standin/config?delayMs=-5")).status, 400);

    configure(QStringLiteral("reset=1"));
    EXPECT_EQ(server.config().update(), StandinConfig::Update::None);
}

// Each whole-number switch lands in its own setting, and a bad value names its unit.
TEST(StandinConfigTest, EachNumberSwitchSetsItsOwnSettingInItsUnit)
{
    // Each row ties a switch to the getter that must show it, as a pointer to a member function,
    // so one loop can test every pair.
    const struct {
        const char* key;
        int (StandinConfig::*read)() const;
        const char* unit;
    } cases[] = {
        {"delayMs", &StandinConfig::delayMs, "milliseconds"},
        {"searchDelayMs", &StandinConfig::searchDelayMs, "milliseconds"},
        {"sessionLifetimeMs", &StandinConfig::sessionLifetimeMs, "milliseconds"},
        {"codeIntervalMs", &StandinConfig::codeIntervalMs, "milliseconds"},
        {"feedbackReplyMs", &StandinConfig::feedbackReplyMs, "milliseconds"},
        {"priceRise", &StandinConfig::priceRise, "yuan"},
        {"stallMs", &StandinConfig::stallMs, "milliseconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        StandinConfig config;
        // A second object with the defaults shows what the other settings should still read.
        const StandinConfig untouched;
        // apply() returns the error text, so an empty string means that the switch was accepted.
        EXPECT_TRUE(config.apply(QUrlQuery(QStringLiteral("%1=4321").arg(c.key))).isEmpty());
        EXPECT_EQ((config.*c.read)(), 4321);
        for (const auto& other : cases) {
            // Comparing the getters leaves out the setting under test; a switch wired to a
            // neighbour's setting would show up here.
            if (other.read != c.read) {
                EXPECT_EQ((config.*other.read)(), (untouched.*other.read)()) << other.key;
            }
        }
        // The message is built from the row, for example "priceRise must be a whole number of
        // yuan".
        EXPECT_EQ(config.apply(QUrlQuery(QStringLiteral("%1=-1").arg(c.key))),
            QStringLiteral("%1 must be a whole number of %2").arg(c.key, c.unit));
        // The rejected -1 must leave the earlier 4321 in place.
        EXPECT_EQ((config.*c.read)(), 4321);
    }
}

// "downMs": both sides refuse every connection for that long (a request provably never sent),
// then answer again on the same ports; a bad value is rejected and takes nothing down.
TEST_F(StandinServerTest, DownRefusesConnectionsForAWhileThenAnswersAgain)
{
    ASSERT_NE(server.startTls(), 0);
    // The port is noted now, because the client keeps its address and can reach the server later
    // only if the port returns unchanged.
    const quint16 port = server.port();
    // "soon" is not a number: the request fails with 400 and the server stays up.
    EXPECT_EQ(client->get(QStringLiteral("/__standin/config?downMs=soon")).status, 400);
    EXPECT_FALSE(server.isDown());

    configure(QStringLiteral("downMs=800"));
    EXPECT_TRUE(server.isDown());
    const StandinClient::Answer refused = client->get(QStringLiteral("/stat/v120920/Update.php?choice=1"));
    // The error must be a refused connection. A connection that was accepted and then closed could
    // have carried the request already.
    EXPECT_EQ(refused.error, QNetworkReply::ConnectionRefusedError);
    // A bare socket is enough here, as the question is whether the port accepts a connection and
    // no handshake is needed.
    QTcpSocket tls;
    tls.connectToHost(QHostAddress::LocalHost, server.tlsPort());
    EXPECT_FALSE(tls.waitForConnected(2000)) << "the TLS side is down too";

    // The limit of five seconds leaves ample room over the 800 milliseconds of downtime.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !server.isDown(); }, 5000));
    EXPECT_EQ(server.port(), port);
    EXPECT_TRUE(client->get(QStringLiteral("/stat/v120920/Update.php?choice=1")).success());
}

// A road's quiet window ends on barriers the stand-in answered at both its sides; while it
// refuses them the wait fails at once, as they prove nothing.
TEST_F(StandinServerTest, ARefusedBarrierEndsNoQuietWindow)
{
    ASSERT_NE(server.startTls(), 0);
    AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), StandinServer::certificatePath());
    // The guard clears the override on every way out from here, including a failed assertion, so
    // later tests do not inherit it.
    auto trust = qScopeGuard([] { AppConfig::clearOverrides(); });
    // A barrier that succeeds first shows that the setup works, so the failure below comes from
    // the server being down.
    EXPECT_TRUE(EndToEndSteps::awaitBarrier(server, 10000));
    // The server stays down for 60 seconds, longer than the 20 the wait is allowed, so it cannot
    // come back in the meantime.
    server.goDown(60000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(EndToEndSteps::awaitBarrier(server, 20000));
    // Ending within 10 of the 20 seconds shows that the wait gave up on the refusal and did not
    // simply run out.
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST_F(StandinServerTest, AdvertisingListNamesBannersAndPagesItServes)
{
    const QJsonObject reply = client->get(QStringLiteral("/Interface/AdPictureForMobile.php?") + common()).json();
    EXPECT_TRUE(reply.value(QStringLiteral("success")).toBool());
    const QJsonArray pictures = reply.value(QStringLiteral("data")).toArray();
    ASSERT_GE(pictures.size(), 3);
    for (const QJsonValue& value : pictures) {
        const QJsonObject picture = value.toObject();
        EXPECT_FALSE(picture.value(QStringLiteral("title")).toString().isEmpty());
        const QImage image
            = QImage::fromData(client->getUrl(picture.value(QStringLiteral("picURL")).toString()).body, "PNG");
        // An answer that is not a readable PNG gives an empty image, whose size fails here as
        // well.
        EXPECT_EQ(image.size(), QSize(640, 240));
        const QString page
            = QString::fromUtf8(client->getUrl(picture.value(QStringLiteral("linkURL")).toString()).body);
        // The page must call the bridge with one of the listed codes, followed by a comma and
        // further arguments.
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("movanta\\.onRedirect\\((20|30|31|32|33|40),"))))
            << page.toStdString();
    }
    EXPECT_EQ(client->get(QStringLiteral("/images/ad/ad99.png")).status, 404);
}

TEST_F(StandinServerTest, SeriesPhotosReadInTheAppAndSomeSeriesHaveNone)
{
    const QString path = QStringLiteral("/database/api/series_pic.php?") + common();
    CarPicList list;
    // parseReply returns 0 for a reply it could read; the same 0 is expected further down for
    // lists without photos.
    ASSERT_EQ(list.parseReply(client->get(path + QStringLiteral("&sid=7")).body), 0);
    ASSERT_EQ(list.obtainCarPicCount(), 4);
    // The picture bytes go into a set, so two photos drawn alike would leave fewer than four
    // members.
    QSet<QByteArray> drawn;
    for (const CarPic& photo : list.carPicAry()) {
        EXPECT_FALSE(photo.title().isEmpty());
        const StandinClient::Answer picture = client->getUrl(photo.url());
        EXPECT_EQ(QImage::fromData(picture.body, "PNG").size(), QSize(640, 480)) << photo.url().toStdString();
        drawn.insert(picture.body);
    }
    EXPECT_EQ(drawn.size(), 4);

    // A series without photos, a zero, a word and a missing number all give a readable empty list
    // and no error. The list object is the one filled above, so 0 also shows that parsing drops
    // the earlier photos.
    for (const char* none : {"&sid=20", "&sid=0", "&sid=car", ""}) {
        EXPECT_EQ(list.parseReply(client->get(path + QString::fromLatin1(none)).body), 0) << none;
        EXPECT_EQ(list.obtainCarPicCount(), 0) << none;
    }
    // The photos are numbered from 0, so 4 is one past the last of the four.
    EXPECT_EQ(client->get(QStringLiteral("/database/pic/series_photo.png?sid=7&n=4")).status, 404);
    EXPECT_EQ(client->get(QStringLiteral("/database/pic/series_photo.png?sid=20&n=0")).status, 404);
}

TEST_F(StandinServerTest, RecommendedApplicationsPageIsServed)
{
    const StandinClient::Answer answer = client->get(QStringLiteral("/parners_ios.htm"));
    EXPECT_EQ(answer.status, 200);
    const QString page = QString::fromUtf8(answer.body);
    EXPECT_TRUE(page.contains(QString::fromUtf8("<h3>精品软件推荐</h3>"))) << page.toStdString();
    // Four items is also what the test of the app's web page counts, so a change of the page
    // touches both.
    EXPECT_EQ(page.count(QStringLiteral("<li>")), 4);
}

TEST_F(StandinServerTest, ActivityBannerForSelfDriveAndPickUpOnly)
{
    const QString path = QStringLiteral("/activity/v130423/Activity.php?") + common();
    // The two supported kinds of business must each give a title and a link that can be opened.
    for (const char* business : {"3", "6"}) {
        const QJsonObject reply = client->get(path + QStringLiteral("&bi=") + business).json();
        EXPECT_TRUE(reply.value(QStringLiteral("success")).toBool()) << business;
        const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
        EXPECT_FALSE(data.value(QStringLiteral("title")).toString().isEmpty()) << business;
        EXPECT_EQ(client->getUrl(data.value(QStringLiteral("url")).toString()).status, 200) << business;
    }
    // Another kind is a refusal with a text for the user, not an empty success.
    const QJsonObject refused = client->get(path + QStringLiteral("&bi=8")).json();
    EXPECT_FALSE(refused.value(QStringLiteral("success")).toBool());
    EXPECT_EQ(refused.value(QStringLiteral("text")).toString(), QString::fromUtf8("暂无优惠活动"));
}

TEST_F(StandinServerTest, PromotionRulesOfEachBannerReadAsNumberedLinesInTheApp)
{
    const QJsonArray banners
        = client->get(QStringLiteral("/Interface/AdPictureForMobile.php?") + common()).json()["data"].toArray();
    ASSERT_FALSE(banners.isEmpty());
    // The rules are numbered from 1 and the banner array from 0, hence the id - 1 below. Every
    // banner must have its rules, so a new banner needs a new rules reply.
    for (int id = 1; id <= banners.size(); ++id) {
        SCOPED_TRACE(id);
        const StandinClient::Answer answer
            = client->get(QStringLiteral("/Interface/GetDiscount.php?id=%1&").arg(id) + common());
        ASSERT_EQ(answer.status, 200);
        // Raw line breaks inside the text, as the real service sends it, not JSON escapes.
        EXPECT_TRUE(answer.body.contains("\r\n2. "));
        // Here "\\n" means a backslash followed by the letter n, the escaped form that must not
        // occur.
        EXPECT_FALSE(answer.body.contains("\\n"));

        // Read the way the rules page reads it.
        const QVariantMap reply = ReplyEnvelope::decodeLenient(answer.body).object();
        EXPECT_TRUE(DictionaryExt::boolForKey(reply, QStringLiteral("success")));
        // The title over the rules has to be the title of the banner that leads to them.
        EXPECT_EQ(DictionaryExt::unescapeStringForKey(reply, QStringLiteral("title")),
            banners.at(id - 1)["title"].toString());
        // The body breaks its lines with "\r\n", yet the exact list for the first banner has no
        // "\r" left at a line's end, so the app's reading must reduce the pair to one break.
        const QStringList lines
            = DictionaryExt::unescapeStringForKey(reply, QStringLiteral("data")).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 3);
        // Line i must begin with its own number i + 1; a lost break or a blank line would shift
        // the numbering.
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines.at(i).startsWith(QStringLiteral("%1. ").arg(i + 1))) << lines.at(i).toStdString();
        if (id == 1) {
            EXPECT_EQ(lines,
                QStringList({QStringLiteral("1. 活动时间：即日起至本月月底。"),
                    QStringLiteral("2. 活动对象：首次预订自驾租车的新用户，每个手机号、证件号限享一次。"),
                    QStringLiteral("3. 优惠方式：租期满2天的订单，门店取车结算时立减50元。"),
                    QStringLiteral("4. 本优惠不与其他优惠同享，不可兑换现金。")}));
        }
    }
}

TEST_F(StandinServerTest, PromotionRulesOfAFirmsDiscountListItsConditions)
{
    // These ids belong to discounts of single firms and lie outside the range used by the banners.
    const struct {
        int id;
        QString title;
        QString firstLine;
    } cases[] = {
        {211, "招商银行信用卡租金9折", "1. 持招商银行信用卡预订享租金9折。"},
        {321, "招行金葵花卡专享优惠", "1. 招行金葵花卡持卡人享租金92折。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const StandinClient::Answer answer
            = client->get(QStringLiteral("/Interface/GetDiscount.php?id=%1&").arg(c.id) + common());
        const QVariantMap reply = ReplyEnvelope::decodeLenient(answer.body).object();
        EXPECT_TRUE(DictionaryExt::boolForKey(reply, QStringLiteral("success")));
        EXPECT_EQ(DictionaryExt::unescapeStringForKey(reply, QStringLiteral("title")), c.title);
        const QStringList lines
            = DictionaryExt::unescapeStringForKey(reply, QStringLiteral("data")).split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.first(), c.firstLine);
        // The last line must carry the number of lines: with three of them it begins with "3. ". A
        // rule broken in two would upset this.
        EXPECT_TRUE(lines.last().startsWith(QStringLiteral("%1. ").arg(lines.size())));
    }
}

TEST_F(StandinServerTest, TelephoneBookingRecordsAreLoggedWithTheChoice)
{
    // The query ends in "choice=", so each request only appends its value, and the log entry can
    // be recognised by its ending.
    const QString record = QStringLiteral("/Interface/iOS/Phone.php?") + common()
        + "&company_id=21&rent_time=2013-05-06%2010%3A00&car_id=10301&price=520&discount_id=0&choice=";
    EXPECT_TRUE(client->get(record + "1").success());
    EXPECT_TRUE(client->get(record + "0").success());
    // Only 1 and 0 are accepted as a choice here.
    EXPECT_FALSE(client->get(record + "2").success());
    const QList<QJsonObject> log = server.log().entries();
    // The refused record is logged too, which makes three entries for two successes.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log.first().value(QStringLiteral("path")).toString(), QStringLiteral("/Interface/iOS/Phone.php"));
    EXPECT_TRUE(log.first().value(QStringLiteral("query")).toString().endsWith(QStringLiteral("choice=1")));
}

TEST_F(StandinServerTest, PromotionRulesOfAnUnknownActivityAreRefused)
{
    // The banners' own rules end at 4, so 5 is the first number past them. A zero, a word, a
    // negative number and a missing id get the same text.
    for (const QString& id : {QStringLiteral("id=0&"), QStringLiteral("id=5&"), QStringLiteral("id=abc&"),
             QStringLiteral("id=-1&"), QString()}) {
        const QJsonObject reply = client->get(QStringLiteral("/Interface/GetDiscount.php?") + id + common()).json();
        EXPECT_EQ(reply.value(QStringLiteral("success")), QJsonValue(false)) << id.toStdString();
        EXPECT_EQ(reply.value(QStringLiteral("text")).toString(), QStringLiteral("该活动不存在或已结束"))
            << id.toStdString();
    }
}

TEST_F(StandinServerTest, DomesticCitiesAreGroupedWithHotAndInitials)
{
    const StandinClient::Answer answer = client->get(QStringLiteral("/Interface/Cities.php?") + common());
    ASSERT_TRUE(answer.success());
    // The app's copy of this reply is scanned for a name immediately followed by its id.
    EXPECT_TRUE(answer.body.contains(QStringLiteral("\"n\":\"北京\",\"i\":\"").toUtf8()));

    QSet<QString> ids;
    int hot = 0;
    for (const auto& [group, city] : entries(answer.json())) {
        const QString letter = city.value(QStringLiteral("f")).toString();
        EXPECT_FALSE(city.value(QStringLiteral("n")).toString().isEmpty());
        // Domestic ids are strings, unlike the overseas ids, which are numbers.
        EXPECT_TRUE(city.value(QStringLiteral("i")).isString());
        // Outside "Hot", a city must stand under its own initial.
        EXPECT_TRUE(group == QLatin1String("Hot") || group == letter) << group.toStdString();
        hot += group == QLatin1String("Hot");
        // Ids are collected in a set, since a hot city can appear a second time under its letter
        // and should count once.
        ids.insert(city.value(QStringLiteral("i")).toString());
    }
    EXPECT_GE(hot, 6);
    EXPECT_GE(ids.size(), 30);
}

TEST_F(StandinServerTest, OverseasListsLeadFromCountryToReturnPoint)
{
    // Follows the picker chain: the first hot country, its first city and its first point.
    const auto first = [this](const QString& pathAndQuery) {
        // Checks every entry of the reply and returns the id of the first, or an empty string if
        // there is none. Each result goes into the next address, so the chain breaks visibly if
        // one level leads nowhere.
        const StandinClient::Answer answer = client->get(pathAndQuery);
        EXPECT_TRUE(answer.success()) << pathAndQuery.toStdString();
        const auto list = entries(answer.json());
        for (const auto& [group, entry] : list) {
            EXPECT_TRUE(entry.value(QStringLiteral("id")).isDouble());
            EXPECT_FALSE(entry.value(QStringLiteral("cn")).toString().isEmpty());
            EXPECT_FALSE(entry.value(QStringLiteral("en")).toString().isEmpty());
            EXPECT_TRUE(group == QLatin1String("Hot") || group == entry.value(QStringLiteral("FLetter")).toString());
        }
        return list.isEmpty() ? QString() : QString::number(list.first().second.value(QStringLiteral("id")).toInt());
    };
    const QJsonObject countries = client->get(QStringLiteral("/mobile/region_t.php?") + common()).json();
    ASSERT_FALSE(countries.value(QStringLiteral("data")).toObject().value(QStringLiteral("Hot")).toArray().isEmpty());
    // The country is taken from "Hot" by name, as the first entry of the flattened list would be
    // that of the lowest key.
    const QString country = QString::number(countries["data"]["Hot"][0].toObject().value(QStringLiteral("id")).toInt());

    const QString city = first(QStringLiteral("/mobile/city_t.php?region=") + country);
    const QString pickup = first(QStringLiteral("/mobile/pickup_t.php?city=") + city);
    ASSERT_FALSE(pickup.isEmpty());
    const QJsonObject returns = client->get(QStringLiteral("/mobile/dropoff_region.php?pickup=") + pickup).json();
    bool homeListed = false;
    // The country of the pick-up point must be among the return countries; the bool is gathered
    // over all entries because its group is not known.
    for (const auto& [group, entry] : entries(returns))
        homeListed |= QString::number(entry.value(QStringLiteral("id")).toInt()) == country;
    EXPECT_TRUE(homeListed) << "a car can go back where it came from";
    // The return city depends on both the pick-up point and the return country, and the return
    // point below on all three.
    const QString returnCity
        = first(QStringLiteral("/mobile/dropoff_city.php?pickup=%1&dropoff_region=%2").arg(pickup, country));
    EXPECT_FALSE(first(QStringLiteral("/mobile/dropoff.php?pickup=%1&dropoff_region=%2&dropoff_city=%3")
                           .arg(pickup, country, returnCity))
                     .isEmpty());

    // An unknown region and a missing city are both refused instead of giving an empty list.
    EXPECT_FALSE(client->get(QStringLiteral("/mobile/city_t.php?region=9999")).success());
    EXPECT_FALSE(client->get(QStringLiteral("/mobile/pickup_t.php")).success());
}

TEST_F(StandinServerTest, OrderDetailsCarryTheServiceTypeAndGroups)
{
    struct Case {
        QString sn;
        int otp;
    };
    // Two orders of different kinds are read; "otp" is what tells them apart, 3 for self-drive and
    // 6 for the chauffeur.
    for (const Case& c : {Case{OrderService::kSelfDriveOrder, 3}, Case{OrderService::kChauffeurOrder, 6}}) {
        const QJsonObject reply
            = client->get(QStringLiteral("/orders/v121128/OrderDetails.php?") + common() + "&sn=" + c.sn + "&mapt=1")
                  .json();
        ASSERT_TRUE(reply.value(QStringLiteral("success")).toBool()) << c.sn.toStdString();
        const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
        EXPECT_EQ(data.value(QStringLiteral("otp")).toInt(), c.otp);
        EXPECT_EQ(data.value(QStringLiteral("sn")).toString(), c.sn);
        for (const char* group : {"li", "ci", "c", "ui"})
            EXPECT_TRUE(data.value(QLatin1String(group)).isObject()) << group;
        const QJsonObject pickup = data["li"]["pi"].toObject();
        EXPECT_FALSE(pickup.value(QStringLiteral("n")).toString().isEmpty());
        // The coordinate is a string in this reply, so a change to a number would fail here.
        EXPECT_TRUE(pickup["c"]["x"].isString());
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(data["li"]["pd"].toString()).hasMatch());
    }
    // The telephone number is optional, as the requests above had none. When given it has to fit
    // the order: it opens the self-drive order and is refused for the chauffeur order below.
    const QString phone = QStringLiteral("&mp=13800138000");
    EXPECT_TRUE(
        client->get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + OrderService::kSelfDriveOrder + phone)
            .success());

    // An unknown order and a number that belongs to another order are refused alike, with a text
    // to show.
    for (const QString& query :
        {QStringLiteral("sn=999"), QStringLiteral("sn=") + OrderService::kChauffeurOrder + phone}) {
        const QJsonObject refused = client->get(QStringLiteral("/orders/v121128/OrderDetails.php?") + query).json();
        EXPECT_EQ(refused.value(QStringLiteral("success")), QJsonValue(false)) << query.toStdString();
        EXPECT_FALSE(refused.value(QStringLiteral("text")).toString().isEmpty());
    }
}

TEST_F(StandinServerTest, RequestLogKeepsTheAppsRequestsInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("requests.jsonl"));
    // The file is opened before the first request, so it and the log in memory can hold the same
    // entries.
    ASSERT_TRUE(server.log().openFile(path));

    client->get(QStringLiteral("/stat/v130225/GetVersion.php?") + common() + "&n_market_id=2001");
    // This request goes to the control path between the others and must leave no entry, which the
    // count of four confirms.
    configure(QStringLiteral("refuse=/Interface/iOS/Usage.php"));
    client->get(QStringLiteral("/Interface/iOS/Usage.php?online=WiFi"));
    client->post(QStringLiteral("/stat/v130225/Stat.php"), "param=%7B%7D");
    client->get(QStringLiteral("/no/such/path"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    const QList<QJsonObject> kept = server.log().entries();
    // The sizes are asserted first, as the loop below indexes both lists up to 3.
    ASSERT_EQ(lines.size(), 4) << "control requests stay out of the log";
    ASSERT_EQ(kept.size(), 4);

    struct Expected {
        const char* method;
        const char* path;
        const char* outcome;
    };
    const Expected expected[]
        = {{"GET", "/stat/v130225/GetVersion.php", "served"}, {"GET", "/Interface/iOS/Usage.php", "refused"},
            {"POST", "/stat/v130225/Stat.php", "served"}, {"GET", "/no/such/path", "missing"}};
    // Starting at -1 lets a first entry with an elapsed time of 0 pass.
    double previous = -1;
    for (int i = 0; i < 4; ++i) {
        const QJsonObject line = QJsonDocument::fromJson(lines.at(i)).object();
        // Each line of the file is a JSON object of its own and must equal the entry kept in
        // memory.
        EXPECT_EQ(line, kept.at(i));
        EXPECT_EQ(line.value(QStringLiteral("method")).toString(), QLatin1String(expected[i].method));
        EXPECT_EQ(line.value(QStringLiteral("path")).toString(), QLatin1String(expected[i].path));
        EXPECT_EQ(line.value(QStringLiteral("outcome")).toString(), QLatin1String(expected[i].outcome));
        // Times may be equal but must not go back, so the log stands in the order of arrival.
        EXPECT_GE(line.value(QStringLiteral("elapsedMs")).toDouble(), previous);
        previous = line.value(QStringLiteral("elapsedMs")).toDouble();
    }
    // The query is kept as it was sent, including the empty "hashcode=".
    EXPECT_EQ(kept.at(0).value(QStringLiteral("query")).toString(), common() + "&n_market_id=2001");
    // The body is logged undecoded: "%7B%7D" and not "{}".
    EXPECT_EQ(kept.at(2).value(QStringLiteral("body")).toString(), QLatin1String("param=%7B%7D"));

    // Reading the log is itself a control request, so it does not add a fifth entry.
    const QJsonArray served
        = client->get(QStringLiteral("/__standin/requests")).json().value(QStringLiteral("requests")).toArray();
    EXPECT_EQ(served.size(), 4);
}

} // namespace

// A test can have any price reply spoiled on demand: each reply's prices, and only those, read
// as the value asked for, until a reset.
TEST_F(StandinServerTest, SpoilPriceAnswersThePricesOfAPathAsAskedUntilReset)
{
    configure(QStringLiteral("spoilPrice=/Interface/Top1cn/CheckPrice.php&spoilWith=-546"));
    EXPECT_TRUE(server.config().spoilsPrice(QStringLiteral("/Interface/Top1cn/CheckPrice.php")));
    EXPECT_EQ(server.config().toJson().value(QStringLiteral("spoilWith")).toString(), QStringLiteral("-546"));
    // A later request adds the keys and leaves the path alone; the value is a comma-separated list
    // and becomes two entries.
    configure(QStringLiteral("spoilKeys=base_price_rmb,deposit_rmb"));
    EXPECT_EQ(server.config().spoilKeys(), (QStringList{"base_price_rmb", "deposit_rmb"}));
    configure(QStringLiteral("reset=1"));
    EXPECT_FALSE(server.config().spoilsPrice(QStringLiteral("/Interface/Top1cn/CheckPrice.php")));
    // The reset returns the value to its default, "NaN", and does not leave it empty.
    EXPECT_EQ(server.config().spoilWith(), QStringLiteral("NaN"));
    EXPECT_TRUE(server.config().spoilKeys().isEmpty());

    // Both figures start at 300, so only the key can tell which one was spoiled. One checking
    // endpoint spoils just "p", another spoils "m" as well.
    const QJsonObject check{{"success", true}, {"text", "t"}, {"data", QJsonObject{{"m", 300}, {"p", 300}}}};
    const QJsonObject pay{{"success", true}, {"data", QJsonObject{{"pf", 600}, {"pd", 180}, {"ps", 420}, {"inv", 6}}}};
    // "tp" occurs twice with different meanings: 3 at the top of the data stays, while 880 inside
    // a quote is a price. The spoiler has to go by position and not by the name alone.
    const QJsonObject quotes{{"success", 1},
        {"data",
            QJsonObject{
                {"tp", 3}, {"c", QJsonArray{QJsonArray{QJsonObject{{"tp", 880}, {"o", 50}, {"e", 3}, {"ci", 1}}}}}}}};
    // Only the new figure "np" is to change; "op" stays for comparison.
    const QJsonObject recheck{{"success", true}, {"result", QJsonObject{{"op", 880}, {"np", 960}}}};
    // Prices come both as strings, such as "127.5", and as numbers, such as 42.5. The charge for a
    // one-way trip is also money but must stay untouched.
    const QJsonObject preview{{"success", true},
        {"data",
            QJsonObject{{"base_price_rmb", "127.5"}, {"base_price", "18.5"}, {"deposit_rmb", "30"},
                {"arrival_pay_rmb", "97.5"}, {"unit_price_rmb", 42.5}, {"one_way_charge_rmb", "35"}}}};
    // In the list only the day price is spoiled. "base_price_rmb" stays here although the same key
    // is spoiled in the booking preview.
    const QJsonObject cars{{"success", true},
        {"data",
            QJsonObject{{"clid", 7},
                {"car_list_arr", QJsonArray{QJsonObject{{"unit_price_rmb", 42.5}, {"base_price_rmb", 127.5}}}}}}};
    // Each row gives a path, a sample reply and two readers, one for the values that must change
    // and one for a value that must not. A new price endpoint is covered by adding a row.
    const struct {
        const char* path;
        QJsonObject reply;
        // Where the spoiled values land, and a figure that stays.
        std::function<QList<QJsonValue>(const QJsonObject&)> prices;
        std::function<QJsonValue(const QJsonObject&)> kept;
    } replies[] = {
        {"/Interface/Top1cn/CheckPrice.php", check,
            [](const QJsonObject& o) { return QList<QJsonValue>{o["data"].toObject()["p"]}; },
            [](const QJsonObject& o) { return o["data"].toObject()["m"]; }},
        {"/Interface/Velmora/CheckPrice.php", check,
            [](const QJsonObject& o) { return QList<QJsonValue>{o["data"].toObject()["p"]}; },
            [](const QJsonObject& o) { return o["text"]; }},
        {"/Interface/Avis/CheckPrice.php", check,
            [](const QJsonObject& o) {
                return QList<QJsonValue>{o["data"].toObject()["p"], o["data"].toObject()["m"]};
            },
            [](const QJsonObject& o) { return o["text"]; }},
        {"/Interface/Velmora/GetPaySetting.php", pay,
            [](const QJsonObject& o) {
                const QJsonObject d = o["data"].toObject();
                return QList<QJsonValue>{d["pf"], d["pd"], d["ps"]};
            },
            [](const QJsonObject& o) { return o["data"].toObject()["inv"]; }},
        {"/Interface/v120906/DailyChauffeurList.php", quotes,
            [](const QJsonObject& o) {
                // The quotes lie in an array of arrays, so the first quote of the first group is
                // read.
                const QJsonObject quote = o["data"].toObject()["c"].toArray()[0].toArray()[0].toObject();
                return QList<QJsonValue>{quote["tp"], quote["o"], quote["e"]};
            },
            [](const QJsonObject& o) { return o["data"].toObject()["tp"]; }},
        {"/mobile/book_ct.php", preview,
            [](const QJsonObject& o) {
                const QJsonObject d = o["data"].toObject();
                return QList<QJsonValue>{
                    d["base_price_rmb"], d["base_price"], d["deposit_rmb"], d["arrival_pay_rmb"], d["unit_price_rmb"]};
            },
            [](const QJsonObject& o) { return o["data"].toObject()["one_way_charge_rmb"]; }},
        {"/mobile/list.php", cars,
            [](const QJsonObject& o) {
                return QList<QJsonValue>{
                    o["data"].toObject()["car_list_arr"].toArray()[0].toObject()["unit_price_rmb"]};
            },
            [](const QJsonObject& o) {
                return o["data"].toObject()["car_list_arr"].toArray()[0].toObject()["base_price_rmb"];
            }},
        {"/Interface/v120906/DailyOrderValidate.php", recheck,
            [](const QJsonObject& o) { return QList<QJsonValue>{o["result"].toObject()["np"]}; },
            [](const QJsonObject& o) { return o["result"].toObject()["op"]; }},
    };
    // The left side is the switch's text and the right side what the reply must hold. Text that is
    // valid JSON is read as such, so -546 becomes a number and "12345.67" in quotes stays a
    // string; NaN and abc are not JSON and go in as strings.
    const struct {
        const char* with;
        QJsonValue read;
    } values[] = {{"NaN", "NaN"}, {"-546", -546}, {"1e308", 1e308}, {"abc", "abc"}, {"null", QJsonValue::Null},
        {"299.9", 299.9}, {"\"\"", ""}, {"\"12345.67\"", "12345.67"}};
    // Every reply meets every value: 8 replies and 8 values make 64 rounds, and the trace names
    // the pair that failed.
    for (const auto& r : replies) {
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(r.path) + " " + v.with);
            // The spoiler changes the reply in place, so each round starts from a fresh copy of
            // the sample.
            StandinReply reply = StandinReply::json(r.reply);
            PriceSpoiler::spoil(QString::fromLatin1(r.path), reply, QString::fromLatin1(v.with));
            const QJsonObject spoiled = QJsonDocument::fromJson(reply.body).object();
            for (const QJsonValue& price : r.prices(spoiled))
                EXPECT_EQ(price, v.read);
            // The reference comes from the original reply, so the kept figure must be the very
            // same and not merely present.
            EXPECT_EQ(r.kept(spoiled), r.kept(r.reply));
        }
    }
    // A deposit car's total alone, left out; its deposit and day price stay.
    StandinReply total = StandinReply::json(preview);
    // The word "absent" removes the key instead of giving it a value, and the key list limits the
    // change to one of the five prices spoiled for this path above.
    PriceSpoiler::spoil(
        QStringLiteral("/mobile/book_ct.php"), total, QStringLiteral("absent"), {QStringLiteral("base_price_rmb")});
    const QJsonObject left = QJsonDocument::fromJson(total.body).object().value(QStringLiteral("data")).toObject();
    EXPECT_FALSE(left.contains(QStringLiteral("base_price_rmb")));
    EXPECT_EQ(left.value(QStringLiteral("deposit_rmb")), QJsonValue("30"));
    EXPECT_EQ(left.value(QStringLiteral("unit_price_rmb")), QJsonValue(42.5));
    // One prepaid extra's dollars alone, named with its key; the car and the other extras stay.
    QJsonObject withExtras = preview;
    // The sample is extended on a copy, since the preview itself must stay as the rows above use
    // it.
    QJsonObject extrasData = preview.value(QStringLiteral("data")).toObject();
    extrasData.insert("quxiao", QJsonObject{{"id", 51}, {"price", "93"}, {"price_usd", "15"}});
    extrasData.insert("zifu", QJsonObject{{"id", 52}, {"price", "186"}, {"price_usd", "30"}});
    withExtras.insert(QStringLiteral("data"), extrasData);
    StandinReply extra = StandinReply::json(withExtras);
    // The dotted key reaches one level down: only "price_usd" inside "quxiao" becomes "abc", while
    // the 30 in "zifu" under the same name stays.
    PriceSpoiler::spoil(
        QStringLiteral("/mobile/book_ha.php"), extra, QStringLiteral("abc"), {QStringLiteral("quxiao.price_usd")});
    // The whole data object is compared, so any change elsewhere in the reply fails as well.
    QJsonObject expected = extrasData;
    expected.insert("quxiao", QJsonObject{{"id", 51}, {"price", "93"}, {"price_usd", "abc"}});
    EXPECT_EQ(QJsonDocument::fromJson(extra.body).object().value(QStringLiteral("data")).toObject(), expected);
    // A body that is not JSON passes through byte for byte, even on a path whose prices are
    // normally spoiled.
    StandinReply page = StandinReply::html("<html>502</html>");
    PriceSpoiler::spoil(QStringLiteral("/Interface/Top1cn/CheckPrice.php"), page, QStringLiteral("NaN"));
    EXPECT_EQ(page.body, QByteArray("<html>502</html>"));
}
