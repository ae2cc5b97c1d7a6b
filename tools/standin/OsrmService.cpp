/*
 * Answers route requests in the JSON layout of an OSRM server. The path carries the profile and
 * both coordinates; route() reads them, asks the shared StreetRouter for a way, and rewrites its
 * steps as one leg of one route. Walking and driving follow the same streets and differ just in
 * speed, and so duration, and in the mode named. Refusals are built by failure().
 */
#include "OsrmService.h"

#include "StandinRequest.h"
#include "StandinServer.h"
#include "StreetRouter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace
{
// Captures: 1 is the profile, 2 and 3 are longitude and latitude of the start, 4 and 5 those of
// the end.
const QRegularExpression kRoutePath(
    QStringLiteral("^/route/v1/(driving|foot)/(-?[0-9.]+),(-?[0-9.]+);(-?[0-9.]+),(-?[0-9.]+)$"));
// Metres per second: 8.3 is about 30 km/h, and the walking speed of 1.2 about 4.3 km/h.
const double kOsrmServiceDrivingSpeed = 8.3;
const double kWalkingSpeed = 1.2;

// The status is set to 400 on the finished reply, so a refusal differs from a route in its HTTP
// status as well as in "code".
StandinReply failure(const QString& code, const QString& message)
{
    StandinReply reply = StandinReply::json({{QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
    reply.status = 400;
    return reply;
}

// GeoJSON puts longitude first, the reverse of MapCoordinate's own order; swapping them would move
// the whole route.
QJsonArray lonLat(const MapCoordinate& point)
{
    return QJsonArray{point.longitude, point.latitude};
}

QJsonObject lineString(const QList<MapCoordinate>& points)
{
    QJsonArray coordinates;
    for (const MapCoordinate& point : points)
        coordinates.append(lonLat(point));
    return {{QStringLiteral("type"), QStringLiteral("LineString")}, {QStringLiteral("coordinates"), coordinates}};
}
} // namespace

void OsrmService::registerRoutes(StandinServer& server)
{
    server.routeMatching(QStringLiteral("/route/v1"), kRoutePath,
        failure(QStringLiteral("NoRoute"), QStringLiteral("Impossible route between points")),
        [this](const StandinRequest& request) { return route(request); });
}

StandinReply OsrmService::route(const StandinRequest& request) const
{
    // The path is matched again with the pattern it was registered under, because the captures are
    // needed here.
    const QRegularExpressionMatch match = kRoutePath.match(request.path);
    const bool onFoot = match.captured(1) == QLatin1String("foot");
    const MapCoordinate from{match.captured(3).toDouble(), match.captured(2).toDouble()};
    const MapCoordinate to{match.captured(5).toDouble(), match.captured(4).toDouble()};
    // The pattern checks the form and not the range, so a latitude such as 95 gets this far.
    if (!from.isValid() || !to.isValid())
        return failure(QStringLiteral("InvalidValue"), QStringLiteral("Invalid coordinate value."));
    // Preset so that a router which gives no reason still leads to a definite answer.
    StreetRouter::Failure why = StreetRouter::Failure::NoRoute;
    const std::optional<StreetRouter::Route> found = StreetRouter::shared().route(from, to, &why);
    if (!found) {
        if (why == StreetRouter::Failure::NoSegment)
            return failure(
                QStringLiteral("NoSegment"), QStringLiteral("Could not find a matching segment for coordinate"));
        return failure(QStringLiteral("NoRoute"), QStringLiteral("Impossible route between points"));
    }
    const double speed = onFoot ? kWalkingSpeed : kOsrmServiceDrivingSpeed;
    QJsonArray steps;
    for (const StreetRouter::Step& step : found->steps) {
        QJsonObject manoeuvre{{QStringLiteral("type"), step.type}, {QStringLiteral("location"), lonLat(step.location)},
            {QStringLiteral("bearing_before"), qRound(step.bearingBefore)},
            {QStringLiteral("bearing_after"), qRound(step.bearingAfter)}};
        // The key is left out rather than sent empty when a step has no modifier.
        if (!step.modifier.isEmpty())
            manoeuvre.insert(QStringLiteral("modifier"), step.modifier);
        // Rounded to one decimal by way of tenths: 123.456 m becomes 1235 tenths and then 123.5,
        // and its driving time of 14.87 s becomes 14.9.
        steps.append(QJsonObject{{QStringLiteral("distance"), qRound(step.metres * 10) / 10.0},
            {QStringLiteral("duration"), qRound(step.metres / speed * 10) / 10.0},
            {QStringLiteral("name"), step.street}, {QStringLiteral("mode"), onFoot ? "walking" : "driving"},
            {QStringLiteral("geometry"), lineString(step.points)}, {QStringLiteral("maneuver"), manoeuvre}});
    }
    // Taken from the full length and not added up from the rounded steps, so the totals can differ
    // from the steps' sum by some tenths.
    const double metres = qRound(found->metres * 10) / 10.0;
    const double seconds = qRound(found->metres / speed * 10) / 10.0;
    const QJsonObject leg{{QStringLiteral("distance"), metres}, {QStringLiteral("duration"), seconds},
        {QStringLiteral("summary"), found->steps.value(0).street}, {QStringLiteral("steps"), steps}};
    // With two places there is a single leg, which therefore carries the same distance and
    // duration as the route.
    const QJsonObject route{{QStringLiteral("distance"), metres}, {QStringLiteral("duration"), seconds},
        {QStringLiteral("geometry"), lineString(found->points)}, {QStringLiteral("legs"), QJsonArray{leg}}};
    // These are the ends the router reports, not the coordinates asked for. last() needs a found
    // route to have at least one step.
    const QJsonArray waypoints{QJsonObject{{QStringLiteral("location"), lonLat(found->from)},
                                   {QStringLiteral("name"), found->steps.value(0).street}},
        QJsonObject{
            {QStringLiteral("location"), lonLat(found->to)}, {QStringLiteral("name"), found->steps.last().street}}};
    return StandinReply::json({{QStringLiteral("code"), QStringLiteral("Ok")},
        {QStringLiteral("routes"), QJsonArray{route}}, {QStringLiteral("waypoints"), waypoints}});
}
