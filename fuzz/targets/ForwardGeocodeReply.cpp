// The Google geocoding reply that turns a store's address into coordinates.
// fuzz-keys: status results geometry location lat lng formatted_address
// fuzz-tokens: OK ZERO_RESULTS
// fuzz-seed: standin GET /maps/api/geocode/json?sensor=true&language=zh-CN&address=%E5%8C%97%E4%BA%AC%E7%AB%99
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/location/MVTLocation.h"

#include <QObject>

namespace
{
const FuzzTarget forwardGeocodeReplyTarget(__FILE__, [](const QByteArray& input) {
    QObject owner;
    MVTLocation location;
    int found = 0;
    int failed = 0;
    location.setTarget(&owner);
    location.setDidGeocodeAddressSuccess([&found](const QVariantMap&) { ++found; });
    location.setDidGeocodeAddressFailure([&failed](const QString&) { ++failed; });
    location.parseForwardReply(input);
    FuzzTarget::require(found + failed == 1, "a forward reply is reported exactly once");
    const QVariantMap info = location.locationInfo();
    FuzzTarget::require(found == 0 || (info.contains(MVTLocation::kLat) && info.contains(MVTLocation::kLog)),
        "a found address comes with both coordinates");
});
} // namespace
