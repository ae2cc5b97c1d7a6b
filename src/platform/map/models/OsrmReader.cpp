/*
 * Turns a routing reply into a plan with one route: its line, length, steps and two ends.
 * parseRoute looks at the reply's code first, then takes the line from readGeometry and the steps
 * from readStep. A bad line makes the whole reply unreadable, while a bad step is merely dropped.
 * The result is written only once the checks have passed, and the names its two nodes already hold
 * are carried over, so they must be set before the call.
 */
#include "platform/map/models/OsrmReader.h"

#include "platform/map/models/EncodedPolyline.h"
#include "platform/map/models/MapReply.h"
#include "platform/map/models/RouteStepText.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace
{
// A string is taken as an encoded polyline, anything else as an object with coordinates. One bad
// pair rejects the whole line, as skipping it would silently join its neighbours. An empty array
// passes here and is refused by parseRoute.
std::optional<QList<MapCoordinate>> readGeometry(const QJsonValue& geometry)
{
    if (geometry.isString())
        return EncodedPolyline::decode(geometry.toString());
    const QJsonValue coordinates = geometry.toObject().value(QStringLiteral("coordinates"));
    if (!coordinates.isArray())
        return std::nullopt;
    QList<MapCoordinate> points;
    for (const QJsonValue& pair : coordinates.toArray()) {
        const std::optional<MapCoordinate> point = OsrmReader::lonLat(pair);
        if (!point)
            return std::nullopt;
        points.append(*point);
    }
    return points;
}

// A step lacking its manoeuvre or its place is left out; the rest of the route stands.
std::optional<MapRouteStep> readStep(const QJsonObject& step, bool onFoot)
{
    const QJsonObject manoeuvre = step.value(QStringLiteral("maneuver")).toObject();
    const std::optional<MapCoordinate> location = OsrmReader::lonLat(manoeuvre.value(QStringLiteral("location")));
    const QString type = manoeuvre.value(QStringLiteral("type")).toString();
    if (!location || type.isEmpty())
        return std::nullopt;
    RouteStepText::Manoeuvre description;
    description.type = type;
    description.modifier = manoeuvre.value(QStringLiteral("modifier")).toString();
    description.street = step.value(QStringLiteral("name")).toString();
    // Rounded to the nearest metre, so 12.6 gives 13 where the cast alone would give 12; a missing
    // distance counts as 0.
    description.metres
        = static_cast<int>(std::lround(MapReply::number(step.value(QStringLiteral("distance"))).value_or(0)));
    // A missing bearing reads as 0, and that same value feeds both the text and the direction
    // below.
    description.bearingAfter = MapReply::number(manoeuvre.value(QStringLiteral("bearing_after"))).value_or(0);
    description.exit = manoeuvre.value(QStringLiteral("exit")).toInt();
    MapRouteStep result;
    result.pt = *location;
    result.content = RouteStepText::describe(description, onFoot);
    result.direction = RouteStepText::directionFromBearing(description.bearingAfter);
    return result;
}
} // namespace

// The pair comes longitude first but MapCoordinate is built latitude first, so [116.4, 39.9]
// becomes {39.9, 116.4}. A value that is no array turns into an empty one and fails the size test;
// elements after the second are ignored.
std::optional<MapCoordinate> OsrmReader::lonLat(const QJsonValue& value)
{
    const QJsonArray pair = value.toArray();
    if (pair.size() < 2)
        return std::nullopt;
    const std::optional<double> longitude = MapReply::number(pair.at(0));
    const std::optional<double> latitude = MapReply::number(pair.at(1));
    if (!longitude || !latitude)
        return std::nullopt;
    const MapCoordinate point{*latitude, *longitude};
    if (!point.isValid())
        return std::nullopt;
    return point;
}

int OsrmReader::parseRoute(const QByteArray& body, bool onFoot, MapRouteResult& result)
{
    const std::optional<QJsonDocument> document = MapReply::decode(body);
    if (!document || !document->isObject())
        return MapReply::Unreadable;
    const QJsonObject reply = document->object();
    const QString code = reply.value(QStringLiteral("code")).toString();
    // Must come before the test for "Ok", which would turn these answers into Unreadable.
    if (code == QLatin1String("NoRoute") || code == QLatin1String("NoSegment"))
        return MapReply::NotFound;
    if (code != QLatin1String("Ok"))
        return MapReply::Unreadable;
    const QJsonArray routes = reply.value(QStringLiteral("routes")).toArray();
    if (routes.isEmpty())
        return MapReply::NotFound;
    const QJsonObject first = routes.first().toObject();
    const std::optional<QList<MapCoordinate>> points = readGeometry(first.value(QStringLiteral("geometry")));
    // The taking of first() and last() further down relies on at least one point.
    if (!points || points->isEmpty())
        return MapReply::Unreadable;

    MapRoute route;
    route.type = onFoot ? MapRoute::Walk : MapRoute::Drive;
    route.pointSeries.append(*points);
    route.distance
        = static_cast<int>(std::lround(MapReply::number(first.value(QStringLiteral("distance"))).value_or(0)));
    // The steps of successive legs run on in one list. Missing legs or steps read as empty arrays,
    // so the route then stands without steps.
    for (const QJsonValue& leg : first.value(QStringLiteral("legs")).toArray()) {
        for (const QJsonValue& step : leg.toObject().value(QStringLiteral("steps")).toArray()) {
            if (const std::optional<MapRouteStep> read = readStep(step.toObject(), onFoot))
                route.steps.append(*read);
        }
    }

    MapRoutePlan plan;
    plan.distance = route.distance;
    plan.startPt = points->first();
    plan.endPt = points->last();
    // The ends as the server placed them on the road, else the line's own ends.
    const QJsonArray waypoints = reply.value(QStringLiteral("waypoints")).toArray();
    if (waypoints.size() >= 2) {
        const QJsonObject from = waypoints.first().toObject();
        const QJsonObject to = waypoints.last().toObject();
        // Each end falls back on its own, so one unreadable location does not spoil the other.
        plan.startPt = lonLat(from.value(QStringLiteral("location"))).value_or(plan.startPt);
        plan.endPt = lonLat(to.value(QStringLiteral("location"))).value_or(plan.endPt);
    }
    plan.routes.append(route);
    result.startNode = MapPlanNode::at(plan.startPt, result.startNode.name);
    result.endNode = MapPlanNode::at(plan.endPt, result.endNode.name);
    // Replaces plans left from an earlier reading instead of adding to them.
    result.plans = {plan};
    return MapReply::Ok;
}
