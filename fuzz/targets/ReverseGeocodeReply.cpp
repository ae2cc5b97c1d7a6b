// The Google geocoding reply that turns the user's position into a city and an address.
// fuzz-keys: status results address_components types long_name short_name formatted_address geometry location lat lng
// fuzz-tokens: OK ZERO_RESULTS locality political
// fuzz-seed: standin GET /maps/api/geocode/json?sensor=true&language=zh-CN&latlng=39.904200,116.407400
// fuzz-seed: standin GET /maps/api/geocode/json?sensor=true&language=zh-CN&latlng=31.230400,121.473700
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/location/MVTLocation.h"
#include "platform/base/AppPaths.h"
#include "platform/base/PlistCodec.h"

#include <QFile>
#include <QObject>

namespace
{
const FuzzTarget reverseGeocodeReplyTarget(__FILE__, [](const QByteArray& input) {
    QFile::remove(AppPaths::documentsFile(MVTLocation::kFileName));
    QObject owner;
    MVTLocation location;
    int told = 0;
    location.setTarget(&owner);
    location.setDidReverseGeocodeSuccess([&told](const QVariantMap&) { ++told; });
    location.setDidReverseGeocodeFailure([&told](const QString&) { ++told; });
    location.parseReverseReply(input);
    FuzzTarget::require(told == 1, "a reverse reply is reported exactly once");
    // The file holds the city as a property list holds a text.
    const QVariant reported = location.locationInfo().value(MVTLocation::kUserCity);
    const QVariant stored = MVTLocation::obtainLastLocationInfo().value(MVTLocation::kUserCity);
    FuzzTarget::require(stored.isValid() == reported.isValid(), "a city is stored exactly when one is reported");
    const QVariantMap asWritten
        = PlistCodec::fromData(PlistCodec::toXml(QVariantMap{{QStringLiteral("c"), reported}})).toMap();
    FuzzTarget::require(stored == asWritten.value(QStringLiteral("c")), "the city reported is the city stored");
});
} // namespace
