#include "OverseasCarService.h"

#include "StandinClient.h"
#include "StandinServer.h"

#include <QImage>
#include <QJsonArray>
#include <QSet>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

class OverseasCarServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A return of 0 means the server did not start, and this failure keeps the test body from
        // running. The client comes last because it needs the running server's address.
        ASSERT_NE(server.start(), 0);
        server.config().setToday(QDate(2025, 9, 20));
        client = std::make_unique<StandinClient>(server.baseUrl());
    }
    // A search from Los Angeles airport; the return as given.
    StandinClient::Answer search(const QString& changes = QString())
    {
        // From 1 October 10:00 to 4 October 11:00 is three days and one hour. The extra hour
        // starts another day, so the cars must show 4 days.
        QUrlQuery query(
            QStringLiteral("region=10158&city=101&pickup=1011&dropoff_region=10158&dropoff_city=101"
                           "&from_date_0=2025-10-01&from_date_1=10:00&to_date_0=2025-10-04&to_date_1=11:00"));
        query.addQueryItem(QStringLiteral("dropoff"), QStringLiteral("Los Angeles Airport (LAX)"));
        for (const auto& [key, value] : QUrlQuery(changes).queryItems(QUrl::FullyDecoded)) {
            // Adding alone would leave two values under the same key, so the default is removed
            // first.
            query.removeQueryItem(key);
            query.addQueryItem(key, value);
        }
        return client->get(QStringLiteral("/mobile/list.php?") + query.toString(QUrl::FullyEncoded));
    }
    // Missing or mistyped parts of the reply turn into an empty array, so a refused search simply
    // counts as having no cars.
    static QJsonArray carsOf(const StandinClient::Answer& answer)
    {
        return answer.json().value("data").toObject().value("car_list_arr").toArray();
    }

    // Declared before the client, so it is destroyed after it.
    StandinServer server;
    std::unique_ptr<StandinClient> client;
};

TEST_F(OverseasCarServiceTest, ASearchListsTheCitysCarsInEveryShapeTheAppReads)
{
    const StandinClient::Answer first = search();
    ASSERT_TRUE(first.success()) << first.body.toStdString();
    const QJsonObject data = first.json().value("data").toObject();
    const QJsonArray cars = carsOf(first);
    ASSERT_GE(cars.size(), 20);
    EXPECT_EQ(data.value("car_count").toInt(), cars.size());
    QSet<QString> sites;
    // Each flag turns true once any car has that shape. They are asserted together after the loop,
    // so the list as a whole must contain every variant, while no single car needs to.
    bool textPrice = false, numberPrice = false, noGearbox = false, nullModel = false, noFuel = false, offers = false,
         noOffers = false, deposit = false, fraction = false;
    QSet<int> seats;
    for (const QJsonValue& value : cars) {
        const QJsonObject car = value.toObject();
        sites << car.value("site").toString();
        textPrice |= car.value("base_price_rmb").isString();
        numberPrice |= car.value("base_price_rmb").isDouble();
        // A missing key and a null value are different cases: the gearbox is left out entirely,
        // whereas car_model is present and null. isNull() is false for a missing key.
        noGearbox |= !car.contains("transmission");
        nullModel |= car.value("car_model").isNull();
        noFuel |= !car.contains("fuel_policy_tips");
        offers |= !car.value("special_offer_arr").toArray().isEmpty();
        noOffers |= car.value("special_offer_arr").toArray().isEmpty();
        deposit |= car.value("payment_type").toString() == QLatin1String("partpaid");
        const double day = car.value("unit_price_rmb").toDouble();
        fraction |= day != std::floor(day);
        seats << car.value("seat").toString().toInt();
        EXPECT_EQ(car.value("days").toInt(), 4);
    }
    EXPECT_EQ(sites, (QSet<QString>{"tj", "ha", "ct", "zx"}));
    EXPECT_TRUE(
        textPrice && numberPrice && noGearbox && nullModel && noFuel && offers && noOffers && deposit && fraction);
    EXPECT_TRUE(seats.contains(2) && seats.contains(9));

    // Each search has a clid of its own, kept with its query.
    const int clid = data.value("clid").toInt();
    const int next = search().json().value("data").toObject().value("clid").toInt();
    EXPECT_NE(clid, next);
    EXPECT_EQ(server.overseasCars().searchOf(clid).queryItemValue("pickup"), QStringLiteral("1011"));
    // A search number that was never given out yields an empty query.
    EXPECT_TRUE(server.overseasCars().searchOf(12345).isEmpty());
}

TEST_F(OverseasCarServiceTest, UnknownPlacesPastDaysAndFarReturnsAreRefused)
{
    struct Case {
        QString changes;
        bool success;
        int cars; // -1: any
    };
    // With today at 20 September, a pick-up on the 19th is past, and a return on 30 September
    // comes before the pick-up on 1 October. The last row succeeds with no cars, as an empty list
    // is not a refusal. Returns to another city or to region 2 are allowed, but not to region 3.
    const Case cases[] = {
        {"dropoff_city=102&dropoff=San Francisco Downtown", true, -1},
        {"pickup=9999", false, 0},
        {"pickup=1021", false, 0},
        {"dropoff=Nowhere", false, 0},
        {"dropoff_region=2&dropoff_city=201&dropoff=Vancouver Downtown", true, -1},
        {"dropoff_region=3&dropoff_city=301&dropoff=Sydney Downtown", false, 0},
        {"from_date_0=2025-09-19", false, 0},
        {"to_date_0=2025-09-30", false, 0},
        {"region=10&city=1003&pickup=10031&dropoff_region=10&dropoff_city=1003&dropoff=Sapporo Airport (CTS)", true, 0},
    };
    for (const Case& c : cases) {
        const StandinClient::Answer answer = search(c.changes);
        EXPECT_EQ(answer.success(), c.success) << c.changes.toStdString();
        // For -1 the exact number does not matter, but there must be at least one car.
        if (c.cars >= 0)
            EXPECT_EQ(carsOf(answer).size(), c.cars) << c.changes.toStdString();
        else
            EXPECT_FALSE(carsOf(answer).isEmpty()) << c.changes.toStdString();
    }
}

TEST_F(OverseasCarServiceTest, CarPicturesAndLogosAreDrawn)
{
    // The file names come from a listed car, so the test also proves that the list's links lead to
    // pictures.
    const QJsonObject car = carsOf(search()).first().toObject();
    const StandinClient::Answer picture
        = client->get(QStringLiteral("/upimg/small/") + car.value("car_image_local").toString());
    EXPECT_EQ(picture.status, 200);
    // Data that cannot be decoded as JPG gives a null image of width 0, so the width checks the
    // format too.
    EXPECT_EQ(QImage::fromData(picture.body, "JPG").width(), 90);
    const StandinClient::Answer logo
        = client->get(QStringLiteral("/upimg/big/") + car.value("supplier_image_local").toString());
    EXPECT_EQ(logo.status, 200);
    EXPECT_EQ(QImage::fromData(logo.body, "PNG").size(), QSize(120, 40));
    for (const char* missing : {"/upimg/big/xx.png", "/upimg/small/4_1.jpg", "/upimg/small/3_1.png"})
        EXPECT_EQ(client->get(QString::fromLatin1(missing)).status, 404) << missing;
}

TEST_F(OverseasCarServiceTest, TheSwitchesApplyToTheList)
{
    // The two switches fail differently: a refused path still answers, without success, while a
    // failing one shows up as a network error.
    server.config().addRefuse(QStringLiteral("/mobile/list.php"));
    EXPECT_FALSE(search().success());
    server.config().apply(QUrlQuery(QStringLiteral("refuse=&fail=/mobile/list.php")));
    EXPECT_NE(search().error, QNetworkReply::NoError);
}

} // namespace
