#pragma once

#include "places/models/GoogleMapModel.h"
#include "places/models/Place.h"
#include "places/models/PlaceMark.h"
#include "platform/map/MapView.h"
#include "platform/ui/UIImageView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

// The system map's route page: the route drawn over the map in one picture (hidden while the
// map moves, drawn again where it stops), with pins at its ends and at every step.
class MapRoutesView : public QWidget, public MapViewDelegate
{
    Q_OBJECT
public:
    explicit MapRoutesView(QWidget* parent = nullptr);
    ~MapRoutesView() override;

    MapView* mapView() const { return m_mapView; }
    UIImageView* routeView() const { return m_routeView; }
    const QList<MapCoordinate>& routes() const { return m_routes; }
    QList<PlaceMark*> placeMarks() const;
    QString retQuery() const { return m_retQuery; }
    void setRetQuery(const QString& query) { m_retQuery = query; }
    QString retTitle() const { return m_retTitle; }
    void setRetTitle(const QString& title) { m_retTitle = title; }
    QColor lineColor() const { return m_lineColor; }
    GoogleMapModel* googleModel() const { return m_googleModel; }
    void setGoogleModel(GoogleMapModel* model) { m_googleModel = model; }
    void setUserLatitude(double latitude) { m_userLatitude = latitude; }
    void setUserLongitude(double longitude) { m_userLongitude = longitude; }
    void setRetLatitude(double latitude) { m_retLatitude = latitude; }
    void setRetLongitude(double longitude) { m_retLongitude = longitude; }

    // Builds the map and shows the route; called once, after the fields are set.
    void addMapRoutesView();
    // showRouteFrom:to:
    void showRouteFrom(const Place& from, const Place& to);
    // calculateRoutesFrom:to: - the points of the model's overview line.
    QList<MapCoordinate> calculateRoutesFrom(const Place& from, const Place& to) const;
    // The encoded polyline as delivered, each value cut to single precision.
    static QList<MapCoordinate> decodePolyLine(const QString& encoded);
    void centerMap();
    void updateRouteView();

    MapAnnotationView* mapViewViewForAnnotation(MapView* mapView, MapAnnotation* annotation) override;
    void mapViewRegionWillChangeAnimated(MapView* mapView, bool animated) override;
    void mapViewRegionDidChangeAnimated(MapView* mapView, bool animated) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addPlaceMark(const Place& place, int tag);

    MapView* m_mapView = nullptr;
    UIImageView* m_routeView = nullptr;
    QList<MapCoordinate> m_routes;
    bool m_hasRoutes = false;
    QString m_retQuery;
    QString m_retTitle;
    QColor m_lineColor;
    QPointer<GoogleMapModel> m_googleModel;
    double m_userLatitude = 0;
    double m_retLatitude = 0;
    double m_userLongitude = 0;
    double m_retLongitude = 0;
    QList<QPointer<PlaceMark>> m_placeMarks;
};
