#pragma once

#include "platform/base/WeakRef.h"
#include "platform/map/MapNoticeTracker.h"
#include "platform/map/MapTilePainter.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/models/MapRegion.h"
#include "platform/system/LocationManagerDelegate.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <memory>

class LocationManager;
class MapAnnotationView;
class MapCalloutView;
class MapPlacementWatcher;
class MapTileLoader;
class MapUserLocation;
class QVariantAnimation;

// The map: 256-pixel Web Mercator raster tiles from the XYZ address of the settings, panned
// by dragging and zoomed by the wheel or a double click, with annotation views (reused by
// identifier), a callout over the selected one, overlays drawn by their views, the user's
// position and the tiles' attribution. It serves as the map kit's map and as the system map.
//
// Every coordinate it takes and gives is in the app's datum: inside the mainland GCJ-02,
// which it turns into WGS-84 to place on the tiles (and back for points of the view).
class MapView : public QWidget, public LocationManagerDelegate
{
    Q_OBJECT
public:
    static constexpr double kMinZoom = 2;
    static constexpr int kAnnotationMargin = 64;

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    MapViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(MapViewDelegate* delegate) { m_delegate = delegate; }

    // The map kit's resource bundle (markers, pins), and a file or image in it; nothing for a
    // missing file or an empty name.
    static QString resourceBundlePath();
    static QString resourceBundleFile(const QString& name);
    static QPixmap bundleImage(const QString& name);

    // Region, centre and zoom (256 * 2^zoom pixels around the world).
    MapRegion region() const;
    void setRegion(const MapRegion& region, bool animated);
    // The region the map would show for the asked one: the asked spans fit inside the view.
    MapRegion regionThatFits(const MapRegion& region) const;
    MapCoordinate centerCoordinate() const;
    void setCenterCoordinate(const MapCoordinate& center, bool animated);
    double zoomLevel() const { return m_zoom; }
    void setZoomLevel(double zoom, bool animated);
    double maxZoom() const;

    QPointF convertCoordinateToPointToView(const MapCoordinate& coordinate, const QWidget* view) const;
    MapCoordinate convertPointToCoordinateFromView(const QPointF& point, const QWidget* view) const;

    // The user's position, from the location manager while it is shown.
    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    MapUserLocation* userLocation() const { return m_userLocation; }
    bool isUserLocationVisible() const;
    // Made on first use; tests may give it a source of their own.
    LocationManager* locationManager();

    QList<MapAnnotation*> annotations() const;
    void addAnnotation(MapAnnotation* annotation);
    void addAnnotations(const QList<MapAnnotation*>& annotations);
    void removeAnnotation(MapAnnotation* annotation);
    void removeAnnotations(const QList<MapAnnotation*>& annotations);
    // The view while the annotation is in sight, else nothing.
    MapAnnotationView* viewForAnnotation(MapAnnotation* annotation) const;
    MapAnnotationView* dequeueReusableAnnotationViewWithIdentifier(const QString& identifier);
    void selectAnnotation(MapAnnotation* annotation, bool animated);
    void deselectAnnotation(MapAnnotation* annotation, bool animated);
    QList<MapAnnotation*> selectedAnnotations() const;
    MapCalloutView* calloutView() const { return m_callout; }

    QList<MapOverlay*> overlays() const;
    void addOverlay(MapOverlay* overlay);
    void removeOverlay(MapOverlay* overlay);
    void removeOverlays(const QList<MapOverlay*>& overlays);
    MapOverlayView* viewForOverlay(MapOverlay* overlay) const;

    QString attribution() const;
    // Where the notice is drawn, in the map's points: at the foot of the part of the map the
    // screen shows, above whatever of the screen lies over the map there (bars, buttons).
    QRectF attributionRect() const;
    MapTileLoader* tileLoader() const { return m_tiles; }
    MapPlacementWatcher* placementWatcher() const { return m_placement.get(); }
    // Places annotation views and asks for tiles now instead of on the next turn.
    void layoutIfNeeded();

    void locationManagerDidUpdateToLocationFromLocation(
        LocationManager* manager, const QGeoPositionInfo& newLocation, const QGeoPositionInfo& oldLocation) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct AnnotationEntry {
        MapAnnotation* key = nullptr;
        WeakRef<MapAnnotation> annotation;
        QPointer<MapAnnotationView> view;
        // The view of an annotation out of sight, hidden until the annotation comes back.
        QPointer<MapAnnotationView> parked;
        // Shown because the map shows the user's location, not added by the screen.
        bool isUserLocation = false;
        // The annotation's place on the world, kept while its coordinate stays.
        MapCoordinate placedAt;
        QPointF world;
        bool placed = false;
    };
    struct OverlayEntry {
        MapOverlay* key = nullptr;
        WeakRef<MapOverlay> overlay;
        std::shared_ptr<MapOverlayView> view;
        QList<QPointF> world;
        QRectF bounds;
    };

    // Zoom-0 world pixels (a 256-pixel world) of a coordinate in the app's datum.
    static QPointF worldPoint(const MapCoordinate& coordinate);
    QPointF viewPoint(const QPointF& world) const;
    QPointF worldForViewPoint(const QPointF& point) const;
    QSizeF viewSize() const;
    double zoomForRegion(const MapRegion& region) const;
    void moveTo(const QPointF& center, double zoom, bool animated);
    void apply(const QPointF& center, double zoom);
    void regionWillChange(bool animated);
    void regionDidChange(bool animated);
    void stopAnimation();

    void scheduleLayout();
    void layoutAnnotations();
    MapAnnotationView* makeView(MapAnnotation* annotation);
    MapAnnotationView* takeBackRemovedView(MapAnnotation* annotation);
    void recycle(AnnotationEntry& entry);
    void recycleView(MapAnnotationView* view);
    void park(AnnotationEntry& entry);
    QPointF worldPointOf(AnnotationEntry& entry, MapAnnotation* annotation) const;
    void reportAddedViews();
    // Lets the view draw again where it took over the map's updates held back for a moment;
    // false while they still are.
    bool allowUpdates(MapAnnotationView* view) const;
    void updateCallout();
    int indexOfAnnotation(const MapAnnotation* annotation) const;
    void dropDeadEntries();
    void requestTiles();
    MapTilePainter::Sight sight() const;
    void drawOverlays(QPainter& painter);
    void setUserLocationShown(bool shown);

    WeakRef<MapViewDelegate> m_delegate;
    QPointF m_center;
    double m_zoom = 3;
    // The last region a screen asked for, fitted again when the view changes size until the
    // user moves the map.
    std::optional<MapRegion> m_askedRegion;
    QPointer<QVariantAnimation> m_animation;

    QList<AnnotationEntry> m_annotations;
    QHash<QString, QList<QPointer<MapAnnotationView>>> m_reuseQueue;
    // Views of annotations removed since the last layout: one added back meanwhile keeps its
    // view, quietly, as if it had never left.
    struct Removed {
        WeakRef<MapAnnotation> annotation;
        QPointer<MapAnnotationView> view;
    };
    QList<Removed> m_removed;
    QList<QPointer<MapAnnotationView>> m_addedViews;
    MapAnnotation* m_selectedKey = nullptr;
    WeakRef<MapAnnotation> m_selected;
    MapCalloutView* m_callout = nullptr;
    QPointer<MapAnnotationView> m_calloutFor;
    bool m_layoutScheduled = false;
    bool m_reportScheduled = false;
    bool m_tilesScheduled = false;

    QList<OverlayEntry> m_overlays;
    MapTileLoader* m_tiles = nullptr;
    MapTilePainter m_tilePainter;
    MapNoticeTracker m_notice;
    std::unique_ptr<MapPlacementWatcher> m_placement;

    MapUserLocation* m_userLocation = nullptr;
    QPointer<LocationManager> m_locationManager;
    bool m_showsUserLocation = false;

    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    QPointF m_pressCenter;
};
