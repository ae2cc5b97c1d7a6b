/*
 * Exercises the pay and order services over HTTP, without any app screen. An order is signed, its
 * signed text is paid at the gateway, and the result that comes back is wrapped as the payment
 * app's return and sent for verification. After these steps the order is read again: "st" is its
 * status text and "cp" tells whether it can still be paid. The other tests break this chain at one
 * link, or cancel orders, and compare the wording of the refusal.
 */
#include "PayService.h"

#include "OrderBook.h"
#include "StandinTlsTest.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
const QString kOrder = OrderBook::kSelfDriveOrder;

// Encodes the value but not the key, so a key must be plain text. The value "a=1&b=2" under
// "order" becomes order=a%3D1%26b%3D2; unencoded, its "&" would start a second field.
QByteArray form(const QString& key, const QString& value)
{
    return key.toUtf8() + '=' + QUrl::toPercentEncoding(value);
}

// The pay and orders hosts as the app and the stand-in payment app reach them.
class PayServiceTest : public StandinTlsTest
{
protected:
    StandinClient::Answer signOrder(const QString& sn, const QString& channel = QStringLiteral("www"))
    {
        return client->get(QStringLiteral("/go.php?order_sn=%1&channel=%2&pay_id=6&mode=1").arg(sn, channel));
    }
    StandinClient::Answer payAtGateway(const QString& orderText)
    {
        return client->post(PayService::kGatewayPath, form(QStringLiteral("order"), orderText));
    }
    // The return is itself a query, and it is encoded once more as a single field: result=a%3D1
    // travels as data=result%3Da%253D1. One decoding gives the return back with its inner encoding
    // whole.
    StandinClient::Answer verify(const QString& returnQuery)
    {
        return client->post(
            PayService::kRespondPath + QStringLiteral("?mode=1"), form(QStringLiteral("data"), returnQuery));
    }
    // The status is 9000 whatever the result holds, so a refusal of such a return has to come from
    // the result.
    static QString returnQuery(const QString& result)
    {
        return QStringLiteral("resultStatus=9000&result=") + QString::fromLatin1(QUrl::toPercentEncoding(result));
    }
    // A reply without "data" gives an empty object, in which "st" reads as empty and "cp" as
    // false.
    QJsonObject details(const QString& sn)
    {
        return client->get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + sn)
            .json()
            .value(QStringLiteral("data"))
            .toObject();
    }
    static QString text(const StandinClient::Answer& answer)
    {
        return answer.json().value(QStringLiteral("text")).toString();
    }
};
} // namespace

TEST_F(PayServiceTest, APayableOrderIsSignedPaidVerifiedAndThenNeverSignedAgain)
{
    // The provider's notice to the merchant comes later than this test: the verification pays.
    server.config().setPayNotifyMs(600000);
    const StandinClient::Answer signedOrder = signOrder(kOrder);
    ASSERT_TRUE(signedOrder.success()) << signedOrder.body.toStdString();
    const QString orderText = signedOrder.json().value(QStringLiteral("data")).toString();
    bool holds = false;
    // The signature is checked with the merchant's key, and the outcome comes back through the
    // last argument.
    const PayService::Pairs order = PayService::readSigned(orderText, server.config().merchantKey(), &holds);
    EXPECT_TRUE(holds);
    EXPECT_EQ(PayService::value(order, "out_trade_no"), kOrder);
    EXPECT_EQ(PayService::value(order, "op"), "546.00");
    EXPECT_FALSE(PayService::value(order, "subject").isEmpty());

    const StandinClient::Answer paid = payAtGateway(orderText);
    ASSERT_TRUE(paid.success()) << paid.body.toStdString();
    const QString result = paid.json().value(QStringLiteral("result")).toString();
    // The same signed text is taken by the gateway once; a repeat is refused even before the order
    // service knows of the payment.
    EXPECT_FALSE(payAtGateway(orderText).success());
    // The notice is set to 600000 ms, ten minutes, so the order still counts as payable here and
    // the change below can only come from the verification.
    EXPECT_TRUE(details(kOrder).value(QStringLiteral("cp")).toBool());

    const StandinClient::Answer verified = verify(returnQuery(result));
    ASSERT_TRUE(verified.success()) << verified.body.toStdString();
    EXPECT_EQ(verified.json().value(QStringLiteral("order_sn")).toString(), kOrder);
    EXPECT_EQ(verified.json().value(QStringLiteral("order_channel")).toString(), "www");
    EXPECT_EQ(verified.json().value(QStringLiteral("code")).toInt(), 9000);
    const QJsonObject after = details(kOrder);
    EXPECT_EQ(after.value(QStringLiteral("st")).toString(), "已支付");
    EXPECT_FALSE(after.value(QStringLiteral("cp")).toBool());

    // Once the order is paid, both ways to a second payment are closed: a new signature and the
    // old signed text.
    EXPECT_EQ(text(signOrder(kOrder)), "订单已支付");
    EXPECT_FALSE(payAtGateway(orderText).success());
}

// As a real provider notifies the merchant, the gateway's payment pays the order without any
// verification of the app's return: at once, or after the notice's delay.
TEST_F(PayServiceTest, TheGatewayTellsTheOrderServiceOfAPaymentItself)
{
    // The later notice comes well after a loaded run has read the order once.
    for (const int notifyMs : {0, 3000}) {
        SCOPED_TRACE(notifyMs);
        // Each round pays an order of its own, since a paid one cannot be signed again:
        // 131105970001 for the immediate notice, 131105970002 for the one after 3000 ms.
        const QString sn = QStringLiteral("13110597000%1").arg(notifyMs ? 2 : 1);
        OrderBook::Order order = *server.orderBook().find(kOrder);
        // The copy still carries the sample order's number in its data, so that is changed along
        // with the key it is stored under.
        order.data.insert(QStringLiteral("sn"), sn);
        server.orderBook().add(sn, order);
        server.config().setPayNotifyMs(notifyMs);
        const QString orderText = signOrder(sn).json().value(QStringLiteral("data")).toString();
        const StandinClient::Answer paid = payAtGateway(orderText);
        ASSERT_TRUE(paid.success()) << paid.body.toStdString();
        if (notifyMs > 0) {
            EXPECT_TRUE(details(sn).value(QStringLiteral("cp")).toBool()) << "not yet told";
        }
        // No verification has been sent yet in this round, so only the gateway's notice can turn
        // the status.
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return details(sn).value(QStringLiteral("st")).toString() == QStringLiteral("已支付"); }, 30000));
        EXPECT_EQ(text(signOrder(sn)), "订单已支付");
        // The return verified later is still the truth about the order, and pays nothing more.
        const StandinClient::Answer verified
            = verify(returnQuery(paid.json().value(QStringLiteral("result")).toString()));
        EXPECT_TRUE(verified.success()) << verified.body.toStdString();
    }
}

TEST_F(PayServiceTest, ForgedOrOtherReturnsPayNothing)
{
    const QString orderText = signOrder(OrderBook::kGuestOrder).json().value(QStringLiteral("data")).toString();
    // A signature is granted, so the order is payable and the refusals below are not due to its
    // state.
    ASSERT_FALSE(orderText.isEmpty());
    PayService::Pairs forgedOrder = {{"out_trade_no", OrderBook::kGuestOrder}, {"total_fee", "0.01"}};
    EXPECT_FALSE(payAtGateway(PayService::signedText(forgedOrder, "guessed")).success());

    const PayService::Pairs claimed = {{"out_trade_no", OrderBook::kGuestOrder}, {"total_fee", "12345.67"},
        {"trade_no", "1"}, {"trade_status", "TRADE_SUCCESS"}};
    // In turn: a success without a result, a result signed with a wrong key, one signed with the
    // merchant's key, a status other than 9000, and text that is no query. The merchant's key
    // vouches for an order, not for a payment of it.
    for (const QString& query :
        {QStringLiteral("resultStatus=9000"), returnQuery(PayService::signedText(claimed, "guessed")),
            returnQuery(PayService::signedText(claimed, server.config().merchantKey())),
            QStringLiteral("resultStatus=6001"), QStringLiteral("<html>")}) {
        SCOPED_TRACE(query.toStdString());
        const StandinClient::Answer answer = verify(query);
        EXPECT_FALSE(answer.success());
        EXPECT_FALSE(text(answer).isEmpty());
    }
    EXPECT_TRUE(details(OrderBook::kGuestOrder).value(QStringLiteral("cp")).toBool());
}

TEST_F(PayServiceTest, OnlyPayableOrdersAreSigned)
{
    EXPECT_EQ(text(signOrder(OrderBook::kChauffeurOrder)), "该订单无需在线支付");
    EXPECT_EQ(text(signOrder(OrderBook::kFinishedOrder)), "该订单无需在线支付");
    EXPECT_EQ(text(signOrder(QStringLiteral("999"))), "订单不存在，请核对订单号");
    // The order is payable, so the empty pay_id alone causes this refusal.
    EXPECT_EQ(text(client->get(QStringLiteral("/go.php?order_sn=%1&channel=www&pay_id=&mode=1").arg(kOrder))),
        "不支持的支付方式");
    // A chauffeur order can be signed too, so the first refusal above is not about the kind of
    // order.
    EXPECT_TRUE(signOrder(OrderBook::kPayableChauffeurOrder).success());
}

TEST_F(PayServiceTest, KeysNeverReachTheRequestLog)
{
    const QString orderText = signOrder(kOrder).json().value(QStringLiteral("data")).toString();
    const QString result = payAtGateway(orderText).json().value(QStringLiteral("result")).toString();
    // The road is walked to its end first, so that the log holds the signing, gateway and
    // verification requests before it is searched.
    ASSERT_TRUE(verify(returnQuery(result)).success());
    const QByteArray log = QJsonDocument(server.log().toJson()).toJson();
    // Keys are raw bytes, so they are looked for in the hex and base64 forms in which text could
    // carry them.
    for (const QByteArray& key : {server.config().merchantKey(), server.config().providerKey()}) {
        EXPECT_FALSE(log.contains(key.toHex()));
        EXPECT_FALSE(log.contains(key.toBase64()));
        EXPECT_FALSE(orderText.toUtf8().contains(key.toBase64()));
    }
}

TEST_F(PayServiceTest, TheOwnerTheTelephoneOrTheDeviceCancelsOnce)
{
    // The markers stand for order, device, reason and telephone. They are filled by one arg call
    // in a single pass, so the percent escapes inside the reason are not taken for markers.
    const QString cancel = QStringLiteral("/orders/v121128/OrderCancel.php?sn=%1&i=%2&reason=%3&mp=%4");
    const QString reason = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("行程有变")));
    // Another signed-in account is refused.
    ASSERT_TRUE(client->get(QStringLiteral("/api/register.php?un=13912340000&pw=abc123&pw2=abc123")).success());
    const QString code
        = client->get(QStringLiteral("/__standin/sms?m=13912340000")).json().value(QStringLiteral("code")).toString();
    ASSERT_TRUE(client->get(QStringLiteral("/api/active.php?m=13912340000&c=") + code).success());
    EXPECT_EQ(text(client->get(cancel.arg(kOrder, "other-device", reason, ""))), "无权取消此订单");
    EXPECT_EQ(text(client->get(cancel.arg(OrderBook::kGuestOrder, "", reason, "13900000000"))), "无权取消此订单");

    // The same client was refused just above; the order's own telephone is enough to cancel,
    // whoever is signed in.
    EXPECT_TRUE(client->get(cancel.arg(OrderBook::kGuestOrder, "", reason, OrderBook::kGuestTelephone)).success());
    EXPECT_EQ(details(OrderBook::kGuestOrder).value(QStringLiteral("st")).toString(), "已取消");
    // The device matches this time, so the answer is about the order's state and not about the
    // right to cancel.
    EXPECT_EQ(text(client->get(cancel.arg(OrderBook::kGuestOrder, OrderBook::kGuestDevice, reason, ""))), "订单已取消");

    // A second client signs in as the demo account. Its requests leave device and telephone empty,
    // so only the account can entitle it.
    StandinClient demo(server.tlsBaseUrl());
    ASSERT_TRUE(demo.get(QStringLiteral("/api/login.php?un=13800138000&pw=movanta88&a=1")).success());
    EXPECT_EQ(text(demo.get(cancel.arg(OrderBook::kFinishedOrder, "", reason, ""))), "订单已完成，不能取消");
    EXPECT_TRUE(demo.get(cancel.arg(OrderBook::kPayableChauffeurOrder, "", reason, "")).success());
    EXPECT_FALSE(details(OrderBook::kPayableChauffeurOrder).value(QStringLiteral("cp")).toBool());
}
