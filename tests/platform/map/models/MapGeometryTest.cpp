/*
 * Checks map geometry against fixed numbers: the projection between coordinates and pixels, the
 * tile ranges cut from it, the spans of regions, and the shift between WGS-84 and GCJ-02. The
 * projection and datum tests feed the forward result to the inverse and compare it with the input.
 * The forward datum shift is also held against a fixture, so that an error cancelled by the
 * inverse still shows. The tests share no state and need no order.
 */
#include "TestPaths.h"

#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/MapProjection.h"
#include "platform/map/models/MapRegion.h"

#include <QFile>
#include <QRectF>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(MapProjectionTest, PointsAndTilesAtZoomAndLatitudeBounds)
{
    // The world is 256 * 2^zoom pixels on a side, with its origin at the north-west. At zoom 1
    // that is 512, so longitude 180 lands on x = 512; at zoom 1.5, longitude 90 lies (90 + 180) /
    // 360 = 0.75 of the way across.
    const struct {
        const char* name;
        MapCoordinate coordinate;
        double zoom;
        QPointF point;
    } cases[] = {
        {"centre of the world", {0, 0}, 0, {128, 128}},
        {"date line west", {0, -180}, 1, {0, 256}},
        {"date line east", {0, 180}, 1, {512, 256}},
        {"top of the projection", {MapProjection::kMaxLatitude, 0}, 2, {512, 0}},
        {"beyond the top is held at it", {89.9, 0}, 2, {512, 0}},
        {"beyond the bottom is held at it", {-89.9, 0}, 2, {512, 1024}},
        {"a fractional zoom scales between levels", {0, 90}, 1.5,
            {256 * std::exp2(1.5) * 0.75, 256 * std::exp2(1.5) / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF point = MapProjection::pointForCoordinate(c.coordinate, c.zoom);
        EXPECT_NEAR(point.x(), c.point.x(), 1e-6);
        EXPECT_NEAR(point.y(), c.point.y(), 1e-6);
        // The inverse must keep the side of the date line: x = 512 at zoom 1 reads as 180, not
        // -180. Latitude is compared after clamping, since 89.9 can't come back.
        const MapCoordinate back = MapProjection::coordinateForPoint(point, c.zoom);
        EXPECT_NEAR(back.longitude, c.coordinate.longitude, 1e-9);
        EXPECT_NEAR(back.latitude, MapProjection::clampLatitude(c.coordinate.latitude), 1e-9);
    }
    // A point held outside the world's height reads as its edge.
    EXPECT_NEAR(MapProjection::coordinateForPoint({0, -50}, 0).latitude, MapProjection::kMaxLatitude, 1e-9);

    // Shanghai at zoom 15 lies in the tile the XYZ scheme gives it.
    const QPointF shanghai = MapProjection::pointForCoordinate({31.2304, 121.4737}, 15);
    // (121.4737 + 180) / 360 * 2^15 is about 27440.8, cut to column 27440.
    EXPECT_EQ(int(shanghai.x() / 256), 27440);
    EXPECT_EQ(int(shanghai.y() / 256), 13389);
}

TEST(MapProjectionTest, TileRangesAreCutToTheWorldAndColumnsWrap)
{
    // A right or bottom edge exactly on a tile boundary doesn't pull in the next tile.
    EXPECT_EQ(MapProjection::tilesCovering(QRectF(0, 0, 256, 256), 0), QRect(0, 0, 1, 1));
    // QRect built from two points has inclusive corners. Here x runs from 100 to 400, touching
    // columns 0 and 1.
    EXPECT_EQ(MapProjection::tilesCovering(QRectF(100, 100, 300, 100), 1), QRect(QPoint(0, 0), QPoint(1, 0)));
    // Rows stop at the world's edges; columns may run past them and fold back.
    EXPECT_EQ(MapProjection::tilesCovering(QRectF(-300, -300, 400, 700), 1), QRect(QPoint(-2, 0), QPoint(0, 1)));
    // Zoom 1 is 512 pixels high, so nothing is left of a rectangle that starts at y = 600.
    EXPECT_TRUE(MapProjection::tilesCovering(QRectF(0, 600, 10, 10), 1).isNull());
    // Zoom 3 has 2^3 = 8 columns, so -1 folds to 7 and 8 to 0.
    EXPECT_EQ(MapProjection::wrapTileX(-1, 3), 7);
    EXPECT_EQ(MapProjection::wrapTileX(8, 3), 0);
    EXPECT_EQ(MapProjection::wrapTileX(5, 3), 5);
    EXPECT_DOUBLE_EQ(MapProjection::wrapLongitude(190), -170);
    // The date line folds to -180, not 180.
    EXPECT_DOUBLE_EQ(MapProjection::wrapLongitude(-540), -180);
}

TEST(MapRegionTest, SpansFollowTheDistancesAndTheLatitude)
{
    // One degree of a great circle is about 111195 metres on a sphere of radius 6371 km.
    const MapRegion equator = MapRegion::makeWithDistance({0, 0}, 111195, 111195);
    EXPECT_NEAR(equator.latitudeDelta, 1.0, 1e-3);
    EXPECT_NEAR(equator.longitudeDelta, 1.0, 1e-3);
    const MapRegion north = MapRegion::makeWithDistance({60, 10}, 1000, 1000);
    // A degree of longitude shrinks with cos(latitude), which is 0.5 at 60 degrees, so the same
    // distance spans twice the degrees.
    EXPECT_NEAR(north.longitudeDelta, 2 * north.latitudeDelta, 1e-6);
    // At the pole the cosine falls to zero; the span must stop at the full circle instead of
    // growing without bound.
    EXPECT_DOUBLE_EQ(MapRegion::makeWithDistance({90, 0}, 1000, 1000).longitudeDelta, 360);
}

// The forward offsets against values worked out separately from the published formula
// (tools/gcj02_offsets.py, kept in the fixtures).
TEST(ChinaDatumTest, ForwardOffsetMatchesThePublishedFormulaInTheSixCities)
{
    QFile file(QStringLiteral(MOVANTA_TEST_FIXTURE_DIR "/map/gcj02_offsets.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream lines(&file);
    lines.readLine();
    int checked = 0;
    QSet<QString> cities;
    while (!lines.atEnd()) {
        const QStringList fields = lines.readLine().split(QLatin1Char(','));
        // Columns are the city, the WGS-84 latitude and longitude, then the expected GCJ-02 pair.
        // Other rows are skipped silently, which is why the totals are checked after the loop.
        if (fields.size() != 5)
            continue;
        SCOPED_TRACE(fields.join(QLatin1Char(',')).toStdString());
        const MapCoordinate wgs{fields[1].toDouble(), fields[2].toDouble()};
        ASSERT_TRUE(ChinaDatum::isInMainland(wgs));
        const MapCoordinate gcj = ChinaDatum::wgs84ToGcj02(wgs);
        EXPECT_NEAR(gcj.latitude, fields[3].toDouble(), 1e-8);
        EXPECT_NEAR(gcj.longitude, fields[4].toDouble(), 1e-8);
        cities.insert(fields[0]);
        ++checked;
    }
    EXPECT_EQ(checked, 12);
    EXPECT_EQ(cities.size(), 6);
}

TEST(ChinaDatumTest, RoundTripsStayWithinAMetreOverTheMainland)
{
    int inside = 0;
    double worst = 0;
    for (double latitude = 18.5; latitude <= 53.0; latitude += 0.5) {
        for (double longitude = 74.0; longitude <= 134.5; longitude += 0.5) {
            const MapCoordinate wgs{latitude, longitude};
            const MapCoordinate back = ChinaDatum::gcj02ToWgs84(ChinaDatum::wgs84ToGcj02(wgs));
            // Outside the mainland the forward shift must return its input exactly, so the
            // comparison has no tolerance and the point stays out of the error figure.
            if (!ChinaDatum::isInMainland(wgs)) {
                EXPECT_EQ(ChinaDatum::wgs84ToGcj02(wgs), wgs) << latitude << "," << longitude;
                continue;
            }
            ++inside;
            worst = std::max(worst, wgs.distanceTo(back));
        }
    }
    // Without this count, a mainland test that rejected the whole grid would leave worst at 0 and
    // pass.
    EXPECT_GT(inside, 1500);
    EXPECT_LT(worst, 1.0);
}

TEST(ChinaDatumTest, OnlyTheMainlandIsTurned)
{
    // Shenzhen and Hong Kong differ by only about 0.22 degrees of latitude, so the pair tests the
    // border closely.
    const struct {
        const char* name;
        MapCoordinate point;
        bool mainland;
    } cases[] = {
        {"北京", {39.9042, 116.4074}, true},
        {"上海", {31.2304, 121.4737}, true},
        {"深圳福田", {22.5431, 114.0579}, true},
        {"乌鲁木齐", {43.8256, 87.6168}, true},
        {"拉萨", {29.6500, 91.1000}, true},
        {"哈尔滨", {45.8038, 126.5349}, true},
        {"海口", {20.0440, 110.1999}, true},
        {"香港九龙", {22.3193, 114.1694}, false},
        {"澳门", {22.1987, 113.5439}, false},
        {"台北", {25.0330, 121.5654}, false},
        {"首尔", {37.5665, 126.9780}, false},
        {"东京", {35.6762, 139.6503}, false},
        {"乌兰巴托", {47.8864, 106.9057}, false},
        {"河内", {21.0278, 105.8342}, false},
        {"纽约", {40.7128, -74.0060}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChinaDatum::isInMainland(c.point), c.mainland);
        const MapCoordinate turned = ChinaDatum::wgs84ToGcj02(c.point);
        if (c.mainland)
            EXPECT_GT(c.point.distanceTo(turned), 50);
        else
            EXPECT_EQ(turned, c.point);
        // The inverse must move a point exactly when the forward shift does.
        EXPECT_EQ(c.mainland, !(ChinaDatum::gcj02ToWgs84(c.point) == c.point));
    }
}

} // namespace
