/*
 * Hands pay return URLs to the handler as the platform would, and follows them to the verify
 * request, the success notice and the order that a tap on it opens. The loopback server plays both
 * the pay and the orders host. Each test starts with a new object container, as a freshly started
 * application has, so a return arrives with no payment begun. Answers come asynchronously, so the
 * tests wait until the driver is no longer verifying before they count requests or look for what
 * must not appear.
 */
#include "orders/MVTURLHandler.h"

#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/foundation/AppObjectContainer.h"
#include "core/model/RequestAssist.h"
#include "orders/GotoOrderVC.h"
#include "orders/models/KeptPayReturns.h"
#include "orders/models/MVTPayAlipay.h"
#include "orders/models/MVTSignVerify.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/StatusBarNotice.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QObject>

#include <gtest/gtest.h>

#include <optional>

namespace
{
const QString kMVTURLHandlerVerifyPath = QStringLiteral("/alipayMobile_respond.php");
const QString kMVTURLHandlerDetailsPath = QStringLiteral("/orders/v121128/OrderDetails.php");

class MVTURLHandlerTest : public ServiceModelTest<>
{
protected:
    MVTURLHandlerTest()
        : ServiceModelTest({"host.pay", "host.orders"}, Scheme::Https)
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        UIAnimationSettings::setAnimationsEnabled(false);
        // The reply refuses the details because the tests look only at whether the request was
        // made and for which order.
        server.route(kMVTURLHandlerDetailsPath, LoopbackResponse::json(R"({"success":false,"text":"x"})"));
        // A fresh run of the application: its container holds no driver mark yet.
        container.emplace();
        window.setRootViewController(new UINavigationController(new UIViewController));
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        // Alerts, the notice overlay and the driver's callback are reached through shared access
        // rather than owned by the fixture, so each is put back by hand for the next test. The
        // container goes after them.
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        StatusBarNotice::sharedOverlay()->hide();
        MVTPayAlipay::sharedInstance()->setDidPayFinished(nullptr, {});
        container.reset();
        QFile::remove(KeptPayReturns::storePath());
        ServiceModelTest::TearDown();
    }
    // Sets the verify path's answer from here on; a later call replaces it.
    static void verifiedAs(LoopbackServer& server, const QByteArray& reply)
    {
        LoopbackResponse response = LoopbackResponse::json(reply);
        // The delay keeps the first verification open while a test hands the same URL over again,
        // so the repeat meets one still in progress.
        response.delayMs = 100;
        server.route(kMVTURLHandlerVerifyPath, response);
    }
    StatusBarNotice* notice() const { return StatusBarNotice::sharedOverlay(); }
    // Every return the driver received has had its answer (or its failure) handled.
    static bool verificationHandled() { return !MVTPayAlipay::sharedInstance()->isVerifying(); }

    // Optional so that emplace can start a fresh run within a test: it destroys the old container
    // before building the new one, and two never exist together.
    std::optional<AppObjectContainer> container;
    UIWindow window;
};
} // namespace

TEST_F(MVTURLHandlerTest, OnlyThePayReturnIsHandledAndAnnounced)
{
    verifiedAs(server, R"({"success":false})");
    QObject observer;
    QList<QVariantMap> posted;
    NotificationCenter::defaultCenter().addObserver(
        &observer, QStringLiteral("MVTURLHandlerOpenURL"), [&](const QVariant& object, const QVariantMap& userInfo) {
            // The URL travels in the user info under kURL; the notification's object stays empty.
            EXPECT_FALSE(object.isValid());
            posted.append(userInfo);
        });
    const struct {
        const char* url;
        bool handled;
    } cases[] = {
        {"movanta://SafePay?result=1", true},
        {"movanta://safepay/", true},
        {"movanta://SAFEPAY", true},
        {"movanta://pay", false},
        {"movanta://SafePay.example.com", false},
        {"movanta:SafePay", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Emptied for each case, so the count below belongs to this URL alone.
        posted.clear();
        const QUrl url(QString::fromLatin1(c.url));
        // The whole host must match, whatever its case. SafePay.example.com is another host, and
        // movanta:SafePay has no host at all, since without the slashes SafePay is the path.
        EXPECT_EQ(MVTURLHandler::couldHandleURL(url), c.handled);
        EXPECT_EQ(MVTURLHandler::applicationOpenURLSourceApplicationAnnotation(nullptr, url, QString(), QVariant()),
            c.handled);
        // One notification after both calls means that asking whether a URL can be handled does
        // not announce it. The count is read at once because the posting is synchronous.
        ASSERT_EQ(posted.size(), c.handled ? 1 : 0);
        if (c.handled) {
            EXPECT_EQ(posted[0].value(QStringLiteral("kURL")).toUrl(), url);
        }
    }
    EXPECT_TRUE(MVTURLHandler::compareHost(QStringLiteral("safePAY"), QStringLiteral("SafePay")));
}

TEST_F(MVTURLHandlerTest, AColdStartVerifiesOnceAndTellsThePaidOrder)
{
    verifiedAs(server, R"({"success":true,"code":9000,"order_sn":"131105100001","order_channel":"www"})");
    const QUrl url(QStringLiteral("movantaalipay://safepay/?resultStatus=9000&sign=abc"));
    // The launch hands the URL over, and the platform may open it once more right after.
    EXPECT_TRUE(MVTURLHandler::couldHandleURL(url));
    // Asking about the URL was enough to create the driver, before the open call is made.
    EXPECT_TRUE(MVTPayAlipay::hasSingleton());
    EXPECT_TRUE(MVTURLHandler::applicationOpenURLSourceApplicationAnnotation(nullptr, url, QString(), QVariant()));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notice()->isShowing(); }, 10000));
    EXPECT_EQ(notice()->currentText(), QStringLiteral("131105100001 订单支付成功，点击查看详情"));
    TestSupport::savePicture(&window, QStringLiteral("PaySuccessNotice"));
    // The same return handed over twice is verified once.
    ASSERT_TRUE(TestSupport::waitUntil([] { return verificationHandled(); }, 10000));
    // Checked after the driver is done, so a second request for the repeated URL would have been
    // counted.
    ASSERT_EQ(server.requestCount(kMVTURLHandlerVerifyPath), 1);
    // The first form value is the return's query, passed on unchanged for the service to judge.
    EXPECT_EQ(
        server.requestsTo(kMVTURLHandlerVerifyPath).last().formPairs().value(0).second, "resultStatus=9000&sign=abc");

    // A later return that is not verified leaves the notice opening the first order.
    verifiedAs(server, R"({"success":false,"text":"签名错误"})");
    // The different sign makes this another return rather than a repeat, so it is sent for
    // verification too.
    MVTURLHandler::applicationOpenURLSourceApplicationAnnotation(
        nullptr, QUrl(QStringLiteral("movantaalipay://SafePay?resultStatus=9000&sign=forged")), QString(), QVariant());
    ASSERT_TRUE(TestSupport::waitUntil([] { return verificationHandled(); }, 10000));
    EXPECT_EQ(server.requestsTo(kMVTURLHandlerVerifyPath).last().formPairs().value(0).second,
        "resultStatus=9000&sign=forged");
    notice()->tap();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kMVTURLHandlerDetailsPath) == 1; }, 10000));
    // The tap asks for the order of the verified return, although the refused one came later.
    EXPECT_EQ(server.requestsTo(kMVTURLHandlerDetailsPath)[0].queryValue(QStringLiteral("sn")), "131105100001");
}

TEST_F(MVTURLHandlerTest, AColdStartPaidOnTheWebChannelOpensNothing)
{
    // The channel "w" makes the difference here: the payment is announced like the other, but the
    // tap leads nowhere.
    verifiedAs(server, R"({"success":true,"order_sn":"131106600002","order_channel":"w"})");
    EXPECT_TRUE(MVTURLHandler::couldHandleURL(QUrl(QStringLiteral("movantaalipay://SafePay?resultStatus=9000"))));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return notice()->isShowing(); }, 10000));
    EXPECT_EQ(notice()->currentText(), QStringLiteral("131106600002 订单支付成功，点击查看详情"));
    // A tap that opens an order starts its opener at once, and its details request with it.
    const qsizetype openers = QCoreApplication::instance()->findChildren<GotoOrderVC*>().size();
    notice()->tap();
    // Compared with the count from before the tap rather than with 0, since openers are children
    // of the application and others may exist.
    EXPECT_EQ(QCoreApplication::instance()->findChildren<GotoOrderVC*>().size(), openers);
    EXPECT_EQ(server.requestCount(kMVTURLHandlerDetailsPath), 0);
}

TEST_F(MVTURLHandlerTest, AColdStartThatIsNotVerifiedShowsNothing)
{
    for (const QByteArray& reply : {QByteArray(R"({"success":false})"), QByteArray("<html>502</html>")}) {
        // Each reply gets its own fresh run, so the second return is not taken for a repeat of the
        // first.
        container.emplace();
        verifiedAs(server, reply);
        EXPECT_TRUE(MVTURLHandler::couldHandleURL(QUrl(QStringLiteral("movantaalipay://SafePay?resultStatus=9000"))));
        ASSERT_TRUE(TestSupport::waitUntil([] { return verificationHandled(); }, 10000));
        EXPECT_FALSE(notice()->isShowing());
        // Refused, the return goes; without the service's word it waits, for no order known.
        const QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
        // The JSON refusal begins with a brace and leaves nothing kept. The HTML page is no answer
        // about the payment, so that return stays in the store.
        ASSERT_EQ(kept.size(), reply.startsWith('{') ? 0 : 1);
        if (!kept.isEmpty()) {
            // No payment was begun in this run, so the kept return has an empty order number but
            // still holds its full query for a later try.
            EXPECT_EQ(kept[0].orderNO, QString());
            EXPECT_EQ(kept[0].url.query(), QStringLiteral("resultStatus=9000"));
        }
    }
    // The scheme alone is not enough: with the host Pay, the same query is not a pay return.
    EXPECT_FALSE(MVTURLHandler::couldHandleURL(QUrl(QStringLiteral("movantaalipay://Pay?resultStatus=9000"))));
}
