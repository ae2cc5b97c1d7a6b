#pragma once

#include "StandinClient.h"
#include "TestSupport.h"

#include "orders/OrderDetailsScreen.h"
#include "orders/models/VadedoOrderDetails.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

// What a self-drive order's details screen shows against what its submission sent: the renter,
// the store, the extras and a total whose charges add up, rather than a sample's values; and
// what any booked order's details, list row and payment say it costs.
class BookedOrderCheck
{
public:
    // The submission's keys of the renter's name, mobile and pick-up store.
    struct Keys {
        const char* name;
        const char* mobile;
        const char* rentStore;
    };

    // The order read back from the stand-in at its plain address: its details give the total
    // booked, split into the part paid online now and the rest paid at the store, with the pay
    // button only for an online part; its list row gives the total; the payment is signed for
    // the online part, or refused when there is none.
    static void expectAmountsAgree(const QString& baseUrl, const QString& sn, const Amount& total, const Amount& online)
    {
        SCOPED_TRACE(sn.toStdString());
        StandinClient client(baseUrl);
        VadedoOrderDetails order;
        ASSERT_EQ(order.parseReply(client.get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + sn).body), 0);
        EXPECT_EQ(order.tpInt(), total);
        EXPECT_EQ(order.ziOpFloat(), online);
        EXPECT_EQ(order.ziOpFloat() + order.ziSpFloat(), total);
        EXPECT_EQ(order.ziCpBool(), online.isPrice());
        const QJsonArray rows = client.get(QStringLiteral("/orders/v121128/OrderList.php?query=") + sn)
                                    .json()
                                    .value(QStringLiteral("data"))
                                    .toArray();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(Amount::read(rows.first().toObject().value(QStringLiteral("tp")).toVariant()), total);
        const StandinClient::Answer signing
            = client.get(QStringLiteral("/go.php?order_sn=%1&channel=www&pay_id=6&mode=1").arg(sn));
        if (!online.isPrice()) {
            EXPECT_FALSE(signing.success()) << signing.body.toStdString();
            return;
        }
        ASSERT_TRUE(signing.success()) << signing.body.toStdString();
        static const QRegularExpression fee(QStringLiteral("total_fee=\"([^\"]*)\""));
        EXPECT_EQ(Amount::read(fee.match(signing.json().value(QStringLiteral("data")).toString()).captured(1)), online);
    }

    // The order's row in the stand-in's list names the places and times it was booked with,
    // the drop-off after the pick-up: what 我的订单 shows of it.
    static void expectTripListed(const QString& baseUrl, const QString& sn, const QString& pickUpPlace,
        const QString& dropOffPlace, const QString& pickUpTime, const QString& dropOffTime)
    {
        SCOPED_TRACE(sn.toStdString());
        const QJsonArray rows = StandinClient(baseUrl)
                                    .get(QStringLiteral("/orders/v121128/OrderList.php?query=") + sn)
                                    .json()
                                    .value(QStringLiteral("data"))
                                    .toArray();
        ASSERT_EQ(rows.size(), 1);
        const QJsonObject row = rows.first().toObject();
        EXPECT_FALSE(pickUpPlace.trimmed().isEmpty());
        EXPECT_FALSE(dropOffPlace.trimmed().isEmpty());
        EXPECT_EQ(row.value(QStringLiteral("pr")).toString(), pickUpPlace);
        EXPECT_EQ(row.value(QStringLiteral("dr")).toString(), dropOffPlace);
        EXPECT_EQ(row.value(QStringLiteral("rt")).toString(), pickUpTime);
        EXPECT_EQ(row.value(QStringLiteral("ret")).toString(), dropOffTime);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
        EXPECT_LT(QDateTime::fromString(pickUpTime, format), QDateTime::fromString(dropOffTime, format));
    }

    static const VadedoOrderDetails* loaded(const OrderDetailsScreen* details, int waitMs)
    {
        const bool shown = TestSupport::waitUntil(
            [details] { return details->detaModel() && !details->detaModel()->snStr().isEmpty(); }, waitMs);
        return shown ? details->detaModel() : nullptr;
    }

    static void expectShowsBooking(const VadedoOrderDetails& order, const QUrlQuery& sent, const Keys& keys,
        const QString& rentStoreName, const Amount& total)
    {
        const auto asked
            = [&sent](const char* key) { return sent.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
        EXPECT_EQ(order.urnSrt(), asked(keys.name));
        EXPECT_EQ(order.urmSrt(), asked(keys.mobile));
        EXPECT_EQ(order.ziPnStr(), asked("pn"));
        EXPECT_EQ(order.ziEmStr(), asked("e"));
        EXPECT_EQ(order.remSrt(), asked("rm"));
        EXPECT_EQ(order.piName(), rentStoreName);
        EXPECT_NE(order.piCoordx(), QStringLiteral("0.000"));
        ASSERT_TRUE(order.tpInt().isReadable());
        EXPECT_EQ(order.tpInt(), total);
        // The status page's rows: rent, the days' insurance, handling, one-way and extras (a
        // GPS per day), which together make the total.
        int insurance = 0;
        for (const QVariant& day : order.diAry())
            insurance += day.toMap().value(QStringLiteral("i")).toInt();
        int extras = 0;
        for (const QVariant& value : order.vasAry()) {
            const QVariantMap extra = value.toMap();
            const int price = extra.value(QStringLiteral("p")).toInt();
            extras += extra.value(QStringLiteral("n")).toString() == QStringLiteral("GPS导航仪")
                ? price * order.pdsInt()
                : price;
        }
        EXPECT_GT(insurance, 0);
        EXPECT_EQ(order.trFloat() + Amount::fromYuan(insurance) + order.tsFloat() + order.dccFloat()
                + Amount::fromYuan(extras),
            order.tpInt());
    }
};
