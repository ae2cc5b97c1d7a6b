/*
 * Converts coordinates between WGS-84 and GCJ-02, leaving points outside a hand-drawn outline as
 * they are. The forward way tests the point against the outline, then adds an offset computed from
 * two series in metres that are scaled to degrees. The inverse has no closed form here, so it
 * repeats the same offset computation until the guess maps back to the input, and tests the
 * outline last. Both directions test the WGS-84 point, which keeps them consistent at the border.
 * Nothing is stored between calls.
 */
#include "platform/map/models/ChinaDatum.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace
{
using std::numbers::pi;

// Krasovsky 1940, on which the offset is defined.
constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;

// A coarse outline of the mainland (longitude, latitude), clockwise from the north. It keeps
// the neighbours, Taiwan, Hong Kong and Macau out; it follows the coast loosely at sea.
constexpr double kOutline[][2] = {
    {121.2, 53.6},
    {123.5, 53.6},
    {126.0, 52.8},
    {127.6, 50.2},
    {130.8, 48.9},
    {132.6, 47.8},
    {134.8, 48.4},
    {133.1, 45.1},
    {131.9, 45.3},
    {131.0, 44.8},
    {131.3, 43.2},
    {130.6, 42.4},
    {129.7, 42.4},
    {128.1, 41.9},
    {126.6, 41.7},
    {125.3, 40.6},
    {124.3, 39.85},
    {121.1, 38.6},
    {122.9, 37.4},
    {123.0, 31.0},
    {122.9, 29.5},
    {121.9, 28.0},
    {120.6, 26.6},
    {120.0, 25.7},
    {119.6, 25.0},
    {118.5, 24.55},
    {118.0, 24.2},
    {117.5, 23.3},
    {115.5, 22.6},
    {114.6, 22.65},
    {114.23, 22.56},
    {114.12, 22.535},
    {114.05, 22.51},
    {113.93, 22.51},
    {113.82, 22.40},
    {113.62, 22.23},
    {113.53, 22.22},
    {113.50, 22.05},
    {113.2, 21.85},
    {112.0, 21.6},
    {110.9, 21.3},
    {111.2, 20.0},
    {111.1, 19.6},
    {110.5, 18.5},
    {109.5, 18.1},
    {108.6, 18.4},
    {108.6, 19.2},
    {109.4, 20.0},
    {109.6, 20.4},
    {109.7, 21.4},
    {108.0, 21.5},
    {106.7, 22.0},
    {105.8, 22.9},
    {103.95, 22.5},
    {102.4, 22.5},
    {101.7, 22.4},
    {101.75, 21.14},
    {101.2, 21.4},
    {100.2, 21.5},
    {99.9, 22.0},
    {99.2, 22.1},
    {99.5, 23.0},
    {98.9, 23.2},
    {98.7, 24.1},
    {97.7, 23.9},
    {97.5, 24.8},
    {97.7, 25.5},
    {98.3, 25.9},
    {98.7, 26.7},
    {98.7, 27.6},
    {98.1, 28.2},
    {97.3, 28.2},
    {96.1, 29.4},
    {94.6, 29.2},
    {93.2, 28.2},
    {91.6, 27.9},
    {90.3, 28.2},
    {89.5, 28.0},
    {88.9, 27.3},
    {88.1, 27.9},
    {86.0, 28.0},
    {85.1, 28.4},
    {83.3, 29.3},
    {82.0, 30.3},
    {81.1, 30.0},
    {79.3, 31.1},
    {78.8, 31.9},
    {78.4, 32.6},
    {79.4, 33.0},
    {78.8, 34.3},
    {77.8, 35.5},
    {76.2, 35.8},
    {75.3, 36.9},
    {74.6, 37.1},
    {74.9, 37.9},
    {73.6, 39.4},
    {73.8, 39.8},
    {74.9, 40.5},
    {76.6, 40.4},
    {78.3, 41.2},
    {80.2, 42.1},
    {80.3, 42.9},
    {80.8, 43.2},
    {80.2, 44.8},
    {82.5, 45.2},
    {82.3, 46.2},
    {83.0, 47.2},
    {85.6, 47.1},
    {85.7, 48.4},
    {87.3, 49.2},
    {88.1, 48.5},
    {90.0, 47.9},
    {91.0, 46.6},
    {90.9, 45.3},
    {93.5, 44.9},
    {95.3, 44.3},
    {96.4, 42.7},
    {100.8, 42.7},
    {104.9, 41.6},
    {107.4, 42.5},
    {110.4, 42.8},
    {111.9, 43.7},
    {111.6, 44.4},
    {113.6, 44.8},
    {116.7, 46.4},
    {119.9, 46.7},
    {119.7, 47.2},
    {117.8, 47.7},
    {115.6, 47.8},
    {117.4, 49.6},
    {119.9, 50.3},
    {120.8, 51.9},
};

// Northward shift in metres for x degrees east of 105 and y degrees north of 35. The fabs keeps
// the square root defined west of 105, where x is negative.
double latitudeTerm(double x, double y)
{
    double term = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x));
    term += (20.0 * std::sin(6.0 * x * pi) + 20.0 * std::sin(2.0 * x * pi)) * 2.0 / 3.0;
    term += (20.0 * std::sin(y * pi) + 40.0 * std::sin(y / 3.0 * pi)) * 2.0 / 3.0;
    term += (160.0 * std::sin(y / 12.0 * pi) + 320.0 * std::sin(y * pi / 30.0)) * 2.0 / 3.0;
    return term;
}

// Eastward counterpart, also in metres. At x = y = 0 every sine vanishes, leaving 300 here and
// -100 in latitudeTerm.
double longitudeTerm(double x, double y)
{
    double term = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x));
    term += (20.0 * std::sin(6.0 * x * pi) + 20.0 * std::sin(2.0 * x * pi)) * 2.0 / 3.0;
    term += (20.0 * std::sin(x * pi) + 40.0 * std::sin(x / 3.0 * pi)) * 2.0 / 3.0;
    term += (150.0 * std::sin(x / 12.0 * pi) + 300.0 * std::sin(x / 30.0 * pi)) * 2.0 / 3.0;
    return term;
}
} // namespace

bool ChinaDatum::isInMainland(const MapCoordinate& coordinate)
{
    // Ray casting towards the east.
    const double x = coordinate.longitude;
    const double y = coordinate.latitude;
    bool inside = false;
    const int count = static_cast<int>(std::size(kOutline));
    // Starting j at the last vertex covers the closing edge, so the outline need not repeat its
    // first point.
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const double xi = kOutline[i][0], yi = kOutline[i][1];
        const double xj = kOutline[j][0], yj = kOutline[j][1];
        // The first test is true only when the edge's ends lie on different sides of y, so
        // horizontal edges are skipped and the division cannot be by zero. Its strict comparison
        // also counts a vertex level with the point consistently for both its edges. For longitude
        // 105, latitude 30, the edge from (123.0, 31.0) to (122.9, 29.5) crosses at about 122.93,
        // east of the point, and flips the result.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

MapCoordinate ChinaDatum::offsetAt(const MapCoordinate& wgs)
{
    const double x = wgs.longitude - 105.0;
    const double y = wgs.latitude - 35.0;
    const double radians = wgs.latitude / 180.0 * pi;
    const double sine = std::sin(radians);
    const double magic = 1 - kEccentricitySquared * sine * sine;
    const double root = std::sqrt(magic);
    MapCoordinate offset;
    // Metres become degrees through the ellipsoid's radius along the meridian; longitude uses the
    // radius of the parallel, which shrinks with the cosine of the latitude. At 35 north, 105
    // east, -100 m gives about -0.0009 degrees and 300 m about 0.0033.
    offset.latitude
        = latitudeTerm(x, y) * 180.0 / ((kSemiMajorAxis * (1 - kEccentricitySquared)) / (magic * root) * pi);
    offset.longitude = longitudeTerm(x, y) * 180.0 / (kSemiMajorAxis / root * std::cos(radians) * pi);
    return offset;
}

MapCoordinate ChinaDatum::wgs84ToGcj02(const MapCoordinate& wgs)
{
    if (!isInMainland(wgs))
        return wgs;
    const MapCoordinate offset = offsetAt(wgs);
    return {wgs.latitude + offset.latitude, wgs.longitude + offset.longitude};
}

MapCoordinate ChinaDatum::gcj02ToWgs84(const MapCoordinate& gcj)
{
    if (!gcj.isValid())
        return gcj;
    // The offset changes slowly, so a few rounds of "move back by the error" converge.
    MapCoordinate wgs = gcj;
    for (int round = 0; round < 10; ++round) {
        // Takes the offset without the outline test, since a jump to zero at the border could keep
        // the rounds from settling. In the first round the error is the whole offset.
        const MapCoordinate offset = offsetAt(wgs);
        const double errorLatitude = wgs.latitude + offset.latitude - gcj.latitude;
        const double errorLongitude = wgs.longitude + offset.longitude - gcj.longitude;
        wgs.latitude -= errorLatitude;
        wgs.longitude -= errorLongitude;
        // Checked after the correction, so the last error is applied too; 1e-10 degrees is about a
        // hundredth of a millimetre on the ground.
        if (std::fabs(errorLatitude) < 1e-10 && std::fabs(errorLongitude) < 1e-10)
            break;
    }
    // Near the outline the point turned and the point it came from may lie on either side; what
    // counts is whether the point it came from was turned at all.
    return isInMainland(wgs) ? wgs : gcj;
}
