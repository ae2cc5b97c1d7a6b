/*
 * Shows a map from two values, a centre on the zoom-0 world and a zoom, from which the tiles,
 * overlays and annotation views are placed. Moves go through apply, which brings both values into
 * range, lays out the annotation views, asks for tiles and repaints. layoutAnnotations gives views
 * to annotations in sight and parks the others; views of removed annotations wait in queues for
 * reuse. Added and changed annotations are gathered into one layout by a zero timer. The delegate
 * supplies views and hears of moves, selections and added views, and may change the annotations
 * while a layout runs.
 */
#include "platform/map/MapView.h"

#include "platform/base/AppConfig.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapNoticeTracker.h"
#include "platform/map/MapOverlayView.h"
#include "platform/map/MapPinAnnotationView.h"
#include "platform/map/MapPlacementWatcher.h"
#include "platform/map/MapTileLoader.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/map/models/MapProjection.h"
#include "platform/map/models/MapUserLocation.h"
#include "platform/system/LocationManager.h"
#include "platform/ui/ScrollDragHandover.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIControl.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace
{
const QString kBundle = QStringLiteral(":/images/MapKit.bundle");
// This and the next are the reuse identifiers of the views the map makes itself. A screen that
// queues its own views under the same words would share the queue with them.
const QString kDefaultPin = QStringLiteral("MapDefaultPin");
const QString kUserDot = QStringLiteral("MapUserLocation");
const double kAnimationSeconds = 0.3;
// How far a press may move before it is a drag rather than a tap.
const double kTapSlop = 4;
// Set on a callout's control once its taps go to the delegate. The control comes back with its
// view each time the callout is filled, and without the mark each tap would be told several times.
const char* const kForwardedProperty = "mapForwardsTaps";
const double kMinPixelStep = 1.5;
// Views waiting for reuse, per identifier. A screen that makes a new view for every
// annotation never takes them back, and panning over hundreds of pins must not pile them up.
const int kMaxQueuedViews = 64;
} // namespace

MapView::MapView(QWidget* parent)
    : QWidget(parent)
    , m_callout(new MapCalloutView(this))
    , m_tiles(new MapTileLoader(this))
    , m_tilePainter(m_tiles)
    , m_notice(this)
    , m_placement(std::make_unique<MapPlacementWatcher>(this))
    , m_userLocation(new MapUserLocation(this))
{
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Pans and swipes are its own, even inside a scrolling page.
    ScrollDragHandover::keepDrags(this);
    setMouseTracking(false);
    resize(320, 480);
    // All of China until a screen says otherwise.
    m_center = worldPoint(MapCoordinate{35.0, 105.0});
    // Qt merges updates asked for in one turn, so a burst of tiles costs one repaint rather than
    // one each.
    connect(m_tiles, &MapTileLoader::tileLoaded, this, qOverload<>(&QWidget::update));
    // Where the map lies decides what it draws: painted whole when it moves with what is around
    // it, and again where the notice has to move.
    connect(m_placement.get(), &MapPlacementWatcher::placementChanged, this, qOverload<>(&QWidget::update));
    connect(m_placement.get(), &MapPlacementWatcher::surroundingsChanged, this, [this] { m_notice.follow(); });
}

MapView::~MapView()
{
    stopAnimation();
    // The delegate goes before the updates stop, so that stopping cannot call back into a map that
    // is being destroyed.
    if (m_locationManager) {
        m_locationManager->setDelegate(nullptr);
        m_locationManager->stopUpdatingLocation();
    }
    m_callout->release();
}

QString MapView::resourceBundlePath()
{
    return QFile::exists(kBundle) ? kBundle : QString();
}

QString MapView::resourceBundleFile(const QString& name)
{
    if (name.isEmpty() || resourceBundlePath().isEmpty())
        return QString();
    const QString path = resourceBundlePath() + QStringLiteral("/images/") + name;
    return QFile::exists(path) ? path : QString();
}

QPixmap MapView::bundleImage(const QString& name)
{
    // The drawings are made at twice the point size, like the app's own images.
    QString doubleName = name;
    if (doubleName.endsWith(QLatin1String(".png")))
        doubleName.insert(doubleName.size() - 4, QStringLiteral("@2x"));
    const QString sharp = resourceBundleFile(doubleName);
    if (!sharp.isEmpty()) {
        QPixmap image(sharp);
        image.setDevicePixelRatio(2);
        return image;
    }
    const QString plain = resourceBundleFile(name);
    return plain.isEmpty() ? QPixmap() : QPixmap(plain);
}

// Screens speak GCJ-02 while the map's world is WGS-84, so a coordinate is converted here on its
// way in and by wgs84ToGcj02 on its way out. Leaving out one of the two shifts places within China
// by hundreds of metres.
QPointF MapView::worldPoint(const MapCoordinate& coordinate)
{
    return MapProjection::pointForCoordinate(ChinaDatum::gcj02ToWgs84(coordinate), 0);
}

// At least one point each way: the zoom sums take the logarithm of the width and height, which has
// no finite value at zero.
QSizeF MapView::viewSize() const
{
    return QSizeF(std::max(1, width()), std::max(1, height()));
}

// Zoom 0 has one view point per world unit and each level doubles that: at zoom 2 a place 10 units
// right of the centre lies 40 points right of the middle. worldForViewPoint is the exact reverse,
// and the two must change together.
QPointF MapView::viewPoint(const QPointF& world) const
{
    const double scale = std::exp2(m_zoom);
    const QSizeF size = viewSize();
    return (world - m_center) * scale + QPointF(size.width() / 2, size.height() / 2);
}

QPointF MapView::worldForViewPoint(const QPointF& point) const
{
    const double scale = std::exp2(m_zoom);
    const QSizeF size = viewSize();
    return m_center + (point - QPointF(size.width() / 2, size.height() / 2)) / scale;
}

double MapView::maxZoom() const
{
    return AppConfig::doubleValue(QStringLiteral("map.maxZoom"), 18);
}

// Read back from the top left and bottom right corners of the view, so it tells what is really
// shown, which is often larger than the region that was set.
MapRegion MapView::region() const
{
    const QSizeF size = viewSize();
    const MapCoordinate north
        = ChinaDatum::wgs84ToGcj02(MapProjection::coordinateForPoint(worldForViewPoint({0, 0}), 0));
    const MapCoordinate south = ChinaDatum::wgs84ToGcj02(
        MapProjection::coordinateForPoint(worldForViewPoint({size.width(), size.height()}), 0));
    MapRegion result;
    result.center = centerCoordinate();
    result.latitudeDelta = std::fabs(north.latitude - south.latitude);
    result.longitudeDelta = std::fabs(south.longitude - north.longitude);
    return result;
}

// Finds the zoom at which the width just holds the longitudes and the one at which the height just
// holds the latitudes, and takes the smaller so that both fit. For 320 by 480 points and one
// degree of longitude, the width gives log2(360 * 320 / 256), about 8.81; if the height allowed
// 9.3, the map would still stand at 8.81.
double MapView::zoomForRegion(const MapRegion& region) const
{
    const QSizeF size = viewSize();
    const MapCoordinate center = ChinaDatum::gcj02ToWgs84(region.center);
    const double longitudeSpan = std::clamp(region.longitudeDelta, 1e-9, 360.0);
    const double byLongitude = std::log2(360.0 * size.width() / (MapProjection::kTileSize * longitudeSpan));
    const double north = MapProjection::clampLatitude(center.latitude + region.latitudeDelta / 2);
    const double south = MapProjection::clampLatitude(center.latitude - region.latitudeDelta / 2);
    // World y grows southwards, so south minus north is positive. Latitudes are not evenly spaced
    // in this projection, which is why the height is measured between projected points and not
    // taken from the degrees.
    const double worldSpan
        = MapProjection::pointForCoordinate({south, 0}, 0).y() - MapProjection::pointForCoordinate({north, 0}, 0).y();
    const double byLatitude = std::log2(size.height() / std::max(worldSpan, 1e-12));
    return std::clamp(std::min(byLongitude, byLatitude), kMinZoom, maxZoom());
}

// Borrows the map's own centre and zoom to let region() do the sum, then puts them back. They are
// set directly and not through apply, so nothing is laid out, fetched or told to the delegate.
// Whatever region() calls must therefore stay free of side effects.
MapRegion MapView::regionThatFits(const MapRegion& region) const
{
    MapView* self = const_cast<MapView*>(this);
    const QPointF center = m_center;
    const double zoom = m_zoom;
    self->m_center = worldPoint(region.center);
    self->m_zoom = zoomForRegion(region);
    MapRegion fitted = self->region();
    self->m_center = center;
    self->m_zoom = zoom;
    // The map would stand on the asked centre; read back through the datum it drifts a little.
    fitted.center = region.center;
    return fitted;
}

void MapView::setRegion(const MapRegion& region, bool animated)
{
    if (!region.center.isValid())
        return;
    // Kept so that resizeEvent can fit the same region to a new size; a region set before the map
    // has its final size would otherwise keep a zoom reckoned for the old one. Setting a centre or
    // a zoom, dragging, double clicking and turning the wheel all clear it, or the next resize
    // would undo them.
    m_askedRegion = region;
    moveTo(worldPoint(region.center), zoomForRegion(region), animated);
}

MapCoordinate MapView::centerCoordinate() const
{
    return ChinaDatum::wgs84ToGcj02(MapProjection::coordinateForPoint(m_center, 0));
}

void MapView::setCenterCoordinate(const MapCoordinate& center, bool animated)
{
    if (!center.isValid())
        return;
    m_askedRegion.reset();
    moveTo(worldPoint(center), m_zoom, animated);
}

void MapView::setZoomLevel(double zoom, bool animated)
{
    m_askedRegion.reset();
    moveTo(m_center, std::clamp(zoom, kMinZoom, maxZoom()), animated);
}

// The common way for moves that are not drags. A running animation is stopped first, then the
// delegate hears that the region will change, and that it did change once the target is applied.
// When the animation settings give no duration, the map jumps and both calls come before this
// returns.
void MapView::moveTo(const QPointF& center, double zoom, bool animated)
{
    stopAnimation();
    const int duration = animated ? UIAnimationSettings::durationMs(kAnimationSeconds) : 0;
    regionWillChange(animated);
    if (duration <= 0) {
        apply(center, zoom);
        regionDidChange(animated);
        return;
    }
    const QPointF fromCenter = m_center;
    const double fromZoom = m_zoom;
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(duration);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // Centre and zoom are captured by value and each step is reckoned from the start, not from the
    // step before, so steps that Qt skips do no harm. The finished handler applies the exact
    // target once more.
    connect(animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant& value) {
        const double t = value.toDouble();
        apply(fromCenter + (center - fromCenter) * t, fromZoom + (zoom - fromZoom) * t);
    });
    connect(animation, &QVariantAnimation::finished, this, [=, this] {
        apply(center, zoom);
        regionDidChange(true);
    });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MapView::stopAnimation()
{
    // Cut off from the map before it stops, so that neither of its handlers can move the map any
    // more. The map stays where the last step left it, and the animation deletes itself.
    if (QVariantAnimation* running = m_animation) {
        m_animation = nullptr;
        running->disconnect(this);
        running->stop();
    }
}

// The one place where a new centre and zoom take effect. The world repeats sideways, so x wraps
// into the 256 units of zoom 0 (260 becomes 4, -10 becomes 246), while y stops at the top and
// bottom edges.
void MapView::apply(const QPointF& center, double zoom)
{
    const double worldX = std::fmod(center.x(), MapProjection::kTileSize);
    m_center = QPointF(worldX < 0 ? worldX + MapProjection::kTileSize : worldX,
        std::clamp(center.y(), 0.0, static_cast<double>(MapProjection::kTileSize)));
    m_zoom = std::clamp(zoom, kMinZoom, maxZoom());
    layoutAnnotations();
    requestTiles();
    update();
}

void MapView::regionWillChange(bool animated)
{
    if (MapViewDelegate* target = m_delegate.get())
        target->mapViewRegionWillChangeAnimated(this, animated);
}

void MapView::regionDidChange(bool animated)
{
    if (MapViewDelegate* target = m_delegate.get())
        target->mapViewRegionDidChangeAnimated(this, animated);
}

QPointF MapView::convertCoordinateToPointToView(const MapCoordinate& coordinate, const QWidget* view) const
{
    // No view given means the map itself, here and in the reverse conversion below.
    const QPointF point = viewPoint(worldPoint(coordinate));
    if (!view || view == this)
        return point;
    return QPointF(view->mapFrom(this, point));
}

MapCoordinate MapView::convertPointToCoordinateFromView(const QPointF& point, const QWidget* view) const
{
    const QPointF local = (!view || view == this) ? point : QPointF(mapFrom(view, point));
    return ChinaDatum::wgs84ToGcj02(MapProjection::coordinateForPoint(worldForViewPoint(local), 0));
}

LocationManager* MapView::locationManager()
{
    if (!m_locationManager) {
        m_locationManager = new LocationManager(this);
        m_locationManager->setDelegate(this);
    }
    return m_locationManager;
}

// The location manager is made when it is first needed; switching off does not make one. A
// position known from before is shown at once, otherwise the dot appears with the first update.
void MapView::setShowsUserLocation(bool shows)
{
    if (m_showsUserLocation == shows)
        return;
    m_showsUserLocation = shows;
    m_userLocation->setUpdating(shows);
    if (shows) {
        locationManager()->startUpdatingLocation();
        if (m_userLocation->hasLocation())
            setUserLocationShown(true);
        return;
    }
    if (m_locationManager)
        m_locationManager->stopUpdatingLocation();
    setUserLocationShown(false);
}

void MapView::setUserLocationShown(bool shown)
{
    const int index = indexOfAnnotation(m_userLocation);
    if (shown && index < 0) {
        AnnotationEntry entry;
        entry.key = m_userLocation;
        entry.annotation = m_userLocation;
        entry.isUserLocation = true;
        m_annotations.append(entry);
        // Only entries made by the map carry the mark, so hiding the dot leaves alone a user
        // location that a screen added by itself.
        scheduleLayout();
    } else if (!shown && index >= 0 && m_annotations[index].isUserLocation) {
        if (m_selectedKey == m_userLocation)
            deselectAnnotation(m_userLocation, false);
        recycle(m_annotations[index]);
        m_annotations.removeAt(index);
    }
}

bool MapView::isUserLocationVisible() const
{
    const int index = indexOfAnnotation(m_userLocation);
    if (index < 0)
        return false;
    return rect().contains(viewPoint(worldPoint(m_userLocation->coordinate())).toPoint());
}

void MapView::locationManagerDidUpdateToLocationFromLocation(
    LocationManager* manager, const QGeoPositionInfo& newLocation, const QGeoPositionInfo& oldLocation)
{
    (void)manager;
    (void)oldLocation;
    // An update may still arrive after the position was switched off; it must not bring the dot
    // back.
    if (!m_showsUserLocation)
        return;
    m_userLocation->setLocation(newLocation);
    setUserLocationShown(true);
    scheduleLayout();
    if (MapViewDelegate* target = m_delegate.get())
        target->mapViewDidUpdateUserLocation(this, m_userLocation);
}

// The key is a bare address, and a new annotation may be created where a dead one was. An entry
// therefore counts only while its annotation lives, and a dead one waiting for dropDeadEntries is
// passed over.
int MapView::indexOfAnnotation(const MapAnnotation* annotation) const
{
    for (int i = 0; i < m_annotations.size(); ++i) {
        if (m_annotations.at(i).key == annotation && m_annotations.at(i).annotation.get())
            return i;
    }
    return -1;
}

void MapView::dropDeadEntries()
{
    // Goes backwards so that a removal does not shift the entries still to be looked at. The view
    // is recycled before its entry goes, since the entry is what leads to it.
    for (int i = static_cast<int>(m_annotations.size()) - 1; i >= 0; --i) {
        if (!m_annotations[i].annotation.get()) {
            recycle(m_annotations[i]);
            m_annotations.removeAt(i);
        }
    }
    for (int i = static_cast<int>(m_overlays.size()) - 1; i >= 0; --i) {
        if (!m_overlays[i].overlay.get())
            m_overlays.removeAt(i);
    }
    if (m_selectedKey && !m_selected.get()) {
        m_selectedKey = nullptr;
        updateCallout();
    }
}

QList<MapAnnotation*> MapView::annotations() const
{
    QList<MapAnnotation*> result;
    for (const AnnotationEntry& entry : m_annotations) {
        if (MapAnnotation* annotation = entry.annotation.get())
            result.append(annotation);
    }
    return result;
}

void MapView::addAnnotation(MapAnnotation* annotation)
{
    if (!annotation || indexOfAnnotation(annotation) >= 0)
        return;
    AnnotationEntry entry;
    entry.key = annotation;
    entry.annotation = annotation;
    m_annotations.append(entry);
    scheduleLayout();
}

void MapView::addAnnotations(const QList<MapAnnotation*>& annotations)
{
    for (MapAnnotation* annotation : annotations)
        addAnnotation(annotation);
}

// Deselecting comes first, while the entry still has its view: the delegate hears of a deselection
// only when there is a view to pass on.
void MapView::removeAnnotation(MapAnnotation* annotation)
{
    const int index = indexOfAnnotation(annotation);
    // The user's position stays while the map shows it.
    if (index < 0 || m_annotations[index].isUserLocation)
        return;
    if (m_selectedKey == annotation)
        deselectAnnotation(annotation, false);
    recycle(m_annotations[index]);
    m_annotations.removeAt(index);
}

void MapView::removeAnnotations(const QList<MapAnnotation*>& annotations)
{
    for (MapAnnotation* annotation : annotations)
        removeAnnotation(annotation);
}

MapAnnotationView* MapView::viewForAnnotation(MapAnnotation* annotation) const
{
    const int index = indexOfAnnotation(annotation);
    return index >= 0 ? m_annotations.at(index).view.data() : nullptr;
}

MapAnnotationView* MapView::dequeueReusableAnnotationViewWithIdentifier(const QString& identifier)
{
    // The newest view is handed out first, and queued views that were deleted meanwhile are
    // skipped. The caller gets it hidden and without an annotation; makeView sets both it and the
    // parent.
    QList<QPointer<MapAnnotationView>>& queue = m_reuseQueue[identifier];
    while (!queue.isEmpty()) {
        MapAnnotationView* view = queue.takeLast();
        if (view) {
            view->prepareForReuse();
            return view;
        }
    }
    return nullptr;
}

// The entry forgets its views before they are handed on, so that a view waiting in a queue for
// another annotation is not also reached from here.
void MapView::recycle(AnnotationEntry& entry)
{
    MapAnnotationView* view = entry.view;
    MapAnnotationView* parked = entry.parked;
    entry.view = nullptr;
    entry.parked = nullptr;
    recycleView(view);
    recycleView(parked);
}

void MapView::recycleView(MapAnnotationView* view)
{
    if (!view)
        return;
    // The callout must let go of the view before the view can serve another annotation, or it
    // would stay open over the wrong place.
    if (view == m_calloutFor) {
        m_callout->release();
        m_callout->hide();
        m_calloutFor = nullptr;
    }
    m_addedViews.removeAll(view);
    view->setSelected(false);
    view->hide();
    // Noted before the annotation is cleared, because takeBackRemovedView finds the view by it
    // when the same annotation is added again before the next layout.
    m_removed.append(Removed{view->annotation(), view});
    view->setAnnotation(nullptr);
    QList<QPointer<MapAnnotationView>>& queue = m_reuseQueue[view->reuseIdentifier()];
    queue.append(view);
    // Views join at the back, so the front holds the one that waited longest: the 65th view under
    // an identifier pushes out the first.
    while (queue.size() > kMaxQueuedViews) {
        if (MapAnnotationView* oldest = queue.takeFirst())
            oldest->deleteLater();
    }
}

// Hides the view of an annotation that left the sight but keeps it with its entry. Unlike
// recycleView it leaves the view's annotation in place and does not offer it for reuse, so panning
// back needs no question to the delegate.
void MapView::park(AnnotationEntry& entry)
{
    MapAnnotationView* view = entry.view;
    if (!view)
        return;
    entry.view = nullptr;
    if (view == m_calloutFor) {
        m_callout->release();
        m_callout->hide();
        m_calloutFor = nullptr;
    }
    m_addedViews.removeAll(view);
    view->hide();
    entry.parked = view;
}

// Keeps the projected place until the coordinate changes, since a drag lays out all annotations at
// each step and the datum and projection sums would be repeated for nothing. The coordinate is
// still read each time, so an annotation that moved is placed anew by the next layout.
QPointF MapView::worldPointOf(AnnotationEntry& entry, MapAnnotation* annotation) const
{
    const MapCoordinate coordinate = annotation->coordinate();
    if (!entry.placed || !(entry.placedAt == coordinate)) {
        entry.world = worldPoint(coordinate);
        entry.placedAt = coordinate;
        entry.placed = true;
    }
    return entry.world;
}

// The former selection is given up first, so the delegate hears of the deselection before the new
// selection. An annotation without a view, because it is out of sight or not laid out yet, is
// still remembered: layoutAnnotations marks its view when it gets one, but the delegate is not
// told then.
void MapView::selectAnnotation(MapAnnotation* annotation, bool animated)
{
    (void)animated;
    const int index = indexOfAnnotation(annotation);
    if (index < 0)
        return;
    if (m_selectedKey && m_selectedKey != annotation)
        deselectAnnotation(m_selectedKey, false);
    m_selectedKey = annotation;
    m_selected = annotation;
    MapAnnotationView* view = m_annotations[index].view;
    if (view)
        view->setSelected(true, animated);
    updateCallout();
    if (view) {
        if (MapViewDelegate* target = m_delegate.get())
            target->mapViewDidSelectAnnotationView(this, view);
    }
}

void MapView::deselectAnnotation(MapAnnotation* annotation, bool animated)
{
    (void)animated;
    if (!annotation || annotation != m_selectedKey)
        return;
    // Cleared before the callout and the delegate are reached: updateCallout then finds nothing
    // selected and hides, and the delegate may select another annotation from within its call.
    m_selectedKey = nullptr;
    m_selected = nullptr;
    MapAnnotationView* view = viewForAnnotation(annotation);
    if (view)
        view->setSelected(false);
    updateCallout();
    if (view) {
        if (MapViewDelegate* target = m_delegate.get())
            target->mapViewDidDeselectAnnotationView(this, view);
    }
}

QList<MapAnnotation*> MapView::selectedAnnotations() const
{
    MapAnnotation* selected = m_selected.get();
    return selected ? QList<MapAnnotation*>{selected} : QList<MapAnnotation*>();
}

// Brings the callout in line with the selection, and runs at the end of each layout, thus at each
// step of a drag. It is filled anew only when it is hidden or when its view, title or subtitle
// differ; otherwise it just follows the view. It closes when the selected annotation has no view,
// a hidden one, or one that shows no callouts.
void MapView::updateCallout()
{
    MapAnnotation* selected = m_selected.get();
    MapAnnotationView* view = selected ? viewForAnnotation(selected) : nullptr;
    if (!view || !view->canShowCallout() || view->isHidden()) {
        m_callout->release();
        m_callout->hide();
        m_calloutFor = nullptr;
        return;
    }
    QWidget* accessory = view->rightCalloutAccessoryView();
    if (m_calloutFor != view || m_callout->title() != selected->title() || m_callout->subtitle() != selected->subtitle()
        || m_callout->isHidden()) {
        m_calloutFor = view;
        m_callout->show(selected->title(), selected->subtitle(), accessory);
        auto* control = qobject_cast<UIControl*>(accessory);
        if (control && !control->property(kForwardedProperty).toBool()) {
            control->setProperty(kForwardedProperty, true);
            control->addTarget(
                this,
                [this, control](UIControl*) {
                    // Read at the time of the tap and not captured, because the view may have been
                    // reused for another annotation since the control was wired.
                    MapAnnotationView* owner = m_calloutFor;
                    if (MapViewDelegate* target = m_delegate.get(); target && owner)
                        target->mapViewAnnotationViewCalloutAccessoryControlTapped(this, owner, control);
                },
                UIControl::TouchUpInside);
        }
    }
    // The tip points at the middle of the view's top edge: a view at x 100 that is 30 wide puts it
    // at 115, before the view's own offset.
    const QPointF top(view->x() + view->width() / 2.0, view->y());
    m_callout->placeTipAt(top + view->calloutOffset());
    m_callout->raise();
}

QList<MapOverlay*> MapView::overlays() const
{
    QList<MapOverlay*> result;
    for (const OverlayEntry& entry : m_overlays) {
        if (MapOverlay* overlay = entry.overlay.get())
            result.append(overlay);
    }
    return result;
}

// Takes the overlay's view from the delegate and its points from the overlay, both once. Points
// changed later show only after the overlay is removed and added again, and an overlay for which
// there is no view stays in the list but is not drawn.
void MapView::addOverlay(MapOverlay* overlay)
{
    if (!overlay)
        return;
    for (const OverlayEntry& entry : m_overlays) {
        if (entry.key == overlay && entry.overlay.get())
            return;
    }
    OverlayEntry entry;
    entry.key = overlay;
    entry.overlay = overlay;
    if (MapViewDelegate* target = m_delegate.get())
        entry.view.reset(target->mapViewViewForOverlay(this, overlay));
    // The points are placed on the zoom-0 world once; each repaint only scales them.
    QRectF bounds;
    for (const MapCoordinate& point : overlay->points()) {
        const QPointF world = worldPoint(point);
        entry.world.append(world);
        // A single point is given a tiny size because QRectF treats a rectangle of zero width and
        // height as null, and united would leave it out of the bounds.
        bounds = bounds.isNull() ? QRectF(world, QSizeF(1e-9, 1e-9)) : bounds.united(QRectF(world, QSizeF(1e-9, 1e-9)));
    }
    entry.bounds = bounds;
    m_overlays.append(entry);
    update();
}

void MapView::removeOverlay(MapOverlay* overlay)
{
    for (int i = 0; i < m_overlays.size(); ++i) {
        if (m_overlays.at(i).key == overlay) {
            m_overlays.removeAt(i);
            update();
            return;
        }
    }
}

void MapView::removeOverlays(const QList<MapOverlay*>& overlays)
{
    for (MapOverlay* overlay : overlays)
        removeOverlay(overlay);
}

MapOverlayView* MapView::viewForOverlay(MapOverlay* overlay) const
{
    for (const OverlayEntry& entry : m_overlays) {
        if (entry.key == overlay && entry.overlay.get())
            return entry.view.get();
    }
    return nullptr;
}

QString MapView::attribution() const
{
    return MapNoticeTracker::text();
}

// Gathers all changes of one turn of the event loop into one layout, so adding hundreds of
// annotations one by one lays out once. layoutAnnotations clears the flag, so if it is called
// directly in the meantime, the timer finds nothing left to do.
void MapView::scheduleLayout()
{
    if (m_layoutScheduled)
        return;
    m_layoutScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_layoutScheduled)
            layoutAnnotations();
    });
}

void MapView::layoutIfNeeded()
{
    layoutAnnotations();
    requestTiles();
}

// The delegate is asked first; with no view from it the user's position gets the dot and anything
// else the default pin, each taken from its queue before a new one is made. It does not return
// null, which layoutAnnotations relies on.
MapAnnotationView* MapView::makeView(MapAnnotation* annotation)
{
    MapAnnotationView* view = nullptr;
    if (MapViewDelegate* target = m_delegate.get())
        view = target->mapViewViewForAnnotation(this, annotation);
    if (!view && annotation == m_userLocation) {
        view = dequeueReusableAnnotationViewWithIdentifier(kUserDot);
        if (!view) {
            view = new MapAnnotationView(annotation, kUserDot);
            view->setImage(bundleImage(QStringLiteral("user_location.png")));
            view->setCanShowCallout(true);
        }
    }
    if (!view) {
        view = dequeueReusableAnnotationViewWithIdentifier(kDefaultPin);
        if (!view) {
            auto* pin = new MapPinAnnotationView(annotation, kDefaultPin);
            pin->setCanShowCallout(true);
            view = pin;
        }
    }
    view->setAnnotation(annotation);
    // setParent hides a widget; layoutAnnotations shows it again after moving it, so it does not
    // flash at its old place.
    if (view->parentWidget() != this)
        view->setParent(this);
    // A reused view comes through here again, and the unique connection keeps one change from
    // being heard twice. Qt offers this only for member functions, so a lambda would not do here.
    connect(view, &MapAnnotationView::layoutChanged, this, &MapView::scheduleLayout, Qt::UniqueConnection);
    return view;
}

// Serves screens that remove their annotations and add the same ones again at once: the annotation
// gets its former view back, without a question to the delegate and without being reported as
// added.
MapAnnotationView* MapView::takeBackRemovedView(MapAnnotation* annotation)
{
    for (int i = 0; i < m_removed.size(); ++i) {
        const Removed& removed = m_removed.at(i);
        MapAnnotationView* view = removed.view;
        if (!view || removed.annotation.get() != annotation)
            continue;
        m_removed.removeAt(i);
        // No longer in the queue means that the view was already handed to another annotation, so
        // it cannot be taken back.
        if (!m_reuseQueue[view->reuseIdentifier()].removeOne(view))
            return nullptr;
        view->setAnnotation(annotation);
        view->setSelected(annotation == m_selectedKey);
        return view;
    }
    return nullptr;
}

// Drops dead entries, then gives each annotation in sight a view: the one it has, the one parked
// with it, the one it lost since the last layout, or a new one from makeView, in that order. Only
// parked and new views are reported as added. The sight reaches kAnnotationMargin past the edges,
// because a picture may still show when its point lies just outside.
void MapView::layoutAnnotations()
{
    m_layoutScheduled = false;
    dropDeadEntries();
    const QRectF sight
        = QRectF(rect()).adjusted(-kAnnotationMargin, -kAnnotationMargin, kAnnotationMargin, kAnnotationMargin);
    bool added = false;
    bool heldBack = false;
    // The delegate may change the list while it makes views; walk a copy of the keys.
    const QList<MapAnnotation*> keys = annotations();
    for (MapAnnotation* annotation : keys) {
        const int index = indexOfAnnotation(annotation);
        if (index < 0)
            continue;
        const QPointF point = viewPoint(worldPointOf(m_annotations[index], annotation));
        const bool inSight = sight.contains(point);
        if (!inSight) {
            park(m_annotations[index]);
            continue;
        }
        MapAnnotationView* view = m_annotations[index].view;
        if (!view && m_annotations[index].parked) {
            // Back in sight with the view it left with: told as a view added.
            view = m_annotations[index].parked;
            m_annotations[index].parked = nullptr;
            view->setSelected(annotation == m_selectedKey);
            m_addedViews.append(view);
            added = true;
        }
        if (!view)
            view = takeBackRemovedView(annotation);
        if (view) {
            m_annotations[index].view = view;
        } else {
            view = makeView(annotation);
            // Looked up again because the delegate may have added or removed annotations while it
            // made the view, which moves the entries. If this annotation is gone, no entry holds
            // the new view, so it goes to the queue by hand.
            const int again = indexOfAnnotation(annotation);
            if (again < 0) {
                m_reuseQueue[view->reuseIdentifier()].append(view);
                view->hide();
                continue;
            }
            m_annotations[again].view = view;
            view->setSelected(annotation == m_selectedKey);
            m_addedViews.append(view);
            added = true;
        }
        // The view is centred on the annotation's point plus its own offset. A pin 40 high whose
        // tip marks the place needs an offset of -20 in y.
        const QPointF center = point + view->centerOffset();
        view->move(qRound(center.x() - view->width() / 2.0), qRound(center.y() - view->height() / 2.0));
        view->show();
        heldBack |= !allowUpdates(view);
    }
    // Views can be taken back only by the first layout after their removal; from here on they
    // belong to the reuse queues alone.
    m_removed.clear();
    // Qt holds the map's updates back while it hands it a pending resize (before a picture of
    // the screen is taken, as a pushed screen's slide does), and a view made its child meanwhile
    // takes that over for good: the map would never draw it. Once the map draws again, so does
    // the view.
    if (heldBack)
        scheduleLayout();
    updateCallout();
    if (added && !m_reportScheduled) {
        // Told from the event loop and not from here, so that a delegate which changes the map in
        // answer does not do so inside this layout.
        m_reportScheduled = true;
        QTimer::singleShot(0, this, &MapView::reportAddedViews);
    }
}

// Answers whether the view needs no further layout to be drawn. A view whose updates were turned
// off by its own setter carries the forced attribute and is left alone. False is kept for a hold
// that will pass: for a lasting one it would make layoutAnnotations schedule itself again at each
// turn of the event loop.
bool MapView::allowUpdates(MapAnnotationView* view) const
{
    if (view->updatesEnabled() || view->testAttribute(Qt::WA_ForceUpdatesDisabled))
        return true;
    if (updatesEnabled()) {
        view->setUpdatesEnabled(true);
        return true;
    }
    // Held back for good (the map's own or an outer view's turned off) they come back together.
    return testAttribute(Qt::WA_ForceUpdatesDisabled) || (parentWidget() && !parentWidget()->updatesEnabled());
}

void MapView::reportAddedViews()
{
    m_reportScheduled = false;
    QList<MapAnnotationView*> views;
    // A view may have been deleted or recycled since it was noted; a recycled one has no
    // annotation any more and is left out.
    for (const QPointer<MapAnnotationView>& view : std::as_const(m_addedViews)) {
        if (view && view->annotation())
            views.append(view);
    }
    // Emptied before the delegate is called, so that views added during the call are kept for the
    // next report.
    m_addedViews.clear();
    if (views.isEmpty())
        return;
    if (MapViewDelegate* target = m_delegate.get())
        target->mapViewDidAddAnnotationViews(this, views);
}

void MapView::requestTiles()
{
    // Only what shows is fetched: a map not on screen yet waits until it is.
    if (!isVisible()) {
        // An empty wish also cancels the fetches still running. showEvent asks again once the map
        // is visible.
        m_tiles->want({});
        return;
    }
    m_tilePainter.request(sight());
}

MapTilePainter::Sight MapView::sight() const
{
    return MapTilePainter::Sight{m_center, m_zoom, viewSize(), maxZoom()};
}

void MapView::drawOverlays(QPainter& painter)
{
    const QRectF sight = QRectF(rect()).adjusted(-10, -10, 10, 10);
    const double scale = std::exp2(m_zoom);
    const QSizeF size = viewSize();
    // The same sum as viewPoint with its fixed part taken out, so each point of a long route costs
    // one multiplication and one addition each way.
    const QPointF origin = QPointF(size.width() / 2, size.height() / 2) - m_center * scale;
    for (const OverlayEntry& entry : std::as_const(m_overlays)) {
        if (!entry.view || !entry.overlay.get() || entry.world.isEmpty())
            continue;
        const QRectF placed(entry.bounds.topLeft() * scale + origin, entry.bounds.size() * scale);
        if (!placed.adjusted(-1, -1, 1, 1).intersects(sight))
            continue;
        // Points closer than a pixel to the last one kept add nothing the eye can see, and a
        // long route zoomed out would otherwise cost most of the frame.
        QPolygonF points;
        points.reserve(entry.world.size());
        for (qsizetype i = 0; i < entry.world.size(); ++i) {
            const QPointF point = entry.world.at(i) * scale + origin;
            // The last point is kept however close it is, so that a route ends exactly where it
            // should.
            const bool last = i + 1 == entry.world.size();
            if (!points.isEmpty() && !last) {
                const QPointF step = point - points.last();
                // Compared as squares to save the root: a step of (1, 1) gives 2, which is under
                // 2.25, and is skipped, while (2, 0) gives 4 and is kept. The distance is taken
                // from the last point kept, so many small steps add up until one counts.
                if (step.x() * step.x() + step.y() * step.y() < kMinPixelStep * kMinPixelStep)
                    continue;
            }
            points.append(point);
        }
        entry.view->drawOverlay(painter, points);
    }
}

QRectF MapView::attributionRect() const
{
    return m_notice.rect();
}

// The order is the stacking: ground colour, tiles, overlays, then the notice on top of them.
// Annotation views and the callout are child widgets, which Qt paints after this.
void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(232, 228, 220));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_tilePainter.draw(painter, sight());
    painter.setRenderHint(QPainter::Antialiasing);
    drawOverlays(painter);
    m_notice.draw(painter);
}

void MapView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    requestTiles();
}

void MapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without an asked region the centre and zoom stay, but apply still has to run: the middle of
    // the view has moved, so the annotation views and the tiles needed have changed. The delegate
    // is not told of either case.
    if (m_askedRegion)
        apply(worldPoint(m_askedRegion->center), zoomForRegion(*m_askedRegion));
    else
        apply(m_center, m_zoom);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press catches a map in motion; the centre is read after that, so the drag starts from
    // where the map came to rest.
    stopAnimation();
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position();
    m_pressCenter = m_center;
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPointF moved = event->position() - m_pressPos;
    if (!m_dragging) {
        // Up to here it may still be a tap, so the delegate is told of a change only once the
        // pointer has gone 4 points, and only once per drag.
        if (std::hypot(moved.x(), moved.y()) < kTapSlop)
            return;
        m_dragging = true;
        m_askedRegion.reset();
        regionWillChange(false);
    }
    // Reckoned from the press and not from the last event, so rounding does not add up, and a map
    // held at its top edge follows again when the pointer returns. At zoom 1 a drag of 20 points
    // moves the centre by 10 units.
    apply(m_pressCenter - moved / std::exp2(m_zoom), m_zoom);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    (void)event;
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        regionDidChange(false);
        return;
    }
    // A tap on the bare map closes the callout.
    if (m_selectedKey)
        deselectAnnotation(m_selectedKey, true);
}

// Goes to the next whole zoom, 14.3 to 15. Qt sends this in place of the second press, so
// m_pressed stays false and the release that follows does nothing.
void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPointF anchor = worldForViewPoint(event->position());
    const double zoom = std::clamp(std::floor(m_zoom) + 1, kMinZoom, maxZoom());
    m_askedRegion.reset();
    // The point under the finger stays where it is.
    const QPointF center = anchor - (event->position() - QPointF(width() / 2.0, height() / 2.0)) / std::exp2(zoom);
    moveTo(center, zoom, true);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // Qt counts 120 for one notch of a common wheel, which moves the zoom by half a level.
    // Touchpads send smaller parts: 30 gives an eighth of a level.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    // The place under the pointer is read at the old zoom, and the new centre is then chosen so
    // that it falls on the same point at the new one.
    const QPointF anchor = worldForViewPoint(event->position());
    const double zoom = std::clamp(m_zoom + steps * 0.5, kMinZoom, maxZoom());
    m_askedRegion.reset();
    const QPointF center = anchor - (event->position() - QPointF(width() / 2.0, height() / 2.0)) / std::exp2(zoom);
    moveTo(center, zoom, false);
}
