/*
 * Turns the itineraries of a transit reply into plans. parsePlan checks the reply and passes each
 * itinerary to readItinerary, which goes through the legs in order, gathers neighbouring walking
 * legs into one walk and closes that walk when a ride begins. A plan with n lines therefore has n
 * + 1 routes, and routes[i] leads to lines[i]. An itinerary that cannot be read is dropped while
 * the others stand, and the caller's list is replaced only on Ok.
 */
#include "platform/map/models/OtpReader.h"

#include "platform/map/models/EncodedPolyline.h"
#include "platform/map/models/MapReply.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace
{
// The point is required but the name is not: a missing name reads as an empty string.
std::optional<MapPlanNode> readPlace(const QJsonValue& value)
{
    const QJsonObject place = value.toObject();
    const std::optional<double> latitude = MapReply::number(place.value(QStringLiteral("lat")));
    const std::optional<double> longitude = MapReply::number(place.value(QStringLiteral("lon")));
    if (!latitude || !longitude)
        return std::nullopt;
    const MapCoordinate point{*latitude, *longitude};
    if (!point.isValid())
        return std::nullopt;
    return MapPlanNode::at(point, place.value(QStringLiteral("name")).toString());
}

// Each leg is rounded by itself, and the plan's total and the walks both add these rounded values,
// so they agree with each other. Two legs of 10.4 m count as 20, not 21.
int metresOf(const QJsonObject& leg)
{
    return static_cast<int>(std::lround(MapReply::number(leg.value(QStringLiteral("distance"))).value_or(0)));
}

QList<MapCoordinate> geometryOf(const QJsonObject& leg)
{
    return EncodedPolyline::decode(
        leg.value(QStringLiteral("legGeometry")).toObject().value(QStringLiteral("points")).toString());
}

// Empty text is refused first, since the loop would let it through and lineTitle would then build
// a title without a number.
bool isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// "71路" for a bus, "地铁2号线" for a rail line, else the line's long name.
QString lineTitle(const QJsonObject& leg, bool rail)
{
    const QString shortName = leg.value(QStringLiteral("routeShortName")).toString().trimmed();
    const QString longName = leg.value(QStringLiteral("routeLongName")).toString().trimmed();
    if (rail) {
        // A long name that already contains "线" wins over the number. Otherwise a short name such
        // as "2" is built into a title, while "S1" is not all digits and falls through to be used
        // as it stands.
        if (longName.contains(QStringLiteral("线")))
            return longName;
        if (isDigits(shortName))
            return QStringLiteral("地铁%1号线").arg(shortName);
    } else if (isDigits(shortName)) {
        return shortName + QStringLiteral("路");
    }
    if (!shortName.isEmpty())
        return shortName;
    return longName.isEmpty() ? leg.value(QStringLiteral("route")).toString() : longName;
}

// Counts the stops ridden, the one for getting off included. Indexes 3 and 7 give 4, and so does
// the fallback, with three stops in between plus one. Missing, equal or falling indexes take the
// fallback, which gives at least 1.
int stopsPassed(const QJsonObject& leg)
{
    const QJsonObject from = leg.value(QStringLiteral("from")).toObject();
    const QJsonObject to = leg.value(QStringLiteral("to")).toObject();
    const std::optional<double> first = MapReply::number(from.value(QStringLiteral("stopIndex")));
    const std::optional<double> last = MapReply::number(to.value(QStringLiteral("stopIndex")));
    if (first && last && *last > *first)
        return static_cast<int>(*last - *first);
    return static_cast<int>(leg.value(QStringLiteral("intermediateStops")).toArray().size()) + 1;
}

// The walk before a ride, or after the last one; the tip names where it starts.
MapRoute walkFrom(const QString& stop, int metres, const QList<MapCoordinate>& points)
{
    MapRoute route;
    route.type = MapRoute::WalkBetweenStops;
    route.distance = metres;
    if (!points.isEmpty())
        route.pointSeries.append(points);
    // With a stop X and 120 metres the tip is "在X站下车,步行120米". Without metres the part after the
    // comma goes, and without a stop, as before the first ride, only the walking part is left.
    const QString walk = metres > 0 ? QStringLiteral("步行%1米").arg(metres) : QString();
    if (stop.isEmpty())
        route.tip = walk;
    else
        route.tip = QStringLiteral("在%1站下车").arg(stop) + (walk.isEmpty() ? QString() : QStringLiteral(",") + walk);
    return route;
}
} // namespace

std::optional<MapRoutePlan> OtpReader::readItinerary(const QJsonObject& itinerary)
{
    const QJsonArray legs = itinerary.value(QStringLiteral("legs")).toArray();
    if (legs.isEmpty())
        return std::nullopt;
    MapRoutePlan plan;
    // The walk being gathered: the stop it starts at, its metres and its points.
    QString walkStart;
    int walkMetres = 0;
    QList<MapCoordinate> walkPoints;
    for (qsizetype index = 0; index < legs.size(); ++index) {
        const QJsonObject leg = legs.at(index).toObject();
        const std::optional<MapPlanNode> from = readPlace(leg.value(QStringLiteral("from")));
        const std::optional<MapPlanNode> to = readPlace(leg.value(QStringLiteral("to")));
        // One unreadable end rejects the whole itinerary, because skipping the leg would leave a
        // hole between the walks and rides around it.
        if (!from || !to)
            return std::nullopt;
        if (index == 0)
            plan.startPt = from->pt;
        plan.endPt = to->pt;
        plan.distance += metresOf(leg);
        // The flag decides when it is a boolean. Otherwise the mode does, and anything but "WALK"
        // counts as a ride.
        const bool transit = leg.value(QStringLiteral("transitLeg"))
                                 .toBool(leg.value(QStringLiteral("mode")).toString() != QLatin1String("WALK"));
        if (!transit) {
            walkMetres += metresOf(leg);
            QList<MapCoordinate> points = geometryOf(leg);
            // Without a decoded line the leg becomes a straight one between its ends.
            if (points.isEmpty())
                points = {from->pt, to->pt};
            walkPoints.append(points);
            continue;
        }
        // A ride straight after another gets a walk of nothing at its stop.
        plan.routes.append(walkFrom(walkStart, walkMetres, walkPoints.isEmpty() ? QList{from->pt} : walkPoints));
        MapLine line;
        // Only "BUS" makes a bus line; a tram or ferry becomes Rail too. The type has to be set
        // before lineTitle is called, which names the two differently.
        line.type = leg.value(QStringLiteral("mode")).toString() == QLatin1String("BUS") ? MapLine::Bus : MapLine::Rail;
        line.title = lineTitle(leg, line.type == MapLine::Rail);
        line.viaStopsNum = stopsPassed(leg);
        line.points = geometryOf(leg);
        if (line.points.isEmpty())
            line.points = {from->pt, to->pt};
        line.getOnStop = *from;
        line.getOffStop = *to;
        line.tip = QStringLiteral("在%1站上车,乘坐%2").arg(from->name, line.title);
        plan.lines.append(line);
        // Starts the next walk at the stop where this ride ends. If another ride follows directly,
        // that walk is closed with 0 metres and the single point where the ride begins.
        walkStart = to->name;
        walkMetres = 0;
        walkPoints.clear();
    }
    // The walk after the last ride; a ride that ends at the destination still has one, of
    // nothing, at its last stop.
    plan.routes.append(walkFrom(walkStart, walkMetres, walkPoints.isEmpty() ? QList{plan.endPt} : walkPoints));
    // An itinerary of walks alone ends up with one route and no lines.
    return plan;
}

int OtpReader::parsePlan(const QByteArray& body, QList<MapRoutePlan>& plans)
{
    const std::optional<QJsonDocument> document = MapReply::decode(body);
    if (!document || !document->isObject())
        return MapReply::Unreadable;
    const QJsonObject reply = document->object();
    if (reply.contains(QStringLiteral("error")) && !reply.value(QStringLiteral("error")).isNull())
        return MapReply::NotFound;
    const QJsonValue plan = reply.value(QStringLiteral("plan"));
    if (!plan.isObject())
        return MapReply::Unreadable;
    const QJsonValue itineraries = plan.toObject().value(QStringLiteral("itineraries"));
    // A missing list is let through: it reads as empty and ends as NotFound below. A value of
    // another type is unreadable.
    if (!itineraries.isArray() && !itineraries.isUndefined())
        return MapReply::Unreadable;
    QList<MapRoutePlan> found;
    for (const QJsonValue& itinerary : itineraries.toArray()) {
        if (const std::optional<MapRoutePlan> read = readItinerary(itinerary.toObject()))
            found.append(*read);
    }
    if (found.isEmpty())
        return MapReply::NotFound;
    plans = found;
    return MapReply::Ok;
}
