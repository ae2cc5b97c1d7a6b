/*
 * Checks that encoded polylines decode to the expected coordinates and that malformed text yields
 * at most one point.
 */
#include "places/maps/MapRoutesView.h"

#include <gtest/gtest.h>

namespace
{

TEST(MapRoutesViewTest, PolylinesDecodeAsDeliveredInSinglePrecision)
{
    const QList<MapCoordinate> points = MapRoutesView::decodePolyLine(QStringLiteral("_p~iF~ps|U_ulLnnqC_mqNvxq`@"));
    ASSERT_EQ(points.size(), 3);
    EXPECT_DOUBLE_EQ(points[0].latitude, static_cast<float>(38.5));
    EXPECT_DOUBLE_EQ(points[0].longitude, static_cast<float>(-120.2));
    EXPECT_DOUBLE_EQ(points[1].latitude, static_cast<float>(40.7));
    EXPECT_DOUBLE_EQ(points[1].longitude, static_cast<float>(-120.95));
    EXPECT_DOUBLE_EQ(points[2].latitude, static_cast<float>(43.252));
    EXPECT_DOUBLE_EQ(points[2].longitude, static_cast<float>(-126.453));
    // The lone "_" has its continuation bit set (95 - 63 = 32), the backslash ends after a
    // latitude, and the last text breaks off inside its second longitude.
    for (const char* text : {"", "_", "\\", "_p~iF~ps|U_ulLnnq"})
        EXPECT_LE(MapRoutesView::decodePolyLine(QString::fromLatin1(text)).size(), 1) << text;
}

} // namespace
