/*
 * Answers geocoding and directions requests from the sample geography and the street router, in
 * JSON shaped like the Google web services. Both handlers turn their query text into WGS-84
 * points, work in WGS-84 throughout, and shift to GCJ-02 only while writing coordinates into the
 * reply. Geocoding looks one entry up by text or by nearness; directions resolves both ends, asks
 * the shared router for a route and writes it as a single leg of steps. Neither handler changes
 * any state, so requests may come in any order once the routes are registered.
 */
#include "GoogleMapService.h"

#include "MapSampleData.h"
#include "StandinRequest.h"
#include "StandinServer.h"
#include "StreetRouter.h"

#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/EncodedPolyline.h"
#include "platform/map/models/RouteStepText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace
{
// Metres per second, since metres divided by it are used as seconds: 1000 m gives about 120 s,
// shown as 2 minutes.
const double kGoogleMapServiceDrivingSpeed = 8.3;

// The list key differs by endpoint, "results" or "routes", so that a client finds an empty list
// where it expects a filled one.
StandinReply zeroResults(const char* listKey)
{
    return StandinReply::json(
        {{QStringLiteral("status"), QStringLiteral("ZERO_RESULTS")}, {QString::fromLatin1(listKey), QJsonArray()}});
}

// Takes WGS-84 only. A point already shifted to GCJ-02 would be shifted twice here.
QJsonObject latLng(const MapCoordinate& wgs)
{
    const MapCoordinate gcj = ChinaDatum::wgs84ToGcj02(wgs);
    return {{QStringLiteral("lat"), gcj.latitude}, {QStringLiteral("lng"), gcj.longitude}};
}

QJsonObject result(const MapSampleData::Entry& entry)
{
    // Keeps everything up to and including the first 市, so 北京市东城区长安街 gives 北京市. Without that
    // character indexOf returns -1 and the name comes out empty.
    const QString city = entry.address.left(entry.address.indexOf(QStringLiteral("市")) + 1);
    const QJsonArray components{
        QJsonObject{{QStringLiteral("long_name"), city}, {QStringLiteral("short_name"), city},
            {QStringLiteral("types"), QJsonArray{QStringLiteral("locality"), QStringLiteral("political")}}},
        QJsonObject{{QStringLiteral("long_name"), QStringLiteral("中国")},
            {QStringLiteral("short_name"), QStringLiteral("CN")},
            {QStringLiteral("types"), QJsonArray{QStringLiteral("country"), QStringLiteral("political")}}}};
    return {{QStringLiteral("formatted_address"), QStringLiteral("中国") + entry.address},
        {QStringLiteral("address_components"), components},
        {QStringLiteral("geometry"),
            QJsonObject{{QStringLiteral("location"), latLng(entry.pt)},
                {QStringLiteral("location_type"), QStringLiteral("ROOFTOP")}}}};
}

// A point given as "lat,lng" (GCJ-02), or a place named in words.
std::optional<MapCoordinate> wgsPoint(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    bool latitudeRead = false;
    bool longitudeRead = false;
    // Both halves must read as numbers and form a valid coordinate. Anything else, such as an
    // address with one comma in it, falls through to the lookup by name.
    if (parts.size() == 2) {
        const MapCoordinate gcj{parts.at(0).toDouble(&latitudeRead), parts.at(1).toDouble(&longitudeRead)};
        if (latitudeRead && longitudeRead && gcj.isValid())
            return ChinaDatum::gcj02ToWgs84(gcj);
    }
    if (const std::optional<MapSampleData::Entry> entry = MapSampleData::lookUp(text))
        return entry->pt;
    return std::nullopt;
}

QJsonObject measure(double value, const QString& text)
{
    return {{QStringLiteral("value"), qRound(value)}, {QStringLiteral("text"), text}};
}

// Below 1000 m the text is in whole metres, so 350.4 gives 350 米; from there on it is in
// kilometres with one decimal, so 1540 gives 1.5 公里.
QString distanceText(double metres)
{
    return metres < 1000 ? QStringLiteral("%1 米").arg(qRound(metres))
                         : QStringLiteral("%1 公里").arg(QString::number(metres / 1000, 'f', 1));
}

// Never shows less than one minute: 20 s rounds to 0 and is raised to 1.
QString durationText(double seconds)
{
    return QStringLiteral("%1 分钟").arg(std::max(1, qRound(seconds / 60)));
}

QString bold(const QString& text)
{
    return QStringLiteral("<b>") + text + QStringLiteral("</b>");
}

// A departure has no turn to describe, so it is worded from the compass bearing. The "arrive" step
// is not handled here; directions() leaves it out before calling.
QString instruction(const StreetRouter::Step& step)
{
    if (step.type == QLatin1String("depart"))
        return QStringLiteral("向%1出发，沿%2行驶")
            .arg(bold(RouteStepText::compassName(step.bearingAfter)), bold(step.street));
    RouteStepText::Manoeuvre manoeuvre;
    manoeuvre.type = step.type;
    manoeuvre.modifier = step.modifier;
    const QString turn = RouteStepText::describe(manoeuvre, false);
    return QStringLiteral("%1，进入%2").arg(bold(turn), bold(step.street));
}

QString addressNear(const MapCoordinate& wgs)
{
    // With no entry within 1500 m only the country name is given.
    const std::optional<MapSampleData::Entry> entry = MapSampleData::nearest(wgs, 1500);
    return entry ? QStringLiteral("中国") + entry->address : QStringLiteral("中国");
}
} // namespace

// The handlers capture this, so the service must live as long as the server may call them.
void GoogleMapService::registerRoutes(StandinServer& server)
{
    server.routeRefusingWith(QStringLiteral("/maps/api/geocode/json"), zeroResults("results"),
        [this](const StandinRequest& request) { return geocode(request); });
    server.routeRefusingWith(QStringLiteral("/maps/api/directions/json"), zeroResults("routes"),
        [this](const StandinRequest& request) { return directions(request); });
}

StandinReply GoogleMapService::geocode(const StandinRequest& request) const
{
    std::optional<MapSampleData::Entry> found;
    const QString latlng = request.queryValue(QStringLiteral("latlng"));
    // A "latlng" that is present decides alone: if it can't be resolved, "address" is not tried
    // and the reply is ZERO_RESULTS.
    if (!latlng.isEmpty()) {
        if (const std::optional<MapCoordinate> point = wgsPoint(latlng))
            found = MapSampleData::nearest(*point, 2000);
    } else {
        found = MapSampleData::lookUp(request.queryValue(QStringLiteral("address")));
    }
    if (!found)
        return zeroResults("results");
    return StandinReply::json(
        {{QStringLiteral("status"), QStringLiteral("OK")}, {QStringLiteral("results"), QJsonArray{result(*found)}}});
}

StandinReply GoogleMapService::directions(const StandinRequest& request) const
{
    const std::optional<MapCoordinate> from = wgsPoint(request.queryValue(QStringLiteral("origin")));
    const std::optional<MapCoordinate> to = wgsPoint(request.queryValue(QStringLiteral("destination")));
    // An end that can't be resolved gives NOT_FOUND, unlike two known ends without a route between
    // them, which give ZERO_RESULTS.
    if (!from || !to)
        return StandinReply::json(
            {{QStringLiteral("status"), QStringLiteral("NOT_FOUND")}, {QStringLiteral("routes"), QJsonArray()}});
    const std::optional<StreetRouter::Route> found = StreetRouter::shared().route(*from, *to);
    if (!found)
        return zeroResults("routes");
    QJsonArray steps;
    for (int i = 0; i < found->steps.size(); ++i) {
        const StreetRouter::Step& step = found->steps.at(i);
        if (step.type == QLatin1String("arrive"))
            continue;
        QString html = instruction(step);
        // The last step says where the destination lies, in a block of its own.
        if (i + 2 == found->steps.size())
            html += QStringLiteral("<div style=\"font-size:0.9em\">目的地在道路旁</div>");
        // The polyline must be shifted like the start and end locations, or the drawn line would
        // lie beside them.
        QList<MapCoordinate> gcj;
        for (const MapCoordinate& point : step.points)
            gcj.append(ChinaDatum::wgs84ToGcj02(point));
        // Reads the first and last point, so each step kept here must have at least one.
        steps.append(QJsonObject{{QStringLiteral("distance"), measure(step.metres, distanceText(step.metres))},
            {QStringLiteral("duration"),
                measure(step.metres / kGoogleMapServiceDrivingSpeed,
                    durationText(step.metres / kGoogleMapServiceDrivingSpeed))},
            {QStringLiteral("start_location"), latLng(step.points.first())},
            {QStringLiteral("end_location"), latLng(step.points.last())}, {QStringLiteral("html_instructions"), html},
            {QStringLiteral("polyline"), QJsonObject{{QStringLiteral("points"), EncodedPolyline::encode(gcj)}}},
            {QStringLiteral("travel_mode"), QStringLiteral("DRIVING")}});
    }
    QList<MapCoordinate> overview;
    for (const MapCoordinate& point : found->points)
        overview.append(ChinaDatum::wgs84ToGcj02(point));
    const double seconds = found->metres / kGoogleMapServiceDrivingSpeed;
    // Totals come from the unrounded route length, so they can differ slightly from the sum of the
    // steps' rounded values. The addresses are found from the points asked for, the locations from
    // the route itself.
    const QJsonObject leg{{QStringLiteral("distance"), measure(found->metres, distanceText(found->metres))},
        {QStringLiteral("duration"), measure(seconds, durationText(seconds))},
        {QStringLiteral("end_address"), addressNear(*to)}, {QStringLiteral("start_address"), addressNear(*from)},
        {QStringLiteral("start_location"), latLng(found->from)}, {QStringLiteral("end_location"), latLng(found->to)},
        {QStringLiteral("steps"), steps}};
    // value(0) yields a default step, not an out-of-range access, if the route has no steps.
    const QJsonObject route{{QStringLiteral("summary"), found->steps.value(0).street},
        {QStringLiteral("legs"), QJsonArray{leg}},
        {QStringLiteral("overview_polyline"),
            QJsonObject{{QStringLiteral("points"), EncodedPolyline::encode(overview)}}},
        {QStringLiteral("copyrights"), QStringLiteral("Map data movanta-standin")}};
    return StandinReply::json(
        {{QStringLiteral("status"), QStringLiteral("OK")}, {QStringLiteral("routes"), QJsonArray{route}}});
}
