/*
 * Carries a position fix or an address through lookup, report and storage. A fix from the
 * LocationManager either brings back the stored place or starts a ReverseGeocoder, with a web
 * request as fallback; geocode goes straight to the web request. Results gather in m_locationInfo,
 * reach the target through sendInfo or sendError, and are saved after a successful lookup has been
 * reported. The target may destroy this object while being told, so the code after a report uses
 * only locals and static methods. Updates begin with startLocationAndReverseGeocode, not with
 * construction.
 */
#include "core/location/MVTLocation.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/storage/FileHelpers.h"
#include "platform/base/AppConfig.h"
#include "platform/base/AppPaths.h"
#include "platform/base/KeptFile.h"
#include "platform/base/PlistCodec.h"
#include "platform/map/models/MapReply.h"
#include "platform/net/HttpRequest.h"
#include "platform/system/LocationManager.h"
#include "platform/system/ReverseGeocoder.h"

#include <QDateTime>
#include <QUrl>

#include <utility>

// These strings, apart from the file name, are keys both in locationInfo() and in the saved
// property list, so after a change the values in an existing file are no longer found.
const QString MVTLocation::kUserLocation = QStringLiteral("MVTLocationUserLocation");
const QString MVTLocation::kUserCity = QStringLiteral("MVTLocationUserCity");
const QString MVTLocation::kUserAddress = QStringLiteral("MVTLocationUserAddress");
const QString MVTLocation::kLat = QStringLiteral("lat");
const QString MVTLocation::kLog = QStringLiteral("log");
const QString MVTLocation::kFileName = QStringLiteral("LocationInfo");

namespace
{
// Must stay below the definition of kFileName: objects in one source file are constructed in
// order, and this one needs that string.
const KeptFile kLocationInfoFile{AppPaths::documentsPath, MVTLocation::kFileName};

const QString kOK = QStringLiteral("OK");

// Pairs a property-list key with a fix attribute. The same table serves writing and reading, so an
// entry added to it is both saved and restored.
struct FixAttribute {
    const char* key;
    QGeoPositionInfo::Attribute attribute;
};

const FixAttribute kFixAttributes[] = {
    {"horizontalAccuracy", QGeoPositionInfo::HorizontalAccuracy},
    {"verticalAccuracy", QGeoPositionInfo::VerticalAccuracy},
    {"speed", QGeoPositionInfo::GroundSpeed},
    {"course", QGeoPositionInfo::Direction},
};

// A fix as a property-list dictionary, so the file holds nothing but plist values.
QVariantMap dictionaryFromFix(const QGeoPositionInfo& fix)
{
    QVariantMap dictionary{
        {QStringLiteral("latitude"), fix.coordinate().latitude()},
        {QStringLiteral("longitude"), fix.coordinate().longitude()},
    };
    // Altitude, timestamp and attributes are written only when the fix has them, so their absence
    // survives the round trip instead of turning into a number.
    if (fix.coordinate().type() == QGeoCoordinate::Coordinate3D)
        dictionary.insert(QStringLiteral("altitude"), fix.coordinate().altitude());
    if (fix.timestamp().isValid())
        dictionary.insert(QStringLiteral("timestamp"), fix.timestamp());
    for (const FixAttribute& entry : kFixAttributes) {
        if (fix.hasAttribute(entry.attribute))
            dictionary.insert(QString::fromLatin1(entry.key), fix.attribute(entry.attribute));
    }
    return dictionary;
}

QGeoPositionInfo fixFromDictionary(const QVariantMap& dictionary)
{
    const QVariant latitude = dictionary.value(QStringLiteral("latitude"));
    const QVariant longitude = dictionary.value(QStringLiteral("longitude"));
    // A missing key gives an invalid QVariant, which cannot convert. Without this test it would
    // read as 0, and 0,0 is a valid coordinate.
    if (!latitude.canConvert<double>() || !longitude.canConvert<double>())
        return QGeoPositionInfo();
    QGeoCoordinate coordinate(latitude.toDouble(), longitude.toDouble());
    if (dictionary.contains(QStringLiteral("altitude")))
        coordinate.setAltitude(dictionary.value(QStringLiteral("altitude")).toDouble());
    if (!coordinate.isValid())
        return QGeoPositionInfo();
    // A missing timestamp becomes an invalid QDateTime. QGeoPositionInfo::isValid() needs a valid
    // timestamp as well as a valid coordinate, so obtainLastLocationInfo then drops the whole fix.
    QGeoPositionInfo fix(coordinate, dictionary.value(QStringLiteral("timestamp")).toDateTime());
    for (const FixAttribute& entry : kFixAttributes) {
        const QString key = QString::fromLatin1(entry.key);
        if (dictionary.contains(key))
            fix.setAttribute(entry.attribute, dictionary.value(key).toDouble());
    }
    return fix;
}

// An absent entry gives a default fix whose isValid() is false, so callers need no separate test
// for the key.
QGeoPositionInfo fixIn(const QVariantMap& info)
{
    return info.value(MVTLocation::kUserLocation).value<QGeoPositionInfo>();
}

// A value that cannot be read as a list becomes an empty one, so the reply parsers can chain
// lookups and loop without checking each level.
QVariantList listFor(const QVariantMap& dictionary, const QString& key)
{
    return DictionaryExt::objectNull2nilForKey(dictionary, key).toList();
}

// Texts and booleans do not count, so a coordinate sent as the text "31.2" is refused rather than
// converted.
bool isNumber(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
}

QVariantMap mapFor(const QVariantMap& dictionary, const QString& key)
{
    return DictionaryExt::objectNull2nilForKey(dictionary, key).toMap();
}

// A Google-format geocoding reply, read as the map layer reads its replies; empty when
// unreadable, which no status "OK" can come from.
QVariantMap googleReply(const QByteArray& body)
{
    return MapReply::decodeObject(body).value_or(QVariantMap());
}

} // namespace

MVTLocation::MVTLocation(QObject* parent)
    : QObject(parent)
    , m_manager(new LocationManager(this))
{
    m_manager->setDesiredAccuracy(LocationManager::kAccuracyBest);
    m_manager->setDistanceFilter(500.0);
    m_manager->setDelegate(this);
}

MVTLocation::~MVTLocation()
{
    // The position delegate and the running lookup are cut off first, so that neither reports to
    // an object being destroyed.
    clearManager();
    if (m_geocoder)
        m_geocoder->cancel();
    // The requests are not our children: one still reporting when an answer makes the
    // target destroy us must outlive this call.
    for (const QPointer<HttpRequest>& request : std::as_const(m_requests)) {
        if (request) {
            request->clearDelegatesAndCancel();
            request->deleteLater();
        }
    }
}

void MVTLocation::startLocationAndReverseGeocode()
{
    // Set again because clearManager removes the delegate; without this a restart after a stop
    // would deliver nothing here.
    m_manager->setDelegate(this);
    m_manager->startUpdatingLocation();
}

void MVTLocation::clearManager()
{
    // The delegate goes before the stop, so nothing the manager reports while stopping comes back
    // to this object.
    m_manager->setDelegate(nullptr);
    m_manager->stopUpdatingLocation();
}

QVariantMap MVTLocation::obtainLastLocationInfo()
{
    bool ok = false;
    QVariantMap info = PlistCodec::dictionaryFromFile(kLocationInfoFile.path(), &ok);
    if (!ok)
        return QVariantMap();
    // The file holds the fix as a plain dictionary, while callers expect a QGeoPositionInfo under
    // the same key. An unusable fix is removed, so whatever remains under kUserLocation is valid.
    const QGeoPositionInfo fix = fixFromDictionary(info.value(kUserLocation).toMap());
    if (fix.isValid())
        info.insert(kUserLocation, QVariant::fromValue(fix));
    else
        info.remove(kUserLocation);
    return info;
}

bool MVTLocation::saveLastLocationInfo(const QVariantMap& info)
{
    if (info.isEmpty())
        return false;
    // Works on a copy, turning the fix into its dictionary form. The file is replaced as a whole,
    // so a caller that wants to keep other stored entries has to merge them in beforehand, as
    // parseForwardReply does.
    QVariantMap stored = info;
    const QGeoPositionInfo fix = fixIn(info);
    if (fix.isValid())
        stored.insert(kUserLocation, dictionaryFromFix(fix));
    else
        stored.remove(kUserLocation);
    return FileHelpers::writeAtomically(kLocationInfoFile.path(), PlistCodec::toXml(stored));
}

bool MVTLocation::needQuery(const QGeoPositionInfo& fix) const
{
    const QVariantMap stored = obtainLastLocationInfo();
    const QGeoPositionInfo storedFix = fixIn(stored);
    // Without a complete stored place there is nothing to report in place of a lookup.
    if (!storedFix.isValid() || !stored.contains(kUserCity) || !stored.contains(kUserAddress))
        return true;
    // The distance is in metres and the limit itself counts as far: with 1000 set, 999 m reuses
    // the stored place and 1000 m asks again. At the default of 0 the test holds even for the same
    // point, so each fix is looked up.
    return storedFix.coordinate().distanceTo(fix.coordinate()) >= m_distanceToQuery;
}

QString MVTLocation::geocodeURLString(const QString& key, const QString& value)
{
    // Only the value is percent-encoded, which turns the comma of a "latlng" pair into "%2C". The
    // key goes in as it is and must be a plain parameter name.
    return AppConfig::host(QStringLiteral("googleGeocode"))
        + QStringLiteral("/maps/api/geocode/json?sensor=true&language=zh-CN&") + key + QLatin1Char('=')
        + StringExt::encodeString(value);
}

void MVTLocation::locationManagerDidUpdateToLocationFromLocation(
    LocationManager* manager, const QGeoPositionInfo& newLocation, const QGeoPositionInfo& oldLocation)
{
    (void)manager;
    (void)oldLocation;
    if (m_stopOnSuccess)
        clearManager();
    // Recorded before the lookup, so the fix is already in m_locationInfo when a geocoder's answer
    // adds the city and address.
    m_locationInfo.insert(kUserLocation, QVariant::fromValue(newLocation));
    if (m_ignoreLastLocation || needQuery(newLocation)) {
        reverseGeocode(newLocation);
        return;
    }
    // Near enough to the stored place: the stored city and address are reported as they are.
    m_locationInfo = obtainLastLocationInfo();
    // The fix reported here is the stored one too, not newLocation. The file is left alone, as
    // nothing in it has changed.
    sendInfo(m_didReverseGeocodeSuccess);
}

void MVTLocation::locationManagerDidFailWithError(LocationManager* manager, int errorCode)
{
    (void)manager;
    // A denial stops the updates whatever the settings; after other errors they go on unless
    // m_stopOnFailure is set.
    if (errorCode == LocationManager::ErrorDenied || m_stopOnFailure)
        clearManager();
}

void MVTLocation::reverseGeocode(const QGeoPositionInfo& fix)
{
    // One system lookup runs at a time: the older one is cancelled so that its answer cannot be
    // taken for the newer fix.
    if (m_geocoder) {
        m_geocoder->cancel();
        m_geocoder->deleteLater();
    }
    m_geocoder = new ReverseGeocoder(fix.coordinate(), this);
    m_geocoder->setDelegate(this);
    m_geocoder->start();
}

void MVTLocation::reverseGeocoderDidFindPlacemark(ReverseGeocoder* geocoder, const Placemark& placemark)
{
    (void)geocoder;
    // The address runs from the country down and ends at the first part the placemark lacks.
    QStringList parts;
    // A later part is not used once one is missing: with a country, a locality and no
    // thoroughfare, the address is "country,locality" even if a subThoroughfare is present.
    for (const QString& part :
        {placemark.country, placemark.locality, placemark.thoroughfare, placemark.subThoroughfare}) {
        if (part.isEmpty())
            break;
        parts << part;
    }
    if (!placemark.locality.isEmpty())
        m_locationInfo.insert(kUserCity, placemark.locality);
    m_locationInfo.insert(kUserAddress, parts.join(QLatin1Char(',')));
    // Copied before the report, because the target may destroy this object in its answer.
    // saveLastLocationInfo is static and can still run on the copy.
    const QVariantMap info = m_locationInfo;
    sendInfo(m_didReverseGeocodeSuccess);
    saveLastLocationInfo(info);
}

void MVTLocation::reverseGeocoderDidFailWithError(ReverseGeocoder* geocoder, const QString& error)
{
    (void)error;
    // The system geocoder's failure is not passed on; the same coordinate goes to the web service
    // instead, in fixed notation with six decimals, such as "31.230400,121.473700".
    const QGeoCoordinate coordinate = geocoder->coordinate();
    sendGeocodeRequest(ReverseRequest, QStringLiteral("latlng"),
        QString::asprintf("%.6f,%.6f", coordinate.latitude(), coordinate.longitude()));
}

void MVTLocation::geocode(const QString& address)
{
    // An earlier answer's coordinates must not pass for this address's.
    m_locationInfo.remove(kLat);
    m_locationInfo.remove(kLog);
    sendGeocodeRequest(ForwardRequest, QStringLiteral("address"), address);
}

// The request gets no parent. It is kept in m_requests until forget or the destructor disposes of
// it, and its tag later tells which parser or failure action applies. Signals are connected and
// the request listed before it starts, so an early answer finds both in place.
void MVTLocation::sendGeocodeRequest(RequestKind kind, const QString& key, const QString& value)
{
    auto* request = new HttpRequest(QUrl(geocodeURLString(key, value)));
    request->setTag(kind);
    connect(request, &HttpRequest::finished, this, &MVTLocation::requestFinished);
    connect(request, &HttpRequest::failed, this, &MVTLocation::requestFailed);
    m_requests.append(request);
    request->startAsynchronous();
}

// Called from the request's own signal, so deletion is deferred: the request is still emitting,
// and the callers go on to read its tag, data or error text.
void MVTLocation::forget(HttpRequest* request)
{
    m_requests.removeAll(request);
    request->deleteLater();
}

void MVTLocation::requestFinished(HttpRequest* request)
{
    // Comes before the parsing, since a parser may tell the target, which may destroy this object;
    // the list must not be touched after that.
    forget(request);
    if (request->tag() == ReverseRequest)
        parseReverseReply(request->responseData());
    else
        parseForwardReply(request->responseData());
}

void MVTLocation::requestFailed(HttpRequest* request)
{
    forget(request);
    sendError(request->tag() == ReverseRequest ? m_didReverseGeocodeFailure : m_didGeocodeAddressFailure,
        request->errorString());
}

// Takes city and address from the first result that has a component of type "locality". When there
// is none, or the status is not "OK", m_locationInfo keeps its entries and the success action is
// still called with them.
void MVTLocation::parseReverseReply(const QByteArray& body)
{
    const QVariantMap reply = googleReply(body);
    if (DictionaryExt::stringForKey(reply, QStringLiteral("status")) == kOK) {
        QString city;
        QString address;
        bool found = false;
        for (const QVariant& result : listFor(reply, QStringLiteral("results"))) {
            for (const QVariant& component : listFor(result.toMap(), QStringLiteral("address_components"))) {
                if (listFor(component.toMap(), QStringLiteral("types")).contains(QStringLiteral("locality"))) {
                    city = DictionaryExt::stringForKey(component.toMap(), QStringLiteral("long_name"));
                    address = DictionaryExt::stringForKey(result.toMap(), QStringLiteral("formatted_address"));
                    found = true;
                    break;
                }
            }
            // Leaves the outer loop as well, so a later result cannot replace the first match.
            if (found)
                break;
        }
        // Both are stored or neither, so the city and the address come from the same result.
        if (!city.isNull() && !address.isNull()) {
            m_locationInfo.insert(kUserCity, city);
            m_locationInfo.insert(kUserAddress, address);
        }
    }
    const QVariantMap info = m_locationInfo;
    sendInfo(m_didReverseGeocodeSuccess);
    saveLastLocationInfo(info);
}

void MVTLocation::parseForwardReply(const QByteArray& body)
{
    const QVariantMap reply = googleReply(body);
    const QString status = DictionaryExt::stringForKey(reply, QStringLiteral("status"));
    // value(0) on an empty list gives an invalid QVariant, and each further step then gives an
    // empty map, so a reply without results ends with lat and lng that are no numbers.
    const QVariantMap location
        = mapFor(mapFor(listFor(reply, QStringLiteral("results")).value(0).toMap(), QStringLiteral("geometry")),
            QStringLiteral("location"));
    const QVariant lat = DictionaryExt::objectNull2nilForKey(location, QStringLiteral("lat"));
    const QVariant lng = DictionaryExt::objectNull2nilForKey(location, QStringLiteral("lng"));
    const bool found = status == kOK && isNumber(lat) && isNumber(lng);
    // The service's status serves as the error text, for example "ZERO_RESULTS"; an unreadable
    // body has no status and gives "NO_RESULT".
    if (!found) {
        // Nothing found is a failure: a route from coordinates nobody gave helps no one.
        sendError(m_didGeocodeAddressFailure, status.isEmpty() ? QStringLiteral("NO_RESULT") : status);
        return;
    }
    // The service calls the longitude "lng", but here it is kept under kLog, whose string is
    // "log".
    m_locationInfo.insert(kLat, lat.toDouble());
    m_locationInfo.insert(kLog, lng.toDouble());
    // The found point joins the stored file beside the user's own location, city and
    // address, which a store page's lookup must not wipe out.
    QVariantMap stored = obtainLastLocationInfo();
    stored.insert(kLat, lat.toDouble());
    stored.insert(kLog, lng.toDouble());
    // The target receives m_locationInfo, while the file receives the merged copy, which was built
    // beforehand because this object may be gone once the call returns.
    sendInfo(m_didGeocodeAddressSuccess);
    saveLastLocationInfo(stored);
}

// m_target is a QPointer and turns null when the target is destroyed, so an action that refers to
// the target is not called after its death. Callers must not touch members once this returns.
void MVTLocation::sendInfo(const InfoAction& action)
{
    if (!m_target || !action)
        return;
    // Copies: the target may let go of this object in its answer.
    const InfoAction call = action;
    const QVariantMap info = m_locationInfo;
    call(info);
}

// Follows the same rules as sendInfo. The error text is passed on by reference, so it must not be
// a member of this object, which could vanish during the call.
void MVTLocation::sendError(const ErrorAction& action, const QString& error)
{
    if (!m_target || !action)
        return;
    const ErrorAction call = action;
    call(error);
}
