/*
 * Plans public transport trips over the sample lines and answers in the JSON layout of
 * OpenTripPlanner. plan() reads both places, requires them to lie in one city, and collects
 * candidates of one ride or of two rides with a change. Each is weighed, and the three cheapest
 * become itineraries. The cost serves for ranking alone; distances and durations in the reply are
 * worked out again from the stops. There is no timetable: times follow from distance and fixed
 * speeds, without waiting.
 */
#include "OtpService.h"

#include "MapSampleData.h"
#include "StandinRequest.h"
#include "StandinServer.h"

#include "platform/map/models/EncodedPolyline.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace
{
// How far a rider walks to or from a stop, at most, and how a plan is weighed.
constexpr double kMaxWalkMetres = 2500;
// The costs are in weighted metres: a metre on foot counts as much as six on board, and one more
// boarding as much as 200 m of walking. Changing the ratio changes which plans come first.
constexpr double kWalkWeight = 1.5;
constexpr double kRideWeight = 0.25;
constexpr double kBoardingCost = 300;
// Both speeds are in metres per second; they set the durations and have no part in the ranking.
constexpr double kWalkSpeed = 1.2;
constexpr double kRideSpeed = 8.0;

using Line = MapSampleData::Line;

StandinReply notFound()
{
    return StandinReply::json({{QStringLiteral("error"),
        QJsonObject{{QStringLiteral("id"), 404}, {QStringLiteral("msg"), QStringLiteral("No trip found.")},
            {QStringLiteral("message"), QStringLiteral("PATH_NOT_FOUND")}, {QStringLiteral("noPath"), true}}}});
}

// Reads "latitude,longitude", latitude first, unlike the longitude-first order of the OSRM paths.
// Text without exactly two parts gives nothing.
std::optional<MapCoordinate> otpServicePlace(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool latitudeRead = false;
    bool longitudeRead = false;
    const MapCoordinate point{parts.at(0).toDouble(&latitudeRead), parts.at(1).toDouble(&longitudeRead)};
    if (!latitudeRead || !longitudeRead || !point.isValid())
        return std::nullopt;
    return point;
}

// Of two stops equally near, the earlier one on the line wins. A line must have at least one stop,
// as 0 is returned without looking.
int nearestStop(const Line& line, const MapCoordinate& point)
{
    int best = 0;
    for (int i = 1; i < line.stops.size(); ++i) {
        if (point.distanceTo(line.stops.at(i).pt) < point.distanceTo(line.stops.at(best).pt))
            best = i;
    }
    return best;
}

// A stop index of -1 marks a plain place, such as the origin, which then carries neither
// "stopIndex" nor "vertexType".
QJsonObject placeObject(const QString& name, const MapCoordinate& point, int stopIndex = -1)
{
    QJsonObject object{{QStringLiteral("name"), name}, {QStringLiteral("lat"), point.latitude},
        {QStringLiteral("lon"), point.longitude}};
    if (stopIndex >= 0) {
        object.insert(QStringLiteral("stopIndex"), stopIndex);
        object.insert(QStringLiteral("vertexType"), QStringLiteral("TRANSIT"));
    }
    return object;
}

// "length" is the number of points, not the length of the encoded text.
QJsonObject geometry(const QList<MapCoordinate>& points)
{
    return {{QStringLiteral("points"), EncodedPolyline::encode(points)},
        {QStringLiteral("length"), static_cast<int>(points.size())}};
}

// A straight line between the two ends. Mind the order of the last two parameters: toStop comes
// before fromStop, so a walk away from a stop has to pass -1 first.
QJsonObject walk(const QString& fromName, const MapCoordinate& from, const QString& toName, const MapCoordinate& to,
    double metres, int toStop = -1, int fromStop = -1)
{
    return {{QStringLiteral("mode"), QStringLiteral("WALK")}, {QStringLiteral("transitLeg"), false},
        {QStringLiteral("distance"), qRound(metres)}, {QStringLiteral("duration"), qRound(metres / kWalkSpeed)},
        {QStringLiteral("from"), placeObject(fromName, from, fromStop)},
        {QStringLiteral("to"), placeObject(toName, to, toStop)}, {QStringLiteral("legGeometry"), geometry({from, to})}};
}

// One ride from stop board to stop alight, in either direction along the line.
struct Ride {
    // Borrowed from the sample data, which must stay in place while the ride is in use. board and
    // alight are indexes in the line's own order, and alight below board means riding against it.
    const Line* line = nullptr;
    int board = 0;
    int alight = 0;

    // Adds up the straight stretches between neighbouring stops. From stop 4 to stop 1 it steps by
    // -1 and adds 4 to 3, 3 to 2 and 2 to 1.
    double metres() const
    {
        double total = 0;
        const int step = alight > board ? 1 : -1;
        for (int i = board; i != alight; i += step)
            total += line->stops.at(i).pt.distanceTo(line->stops.at(i + step).pt);
        return total;
    }
    // The stop's index along the trip, which runs the line's way or the other.
    int tripIndex(int stop) const { return alight > board ? stop : static_cast<int>(line->stops.size()) - 1 - stop; }
    QJsonObject leg() const
    {
        const int step = alight > board ? 1 : -1;
        QList<MapCoordinate> points;
        QJsonArray between;
        // The loop has no condition in its head because the alighting stop must still be added
        // before it ends; the geometry needs both ends.
        for (int i = board;; i += step) {
            points.append(line->stops.at(i).pt);
            // Both ends are left out here since "from" and "to" name them. On a line of ten stops
            // ridden from 7 to 4, the ends have trip indexes 2 and 5, and the stops between get 3
            // and 4.
            if (i != board && i != alight)
                between.append(placeObject(line->stops.at(i).name, line->stops.at(i).pt, tripIndex(i)));
            if (i == alight)
                break;
        }
        // Any mode other than "BUS" is given the metro's agency name.
        const bool bus = line->mode == QLatin1String("BUS");
        return {{QStringLiteral("mode"), line->mode}, {QStringLiteral("transitLeg"), true},
            {QStringLiteral("route"), line->shortName}, {QStringLiteral("routeShortName"), line->shortName},
            {QStringLiteral("routeLongName"), line->longName},
            {QStringLiteral("agencyName"), bus ? QStringLiteral("城市公交") : QStringLiteral("城市地铁")},
            {QStringLiteral("distance"), qRound(metres())}, {QStringLiteral("duration"), qRound(metres() / kRideSpeed)},
            {QStringLiteral("from"),
                placeObject(line->stops.at(board).name, line->stops.at(board).pt, tripIndex(board))},
            {QStringLiteral("to"),
                placeObject(line->stops.at(alight).name, line->stops.at(alight).pt, tripIndex(alight))},
            {QStringLiteral("intermediateStops"), between}, {QStringLiteral("legGeometry"), geometry(points)}};
    }
};

// The rides stand in the order of travel, and there must be at least one, as itinerary() reads the
// first and the last.
struct Candidate {
    QList<Ride> rides;
    double cost = 0;
};

// Builds the legs in order: the walk to the first stop, the rides, and the walk from the last
// stop. Seconds are summed unrounded and rounded once at the end.
QJsonObject itinerary(const Candidate& candidate, const MapCoordinate& from, const MapCoordinate& to)
{
    QJsonArray legs;
    const Ride& first = candidate.rides.first();
    const Ride& last = candidate.rides.last();
    const MapSampleData::Stop& boardStop = first.line->stops.at(first.board);
    const MapSampleData::Stop& alightStop = last.line->stops.at(last.alight);
    const double walkIn = from.distanceTo(boardStop.pt);
    const double walkOut = alightStop.pt.distanceTo(to);
    double seconds = 0;
    // A walk under one metre gets no leg, so someone starting at the stop boards at once; its
    // length still counts in "walkDistance".
    if (walkIn >= 1) {
        legs.append(
            walk(QStringLiteral("Origin"), from, boardStop.name, boardStop.pt, walkIn, first.tripIndex(first.board)));
        seconds += walkIn / kWalkSpeed;
    }
    for (const Ride& ride : candidate.rides) {
        legs.append(ride.leg());
        seconds += ride.metres() / kRideSpeed;
    }
    if (walkOut >= 1) {
        // The destination is no stop, hence the -1 before the index of the stop the walk starts
        // from.
        legs.append(walk(alightStop.name, alightStop.pt, QStringLiteral("Destination"), to, walkOut, -1,
            last.tripIndex(last.alight)));
        seconds += walkOut / kWalkSpeed;
    }
    // One change fewer than there are rides, so a direct trip has 0.
    return {{QStringLiteral("duration"), qRound(seconds)}, {QStringLiteral("walkDistance"), qRound(walkIn + walkOut)},
        {QStringLiteral("transfers"), static_cast<int>(candidate.rides.size()) - 1}, {QStringLiteral("legs"), legs}};
}
} // namespace

void OtpService::registerRoutes(StandinServer& server)
{
    server.routeRefusingWith(QStringLiteral("/otp/routers/default/plan"), notFound(),
        [this](const StandinRequest& request) { return plan(request); });
}

StandinReply OtpService::plan(const StandinRequest& request) const
{
    const std::optional<MapCoordinate> from = otpServicePlace(request.queryValue(QStringLiteral("fromPlace")));
    const std::optional<MapCoordinate> to = otpServicePlace(request.queryValue(QStringLiteral("toPlace")));
    if (!from || !to) {
        StandinReply reply = StandinReply::json({{QStringLiteral("error"),
            QJsonObject{{QStringLiteral("id"), 400}, {QStringLiteral("msg"), QStringLiteral("Bad place")},
                {QStringLiteral("message"), QStringLiteral("BOGUS_PARAMETER")}}}});
        return reply;
    }
    const MapSampleData::City* city = MapSampleData::cityAt(*from);
    // The cities are compared by address. Places outside the sample cities, or in two different
    // ones, have no trip.
    if (!city || city != MapSampleData::cityAt(*to))
        return notFound();

    QList<Candidate> candidates;
    // Adds the rides as a candidate unless one of the walks is too long. The limit holds for each
    // end separately: 2400 m at both ends passes, 2600 m at one does not.
    const auto weigh = [&](const QList<Ride>& rides) {
        const MapCoordinate boardPoint = rides.first().line->stops.at(rides.first().board).pt;
        const MapCoordinate alightPoint = rides.last().line->stops.at(rides.last().alight).pt;
        const double walkIn = from->distanceTo(boardPoint);
        const double walkOut = alightPoint.distanceTo(*to);
        if (walkIn > kMaxWalkMetres || walkOut > kMaxWalkMetres)
            return;
        // Walks of 300 m and 500 m with one ride of 6000 m cost 1200 + 1500 + 300 = 3000.
        double cost = (walkIn + walkOut) * kWalkWeight;
        for (const Ride& ride : rides)
            cost += ride.metres() * kRideWeight + kBoardingCost;
        candidates.append({rides, cost});
    };
    for (const Line& line : city->lines) {
        const int board = nearestStop(line, *from);
        const int alight = nearestStop(line, *to);
        // When both places are nearest to the same stop, this line would carry the rider nowhere.
        if (board != alight)
            weigh({Ride{&line, board, alight}});
    }
    // A change where two lines share a stop.
    for (const Line& first : city->lines) {
        // Each pair of lines comes up in both orders, since it matters which of the two is boarded
        // first.
        for (const Line& second : city->lines) {
            if (&first == &second)
                continue;
            for (int i = 0; i < first.stops.size(); ++i) {
                for (int j = 0; j < second.stops.size(); ++j) {
                    // Stops count as shared by position, within one metre, and not by name. Two
                    // lines that meet at several stops give a candidate for each.
                    if (first.stops.at(i).pt.distanceTo(second.stops.at(j).pt) > 1)
                        continue;
                    const int board = nearestStop(first, *from);
                    const int alight = nearestStop(second, *to);
                    // Drops a change at the very stop where the rider boards or would alight,
                    // because one of the two rides would have no length.
                    if (board != i && alight != j)
                        weigh({Ride{&first, board, i}, Ride{&second, j, alight}});
                }
            }
        }
    }
    if (candidates.isEmpty())
        return notFound();
    // A stable sort keeps equal costs in the order they were found, so a direct ride comes before
    // a change that costs the same.
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    QJsonArray itineraries;
    for (int i = 0; i < candidates.size() && i < 3; ++i)
        itineraries.append(itinerary(candidates.at(i), *from, *to));
    const QJsonObject plan{{QStringLiteral("date"), 0},
        {QStringLiteral("from"), placeObject(QStringLiteral("Origin"), *from)},
        {QStringLiteral("to"), placeObject(QStringLiteral("Destination"), *to)},
        {QStringLiteral("itineraries"), itineraries}};
    return StandinReply::json({{QStringLiteral("plan"), plan}, {QStringLiteral("requestParameters"), QJsonObject()}});
}
