/*
 * Runs a map page around one store: it searches bus, car and walking routes and finds places
 * nearby. setQueryString fills the model, viewDidLoad builds the map and the search, and
 * viewWillAppear connects the search's delegate and shows the store. Searches only start here;
 * their answers come back through the onGet methods, which draw on the map and fill the rows that
 * routeList shows. m_startPt is shared: it is the start of a route and also the centre of a nearby
 * search. Row numbers tie the list to the map, so the row lists must be filled and cleared in
 * step.
 */
#include "places/maps/StoreMapController.h"

#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "places/maps/ImageExt.h"
#include "places/maps/MapTableView.h"
#include "places/maps/StoreMapInterfaceFile.h"
#include "places/maps/StoreMapTableView.h"
#include "places/models/RouteAnnotation.h"
#include "places/models/StoreMapModel.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/map/MapPinAnnotationView.h"
#include "platform/map/MapPolylineView.h"
#include "platform/map/MapView.h"
#include "platform/map/models/MapPointAnnotation.h"
#include "platform/map/models/MapPolyline.h"
#include "platform/map/models/MapReply.h"
#include "platform/map/models/MapSearch.h"
#include "platform/map/models/MapUserLocation.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewAlpha.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewTransition.h"

#include <QEvent>

// Also works as a marker value: onStartBtn writes this text into the start field, and searchRoute
// compares the field with it to decide whether to use m_startPt.
const QString StoreMapController::kCurrentPosition = QStringLiteral("当前位置");
// onClickTable compares m_textN with this title to tell bus rows from car and walking rows.
const QString StoreMapController::kBusTitle = QStringLiteral("公交路线");
const QString StoreMapController::kCarTitle = QStringLiteral("自驾路线");
const QString StoreMapController::kWalkTitle = QStringLiteral("步行路线");
const QString StoreMapController::kIndicatorText = QStringLiteral("正在查询路线，请稍候...");
const QString StoreMapController::kNoPositionYet = QStringLiteral("尚未获取到您的位置，请稍后再试");
const QString StoreMapController::kNoMorePlaces = QStringLiteral("附近没有更多,您可以放大范围再试试");

namespace
{
const double kPanelFadeSeconds = 0.3;
const double kStoreMapControllerStoreSpan = 0.03;
// How much more than the two points of a route the map shows around them.
constexpr double kStoreMapControllerRouteRoom = 1.5;
const double kUserSpan = 0.01;

// The drawing rule of one route annotation kind. The identifier is the key under which views are
// reused; raised shifts the view up by half its height, so that its lower edge, not its centre,
// stands on the coordinate.
struct Marker {
    const char* identifier;
    const char* image;
    bool raised;
};

// The markers of the route annotation kinds, by type.
const Marker kMarkers[] = {
    {"start_node", "marker_start.png", true},
    {"end_node", "marker_end.png", true},
    {"bus_node", "marker_bus.png", false},
    {"rail_node", "marker_rail.png", false},
    {"route_node", "marker_direction.png", false},
};

// Describes the way to the stop where a line is boarded. A walk of 350 to stop A reads
// "步行350米到A站"; a walk of 0 leaves the distance out and reads "到A站". Any other route type gets the
// driving text, without a stop name.
QString walkText(const MapRoute& route, const MapLine& line)
{
    if (route.type == MapRoute::Walk || route.type == MapRoute::WalkBetweenStops) {
        if (route.distance == 0)
            return QStringLiteral("到%1站").arg(line.getOnStop.name);
        return QStringLiteral("步行%1米到%2站").arg(route.distance).arg(line.getOnStop.name);
    }
    return QStringLiteral("驾车前往%1米").arg(route.distance);
}

// Sums the points over all series of a route, so that callers can reserve the buffer that
// appendPoints then fills.
int pointCount(const MapRoute& route)
{
    int count = 0;
    for (const QList<MapCoordinate>& series : route.pointSeries)
        count += static_cast<int>(series.size());
    return count;
}

void appendPoints(std::vector<MapCoordinate>& buffer, const MapRoute& route)
{
    for (const QList<MapCoordinate>& series : route.pointSeries)
        buffer.insert(buffer.end(), series.begin(), series.end());
}
} // namespace

StoreMapController::StoreMapController(QObject* parent)
    : StoreMapScreen(parent)
{
    StoreMapInterfaceFile::registerNib();
}

// The search is a child of this object and outlives this destructor's body, so it must lose its
// delegate first. Clearing it before cancel also keeps anything cancel might report from reaching
// a page that is being destroyed.
StoreMapController::~StoreMapController()
{
    if (m_search) {
        m_search->setDelegate(nullptr);
        m_search->cancel();
    }
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

// Takes x as longitude and y as latitude: "116.4" and "39.9" become latitude 39.9, longitude
// 116.4. The address is stored twice, as the query and as the subtitle; the subtitle later fills
// the address fields and is compared with the start text in searchRoute. Call it before the view
// loads, because viewDidLoad reads the title.
void StoreMapController::setQueryString(
    const QString& address, const QString& storeName, const QString& x, const QString& y, const QString& city)
{
    StoreMapModel* record = ensureModel();
    setTitle(storeName);
    record->setTitle(storeName);
    record->setQuery(address);
    record->setSubtitle(address);
    bool longitudeRead = false;
    bool latitudeRead = false;
    const double longitude = x.trimmed().toDouble(&longitudeRead);
    const double latitude = y.trimmed().toDouble(&latitudeRead);
    const MapCoordinate coordinate{latitude, longitude};
    // Texts that say nothing readable leave the store without a place, as 0, 0 does.
    record->setCoordinate(longitudeRead && latitudeRead && coordinate.isValid() ? coordinate : MapCoordinate());
    record->setCity(city);
}

// A coordinate of 0, 0 counts as no place, which is what setQueryString leaves behind for
// unreadable texts.
bool StoreMapController::hasStoreCoordinate() const
{
    return model() && !model()->coordinate().isZero() && model()->coordinate().isValid();
}

// Skips markers that have been deleted, whose QPointer is null. Positions in the result can
// therefore differ from those in the member list.
QList<RouteAnnotation*> StoreMapController::isDrivAndWalkitemAry() const
{
    QList<RouteAnnotation*> result;
    for (const QPointer<RouteAnnotation>& annotation : m_isDrivAndWalkitemAry) {
        if (annotation)
            result.append(annotation);
    }
    return result;
}

// Drops deleted lines in the same way, so do not use a list row as an index into this result.
QList<MapPolyline*> StoreMapController::aryPolyline() const
{
    QList<MapPolyline*> result;
    for (const QPointer<MapPolyline>& line : m_aryPolyline) {
        if (line)
            result.append(line);
    }
    return result;
}

QString StoreMapController::getMyBundlePath1(const QString& name)
{
    return MapView::resourceBundleFile(name);
}

// Prepares the page in a fixed order: the navigation buttons first, since the right one is
// disabled straight away, then the panels, the map and the search.
void StoreMapController::viewDidLoad()
{
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("行程说明"), [this] { routeList(); });
    disableNavRightButton();
    if (m_daoHanView)
        ViewExt::stroke(m_daoHanView);
    if (m_startAddrText)
        ViewExt::stroke(m_startAddrText);
    if (title().isEmpty())
        ViewControllerExt::setTitle(this, QStringLiteral("门店地址"));
    else
        ViewControllerExt::setTitle(this, title());
    if (m_metersLab)
        m_metersLab->setText(QStringLiteral("1000"));
    // Both panels stay in place but start fully transparent; onClickDaoHan and onfujin fade them
    // in later.
    for (QWidget* panel : {m_daoHanView.data(), m_fujinView.data()}) {
        if (panel)
            ViewAlpha::setAlpha(panel, 0);
    }

    m_mapView = new MapView(view());
    // A provisional frame; the layoutPage call at the end of this method replaces it with the
    // page's real size.
    m_mapView->setGeometry(0, 0, 320, 480);
    m_mapView->setDelegate(this);
    // The map is added last but has to lie beneath the panels and the bar.
    m_mapView->lower();
    m_mapView->show();
    // The search has no delegate yet; viewWillAppear sets it.
    m_search = new MapSearch(this);
    m_mapView->setShowsUserLocation(true);
    m_mapView->userLocation()->setTitle(kCurrentPosition);

    // Compares pixels, not points: 320 by 480 points at scale 2 give 640 by 960 and pass, while
    // scale 1 fails. The limits lie 0.1 lower, so a small rounding error does not matter.
    const QSizeF pixels = UIScreen::mainScreen()->size() * UIScreen::mainScreen()->scale();
    if (pixels.width() >= 639.9 && pixels.height() >= 959.9)
        ImageExt::setDoubleSize(true);
    m_pathArray.clear();
    m_isDrivAndWalkitemAry.clear();
    layoutPage();
}

// Fits the map, an open route list and the bar to the current page size. With a page 480 high and
// a bar 44 high, the bar's top lands at 480 - 44 - 8 = 428.
void StoreMapController::layoutPage()
{
    QWidget* page = view();
    // The map covers the page, the bar stands at its foot, whatever the screen's height.
    if (m_mapView)
        m_mapView->setGeometry(0, 0, page->width(), std::max(page->height(), 1));
    if (m_mapTable)
        m_mapTable->setGeometry(page->rect());
    if (m_goWerView)
        m_goWerView->move(m_goWerView->x(), page->height() - m_goWerView->height() - 8);
}

void StoreMapController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (m_search)
        m_search->setDelegate(this);
    // Without a coordinate there is nothing to centre on, so the page reports the failed query and
    // leaves the map as it is.
    if (!hasStoreCoordinate()) {
        queryError();
        return;
    }
    // Set when onGetPoiResult pushed the nearby list. Coming back from that list must not centre
    // on the store again, or the region selectorPoiInfo chose for the picked place would be lost.
    // Clearing the flag also lets the next nearby search open a new list.
    if (m_isStoteCome) {
        m_isStoteCome = false;
        return;
    }
    showRegionAndAddAnnotation();
}

void StoreMapController::start()
{
    IndicatorView::startSharedInView(view(), kIndicatorText);
}

// Meant for failures after start(): besides showing the message it stops the indicator, which
// would otherwise keep turning.
void StoreMapController::showAlert(const QString& message)
{
    ViewControllerExt::alertTitle(this, QString(), message);
    IndicatorView::stopShared();
}

void StoreMapController::showRegionAndAddAnnotation()
{
    showStoreOn(m_mapView, kStoreMapControllerStoreSpan);
}

// The buttons and panels that choose a start themselves go through here; only the geocoding answer
// writes m_startPt directly.
void StoreMapController::setStartPoint(const MapCoordinate& point)
{
    m_startPt = point;
    // Whatever a typed start's geocoding brings back now comes too late.
    m_geocodePending = false;
}

// The flag is raised only if the request really started. onGetAddrResult needs it to accept the
// answer, and setStartPoint lowers it to make that answer void.
void StoreMapController::geocodeAddr(const QString& address)
{
    if (m_search && m_search->geocode(address, QString()))
        m_geocodePending = true;
}

// Centres the map on the midpoint of the two points and measures their distance separately along
// the meridian and the parallel. Distances of 2000 and 800 give a region of 3000 by 1200.
void StoreMapController::distanceRegion(const MapCoordinate& start, const MapCoordinate& end)
{
    const MapCoordinate center{(start.latitude + end.latitude) / 2, (start.longitude + end.longitude) / 2};
    const double northSouth = start.distanceTo(MapCoordinate{end.latitude, start.longitude});
    const double eastWest = start.distanceTo(MapCoordinate{start.latitude, end.longitude});
    // Half as much again: the start and end markers stand on the two points and would be cut in
    // half at the map's edges.
    MapRegion region = MapRegion::makeWithDistance(
        center, northSouth * kStoreMapControllerRouteRoom, eastWest * kStoreMapControllerRouteRoom);
    // Points close together get a fixed span, as two equal points would otherwise ask for a region
    // of no size. Distances of 300 and 800 give 0.02 degrees.
    if (northSouth < 1000 && eastWest < 1000)
        region.latitudeDelta = region.longitudeDelta = 0.02;
    // Must follow the test against 1000, which such short distances also pass: 300 and 200 first
    // set 0.02 and then 0.01.
    if (northSouth < 500 && eastWest < 500)
        region.latitudeDelta = region.longitudeDelta = 0.01;
    if (m_mapView)
        m_mapView->setRegion(region, false);
}

void StoreMapController::enableNavRightButton()
{
    if (QWidget* button = ViewControllerExt::obtainNavRightButton(this))
        button->setEnabled(true);
}

void StoreMapController::disableNavRightButton()
{
    if (QWidget* button = ViewControllerExt::obtainNavRightButton(this))
        button->setEnabled(false);
}

// Takes everything off the map but deletes nothing. The store's and the user's markers go too, so
// a caller that still wants them has to add them again.
void StoreMapController::removeEverything()
{
    if (!m_mapView)
        return;
    m_mapView->removeAnnotations(m_mapView->annotations());
    m_mapView->removeOverlays(m_mapView->overlays());
}

// The route panel ---------------------------------------------------------------------------

void StoreMapController::onClickDaoHan(QObject* sender)
{
    clossView();
    // A sender means the route button was tapped: the end becomes the store and the start is
    // emptied. A null sender comes from showRostView, which has already filled in both ends, so
    // the panel just opens.
    if (sender) {
        if (m_endAddr && model())
            m_endAddr->setText(model()->subtitle());
        m_endPt = model() ? model()->coordinate() : MapCoordinate();
        if (m_startAddrText)
            m_startAddrText->setText(QString());
        setStartPoint(MapCoordinate());
    }
    ViewAlpha::animateAlpha(m_daoHanView, 1, kPanelFadeSeconds);
}

void StoreMapController::onStartBtn()
{
    // Before the first fix there is no position to start from.
    if (!m_ul) {
        ViewControllerExt::alertTitle(this, QString(), kNoPositionYet);
        return;
    }
    // The field gets the fixed text and m_startPt gets the point. searchRoute recognises the text
    // and then starts from the point instead of looking up a place of that name.
    if (m_startAddrText)
        m_startAddrText->setText(kCurrentPosition);
    setStartPoint(m_ul->coordinate());
}

// Fades the route panel out and takes the focus from the start field, so that no keyboard stays
// behind over the map.
void StoreMapController::onClose()
{
    ViewAlpha::animateAlpha(m_daoHanView, 0, kPanelFadeSeconds);
    onEndEditing();
}

void StoreMapController::onEndEditing()
{
    if (m_startAddrText)
        m_startAddrText->resignFirstResponder();
}

void StoreMapController::onClickBusSearch()
{
    searchRoute(RouteKind::Bus);
}

void StoreMapController::onClickDriveSearch()
{
    searchRoute(RouteKind::Car);
}

void StoreMapController::onClickWalkSearch()
{
    searchRoute(RouteKind::Walk);
}

// Clears the last route before a new search. The map lets go of its markers and lines first,
// because it must not hold objects that are deleted just below. The markers of a bus plan are only
// taken off the map here; InPolyline deletes them before it draws the next plan.
void StoreMapController::clearRoute(bool bus)
{
    removeEverything();
    m_pathArray.clear();
    for (const QPointer<RouteAnnotation>& annotation : std::as_const(m_isDrivAndWalkitemAry))
        delete annotation.data();
    // The annotations, the row texts and the row markers are emptied together, since a row number
    // indexes both of the row lists.
    m_isDrivAndWalkitemAry.clear();
    m_rowAnnotations.clear();
    delete m_routeLine.data();
    if (bus) {
        m_indexAry.clear();
        for (const QPointer<MapPolyline>& line : std::as_const(m_aryPolyline))
            delete line.data();
        m_aryPolyline.clear();
    }
}

// Starts a route search from the start field to m_endPt and sets up the heading and image of the
// list. An empty field stops it before anything on the map is touched. The result arrives later,
// in onGetTransitRouteResult or drivingOrWalkingResult.
void StoreMapController::searchRoute(RouteKind kind)
{
    const QString text = m_startAddrText ? m_startAddrText->text() : QString();
    if (text.isEmpty()) {
        showAlert(QStringLiteral("请输入您的位置"));
        return;
    }
    start();
    // The route search below does not wait for this geocoding; the answer only updates m_startPt
    // when it arrives in onGetAddrResult.
    if (kind != RouteKind::Walk)
        geocodeAddr(text);
    clearRoute(kind == RouteKind::Bus);

    // The start is normally passed on by name. When the field holds the store's own address or the
    // current position text, showRostView or onStartBtn has put the matching point into m_startPt,
    // and that point is used.
    MapPlanNode startNode = MapPlanNode::named(text);
    if (model() && (text == model()->subtitle() || text == kCurrentPosition)) {
        startNode.pt = m_startPt;
        startNode.hasPoint = true;
    }
    const MapPlanNode endNode = MapPlanNode::at(m_endPt);
    const QString city = model() ? model()->city() : QString();
    bool started = false;
    switch (kind) {
    case RouteKind::Bus:
        started = m_search->transitSearch(city, startNode, endNode);
        break;
    case RouteKind::Car:
        started = m_search->drivingSearch(city, startNode, city, endNode);
        break;
    case RouteKind::Walk:
        started = m_search->walkingSearch(city, startNode, city, endNode);
        break;
    }
    if (!started) {
        showAlert(QStringLiteral("未能查找到路线,请重新输入详细地址"));
        // clearRoute has taken the store's marker off with the rest, so it is put back when no
        // result will come.
        if (m_mapView && model())
            m_mapView->addAnnotation(model());
    }
    // These values go to the list in routeList, and m_textN also decides how onClickTable treats a
    // tapped row.
    switch (kind) {
    case RouteKind::Bus:
        m_imageName = QStringLiteral("icon_bus.png");
        m_textN = kBusTitle;
        break;
    case RouteKind::Car:
        m_imageName = QStringLiteral("icon_car.png");
        m_textN = kCarTitle;
        break;
    case RouteKind::Walk:
        m_imageName = QStringLiteral("icon_walk.png");
        m_textN = kWalkTitle;
        break;
    }
    onEndEditing();
    onClose();
}

// Called first by the route results. It stops the indicator whether the search worked or not, and
// returns true for any error so that the caller draws nothing. An error without an entry in the
// table also returns true, but shows no message.
bool StoreMapController::routeFailed(int error)
{
    IndicatorView::stopShared();
    if (error == MapReply::Ok)
        return false;
    const struct {
        int code;
        const char* message;
    } kFailures[] = {
        {MapReply::NetworkError, "网络连接错误"},
        {MapReply::Unreadable, "数据错误"},
        {MapReply::StartNotFound, "未能找到起点位置"},
        {MapReply::NotFound, "搜索结果未找到"},
    };
    for (const auto& failure : kFailures) {
        if (failure.code == error) {
            showAlert(QString::fromUtf8(failure.message));
            showRegionAndAddAnnotation();
        }
    }
    return true;
}

// The annotation is a child of this page, so it is freed with the page unless clearRoute or
// InPolyline deletes it sooner.
RouteAnnotation* StoreMapController::makeAnnotation(int type, const MapCoordinate& at, const QString& title)
{
    auto* annotation = new RouteAnnotation(this);
    annotation->setType(type);
    annotation->setCoordinate(at);
    annotation->setTitle(title);
    return annotation;
}

void StoreMapController::onGetDrivingRouteResult(MapSearch*, const MapRouteResult& result, int error)
{
    drivingOrWalkingResult(result, error);
}

void StoreMapController::onGetWalkingRouteResult(MapSearch*, const MapRouteResult& result, int error)
{
    drivingOrWalkingResult(result, error);
}

// Draws the first route of the first plan: a marker for the start, one for each step and one for
// the end, with one line through all the points. Other plans and routes in the result are not
// used.
void StoreMapController::drivingOrWalkingResult(const MapRouteResult& result, int error)
{
    if (routeFailed(error))
        return;
    // A result without a plan, a route or a step draws nothing but the store.
    const MapRoutePlan plan = result.plans.value(0);
    if (result.plans.isEmpty() || plan.routes.isEmpty() || plan.routes.first().steps.isEmpty()) {
        showRegionAndAddAnnotation();
        return;
    }
    m_distance = plan.distance;
    // Adds a marker to the map and, if it is listed, also its text and its marker to the two row
    // lists. Adding both at once keeps row n of the text on the marker that onDrivAndWalkitemAry
    // selects for n.
    const auto place = [this](RouteAnnotation* annotation, bool listed) {
        if (listed) {
            m_pathArray.append(annotation->title());
            m_rowAnnotations.append(annotation);
        }
        m_isDrivAndWalkitemAry.append(annotation);
        m_mapView->addAnnotation(annotation);
    };
    place(makeAnnotation(
              RouteAnnotation::Start, result.startNode.pt, m_startAddrText ? m_startAddrText->text() : QString()),
        true);

    const MapRoute& route = plan.routes.first();
    // Counted first, so the line's points are copied into one buffer of the right size.
    std::vector<MapCoordinate> buffer;
    buffer.reserve(pointCount(route));
    appendPoints(buffer, route);

    const int steps = static_cast<int>(route.steps.size());
    for (int i = 0; i < steps; ++i) {
        const MapRouteStep& step = route.steps.at(i);
        RouteAnnotation* annotation = makeAnnotation(RouteAnnotation::Step, step.pt, step.content);
        // The direction counts twelfths of a turn, so 3 becomes 90 degrees. It is set before place
        // adds the marker, because the marker's image is rotated by it.
        annotation->setDegree(step.direction * 30);
        // The last two steps have no row of their own.
        place(annotation, i < steps - 2);
    }
    place(makeAnnotation(RouteAnnotation::End, result.endNode.pt, m_endAddr ? m_endAddr->text() : QString()), true);

    m_routeLine = MapPolyline::polylineWithCoordinates(buffer.data(), static_cast<int>(buffer.size()), this);
    buffer = {};
    m_mapView->addOverlay(m_routeLine);
    distanceRegion(result.startNode.pt, result.endNode.pt);
    enableNavRightButton();
}

void StoreMapController::onGetTransitRouteResult(MapSearch*, const MapRouteResult& result, int error)
{
    if (routeFailed(error))
        return;
    m_busResult = result;
    m_indexAry.clear();
    m_aryPolyline.clear();
    for (int p = 0; p < result.plans.size(); ++p) {
        const MapRoutePlan& plan = result.plans.at(p);
        const int lines = static_cast<int>(plan.lines.size());
        QString text;
        int count = 0;
        for (int i = 0; i <= lines; ++i) {
            // QList::value returns an empty route when the index is out of range, so a plan with
            // too few routes adds no points instead of failing.
            count += pointCount(plan.routes.value(i));
            if (i < lines)
                count += static_cast<int>(plan.lines.at(i).points.size());
        }
        std::vector<MapCoordinate> buffer;
        buffer.reserve(count);
        for (int i = 0; i < lines; ++i) {
            const MapLine& line = plan.lines.at(i);
            const MapRoute route = plan.routes.value(i);
            appendPoints(buffer, route);
            buffer.insert(buffer.end(), line.points.begin(), line.points.end());
            text += walkText(route, line);
            text += QStringLiteral("乘坐%1,经%2个站在%3站下车。")
                        .arg(line.title)
                        .arg(line.viaStopsNum)
                        .arg(line.getOffStop.name);
        }
        // The walk from the last stop to the end belongs to the drawn line, but has no part in the
        // row's text.
        const MapRoute last = plan.routes.value(lines);
        appendPoints(buffer, last);
        // Plans without a line or without a last walk are dropped, so a row is not the plan's
        // number. If plan 1 of three is dropped, m_indexAry holds "0" and "2", and row 1 means
        // plan 2. The text, the index and the line are appended together to keep the rows equal.
        if (lines >= 1 && last.numberOfSeries() >= 1) {
            m_pathArray.append(text);
            m_indexAry.append(QString::number(p));
            m_aryPolyline.append(
                MapPolyline::polylineWithCoordinates(buffer.data(), static_cast<int>(buffer.size()), this));
        }
    }
    if (m_indexAry.isEmpty()) {
        showRegionAndAddAnnotation();
        return;
    }
    InPolyline(m_busResult, 0, m_indexAry);
}

// Shows the plan behind a row of the bus list, replacing what is on the map. A row out of range
// yields an empty text, which toInt rejects, so the map stays unchanged.
void StoreMapController::InPolyline(const MapRouteResult& result, int row, const QStringList& indexes)
{
    bool read = false;
    const int index = indexes.value(row).toInt(&read);
    if (!m_mapView || !read || index < 0 || index >= result.plans.size())
        return;
    // The map is emptied before the old plan's markers are deleted. The lines in m_aryPolyline are
    // kept, because another row may be chosen later.
    removeEverything();
    for (const QPointer<RouteAnnotation>& annotation : std::as_const(m_planAnnotations))
        delete annotation.data();
    m_planAnnotations.clear();
    const MapRoutePlan& plan = result.plans.at(index);
    m_distance = plan.distance;
    const auto place = [this](RouteAnnotation* annotation) {
        m_planAnnotations.append(annotation);
        m_mapView->addAnnotation(annotation);
    };
    place(makeAnnotation(RouteAnnotation::Start, plan.startPt, QStringLiteral("起点")));
    place(makeAnnotation(RouteAnnotation::End, plan.endPt, QStringLiteral("终点")));
    for (int i = 0; i < plan.lines.size(); ++i) {
        const MapLine& line = plan.lines.at(i);
        const int type = line.type == MapLine::Bus ? RouteAnnotation::BusStop : RouteAnnotation::RailStop;
        // Each line gets two markers: the boarding stop with the line's own tip, and the stop
        // where one gets off with the tip of the walk that follows, route i + 1.
        place(makeAnnotation(type, line.getOnStop.pt, line.tip));
        place(makeAnnotation(type, line.getOffStop.pt, plan.routes.value(i + 1).tip));
    }
    distanceRegion(plan.startPt, plan.endPt);
    // Indexed by the row, not by the plan's number, since dropped plans have no entry in
    // m_aryPolyline.
    if (MapPolyline* line = m_aryPolyline.value(row))
        m_mapView->addOverlay(line);
    enableNavRightButton();
}

void StoreMapController::onDrivAndWalkitemAry(int row)
{
    // Each row stands for its own marker: the start, its step, or the end.
    RouteAnnotation* annotation = m_rowAnnotations.value(row);
    if (annotation && m_mapView)
        m_mapView->selectAnnotation(annotation, true);
}

// Flips the page between the map and the list of steps or plans; the same button serves both
// directions. The function passed to the transition captures locals by reference, so it has to run
// before this method returns.
void StoreMapController::routeList()
{
    QWidget* page = view();
    // The bar is hidden exactly while the list is up, so it tells which side is showing. It is
    // read before the transition begins to change it.
    const bool listShowing = m_goWerView && m_goWerView->isHidden();
    ViewTransition::run(page, UITransition::flip(UITransition::FromRight, 0.5, QEasingCurve::InOutQuad), [&] {
        if (listShowing) {
            if (m_mapTable) {
                m_mapTable->hide();
                // Deleted later, not at once: a tapped row calls onClickTable, which calls this
                // method while the table's own handler is still running.
                m_mapTable->deleteLater();
                m_mapTable = nullptr;
            }
            for (QWidget* panel : {m_goWerView.data(), m_daoHanView.data(), m_fujinView.data()}) {
                if (panel)
                    panel->show();
            }
            if (m_mapView) {
                m_mapView->show();
                // Once shown again, the map must go back beneath the panels and the bar.
                m_mapView->lower();
            }
            ViewControllerExt::navRightButtonTitle(this, QStringLiteral("行程说明"));
            return;
        }
        if (m_mapView)
            m_mapView->hide();
        auto* table = new MapTableView(page);
        table->setGeometry(page->rect());
        table->setAlldataArray(m_pathArray);
        table->setImageName(m_imageName);
        table->setTextN(m_textN);
        table->setDistance(m_distance);
        table->setPolyline(static_cast<int>(m_indexAry.size()));
        table->setTarget(this, [this](const IndexPath& indexPath) { onClickTable(indexPath); });
        table->addMapTableView();
        table->show();
        m_mapTable = table;
        for (QWidget* panel : {m_goWerView.data(), m_daoHanView.data(), m_fujinView.data()}) {
            if (panel)
                panel->hide();
        }
        ViewControllerExt::navRightButtonTitle(this, QStringLiteral("地图路线"));
    });
}

// A bus row stands for a whole plan, which is drawn anew; a car or walking row only selects its
// marker on the route already drawn. The map is changed while still hidden, and routeList then
// flips back to it.
void StoreMapController::onClickTable(const IndexPath& indexPath)
{
    if (m_textN == kBusTitle)
        InPolyline(m_busResult, indexPath.row, m_indexAry);
    else
        onDrivAndWalkitemAry(indexPath.row);
    routeList();
}

// The map --------------------------------------------------------------------------------------

MapAnnotationView* StoreMapController::mapViewViewForAnnotation(MapView* mapView, MapAnnotation* annotation)
{
    // Chooses the view by the kind of annotation: route markers, then the user's position, then a
    // pin for a place. Anything else gets nullptr.
    if (auto* route = dynamic_cast<RouteAnnotation*>(annotation)) {
        if (route->type() < 0 || route->type() >= static_cast<int>(std::size(kMarkers))) {
            // A kind without a marker shows nothing.
            auto* nothing = new MapAnnotationView(annotation, QStringLiteral("no_node"));
            return nothing;
        }
        const Marker& marker = kMarkers[route->type()];
        const QString identifier = QString::fromLatin1(marker.identifier);
        MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
        if (!view) {
            view = new MapAnnotationView(annotation, identifier);
            view->setCanShowCallout(true);
        }
        // A reused view still carries its former marker's state, so the annotation, image and
        // offset are set on each use. Only the callout setting is left from its creation.
        view->setAnnotation(annotation);
        const QPixmap image = MapView::bundleImage(QString::fromLatin1(marker.image));
        view->setImage(
            route->type() == RouteAnnotation::Step ? ImageExt::imageRotatedByDegrees(image, route->degree()) : image);
        // Read after the image is set, in case the height follows from it. A raised marker 40 high
        // moves up by 20.
        view->setCenterOffset(QPointF(0, marker.raised ? -view->height() / 2.0 : 0));
        return view;
    }
    if (annotation == mapView->userLocation()) {
        const QString identifier = QStringLiteral("user_node");
        MapAnnotationView* view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
        if (!view) {
            view = new MapAnnotationView(annotation, identifier);
            view->setImage(ImageLibrary::imageNamed(QStringLiteral("icon_center_point.png")));
            view->setCanShowCallout(true);
        }
        return view;
    }
    if (dynamic_cast<MapPointAnnotation*>(annotation)) {
        const QString identifier = QStringLiteral("place_node");
        auto* view
            = qobject_cast<MapPinAnnotationView*>(mapView->dequeueReusableAnnotationViewWithIdentifier(identifier));
        if (!view) {
            view = new MapPinAnnotationView(annotation, identifier);
            view->setPinColor(MapPinAnnotationView::PinColorRed);
            view->setCanShowCallout(true);
            // A tap on this button arrives in mapViewAnnotationViewCalloutAccessoryControlTapped,
            // which opens the route panel for the picked place.
            view->setRightCalloutAccessoryView(MapCalloutView::detailDisclosureButton());
        }
        return view;
    }
    return nullptr;
}

// Opens the callout of a marker that has just appeared. The store comes first: once its view is
// met the loop ends, and the views after it in the same batch select nothing.
void StoreMapController::mapViewDidAddAnnotationViews(MapView* mapView, const QList<MapAnnotationView*>& views)
{
    for (MapAnnotationView* view : views) {
        MapAnnotation* annotation = view->annotation();
        if (model() && annotation == model()) {
            mapView->selectAnnotation(model(), false);
            return;
        }
        if (annotation && annotation == mapView->userLocation()) {
            mapView->selectAnnotation(m_ul, true);
        } else if (dynamic_cast<MapPointAnnotation*>(annotation) && m_itemPoint) {
            mapView->selectAnnotation(m_itemPoint, true);
        }
    }
}

MapOverlayView* StoreMapController::mapViewViewForOverlay(MapView*, MapOverlay* overlay)
{
    auto* line = dynamic_cast<MapPolyline*>(overlay);
    if (!line)
        return nullptr;
    auto* view = new MapPolylineView(line);
    view->setFillColor(QColor(0, 255, 255));
    QColor stroke(Qt::blue);
    stroke.setAlphaF(0.7f);
    view->setStrokeColor(stroke);
    view->setLineWidth(3);
    return view;
}

void StoreMapController::mapViewDidUpdateUserLocation(MapView* mapView, MapUserLocation* userLocation)
{
    // The work below is done once. After that m_ul is set, which is what onStartBtn and
    // onDingweiBtn wait for.
    if (m_ul)
        return;
    // The first fix is enough: the map keeps it as an ordinary marker from now on.
    mapView->setShowsUserLocation(false);
    m_ul = userLocation;
    if (m_search)
        m_search->reverseGeocode(userLocation->coordinate());
    mapView->addAnnotation(userLocation);
}

void StoreMapController::mapViewAnnotationViewCalloutAccessoryControlTapped(
    MapView*, MapAnnotationView* view, UIControl*)
{
    // Only the place picked from the nearby list leads on to a route; the button on another pin
    // does nothing.
    if (m_itemPoint && view->annotation() == m_itemPoint)
        showRostView();
}

void StoreMapController::onGetAddrResult(MapSearch*, const MapAddrInfo& result, int error)
{
    // Only the typed start's own answer moves the start, and only while nothing set it since;
    // the first fix's reverse geocoding leaves it alone.
    if (error != MapReply::Ok || result.kind != MapAddrInfo::Geocode || !m_geocodePending)
        return;
    // One request allows one answer; a further one finds the flag down and leaves the start alone.
    m_geocodePending = false;
    m_startPt = result.geoPt;
}

// Places nearby ----------------------------------------------------------------------------

void StoreMapController::onDingweiBtn()
{
    if (!m_ul || !m_mapView) {
        ViewControllerExt::alertTitle(this, QString(), kNoPositionYet);
        return;
    }
    // A nearby search or a new route may have taken the user's marker off the map, so it is added
    // again before it is selected.
    m_mapView->addAnnotation(m_ul);
    m_mapView->setRegion(MapRegion{m_ul->coordinate(), kUserSpan, kUserSpan}, false);
    m_mapView->selectAnnotation(m_ul, true);
    // From here on the user's position is the centre of the nearby search, and the start of a
    // route.
    setStartPoint(m_ul->coordinate());
    onfujin();
}

void StoreMapController::onZhongdian()
{
    showRegionAndAddAnnotation();
    if (m_mapView && model())
        m_mapView->selectAnnotation(model(), false);
    // The same as for the user's position, but with the store as the centre of the nearby search.
    setStartPoint(model() ? model()->coordinate() : MapCoordinate());
    onfujin();
}

void StoreMapController::onfujin()
{
    // Both panels take the same frame: the route panel closes rather than wait beneath.
    onClose();
    ViewAlpha::animateAlpha(m_fujinView, 1, kPanelFadeSeconds);
}

void StoreMapController::clossView()
{
    ViewAlpha::animateAlpha(m_fujinView, 0, kPanelFadeSeconds);
}

// The label itself holds the radius, and no separate number is kept. Without a label the value is
// 1000, the same as viewDidLoad writes into it.
int StoreMapController::radius() const
{
    return m_metersLab ? m_metersLab->text().toInt() : 1000;
}

void StoreMapController::addMeters()
{
    if (m_metersLab)
        m_metersLab->setText(QString::number(radius() + 500));
    lowerLimit();
}

// Goes down in steps of 500. From 1000 it reaches 500, where lowerLimit disables the button, so
// tapping cannot bring the radius to 0.
void StoreMapController::minusMeters()
{
    if (m_metersLab)
        m_metersLab->setText(QString::number(radius() - 500));
    lowerLimit();
}

// Runs after each change in both directions, so going from 500 up to 1000 enables the minus button
// again.
void StoreMapController::lowerLimit()
{
    if (m_minusMetersBtn && m_metersLab)
        m_minusMetersBtn->setEnabled(m_metersLab->text() != QLatin1String("500"));
}

void StoreMapController::onClickBank()
{
    searchNearby(QStringLiteral("银行"));
}

void StoreMapController::onClickStation()
{
    searchNearby(QStringLiteral("加油站"));
}

void StoreMapController::onClickHotel()
{
    searchNearby(QStringLiteral("酒店"));
}

void StoreMapController::onClickKTV()
{
    searchNearby(QStringLiteral("KTV"));
}

void StoreMapController::onClickRestaurant()
{
    searchNearby(QStringLiteral("餐馆"));
}

// Looks for a keyword around m_startPt within the radius and asks for page 0. Earlier markers and
// route lines leave the map first; the store is put back at once.
void StoreMapController::searchNearby(const QString& keyword)
{
    start();
    if (m_mapView) {
        m_mapView->removeAnnotations(m_mapView->annotations());
        if (model())
            m_mapView->addAnnotation(model());
        m_mapView->removeOverlays(m_mapView->overlays());
    }
    // A search that cannot start must not leave the indicator turning.
    if (!m_search->poiSearchNearBy(keyword, m_startPt, radius(), 0)) {
        IndicatorView::stopShared();
        ViewControllerExt::alertTitle(this, QString(), kNoMorePlaces);
    }
    // Kept as the heading of the list and as the keyword with which selectorSearch asks for more
    // pages.
    m_topTitle = keyword;
}

// Serves the first page and the later ones. While a list is open, found places go to it and a
// failure only ends its loading state. Without one, found places open a new list and a failure
// shows the alert.
void StoreMapController::onGetPoiResult(MapSearch*, const QList<MapPoiResult>& poiResultList, int, int error)
{
    IndicatorView::stopShared();
    const bool found = error == MapReply::Ok && !poiResultList.isEmpty();
    if (found && m_isStoteCome && m_storeMapTable) {
        m_storeMapTable->setSearch(poiResultList.first());
        return;
    }
    if (found) {
        auto* list = new StoreMapTableView;
        list->setResult(poiResultList.first());
        list->setIndex(poiResultList.first().pageIndex);
        list->setTarget(this);
        list->setSelectorSearch([this](const QString& pageIndex) { selectorSearch(pageIndex); });
        list->setSelectorPoiInfo([this](const MapPoi& place) { selectorPoiInfo(place); });
        list->setTopTitle(m_topTitle);
        if (UINavigationController* navigation = navigationController()) {
            navigation->pushViewController(list, true);
        } else {
            // The list was created without a parent, so it has to be deleted here when there is no
            // navigation controller to push it on.
            delete list;
            return;
        }
        // These two send the next answers to this list, and let viewWillAppear see that the page
        // is being returned to from it.
        m_storeMapTable = list;
        m_isStoteCome = true;
        return;
    }
    if (m_isStoteCome && m_storeMapTable) {
        m_storeMapTable->stopLoding();
        return;
    }
    ViewControllerExt::alertTitle(this, QString(), kNoMorePlaces);
}

void StoreMapController::selectorSearch(const QString& pageIndex)
{
    // Asks for the page after the given one, "0" leading to page 1, with the same keyword, centre
    // and radius. If the search cannot start, no answer will end the list's loading state, so it
    // is ended here.
    if (!m_search->poiSearchNearBy(m_topTitle, m_startPt, radius(), pageIndex.toInt() + 1) && m_storeMapTable)
        m_storeMapTable->stopLoding();
}

void StoreMapController::selectorPoiInfo(const MapPoi& place)
{
    if (!m_mapView)
        return;
    m_mapView->removeAnnotations(m_mapView->annotations());
    if (model())
        m_mapView->addAnnotation(model());
    // The former place is deleted only after the map has let go of its annotations.
    delete m_itemPoint.data();
    auto* point = new MapPointAnnotation(this);
    point->setCoordinate(place.pt);
    point->setTitle(place.name);
    point->setSubtitle(place.address);
    // Set before the marker is added, because mapViewDidAddAnnotationViews selects whatever
    // m_itemPoint holds.
    m_itemPoint = point;
    m_mapView->addAnnotation(point);
    // Shows the place together with the centre of the search that found it.
    distanceRegion(place.pt, m_startPt);
    ViewAlpha::setAlpha(m_fujinView, 0);
}

// Prepares a route from the store to the picked place, the opposite of the route button, which
// leads to the store. The start field gets the store's address, so searchRoute uses m_startPt, set
// here to the store's coordinate.
void StoreMapController::showRostView()
{
    if (!m_itemPoint)
        return;
    if (m_endAddr)
        m_endAddr->setText(m_itemPoint->subtitle());
    m_endPt = m_itemPoint->coordinate();
    if (m_startAddrText && model())
        m_startAddrText->setText(model()->subtitle());
    setStartPoint(model() ? model()->coordinate() : MapCoordinate());
    // The null sender keeps both ends as set above; with a sender they would be reset to a route
    // to the store.
    onClickDaoHan(nullptr);
}
