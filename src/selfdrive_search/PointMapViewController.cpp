/*
 * Shows a list of stores as map pins and table rows, and passes the chosen one to the caller's
 * selector before popping itself. Each appearance rebuilds the pins, fits the map, stops the
 * loading overlay and then reloads the table. A store's index in the list ties everything
 * together: it is the pin's tag, the pin's place in the pin array, the table row and the tag of
 * both kinds of choose button. The list must therefore not change without a refresh. The current
 * store and pin are working variables that several methods overwrite.
 */
#include "selfdrive_search/PointMapViewController.h"

#include "core/booking/PiontMapCell.h"
#include "core/foundation/DeviceExt.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapCalloutView.h"
#include "platform/ui/AnimationExt.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewTransition.h"
#include "selfdrive_search/PinViewMaker.h"
#include "selfdrive_search/PointMapInterfaceFile.h"
#include "selfdrive_search/SearchListMapModelController.h"

const QString PointMapViewController::kNibName = QStringLiteral("PointMapViewController");
const QString PointMapViewController::kCellIdentifier = QStringLiteral("cell");
const QString PointMapViewController::kIndicatorText = QStringLiteral("正在加载，请稍候...");

namespace
{
// The list panel's two places, expanded and collapsed, on each screen.
struct PanelPlaces {
    // Both values are the panel's y in its parent; folding leaves x alone.
    qreal expanded;
    qreal collapsed;
};
} // namespace

PointMapViewController::PointMapViewController(QObject* parent)
    : UIViewController(kNibName, parent)
{
    // The base constructor has already taken the name, but the builder behind it exists only from
    // here on, so the view must load later than this.
    PointMapInterfaceFile::registerNib();
}

PointMapViewController::~PointMapViewController()
{
    // The overlay runs until the first fitting; a picker gone before it stops it too.
    IndicatorView::stopShared();
    // The map sits in the view and can outlive this destructor body, so it must stop calling a
    // delegate that is going away.
    if (m_mapView)
        m_mapView->setDelegate(nullptr);
}

bool PointMapViewController::isTallScreen()
{
    // Exact match on the 4-inch screen's pixels; every other size gets the short layout.
    return DeviceExt::resolution() == QSizeF(640, 1136);
}

void PointMapViewController::viewDidLoad()
{
    // The title is set only here, so isRet must be set before the view loads.
    ViewControllerExt::setTitle(this, m_isRet ? QStringLiteral("取车门店") : QStringLiteral("还车门店"));
    ViewControllerExt::navBackButton(this);
    IndicatorView::startSharedInView(view(), kIndicatorText);
    m_mapView = new MapView(view());
    if (isTallScreen()) {
        ViewExt::setFrame(m_mapView, QRectF(0, 0, 320, 503));
        if (m_quoInfosView)
            ViewExt::setFrame(m_quoInfosView, QRectF(10, 350, 300, 260));
    } else {
        ViewExt::setFrame(m_mapView, QRectF(0, 0, 320, 415));
    }
    // Set before any pin is added, because the delegate supplies the pins' views.
    m_mapView->setDelegate(this);
    // As the newest child the map would cover the panel and take its taps, so it goes to the
    // bottom of the stack.
    m_mapView->lower();
    m_mapView->show();
}

void PointMapViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    refreshMapView();
    showQuotationsView();
}

void PointMapViewController::checkedChange(UIControl* sender)
{
    // A missing sender becomes -1 and is dropped by the range check, like a tag left from a longer
    // list.
    const int row = sender ? ViewExt::tag(sender) : -1;
    if (row < 0 || row >= m_allCoordinateArr.size())
        return;
    // The caller's own record, which it compares with what it holds.
    m_store = m_allCoordinateArr.at(row);
    // The caller's action may change or even release this screen, so all that is needed during and
    // after it is copied to locals first.
    const ChooseSelector choose = m_didChooseStoreSelector;
    const std::shared_ptr<ShopInfo> chosen = m_store;
    UINavigationController* navigation = navigationController();
    // The target is never called; it only shows that the caller is still alive. Once it is gone,
    // or if it was never set, the selector is skipped but the picker still closes.
    if (m_target && choose)
        choose(chosen);
    if (navigation)
        navigation->popViewControllerAnimated(true);
}

void PointMapViewController::refreshMapView()
{
    // The map must let go of the pins before initAnnotation deletes them, or it would keep
    // dangling pointers.
    if (m_mapView)
        m_mapView->removeAnnotations(m_mapView->annotations());
    initAnnotation(m_allCoordinateArr);
}

void PointMapViewController::initAnnotation(const QList<std::shared_ptr<ShopInfo>>& stores)
{
    qDeleteAll(m_pinArray);
    m_pinArray.clear();
    m_coordinateArray.clear();
    // Coordinates and pins are appended in list order, one per store, so an index means the same
    // store in all three lists. Entries must not be null. Afterwards the current store and pin are
    // the last ones.
    for (int i = 0; i < stores.size(); ++i) {
        m_store = stores.at(i);
        auto* pin = new PinCell(this);
        pin->setCoordinate(MapCoordinate{m_store->latitude(), m_store->longitude()});
        pin->setTag(i);
        pin->setTitle(m_store->name());
        pin->setSubtitle(m_store->address());
        m_pin = pin;
        m_pinArray.append(pin);
        if (m_mapView)
            m_mapView->addAnnotation(pin);
        m_coordinateArray.append(pin->coordinate());
    }
    setLatitude(m_storeLatitude, m_storeLongitude);
}

void PointMapViewController::setLatitude(double, double)
{
    // Stopped before the fitting, so the overlay goes away even when there are no stores.
    IndicatorView::stopShared();
    // No stores: nothing to look at, so the map stays where it is.
    if (const auto asked = PinViewMaker::fitMap(m_mapView, m_coordinateArray, PinRegionFitting::storePicker()))
        m_askedRegion = asked;
}

void PointMapViewController::setSeletLatitude(double latitude, double longitude)
{
    if (!m_mapView)
        return;
    // The span is the full width of the region: a store at latitude 31.200 asks for 31.185 to
    // 31.215. The unfitted region is kept, and the map gets its own adjusted one.
    m_askedRegion = MapRegion{MapCoordinate{latitude, longitude}, kStoreSpan, kStoreSpan};
    m_mapView->setRegion(m_mapView->regionThatFits(*m_askedRegion), false);
    // The view is made when the map places the pin; the selection then shows its callout.
    m_mapView->layoutIfNeeded();
    // Selects the current pin without comparing it with the coordinates, so the caller must set
    // the pin first.
    if (m_pin)
        m_mapView->selectAnnotation(m_pin, true);
}

MapAnnotationView* PointMapViewController::mapViewViewForAnnotation(MapView*, MapAnnotation* annotation)
{
    auto* pin = dynamic_cast<PinCell*>(annotation);
    if (!pin)
        return nullptr;
    MapAnnotationView* view = PinViewMaker::newView(pin, true);
    PinViewMaker::setContent(view, pinAnnotationSubViewWithTitle(pin->title()));
    UIButton* choose = MapCalloutView::detailDisclosureButton();
    // The tag carries the store's index to checkedChange, which knows the sender and nothing else.
    ViewExt::setTag(choose, pin->tag());
    choose->addTarget(
        this, [this](UIControl* sender) { checkedChange(sender); }, UIControl::TouchUpInside);
    view->setRightCalloutAccessoryView(choose);
    return view;
}

QWidget* PointMapViewController::pinAnnotationSubViewWithTitle(const QString& title)
{
    const QSizeF size = PinViewMaker::measure(title);
    auto* content = new QWidget;
    // A title measuring 60 by 15 gives a 100 by 30 frame. The bubble runs from -2 to 62, short of
    // the right edge, so setContent has no need to widen the view.
    ViewExt::setFrame(content, QRectF(0, 0, size.width() + 40, size.height() + 15));
    // Lets taps fall through to the annotation view underneath.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* background = new UIImageView(ImageLibrary::imageNamed(QStringLiteral("icon_map_mark2.png")), content);
    ViewExt::setFrame(background, QRectF(-2, 3, size.width() + 4, 29));
    PinViewMaker::label(content, QRectF(0, 0, size.width(), 29), title, Qt::white);
    return content;
}

QPixmap PointMapViewController::agglutinateImage(const QSizeF& size, int pinType)
{
    return PinViewMaker::agglutinateImage(size, pinType);
}

void PointMapViewController::showQuotationsView()
{
    if (m_tvHeaderCountLbl)
        m_tvHeaderCountLbl->setText(QStringLiteral("共 %1 个门店").arg(m_allCoordinateArr.size()));
    if (m_tableView)
        m_tableView->reloadData();
    if (m_quoInfosView)
        ViewTransition::run(m_quoInfosView, obtainAnimationByType(QStringLiteral("fromLeft")), {});
}

UITransition PointMapViewController::obtainAnimationByType(const QString& type)
{
    return SearchListMapModelController::obtainAnimationByType(type);
}

void PointMapViewController::actionClose()
{
    if (!m_quoInfosView)
        return;
    const PanelPlaces places = isTallScreen() ? PanelPlaces{350, 470} : PanelPlaces{262, 380};
    // The position itself is the state; no flag is kept. On a short screen a panel at 262 is not
    // at 380, so it folds to 380, and the next tap brings it back to 262. Any y other than the
    // collapsed one counts as expanded, so these numbers must match the frames set at loading.
    const bool expand = ViewExt::y(m_quoInfosView) == places.collapsed;
    AnimationExt::moveTo(m_quoInfosView,
        QPointF(ViewExt::x(m_quoInfosView), expand ? places.expanded : places.collapsed), kPanelSeconds);
    if (m_closeBtn)
        m_closeBtn->setTitle(expand ? QStringLiteral("点击收起") : QStringLiteral("点击展开"), UIControlStateNormal);
    if (m_closeImg)
        m_closeImg->setImage(ImageLibrary::imageNamed(
            expand ? QStringLiteral("arrows_orange_down.png") : QStringLiteral("arrows_orange_up.png")));
}

bool PointMapViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return orientation == UIInterfaceOrientationPortrait;
}

int PointMapViewController::tableViewNumberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_allCoordinateArr.size());
}

double PointMapViewController::tableViewHeightForRowAtIndexPath(UITableView*, const IndexPath&)
{
    return kRowHeight;
}

UITableViewCell* PointMapViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, const IndexPath& indexPath)
{
    auto* cell = dynamic_cast<PiontMapCell*>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = new PiontMapCell(UITableViewCell::StyleDefault, kCellIdentifier);
        cell->setSelectionStyle(UITableViewCell::SelectionStyleGray);
    }
    // An index out of range gives null here instead of failing. This also makes the current store
    // the last row drawn, not one the user picked.
    m_store = m_allCoordinateArr.value(indexPath.row);
    if (!m_store)
        return cell;
    cell->addrLbl()->setText(m_store->address());
    cell->timeLbl()->setText(QStringLiteral("%1 - %2").arg(m_store->timeOpen(), m_store->timeClose()));
    cell->phoneLbl()->setText(m_store->phone());
    cell->nameLbl()->setText(m_store->name());
    UIButton* select = cell->seleBtn();
    // Renewed on every pass, since a reused cell still carries the tag of its former row.
    ViewExt::setTag(select, indexPath.row);
    // A reused row answers once.
    select->removeTarget(this, UIControl::TouchUpInside);
    select->addTarget(
        this, [this](UIControl* sender) { checkedChange(sender); }, UIControl::TouchUpInside);
    select->setHighlighted(false);
    return cell;
}

void PointMapViewController::tableViewDidSelectRowAtIndexPath(UITableView*, const IndexPath& indexPath)
{
    // The row shows where its store is; only its button chooses it.
    if (indexPath.row < 0 || indexPath.row >= m_pinArray.size())
        return;
    // Must come before the call below, which opens the callout of whatever pin is current.
    m_pin = m_pinArray.at(indexPath.row);
    setSeletLatitude(m_pin->coordinate().latitude, m_pin->coordinate().longitude);
}
