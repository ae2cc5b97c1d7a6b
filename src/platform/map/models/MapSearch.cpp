/*
 * Runs route, address, position and place searches against open map servers and reports to a
 * delegate. A public search checks its input, stops the earlier search of its family, then works
 * through fetch() or later(). A false return means that nothing was started and no report follows.
 * Points come in as GCJ-02, go to the servers as WGS-84 and are converted back before the delegate
 * sees them. Each family has a generation count, and work begun under an older count is dropped.
 */
#include "platform/map/models/MapSearch.h"

#include "platform/base/AppConfig.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/MapFetch.h"
#include "platform/map/models/MapReply.h"
#include "platform/map/models/NominatimReader.h"
#include "platform/map/models/OsrmReader.h"
#include "platform/map/models/OtpReader.h"
#include "platform/map/models/OverpassReader.h"

#include <QTimer>

namespace
{
// These are the keys under which AppConfig::host() is asked for a server's address.
const QString kNominatim = QStringLiteral("nominatim");
const QString kOsrmDriving = QStringLiteral("osrmDriving");
const QString kOsrmFoot = QStringLiteral("osrmFoot");
const QString kOtp = QStringLiteral("otp");
const QString kOverpass = QStringLiteral("overpass");

using Pairs = QList<QPair<QString, QString>>;

// Every key and value percent-encoded in UTF-8, so no text can add a parameter or a path.
QUrl urlWith(const QString& service, const QString& path, const Pairs& pairs)
{
    QStringList parts;
    // A '&' inside a value becomes %26 and so cannot start a new parameter.
    for (const auto& [key, value] : pairs)
        parts << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    QUrl url(AppConfig::host(service) + path);
    // The parts are already encoded, so strict mode takes them as they are, without the
    // corrections of tolerant parsing.
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

QString number(double value)
{
    // Fixed notation keeps small values out of exponent form: 0.00001 becomes 0.000010. Six
    // decimals are about a tenth of a metre.
    return QString::number(value, 'f', 6);
}

MapCoordinate toServer(const MapCoordinate& pt)
{
    return ChinaDatum::gcj02ToWgs84(pt);
}

MapCoordinate toParts(const MapCoordinate& pt)
{
    return ChinaDatum::wgs84ToGcj02(pt);
}

void toParts(QList<MapCoordinate>& points)
{
    // Converts in place, so it must run once per list; a second pass would shift mainland points
    // again.
    for (MapCoordinate& point : points)
        point = toParts(point);
}

void toParts(MapPlanNode& node)
{
    if (node.hasPoint)
        node.pt = toParts(node.pt);
}

// Covers the coordinates of a plan, its routes and its lines. A coordinate field added to one of
// these types has to be converted here too, or it stays in WGS-84.
void toParts(MapRoutePlan& plan)
{
    plan.startPt = toParts(plan.startPt);
    plan.endPt = toParts(plan.endPt);
    for (MapRoute& route : plan.routes) {
        for (QList<MapCoordinate>& series : route.pointSeries)
            toParts(series);
        for (MapRouteStep& step : route.steps)
            step.pt = toParts(step.pt);
    }
    for (MapLine& line : plan.lines) {
        toParts(line.points);
        toParts(line.getOnStop);
        toParts(line.getOffStop);
    }
}

// Stricter than MapPlanNode::isUsable(), which also accepts a name alone. A node that fails here
// has to be looked up by name.
bool isPlaced(const MapPlanNode& node)
{
    return node.hasPoint && !node.pt.isZero() && node.pt.isValid();
}
} // namespace

MapSearch::MapSearch(QObject* parent)
    : QObject(parent)
{
}

MapSearch::~MapSearch()
{
    cancel();
}

bool MapSearch::hasServer(const QString& hostKey)
{
    // An address without a scheme parses as a path and leaves the host empty, so it counts as no
    // server.
    return !QUrl(AppConfig::host(hostKey)).host().isEmpty();
}

QUrl MapSearch::geocodeUrl(const QString& address, const QString& city)
{
    // A city of "Paris" and an address of "1 Main Street" give "Paris 1 Main Street".
    const QString text = address.trimmed();
    // The city narrows the search unless the address names it already.
    const QString query = city.isEmpty() || text.contains(city) ? text : city + QLatin1Char(' ') + text;
    return urlWith(kNominatim, QStringLiteral("/search"),
        {{QStringLiteral("q"), query}, {QStringLiteral("format"), QStringLiteral("jsonv2")},
            {QStringLiteral("limit"), QStringLiteral("1")},
            {QStringLiteral("accept-language"), QStringLiteral("zh-CN")}});
}

// Takes a WGS-84 point; reverseGeocode() converts before it calls.
QUrl MapSearch::reverseGeocodeUrl(const MapCoordinate& pt)
{
    return urlWith(kNominatim, QStringLiteral("/reverse"),
        {{QStringLiteral("lat"), number(pt.latitude)}, {QStringLiteral("lon"), number(pt.longitude)},
            {QStringLiteral("format"), QStringLiteral("jsonv2")},
            {QStringLiteral("accept-language"), QStringLiteral("zh-CN")}});
}

// Takes WGS-84 points, which routeBetween() has converted.
QUrl MapSearch::osrmUrl(bool onFoot, const MapCoordinate& from, const MapCoordinate& to)
{
    // OSRM writes its points longitude first.
    const QString points
        = QStringLiteral("%1,%2;%3,%4")
              .arg(number(from.longitude), number(from.latitude), number(to.longitude), number(to.latitude));
    // The mode picks both the server key and the profile in the path, so the two must change
    // together.
    return urlWith(onFoot ? kOsrmFoot : kOsrmDriving,
        (onFoot ? QStringLiteral("/route/v1/foot/") : QStringLiteral("/route/v1/driving/")) + points,
        {{QStringLiteral("overview"), QStringLiteral("full")},
            {QStringLiteral("geometries"), QStringLiteral("geojson")},
            {QStringLiteral("steps"), QStringLiteral("true")}});
}

QUrl MapSearch::otpUrl(const MapCoordinate& from, const MapCoordinate& to)
{
    // Latitude comes first here, the reverse of osrmUrl().
    return urlWith(kOtp, QStringLiteral("/otp/routers/default/plan"),
        {{QStringLiteral("fromPlace"), number(from.latitude) + QLatin1Char(',') + number(from.longitude)},
            {QStringLiteral("toPlace"), number(to.latitude) + QLatin1Char(',') + number(to.longitude)},
            {QStringLiteral("mode"), QStringLiteral("TRANSIT,WALK")},
            {QStringLiteral("numItineraries"), QStringLiteral("5")},
            {QStringLiteral("showIntermediateStops"), QStringLiteral("true")},
            {QStringLiteral("locale"), QStringLiteral("zh")}});
}

QUrl MapSearch::overpassUrl(const QString& query)
{
    return urlWith(kOverpass, QStringLiteral("/api/interpreter"), {{QStringLiteral("data"), query}});
}

bool MapSearch::transitSearch(const QString& city, const MapPlanNode& startNode, const MapPlanNode& endNode)
{
    // A transit search has one city, which serves to look up both ends.
    return searchRoute(RouteKind::Transit, city, startNode, city, endNode);
}

bool MapSearch::drivingSearch(
    const QString& startCity, const MapPlanNode& startNode, const QString& endCity, const MapPlanNode& endNode)
{
    return searchRoute(RouteKind::Driving, startCity, startNode, endCity, endNode);
}

bool MapSearch::walkingSearch(
    const QString& startCity, const MapPlanNode& startNode, const QString& endCity, const MapPlanNode& endNode)
{
    return searchRoute(RouteKind::Walking, startCity, startNode, endCity, endNode);
}

bool MapSearch::searchRoute(RouteKind kind, const QString& startCity, const MapPlanNode& startNode,
    const QString& endCity, const MapPlanNode& endNode)
{
    const QString server = kind == RouteKind::Transit ? kOtp : kind == RouteKind::Driving ? kOsrmDriving : kOsrmFoot;
    // The refusals come before stop(), so a rejected call leaves a running route search alone.
    if (!startNode.isUsable() || !endNode.isUsable() || !hasServer(server))
        return false;
    // The geocoder is needed only when an end has to be looked up by name.
    if ((!isPlaced(startNode) || !isPlaced(endNode)) && !hasServer(kNominatim))
        return false;
    // Raises the generation once for the whole chain. The steps below run under that same count,
    // so a later stop() ends the chain wherever it stands.
    stop(Routes);
    // The steps follow one another: the start is resolved, then the end, then the route is asked
    // for. A failure at one step reports and ends the chain.
    resolveNode(startNode, startCity, [this, kind, endNode, endCity](int code, const MapPlanNode& start) {
        // A start that is not found is reported as StartNotFound, while a missing end keeps
        // NotFound. Other codes pass unchanged.
        if (code != MapReply::Ok) {
            reportRoute(
                kind, MapRouteResult{start, endNode, {}}, code == MapReply::NotFound ? MapReply::StartNotFound : code);
            return;
        }
        resolveNode(endNode, endCity, [this, kind, start](int endCode, const MapPlanNode& end) {
            if (endCode != MapReply::Ok) {
                reportRoute(kind, MapRouteResult{start, end, {}}, endCode);
                return;
            }
            routeBetween(kind, start, end);
        });
    });
    return true;
}

void MapSearch::resolveNode(const MapPlanNode& node, const QString& city, const Resolved& resolved)
{
    // A placed node needs no request but still answers on a later turn, so the search has returned
    // true before a report can come.
    if (isPlaced(node)) {
        later(Routes, [resolved, node] { resolved(MapReply::Ok, node); });
        return;
    }
    fetch(Routes, geocodeUrl(node.name, city), [resolved, node](int code, const QByteArray& body) {
        MapAddrInfo found;
        if (code == MapReply::Ok)
            code = NominatimReader::parseSearch(body, found);
        // The found point is brought to GCJ-02, so a looked-up node is in the same datum as one
        // given with a point. On failure the node goes back unchanged and the result still shows
        // what was asked for.
        resolved(code, code == MapReply::Ok ? MapPlanNode::at(toParts(found.geoPt), node.name) : node);
    });
}

void MapSearch::routeBetween(RouteKind kind, const MapPlanNode& start, const MapPlanNode& end)
{
    // Both ends are GCJ-02 at this point, whether given or looked up.
    const MapCoordinate from = toServer(start.pt);
    const MapCoordinate to = toServer(end.pt);
    const QUrl url = kind == RouteKind::Transit ? otpUrl(from, to) : osrmUrl(kind == RouteKind::Walking, from, to);
    fetch(Routes, url, [this, kind, start, end](int code, const QByteArray& body) {
        MapRouteResult result{start, end, {}};
        if (code != MapReply::Ok) {
            reportRoute(kind, result, code);
            return;
        }
        if (kind == RouteKind::Transit) {
            code = OtpReader::parsePlan(body, result.plans);
        } else {
            // The reader places the ends where the server put them on the road.
            MapRouteResult read{start, end, {}};
            // Parsed into a separate result, so a failed read leaves the ends as they were asked
            // for and not half replaced by server points.
            code = OsrmReader::parseRoute(body, kind == RouteKind::Walking, read);
            if (code == MapReply::Ok) {
                result.plans = read.plans;
                // The road point replaces the asked one, but the name stays the caller's.
                result.startNode = MapPlanNode::at(toParts(read.startNode.pt), start.name);
                result.endNode = MapPlanNode::at(toParts(read.endNode.pt), end.name);
            }
        }
        // The two end nodes are already GCJ-02 here; the plans are still as the server gave them.
        for (MapRoutePlan& plan : result.plans)
            toParts(plan);
        reportRoute(kind, result, code);
    });
}

void MapSearch::reportRoute(RouteKind kind, const MapRouteResult& result, int error)
{
    // Looked up at the time of the report and not when the search began. Without a delegate the
    // result is dropped.
    MapSearchDelegate* target = m_delegate.get();
    if (!target)
        return;
    switch (kind) {
    case RouteKind::Transit:
        target->onGetTransitRouteResult(this, result, error);
        break;
    case RouteKind::Driving:
        target->onGetDrivingRouteResult(this, result, error);
        break;
    case RouteKind::Walking:
        target->onGetWalkingRouteResult(this, result, error);
        break;
    }
}

bool MapSearch::geocode(const QString& address, const QString& city)
{
    if (address.trimmed().isEmpty() || !hasServer(kNominatim))
        return false;
    // Ends an earlier address search, while route, position and place searches go on.
    stop(Addresses);
    fetch(Addresses, geocodeUrl(address, city), [this](int code, const QByteArray& body) {
        MapAddrInfo found;
        if (code == MapReply::Ok)
            code = NominatimReader::parseSearch(body, found);
        found.geoPt = toParts(found.geoPt);
        if (MapSearchDelegate* target = m_delegate.get())
            target->onGetAddrResult(this, found, code);
    });
    return true;
}

bool MapSearch::reverseGeocode(const MapCoordinate& pt)
{
    if (!pt.isValid() || !hasServer(kNominatim))
        return false;
    // Positions are a family of their own, so a geocoding and a reverse geocoding can run side by
    // side although both report through onGetAddrResult().
    stop(Positions);
    fetch(Positions, reverseGeocodeUrl(toServer(pt)), [this](int code, const QByteArray& body) {
        MapAddrInfo found;
        if (code == MapReply::Ok)
            code = NominatimReader::parseReverse(body, found);
        // Set on failure as well, so the delegate can tell which of the two searches has ended.
        found.kind = MapAddrInfo::ReverseGeocode;
        found.geoPt = toParts(found.geoPt);
        if (MapSearchDelegate* target = m_delegate.get())
            target->onGetAddrResult(this, found, code);
    });
    return true;
}

bool MapSearch::poiSearchNearBy(const QString& key, const MapCoordinate& center, int radius, int pageIndex)
{
    if (key.trimmed().isEmpty() || radius <= 0 || pageIndex < 0 || !center.isValid() || !hasServer(kOverpass))
        return false;
    stop(Places);
    // The page index is left out, so another page of the same search matches the stored list.
    const QString placesKey
        = QStringLiteral("%1|%2|%3|%4").arg(key, number(center.latitude), number(center.longitude)).arg(radius);
    // The stored key is set only after a successful read, so a match means that m_places holds the
    // answer, even an empty one. The page then needs no request.
    if (placesKey == m_placesKey) {
        later(Places, [this, pageIndex] { reportPage(pageIndex, MapReply::Ok); });
        return true;
    }
    // Emptied before the request, so a failure cannot leave the old places behind the next page.
    m_placesKey.clear();
    m_places.clear();
    const MapCoordinate wgsCenter = toServer(center);
    fetch(Places, overpassUrl(OverpassReader::query(key, wgsCenter, radius)),
        [this, placesKey, wgsCenter, pageIndex](int code, const QByteArray& body) {
            QList<MapPoi> places;
            // The reader works with the WGS-84 centre and the server's own points; the places are
            // converted only afterwards, so the two datums do not mix.
            if (code == MapReply::Ok)
                code = OverpassReader::parsePlaces(body, wgsCenter, places);
            if (code == MapReply::Ok) {
                for (MapPoi& place : places)
                    place.pt = toParts(place.pt);
                // The whole list is kept, and later pages are cut from it.
                m_placesKey = placesKey;
                m_places = places;
            }
            reportPage(pageIndex, code);
        });
    return true;
}

void MapSearch::reportPage(int pageIndex, int error)
{
    QList<MapPoiResult> pages;
    const int total = static_cast<int>(m_places.size());
    // Rounds up: with a page size of 10, 21 places would make 3 pages and none would make 0.
    const int pageNum = (total + kPageSize - 1) / kPageSize;
    // Catches a page past the end, and page 0 of an empty list.
    if (error == MapReply::Ok && pageIndex >= pageNum)
        error = MapReply::NotFound;
    if (error == MapReply::Ok) {
        MapPoiResult page;
        // The last page may be shorter, as mid() stops at the end of the list.
        page.poiInfoList = m_places.mid(qsizetype(pageIndex) * kPageSize, kPageSize);
        page.pageIndex = pageIndex;
        page.pageNum = pageNum;
        page.totalPoiNum = total;
        pages.append(page);
    }
    // On an error the delegate gets an empty list of pages beside the code.
    if (MapSearchDelegate* target = m_delegate.get())
        target->onGetPoiResult(this, pages, 0, error);
}

void MapSearch::fetch(Family family, const QUrl& url, const Reply& reply)
{
    auto* request = new MapFetch(url, MapReply::kMaxReplyBytes, this);
    m_fetches.insert(family, request);
    // Taken when the request is made and compared when it ends, so a reply counts only if stop()
    // has not run for the family in between.
    const quint64 generation = m_generations.value(family);
    connect(request, &MapFetch::finished, this,
        [this, family, generation, reply](MapFetch* done, int code, const QByteArray& body) {
            // Deleted later, because the fetch is still emitting its signal at this point.
            done->deleteLater();
            // Has to happen before the reply runs, because the reply may itself start the family's
            // next fetch, as a route search does.
            if (m_fetches.value(family) == done)
                m_fetches.remove(family);
            if (m_generations.value(family) == generation)
                reply(code, body);
        });
    request->start();
}

void MapSearch::later(Family family, const std::function<void()>& work)
{
    const quint64 generation = m_generations.value(family);
    // The timer cannot be taken back by stop(), so the count decides whether the work still runs.
    // With this object as the context, nothing runs after its destruction.
    QTimer::singleShot(0, this, [this, family, generation, work] {
        if (m_generations.value(family) == generation)
            work();
    });
}

void MapSearch::stop(Family family)
{
    // A family not seen before counts as 0, the same value that fetch() and later() read for it,
    // so the first stop makes it 1.
    m_generations[family] += 1;
    // With no fetch running, only the count moves, which is enough to drop work waiting in
    // later().
    if (QPointer<MapFetch> running = m_fetches.take(family)) {
        running->cancel();
        running->deleteLater();
    }
}

void MapSearch::cancel()
{
    // A new family has to be listed here, or its work goes on after a cancel.
    for (Family family : {Routes, Addresses, Positions, Places})
        stop(family);
}
