#include "platform/map/models/MapRegion.h"

#include <cmath>
#include <numbers>

namespace
{
// Metres per degree of latitude on the mean earth.
constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180.0;
} // namespace

MapRegion MapRegion::makeWithDistance(const MapCoordinate& center, double latitudinalMeters, double longitudinalMeters)
{
    MapRegion region;
    region.center = center;
    region.latitudeDelta = latitudinalMeters / kMetresPerDegree;
    const double cosine = std::cos(center.latitude * std::numbers::pi / 180.0);
    // Near the poles a degree of longitude shrinks to nothing; the whole width is the most.
    region.longitudeDelta = cosine > 1e-6 ? std::min(360.0, longitudinalMeters / (kMetresPerDegree * cosine)) : 360.0;
    return region;
}
