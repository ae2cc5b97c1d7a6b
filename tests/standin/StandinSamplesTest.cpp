#include "OrderService.h"
#include "SampleReplies.h"
#include "StandinClient.h"
#include "StandinServer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace
{

// The stand-in's fixed replies against the samples the tests and fuzz seeds read.
class StandinSamplesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(server.start(), 0);
        client = std::make_unique<StandinClient>(server.baseUrl());
    }

    // The sample as the stand-in writes it: its own address put in, JSON made compact.
    QByteArray served(const QString& name, bool json) const
    {
        const QByteArray text = SampleReplies::read(name).replace("$BASE", server.baseUrl().toUtf8());
        return json ? QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact) : text;
    }

    StandinServer server;
    std::unique_ptr<StandinClient> client;
};

TEST_F(StandinSamplesTest, FixedRepliesAreTheirSamplesAsTheServiceWritesThem)
{
    struct Case {
        QString path;
        QString sample;
        bool json;
    };
    const Case cases[] = {
        {"/activity/v130423/Activity.php?bi=3", "activity/v130423/Activity.php/bi=3.json", true},
        {"/activity/v130423/Activity.php?bi=6", "activity/v130423/Activity.php/bi=6.json", true},
        {"/Interface/GetDiscount.php?id=1", "Interface/GetDiscount.php/id=1.json", false},
        {"/Interface/GetDiscount.php?id=2", "Interface/GetDiscount.php/id=2.json", false},
        {"/Interface/GetDiscount.php?id=3", "Interface/GetDiscount.php/id=3.json", false},
        {"/Interface/GetDiscount.php?id=4", "Interface/GetDiscount.php/id=4.json", false},
        {"/parners_ios.htm", "parners_ios.htm/reply.html", false},
        {"/Interface/iOS/Notice.html", "Interface/iOS/Notice.html/reply.html", false},
        {"/Interface/v120906/WeddingMainCarColor.php", "Interface/v120906/WeddingMainCarColor.php/reply.json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const StandinClient::Answer answer = client->get(c.path);
        EXPECT_EQ(answer.status, 200);
        EXPECT_FALSE(answer.body.isEmpty());
        EXPECT_EQ(answer.body, served(c.sample, c.json));
    }
    // A query that is no plain value reaches no other file.
    for (const char* query : {"bi=../bi=3", "bi=3.json", "bi="}) {
        const QJsonObject refused = client->get(QStringLiteral("/activity/v130423/Activity.php?") + query).json();
        EXPECT_EQ(refused.value(QStringLiteral("success")), QJsonValue(false)) << query;
    }
}

TEST_F(StandinSamplesTest, SampleOrdersLieTheirDaysAheadOfTodayInBeijing)
{
    struct Case {
        QString sn;
        int pickupDays;
        QString pickupTime;
        int returnDays;
        QString returnTime;
        QStringList priceDays; // days after today
        bool booked;
    };
    const QTimeZone beijing("Asia/Shanghai");
    const QDate today = QDateTime::currentDateTime().toTimeZone(beijing).date();
    const Case cases[] = {
        {OrderService::kSelfDriveOrder, 3, "10:00", 5, "10:00", {"3", "4"}, true},
        {OrderService::kChauffeurOrder, 5, "15:30", 5, "17:30", {"5"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sn.toStdString());
        const QJsonObject reply = client->get(QStringLiteral("/orders/v121128/OrderDetails.php?sn=") + c.sn).json();
        QJsonObject order = reply.value(QStringLiteral("data")).toObject();
        QJsonObject sample = QJsonDocument::fromJson(
            SampleReplies::read(QStringLiteral("orders/v121128/OrderDetails.php/sn=%1.json").arg(c.sn)))
                                 .object()
                                 .value(QStringLiteral("data"))
                                 .toObject();
        ASSERT_FALSE(sample.isEmpty());

        const QJsonObject itinerary = order.value(QStringLiteral("li")).toObject();
        const auto expectTime = [&](const QString& prefix, int days, const QString& time) {
            const QDate date = today.addDays(days);
            EXPECT_EQ(itinerary.value(prefix + "d").toString(), date.toString(Qt::ISODate));
            EXPECT_EQ(itinerary.value(prefix + "t").toString(), time);
            EXPECT_EQ(itinerary.value(prefix + "ts").toDouble(),
                QDateTime(date, QTime::fromString(time, "HH:mm"), beijing).toSecsSinceEpoch());
        };
        expectTime("p", c.pickupDays, c.pickupTime);
        expectTime("d", c.returnDays, c.returnTime);
        const QJsonArray priceDays = order.value(QStringLiteral("c"))[QStringLiteral("di")].toArray();
        ASSERT_EQ(priceDays.size(), c.priceDays.size());
        for (int i = 0; i < priceDays.size(); ++i) {
            const QDate day = today.addDays(c.priceDays.at(i).toInt());
            EXPECT_EQ(priceDays.at(i)["d"].toString(), QStringLiteral("%1月%2日").arg(day.month()).arg(day.day()));
        }
        if (c.booked) {
            EXPECT_EQ(
                order.value(QStringLiteral("at")).toString(), today.addDays(-1).toString(Qt::ISODate) + " 21:12:40");
        }

        // Nothing but the dates differs from the sample.
        for (QJsonObject* each : {&order, &sample}) {
            QJsonObject times = each->value(QStringLiteral("li")).toObject();
            for (const char* key : {"pd", "pt", "pts", "dd", "dt", "dts"})
                times.remove(QLatin1String(key));
            QJsonObject cost = each->value(QStringLiteral("c")).toObject();
            QJsonArray days = cost.value(QStringLiteral("di")).toArray();
            for (qsizetype i = 0; i < days.size(); ++i) {
                QJsonObject day = days.at(i).toObject();
                day.remove(QStringLiteral("d"));
                days.replace(i, day);
            }
            cost.insert(QStringLiteral("di"), days);
            each->insert(QStringLiteral("li"), times);
            each->insert(QStringLiteral("c"), cost);
            each->remove(QStringLiteral("at"));
        }
        EXPECT_EQ(order, sample);
    }
}

} // namespace
