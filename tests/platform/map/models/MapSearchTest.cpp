/*
 * Drives MapSearch against a loopback HTTP server and checks both ends of each search: the request
 * the server recorded and the report the delegate received. A test registers canned replies with
 * answer(), starts a search, then waits for the delegate's list to grow, since results arrive from
 * the event loop after the call returns. Points are given and reported in GCJ-02 but travel to the
 * servers in WGS-84, so the expected values pass through ChinaDatum. The reply cache belongs to
 * MapNetwork rather than to one search, so it is cleared between tests.
 */
#include "platform/map/models/MapSearch.h"

#include "SampleReplies.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "platform/base/AppConfig.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/MapFetch.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/map/models/MapReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Latitude comes first here, and both points are in GCJ-02. The tests convert them before
// comparing with what the server saw.
const MapCoordinate kStore{31.2287, 121.4782};
const MapCoordinate kUser{31.2350, 121.4800};

// The warnings of refused map requests, as the run command's terminal would filter them.
QStringList g_mapSearchRefusals;
// Qt takes a plain function as message handler, which can capture nothing, so the handler to pass
// on to is kept at namespace scope.
QtMessageHandler g_mapSearchPreviousHandler = nullptr;

// Takes the refusals out of the log and keeps them for the test. Other messages still reach the
// handler that was installed before.
void mapSearchKeepRefusal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("is not sent to a host without TLS"))) {
        g_mapSearchRefusals.append(message);
        return;
    }
    if (g_mapSearchPreviousHandler)
        g_mapSearchPreviousHandler(type, context, message);
}

// Turns the five callbacks into one list in order of arrival, so that a test can count reports and
// see which callback came. Fields a callback has no value for keep their defaults.
class RecordingSearchDelegate : public MapSearchDelegate
{
public:
    struct Report {
        QString kind;
        int error = -1;
        MapRouteResult route;
        MapAddrInfo address;
        QList<MapPoiResult> pages;
    };
    void onGetTransitRouteResult(MapSearch*, const MapRouteResult& result, int error) override
    {
        reports.append({QStringLiteral("transit"), error, result, {}, {}});
    }
    void onGetDrivingRouteResult(MapSearch*, const MapRouteResult& result, int error) override
    {
        reports.append({QStringLiteral("driving"), error, result, {}, {}});
    }
    void onGetWalkingRouteResult(MapSearch*, const MapRouteResult& result, int error) override
    {
        reports.append({QStringLiteral("walking"), error, result, {}, {}});
    }
    // Forward and reverse geocoding both end here under the same kind string. Tests tell them
    // apart by address.kind.
    void onGetAddrResult(MapSearch*, const MapAddrInfo& result, int error) override
    {
        reports.append({QStringLiteral("address"), error, {}, result, {}});
    }
    // The unnamed int is not kept; tests read the page index from the result itself.
    void onGetPoiResult(MapSearch*, const QList<MapPoiResult>& pages, int, int error) override
    {
        reports.append({QStringLiteral("places"), error, {}, {}, pages});
    }
    QList<Report> reports;
};

// Names the host settings that the searches read, so that the base fixture can direct them to its
// server. Tests that need another host override the same keys.
class MapSearchTest : public ServiceModelTest<>
{
protected:
    MapSearchTest()
        : ServiceModelTest({"host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // A reply kept from an earlier test could otherwise answer this one, as the cache outlives
        // the fixture.
        MapNetwork::clearCache();
        search.setDelegate(&delegate);
    }

    // The count is the total since the list was last cleared, not the number of new reports. More
    // reports than asked for also satisfy it, so a test that needs an exact number checks the size
    // afterwards.
    bool waitForReports(int count)
    {
        return TestSupport::waitUntil([&] { return delegate.reports.size() >= count; });
    }
    // Answers by path prefix, since route paths carry their points.
    void answer(const QString& prefix, const LoopbackResponse& response)
    {
        // The first matching prefix wins, so a second reply for the same prefix is not reached
        // until answers.clear() has removed the first. The handler reads the list anew for each
        // request, so changes to it take effect at once.
        answers.append({prefix, response});
        server.setHandler([this](const RecordedRequest& request) -> std::optional<LoopbackResponse> {
            for (const auto& [path, reply] : answers) {
                if (request.path.startsWith(path))
                    return reply;
            }
            return std::nullopt;
        });
    }

    // Declared before the search so that it is destroyed after it: the search is given a pointer
    // to this object.
    RecordingSearchDelegate delegate;
    MapSearch search;
    QList<QPair<QString, LoopbackResponse>> answers;
};

TEST_F(MapSearchTest, RoutesAskInTheServersDatumLongitudeFirstAndAnswerInTheParts)
{
    answer(QStringLiteral("/route/v1/driving/"), LoopbackResponse::json(SampleReplies::read("route/v1/found.json")));
    ASSERT_TRUE(search.drivingSearch(QStringLiteral("上海"), MapPlanNode::at(kUser, QStringLiteral("当前位置")),
        QStringLiteral("上海"), MapPlanNode::at(kStore)));
    // Never told inside the call.
    EXPECT_TRUE(delegate.reports.isEmpty());
    ASSERT_TRUE(waitForReports(1));

    const RecordedRequest request = server.lastRequest();
    // The expected path is built from the same conversion the search must make. A request with the
    // raw GCJ-02 numbers, or with latitude first, would not match.
    const MapCoordinate from = ChinaDatum::gcj02ToWgs84(kUser);
    const MapCoordinate to = ChinaDatum::gcj02ToWgs84(kStore);
    EXPECT_EQ(request.path,
        QStringLiteral("/route/v1/driving/%1,%2;%3,%4")
            .arg(from.longitude, 0, 'f', 6)
            .arg(from.latitude, 0, 'f', 6)
            .arg(to.longitude, 0, 'f', 6)
            .arg(to.latitude, 0, 'f', 6));
    // Compared as a set, so the order of the parameters is free but an extra or missing one fails.
    EXPECT_EQ(request.queryPairs(), QSet<QString>({"overview=full", "geometries=geojson", "steps=true"}));

    const RecordingSearchDelegate::Report& report = delegate.reports.first();
    EXPECT_EQ(report.kind, QStringLiteral("driving"));
    // Stops here on failure, because the lines below index into plans that a failed search does
    // not have.
    ASSERT_EQ(report.error, MapReply::Ok);
    EXPECT_EQ(report.route.startNode.name, QStringLiteral("当前位置"));
    // The name of the start comes from the caller's node, but its position comes from the reply,
    // converted back to GCJ-02. It is therefore not equal to kUser.
    const MapCoordinate start = ChinaDatum::wgs84ToGcj02({31.230391, 121.473712});
    EXPECT_DOUBLE_EQ(report.route.startNode.pt.latitude, start.latitude);
    const MapRoute& route = report.route.plans[0].routes[0];
    EXPECT_EQ(route.steps[1].pt, ChinaDatum::wgs84ToGcj02({31.2350, 121.4737}));
    EXPECT_EQ(route.pointSeries[0][3], ChinaDatum::wgs84ToGcj02({31.2400, 121.4800}));
}

// The route request can only be built once the look-up has given the start a position, so one
// search makes two requests in turn.
TEST_F(MapSearchTest, ANodeWithOnlyANameIsLookedUpInTheCityFirst)
{
    answer(QStringLiteral("/search"), LoopbackResponse::json(SampleReplies::read("search/found.json")));
    answer(QStringLiteral("/route/v1/foot/"), LoopbackResponse::json(SampleReplies::read("route/v1/found.json")));
    ASSERT_TRUE(search.walkingSearch(QStringLiteral("上海"), MapPlanNode::named(QStringLiteral("人民大道 & 200号+")),
        QStringLiteral("上海"), MapPlanNode::at(kStore)));
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(delegate.reports.first().error, MapReply::Ok);
    const QList<RecordedRequest> lookups = server.requestsTo(QStringLiteral("/search"));
    // One look-up, for the start alone: the end already has coordinates.
    ASSERT_EQ(lookups.size(), 1);
    // The city is put before the name with a space between, which narrows the look-up to that
    // city.
    EXPECT_EQ(lookups.first().queryValue(QStringLiteral("q")), QStringLiteral("上海 人民大道 & 200号+"));
    // The text is percent-encoded whole: its "&" and "+" add nothing to the query.
    EXPECT_TRUE(lookups.first().rawQuery.contains("%26%20200"));
    EXPECT_TRUE(lookups.first().rawQuery.contains("%2B"));
    EXPECT_EQ(lookups.first().queryValue(QStringLiteral("format")), QStringLiteral("jsonv2"));
    // The position found is turned into GCJ-02 and back before it is sent. The expected value
    // makes the same round trip, so a small remainder of the inverse conversion cannot cause a
    // mismatch.
    const MapCoordinate found = ChinaDatum::gcj02ToWgs84(ChinaDatum::wgs84ToGcj02({31.2317596, 121.4757433}));
    EXPECT_TRUE(server.lastRequest().path.startsWith(
        QStringLiteral("/route/v1/foot/%1,%2;").arg(found.longitude, 0, 'f', 6).arg(found.latitude, 0, 'f', 6)));
}

TEST_F(MapSearchTest, EveryFailureHasItsCode)
{
    // The prefix chooses which service gives the bad reply. With a named start the look-up is
    // asked first, so its failure decides the code: "[]" is readable but holds no match and gives
    // StartNotFound, while "<html/>" cannot be read and gives Unreadable.
    const struct {
        const char* name;
        QString prefix;
        LoopbackResponse reply;
        bool namedStart;
        int code;
    } cases[] = {
        {"no connection", QStringLiteral("/otp/"), LoopbackResponse::dropped(), false, MapReply::NetworkError},
        {"server error", QStringLiteral("/otp/"), LoopbackResponse::text("busy", 503), false, MapReply::NetworkError},
        {"HTML", QStringLiteral("/otp/"), LoopbackResponse::text("<html>error</html>"), false, MapReply::Unreadable},
        {"no trip", QStringLiteral("/otp/"),
            LoopbackResponse::json(SampleReplies::read("otp/routers/default/plan/no-trip.json")), false,
            MapReply::NotFound},
        {"no itineraries", QStringLiteral("/otp/"),
            LoopbackResponse::json(SampleReplies::read("otp/routers/default/plan/no-itineraries.json")), false,
            MapReply::NotFound},
        {"start unknown", QStringLiteral("/search"), LoopbackResponse::json("[]"), true, MapReply::StartNotFound},
        {"look-up refused", QStringLiteral("/search"), LoopbackResponse::text("<html/>"), true, MapReply::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share the "/otp/" prefix and ask for the same trip. Without these resets
        // the first case's reply would match again, and old reports would satisfy the wait.
        answers.clear();
        delegate.reports.clear();
        server.clearRequests();
        MapNetwork::clearCache();
        answer(c.prefix, c.reply);
        const MapPlanNode start
            = c.namedStart ? MapPlanNode::named(QStringLiteral("无名之地")) : MapPlanNode::at(kUser);
        ASSERT_TRUE(search.transitSearch(QStringLiteral("上海"), start, MapPlanNode::at(kStore)));
        ASSERT_TRUE(waitForReports(1));
        EXPECT_EQ(delegate.reports.first().kind, QStringLiteral("transit"));
        EXPECT_EQ(delegate.reports.first().error, c.code);
        EXPECT_TRUE(delegate.reports.first().route.plans.isEmpty());
        // A failed look-up must end the search there, before any trip is planned from a start
        // without a position.
        if (c.namedStart) {
            EXPECT_EQ(server.requestCount(QStringLiteral("/otp/routers/default/plan")), 0);
        }
    }
}

// A search that returns false has not started: it sends no request and makes no later report.
// Callers must handle the false themselves, as the delegate will not be told.
TEST_F(MapSearchTest, ASearchWithoutUsableEndsOrServerDoesNotStart)
{
    EXPECT_FALSE(
        search.drivingSearch(QString(), MapPlanNode::named(QStringLiteral("  ")), QString(), MapPlanNode::at(kStore)));
    // A default-constructed coordinate counts as no position, and so does the default node below.
    EXPECT_FALSE(search.drivingSearch(QString(), MapPlanNode::at(MapCoordinate()), QString(), MapPlanNode::at(kStore)));
    EXPECT_FALSE(search.walkingSearch(QString(), MapPlanNode::at(kUser), QString(), MapPlanNode()));
    EXPECT_FALSE(search.geocode(QStringLiteral(" "), QString()));
    // The third argument is the radius, and zero is refused even though the word and centre are
    // usable.
    EXPECT_FALSE(search.poiSearchNearBy(QStringLiteral("酒店"), kStore, 0, 0));
    // Both ends of the transit search below are usable, so the host setting is what stops it.
    AppConfig::setOverride(QStringLiteral("host.otp"), QString());
    EXPECT_FALSE(search.transitSearch(QStringLiteral("上海"), MapPlanNode::at(kUser), MapPlanNode::at(kStore)));
    // The barrier is a request of its own that the server answers without recording. Once it is
    // answered, a request sent earlier would have arrived, so the zero count below means
    // something.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_TRUE(delegate.reports.isEmpty());
    EXPECT_EQ(server.requestCount(), 0);
}

// Three searches start but two reports come: the second geocode replaces the first, while reverse
// geocoding runs independently of both.
TEST_F(MapSearchTest, GeocodingBothWaysAndOnlyTheLatestAnswers)
{
    answer(QStringLiteral("/search"), LoopbackResponse::json(SampleReplies::read("search/found.json")));
    answer(QStringLiteral("/reverse"), LoopbackResponse::json(SampleReplies::read("reverse/found.json")));
    ASSERT_TRUE(search.geocode(QStringLiteral("第一个"), QString()));
    ASSERT_TRUE(search.geocode(QStringLiteral("人民大道"), QStringLiteral("上海")));
    ASSERT_TRUE(search.reverseGeocode(kUser));
    ASSERT_TRUE(waitForReports(2));
    // The wait above is also satisfied by more than two reports, so a late answer to the replaced
    // search gets time to show up before the exact count.
    TestSupport::spin(50);
    ASSERT_EQ(delegate.reports.size(), 2);
    // The two answers may come in either order, so the kinds are collected and checked together.
    QList<MapAddrInfo::Kind> kinds;
    for (const auto& report : delegate.reports) {
        EXPECT_EQ(report.error, MapReply::Ok);
        kinds.append(report.address.kind);
        if (report.address.kind == MapAddrInfo::Geocode) {
            EXPECT_EQ(report.address.geoPt, ChinaDatum::wgs84ToGcj02({31.2317596, 121.4757433}));
        }
    }
    EXPECT_TRUE(kinds.contains(MapAddrInfo::Geocode) && kinds.contains(MapAddrInfo::ReverseGeocode));
    const RecordedRequest reverse = server.requestsTo(QStringLiteral("/reverse")).first();
    const MapCoordinate wgs = ChinaDatum::gcj02ToWgs84(kUser);
    EXPECT_EQ(reverse.queryValue(QStringLiteral("lat")), QString::number(wgs.latitude, 'f', 6));
    EXPECT_EQ(reverse.queryValue(QStringLiteral("lon")), QString::number(wgs.longitude, 'f', 6));
}

TEST_F(MapSearchTest, PlacesArePagedTenAtATimeNearestFirst)
{
    QJsonArray elements;
    const MapCoordinate center = ChinaDatum::gcj02ToWgs84(kStore);
    // Added farthest first, so nearest-first order in the result must come from sorting. Each step
    // of 0.0001 degrees of latitude is about 11 m, which puts number 24 some 270 m away, well
    // inside both radii used below.
    for (int i = 24; i >= 0; --i) {
        elements.append(QJsonObject{{"type", "node"}, {"id", i}, {"lat", center.latitude + i * 0.0001},
            {"lon", center.longitude}, {"tags", QJsonObject{{"name", QStringLiteral("酒店%1").arg(i)}}}});
    }
    answer(QStringLiteral("/api/interpreter"),
        LoopbackResponse::json(QJsonDocument(QJsonObject{{"elements", elements}}).toJson()));
    ASSERT_TRUE(search.poiSearchNearBy(QStringLiteral("酒店"), kStore, 1500, 0));
    ASSERT_TRUE(waitForReports(1));
    ASSERT_EQ(delegate.reports[0].pages.size(), 1);
    const MapPoiResult first = delegate.reports[0].pages[0];
    EXPECT_EQ(first.pageIndex, 0);
    // 25 places at ten a page make three pages, with indexes 0 to 2 and five places on the last.
    EXPECT_EQ(first.pageNum, 3);
    EXPECT_EQ(first.totalPoiNum, 25);
    ASSERT_EQ(first.poiInfoList.size(), 10);
    EXPECT_EQ(first.poiInfoList[0].name, QStringLiteral("酒店0"));
    EXPECT_EQ(first.poiInfoList[0].pt, ChinaDatum::wgs84ToGcj02(center));
    const QString query = server.lastRequest().queryValue(QStringLiteral("data"));
    // The word 酒店 is translated into a tag filter. Here latitude comes before longitude, the
    // reverse of the route paths.
    EXPECT_TRUE(query.contains(QStringLiteral("[\"tourism\"=\"hotel\"](around:1500,%1,%2)")
                                   .arg(center.latitude, 0, 'f', 6)
                                   .arg(center.longitude, 0, 'f', 6)))
        << query.toStdString();

    // Further pages come from the places already read.
    ASSERT_TRUE(search.poiSearchNearBy(QStringLiteral("酒店"), kStore, 1500, 2));
    // The repeat replaces the call above, so the pair gives one report. Had both answered,
    // reports[2] further down would hold page 2 again instead of NotFound.
    ASSERT_TRUE(search.poiSearchNearBy(QStringLiteral("酒店"), kStore, 1500, 2));
    ASSERT_TRUE(waitForReports(2));
    // Page 2 starts at place 20 and so holds numbers 20 to 24.
    EXPECT_EQ(delegate.reports[1].pages[0].poiInfoList.size(), 5);
    EXPECT_EQ(delegate.reports[1].pages[0].poiInfoList.last().name, QStringLiteral("酒店24"));
    // Index 3 is past the last page. The search still starts and returns true, and the delegate
    // learns of it as NotFound with no pages.
    ASSERT_TRUE(search.poiSearchNearBy(QStringLiteral("酒店"), kStore, 1500, 3));
    ASSERT_TRUE(waitForReports(3));
    EXPECT_EQ(delegate.reports[2].error, MapReply::NotFound);
    EXPECT_TRUE(delegate.reports[2].pages.isEmpty());
    EXPECT_EQ(server.requestCount(), 1);
    // Another radius asks again.
    ASSERT_TRUE(search.poiSearchNearBy(QStringLiteral("酒店"), kStore, 1000, 0));
    ASSERT_TRUE(waitForReports(4));
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(MapSearchTest, AnAnswerKeptOnDiskServesWhileTheServerIsDown)
{
    answer(QStringLiteral("/route/v1/foot/"), LoopbackResponse::json(SampleReplies::read("route/v1/found.json")));
    ASSERT_TRUE(search.walkingSearch(QString(), MapPlanNode::at(kUser), QString(), MapPlanNode::at(kStore)));
    ASSERT_TRUE(waitForReports(1));
    // The good reply must go first, or it would still match ahead of the dropped one.
    answers.clear();
    answer(QStringLiteral("/route/v1/foot/"), LoopbackResponse::dropped());
    ASSERT_TRUE(search.walkingSearch(QString(), MapPlanNode::at(kUser), QString(), MapPlanNode::at(kStore)));
    ASSERT_TRUE(waitForReports(2));
    EXPECT_EQ(delegate.reports[1].error, MapReply::Ok);
    EXPECT_EQ(delegate.reports[1].route.plans.size(), 1);
    // The server was asked again (the network layer may retry a dropped connection once).
    EXPECT_GE(server.requestCount(QString()), 2);
}
// The user's position and words go to an https host or one on this machine only. A plain host
// elsewhere is never sent them: every search fails as one without a reply, and the proxy that
// every plain request of the map's network passes through here hears nothing of them (a tile,
// which carries nothing of the user's, shows that it would).
TEST_F(MapSearchTest, APositionGoesToAnHttpsOrLoopbackHostOnly)
{
    const QString plain = QStringLiteral("http://maps.example.test");
    for (const char* host : {"host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass"})
        AppConfig::setOverride(QString::fromLatin1(host), plain);
    // With the test server as proxy, a plain request to the made-up host would arrive here and be
    // counted, without any name being resolved.
    MapNetwork::manager()->setProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.port()));
    // The network manager is shared beyond this test, so the proxy is taken off even when an
    // ASSERT returns early.
    auto direct = qScopeGuard([] { MapNetwork::manager()->setProxy(QNetworkProxy()); });
    server.route(QStringLiteral("/"), LoopbackResponse::json("[]"));
    g_mapSearchRefusals.clear();
    g_mapSearchPreviousHandler = qInstallMessageHandler(mapSearchKeepRefusal);
    // Puts the earlier handler back on every way out of the test.
    auto handler = qScopeGuard([] { qInstallMessageHandler(g_mapSearchPreviousHandler); });
    const MapPlanNode user = MapPlanNode::at(kUser);
    const MapPlanNode store = MapPlanNode::at(kStore);
    const struct {
        const char* name;
        std::function<bool()> start;
    } searches[] = {
        {"reverse geocoding", [&] { return search.reverseGeocode(kUser); }},
        {"geocoding", [&] { return search.geocode(QStringLiteral("人民大道"), QStringLiteral("上海")); }},
        {"driving", [&] { return search.drivingSearch(QString(), user, QString(), store); }},
        {"walking", [&] { return search.walkingSearch(QString(), user, QString(), store); }},
        {"transit", [&] { return search.transitSearch(QStringLiteral("上海"), user, store); }},
        {"places nearby", [&] { return search.poiSearchNearBy(QStringLiteral("酒店"), kUser, 1500, 0); }},
    };
    for (const auto& c : searches) {
        SCOPED_TRACE(c.name);
        delegate.reports.clear();
        // A refused host does not make the call return false. The search starts and then reports
        // NetworkError, unlike the unusable ends in ASearchWithoutUsableEndsOrServerDoesNotStart.
        ASSERT_TRUE(c.start());
        ASSERT_TRUE(waitForReports(1));
        EXPECT_EQ(delegate.reports.first().error, MapReply::NetworkError);
    }
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
    // Each refusal is said in the app's own words, which the run command's terminal shows.
    EXPECT_GE(g_mapSearchRefusals.size(), 6);
    for (const QString& refusal : g_mapSearchRefusals)
        EXPECT_TRUE(refusal.startsWith(QLatin1String("movanta: "))) << refusal.toStdString();

    MapFetch tile(QUrl(plain + QStringLiteral("/16/1/1.png")), MapReply::kMaxReplyBytes);
    tile.declarePublic();
    // -1 means not finished yet; the wait below relies on result codes being zero or more.
    int tileCode = -1;
    QObject::connect(&tile, &MapFetch::finished, [&](MapFetch*, int code, const QByteArray&) { tileCode = code; });
    tile.start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return tileCode >= 0; }));
    // The count goes from 0 to 1 for the same host and proxy, which shows that the zero above came
    // from the refusals and not from a proxy that was bypassed.
    EXPECT_EQ(server.requestCount(), 1);
    // The servers below are to be reached directly. The guard is dismissed because its work is
    // done here.
    MapNetwork::manager()->setProxy(QNetworkProxy());
    direct.dismiss();

    // Over TLS the map's network trusts the certificates the app's requests trust.
    LoopbackServer secure;
    ASSERT_TRUE(secure.start(true));
    secure.route(QStringLiteral("/reverse"), LoopbackResponse::json(SampleReplies::read("reverse/found.json")));
    AppConfig::setOverride(QStringLiteral("host.nominatim"), secure.baseUrl());
    AppConfig::setOverride(QStringLiteral("net.trustedCertificates"), TestSupport::certDir() + "/test-cert.pem");
    delegate.reports.clear();
    ASSERT_TRUE(search.reverseGeocode(kUser));
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(delegate.reports.first().error, MapReply::Ok);
    EXPECT_EQ(secure.requestCount(QStringLiteral("/reverse")), 1);

    // A redirect takes the position no further than its own origin.
    LoopbackResponse moved = LoopbackResponse::text("moved", 302);
    // The target is an https server whose certificate was accepted just above, so the different
    // origin is what is left to stop the redirect.
    moved.headers.append({"Location", secure.url("/reverse").toUtf8()});
    server.route(QStringLiteral("/reverse"), moved);
    AppConfig::setOverride(QStringLiteral("host.nominatim"), server.baseUrl());
    delegate.reports.clear();
    // The secure server still has the request of the step before on record, which would spoil the
    // zero count at the end.
    secure.clearRequests();
    ASSERT_TRUE(search.reverseGeocode(kUser));
    ASSERT_TRUE(waitForReports(1));
    EXPECT_NE(delegate.reports.first().error, MapReply::Ok);
    // The first origin was asked once and answered with the redirect; the zero below shows that it
    // was not followed.
    EXPECT_EQ(server.requestCount(QStringLiteral("/reverse")), 1);
    EXPECT_EQ(secure.requestCount(), 0);
}

} // namespace
