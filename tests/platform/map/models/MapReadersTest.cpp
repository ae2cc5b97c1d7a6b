/*
 * Feeds recorded, handwritten and damaged replies to the readers of four map services, and checks
 * the models and the MapReply code that come out. A reader takes the raw bytes and fills an output
 * argument; its code tells a usable answer (Ok) from a valid reply with no result (NotFound) and
 * one that can't be understood (Unreadable). The first tests pin down each service's format and
 * the Chinese texts shown to the user. The later ones give the same bad bodies to all the readers,
 * then check the polyline decoder and step wording on their own.
 */
#include "FuzzTexts.h"
#include "SampleReplies.h"

#include "platform/map/models/EncodedPolyline.h"
#include "platform/map/models/MapReply.h"
#include "platform/map/models/NominatimReader.h"
#include "platform/map/models/OsrmReader.h"
#include "platform/map/models/OtpReader.h"
#include "platform/map/models/OverpassReader.h"
#include "platform/map/models/RouteStepText.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
TEST(NominatimReaderTest, SearchTakesTheFirstPlaceAndReadsTextNumbers)
{
    MapAddrInfo found;
    ASSERT_EQ(NominatimReader::parseSearch(SampleReplies::read("search/found.json"), found), MapReply::Ok);
    // The service sends coordinates as JSON strings, so they must be converted from text, not read
    // as numbers.
    EXPECT_DOUBLE_EQ(found.geoPt.latitude, 31.2317596);
    EXPECT_DOUBLE_EQ(found.geoPt.longitude, 121.4757433);
    EXPECT_EQ(found.strAddr, QStringLiteral("人民大道, 黄浦区, 上海市, 200003, 中国"));
    EXPECT_EQ(NominatimReader::parseSearch("[]", found), MapReply::NotFound);
    // Text that is no number makes the reply Unreadable; it must not turn into latitude 0, which
    // would be a real place.
    EXPECT_EQ(NominatimReader::parseSearch(R"([{"lat":"北","lon":"121"}])", found), MapReply::Unreadable);

    ASSERT_EQ(NominatimReader::parseReverse(SampleReplies::read("reverse/found.json"), found), MapReply::Ok);
    EXPECT_DOUBLE_EQ(found.geoPt.latitude, 31.2305042);
    EXPECT_EQ(NominatimReader::parseReverse(SampleReplies::read("reverse/unable-to-geocode.json"), found),
        MapReply::NotFound);
}

TEST(OsrmReaderTest, RouteReadsLongitudeFirstAndDescribesEachStep)
{
    // The caller sets the names of the ends before parsing. The reader replaces their coordinates
    // and has to leave the names alone.
    MapRouteResult result{MapPlanNode::named(QStringLiteral("起点")), MapPlanNode::named(QStringLiteral("终点")), {}};
    // The flag chooses walking (true) or driving (false). It isn't read from the reply: the same
    // fixture is parsed below both ways.
    ASSERT_EQ(OsrmReader::parseRoute(SampleReplies::read("route/v1/found.json"), false, result), MapReply::Ok);
    ASSERT_EQ(result.plans.size(), 1);
    const MapRoutePlan& plan = result.plans.first();
    EXPECT_EQ(plan.distance, 1667);
    // The waypoints place the ends on the road.
    EXPECT_DOUBLE_EQ(result.startNode.pt.latitude, 31.230391);
    EXPECT_DOUBLE_EQ(result.startNode.pt.longitude, 121.473712);
    EXPECT_EQ(result.startNode.name, QStringLiteral("起点"));
    EXPECT_DOUBLE_EQ(result.endNode.pt.latitude, 31.239988);
    ASSERT_EQ(plan.routes.size(), 1);
    const MapRoute& route = plan.routes.first();
    EXPECT_EQ(route.type, MapRoute::Drive);
    ASSERT_EQ(route.numberOfSeries(), 1);
    EXPECT_EQ(route.pointCountOfSeries(0), 4);
    // GeoJSON puts longitude first, so a reader that kept the order of the pair would give
    // latitude 121.4737 here.
    EXPECT_DOUBLE_EQ(route.pointSeries[0][1].latitude, 31.2350);
    EXPECT_DOUBLE_EQ(route.pointSeries[0][1].longitude, 121.4737);
    // The step without a place is left out.
    ASSERT_EQ(route.steps.size(), 4);
    EXPECT_EQ(route.steps[0].content, QStringLiteral("从起点向北出发,沿西藏中路,行驶512米"));
    EXPECT_EQ(route.steps[1].content, QStringLiteral("右转进入南京东路,行驶599米"));
    // Directions count clockwise in steps of 30 degrees from north, so 3 is east, which fits a
    // right turn after heading north.
    EXPECT_EQ(route.steps[1].direction, 3);
    EXPECT_EQ(route.steps[2].content, QStringLiteral("左转,行驶556米"));
    EXPECT_EQ(route.steps[3].content, QStringLiteral("到达终点"));
    EXPECT_DOUBLE_EQ(route.steps[1].pt.longitude, 121.4737);

    // The flag changes both the route type and the verb in the step texts, from 行驶 to 步行;
    // distances and road names stay.
    MapRouteResult walk;
    ASSERT_EQ(OsrmReader::parseRoute(SampleReplies::read("route/v1/found.json"), true, walk), MapReply::Ok);
    EXPECT_EQ(walk.plans[0].routes[0].type, MapRoute::Walk);
    EXPECT_EQ(walk.plans[0].routes[0].steps[1].content, QStringLiteral("右转进入南京东路,步行599米"));

    MapRouteResult nothing;
    EXPECT_EQ(
        OsrmReader::parseRoute(SampleReplies::read("route/v1/no-route.json"), false, nothing), MapReply::NotFound);
    EXPECT_EQ(
        OsrmReader::parseRoute(SampleReplies::read("route/v1/no-segment.json"), false, nothing), MapReply::NotFound);
    // A query the service refuses is Unreadable, unlike the two replies above, where it understood
    // the query but found no way.
    EXPECT_EQ(OsrmReader::parseRoute(SampleReplies::read("route/v1/invalid-query.json"), false, nothing),
        MapReply::Unreadable);
    // An Ok code with no routes still counts as NotFound, so a caller that gets MapReply::Ok has a
    // plan to show.
    EXPECT_EQ(OsrmReader::parseRoute(R"({"code":"Ok","routes":[]})", false, nothing), MapReply::NotFound);
    // An encoded line (OSRM's default) reads as well as GeoJSON.
    EXPECT_EQ(
        OsrmReader::parseRoute(
            R"({"code":"Ok","routes":[{"distance":5,"geometry":"_p~iF~ps|U_ulLnnqC","legs":[]}]})", false, nothing),
        MapReply::Ok);
    // Points after the first are stored as differences: 38.5 + 2.2 = 40.7. The reply has no
    // waypoints and no legs, and neither is needed for Ok.
    EXPECT_DOUBLE_EQ(nothing.plans[0].routes[0].pointSeries[0][1].latitude, 40.7);
}

TEST(OtpReaderTest, ItinerariesBecomePlansOfAlternatingWalksAndRides)
{
    QList<MapRoutePlan> plans;
    ASSERT_EQ(OtpReader::parsePlan(SampleReplies::read("otp/routers/default/plan/found.json"), plans), MapReply::Ok);
    // The itinerary whose first leg has no latitude is left out.
    ASSERT_EQ(plans.size(), 2);
    const MapRoutePlan& first = plans[0];
    EXPECT_EQ(first.distance, 3720);
    EXPECT_DOUBLE_EQ(first.startPt.latitude, 31.2204);
    EXPECT_DOUBLE_EQ(first.endPt.longitude, 121.4837);
    // Walks stand before, between and after the rides, so a plan with n rides has n + 1 routes.
    // Here 2 lines need 3 routes; code that pairs them by index depends on this.
    ASSERT_EQ(first.lines.size(), 2);
    ASSERT_EQ(first.routes.size(), 3);
    EXPECT_EQ(first.lines[0].title, QStringLiteral("地铁2号线"));
    EXPECT_EQ(first.lines[0].type, MapLine::Rail);
    // This ride is counted from its stop indexes, the other one below from its list of stops.
    EXPECT_EQ(first.lines[0].viaStopsNum, 2);
    EXPECT_EQ(first.lines[0].getOnStop.name, QStringLiteral("人民广场"));
    EXPECT_EQ(first.lines[0].getOffStop.name, QStringLiteral("南京东路"));
    EXPECT_EQ(first.lines[0].points.size(), 3);
    EXPECT_EQ(first.lines[0].tip, QStringLiteral("在人民广场站上车,乘坐地铁2号线"));
    EXPECT_EQ(first.lines[1].title, QStringLiteral("71路"));
    EXPECT_EQ(first.lines[1].type, MapLine::Bus);
    // Without stop indexes, the stops between count.
    EXPECT_EQ(first.lines[1].viaStopsNum, 3);
    EXPECT_EQ(first.routes[0].distance, 320);
    EXPECT_EQ(first.routes[0].pointCountOfSeries(0), 3);
    // Two rides in a row have a walk of nothing at the stop between them.
    EXPECT_EQ(first.routes[1].distance, 0);
    // With no distance to walk, the tip ends after getting off; the next walk adds its 400 metres.
    EXPECT_EQ(first.routes[1].tip, QStringLiteral("在南京东路站下车"));
    EXPECT_EQ(first.routes[2].distance, 400);
    EXPECT_EQ(first.routes[2].tip, QStringLiteral("在外滩站下车,步行400米"));
    EXPECT_GE(first.routes[2].numberOfSeries(), 1);

    // A ride from door to door still ends on a walk of nothing with a point.
    const MapRoutePlan& second = plans[1];
    ASSERT_EQ(second.routes.size(), 2);
    // The empty walk keeps one series, so code that reads the first series of a route needs no
    // special case for it.
    EXPECT_EQ(second.routes[1].numberOfSeries(), 1);
    EXPECT_EQ(second.lines[0].viaStopsNum, 6);

    // The list is reused from here on. The references first and second point into it, so checks on
    // them belong above this line.
    EXPECT_EQ(
        OtpReader::parsePlan(SampleReplies::read("otp/routers/default/plan/no-trip.json"), plans), MapReply::NotFound);
    EXPECT_EQ(OtpReader::parsePlan(SampleReplies::read("otp/routers/default/plan/no-itineraries.json"), plans),
        MapReply::NotFound);
    // An object where the list of itineraries belongs is a broken reply, not an empty result.
    EXPECT_EQ(OtpReader::parsePlan(R"({"plan":{"itineraries":{}}})", plans), MapReply::Unreadable);
}

TEST(OverpassReaderTest, NamedPlacesNearestFirstWithAddressesAndTelephones)
{
    // Distances are measured from this point, and the places come back sorted by them, whatever
    // their order in the reply.
    const MapCoordinate center{31.2304, 121.4737};
    QList<MapPoi> places;
    ASSERT_EQ(
        OverpassReader::parsePlaces(SampleReplies::read("api/interpreter/found.json"), center, places), MapReply::Ok);
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[0].name, QStringLiteral("近处酒店"));
    EXPECT_EQ(places[0].address, QStringLiteral("上海市黄浦区人民大道200号"));
    EXPECT_EQ(places[0].phone, QStringLiteral("+86 21 6321 1111"));
    EXPECT_DOUBLE_EQ(places[0].pt.latitude, 31.2306);
    EXPECT_EQ(places[1].name, QStringLiteral("无地址酒店"));
    // The address is put together from the parts a place has, so a lone house number is still an
    // address.
    EXPECT_EQ(places[1].address, QStringLiteral("7A"));
    EXPECT_EQ(places[2].address, QStringLiteral("上海市黄浦区南京东路100号"));
    EXPECT_EQ(places[2].phone, QStringLiteral("021-63220000"));
    EXPECT_LT(places[0].distance, places[1].distance);
    EXPECT_EQ(OverpassReader::parsePlaces(SampleReplies::read("api/interpreter/empty.json"), center, places),
        MapReply::NotFound);
}

TEST(OverpassReaderTest, KindsHaveTheirTagsAndOtherKeyWordsAreEscaped)
{
    const MapCoordinate center{31.2304, 121.4737};
    // The whole query is compared, which fixes the six decimals of the coordinates, the radius in
    // metres and the limit of 500 results.
    EXPECT_EQ(OverpassReader::query(QStringLiteral("酒店"), center, 1000),
        QStringLiteral(
            R"([out:json][timeout:25];nwr["tourism"="hotel"](around:1000,31.230400,121.473700);out center 500;)"));
    EXPECT_TRUE(OverpassReader::query(QStringLiteral("KTV"), center, 500)
                    .contains(QStringLiteral(R"(["amenity"="karaoke_box"])")));
    // A key word with quotes, brackets and expression characters stays inside its string.
    const QString injected = OverpassReader::query(QStringLiteral(R"re(a"];out;(.*\)re"), center, 1000);
    // The key word is escaped twice, first for the regular expression and then for the quoted
    // string around it. A dot becomes \. and then \\. in the query; a backslash becomes two and
    // then four. A quote is special in the string alone, so it gets a single backslash.
    EXPECT_TRUE(injected.contains(QStringLiteral(R"re(["name"~"a\"\\];out;\\(\\.\\*\\\\"](around:)re")))
        << injected.toStdString();
    // Whatever the key word, the query keeps one filter and one closing statement.
    EXPECT_EQ(injected.count(QStringLiteral("out center")), 1);
    EXPECT_FALSE(injected.contains(QStringLiteral(R"re(a"];out)re")));
}

TEST(MapReplyTest, BadRepliesOfEveryProtocolAreUnreadableWithoutACrash)
{
    // Spaces between brackets are valid JSON for an empty list, which the search reader would call
    // NotFound. Unreadable therefore shows that the size limit acts, as the body is two bytes over
    // kMaxReplyBytes.
    const QByteArray huge = "[" + QByteArray(MapReply::kMaxReplyBytes, ' ') + "]";
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"empty", ""},
        {"truncated", SampleReplies::read("route/v1/found.json").left(300)},
        {"HTML", "<html><body>502 Bad Gateway</body></html>"},
        {"a number", "42"},
        {"null", "null"},
        {"huge", huge},
        {"wrong types", R"({"code":5,"routes":"x","plan":[],"elements":{},"lat":[],"error":null})"},
    };
    // The outputs are made anew for each body, so nothing read from one case can reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapAddrInfo address;
        MapRouteResult route;
        QList<MapRoutePlan> plans;
        QList<MapPoi> places;
        EXPECT_EQ(NominatimReader::parseSearch(c.body, address), MapReply::Unreadable);
        EXPECT_EQ(NominatimReader::parseReverse(c.body, address), MapReply::Unreadable);
        EXPECT_EQ(OsrmReader::parseRoute(c.body, false, route), MapReply::Unreadable);
        EXPECT_EQ(OtpReader::parsePlan(c.body, plans), MapReply::Unreadable);
        EXPECT_EQ(OverpassReader::parsePlaces(c.body, {}, places), MapReply::Unreadable);
    }
}

TEST(MapReplyTest, CutAndRandomRepliesNeverCrashAReader)
{
    // One good reply for each of the five parse methods. The bodies made from them go to all five,
    // so a reader also meets damaged replies of the other services.
    const QList<QByteArray> good{SampleReplies::read("search/found.json"), SampleReplies::read("reverse/found.json"),
        SampleReplies::read("route/v1/found.json"), SampleReplies::read("otp/routers/default/plan/found.json"),
        SampleReplies::read("api/interpreter/found.json")};
    for (const QByteArray& body : FuzzTexts::mangled(good, 7, 300, 20231214)) {
        MapAddrInfo address;
        MapRouteResult route;
        QList<MapRoutePlan> plans;
        QList<MapPoi> places;
        // The braces run all five parsers before the loop checks a code. Which code comes back is
        // left open, because a cut or changed body may still be readable.
        for (int code : {NominatimReader::parseSearch(body, address), NominatimReader::parseReverse(body, address),
                 OsrmReader::parseRoute(body, true, route), OtpReader::parsePlan(body, plans),
                 OverpassReader::parsePlaces(body, {31.2, 121.4}, places)})
            EXPECT_TRUE(code == MapReply::Ok || code == MapReply::Unreadable || code == MapReply::NotFound);
        // The result is dropped: the call just has to return. Latin-1 maps each byte to one
        // character, so arbitrary bytes reach the decoder unchanged.
        EncodedPolyline::decode(QString::fromLatin1(body));
    }
}

TEST(EncodedPolylineTest, DecodesAsDeliveredAndNeverPastTheEnd)
{
    const QList<MapCoordinate> points = EncodedPolyline::decode(QStringLiteral("_p~iF~ps|U_ulLnnqC_mqNvxq`@"));
    ASSERT_EQ(points.size(), 3);
    EXPECT_NEAR(points[0].latitude, 38.5, 1e-9);
    EXPECT_NEAR(points[0].longitude, -120.2, 1e-9);
    // Differences add up from point to point: 38.5 + 2.2 + 2.552 = 43.252.
    EXPECT_NEAR(points[2].latitude, 43.252, 1e-9);
    EXPECT_NEAR(points[2].longitude, -126.453, 1e-9);
    // Encoding the decoded points must give back the same text, so the running sums may not drift
    // by a unit of the fifth decimal.
    EXPECT_EQ(EncodedPolyline::encode(points), QStringLiteral("_p~iF~ps|U_ulLnnqC_mqNvxq`@"));
    // A character holds its value plus 63, and 32 in that value means more follows. So "_" (95 -
    // 63 = 32) is an unfinished number, while a backslash (92 - 63 = 29) is a whole one, -15. One
    // backslash is a latitude alone and gives no point; two move the point by -0.00015 both ways.
    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"", 0},
        {"_", 0},
        {"\\", 0},
        // Cut inside the second point: the first one stands.
        {"_p~iF~ps|U_ulL", 1},
        // A latitude without its longitude ends the line.
        {"_p~iF", 0},
        // A doubled backslash is two values of the format, not an escape.
        {"_p~iF~ps|U\\\\", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodedPolyline::decode(QString::fromLatin1(c.text)).size(), c.count) << c.text;
}

TEST(RouteStepTextTest, HeadingsAndManoeuvres)
{
    EXPECT_EQ(RouteStepText::directionFromBearing(0), 0);
    EXPECT_EQ(RouteStepText::directionFromBearing(44), 1);
    // The bearing is rounded to the nearest step of 30 degrees and wrapped at 12: 359 / 30 is
    // about 11.97, which rounds to 12 and becomes 0. A negative bearing turns the other way, so
    // -30 equals 330 and gives 11.
    EXPECT_EQ(RouteStepText::directionFromBearing(359), 0);
    EXPECT_EQ(RouteStepText::directionFromBearing(-30), 11);
    EXPECT_EQ(RouteStepText::compassName(270), QStringLiteral("西"));
    RouteStepText::Manoeuvre roundabout{QStringLiteral("roundabout"), QString(), QStringLiteral("人民路"), 200, 0, 2};
    // The last field is the number of the exit, and the 200 metres are worded as driving because
    // the flag is false.
    EXPECT_EQ(RouteStepText::describe(roundabout, false), QStringLiteral("进入环岛,从第2出口离开进入人民路,行驶200米"));
}
} // namespace
