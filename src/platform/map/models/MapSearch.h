#pragma once

#include "platform/base/WeakRef.h"
#include "platform/map/models/MapPoi.h"
#include "platform/map/models/MapSearchDelegate.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class MapFetch;

// The map kit's search service over open protocols whose servers are settings: geocoding
// and reverse geocoding on Nominatim ("host.nominatim"), driving and walking routes on OSRM
// ("host.osrmDriving", "host.osrmFoot"), transit plans on OpenTripPlanner ("host.otp") and
// places nearby on Overpass ("host.overpass"), paged here, ten a page, nearest first.
//
// Each operation answers at once whether the search started, and later tells the delegate
// the outcome. Points given and reported are in the app's datum (GCJ-02 inside the
// mainland); the servers are asked and read in WGS-84. A new search of the same family
// (routes, geocoding, reverse geocoding, places) replaces one still running, which then
// reports nothing.
class MapSearch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    explicit MapSearch(QObject* parent = nullptr);
    ~MapSearch() override;

    MapSearchDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MapSearchDelegate* delegate) { m_delegate = delegate; }

    bool transitSearch(const QString& city, const MapPlanNode& startNode, const MapPlanNode& endNode);
    bool drivingSearch(
        const QString& startCity, const MapPlanNode& startNode, const QString& endCity, const MapPlanNode& endNode);
    bool walkingSearch(
        const QString& startCity, const MapPlanNode& startNode, const QString& endCity, const MapPlanNode& endNode);
    // The address, looked for in the city when one is given.
    bool geocode(const QString& address, const QString& city);
    bool reverseGeocode(const MapCoordinate& pt);
    bool poiSearchNearBy(const QString& key, const MapCoordinate& center, int radius, int pageIndex);
    // Ends every running search; none of them reports.
    void cancel();

    // The requests as they go out (points in WGS-84).
    static QUrl geocodeUrl(const QString& address, const QString& city);
    static QUrl reverseGeocodeUrl(const MapCoordinate& pt);
    static QUrl osrmUrl(bool onFoot, const MapCoordinate& from, const MapCoordinate& to);
    static QUrl otpUrl(const MapCoordinate& from, const MapCoordinate& to);
    static QUrl overpassUrl(const QString& query);

private:
    enum Family { Routes, Addresses, Positions, Places };
    enum class RouteKind { Transit, Driving, Walking };
    using Reply = std::function<void(int code, const QByteArray& body)>;
    using Resolved = std::function<void(int code, const MapPlanNode& node)>;

    bool searchRoute(RouteKind kind, const QString& startCity, const MapPlanNode& startNode, const QString& endCity,
        const MapPlanNode& endNode);
    void resolveNode(const MapPlanNode& node, const QString& city, const Resolved& resolved);
    void routeBetween(RouteKind kind, const MapPlanNode& start, const MapPlanNode& end);
    void reportRoute(RouteKind kind, const MapRouteResult& result, int error);
    void reportPage(int pageIndex, int error);
    void fetch(Family family, const QUrl& url, const Reply& reply);
    void stop(Family family);
    // Runs on the next turn, unless the family's search was replaced meanwhile.
    void later(Family family, const std::function<void()>& work);
    static bool hasServer(const QString& hostKey);

    WeakRef<MapSearchDelegate> m_delegate;
    QHash<int, QPointer<MapFetch>> m_fetches;
    QHash<int, quint64> m_generations;
    // The places of the last search near a point, for its further pages.
    QString m_placesKey;
    QList<MapPoi> m_places;
};
