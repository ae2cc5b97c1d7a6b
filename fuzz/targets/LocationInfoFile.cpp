// The last location's file, which the next start compares a new fix against: when the fix is
// near, the stored city and address are what the application goes on with.
// fuzz-tokens: bplist00 <?xml <plist <dict> </dict> <key> </key> <string> </string> <real> </real> <integer> <date> <true/>
// fuzz-tokens: MVTLocationUserLocation MVTLocationUserCity MVTLocationUserAddress lat log latitude longitude altitude timestamp horizontalAccuracy 北京市
// fuzz-seed: text <?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>MVTLocationUserLocation</key><dict><key>latitude</key><real>39.9</real><key>longitude</key><real>116.4</real><key>timestamp</key><date>2013-11-05T10:00:00Z</date><key>horizontalAccuracy</key><real>65</real></dict><key>MVTLocationUserCity</key><string>北京市</string><key>MVTLocationUserAddress</key><string>中国,北京市,建国路</string><key>lat</key><real>39.91</real><key>log</key><real>116.41</real></dict></plist>

#include "FuzzEnvironment.h"
#include "FuzzTarget.h"

#include "app/AppDelegate.h"
#include "core/location/MVTLocation.h"
#include "platform/base/AppPaths.h"

#include <QDateTime>
#include <QGeoPositionInfo>

namespace
{
const FuzzTarget locationInfoFileTarget(__FILE__, [](const QByteArray& input) {
    FuzzEnvironment::writeFile(AppPaths::documentsFile(MVTLocation::kFileName), input);
    MVTLocation::obtainLastLocationInfo();
    // The fix of a start in Beijing, handed to the location object the application owns.
    MVTLocation* location = FuzzEnvironment::application().location();
    const QGeoPositionInfo fix(QGeoCoordinate(39.9042, 116.4074), QDateTime::currentDateTimeUtc());
    location->locationManagerDidUpdateToLocationFromLocation(location->manager(), fix, fix);
    FuzzEnvironment::settle();
});
} // namespace
