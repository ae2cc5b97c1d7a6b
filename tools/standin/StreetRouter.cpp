/*
 * Turns the sample streets into a graph once and finds shortest ways through it. The constructor
 * makes a node of each distinct point and an edge of each stretch between neighbours on a street.
 * route() snaps both places to their nearest stretches, adds them to a copy of the graph, searches
 * that with Dijkstra's algorithm and folds the resulting nodes into steps. The shared graph does
 * not change after construction.
 */
#include "StreetRouter.h"

#include "MapSampleData.h"

#include <queue>

#include <cmath>
#include <numbers>

namespace
{
// Points that agree to seven decimals, about a centimetre, become one node. This is what joins
// streets: two that cross without a common point in their lists stay unconnected.
QString keyOf(const MapCoordinate& point)
{
    return QStringLiteral("%1,%2").arg(point.latitude, 0, 'f', 7).arg(point.longitude, 0, 'f', 7);
}

// Takes degrees from -180 to 180, right being positive. The tests build on their order, each band
// starting where the last ended: -75 gives "left", 150 "sharp right", 175 "uturn".
QString modifierFor(double turn)
{
    const double size = std::fabs(turn);
    const bool right = turn > 0;
    if (size < 20)
        return QStringLiteral("straight");
    if (size > 170)
        return QStringLiteral("uturn");
    if (size < 60)
        return right ? QStringLiteral("slight right") : QStringLiteral("slight left");
    if (size < 140)
        return right ? QStringLiteral("right") : QStringLiteral("left");
    return right ? QStringLiteral("sharp right") : QStringLiteral("sharp left");
}
} // namespace

const StreetRouter& StreetRouter::shared()
{
    // Built at the first call, then handed out as const.
    static const StreetRouter router;
    return router;
}

StreetRouter::StreetRouter()
{
    for (const MapSampleData::City& city : MapSampleData::cities()) {
        for (const MapSampleData::Street& street : city.streets) {
            // Streets are told apart by this index, not by name, so two entries with the same name
            // remain two streets.
            const int index = static_cast<int>(m_streets.size());
            m_streets.append(street.name);
            // Starts at the second point, so a street with fewer than two points adds no edge.
            for (int i = 1; i < street.points.size(); ++i) {
                const int a = nodeFor(street.points.at(i - 1));
                const int b = nodeFor(street.points.at(i));
                const double metres = m_nodes.at(a).distanceTo(m_nodes.at(b));
                // Stored at both ends, which lets a street be travelled either way; snap() relies
                // on the pair.
                m_edges[a].append({b, metres, index});
                m_edges[b].append({a, metres, index});
            }
        }
    }
}

// Nodes and edge lists grow together, so one index serves both.
int StreetRouter::nodeFor(const MapCoordinate& point)
{
    const QString key = keyOf(point);
    const auto found = m_index.constFind(key);
    if (found != m_index.constEnd())
        return *found;
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.append(point);
    m_edges.append(QList<Edge>());
    m_index.insert(key, index);
    return index;
}

// Degrees clockwise from north, from 0 to below 360, for the start of the great circle between the
// points.
double StreetRouter::bearing(const MapCoordinate& from, const MapCoordinate& to)
{
    const double rad = std::numbers::pi / 180.0;
    const double dLon = (to.longitude - from.longitude) * rad;
    const double y = std::sin(dLon) * std::cos(to.latitude * rad);
    const double x = std::cos(from.latitude * rad) * std::sin(to.latitude * rad)
        - std::sin(from.latitude * rad) * std::cos(to.latitude * rad) * std::cos(dLon);
    const double degrees = std::atan2(y, x) / rad;
    // atan2 gives -180 to 180, and fmod keeps the sign, hence the 360 added first: west comes as
    // -90 and leaves as 270.
    return std::fmod(degrees + 360.0, 360.0);
}

std::optional<StreetRouter::Snap> StreetRouter::snap(const MapCoordinate& point) const
{
    std::optional<Snap> best;
    for (int a = 0; a < m_nodes.size(); ++a) {
        for (const Edge& edge : m_edges.at(a)) {
            // Each stretch is listed at both ends; looking only from the lower index measures it
            // once and keeps a and b in a fixed order, which route() compares.
            if (edge.to < a)
                continue;
            const MapCoordinate on = MapSampleData::nearestOnSegment(m_nodes.at(a), m_nodes.at(edge.to), point);
            const double metres = point.distanceTo(on);
            if (!best || metres < best->metres)
                best = Snap{a, edge.to, edge.street, on, metres};
        }
    }
    // Empty when there are no streets at all, or when the nearest is beyond the limit.
    if (!best || best->metres > kMaxSnapMetres)
        return std::nullopt;
    return best;
}

std::optional<StreetRouter::Route> StreetRouter::route(
    const MapCoordinate& from, const MapCoordinate& to, Failure* failure) const
{
    const std::optional<Snap> start = snap(from);
    const std::optional<Snap> end = snap(to);
    if (!start || !end) {
        if (failure)
            *failure = Failure::NoSegment;
        return std::nullopt;
    }
    // The two snapped points join the graph as nodes of their own, on their segments.
    QList<MapCoordinate> nodes = m_nodes;
    // Copies, because the snapped points belong to this one query and the router is shared.
    QList<QList<Edge>> edges = m_edges;
    const auto addSnap = [&](const Snap& snapped) {
        const int index = static_cast<int>(nodes.size());
        nodes.append(snapped.point);
        edges.append(QList<Edge>());
        // The point is tied to both ends of its stretch, so the search may leave in either
        // direction.
        for (int end : {snapped.a, snapped.b}) {
            const double metres = snapped.point.distanceTo(nodes.at(end));
            edges[index].append({end, metres, snapped.street});
            edges[end].append({index, metres, snapped.street});
        }
        return index;
    };
    const int source = addSnap(*start);
    const int target = addSnap(*end);
    // With both places on one stretch the only other links lead through its ends. On a stretch of
    // 100 m, from 40 m to 70 m, that would make 90 m instead of 30.
    if (start->a == end->a && start->b == end->b) {
        const double metres = start->point.distanceTo(end->point);
        edges[source].append({target, metres, start->street});
        edges[target].append({source, metres, start->street});
    }

    QList<double> distance(nodes.size(), 1e18);
    QList<int> previous(nodes.size(), -1);
    QList<int> previousStreet(nodes.size(), -1);
    using Item = std::pair<double, int>;
    // std::greater puts the shortest distance on top; the default order would give the longest.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    distance[source] = 0;
    queue.push({0, source});
    while (!queue.empty()) {
        const auto [d, node] = queue.top();
        queue.pop();
        // A node is queued again whenever a shorter way to it is found; the older, longer entries
        // are dropped here.
        if (d > distance.at(node))
            continue;
        // Lengths are not negative, so a node taken from the queue has its final distance.
        if (node == target)
            break;
        for (const Edge& edge : edges.at(node)) {
            if (d + edge.metres < distance.at(edge.to)) {
                distance[edge.to] = d + edge.metres;
                previous[edge.to] = node;
                previousStreet[edge.to] = edge.street;
                queue.push({distance.at(edge.to), edge.to});
            }
        }
    }
    // Still -1 means the search ran dry before reaching the target, as between streets that share
    // no node.
    if (previous.at(target) < 0 && source != target) {
        if (failure)
            *failure = Failure::NoRoute;
        return std::nullopt;
    }
    QList<int> path{target};
    QList<int> streets;
    // Walks back from the target, so both lists are filled from the front. streets.at(i) leads
    // from path.at(i) to path.at(i + 1) and is one shorter than path.
    for (int node = target; node != source && previous.at(node) >= 0; node = previous.at(node)) {
        path.prepend(previous.at(node));
        streets.prepend(previousStreet.at(node));
    }

    Route result;
    result.from = start->point;
    result.to = end->point;
    result.metres = distance.at(target);
    for (int node : path)
        result.points.append(nodes.at(node));
    // A manoeuvre wherever the street changes.
    for (int i = 0; i < streets.size(); ++i) {
        const MapCoordinate& a = nodes.at(path.at(i));
        const MapCoordinate& b = nodes.at(path.at(i + 1));
        const double heading = bearing(a, b);
        const double metres = a.distanceTo(b);
        // A bend within one street opens no step; its length and points go to the step already
        // open.
        if (i == 0 || streets.at(i) != streets.at(i - 1)) {
            Step step;
            step.street = m_streets.value(streets.at(i));
            step.location = a;
            step.bearingAfter = heading;
            step.points = {a};
            if (i == 0) {
                step.type = QStringLiteral("depart");
            } else {
                step.bearingBefore = bearing(nodes.at(path.at(i - 1)), a);
                step.type = QStringLiteral("turn");
                double turn = heading - step.bearingBefore;
                // Brings the difference into the range modifierFor() expects: from 350 to 10 is
                // -340, which becomes 20, a slight right.
                while (turn > 180)
                    turn -= 360;
                while (turn <= -180)
                    turn += 360;
                step.modifier = modifierFor(turn);
            }
            result.steps.append(step);
        }
        // The first leg always opens a step, so there is a last one to add to.
        result.steps.last().metres += metres;
        result.steps.last().points.append(b);
    }
    // The closing step has no length of its own, just the end point.
    Step arrive;
    arrive.type = QStringLiteral("arrive");
    arrive.location = result.to;
    arrive.street = result.steps.isEmpty() ? QString() : result.steps.last().street;
    arrive.bearingBefore = result.steps.isEmpty() ? 0 : result.steps.last().bearingAfter;
    arrive.points = {result.to};
    result.steps.append(arrive);
    return result;
}
