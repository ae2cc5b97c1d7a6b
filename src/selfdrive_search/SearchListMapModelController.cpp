/*
 * Shows the shops of a rental search as pins on a map, with a panel of quotes for the selected
 * shop, a radius filter around a chosen point and a progress panel for the real-time search.
 * Results come from the shared model: setListStatue() rebuilds shops and pins, and a pin's tag is
 * its index in m_shopAry, which a selection uses to find the quotes. Long press, place search and
 * radius menu all end in setRegion(), which puts the shop pins back and lets distancePoint() take
 * away the distant ones. Requests for more data go out through selectors, and viewDidLoad() must
 * create the map before layout and state are applied.
 */
#include "selfdrive_search/SearchListMapModelController.h"

#include "core/foundation/Amount.h"
#include "core/foundation/DeviceExt.h"
#include "core/foundation/IsolatedText.h"
#include "core/location/MVTLocation.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapView.h"
#include "platform/system/SystemSound.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/NibRegistry.h"
#include "platform/ui/RotatingImageView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewAlpha.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewTransition.h"
#include "selfdrive_search/PinViewMaker.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListMapInterfaceFile.h"
#include "selfdrive_search/SearchProgressLook.h"
#include "selfdrive_search/models/CostInfo.h"
#include "selfdrive_search/models/MVTSelfDriveModel.h"
#include "selfdrive_search/models/PinRegionFitting.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"
#include "selfdrive_search/models/ShopInfo.h"

#include <QTimer>

const QString SearchListMapModelController::kNibName = QStringLiteral("SearchListMapModelController");
const QString SearchListMapModelController::kTitle = QStringLiteral("地图模式");
const QString SearchListMapModelController::kUserPositionTitle = QStringLiteral("当前位置");
const QString SearchListMapModelController::kCellIdentifier = QStringLiteral("SearchListCellMapModel");

namespace
{
// tipTimers() finds the tip's timers among the screen's children by this name, so the name set in
// displayLoadedQuoTip() must stay the same.
const char* const kTipTimerName = "quotationTipTimer";
constexpr double kUserSpan = 0.01;

QString shopCountText(int count)
{
    return QStringLiteral("有%1家租车门店").arg(count);
}

QString quotationCountText(int count)
{
    return QStringLiteral("共 %1 个报价").arg(count);
}

// The span of the region shown around a chosen point for each radius.
double spanForRadius(int metres)
{
    // Spans are in degrees. One degree of latitude is about 111 km, so 0.01 shows about 1.1 km,
    // enough for the 1000 metres across a 500-metre circle. The 6000-metre choice takes the
    // default.
    switch (metres) {
    case 500:
        return 0.01;
    case 1000:
        return 0.02;
    case 3000:
        return 0.05;
    default:
        return 0.08;
    }
}
} // namespace

// The builders have to be registered before the view is first loaded under kNibName.
SearchListMapModelController::SearchListMapModelController(QObject* parent)
    : UIViewController(kNibName, parent)
{
    SearchListMapInterfaceFile::registerNib();
    setTitle(kTitle);
}

SearchListMapModelController::~SearchListMapModelController()
{
    // The list drops its reference first: nothing may reach this screen from now on.
    const HoldSelector hold = m_holdSelector;
    if (m_target && hold)
        hold(nullptr);
    // The map and the location object are owned through the QObject tree and can outlive this
    // destructor's body. They are detached here so that they don't call back into a screen already
    // half destroyed.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
    if (m_location)
        m_location->clearManager();
}

bool SearchListMapModelController::isTallScreen()
{
    // The resolution is in pixels: 640 by 1136 is a screen of 320 by 568 points at scale 2, the
    // size the tall frames are written for.
    return DeviceExt::resolution() == QSizeF(640, 1136);
}

QList<PinCell*> SearchListMapModelController::pinArray() const
{
    return m_pinArray;
}

// Lists only timers still running. One that has fired is stopped at once but stays a child until
// its deferred deletion, so the name alone would find too many.
QList<QTimer*> SearchListMapModelController::tipTimers() const
{
    QList<QTimer*> timers;
    for (QTimer* timer : findChildren<QTimer*>(QLatin1String(kTipTimerName), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive())
            timers.append(timer);
    }
    return timers;
}

// The outlets are filled by now. The map comes before the layout pass, the pins and the long
// press, because each of those does nothing for the map while m_mapView is null.
void SearchListMapModelController::viewDidLoad()
{
    // The tall view has 504 points against 416, so the quotation panel, the menu and the bottom
    // bar stand 88 points lower than in the interface file: 264 for 176, 311 for 223, 461 for 373.
    if (isTallScreen()) {
        if (m_quoInfosView)
            ViewExt::setFrame(m_quoInfosView, QRectF(10, 264, 300, kQuotationPanelHeight));
        if (m_progressContainerView)
            ViewExt::setFrame(m_progressContainerView, QRectF(0, 396, 320, 66));
        if (m_fanweiView)
            ViewExt::setFrame(m_fanweiView, QRectF(102, 311, 100, 150));
        if (m_dibuView)
            ViewExt::setFrame(m_dibuView, QRectF(0, 461, 320, 43));
    }
    ViewControllerExt::setTitle(this, kTitle);
    // showSearchBar() shifts the views only when this flag is true, so it must match the unshifted
    // layout before the search button can be pressed.
    m_shownNavBar = true;
    ViewControllerExt::navRightButtonTitleAction(this, QStringLiteral("搜索"), [this] { showSearchBar(); });
    m_weifei = kDefaultRadius;
    resetSearchBarStyle();
    ViewControllerExt::navBackButton(this);
    initProgressAnimation();
    initMapView();
    // The view may have its size already.
    viewDidLayoutSubviews();
    // The states may have been set before the view was loaded, when the setters could only store
    // them. Passing each stored value through its setter again applies it to the views.
    setSearchStatue(m_searchStatue);
    setListStatue(m_listStatue);
    setIsQuotationsViewHidden(m_isQuotationsViewHidden);
    setIsQuotationsTipsHidden(m_isQuotationsTipsHidden);
    longPress();
    setPageCounter();
    // initAnnotation() returns before it sets the count when there are no shops, so the first
    // text, including zero, is set here.
    setShopCount(m_selfDriveModel ? static_cast<int>(m_selfDriveModel->obtainAllShopInof().size()) : 0);
}

// May run any number of times. m_extraHeight remembers what has already been given out, and only
// the difference is applied. With a nominal height of 416, a view of 480 gives extra 64 and moves
// things by 64; a second pass at 480 moves nothing; a later 450 gives extra 34 and moves them back
// by 30. A view lower than nominal counts as extra 0.
void SearchListMapModelController::viewDidLayoutSubviews()
{
    UIViewController::viewDidLayoutSubviews();
    if (!m_mapView)
        return;
    // The frames above are those of a view under a status bar; what the window gives more
    // goes to the map, and the bars and panels keep their places at the bottom.
    const qreal extra = qMax<qreal>(0, view()->height() - (isTallScreen() ? 504 : 416));
    const qreal delta = extra - m_extraHeight;
    if (!qFuzzyIsNull(delta)) {
        m_extraHeight = extra;
        ViewExt::setHeight(m_mapView, ViewExt::height(m_mapView) + delta);
        for (QWidget* bottom :
            {m_quoInfosView.data(), m_progressContainerView.data(), m_fanweiView.data(), m_dibuView.data()}) {
            if (bottom)
                ViewExt::setY(bottom, ViewExt::y(bottom) + delta);
        }
    }
    // Runs even when nothing moved, since the panel's height depends on its own y and on the
    // view's foot.
    fitQuotationPanel();
}

// At its frame the panel ends 20 points past the foot of the view under the navigation bar,
// and further with the search bar shown: its last row could never be read whole. It ends at
// the view's foot instead, its table with it.
void SearchListMapModelController::fitQuotationPanel()
{
    if (!m_quoInfosView || !isViewLoaded())
        return;
    // For example, in a 416-point view with the panel at y 176 the height becomes 240, and the
    // table, starting at 40, gets 200. The lower bound of 0 covers a panel whose top is below the
    // view's foot.
    const qreal height = qBound<qreal>(0, view()->height() - ViewExt::y(m_quoInfosView), kQuotationPanelHeight);
    ViewExt::setHeight(m_quoInfosView, height);
    if (m_tableView && m_tableView->parentWidget() == m_quoInfosView)
        ViewExt::setHeight(m_tableView, qMax<qreal>(0, height - ViewExt::y(m_tableView)));
}

void SearchListMapModelController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    // Returns the screen to its normal layout if it was left with the search bar open.
    showNavigationBar();
    // viewDidDisappear() stops the spin, so a search still running needs it started again.
    if (m_searchStatue == 1)
        SearchProgressLook::startSpinning(m_progressImgV);
}

void SearchListMapModelController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    SearchProgressLook::stopSpinning(m_progressImgV);
}

// The map, its pins and the user's position.

void SearchListMapModelController::initMapView()
{
    m_mapView = new MapView(view());
    ViewExt::setFrame(m_mapView, isTallScreen() ? QRectF(0, 0, 320, 495) : QRectF(0, 0, 320, 415));
    m_mapView->setDelegate(this);
    dingweiLocation();
    // A new child is placed on top of its siblings, so the map goes to the back to leave the
    // panels and buttons visible. The explicit show() is needed because Qt doesn't show a child
    // added to a parent that is already visible.
    m_mapView->lower();
    m_mapView->show();
}

// An earlier location object is silenced first and then deleted later, so that one in the middle
// of a callback can finish. The handlers are set before the start, so no result can arrive without
// a receiver.
void SearchListMapModelController::dingweiLocation()
{
    if (m_location) {
        m_location->clearManager();
        m_location->deleteLater();
    }
    m_location = new MVTLocation(this);
    m_location->setTarget(this);
    m_location->setDidReverseGeocodeSuccess([this](const QVariantMap& info) { didObtainUserLocationInfo(info); });
    // The service reports only its HTTP request's failure here.
    m_location->setDidReverseGeocodeFailure([this](const QString& error) {
        didReverseGeocodeFailure(Error{Error::HttpDomain, 0, error});
    });
    m_location->setShouldStopUpdatingLocationOnSuccess(true);
    m_location->startLocationAndReverseGeocode();
}

// Replaces the user's pin with one at the new fix. Without a valid fix the pin keeps the default
// coordinate, which dingWei() tests for before it moves the map there.
void SearchListMapModelController::didObtainUserLocationInfo(const QVariantMap& locationInfo)
{
    m_userLocation = locationInfo.value(MVTLocation::kUserLocation).value<QGeoPositionInfo>();
    // The fix arrives in the maps' datum: the location manager turned it from WGS-84 already.
    const QGeoCoordinate fix = m_userLocation.coordinate();
    MapCoordinate at;
    if (fix.isValid())
        at = MapCoordinate{fix.latitude(), fix.longitude()};
    delete m_dingWeiPin;
    auto* pin = new PinCell(this);
    pin->setCoordinate(at);
    pin->setTag(PinCell::kUserPositionTag);
    pin->setTitle(kUserPositionTitle);
    m_dingWeiPin = pin;
    if (m_mapView)
        m_mapView->addAnnotation(pin);
}

// The default words are set first and replaced only for the two known domains. In the location
// domain, code 1 asks the user to allow positioning in the settings, and other codes show the
// error's own description.
void SearchListMapModelController::didReverseGeocodeFailure(const std::optional<Error>& error)
{
    // No error, or one of no known kind, is told the same way: an alert never goes without words.
    QString title = QStringLiteral("抱歉");
    QString message = QStringLiteral("获取地理位置失败");
    if (error && error->domain == Error::LocationDomain) {
        title = QStringLiteral("定位失败");
        message = error->code == 1 ? QStringLiteral("请您在设置--定位服务中允许我们使用您的位置")
                                   : error->localizedDescription;
    } else if (error && error->domain == Error::HttpDomain) {
        title = QStringLiteral("网络错误");
        message = QStringLiteral("请检查您的网络是否可用");
    }
    ViewControllerExt::alertTitle(this, title, message);
}

void SearchListMapModelController::longPress()
{
    if (!m_mapView)
        return;
    auto* recognizer = new UILongPressGestureRecognizer(
        m_mapView, [this](UILongPressGestureRecognizer* gesture) { longPressGesture(gesture); });
    recognizer->setMinimumPressDuration(0.2);
    recognizer->setAllowableMovement(10);
}

void SearchListMapModelController::longPressGesture(UILongPressGestureRecognizer* recognizer)
{
    SystemSound::playSystemSound(SystemSound::kVibrate);
    // Only the start of the press chooses a point; the later states of the same gesture would
    // otherwise rebuild the pins again.
    if (recognizer->state() != UILongPressGestureRecognizer::StateBegan || !m_mapView)
        return;
    const MapCoordinate point
        = m_mapView->convertPointToCoordinateFromView(recognizer->locationInView(m_mapView), m_mapView);
    // Kept as the centre for later radius choices and for weiZhi(), until another press or a place
    // search replaces it.
    m_selectWeizhi = point;
    setRegion(point.latitude, point.longitude);
}

// The map lets go of its annotations before initAnnotation() deletes the shop pins; in the other
// order it would hold pointers to deleted pins. The user's pin and the chosen pin leave the map
// too, though their objects remain.
void SearchListMapModelController::refreshMapView()
{
    if (m_mapView)
        m_mapView->removeAnnotations(m_mapView->annotations());
    initAnnotation();
}

// Makes one pin for each shop, in the order of m_shopAry. The tag is the index in that list, so
// the list and the pins must always be rebuilt together.
void SearchListMapModelController::initAnnotation()
{
    m_shopAry = m_selfDriveModel ? m_selfDriveModel->obtainAllShopInof() : QList<std::shared_ptr<ShopInfo>>();
    // Emptied even when no shop comes: the last result's pins must not come back.
    qDeleteAll(m_pinArray);
    m_pinArray.clear();
    m_coordinateAry.clear();
    if (m_shopAry.isEmpty())
        return;
    for (int i = 0; i < m_shopAry.size(); ++i) {
        const ShopInfo& shop = *m_shopAry.at(i);
        auto* pin = new PinCell(this);
        pin->setCoordinate(MapCoordinate{shop.latitude(), shop.longitude()});
        pin->setTag(i);
        const QString company = shop.supplier().isEmpty() ? shop.companyName() : shop.supplier();
        // Both values go into one arg() call, which replaces the placeholders in a single pass. A
        // company name that happens to contain "%2" is therefore not filled in with the shop's
        // name.
        pin->setTitle(QStringLiteral("%1  %2").arg(IsolatedText::of(company), IsolatedText::of(shop.name())));
        pin->setTitle1(QStringLiteral("  %1 ").arg(company));
        // Shop ids repeat across firms: the quotes are those of this firm's shop.
        const auto quotes = m_selfDriveModel->obtainSDQuotationsOfShop(shop);
        // Quotes without a price come last: when the first has none, no quote has one.
        pin->setTitle2(quotes.isEmpty() ? QStringLiteral(" 暂无报价")
                : quotes.first()->hasPrice()
                ? QStringLiteral(" ￥%1起").arg(quotes.first()->costInfo()->total().figure(Amount::Places::Yuan))
                : QLatin1Char(' ') + Amount::unreadableText());
        pin->setSubtitle(quotationCountText(static_cast<int>(quotes.size())));
        m_pin = pin;
        m_pinArray.append(pin);
        if (m_mapView)
            m_mapView->addAnnotation(pin);
        m_coordinateAry.append(pin->coordinate());
    }
    setShopCount(static_cast<int>(m_shopAry.size()));
    setMapRegion(m_coordinateAry);
}

// The tag decides the look: the two position pins get a fixed image, and the other pins get a
// bubble with the company and the price. An annotation that is no PinCell gets no view from here.
MapAnnotationView* SearchListMapModelController::mapViewViewForAnnotation(MapView*, MapAnnotation* annotation)
{
    auto* pin = dynamic_cast<PinCell*>(annotation);
    if (!pin)
        return nullptr;
    MapAnnotationView* view = PinViewMaker::newView(pin, false);
    if (pin->tag() == PinCell::kUserPositionTag) {
        view->setImage(ImageLibrary::imageNamed(QStringLiteral("ball.png")));
    } else if (pin->tag() == PinCell::kChosenPositionTag) {
        view->setImage(ImageLibrary::imageNamed(QStringLiteral("icon_map_mark.png")));
    } else {
        PinViewMaker::setContent(view, pinAnnotationSubViewWithTitle(pin->title1(), pin->title2()));
        // The shop's index, which a selection reports.
        ViewExt::setTag(view, pin->tag());
    }
    return view;
}

// The bubble has two halves side by side: the company from 0 to w1, and the price starting at w1
// with 5 points more than its text. The backgrounds are created before the labels so that the text
// lies on them.
QWidget* SearchListMapModelController::pinAnnotationSubViewWithTitle(const QString& title, const QString& subTitle)
{
    const QSizeF left = PinViewMaker::measure(title);
    const qreal w1 = left.width();
    const qreal h1 = left.height();
    const qreal w2 = PinViewMaker::measure(subTitle).width();
    auto* bubble = new QWidget;
    ViewExt::setFrame(bubble, QRectF(0, 0, w1 + 40, h1 + 15));
    // The bubble takes no presses itself, so they reach the annotation view under it.
    bubble->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* leftBackground = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("Mapmarked3.png")), bubble);
    ViewExt::setFrame(leftBackground, QRectF(0, 2, w1, 29));
    auto* rightBackground = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("Mapmarked4.png")), bubble);
    ViewExt::setFrame(rightBackground, QRectF(w1, 2, w2 + 5, 29));
    PinViewMaker::label(bubble, QRectF(0, 0, w1, 29), title, Qt::white);
    PinViewMaker::label(bubble, QRectF(w1, 0, w2 + 5, 29), subTitle, QColor(238, 132, 5));
    return bubble;
}

QPixmap SearchListMapModelController::agglutinateImage(const QSizeF& size, int pinType)
{
    return PinViewMaker::agglutinateImage(size, pinType);
}

// Fits the map to the given points. When no region comes back, the last asked region and centre
// stay as they were. The centre in m_firstWeizhi serves as the filter's point as long as the user
// has chosen none.
void SearchListMapModelController::setMapRegion(const QList<MapCoordinate>& coordinates)
{
    const std::optional<MapRegion> asked = PinViewMaker::fitMap(m_mapView, coordinates, PinRegionFitting::resultMap());
    if (!asked)
        return;
    m_askedRegion = asked;
    m_firstWeizhi = asked->center;
}

// Centres the map on a point and filters the shops around it. The map is cleared and all shop pins
// are put back before distancePoint() removes the distant ones; this is how a change from 500 to
// 3000 metres brings shops back. The user's pin is not put back here, but by dingWei() or a new
// fix.
void SearchListMapModelController::setRegion(double latitude, double longitude)
{
    if (!m_mapView)
        return;
    const MapCoordinate point{latitude, longitude};
    m_mapView->removeAnnotations(m_mapView->annotations());
    // The old chosen pin has just left the map, so it can be deleted without leaving a dangling
    // pointer there.
    delete m_weiZhiPin;
    auto* chosen = new PinCell(this);
    chosen->setCoordinate(point);
    chosen->setTag(PinCell::kChosenPositionTag);
    m_weiZhiPin = chosen;
    // Asked before the pin is on the map, so the map selects nothing.
    m_mapView->selectAnnotation(chosen, true);
    m_mapView->addAnnotation(chosen);
    for (PinCell* shopPin : std::as_const(m_pinArray))
        m_mapView->addAnnotation(shopPin);
    const double span = spanForRadius(m_weifei);
    // The region is stored as asked, before the map adjusts it to its own shape. The filter below
    // uses the adjusted one.
    m_askedRegion = MapRegion{point, span, span};
    const MapRegion region = m_mapView->regionThatFits(*m_askedRegion);
    m_mapView->setRegion(region, true);
    distancePoint(region);
}

// Expects all shop pins to be on the map, since it only removes and counts. With 20 pins of which
// 13 lie beyond the radius, the count shows 7. A shop at exactly the radius stays. Removed pins
// remain in m_pinArray, so a later setRegion() can show them again.
void SearchListMapModelController::distancePoint(const MapRegion& region)
{
    int removed = 0;
    for (PinCell* shopPin : std::as_const(m_pinArray)) {
        if (region.center.distanceTo(shopPin->coordinate()) > m_weifei) {
            if (m_mapView)
                m_mapView->removeAnnotation(shopPin);
            ++removed;
        }
    }
    if (m_fanweiLab)
        m_fanweiLab->setText(QStringLiteral("%1米").arg(m_weifei));
    setShopCount(static_cast<int>(m_pinArray.size()) - removed);
}

void SearchListMapModelController::setShopCount(int count)
{
    if (m_mdCountLab)
        m_mdCountLab->setText(shopCountText(count));
}

// The radius menu and its choices.

void SearchListMapModelController::fanwei(UIControl* sender)
{
    if (!sender)
        return;
    sender->setSelected(!sender->isSelected());
    fwView(sender->isSelected());
}

void SearchListMapModelController::fwView(bool shown)
{
    if (m_fanweiView) {
        // Raised on each call, because other panels may have been raised above the menu in the
        // meantime.
        m_fanweiView->raise();
        ViewAlpha::animateAlpha(m_fanweiView, shown ? 1 : 0, kRadiusMenuSeconds);
    }
}

// Closes the menu, stores the radius and filters around the chosen point, or around the centre of
// the results if there is none. The radius is kept even without a point, so the next long press or
// search uses it.
void SearchListMapModelController::chooseRadius(int metres)
{
    fwView(false);
    // If the button stayed selected, the next press would toggle it off and fade a menu that is
    // already invisible, and the user would have to press twice.
    if (m_fanweiBtn)
        m_fanweiBtn->setSelected(false);
    m_weifei = metres;
    if (m_fanweiLab)
        m_fanweiLab->setText(QStringLiteral("%1米").arg(m_weifei));
    const MapCoordinate point = m_selectWeizhi.isZero() ? m_firstWeizhi : m_selectWeizhi;
    // No point chosen and no shop placed yet: there is nowhere to filter around.
    if (point.isZero())
        return;
    setRegion(point.latitude, point.longitude);
}

void SearchListMapModelController::meters(UIControl*)
{
    chooseRadius(500);
}

void SearchListMapModelController::one(UIControl*)
{
    chooseRadius(1000);
}

void SearchListMapModelController::three(UIControl*)
{
    chooseRadius(3000);
}

void SearchListMapModelController::six(UIControl*)
{
    chooseRadius(6000);
}

// Rebuilds the pins from the model without a distance filter. m_weifei keeps its last value, so
// the next setRegion() filters by that radius again and writes it back into the label.
void SearchListMapModelController::all(UIControl*)
{
    fwView(false);
    if (m_fanweiBtn)
        m_fanweiBtn->setSelected(false);
    if (m_fanweiLab)
        m_fanweiLab->setText(QStringLiteral("全部"));
    refreshMapView();
}

// Goes back to the chosen point. Without one, the centre of the results takes its place and
// becomes the chosen point from then on; with neither, nothing happens.
void SearchListMapModelController::weiZhi(UIControl*)
{
    if (!m_selectWeizhi.isZero()) {
        setRegion(m_selectWeizhi.latitude, m_selectWeizhi.longitude);
        return;
    }
    if (m_firstWeizhi.isZero())
        return;
    setRegion(m_firstWeizhi.latitude, m_firstWeizhi.longitude);
    m_selectWeizhi = m_firstWeizhi;
}

// Shows the user's position if a usable fix is known, and otherwise asks for a new one, whose pin
// didObtainUserLocationInfo() adds later. A zero latitude or longitude counts as no fix.
void SearchListMapModelController::dingWei(UIControl*)
{
    if (!m_mapView)
        return;
    if (m_dingWeiPin)
        m_mapView->deselectAnnotation(m_dingWeiPin, true);
    const MapCoordinate user = m_dingWeiPin ? m_dingWeiPin->coordinate() : MapCoordinate();
    if (m_dingWeiPin && user.latitude != 0 && user.longitude != 0) {
        // The pin may have left the map, since refreshMapView() and setRegion() clear all
        // annotations.
        m_mapView->addAnnotation(m_dingWeiPin);
        m_mapView->setRegion(MapRegion{user, kUserSpan, kUserSpan}, false);
    } else if (m_location) {
        m_location->startLocationAndReverseGeocode();
    }
    // Only the pin goes. m_selectWeizhi is kept, so weiZhi() can still return to the chosen point.
    if (m_weiZhiPin)
        m_mapView->removeAnnotation(m_weiZhiPin);
}

// The place search.

QList<QWidget*> SearchListMapModelController::viewsUnderSearchBar() const
{
    QList<QWidget*> views;
    for (QWidget* view : {static_cast<QWidget*>(m_mapView.data()), m_dibuView.data(), m_fanweiView.data(),
             m_quoInfosView.data(), m_progressContainerView.data()}) {
        if (view)
            views.append(view);
    }
    return views;
}

void SearchListMapModelController::showSearchBar()
{
    if (m_searchBar)
        m_searchBar->show();
    if (m_searchImag)
        m_searchImag->show();
    // The image is raised first and the bar second, which keeps the bar in front of its
    // background.
    if (m_searchImag && m_searchBar) {
        m_searchImag->raise();
        m_searchBar->raise();
    }
    // The shift is relative, so a second call without this guard would move the views once more
    // and a single showNavigationBar() could not bring them back.
    if (!m_shownNavBar)
        return;
    m_shownNavBar = false;
    resetSearchBarStyle();
    for (QWidget* view : viewsUnderSearchBar())
        ViewExt::setY(view, ViewExt::y(view) + kSearchBarShift);
    // The panel's y has changed, so its height to the view's foot has to be worked out again.
    fitQuotationPanel();
}

// Hides the bar in any case but undoes the shift only if showSearchBar() made it. That lets
// viewWillAppear() and the search bar's callbacks call it freely.
void SearchListMapModelController::showNavigationBar()
{
    if (m_searchBar)
        m_searchBar->hide();
    if (m_searchImag)
        m_searchImag->hide();
    if (m_shownNavBar)
        return;
    m_shownNavBar = true;
    for (QWidget* view : viewsUnderSearchBar())
        ViewExt::setY(view, ViewExt::y(view) - kSearchBarShift);
    fitQuotationPanel();
}

void SearchListMapModelController::resetSearchBarStyle()
{
    if (!m_searchBar)
        return;
    // The bar's own background goes: the image behind it shows.
    m_searchBar->setDrawsBackground(false);
    // The button is restyled only if it exists and sits directly in the bar, as its size is set in
    // the bar's terms.
    if (UIButton* cancel = m_searchBar->cancelButton(); cancel && cancel->parentWidget() == m_searchBar) {
        ViewExt::setSize(cancel, QSizeF(45, 30));
        cancel->setTitle(QStringLiteral("取消"), UIControlStateNormal);
        cancel->setBackgroundImage(
            ImageLibrary::imageNamed(QStringLiteral("Common-CommitBtn.png")), UIControlStateNormal);
        cancel->setBackgroundImage(
            ImageLibrary::imageNamed(QStringLiteral("Common-CommitBtnClick.png")), UIControlStateHighlighted);
    }
    m_searchBar->resignFirstResponder();
}

// The lookup answers through callbacks, so the search bar closes without waiting for the result.
// The text stays in the bar, while cancelling clears it.
void SearchListMapModelController::searchBarSearchButtonClicked(UISearchBar* searchBar)
{
    searchBar->resignFirstResponder();
    handleSearchForTerm(searchBar->text());
    showNavigationBar();
}

void SearchListMapModelController::searchBarCancelButtonClicked(UISearchBar* searchBar)
{
    searchBar->setText(QString());
    searchBar->resignFirstResponder();
    showNavigationBar();
}

bool SearchListMapModelController::textFieldShouldReturn(UITextField* textField)
{
    if (textField)
        textField->clearFocus();
    return true;
}

// Uses the same location object as the user's position, but with its own pair of handlers, which
// are set before the request starts. Without a location object the term is dropped.
void SearchListMapModelController::handleSearchForTerm(const QString& term)
{
    if (!m_location)
        return;
    m_location->setDidGeocodeAddressSuccess([this](const QVariantMap& info) { didGeocodeAddressSuccess(info); });
    m_location->setDidGeocodeAddressFailure([this](const QString&) { didGeocodeAddressFailure(); });
    m_location->geocode(term);
}

void SearchListMapModelController::didGeocodeAddressSuccess(const QVariantMap& locationInfo)
{
    // A missing or non-numeric value reads as 0. The values pass through float, whose steps near
    // 116 degrees are about 0.0000076 degrees, less than a metre on the ground.
    m_selectWeizhi = MapCoordinate{
        locationInfo.value(MVTLocation::kLat).toFloat(), locationInfo.value(MVTLocation::kLog).toFloat()};
    setRegion(m_selectWeizhi.latitude, m_selectWeizhi.longitude);
}

void SearchListMapModelController::didGeocodeAddressFailure()
{
    ViewControllerExt::alertTitle(this, QStringLiteral("获取位置失败"), QStringLiteral("请输入正确位置"));
}

// Skips an invalid value, a null key or a missing dictionary. An empty key that isn't null is
// accepted, and an existing entry under the key is replaced.
void SearchListMapModelController::setObjectValue(const QVariant& value, const QString& key, QVariantMap* dictionary)
{
    if (value.isValid() && !key.isNull() && dictionary)
        dictionary->insert(key, value);
}

// The list's states.

void SearchListMapModelController::setListStatue(int listStatue)
{
    m_listStatue = listStatue;
    refreshMapView();
    displayLoadedQuoTip();
    displayLoadingMoreBtn();
    setPageCounter();
}

// State 1 slides the panel in and 5 slides it out; 2 and 3 change its look where it stands. Other
// values are stored and leave the panel alone.
void SearchListMapModelController::setSearchStatue(int searchStatue)
{
    m_searchStatue = searchStatue;
    switch (searchStatue) {
    case 1:
        displayProgressViewStarting();
        break;
    case 2:
        displayProgressViewSuccess();
        break;
    case 3:
        displayProgressViewFailure();
        break;
    case 5:
        displayProgressViewFinish();
        break;
    default:
        break;
    }
}

void SearchListMapModelController::setPageCounter()
{
    if (m_moreLab && m_selfDriveModel)
        m_moreLab->setText(
            QStringLiteral("(%1/%2)").arg(m_selfDriveModel->currentPageNo()).arg(m_selfDriveModel->totalPageCount()));
}

void SearchListMapModelController::loadRealTimeData()
{
    // Called through a local copy, so the function stays alive even if the call replaces the
    // member. Both the target and the selector must be set.
    const Selector load = m_loadDataSelector;
    if (m_target && load)
        load();
}

void SearchListMapModelController::more(UIControl*)
{
    // Blocks a second request while one is under way. The button comes back through
    // displayLoadingMoreBtn() when setListStatue() reports the result, if pages remain.
    if (m_moreBtn)
        m_moreBtn->setEnabled(false);
    // The coming refresh places all shops without a filter, so the label already drops the radius.
    if (m_fanweiLab)
        m_fanweiLab->setText(QStringLiteral("全部"));
    const Selector loadMore = m_loadMoreDataSelector;
    if (m_target && loadMore)
        loadMore();
}

void SearchListMapModelController::displayLoadingMoreBtn()
{
    // On page 2 of 5 the button is enabled; on page 5 of 5, or without a model, it is disabled.
    if (m_moreBtn)
        m_moreBtn->setEnabled(
            m_selfDriveModel && m_selfDriveModel->currentPageNo() < m_selfDriveModel->totalPageCount());
}

void SearchListMapModelController::displayLoadedQuoTip()
{
    // The screen's own timer: one due after the screen has gone goes with it.
    auto* timer = new QTimer(this);
    timer->setObjectName(QLatin1String(kTipTimerName));
    timer->setSingleShot(true);
    timer->setInterval(static_cast<int>(kTipSeconds * 1000));
    connect(timer, &QTimer::timeout, this, [this, timer] { getResults(timer); });
    timer->start();
}

void SearchListMapModelController::getResults(QTimer* timer)
{
    setIsQuotationsTipsHidden(true);
    if (m_totalCountLoadedLbl)
        ViewTransition::run(m_totalCountLoadedLbl, obtainAnimationByType(QStringLiteral("fromRight")),
            [this] { m_totalCountLoadedLbl->setHidden(m_isQuotationsTipsHidden); });
    if (timer) {
        timer->stop();
        // This runs inside the timer's own timeout signal, where deleting the sender at once would
        // pull it away from under the emission.
        timer->deleteLater();
    }
}

// The flag is stored even without a label, so viewDidLoad() can apply it once the outlets exist.
// setIsQuotationsViewHidden() works the same way for the panel.
void SearchListMapModelController::setIsQuotationsTipsHidden(bool hidden)
{
    m_isQuotationsTipsHidden = hidden;
    if (!m_totalCountLoadedLbl)
        return;
    ViewTransition::run(m_totalCountLoadedLbl,
        obtainAnimationByType(hidden ? QStringLiteral("fromLeft") : QStringLiteral("fromRight")),
        [this, hidden] { m_totalCountLoadedLbl->setHidden(hidden); });
}

void SearchListMapModelController::setIsQuotationsViewHidden(bool hidden)
{
    m_isQuotationsViewHidden = hidden;
    if (!m_quoInfosView)
        return;
    ViewTransition::run(m_quoInfosView,
        obtainAnimationByType(hidden ? QStringLiteral("fromRight") : QStringLiteral("fromLeft")), [this, hidden] {
            m_quoInfosView->setHidden(hidden);
            // Other views may have been raised above the panel since it was last shown.
            if (!hidden)
                m_quoInfosView->raise();
        });
}

UITransition SearchListMapModelController::obtainAnimationByType(const QString& type)
{
    // The names are sides, not kinds of transition: the layer takes them for its default, a
    // cross-fade.
    UITransition transition = UITransition::fade(0.5);
    // Any name other than "fromLeft" gives the right side.
    transition.subtype = type == QLatin1String("fromLeft") ? UITransition::FromLeft : UITransition::FromRight;
    return transition;
}

// The quotation panel.

PinCell* SearchListMapModelController::shopPinOfView(MapAnnotationView* view) const
{
    auto* pin = view ? dynamic_cast<PinCell*>(view->annotation()) : nullptr;
    return pin && pin->isListPin() ? pin : nullptr;
}

void SearchListMapModelController::mapViewDidSelectAnnotationView(MapView* mapView, MapAnnotationView* view)
{
    MapAnnotation* annotation = view ? view->annotation() : nullptr;
    if (!annotation)
        return;
    // The current span is reused, so the map moves to the pin without changing its zoom.
    const MapRegion shown = mapView->region();
    mapView->setRegion(MapRegion{annotation->coordinate(), shown.latitudeDelta, shown.longitudeDelta}, true);
    // The position pins name no shop: they open nothing.
    if (shopPinOfView(view))
        showQuotationsView(ViewExt::tag(view));
}

void SearchListMapModelController::mapViewDidDeselectAnnotationView(MapView*, MapAnnotationView*)
{
    if (!m_isQuotationsViewHidden)
        setIsQuotationsViewHidden(true);
}

// The index comes from the tag of a pin's view and is checked against the present list before use.
// The quotes are stored before reloadData(), because the table's row callbacks read
// m_quotationAry; the offset returns to the top so that a new shop doesn't open at the last one's
// scroll position.
void SearchListMapModelController::showQuotationsView(int index)
{
    if (index >= 0 && index < m_shopAry.size() && m_selfDriveModel) {
        const ShopInfo& shop = *m_shopAry.at(index);
        m_quotationAry = m_selfDriveModel->obtainSDQuotationsOfShop(shop);
        if (m_tvHeaderShopNameLbl)
            m_tvHeaderShopNameLbl->setText(shop.name());
        if (m_tvHeaderCountLbl)
            m_tvHeaderCountLbl->setText(quotationCountText(static_cast<int>(m_quotationAry.size())));
        if (m_tableView) {
            m_tableView->reloadData();
            m_tableView->setContentOffset(QPointF(0, 0));
        }
    }
    if (m_isQuotationsViewHidden)
        setIsQuotationsViewHidden(false);
}

void SearchListMapModelController::actionClose(UIControl* sender)
{
    if (sender && sender->parentWidget())
        ViewExt::setTag(sender->parentWidget(), 0);
    // Checked first, so that closing a panel already hidden doesn't run the transition again.
    if (!m_isQuotationsViewHidden)
        setIsQuotationsViewHidden(true);
}

void SearchListMapModelController::actionLoadMore()
{
    if (QWidget* right = ViewControllerExt::obtainNavRightButton(this))
        right->setEnabled(false);
}

int SearchListMapModelController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_quotationAry.size());
}

UITableViewCell* SearchListMapModelController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell = dynamic_cast<SearchListCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        // The outlet is emptied first, so that what it holds after the load can only come from
        // this load. buildCell() fills it with the new row, and the loop spares that row by
        // comparing pointers. It is emptied again at the end because the table takes the row over.
        m_searchListCell = nullptr;
        // The file's row arrives in the outlet; the table takes it.
        for (QObject* object : NibRegistry::loadNibNamed(kCellIdentifier, this)) {
            if (object != m_searchListCell.data())
                delete object;
        }
        cell = m_searchListCell;
        m_searchListCell = nullptr;
    }
    if (!cell)
        return new UITableViewCell(UITableViewCell::StyleDefault, kCellIdentifier);
    // A row of a shop's quotes opens that one quote.
    cell->setCellModel(m_quotationAry.value(indexPath.row), 1);
    return cell;
}

// The price screen takes a whole SelfDriveInfo, so the one quote is wrapped in a new one. The
// price screen is created only when there is a navigation controller to push it. The row is
// deselected in every case, so it doesn't stay highlighted on return.
void SearchListMapModelController::tableViewDidSelectRowAtIndexPath(UITableView* tableView, const IndexPath& indexPath)
{
    const auto quote = m_quotationAry.value(indexPath.row);
    if (quote) {
        auto info = std::make_shared<SelfDriveInfo>();
        info->addSelfDriveQuotationInfo(quote);
        if (UINavigationController* navigation = navigationController()) {
            navigation->setNavigationBarHidden(false);
            auto* quotes = new PriceViewController;
            quotes->setSelfDriveInfo(info);
            quotes->setRequestParam(m_requestParam);
            navigation->pushViewController(quotes, true);
        }
    }
    tableView->deselectRowAtIndexPath(indexPath, true);
}

// The progress panel of the real-time search.

void SearchListMapModelController::initProgressAnimation()
{
    // The spin starts from rest; the look of the search state turns it on.
    SearchProgressLook::stopSpinning(m_progressImgV);
}

// The only state that brings the panel into view; the look is applied before the slide so that it
// doesn't rise with the old text.
void SearchListMapModelController::displayProgressViewStarting()
{
    SearchProgressLook::apply(1, m_progressImgV, m_progressTipLabel, {m_progressRefreshBtn, m_progressIndicateBtn});
    hideProgressView(false);
}

void SearchListMapModelController::displayProgressViewSuccess()
{
    SearchProgressLook::apply(2, m_progressImgV, m_progressTipLabel, {m_progressRefreshBtn, m_progressIndicateBtn});
}

void SearchListMapModelController::displayProgressViewFailure()
{
    SearchProgressLook::apply(3, m_progressImgV, m_progressTipLabel, {m_progressRefreshBtn, m_progressIndicateBtn});
}

void SearchListMapModelController::displayProgressViewFinish()
{
    SearchProgressLook::apply(5, m_progressImgV, m_progressTipLabel, {m_progressRefreshBtn, m_progressIndicateBtn});
    hideProgressView(true);
}

void SearchListMapModelController::hideProgressView(bool hidden)
{
    if (!m_progressContainerView)
        return;
    // The table of places is for the nominal view, so the extra height is added. With extra 64 on
    // the smaller screen the view is 480 high: shown, the panel goes to 372, and hidden to 542,
    // below the foot.
    const qreal y = m_extraHeight + (isTallScreen() ? (hidden ? 566 : 396) : (hidden ? 478 : 308));
    m_progressContainerView->raise();
    // Only y changes; x is read back from the panel so that it slides straight up or down.
    AnimationExt::moveTo(
        m_progressContainerView, QPointF(ViewExt::x(m_progressContainerView), y), kProgressSlideSeconds);
}
