/*
 * Hands order strings to the payment window as URLs and checks what it shows and what it sends
 * back. The base fixture supplies the TLS server, the client and the signed orders; windowFor()
 * builds a window whose answers go into the returns list. Confirming pays at the gateway and so
 * answers later, while cancelling answers within the call. Both end as a movantaalipay URL with a
 * result status.
 */
#include "OrderBook.h"
#include "PayAppWindow.h"
#include "PayService.h"
#include "StandinTlsTest.h"
#include "TestSupport.h"

#include "orders/models/MVTPayAlipay.h"
#include "platform/base/AppConfig.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
// The stand-in payment app in-process, paying at the stand-in's gateway over TLS and
// returning to a recorder in place of the app's program.
class PayAppTest : public StandinTlsTest
{
protected:
    void SetUp() override
    {
        StandinTlsTest::SetUp();
        // Comes after the base SetUp because the gateway's address is taken from its server.
        AppConfig::setOverride(QStringLiteral("host.pay"), server.tlsBaseUrl());
    }
    void TearDown() override
    {
        // Cleared before the base fixture is taken down, so no override still points at its
        // server.
        AppConfig::clearOverrides();
        StandinTlsTest::TearDown();
    }
    std::unique_ptr<PayAppWindow> windowFor(const QUrl& handOff)
    {
        auto window = std::make_unique<PayAppWindow>(handOff);
        // The lambda holds this fixture; the tests keep their windows in local variables, so the
        // windows are gone before the list is.
        window->setReturner([this](const QString& url) {
            returns.append(url);
            return true;
        });
        window->show();
        return window;
    }

    QStringList returns;
};
} // namespace

TEST_F(PayAppTest, ShowsTheHandedOrderAndReturnsItPaid)
{
    const QString order = signedOrder(OrderBook::kGuestOrder);
    ASSERT_FALSE(order.isEmpty());
    auto window = windowFor(MVTPayAlipay::handOffURL(order));
    EXPECT_EQ(window->handOff().dataString, order);
    EXPECT_EQ(window->handOff().number, OrderBook::kGuestOrder);
    EXPECT_EQ(window->handOff().amount, "12345.67");
    EXPECT_EQ(window->handOff().merchant, "摩凡达出行");
    ASSERT_NE(window->confirmButton(), nullptr);
    TestSupport::savePicture(window.get(), QStringLiteral("PayApp"));

    window->answerBySelf(PayAppWindow::Answer::Confirm);
    // The payment runs over TLS, so the answer is awaited for up to ten seconds.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !returns.isEmpty(); }, 10000));
    const QUrl back(returns.first());
    EXPECT_TRUE(returns.first().startsWith("movantaalipay://SafePay?resultStatus=9000&result="));
    EXPECT_EQ(QUrlQuery(back).queryItemValue("resultStatus"), "9000");
    // The return is what the pay service verifies.
    const StandinClient::Answer verified = client->post(PayService::kRespondPath + QStringLiteral("?mode=1"),
        "data=" + QUrl::toPercentEncoding(back.query(QUrl::FullyEncoded)));
    // The whole query is percent-encoded once more for the post, so its own & and = stay inside
    // the single data field.
    EXPECT_TRUE(verified.success()) << verified.body.toStdString();
    EXPECT_EQ(verified.json().value("order_sn").toString(), OrderBook::kGuestOrder);
}

TEST_F(PayAppTest, CancellingReturnsUnpaid)
{
    auto window = windowFor(MVTPayAlipay::handOffURL(signedOrder(OrderBook::kSelfDriveOrder)));
    window->cancelButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_EQ(returns.size(), 1);
    EXPECT_EQ(returns.first(), "movantaalipay://SafePay?resultStatus=6001");
    // The window answers once: a second press of the same button must not add another return.
    window->cancelButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(returns.size(), 1);
}

TEST_F(PayAppTest, AnUnreadableHandOffSaysSo)
{
    // Three ways to fail: a payload that is not JSON, a well-formed hand-off whose order lacks the
    // expected fields, and a URL of another scheme.
    const QUrl bad[] = {QUrl(QStringLiteral("alipay://alipayclient/?%7Bnot json")),
        MVTPayAlipay::handOffURL(QStringLiteral("nothing=\"here\"")), QUrl(QStringLiteral("http://example.com/"))};
    for (const QUrl& url : bad) {
        auto window = windowFor(url);
        EXPECT_EQ(window->messageLabel()->text(), "订单信息有误");
        EXPECT_EQ(window->confirmButton(), nullptr);
        // There is no button to press, so confirm() is called directly; it must not return
        // anything for an unreadable order.
        window->confirm();
        if (url == bad[1])
            TestSupport::savePicture(window.get(), QStringLiteral("PayApp-error"));
    }
    EXPECT_TRUE(returns.isEmpty());
}

TEST_F(PayAppTest, TheSignedStringArrivesByteForByte)
{
    // Holds the characters that URL handling tends to change: & and = separate fields, and + can
    // turn into a space. Any such change would alter the signed text.
    const QString order = QStringLiteral(R"(seller="a&b=c"&out_trade_no="1+2/3"&total_fee="9"&sign="x+/y==")");
    EXPECT_EQ(PayAppHandOff::decode(MVTPayAlipay::handOffURL(order)).dataString, order);
    EXPECT_EQ(PayAppHandOff::decode(MVTPayAlipay::handOffURL(order)).fromAppUrlScheme, "movantaalipay");
}
