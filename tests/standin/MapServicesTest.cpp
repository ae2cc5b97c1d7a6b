#include "MapSampleData.h"
#include "OverseasOrderService.h"
#include "OverseasPlaces.h"
#include "QuoteMarket.h"
#include "SettingsTest.h"
#include "StandinClient.h"
#include "StandinEnvironment.h"
#include "StandinServer.h"
#include "StreetRouter.h"
#include "TestSupport.h"

#include "places/models/GoogleMapModel.h"
#include "places/models/StoreMapModel.h"
#include "platform/base/AppConfig.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/map/models/MapProjection.h"
#include "platform/map/models/MapReply.h"
#include "platform/map/models/MapSearch.h"
#include "platform/map/models/NominatimReader.h"
#include "platform/map/models/OsrmReader.h"
#include "platform/map/models/OtpReader.h"
#include "platform/map/models/OverpassReader.h"

#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const MapSampleData::City& shanghai()
{
    // Position 1 is 上海 in the order the first test pins; other tests likewise take 0 for 北京 and 4
    // for 杭州, so reordering the sample cities changes what they check.
    return MapSampleData::cities().at(1);
}

// The colours of every eighth pixel of a tile: a flat fill has one.
int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    // A 256-pixel tile gives 32 by 32 samples, 1024 in all, so a thin line running between the
    // sampled rows and columns can go uncounted. An image that failed to decode has no width or
    // height and counts 0, which fails every caller's lower bound.
    for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 8)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

// Gives each test its own running server, a client for it, and the five map hosts pointed at it.
// The Google hosts are not among them; the test that needs those overrides them itself.
class MapServicesTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        // A failed start ends SetUp here, and GoogleTest then skips the test body, which would
        // otherwise use a null client.
        ASSERT_NE(server.start(), 0);
        client = std::make_unique<StandinClient>(server.baseUrl());
        pointHosts(
            {"host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass"}, server.baseUrl());
    }
    // The path and query of a request as the app's search service writes it.
    static QString pathOf(const QUrl& url) { return url.path() + QLatin1Char('?') + url.query(QUrl::FullyEncoded); }

    // Declared before the client, so it is destroyed after it.
    StandinServer server;
    // Held by pointer because its constructor takes the server's base URL, which SetUp passes once
    // the server has started.
    std::unique_ptr<StandinClient> client;
};

TEST_F(MapServicesTest, SixCitiesOfStreetsStoresStopsAndPlaces)
{
    QStringList names;
    for (const MapSampleData::City& city : MapSampleData::cities()) {
        names << city.name;
        EXPECT_EQ(city.streets.size() >= 8, true);
        EXPECT_EQ(city.lines.size(), 4);
        EXPECT_EQ(city.places.size(), 150);
        // Fatal, unlike the checks around it: other tests take the first store of a city without
        // looking.
        ASSERT_FALSE(city.stores.isEmpty());
        EXPECT_TRUE(ChinaDatum::isInMainland(city.center));
    }
    // The order matters as much as the names, since the tests below pick cities by position.
    EXPECT_EQ(names, QStringList({"北京", "上海", "广州", "深圳", "杭州", "成都"}));
    // The store of the orders service is found by its address.
    const std::optional<MapSampleData::Entry> airport
        = MapSampleData::lookUp(QStringLiteral("北京市顺义区首都机场3号航站楼停车楼一层"));
    // Ends the test before the empty optional would be dereferenced.
    ASSERT_TRUE(airport.has_value());
    EXPECT_EQ(airport->name, QStringLiteral("北京首都机场T3店"));
    // So are the stores of the quotes, and each has a road to it.
    const QuoteMarket market;
    // Counts only the stores that lie in one of the six cities and so were checked for a road.
    int found = 0;
    for (const QuoteMarket::Store& store : market.stores()) {
        const QuoteMarket::City* city = market.cityById(store.cityId);
        const std::optional<MapSampleData::Entry> entry = MapSampleData::lookUp(store.address);
        ASSERT_TRUE(entry.has_value()) << store.address.toStdString();
        // The market keeps a store's latitude in y and its longitude in x, in GCJ-02. Without the
        // conversion the mainland's shift of some hundreds of metres would fail the distance check
        // below.
        const MapCoordinate wgs = ChinaDatum::gcj02ToWgs84(MapCoordinate{store.y, store.x});
        EXPECT_LT(entry->pt.distanceTo(wgs), 1) << store.address.toStdString();
        // A store in a city without sample streets has to be found by its address, but no road to
        // it is asked for.
        if (!city || !names.contains(city->name))
            continue;
        // Looks the city up from the point rather than the name, so a store placed outside its
        // city's area fails here.
        const MapSampleData::City* home = MapSampleData::cityAt(wgs);
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(StreetRouter::shared().route(home->center, wgs).has_value()) << store.address.toStdString();
        ++found;
    }
    // Keeps the loop from passing without routing anything, as it would if the market's city names
    // stopped matching the sample ones.
    EXPECT_GT(found, 20);
}

TEST_F(MapServicesTest, TilesAreDrawnPngsAndOutOfRangeTilesAreMissing)
{
    // Where two streets cross.
    const QPointF tile
        = MapProjection::pointForCoordinate(MapSampleData::offset(shanghai().center, -0.5, -0.5), 16) / 256;
    // World pixels divided by 256 give a fractional tile number whose whole part names the tile:
    // pixel 1000 is 3.9, so it lies in tile 3.
    const StandinClient::Answer answer
        = client->get(QStringLiteral("/16/%1/%2.png").arg(int(tile.x())).arg(int(tile.y())));
    ASSERT_EQ(answer.status, 200);
    const QImage image = QImage::fromData(answer.body, "PNG");
    // Also catches a body that is no PNG, since a null image has size 0 by 0.
    ASSERT_EQ(image.size(), QSize(256, 256));
    // Streets, blocks and land in more than one colour.
    EXPECT_GT(colourCount(image), 3);
    // Zoom 3 has 8 tiles a side, numbered 0 to 7, so column 9 does not exist.
    EXPECT_EQ(client->get(QStringLiteral("/3/9/2.png")).status, 404);
    // Column and row 1 would be in range at zoom 25, so here it is the zoom itself that is turned
    // down.
    EXPECT_EQ(client->get(QStringLiteral("/25/1/1.png")).status, 404);
}

// Abroad too the tiles draw streets where the stand-in serves: at the overseas stores' points,
// where the geocoder finds their addresses and at the overseas orders' stores; and an overseas
// order's store map lays those tiles around its store.
TEST_F(MapServicesTest, TilesAbroadDrawStreetsAtTheStoresAndAnOrdersStoreMapLaysThem)
{
    // The status check is not fatal because a fatal one cannot return from a lambda that yields an
    // image. After a failure the image is normally null, and the colour count then fails as well.
    const auto image = [this](const QString& path) {
        const StandinClient::Answer answer = client->get(path);
        EXPECT_EQ(answer.status, 200) << path.toStdString();
        return QImage::fromData(answer.body, "PNG");
    };
    QList<MapCoordinate> stores = OverseasOrderService::samplePoints();
    for (const OverseasPlaces::City& city : OverseasPlaces::cities()) {
        // Points are numbered from 1, so the last number is included.
        for (int which = 1; which <= OverseasPlaces::kPointsPerCity; ++which) {
            const int point = OverseasPlaces::pointId(city, which);
            const auto [latitude, longitude] = OverseasPlaces::pointCoordinates(point);
            stores.append(MapCoordinate{latitude, longitude});
            const std::optional<MapSampleData::Entry> found
                = MapSampleData::lookUp(OverseasPlaces::pointAddress(point));
            ASSERT_TRUE(found.has_value()) << OverseasPlaces::pointAddress(point).toStdString();
            // Each overseas point adds two positions, its own coordinates and the place its
            // address is found at. They are not compared with each other; each only has to lie on
            // a drawn tile.
            stores.append(found->pt);
        }
    }
    for (const MapCoordinate& store : stores) {
        for (int zoom : {13, 15, 17}) {
            const QPointF tile = MapProjection::pointForCoordinate(store, zoom) / 256;
            EXPECT_GT(
                colourCount(image(QStringLiteral("/%1/%2/%3.png").arg(zoom).arg(int(tile.x())).arg(int(tile.y())))), 1)
                << store.latitude << "," << store.longitude << " at " << zoom;
        }
    }

    for (const OverseasOrderService::Order& order : server.overseasOrders().orders()) {
        const QString sn = order.row.value(QStringLiteral("sn")).toString();
        SCOPED_TRACE(sn.toStdString());
        const QString page = QString::fromUtf8(client->get(QStringLiteral("/m/order.php?order_id=") + sn).body);
        static const QRegularExpression link(QStringLiteral("href=\"(ShowGooglePoint\\.php\\?[^\"]*)\""));
        // Inside an HTML attribute the separators are written as entities. Left so, the second and
        // later query parameters would be sent under wrong names.
        const QString href = link.match(page).captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // A page without the link captures an empty string and stops here, with the page printed.
        ASSERT_FALSE(href.isEmpty()) << page.toStdString();
        // The link is relative to the order page, hence the /m/ in front.
        const QString map = QString::fromUtf8(client->get(QStringLiteral("/m/") + href).body);
        // The tiles around the store from this host, the one under it no flat fill.
        const QPointF store
            = MapProjection::pointForCoordinate(MapCoordinate{order.latitude, order.longitude}, 15) / 256;
        // The tile that holds the store at zoom 15, named as the page should name it.
        const QString under = QStringLiteral("/15/%1/%2.png").arg(int(store.x())).arg(int(store.y()));
        // The source must begin at the root of this host, so a tile laid from another host is not
        // collected and the counts below fall short.
        static const QRegularExpression tile(QStringLiteral("<img class=\"tile\" src=\"(/15/\\d+/\\d+\\.png)\""));
        QStringList laid;
        for (auto it = tile.globalMatch(map); it.hasNext();)
            laid << it.next().captured(1);
        EXPECT_GE(laid.size(), 4);
        EXPECT_TRUE(laid.contains(under)) << laid.join(QLatin1Char(' ')).toStdString();
        EXPECT_GT(colourCount(image(under)), 1);
    }
}

TEST_F(MapServicesTest, EachProtocolAnswersInItsOwnShape)
{
    const MapSampleData::Entry store = shanghai().stores.first();
    MapAddrInfo address;
    EXPECT_EQ(NominatimReader::parseSearch(
                  client->get(pathOf(MapSearch::geocodeUrl(store.address, QString()))).body, address),
        MapReply::Ok);
    // Compared without conversion: this protocol answers in WGS-84, as the sample data does.
    EXPECT_LT(address.geoPt.distanceTo(store.pt), 1);
    EXPECT_EQ(NominatimReader::parseSearch(
                  client->get(pathOf(MapSearch::geocodeUrl(QStringLiteral("南京东路"), QStringLiteral("上海")))).body,
                  address),
        MapReply::Ok);
    EXPECT_EQ(NominatimReader::parseSearch(
                  client->get(pathOf(MapSearch::geocodeUrl(QStringLiteral("无此地"), QString()))).body, address),
        MapReply::NotFound);
    EXPECT_EQ(NominatimReader::parseReverse(client->get(pathOf(MapSearch::reverseGeocodeUrl(store.pt))).body, address),
        MapReply::Ok);
    // Latitude 0, longitude 0 is open sea, far from every sample city.
    EXPECT_EQ(NominatimReader::parseReverse(client->get(pathOf(MapSearch::reverseGeocodeUrl({0, 0}))).body, address),
        MapReply::NotFound);

    const MapCoordinate from = MapSampleData::offset(shanghai().center, -1.2, -1.1);
    MapRouteResult route;
    // The same checks hold for driving and for walking; the reader is told which one it is
    // reading.
    for (bool onFoot : {false, true}) {
        const StandinClient::Answer answer = client->get(pathOf(MapSearch::osrmUrl(onFoot, from, store.pt)));
        ASSERT_EQ(OsrmReader::parseRoute(answer.body, onFoot, route), MapReply::Ok);
        const MapRoute& drive = route.plans.first().routes.first();
        // A departure and an arrival alone would be two steps, so at least one more has to come
        // between them.
        EXPECT_GE(drive.steps.size(), 3);
        EXPECT_TRUE(drive.steps.first().content.startsWith(QStringLiteral("从起点向")));
        EXPECT_EQ(drive.steps.last().content, QStringLiteral("到达终点"));
        EXPECT_GT(route.plans.first().distance, 1000);
    }
    // This start is far from any sample street, so it cannot be placed on a road at all, which
    // OSRM reports differently from two places with no road between them.
    const StandinClient::Answer far = client->get(pathOf(MapSearch::osrmUrl(false, {45.0, 100.0}, store.pt)));
    EXPECT_EQ(far.status, 400);
    EXPECT_EQ(far.json().value(QStringLiteral("code")).toString(), QStringLiteral("NoSegment"));
    // 上海 to 杭州: both ends are on streets, but the cities' networks are not joined.
    const StandinClient::Answer apart
        = client->get(pathOf(MapSearch::osrmUrl(false, shanghai().center, MapSampleData::cities().at(4).center)));
    EXPECT_EQ(apart.json().value(QStringLiteral("code")).toString(), QStringLiteral("NoRoute"));

    QList<MapRoutePlan> plans;
    ASSERT_EQ(OtpReader::parsePlan(client->get(pathOf(MapSearch::otpUrl(from, store.pt))).body, plans), MapReply::Ok);
    ASSERT_FALSE(plans.isEmpty());
    EXPECT_FALSE(plans.first().lines.isEmpty());
    // One route more than there are lines: a plan with two lines has three, which fits a stretch
    // before, between and after the rides.
    EXPECT_EQ(plans.first().routes.size(), plans.first().lines.size() + 1);
    EXPECT_EQ(OtpReader::parsePlan(
                  client->get(pathOf(MapSearch::otpUrl(shanghai().center, MapSampleData::cities().at(0).center))).body,
                  plans),
        MapReply::NotFound);

    QList<MapPoi> places;
    const QString hotels = OverpassReader::query(QStringLiteral("酒店"), shanghai().center, 1000);
    ASSERT_EQ(OverpassReader::parsePlaces(
                  client->get(pathOf(MapSearch::overpassUrl(hotels))).body, shanghai().center, places),
        MapReply::Ok);
    EXPECT_GT(places.size(), 20);
    EXPECT_FALSE(places.first().phone.isEmpty());
    EXPECT_TRUE(places.first().address.startsWith(QStringLiteral("上海市黄浦区")));
    // The reader is given the same centre as the query, so the distances can be held against the
    // query's radius of 1000.
    for (const MapPoi& place : places)
        EXPECT_LE(place.distance, 1000);
    const QString named = OverpassReader::query(QStringLiteral("星辰"), shanghai().center, 3000);
    ASSERT_EQ(
        OverpassReader::parsePlaces(client->get(pathOf(MapSearch::overpassUrl(named))).body, shanghai().center, places),
        MapReply::Ok);
    for (const MapPoi& place : places)
        EXPECT_TRUE(place.name.contains(QStringLiteral("星辰")));
}

TEST_F(MapServicesTest, TheGoogleServicesAnswerInTheMainlandsDatumWithTaggedSteps)
{
    const MapSampleData::Entry store = shanghai().stores.first();
    StoreMapModel record;
    record.setQuery(store.address);
    // Must be set before the record writes its URL, which is fetched whole, host included, rather
    // than as a path.
    AppConfig::setOverride(QStringLiteral("host.googleGeocode"), server.baseUrl());
    AppConfig::setOverride(QStringLiteral("host.googleDirections"), server.baseUrl());
    ASSERT_EQ(record.parseReply(client->getUrl(record.obtainUrlString()).body), 0);
    // The store is converted first because this reply is in GCJ-02, unlike the Nominatim one.
    EXPECT_LT(record.coordinate().distanceTo(ChinaDatum::wgs84ToGcj02(store.pt)), 1);
    EXPECT_EQ(record.subtitle(), QStringLiteral("中国") + store.address);

    const MapCoordinate gcj = ChinaDatum::wgs84ToGcj02(store.pt);
    const QJsonObject located
        = client
              ->get(QStringLiteral("/maps/api/geocode/json?sensor=true&language=zh-CN&latlng=%1,%2")
                        .arg(gcj.latitude, 0, 'f', 6)
                        .arg(gcj.longitude, 0, 'f', 6))
              .json();
    const QJsonArray components
        = located.value("results").toArray().first().toObject().value("address_components").toArray();
    EXPECT_EQ(components.first().toObject().value("long_name").toString(), QStringLiteral("上海市"));

    const MapCoordinate from = ChinaDatum::wgs84ToGcj02(MapSampleData::offset(shanghai().center, -1.2, -1.1));
    const QByteArray body
        = client
              ->getUrl(GoogleMapModel::obtainUrlString(QString::asprintf("%f,%f", from.latitude, from.longitude),
                  QString::asprintf("%f,%f", gcj.latitude, gcj.longitude)))
              .body;
    // Shows that the raw reply does carry tags, so that finding none in the model's first step
    // below means the model removed them.
    EXPECT_TRUE(body.contains("html_instructions") && body.contains("<b>"));
    GoogleMapModel model;
    ASSERT_EQ(model.parseReply(body), 0);
    EXPECT_GE(model.alldataArray().size(), 2);
    EXPECT_FALSE(model.alldataArray().first().value(GoogleMapModel::StepInstruction).toString().contains('<'));
    // Either unit may come, depending on the length, and 公里 does not contain 米, so both are looked
    // for.
    EXPECT_TRUE(model.legsdataArray().first().contains(QStringLiteral("公里"))
        || model.legsdataArray().first().contains(QStringLiteral("米")));
}

TEST_F(MapServicesTest, ARefusedMapPathAnswersItsProtocolsNothingFound)
{
    // Some entries are only the start of the paths requested: an OSRM request goes on after
    // /route/v1 with the profile and coordinates.
    for (const char* path : {"/search", "/reverse", "/route/v1", "/otp/routers/default/plan", "/api/interpreter",
             "/maps/api/geocode/json", "/maps/api/directions/json"})
        server.config().addRefuse(QString::fromLatin1(path));
    const MapSampleData::Entry store = shanghai().stores.first();
    MapAddrInfo address;
    // The same search finds the store when nothing is refused, as the protocol test shows.
    EXPECT_EQ(NominatimReader::parseSearch(
                  client->get(pathOf(MapSearch::geocodeUrl(store.address, QString()))).body, address),
        MapReply::NotFound);
    EXPECT_EQ(NominatimReader::parseReverse(client->get(pathOf(MapSearch::reverseGeocodeUrl(store.pt))).body, address),
        MapReply::NotFound);
    MapRouteResult route;
    EXPECT_EQ(OsrmReader::parseRoute(
                  client->get(pathOf(MapSearch::osrmUrl(false, shanghai().center, store.pt))).body, false, route),
        MapReply::NotFound);
    QList<MapRoutePlan> plans;
    EXPECT_EQ(OtpReader::parsePlan(client->get(pathOf(MapSearch::otpUrl(shanghai().center, store.pt))).body, plans),
        MapReply::NotFound);
    QList<MapPoi> places;
    EXPECT_EQ(OverpassReader::parsePlaces(client
                                              ->get(pathOf(MapSearch::overpassUrl(OverpassReader::query(
                                                  QStringLiteral("银行"), shanghai().center, 1000))))
                                              .body,
                  shanghai().center, places),
        MapReply::NotFound);
    EXPECT_EQ(client->get(QStringLiteral("/maps/api/geocode/json?address=x")).json().value("status").toString(),
        QStringLiteral("ZERO_RESULTS"));
    EXPECT_EQ(client->get(QStringLiteral("/maps/api/directions/json?origin=1,1&destination=2,2"))
                  .json()
                  .value("status")
                  .toString(),
        QStringLiteral("ZERO_RESULTS"));
    // Ties the empty answers to the refusals. Some of the requests, such as the address x, might
    // find nothing even from a service that was answering.
    for (const QJsonObject& entry : server.log().entries())
        EXPECT_EQ(entry.value(QStringLiteral("outcome")).toString(), QStringLiteral("refused"));
}
// `tools/run.sh` points the map searches, which are sent the user's position, at the stand-in's
// TLS side and names its certificate; the map's own network trusts it, and a route to a store
// and the address of a position come back over TLS.
TEST_F(MapServicesTest, RunShSendsThePositionToTheMapSearchesOverTls)
{
    ASSERT_NE(server.startTls(), 0);
    const QList<QPair<QString, QString>> variables
        = StandinEnvironment::variables(server.baseUrl(), server.tlsBaseUrl());
    // Five hosts and the certificate setting; a variable missing from the list stops the test
    // before its iterator is read.
    for (const char* key : {"host.nominatim", "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass",
             "net.trustedCertificates"}) {
        const QString name = AppConfig::environmentName(QString::fromLatin1(key));
        const auto it
            = std::find_if(variables.begin(), variables.end(), [&](const auto& v) { return v.first == name; });
        ASSERT_NE(it, variables.end()) << key;
        // The certificate setting is no host, so only the others are compared with the TLS
        // address.
        if (QString::fromLatin1(key).startsWith(QLatin1String("host."))) {
            EXPECT_EQ(it->second, server.tlsBaseUrl()) << key;
        }
        // Applies the value the script would export, and so replaces the plain addresses SetUp
        // gave the hosts.
        AppConfig::setOverride(QString::fromLatin1(key), it->second);
    }
    MapNetwork::clearCache();

    // Every callback writes to one list, so an answer arriving through an unexpected callback is
    // still counted.
    struct Answers : MapSearchDelegate {
        QList<int> codes;
        void onGetTransitRouteResult(MapSearch*, const MapRouteResult&, int error) override { codes << error; }
        void onGetDrivingRouteResult(MapSearch*, const MapRouteResult&, int error) override { codes << error; }
        void onGetWalkingRouteResult(MapSearch*, const MapRouteResult&, int error) override { codes << error; }
        void onGetAddrResult(MapSearch*, const MapAddrInfo&, int error) override { codes << error; }
        void onGetPoiResult(MapSearch*, const QList<MapPoiResult>&, int, int error) override { codes << error; }
    } answers;
    // Declared after the delegate it points to, so it is destroyed first and never outlives it.
    MapSearch search;
    search.setDelegate(&answers);
    const MapSampleData::Entry store = shanghai().stores.first();
    // The app's search takes positions in GCJ-02, so both ends are converted from the sample's
    // WGS-84.
    const MapCoordinate from = ChinaDatum::wgs84ToGcj02(MapSampleData::offset(shanghai().center, -1.2, -1.1));
    ASSERT_TRUE(search.drivingSearch(
        QString(), MapPlanNode::at(from), QString(), MapPlanNode::at(ChinaDatum::wgs84ToGcj02(store.pt))));
    ASSERT_TRUE(search.reverseGeocode(from));
    // The two requests run side by side and may finish in either order; as both codes should be
    // Ok, the comparison below does not depend on it.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return answers.codes.size() == 2; }, 15000));
    EXPECT_EQ(answers.codes, QList<int>({MapReply::Ok, MapReply::Ok}));
}

} // namespace
