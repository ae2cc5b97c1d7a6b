/*
 * Shows a route on a map: pins for its two ends and its steps, and the line itself as a
 * transparent image laid over the map. addMapRoutesView builds the views and must run before
 * showRouteFrom, which uses the map unchecked. showRouteFrom replaces the pins, decodes the line
 * from m_googleModel, draws it and fits the map around it. The image holds screen points, not
 * coordinates, so the map's region callbacks and a resize have it drawn again.
 */
#include "places/maps/MapRoutesView.h"

#include "platform/map/MapPinAnnotationView.h"
#include "platform/map/models/EncodedPolyline.h"

#include <QPainter>

#include <algorithm>

namespace
{
const QString kPinIdentifier = QStringLiteral("placemark");
// How much more than a route the map shows around it.
constexpr double kMapRoutesViewRoom = 1.5;
} // namespace

MapRoutesView::MapRoutesView(QWidget* parent)
    : QWidget(parent)
{
}

MapRoutesView::~MapRoutesView()
{
    // The map is a child widget, destroyed only after this class's own part is gone; clearing the
    // delegate keeps it from calling back into that part.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

QList<PlaceMark*> MapRoutesView::placeMarks() const
{
    QList<PlaceMark*> result;
    for (const QPointer<PlaceMark>& mark : m_placeMarks) {
        // A mark deleted elsewhere leaves a null QPointer in the list, which is skipped.
        if (mark)
            result.append(mark);
    }
    return result;
}

void MapRoutesView::addMapRoutesView()
{
    m_mapView = new MapView(this);
    m_mapView->setGeometry(0, 0, width(), height());
    // Set before the first annotations are added, so that mapViewViewForAnnotation can supply
    // their pins.
    m_mapView->setDelegate(this);
    m_mapView->show();
    m_routeView = new UIImageView(m_mapView);
    m_routeView->setGeometry(m_mapView->rect());
    // The image covers the whole map; without this it would take the drags and taps meant for the
    // map and its pins.
    m_routeView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_routeView->show();
    m_lineColor = Qt::green;

    Place from;
    from.setName(QStringLiteral("当前位置"));
    from.setLatitude(m_userLatitude);
    from.setLongitude(m_userLongitude);
    Place to;
    to.setName(m_retTitle);
    to.setDescription(m_retQuery);
    to.setLatitude(m_retLatitude);
    to.setLongitude(m_retLongitude);
    showRouteFrom(from, to);
}

void MapRoutesView::addPlaceMark(const Place& place, int tag)
{
    auto* mark = new PlaceMark(place, this);
    mark->setTag(tag);
    m_placeMarks.append(mark);
    m_mapView->addAnnotation(mark);
}

void MapRoutesView::showRouteFrom(const Place& from, const Place& to)
{
    if (m_hasRoutes) {
        // The map lets go of the marks before they are deleted, so it is not left with dangling
        // annotations. The first call has nothing to clear.
        m_mapView->removeAnnotations(m_mapView->annotations());
        for (const QPointer<PlaceMark>& mark : std::as_const(m_placeMarks))
            delete mark.data();
        m_placeMarks.clear();
        m_routes.clear();
    }
    addPlaceMark(from, PlaceMark::kStartTag);
    addPlaceMark(to, PlaceMark::kDestinationTag);
    // The line comes from the model alone; the two places only set the end pins.
    m_routes = calculateRoutesFrom(from, to);
    m_hasRoutes = true;
    if (m_googleModel) {
        for (const QVariantList& step : m_googleModel->alldataArray()) {
            Place place;
            place.setName(QStringLiteral("%1,%2").arg(step.value(GoogleMapModel::StepDistance).toString(),
                step.value(GoogleMapModel::StepDuration).toString()));
            place.setDescription(step.value(GoogleMapModel::StepInstruction).toString());
            place.setLatitude(step.value(GoogleMapModel::StepEndLatitude).toDouble());
            place.setLongitude(step.value(GoogleMapModel::StepEndLongitude).toDouble());
            addPlaceMark(place, PlaceMark::kStepTag);
        }
    }
    // Draws the line for the region shown now; centerMap then moves the map, and the line is drawn
    // again once the region has changed.
    updateRouteView();
    centerMap();
}

QList<MapCoordinate> MapRoutesView::calculateRoutesFrom(const Place&, const Place&) const
{
    return decodePolyLine(m_googleModel ? m_googleModel->encodedPoints() : QString());
}

QList<MapCoordinate> MapRoutesView::decodePolyLine(const QString& encoded)
{
    QList<MapCoordinate> points = EncodedPolyline::decode(encoded);
    for (MapCoordinate& point : points)
        point = point.toSinglePrecision();
    return points;
}

void MapRoutesView::centerMap()
{
    // Without points the extremes below would stay at their starting values and give a negative
    // span, so the map keeps its region.
    if (m_routes.isEmpty())
        return;
    // Each extreme starts at the opposite end of its range, so the first point replaces all four.
    double maxLatitude = -90;
    double maxLongitude = -180;
    double minLatitude = 90;
    double minLongitude = 180;
    for (const MapCoordinate& point : std::as_const(m_routes)) {
        maxLatitude = std::max(maxLatitude, point.latitude);
        minLatitude = std::min(minLatitude, point.latitude);
        maxLongitude = std::max(maxLongitude, point.longitude);
        minLongitude = std::min(minLongitude, point.longitude);
    }
    MapRegion region;
    // Latitudes from 30 to 32 give a centre of 31 and, with the factor 1.5, a span of 3.
    region.center = MapCoordinate{(maxLatitude + minLatitude) / 2, (maxLongitude + minLongitude) / 2};
    // Half as much again as the route: the pins standing on its ends would be cut in half by
    // the map's edges.
    region.latitudeDelta = (maxLatitude - minLatitude) * kMapRoutesViewRoom;
    region.longitudeDelta = (maxLongitude - minLongitude) * kMapRoutesViewRoom;
    m_mapView->setRegion(region, true);
}

void MapRoutesView::updateRouteView()
{
    if (!m_routeView)
        return;
    const qreal ratio = devicePixelRatioF();
    // The canvas is sized in device pixels: a view of 300 x 400 at ratio 2 gets 600 x 800, and
    // painting still uses the view's own points.
    QImage canvas(m_routeView->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    // With fewer than two points the canvas stays transparent, and setting it below still wipes
    // the previous line.
    if (m_routes.size() >= 2) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_lineColor, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF line;
        line.reserve(m_routes.size());
        for (const MapCoordinate& point : std::as_const(m_routes))
            line.append(m_mapView->convertCoordinateToPointToView(point, m_routeView));
        painter.drawPolyline(line);
    }
    m_routeView->setImage(QPixmap::fromImage(canvas));
}

MapAnnotationView* MapRoutesView::mapViewViewForAnnotation(MapView* mapView, MapAnnotation* annotation)
{
    auto* mark = dynamic_cast<PlaceMark*>(annotation);
    if (!mark)
        return nullptr;
    auto* pin
        = qobject_cast<MapPinAnnotationView*>(mapView->dequeueReusableAnnotationViewWithIdentifier(kPinIdentifier));
    if (!pin)
        pin = new MapPinAnnotationView(annotation, kPinIdentifier);
    // A dequeued pin may have served another mark, so its annotation, settings and colour are all
    // set again, not just on new pins.
    pin->setAnnotation(annotation);
    pin->setCanShowCallout(true);
    pin->setDraggable(false);
    const bool end = mark->tag() == PlaceMark::kStartTag || mark->tag() == PlaceMark::kDestinationTag;
    pin->setPinColor(end ? MapPinAnnotationView::PinColorRed : MapPinAnnotationView::PinColorGreen);
    return pin;
}

void MapRoutesView::mapViewRegionWillChangeAnimated(MapView*, bool)
{
    // While the map moves, the image would stay put and no longer lie on the roads, so it is
    // hidden until the line is redrawn.
    if (m_routeView)
        m_routeView->hide();
}

void MapRoutesView::mapViewRegionDidChangeAnimated(MapView*, bool)
{
    updateRouteView();
    if (m_routeView)
        m_routeView->show();
}

void MapRoutesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before addMapRoutesView has made the views. The map is resized first
    // because the image takes its rectangle, and the line is redrawn last to fit both.
    if (m_mapView)
        m_mapView->setGeometry(rect());
    if (m_routeView)
        m_routeView->setGeometry(m_mapView->rect());
    updateRouteView();
}
