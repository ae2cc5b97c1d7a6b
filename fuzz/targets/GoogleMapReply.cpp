// The Google services' replies the store maps read: a store address geocoded into its point,
// and the driving directions of the route screen with their encoded polyline.
// fuzz-keys: status results geometry location lat lng formatted_address routes legs steps distance duration text value start_location end_location html_instructions overview_polyline points start_address end_address
// fuzz-tokens: OK ZERO_RESULTS NOT_FOUND <b> </b> <div
// fuzz-seed: standin GET /maps/api/geocode/json?sensor=false&language=zh-CN&address=%E5%8C%97%E4%BA%AC%E7%AB%99
// fuzz-seed: standin GET /maps/api/directions/json?origin=39.9042,116.4074&destination=39.9087,116.3975&region=CN&sensor=false
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "places/models/GoogleMapModel.h"
#include "places/models/StoreMapModel.h"
#include "platform/map/models/EncodedPolyline.h"

namespace
{
const FuzzTarget googleMapReplyTarget(__FILE__, [](const QByteArray& input) {
    StoreMapModel store;
    const int found = store.parseReply(input);
    FuzzTarget::require((found == 0) == store.success(), "a store is found exactly when it answers 0");

    GoogleMapModel directions;
    const int result = directions.parseReply(input);
    FuzzTarget::require(result == 0 || result == -1, "directions answer 0 or -1");
    // What the route screen draws and lists.
    EncodedPolyline::decode(directions.encodedPoints());
    for (const QVariantList& step : directions.alldataArray())
        FuzzTarget::require(step.size() == 7, "every step has its seven entries");
});
} // namespace
