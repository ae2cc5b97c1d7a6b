#pragma once

#include "platform/system/LocationManagerDelegate.h"
#include "platform/system/ReverseGeocoderDelegate.h"

#include <QByteArray>
#include <QGeoPositionInfo>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class HttpRequest;
class LocationManager;
class ReverseGeocoder;

// The user's position turned into a city and an address (the system geocoder first, the
// Google geocoding service when it fails), or an address turned into coordinates. The
// last result is kept in the Documents file "LocationInfo"; the target hears of it
// through four stored actions, each called only while it is set and the target lives.
class MVTLocation : public QObject, public LocationManagerDelegate, public ReverseGeocoderDelegate
{
    Q_OBJECT
public:
    using InfoAction = std::function<void(const QVariantMap& locationInfo)>;
    using ErrorAction = std::function<void(const QString& error)>;

    static const QString kUserLocation;
    static const QString kUserCity;
    static const QString kUserAddress;
    static const QString kLat;
    static const QString kLog;
    static const QString kFileName;

    explicit MVTLocation(QObject* parent = nullptr);
    ~MVTLocation() override;

    LocationManager* manager() const { return m_manager; }
    // The fix under kUserLocation is a QGeoPositionInfo.
    QVariantMap locationInfo() const { return m_locationInfo; }

    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    InfoAction didReverseGeocodeSuccess() const { return m_didReverseGeocodeSuccess; }
    void setDidReverseGeocodeSuccess(InfoAction action) { m_didReverseGeocodeSuccess = std::move(action); }
    ErrorAction didReverseGeocodeFailure() const { return m_didReverseGeocodeFailure; }
    void setDidReverseGeocodeFailure(ErrorAction action) { m_didReverseGeocodeFailure = std::move(action); }
    InfoAction didGeocodeAddressSuccess() const { return m_didGeocodeAddressSuccess; }
    void setDidGeocodeAddressSuccess(InfoAction action) { m_didGeocodeAddressSuccess = std::move(action); }
    ErrorAction didGeocodeAddressFailure() const { return m_didGeocodeAddressFailure; }
    void setDidGeocodeAddressFailure(ErrorAction action) { m_didGeocodeAddressFailure = std::move(action); }

    bool shouldStopUpdatingLocationOnSuccess() const { return m_stopOnSuccess; }
    void setShouldStopUpdatingLocationOnSuccess(bool stop) { m_stopOnSuccess = stop; }
    bool shouldStopUpdatingLocationOnFailure() const { return m_stopOnFailure; }
    void setShouldStopUpdatingLocationOnFailure(bool stop) { m_stopOnFailure = stop; }
    bool shouldIgnoreLastLocation() const { return m_ignoreLastLocation; }
    void setShouldIgnoreLastLocation(bool ignore) { m_ignoreLastLocation = ignore; }
    double distanceToQuery() const { return m_distanceToQuery; }
    void setDistanceToQuery(double metres) { m_distanceToQuery = metres; }

    void startLocationAndReverseGeocode();
    void geocode(const QString& address);
    void clearManager();

    // Empty when the file is missing or unreadable.
    static QVariantMap obtainLastLocationInfo();
    // Replaces the file; an empty dictionary writes nothing and gives false.
    static bool saveLastLocationInfo(const QVariantMap& info);
    bool needQuery(const QGeoPositionInfo& fix) const;

    // The Google geocoding request for one "address" or "latlng" value.
    static QString geocodeURLString(const QString& key, const QString& value);
    // The body of a reverse or a forward geocoding reply, handled as when its request
    // finished: the result is stored and the target told.
    void parseReverseReply(const QByteArray& body);
    void parseForwardReply(const QByteArray& body);

    void locationManagerDidUpdateToLocationFromLocation(
        LocationManager* manager, const QGeoPositionInfo& newLocation, const QGeoPositionInfo& oldLocation) override;
    void locationManagerDidFailWithError(LocationManager* manager, int errorCode) override;
    void reverseGeocoderDidFindPlacemark(ReverseGeocoder* geocoder, const Placemark& placemark) override;
    void reverseGeocoderDidFailWithError(ReverseGeocoder* geocoder, const QString& error) override;

private:
    enum RequestKind { ReverseRequest = 1, ForwardRequest = 2 };

    void reverseGeocode(const QGeoPositionInfo& fix);
    void sendGeocodeRequest(RequestKind kind, const QString& key, const QString& value);
    void requestFinished(HttpRequest* request);
    void requestFailed(HttpRequest* request);
    void sendInfo(const InfoAction& action);
    void sendError(const ErrorAction& action, const QString& error);
    void forget(HttpRequest* request);

    LocationManager* m_manager = nullptr;
    QPointer<ReverseGeocoder> m_geocoder;
    QList<QPointer<HttpRequest>> m_requests;
    QVariantMap m_locationInfo;
    QPointer<QObject> m_target;
    InfoAction m_didReverseGeocodeSuccess;
    ErrorAction m_didReverseGeocodeFailure;
    InfoAction m_didGeocodeAddressSuccess;
    ErrorAction m_didGeocodeAddressFailure;
    bool m_stopOnSuccess = false;
    bool m_stopOnFailure = false;
    bool m_ignoreLastLocation = false;
    double m_distanceToQuery = 0.0;
};
