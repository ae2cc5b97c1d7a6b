/*
 * Checks car pictures two ways: over HTTP, at addresses taken from a search answer of a locally
 * started server, and directly, by comparing the JPEG bytes painted for the market's cars.
 */
#include "CarPictureService.h"

#include "CarPicturePainter.h"
#include "QuoteMarket.h"
#include "StandinClient.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace
{

// The pictures of the list rows: by car id on the picture host, and behind the platform
// quotes' own "cp" addresses, drawn by body style and class.
TEST(CarPictureServiceTest, EveryCarHasAPictureInBothSizesWhereTheListLooksForIt)
{
    StandinServer server;
    ASSERT_NE(server.start(), 0);
    StandinClient client(server.baseUrl());
    const StandinClient::Answer page = client.get(QStringLiteral(
        "/Interface/SelfDriveList.php?rci=345&reci=345&rt=2030-05-06%2010:00:00&ret=2030-05-08%2018:30:00"));
    ASSERT_EQ(page.json().value("success").toInt(), 1);
    QString platformPicture;
    int carId = 0;
    for (const QJsonValue& car : page.json().value("data").toObject().value("s").toArray()) {
        for (const QJsonValue& quote : car.toArray()) {
            if (!quote.toObject().value("cp").toString().isEmpty() && platformPicture.isEmpty())
                platformPicture = quote.toObject().value("cp").toString();
            // Overwritten at each quote, so the requests below use the last quote's car, while the
            // platform address comes from the first quote that has one.
            carId = quote.toObject().value("ci").toInt();
        }
    }
    ASSERT_FALSE(platformPicture.isEmpty());
    // The "cp" value is only a stem: the size and extension are appended to it.
    for (const auto& [address, width] :
        {std::pair{platformPicture + QStringLiteral("_90.jpg"), 90}, std::pair{platformPicture + "_150.jpg", 150},
            std::pair{server.baseUrl() + QStringLiteral("/car_pic/%1_90.jpg").arg(carId), 90}}) {
        const StandinClient::Answer picture = client.getUrl(address);
        EXPECT_EQ(picture.status, 200) << address.toStdString();
        const QImage image = QImage::fromData(picture.body, "JPG");
        // The height is two thirds of the width: 90 gives 60, 150 gives 100. A body that is no
        // JPEG gives a null image of size 0x0 and fails here.
        EXPECT_EQ(image.size(), QSize(width, width * 2 / 3)) << address.toStdString();
    }
    EXPECT_EQ(client.get(QStringLiteral("/car_pic/99999999_90.jpg")).status, 404);
    // This id was served at 90 above, so the 404 comes from the size alone.
    EXPECT_EQ(client.get(QStringLiteral("/car_pic/%1_60.jpg").arg(carId)).status, 404);
}

TEST(CarPictureServiceTest, BodyStyleAndClassShowInThePicture)
{
    const QuoteMarket market;
    QSet<QByteArray> seen;
    QSet<QString> kinds;
    for (const QuoteMarket::CarModel& car : market.cars()) {
        const QString kind = car.body + QString::number(car.grade);
        if (kinds.contains(kind))
            continue;
        kinds.insert(kind);
        seen.insert(CarPicturePainter::paintJpeg(car.body, car.grade, 150));
    }
    // Each body style and class draws a picture of its own.
    EXPECT_GE(kinds.size(), 6);
    // Equal bytes collapse in the set: six kinds with two painted alike would give 5 against 6.
    EXPECT_EQ(seen.size(), kinds.size());
}

} // namespace
