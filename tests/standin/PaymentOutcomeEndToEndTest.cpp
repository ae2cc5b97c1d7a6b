#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "OrderBook.h"
#include "PayRoad.h"
#include "PayService.h"
#include "RunDisplays.h"
#include "VncViewer.h"

#include "core/push/MTStatusBarOverlayHelper.h"
#include "orders/MVTPayPopupView.h"
#include "orders/MVTURLHandler.h"
#include "orders/OrderPayEntry.h"
#include "orders/OrderStepView.h"
#include "orders/OrderStepView_header.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/models/KeptPayReturns.h"
#include "orders/models/MVTPayAlipay.h"
#include "platform/base/NotificationCenter.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/StatusBarNotice.h"
#include "platform/ui/UIAlertView.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Tells whether a button was hidden on purpose (not merely gone with its screen), whenever that was.
class PaymentOutcomeHideWatch : public QObject
{
public:
    explicit PaymentOutcomeHideWatch(QWidget* button)
        : m_button(button)
    {
        button->installEventFilter(this);
    }
    bool hidden = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_button && event->type() == QEvent::Hide && m_button->isHidden())
            hidden = true;
        return false;
    }

private:
    QPointer<QWidget> m_button;
};

// Payment returns opened through the app's own program, as any program may open them, a few
// programs at a time: each is the whole app starting, and too many at once starve the tests
// running beside.
class PaymentOutcomeOpeners
{
public:
    PaymentOutcomeOpeners(std::size_t atOnce, int waitMs)
        : m_atOnce(atOnce)
        , m_waitMs(waitMs)
    {
    }
    // Started once fewer than atOnce of the earlier ones run.
    ::testing::AssertionResult open(const QString& url)
    {
        while (m_started.size() - m_done >= m_atOnce) {
            if (::testing::AssertionResult waited = awaitOldest(); !waited)
                return waited;
        }
        m_started.push_back(std::make_unique<QProcess>());
        m_started.back()->start(QStringLiteral(MOVANTA_APP_BINARY), {url});
        return ::testing::AssertionSuccess();
    }
    // Every program has handed its return over and ended well.
    ::testing::AssertionResult finish()
    {
        while (m_done < m_started.size()) {
            if (::testing::AssertionResult waited = awaitOldest(); !waited)
                return waited;
        }
        return ::testing::AssertionSuccess();
    }
    std::size_t opened() const { return m_started.size(); }

private:
    ::testing::AssertionResult awaitOldest()
    {
        QProcess* opener = m_started.at(m_done).get();
        if (!TestSupport::waitUntil([&] { return opener->state() == QProcess::NotRunning; }, m_waitMs))
            return ::testing::AssertionFailure() << "opener " << m_done << " still runs";
        ++m_done;
        if (opener->exitStatus() != QProcess::NormalExit || opener->exitCode() != 0)
            return ::testing::AssertionFailure() << "opener " << m_done - 1 << " ended " << opener->exitCode();
        return ::testing::AssertionSuccess();
    }

    std::size_t m_atOnce;
    int m_waitMs;
    std::vector<std::unique_ptr<QProcess>> m_started;
    std::size_t m_done = 0;
};

// Counts the returns the app has been handed, by their text.
class PaymentOutcomeArrivals
{
public:
    PaymentOutcomeArrivals()
    {
        NotificationCenter::defaultCenter().addObserver(&m_observer,
            QString::fromLatin1(MVTURLHandler::kOpenURLNotification),
            [this](const QVariant&, const QVariantMap& userInfo) {
                urls.append(userInfo.value(QString::fromLatin1(MVTURLHandler::kURLKey)).toUrl());
            });
    }
    QList<QUrl> urls;

private:
    QObject m_observer;
};

// The self-drive order paid from its details screen, opened from the home screen by its push.
class PaymentOutcomeEndToEndTest : public PayRoadTest
{
protected:
    void SetUp() override
    {
        PayRoadTest::SetUp();
        signInAsDemo();
    }
    void TearDown() override
    {
        UrlOpener::setRecording(false);
        UrlOpener::clearRecordedURLs();
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        PayRoadTest::TearDown();
    }
    static Top1OrderDetallsController* openByPush(UINavigationController* navigation, const QString& sn)
    {
        auto* screen = EndToEndSteps::openOrderByPush<Top1OrderDetallsController>(navigation, sn);
        if (screen)
            TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, kWaitMs);
        return screen;
    }
    // The order's page from its push, and its pay popup opened from "在线支付"; null without one.
    static Top1OrderDetallsController* openPopup(UINavigationController* navigation, const QString& sn)
    {
        Top1OrderDetallsController* screen = openByPush(navigation, sn);
        if (!screen || !payButtonOf(screen) || !payButtonOf(screen)->isVisible())
            return nullptr;
        EndToEndSteps::tap(payButtonOf(screen));
        return screen->mvPay() ? screen : nullptr;
    }
    // The sample self-drive order under a number of its own: the pay service pays a trade once.
    void addPayableOrder(const QString& sn)
    {
        OrderBook::Order order = *standin.orderBook().find(OrderBook::kSelfDriveOrder);
        order.data.insert(QStringLiteral("sn"), sn);
        standin.orderBook().add(sn, order);
    }
    // A new payable order paid from its page while the verification's connection is reset
    // before the service reads it, and the provider's notice to the merchant is late: told
    // "支付结果确认中…", the user taps 好 and the page looks the order up again. The page as it
    // then stands; null when the road broke off.
    Top1OrderDetallsController* payWhileTheVerificationIsReset(UINavigationController* navigation, const QString& sn)
    {
        standin.config().apply(
            QUrlQuery(QStringLiteral("reset=1&payNotifyMs=600000&fail=%1").arg(PayService::kRespondPath)));
        addPayableOrder(sn);
        Top1OrderDetallsController* screen = openPopup(navigation, sn);
        if (!screen)
            return nullptr;
        QPointer<OrderStepView> before = screen->stepView();
        EndToEndSteps::tap(screen->mvPay()->payButton());
        if (!TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs))
            return nullptr;
        EXPECT_EQ(UIAlertView::topAlert()->message(),
            OrderPayEntry::outcomeText(MVTPayAlipay::OutcomeUnknown, OrderPayEntry::kSelfDrive));
        UIAlertView::topAlert()->tapButtonAtIndex(0);
        const bool looked
            = TestSupport::waitUntil([&] { return before.isNull() && screen->stepView() != nullptr; }, kWaitMs);
        return looked ? screen : nullptr;
    }
    static UIButton* payButtonOf(Top1OrderDetallsController* screen)
    {
        return screen->stepView() ? screen->stepView()->header()->payBtn() : nullptr;
    }
    // A new payable order's pay popup, with the stand-in set afresh (and as `more` says) and the
    // provider's own notice to the merchant late, so that only a verification pays the order;
    // the log starts here. Null when the road broke off.
    Top1OrderDetallsController* openLatePaidOrder(
        UINavigationController* navigation, const QString& sn, const QString& more)
    {
        standin.config().apply(QUrlQuery(QStringLiteral("reset=1&payNotifyMs=600000") + more));
        addPayableOrder(sn);
        Top1OrderDetallsController* screen = openPopup(navigation, sn);
        standin.log().clear();
        return screen;
    }
    // Every return the app has been handed has had its verification answered or failed.
    static bool verificationsEnded()
    {
        return TestSupport::waitUntil([] { return !MVTPayAlipay::sharedInstance()->isVerifying(); }, kWaitMs);
    }
    // The verifications the service heard, by the return each sent: how often each came.
    QMap<QString, int> verificationsHeard()
    {
        QMap<QString, int> heard;
        for (const QJsonObject& entry : EndToEndSteps::loggedEntries(standin, PayService::kRespondPath))
            ++heard[entry.value(QStringLiteral("body")).toString()];
        return heard;
    }
    // The payment road as tools/run.sh starts the two programs, paid through a VNC viewer.
    void payUnderTheRunCommand(RunDisplays::Server server, const QString& picture);
};
} // namespace

// The user has been through the payment app; the service's verification of it is then lost
// (an error page, cut JSON, a dropped connection, no answer in time, or a connection reset
// before the service read it). The app does not know whether the order is paid: it says so,
// sends the return again and looks the order up, and offers no second payment. The order is
// paid, by the verification or by the provider's own notice to the merchant.
TEST_F(PaymentOutcomeEndToEndTest, AVerificationThatIsLostIsToldAsUnknownAndTheOrderIsLookedUp)
{
    const char* const faults[] = {"garbleAfter", "cutAfter", "dropAfter", "stallAfter", "fail"};
    for (const char* const& fault : faults) {
        SCOPED_TRACE(fault);
        standin.config().apply(QUrlQuery(QStringLiteral("reset=1&%1=%2").arg(fault, PayService::kRespondPath)));
        // Only the stall needs a wait shorter than the services' own.
        AppConfig::setOverride(QStringLiteral("net.timeOutLimitSeconds"), QString());
        if (QString::fromLatin1(fault) == QLatin1String("stallAfter"))
            EndToEndSteps::giveUpOnStalls(standin);
        // A payable order of its own for each case: the pay service pays a trade once.
        const QString sn = QStringLiteral("1311059%1").arg(static_cast<int>(&fault - faults), 5, 10, QLatin1Char('0'));
        addPayableOrder(sn);
        standin.log().clear();
        HomeWindow app;
        HomeDelegate delegate(app.navigation);
        Top1OrderDetallsController* screen = openPopup(app.navigation, sn);
        ASSERT_NE(screen, nullptr);
        QPointer<OrderStepView> before = screen->stepView();
        // The look-up may have answered and replaced the page by the time the alert is seen:
        // its button is watched from before the payment.
        PaymentOutcomeHideWatch payButton(payButtonOf(screen));
        EndToEndSteps::tap(screen->mvPay()->payButton());
        ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs));
        UIAlertView* alert = UIAlertView::topAlert();
        EXPECT_EQ(
            alert->message(), OrderPayEntry::outcomeText(MVTPayAlipay::OutcomeUnknown, OrderPayEntry::kSelfDrive));
        EXPECT_TRUE(payButton.hidden) << "no second payment while it is unknown";
        if (QString::fromLatin1(fault) == QLatin1String("garbleAfter"))
            TestSupport::savePicture(&app.window, QStringLiteral("payment_result_unknown"));
        alert->tapButtonAtIndex(0);

        // The order looked up again shows what the service did.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return before.isNull() && screen->stepView() != nullptr; }, kWaitMs));
        OrderStepView_header* header = screen->stepView()->header();
        EXPECT_EQ(header->lblOrderStatue()->text(), QStringLiteral("已支付"));
        EXPECT_FALSE(header->payBtn()->isVisible());
        EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1) << "one hand-off";
        EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kRespondPath).size(), 2)
            << "the return sent again before the order was loaded";
        // Lost again: kept for the next look.
        EXPECT_TRUE(KeptPayReturns::awaits(sn));
        EXPECT_TRUE(standin.orderBook().find(sn)->paid);
        for (UIAlertView* left : UIAlertView::visibleAlerts())
            left->tapButtonAtIndex(0);
    }
}

// The gateway took the money, and the verification's connection was reset before the service
// read it; the provider's notice to the merchant is late. The return, kept on disk, is sent
// again before the order's page offers payment: while the service has not answered for it the
// order is not offered for payment again, and once it has, the order is paid, once.
TEST_F(PaymentOutcomeEndToEndTest, APaymentWhoseVerificationWasLostIsVerifiedAgainBeforeItIsOffered)
{
    const QString sn = QStringLiteral("131105980001");
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    Top1OrderDetallsController* screen = payWhileTheVerificationIsReset(app.navigation, sn);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(QFileInfo(KeptPayReturns::storePath()).permissions()
        == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser))
        << "the return proves a payment: the user's alone";

    // The service has not heard of the payment: its record says 待支付, the page offers nothing.
    EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("待支付"));
    EXPECT_FALSE(payButtonOf(screen)->isVisible()) << "no second payment of a paid order";
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kRespondPath).size(), 2);

    // Back and in again with the service reachable: the return is verified, the order paid.
    standin.config().apply(QUrlQuery(QStringLiteral("fail=")));
    app.navigation->popToRootViewControllerAnimated(false);
    screen = openByPush(app.navigation, sn);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("已支付"));
    EXPECT_FALSE(payButtonOf(screen)->isVisible());
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kRespondPath).size(), 3);
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kSignPath).size(), 1);
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1) << "paid once";
    EXPECT_FALSE(KeptPayReturns::awaits(sn));
    EXPECT_FALSE(QFileInfo::exists(KeptPayReturns::storePath())) << "nothing left to verify";
}

// The same lost verification, and the app closed before the service could be reached: the next
// start sends the kept return, and the payment it proves is told on the status bar.
TEST_F(PaymentOutcomeEndToEndTest, AReturnLeftUnverifiedIsVerifiedAtTheNextStart)
{
    const QString sn = QStringLiteral("131105980002");
    {
        HomeWindow app;
        HomeDelegate delegate(app.navigation);
        ASSERT_NE(payWhileTheVerificationIsReset(app.navigation, sn), nullptr);
        EXPECT_FALSE(standin.orderBook().find(sn)->paid);
    }
    ASSERT_TRUE(KeptPayReturns::awaits(sn));

    // The next start, with the service reachable again.
    standin.config().apply(QUrlQuery(QStringLiteral("fail=")));
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    MVTURLHandler::verifyKeptReturns();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return standin.orderBook().find(sn)->paid; }, kWaitMs));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !KeptPayReturns::awaits(sn); }, kWaitMs));
    EXPECT_EQ(MTStatusBarOverlayHelper::sharedInstance()->overlay()->currentText(),
        QStringLiteral("%1 订单支付成功，点击查看详情").arg(sn));
    Top1OrderDetallsController* screen = openByPush(app.navigation, sn);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("已支付"));
    EXPECT_FALSE(payButtonOf(screen)->isVisible());
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kRespondPath).size(), 3);
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1) << "paid once";
}

// The gateway took the money and the verification was lost; then returns come by the score
// through the app's program, as any program may open them: in the same run, kept under the order
// being paid, or after a restart, kept under no order. Neither pushes out the order's own: its
// page sends it again and reads 已支付, paid once.
TEST_F(PaymentOutcomeEndToEndTest, AFloodOfReturnsNeverPushesOutTheOrdersOwn)
{
    const struct {
        const char* name;
        QString sn;
        bool restartFirst;
    } cases[] = {
        {"before a restart", QStringLiteral("131105980011"), false},
        {"after a restart", QStringLiteral("131105980012"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = std::make_unique<HomeWindow>();
        auto delegate = std::make_unique<HomeDelegate>(app->navigation);
        ASSERT_NE(payWhileTheVerificationIsReset(app->navigation, c.sn), nullptr);
        const QList<KeptPayReturns::Return> own = KeptPayReturns::mayPay(c.sn);
        ASSERT_EQ(own.size(), 1);
        const auto ownKept = [&own] {
            const QList<KeptPayReturns::Return> kept = KeptPayReturns::all();
            return std::any_of(kept.begin(), kept.end(), [&own](const KeptPayReturns::Return& entry) {
                return entry.orderNO == own.first().orderNO && entry.url == own.first().url;
            });
        };
        const auto restart = [&] {
            delegate.reset();
            app.reset();
            EndToEndSteps::restartInMemory();
            app = std::make_unique<HomeWindow>();
            delegate = std::make_unique<HomeDelegate>(app->navigation);
        };
        if (c.restartFirst)
            restart();

        // One more than an order's room, while the service still loses every verification.
        PaymentOutcomeArrivals arrivals;
        PaymentOutcomeOpeners openers(3, kWaitMs);
        for (int i = 0; i <= KeptPayReturns::kMaxReturns; ++i) {
            ASSERT_TRUE(
                openers.open(QStringLiteral("movantaalipay://SafePay?resultStatus=9000&result=forged%1").arg(i)));
        }
        ASSERT_TRUE(openers.finish());
        ASSERT_TRUE(
            TestSupport::waitUntil([&] { return arrivals.urls.size() == 1 + KeptPayReturns::kMaxReturns; }, kWaitMs));
        ASSERT_TRUE(verificationsEnded());
        ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->tapButtonAtIndex(0);
        if (!c.restartFirst)
            restart();
        ASSERT_TRUE(ownKept()) << "the order's own return is kept";

        standin.config().apply(QUrlQuery(QStringLiteral("fail=")));
        Top1OrderDetallsController* screen = openByPush(app->navigation, c.sn);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("已支付"));
        EXPECT_FALSE(payButtonOf(screen)->isVisible());
        EXPECT_TRUE(standin.orderBook().find(c.sn)->paid);
        EXPECT_FALSE(KeptPayReturns::awaits(c.sn));
        EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1) << "paid once";
        delegate.reset();
        app.reset();
        standin.log().clear();
    }
}

// A hundred returns opened through the app's program ten at a time: none is cancelled for a later
// one, each reaches the pay service once and is settled, kept or not.
TEST_F(PaymentOutcomeEndToEndTest, AHundredReturnsOpenedTenAtATimeEachReachTheServiceOnce)
{
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    standin.log().clear();
    PaymentOutcomeArrivals arrivals;
    PaymentOutcomeOpeners openers(10, kWaitMs);
    constexpr int kReturns = 100;
    for (int i = 0; i < kReturns; ++i) {
        ASSERT_TRUE(openers.open(QStringLiteral("movantaalipay://SafePay?resultStatus=6001&result=flood%1").arg(i)));
    }
    ASSERT_TRUE(openers.finish());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return arrivals.urls.size() == kReturns; }, kWaitMs));
    ASSERT_TRUE(verificationsEnded());
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
    const QMap<QString, int> heard = verificationsHeard();
    EXPECT_EQ(heard.size(), kReturns);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1), kReturns) << "each once";
    EXPECT_TRUE(KeptPayReturns::all().isEmpty()) << "every one answered for";
}

// The real return amid a flood of forged ones that fills its order's room, while the provider's
// own notice to the merchant is late: only the app's verification can make the order paid. It
// is verified, and the order's page reads 已支付, paid once.
TEST_F(PaymentOutcomeEndToEndTest, TheRealReturnAmidAFloodIsVerified)
{
    const QString sn = QStringLiteral("131105980021");
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    Top1OrderDetallsController* screen = openLatePaidOrder(app.navigation, sn, QString());
    ASSERT_NE(screen, nullptr);
    PaymentOutcomeArrivals arrivals;
    const auto realArrived = [&arrivals] {
        return std::find_if(arrivals.urls.begin(), arrivals.urls.end(),
            [](const QUrl& url) { return !url.query().contains(QLatin1String("forged")); });
    };
    PaymentOutcomeOpeners openers(10, kWaitMs);
    const auto flood = [&openers](int count) {
        for (int i = 0; i < count; ++i) {
            if (!openers.open(
                    QStringLiteral("movantaalipay://SafePay?resultStatus=9000&result=forged%1").arg(openers.opened())))
                return false;
        }
        return true;
    };
    // Forged returns fill the order's room; the payment app pays and returns amid more of them.
    ASSERT_TRUE(flood(KeptPayReturns::kMaxReturns));
    EndToEndSteps::tap(screen->mvPay()->payButton());
    constexpr std::size_t kFloodAtMost = 300;
    while (realArrived() == arrivals.urls.end() && openers.opened() < kFloodAtMost) {
        ASSERT_TRUE(flood(10));
    }
    ASSERT_TRUE(TestSupport::waitUntil([&] { return realArrived() != arrivals.urls.end(); }, kWaitMs))
        << "the payment app returned";
    ASSERT_TRUE(flood(30)) << "more after it";
    ASSERT_TRUE(openers.finish());
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return arrivals.urls.size() == static_cast<qsizetype>(openers.opened()) + 1; }, kWaitMs));
    ASSERT_TRUE(verificationsEnded());
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->tapButtonAtIndex(0);

    EXPECT_TRUE(standin.orderBook().find(sn)->paid) << "the real return was verified";
    const QMap<QString, int> heard = verificationsHeard();
    EXPECT_EQ(heard.size(), arrivals.urls.size());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1), arrivals.urls.size()) << "each once";
    app.navigation->popToRootViewControllerAnimated(false);
    screen = openByPush(app.navigation, sn);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("已支付"));
    EXPECT_FALSE(payButtonOf(screen)->isVisible());
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1) << "paid once";
}

// The service holds the real return's verification; meanwhile another return is opened through
// the app's program. Neither cancels the other: both are verified and settle their kept copies,
// the user is told of the payment and of nothing else (the later return's refusal comes after
// it, while the page that was paying still waits for its order to load again), and the page
// reads 已支付.
TEST_F(PaymentOutcomeEndToEndTest, AReturnOpenedWhileAnothersVerificationIsHeldLeavesBothVerified)
{
    const QString sn = QStringLiteral("131105980022");
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    Top1OrderDetallsController* screen = openLatePaidOrder(
        app.navigation, sn, QStringLiteral("&stallAfter=%1&stallMs=3000").arg(PayService::kRespondPath));
    ASSERT_NE(screen, nullptr);
    EndToEndSteps::tap(screen->mvPay()->payButton());
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return EndToEndSteps::logged(standin, PayService::kRespondPath).size() == 1; }, kWaitMs));
    ASSERT_TRUE(MVTPayAlipay::sharedInstance()->isVerifying()) << "held by the service";
    standin.config().apply(QUrlQuery(QStringLiteral("stallAfter=/orders/v121128/OrderDetails.php")));

    PaymentOutcomeOpeners openers(1, kWaitMs);
    ASSERT_TRUE(openers.open(QStringLiteral("movantaalipay://SafePay?resultStatus=6001")));
    ASSERT_TRUE(openers.finish());
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return EndToEndSteps::logged(standin, PayService::kRespondPath).size() == 2; }, kWaitMs));
    ASSERT_TRUE(verificationsEnded());
    EXPECT_TRUE(KeptPayReturns::all().isEmpty()) << "both answered for";
    const QList<UIAlertView*> alerts = UIAlertView::visibleAlerts();
    QStringList told;
    for (const UIAlertView* alert : alerts)
        told.append(alert->message());
    EXPECT_EQ(told.join(QLatin1Char('|')).toStdString(), "支付成功") << "the payment is told, alone";
    for (UIAlertView* alert : alerts)
        alert->tapButtonAtIndex(0);
    standin.config().apply(QUrlQuery(QStringLiteral("stallAfter=")));
    app.navigation->popToRootViewControllerAnimated(false);
    screen = openByPush(app.navigation, sn);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("已支付"));
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kRespondPath).size(), 2);
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1) << "paid once";
}

// The verification's answer is lost and the order cannot be loaded again either: the page that
// said 待支付 goes and the user is told the order did not load. "重试" sends the kept return
// again and shows the order paid.
TEST_F(PaymentOutcomeEndToEndTest, ALostVerificationWhoseLookUpFailsLeavesNoStalePage)
{
    const QString sn = QStringLiteral("131105980003");
    const QString detailsPath = QStringLiteral("/orders/v121128/OrderDetails.php");
    standin.config().apply(
        QUrlQuery(QStringLiteral("reset=1&payNotifyMs=600000&fail=%1").arg(PayService::kRespondPath)));
    addPayableOrder(sn);
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    Top1OrderDetallsController* screen = openPopup(app.navigation, sn);
    ASSERT_NE(screen, nullptr);
    QPointer<OrderStepView> before = screen->stepView();
    standin.config().apply(QUrlQuery(QStringLiteral("fail=") + detailsPath));
    const qsizetype loadsBefore = EndToEndSteps::logged(standin, detailsPath).size();
    EndToEndSteps::tap(screen->mvPay()->payButton());
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs));
    EXPECT_EQ(UIAlertView::topAlert()->message(),
        OrderPayEntry::outcomeText(MVTPayAlipay::OutcomeUnknown, OrderPayEntry::kSelfDrive));
    UIAlertView::topAlert()->tapButtonAtIndex(0);

    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->loadFailureView() != nullptr; }, kWaitMs));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return before.isNull(); }, kWaitMs)) << "no 待支付 page left";
    EXPECT_EQ(screen->stepView(), nullptr);
    UIAlertView* failed = UIAlertView::topAlert();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message(), QStringLiteral("加载失败，请检查网络连接是否可用"));
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kRespondPath).size(), 2)
        << "the return sent again before the order was asked for";
    EXPECT_EQ(EndToEndSteps::logged(standin, detailsPath).size(), loadsBefore + 1);
    TestSupport::savePicture(&app.window, QStringLiteral("payment_look_up_failed"));
    failed->tapButtonAtIndex(0);

    standin.config().apply(QUrlQuery(QStringLiteral("fail=")));
    ASSERT_NE(screen->retryButton(), nullptr);
    EndToEndSteps::tap(screen->retryButton());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->stepView() != nullptr; }, kWaitMs));
    EXPECT_EQ(screen->stepView()->header()->lblOrderStatue()->text(), QStringLiteral("已支付"));
    EXPECT_FALSE(payButtonOf(screen)->isVisible());
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1) << "paid once";
    EXPECT_TRUE(standin.orderBook().find(sn)->paid);
}

// A verification the service words as a refusal is a failure as it always was.
TEST_F(PaymentOutcomeEndToEndTest, AVerificationTheServiceRefusesStaysAFailure)
{
    standin.config().apply(QUrlQuery(QStringLiteral("refuse=") + PayService::kRespondPath));
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    Top1OrderDetallsController* screen = openPopup(app.navigation, OrderBook::kSelfDriveOrder);
    ASSERT_NE(screen, nullptr);
    EndToEndSteps::tap(screen->mvPay()->payButton());
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs));
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("没有支付成功"));
}

// Handed to the payment app, the order is not handed over again by further taps on "立即支付"
// until the app has returned or the popup was opened anew.
TEST_F(PaymentOutcomeEndToEndTest, OnePaymentIsHandedToThePaymentAppOnce)
{
    // The payment app is opened but never comes back by itself.
    UrlOpener::setRecording(true);
    UrlOpener::clearRecordedURLs();
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    Top1OrderDetallsController* screen = openPopup(app.navigation, OrderBook::kSelfDriveOrder);
    ASSERT_NE(screen, nullptr);
    MVTPayPopupView* popup = screen->mvPay();
    EndToEndSteps::tap(popup->payButton());
    ASSERT_TRUE(TestSupport::waitUntil([] { return UrlOpener::recordedURLs().size() == 1; }, kWaitMs));
    for (int tap = 0; tap < 3; ++tap) {
        EndToEndSteps::tap(popup->payButton());
        TestSupport::spin(100);
    }
    EXPECT_EQ(UrlOpener::recordedURLs().size(), 1) << "no second hand-off while the app is away";
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kSignPath).size(), 1);

    // The app comes back without paying: the service does not confirm, and the order may be
    // paid from a popup opened anew.
    QPointer<OrderStepView> before = screen->stepView();
    MVTURLHandler::applicationOpenURLSourceApplicationAnnotation(UIApplication::sharedApplication(),
        QUrl(QStringLiteral("movantaalipay://SafePay?resultStatus=6001")), QString(), QVariant());
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs));
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("没有支付成功"));
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return before.isNull() && payButtonOf(screen) != nullptr; }, kWaitMs));
    ASSERT_TRUE(payButtonOf(screen)->isVisible());
    EndToEndSteps::tap(payButtonOf(screen));
    ASSERT_NE(screen->mvPay(), nullptr);
    EndToEndSteps::tap(screen->mvPay()->payButton());
    ASSERT_TRUE(TestSupport::waitUntil([] { return UrlOpener::recordedURLs().size() == 2; }, kWaitMs));
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kSignPath).size(), 2);
}

// As tools/run.sh starts the two programs on a machine without a display: the app on its VNC
// display, the payment app on one of its own. The user, with a viewer on the payment app's
// display, sees the order there, taps "确认付款", and is back in the app with the order paid.
// The payment road as tools/run.sh starts the two programs on a machine without a display: the
// user sees the payment app through a VNC viewer, on the display the run command names for it,
// and confirms there.
void PaymentOutcomeEndToEndTest::payUnderTheRunCommand(RunDisplays::Server server, const QString& picture)
{
    const bool xvnc = server == RunDisplays::Server::Xvnc;
    // On Qt's VNC platform the app's own display holds its port, as it does under run.sh; Xvnc
    // takes the app's port itself.
    QTcpServer appDisplay;
    ASSERT_TRUE(appDisplay.listen(QHostAddress::LocalHost));
    const quint16 appPort = appDisplay.serverPort();
    if (xvnc)
        appDisplay.close();
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 payAppPort = probe.serverPort();
    probe.close();
    RunDisplays displays(server, appPort, payAppPort);
    ASSERT_TRUE(displays.isSet()) << "run.sh names a display for the payment app";
    // Nobody answers for the user.
    qunsetenv("MOVANTA_PAYAPP_ANSWER");

    const QString sn = QStringLiteral("131105990001");
    addPayableOrder(sn);
    HomeWindow app;
    HomeDelegate delegate(app.navigation);
    Top1OrderDetallsController* screen = openPopup(app.navigation, sn);
    ASSERT_NE(screen, nullptr);
    QPointer<OrderStepView> before = screen->stepView();
    EndToEndSteps::tap(screen->mvPay()->payButton());

    VncViewer viewer;
    ASSERT_TRUE(viewer.connectTo(xvnc ? appPort : payAppPort, kWaitMs)) << "the payment app's display is served";
    ASSERT_EQ(viewer.screenSize(), xvnc ? QSize(640, 1136) : QSize(640, 960));
    // "确认付款" (20, 352, 280 x 44 points) at twice its size, once the window is drawn; on
    // Xvnc the payment app's window lies at the display's corner.
    const QPoint confirm(320, 748);
    QImage shown;
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            shown = viewer.screen(2000);
            return !shown.isNull() && shown.pixelColor(confirm) == QColor(0x10, 0x8E, 0xE9);
        },
        kWaitMs));
    QLabel shot;
    shot.setPixmap(QPixmap::fromImage(shown));
    shot.resize(shown.size());
    TestSupport::savePicture(&shot, picture);
    EXPECT_TRUE(EndToEndSteps::logged(standin, PayService::kGatewayPath).isEmpty()) << "nothing paid before the tap";

    viewer.tap(confirm);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return standin.orderBook().find(sn)->paid; }, kWaitMs));
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kGatewayPath).size(), 1);
    // Back in the app, the order is reloaded as paid.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] {
            for (UIAlertView* alert : UIAlertView::visibleAlerts())
                alert->tapButtonAtIndex(0);
            return before.isNull() && screen->stepView() != nullptr
                && screen->stepView()->header()->lblOrderStatue()->text() == QStringLiteral("已支付");
        },
        kWaitMs));
    EXPECT_EQ(EndToEndSteps::logged(standin, PayService::kRespondPath).size(), 1);
}

TEST_F(PaymentOutcomeEndToEndTest, UnderTheRunCommandThePaymentAppShowsOnItsOwnDisplayAndIsPaidThere)
{
    payUnderTheRunCommand(RunDisplays::Server::QtVnc, QStringLiteral("payapp_own_vnc_display"));
}

TEST_F(PaymentOutcomeEndToEndTest, UnderTheRunCommandOnXvncThePaymentAppShowsInTheAppsDisplayAndIsPaidThere)
{
    // CI installs it (tools/install-deps.sh): a skip there would pass for a run.
    if (QStandardPaths::findExecutable(QStringLiteral("Xvnc")).isEmpty()) {
        ASSERT_NE(qgetenv("CI"), "true") << "TigerVNC's X server is not installed";
        GTEST_SKIP() << "TigerVNC's X server is not installed";
    }
    payUnderTheRunCommand(RunDisplays::Server::Xvnc, QStringLiteral("payapp_in_the_apps_xvnc_display"));
}
