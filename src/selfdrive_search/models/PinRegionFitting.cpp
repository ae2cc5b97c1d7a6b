/*
 * Turns a list of pin positions into the centre and extent a map is asked for. fit() first finds
 * the bounding box, and a set below smallSetLimit is answered with that box in metres. A larger
 * set is split around the box's centre into higher and lower values on each axis; the means of the
 * longer lists become the centre, with a fixed span in degrees. When neither longer list is dense,
 * a second pass around those means settles the centre.
 */
#include "selfdrive_search/models/PinRegionFitting.h"

#include <QString>

namespace
{

// The two axes are split independently, so the chosen latitudes and longitudes may come from
// different points.
struct Halves {
    QList<double> latHi;
    QList<double> latLo;
    QList<double> lonHi;
    QList<double> lonLo;

    // A value equal to the centre's goes to the lower list.
    void add(const MapCoordinate& point, const MapCoordinate& around)
    {
        (point.latitude > around.latitude ? latHi : latLo).append(point.latitude);
        (point.longitude > around.longitude ? lonHi : lonLo).append(point.longitude);
    }
    // The longer list of each pair; the greater values' list on a tie.
    const QList<double>& latitudes() const { return latHi.size() >= latLo.size() ? latHi : latLo; }
    const QList<double>& longitudes() const { return lonHi.size() >= lonLo.size() ? lonHi : lonLo; }
    MapCoordinate means() const
    {
        return MapCoordinate{
            PinRegionFitting::singlePrecisionMean(latitudes()), PinRegionFitting::singlePrecisionMean(longitudes())};
    }
};

} // namespace

MapRegion PinRegionFitting::Request::region() const
{
    if (kind == Distances)
        return MapRegion::makeWithDistance(center, latitudinalMeters, longitudinalMeters);
    return MapRegion{center, span, span};
}

MapCoordinate PinRegionFitting::throughText(const MapCoordinate& point)
{
    return MapCoordinate{
        QString::asprintf("%lf", point.latitude).toDouble(), QString::asprintf("%lf", point.longitude).toDouble()};
}

double PinRegionFitting::singlePrecisionMean(const QList<double>& values)
{
    if (values.isEmpty())
        return 0;
    // Through memory, so that no step is kept wider than a float.
    volatile float sum = 0;
    for (double value : values)
        sum = sum + static_cast<float>(value);
    volatile float mean = sum / static_cast<float>(values.size());
    return mean;
}

std::optional<PinRegionFitting::Request> PinRegionFitting::fit(
    const QList<MapCoordinate>& points, const Constants& constants)
{
    if (points.isEmpty())
        return std::nullopt;
    // Each extreme starts at the opposite end of its range, so the first point already sets the
    // box.
    double maxLat = -90;
    double minLat = 90;
    double maxLon = -180;
    double minLon = 180;
    QList<MapCoordinate> read;
    read.reserve(points.size());
    for (const MapCoordinate& point : points) {
        if (point.latitude > maxLat)
            maxLat = point.latitude;
        if (point.latitude < minLat)
            minLat = point.latitude;
        if (point.longitude > maxLon)
            maxLon = point.longitude;
        if (point.longitude < minLon)
            minLon = point.longitude;
        // The box is built from the full values; only the means use the six-decimal ones.
        read.append(throughText(point));
    }
    const MapCoordinate box{(minLat + maxLat) / 2, (minLon + maxLon) / 2};

    Request request;
    // With a limit of 11, ten points take the box and eleven go on to the split.
    if (points.size() < constants.smallSetLimit) {
        request.kind = Request::Distances;
        request.center = box;
        // Height is measured along the box's eastern edge and width along its northern one; a
        // single point gives no extent on either.
        request.latitudinalMeters = MapCoordinate{maxLat, maxLon}.distanceTo(MapCoordinate{minLat, maxLon});
        request.longitudinalMeters = MapCoordinate{maxLat, maxLon}.distanceTo(MapCoordinate{maxLat, minLon});
        return request;
    }

    Halves halves;
    for (const MapCoordinate& point : read)
        halves.add(point, box);
    const MapCoordinate first = halves.means();
    request.kind = Request::Span;
    // Twenty points split 15 to 5 on one axis are dense, while 14 to 6 on both are not.
    if (halves.latitudes().size() > kDenseCount || halves.longitudes().size() > kDenseCount) {
        request.center = first;
        request.span = constants.denseSpan;
        return request;
    }
    // The second pass adds to the same lists: every point counts a second time.
    for (const MapCoordinate& point : read)
        halves.add(point, first);
    // Split around the first means, a point may now fall in the other half, so the longer lists
    // are chosen anew.
    request.center = halves.means();
    request.span = constants.sparseSpan;
    return request;
}
