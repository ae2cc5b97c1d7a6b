#include "selfdrive_search/models/PinRegionFitting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Request = PinRegionFitting::Request;

QList<MapCoordinate> spread(int count, double latitude = 31.2, double longitude = 121.4)
{
    QList<MapCoordinate> points;
    for (int i = 0; i < count; ++i)
        points.append({latitude + 0.01 * (i % 4), longitude + 0.013 * i});
    return points;
}

bool isSingle(double value)
{
    return static_cast<double>(static_cast<float>(value)) == value;
}
} // namespace

TEST(PinRegionFittingTest, NothingToFitAsksForNothing)
{
    EXPECT_FALSE(PinRegionFitting::fit({}, PinRegionFitting::resultMap()));
    EXPECT_FALSE(PinRegionFitting::fit({}, PinRegionFitting::storePicker()));
}

TEST(PinRegionFittingTest, OneShopGivesARegionOfNoMetresOnIt)
{
    const auto request = PinRegionFitting::fit({{39.9042, 116.4074}}, PinRegionFitting::resultMap());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, Request::Distances);
    EXPECT_EQ(request->center, MapCoordinate(39.9042, 116.4074));
    EXPECT_EQ(request->latitudinalMeters, 0);
    EXPECT_EQ(request->longitudinalMeters, 0);
}

TEST(PinRegionFittingTest, FewPinsTakeTheBoxAndMoreTakeTheHalvesEachScreenAtItsOwnLimit)
{
    const struct {
        int count;
        PinRegionFitting::Constants constants;
        Request::Kind kind;
    } cases[] = {
        {10, PinRegionFitting::resultMap(), Request::Distances},
        {11, PinRegionFitting::resultMap(), Request::Span},
        {5, PinRegionFitting::storePicker(), Request::Distances},
        {6, PinRegionFitting::storePicker(), Request::Span},
    };
    for (const auto& row : cases) {
        const auto request = PinRegionFitting::fit(spread(row.count), row.constants);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->kind, row.kind) << row.count;
    }
    // The box: its middle, and the distances along its north and east edges.
    const QList<MapCoordinate> box{{31.0, 121.0}, {31.1, 121.5}, {31.05, 121.2}};
    const auto request = PinRegionFitting::fit(box, PinRegionFitting::resultMap());
    EXPECT_DOUBLE_EQ(request->center.latitude, 31.05);
    EXPECT_DOUBLE_EQ(request->center.longitude, 121.25);
    EXPECT_NEAR(request->latitudinalMeters, 11119.5, 1);
    EXPECT_NEAR(request->longitudinalMeters, MapCoordinate(31.1, 121.5).distanceTo({31.1, 121.0}), 1e-6);
    EXPECT_NEAR(request->longitudinalMeters, 47600, 100);
}

TEST(PinRegionFittingTest, TiesTakeTheGreaterHalfAndTheSecondPassCountsTheFirstPassAgain)
{
    // Six shops on 30.0 and six on 30.25, at twelve longitudes a quarter apart from 120.0:
    // each half holds six. (Quarters add up exactly in single precision.)
    QList<MapCoordinate> points;
    for (int i = 0; i < 12; ++i)
        points.append({i % 2 == 0 ? 30.0 : 30.25, 120.0 + 0.25 * i});
    const auto request = PinRegionFitting::fit(points, PinRegionFitting::resultMap());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, Request::Span);
    EXPECT_EQ(request->span, 0.2);
    // First pass: the greater halves, 30.25 and 121.5-122.75 (mean 122.125). Second pass
    // against those: no latitude is greater than 30.25, so the lower list holds its first
    // six and all twelve again; the lower longitudes are 120.0-121.25 and 120.0-122.0.
    EXPECT_NEAR(request->center.latitude, (12 * 30.0 + 6 * 30.25) / 18, 1e-5);
    EXPECT_NEAR(request->center.longitude, (6 * 120.0 + 3.75 + 9 * 120.0 + 9) / 15, 1e-5);
    EXPECT_TRUE(isSingle(request->center.latitude));
    EXPECT_TRUE(isSingle(request->center.longitude));
}

TEST(PinRegionFittingTest, MoreThanFourteenInTheLongerHalfIsDenseAndFourteenIsNot)
{
    // Fifteen shops close together in the north-east and one far off: the dense span over
    // the fifteen.
    QList<MapCoordinate> dense;
    for (int i = 0; i < 15; ++i)
        dense.append({31.23 + 0.001 * i, 121.47 + 0.001 * i});
    dense.append({31.0, 121.0});
    auto request = PinRegionFitting::fit(dense, PinRegionFitting::resultMap());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->span, 0.06);
    EXPECT_NEAR(request->center.latitude, 31.237, 1e-5);
    EXPECT_NEAR(request->center.longitude, 121.477, 1e-5);
    request = PinRegionFitting::fit(dense, PinRegionFitting::storePicker());
    EXPECT_EQ(request->span, 0.03);

    // Fourteen in each half of both: the second pass and the sparse span.
    QList<MapCoordinate> even;
    for (int i = 0; i < 28; ++i)
        even.append({i < 14 ? 31.0 : 31.2, i % 2 == 0 ? 121.0 : 121.2});
    request = PinRegionFitting::fit(even, PinRegionFitting::resultMap());
    EXPECT_EQ(request->span, 0.2);
    request = PinRegionFitting::fit(even, PinRegionFitting::storePicker());
    EXPECT_EQ(request->span, 0.4);
}

TEST(PinRegionFittingTest, PointsAreReadBackFromSixDecimalsAndAveragedInSinglePrecision)
{
    EXPECT_EQ(PinRegionFitting::throughText({31.12345678, -0.0000004}), MapCoordinate(31.123457, -0.0));
    // Sixteen latitudes a little apart above the middle, one far below.
    QList<MapCoordinate> points;
    double sum = 0;
    for (int i = 0; i < 16; ++i) {
        const double latitude = 39.904211 + 0.000137 * i;
        points.append({latitude, 116.407394 + 0.000291 * i});
        sum += latitude;
    }
    points.append({39.5, 116.0});
    const auto request = PinRegionFitting::fit(points, PinRegionFitting::resultMap());
    ASSERT_TRUE(request);
    const double doubleMean = sum / 16;
    EXPECT_NE(request->center.latitude, doubleMean);
    EXPECT_NEAR(request->center.latitude, doubleMean, 1e-5);
    EXPECT_TRUE(isSingle(request->center.latitude));
    EXPECT_EQ(PinRegionFitting::singlePrecisionMean({1.1, 2.2, 3.3}), static_cast<double>(6.6f / 3.0f));
}
