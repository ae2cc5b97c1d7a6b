#include "ChauffeurOrderOptionService.h"

#include "StandinClient.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{

const QString kChauffeurOrderOptionServiceFolder = QStringLiteral("/Interface/v120906/");

class ChauffeurOrderOptionServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps gtest from running the test body, which would otherwise use a
        // null client. The base URL is read after the start, once the server is up.
        ASSERT_NE(server.start(), 0);
        client = std::make_unique<StandinClient>(server.baseUrl());
    }
    QJsonObject get(const QString& pathAndQuery)
    {
        return client->get(kChauffeurOrderOptionServiceFolder + pathAndQuery).json();
    }

    // Declared before the client and so destroyed after it: the client goes while its server still
    // exists.
    StandinServer server;
    std::unique_ptr<StandinClient> client;
};

} // namespace

TEST_F(ChauffeurOrderOptionServiceTest, DiscountsGoBySupplierAndAnUnknownQuoteIsRefused)
{
    struct Case {
        const char* quote;
        // Zero is a valid count: the quote of supplier 204 succeeds with an empty list, while an
        // unknown quote fails.
        int count;
    };
    // The quote ids of the list: type, supplier, car, city.
    const Case cases[]
        = {{"6-203-10301-310100", 3}, {"6-206-10301-310100", 2}, {"4-209-1-310100", 1}, {"8-204-1-310100", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quote);
        const QJsonObject reply = get(
            QStringLiteral("GetSourceDiscounts.php?o[i]=%1&o[s]=2&o[l]=6&o[pci]=310100").arg(QLatin1String(c.quote)));
        EXPECT_TRUE(reply.value("success").toBool());
        const QJsonArray list = reply.value("data").toArray();
        ASSERT_EQ(list.size(), c.count);
        for (const QJsonValue& discount : list) {
            for (const char* key : {"i", "o", "d"})
                EXPECT_FALSE(discount.toObject().value(QLatin1String(key)).toString().isEmpty()) << key;
            EXPECT_TRUE(discount.toObject().value("d").toString().contains(QLatin1String("<br />")));
        }
    }
    // A well-formed id with supplier 999, a text that is no id, and an empty value must all be
    // refused alike.
    for (const char* unknown : {"6-999-1-310100", "q1", ""}) {
        const QJsonObject reply = get(QStringLiteral("GetSourceDiscounts.php?o[i]=%1").arg(QLatin1String(unknown)));
        EXPECT_FALSE(reply.value("success").toBool()) << unknown;
        EXPECT_FALSE(reply.value("text").toString().isEmpty()) << unknown;
    }
}

TEST_F(ChauffeurOrderOptionServiceTest, TheConfigurationFollowsSupplierServiceAndChannel)
{
    // Keep arg() off this string: "%20" is the encoded space of the time, and arg() would take it
    // for a place marker.
    const QJsonObject daily = get(QStringLiteral("DaijiaConfig.php?pi=203&lt=4&si=2&rt=2027-01-10%2009:00"));
    ASSERT_TRUE(daily.value("success").toBool());
    const QJsonObject data = daily.value("data").toObject();
    const QJsonArray tips = data.value("tip").toArray();
    EXPECT_GE(tips.size(), 2);
    EXPECT_LE(tips.size(), 4);
    EXPECT_TRUE(tips.at(1).toString().contains(QLatin1String("[LEK]")));
    EXPECT_FALSE(data.value("warn").toArray().isEmpty());
    // The type differs by supplier and is part of the check: here "inv" is the string "6", below
    // the number 6. toString() on a number gives an empty string and toInt() on a string gives 0,
    // so the two reads can't be swapped.
    EXPECT_EQ(data.value("inv").toString(), QStringLiteral("6"));
    QStringList kinds;
    for (const QJsonValue& spare : data.value("fro").toArray())
        kinds << spare.toObject().value("t").toString();
    EXPECT_EQ(kinds, (QStringList{"chk", "num", "txt"}));
    EXPECT_FALSE(data.value("text").toString().isEmpty());

    const QJsonObject pickUp = get(QStringLiteral("DaijiaConfig.php?pi=202&lt=6&si=3"));
    const QJsonObject pickUpData = pickUp.value("data").toObject();
    // The keys must be absent, not merely hold empty arrays.
    EXPECT_FALSE(pickUpData.contains("warn"));
    EXPECT_FALSE(pickUpData.contains("fro"));
    EXPECT_EQ(pickUpData.value("inv").toInt(), 6);
    // The same "lt" as the pick-up above, but another supplier and channel, brings "fro" back.
    EXPECT_TRUE(get(QStringLiteral("DaijiaConfig.php?pi=201&lt=6&si=4")).value("data").toObject().contains("fro"));

    const QJsonObject unknown = get(QStringLiteral("DaijiaConfig.php?pi=1&lt=6&si=4"));
    EXPECT_FALSE(unknown.value("success").toBool());
    EXPECT_FALSE(unknown.value("text").toString().isEmpty());
}
