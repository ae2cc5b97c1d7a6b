// A reply of the map services over open protocols, read by each of their readers: Nominatim's
// search and reverse geocoding, OSRM's driving and walking routes, OpenTripPlanner's transit
// plans and Overpass's nearby places; route geometry comes as encoded polylines.
// fuzz-keys: lat lon display_name address error routes legs steps geometry distance duration maneuver name mode waypoints location plan itineraries legGeometry points from to route routeShortName routeLongName noPath message elements tags center type id
// fuzz-tokens: Ok NoRoute PATH_NOT_FOUND BUS WALK driving foot _p~iF~ps|U true false null
// fuzz-seed: standin GET /search?q=%E5%8C%97%E4%BA%AC%E7%AB%99&format=jsonv2
// fuzz-seed: standin GET /reverse?lat=39.9042&lon=116.4074&format=jsonv2
// fuzz-seed: standin GET /route/v1/driving/116.4074,39.9042;116.3975,39.9087?overview=full&steps=true
// fuzz-seed: standin GET /route/v1/foot/116.4074,39.9042;116.4100,39.9060?overview=full&steps=true
// fuzz-seed: standin GET /otp/routers/default/plan?fromPlace=39.9042,116.4074&toPlace=39.9087,116.3975&mode=TRANSIT,WALK
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "platform/map/models/EncodedPolyline.h"
#include "platform/map/models/MapAddrInfo.h"
#include "platform/map/models/MapReply.h"
#include "platform/map/models/MapRoutePlan.h"
#include "platform/map/models/MapRouteResult.h"
#include "platform/map/models/NominatimReader.h"
#include "platform/map/models/OsrmReader.h"
#include "platform/map/models/OtpReader.h"
#include "platform/map/models/OverpassReader.h"

namespace
{
bool isOutcome(int code)
{
    return code == MapReply::Ok || code == MapReply::Unreadable || code == MapReply::StartNotFound
        || code == MapReply::NotFound;
}

const FuzzTarget mapServiceReplyTarget(__FILE__, [](const QByteArray& input) {
    MapAddrInfo place;
    FuzzTarget::require(isOutcome(NominatimReader::parseSearch(input, place)), "a search answers an outcome");
    FuzzTarget::require(isOutcome(NominatimReader::parseReverse(input, place)), "a reverse answers an outcome");
    for (bool onFoot : {false, true}) {
        MapRouteResult route;
        FuzzTarget::require(isOutcome(OsrmReader::parseRoute(input, onFoot, route)), "a route answers an outcome");
    }
    QList<MapRoutePlan> plans;
    FuzzTarget::require(isOutcome(OtpReader::parsePlan(input, plans)), "a plan answers an outcome");
    QList<MapPoi> places;
    FuzzTarget::require(isOutcome(OverpassReader::parsePlaces(input, MapCoordinate{39.9042, 116.4074}, places)),
        "a place search answers an outcome");
    // A polyline is a text of the reply too.
    EncodedPolyline::decode(QString::fromUtf8(input));
});
} // namespace
