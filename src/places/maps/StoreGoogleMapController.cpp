/*
 * Shows a store on the map and leads to the route screen from a start the user chooses. On
 * appearing, the controller shows the model's point or first has the model load it, with the
 * answer arriving in respondFromRequestCode(). The button runs Btn() and showAl(), which put a
 * text field into an alert; confirming it either geocodes the typed start or takes the user's
 * position. Both ways meet in didGeocodeAddressSuccess(), which fills a MapviewRoutesView and
 * pushes it. The veil raised by start() has to be stopped on every way out.
 */
#include "places/maps/StoreGoogleMapController.h"

#include "core/model/MVTResult.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "places/maps/MapTableView.h"
#include "places/maps/MapviewRoutesView.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/models/MapUserLocation.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QRegularExpression>

const QString StoreGoogleMapController::kIndicatorText = QStringLiteral("正在查询路线，请稍候...");

namespace
{
const double kStoreGoogleMapControllerStoreSpan = 0.01;
const int kButtonHeight = 35;
const int kFieldHeight = 30;
const int kFieldGap = 8;
} // namespace

StoreGoogleMapController::StoreGoogleMapController(QObject* parent)
    : StoreMapScreen(parent)
{
}

StoreGoogleMapController::~StoreGoogleMapController()
{
    // The map and the alert may still exist at this point and must not call back into a destroyed
    // delegate.
    if (m_map)
        m_map->setDelegate(nullptr);
    if (m_showAlert)
        m_showAlert->setDelegate(nullptr);
}

void StoreGoogleMapController::setQueryString(const QString& address, const QString& storeName)
{
    // The record made here is what viewWillAppear() looks for; without one it reports an error
    // instead of loading.
    StoreMapModel* record = ensureModel();
    setTitle(storeName);
    record->setTitle(storeName);
    record->setQuery(address);
    // Named in the route alert until the geocoder gives its own address.
    record->setSubtitle(address);
}

void StoreGoogleMapController::viewDidLoad()
{
    ViewControllerExt::navBackButton(this);
    ViewControllerExt::setTitle(this, title().isEmpty() ? QStringLiteral("门店地址") : title());
    QWidget* page = view();
    m_map = new MapView(page);
    m_map->setGeometry(page->rect());
    m_map->setDelegate(this);
    m_map->show();

    auto* button = new UIButton(page);
    // Only a first frame: layoutPage() at the end of this method replaces it. The button is
    // created after the map so that it lies above it.
    button->setGeometry(0, MapTableView::isTallPhone() ? 469 : 382, 320, kButtonHeight);
    button->setBackgroundImage(ImageLibrary::imageNamed(QStringLiteral("btn_filter_normal.png")), UIControlStateNormal,
        UIEdgeInsets{5, 5, 5, 5});
    button->setTitle(QStringLiteral("怎么去?"), UIControlStateNormal);
    button->setTitleColor(QColor(51, 51, 51), UIControlStateNormal);
    button->addTarget(
        this, [this](UIControl*) { Btn(); }, UIControl::TouchUpInside);
    button->show();
    m_routeButton = button;

    m_map->setShowsUserLocation(true);
    m_map->userLocation()->setTitle(QStringLiteral("当前位置"));
    layoutPage();
}

void StoreGoogleMapController::layoutPage()
{
    QWidget* page = view();
    if (m_map)
        m_map->setGeometry(page->rect());
    // Along the bottom of the page, whatever its height.
    if (m_routeButton)
        m_routeButton->setGeometry(0, page->height() - kButtonHeight, page->width(), kButtonHeight);
}

void StoreGoogleMapController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (!model()) {
        queryError();
        return;
    }
    // Runs at each appearance, but a store that is already located is shown without another load,
    // for example on return from the route screen.
    if (!model()->success()) {
        model()->load();
        return;
    }
    showRegionAndAddAnnotation();
}

void StoreGoogleMapController::respondFromRequestCode(int, int resultCode, MVTModel*)
{
    // The request code is not looked at; any result other than Success is reported as an error.
    if (resultCode == MVTResult::Success)
        showRegionAndAddAnnotation();
    else
        queryError();
}

void StoreGoogleMapController::showRegionAndAddAnnotation()
{
    showStoreOn(m_map, kStoreGoogleMapControllerStoreSpan);
}

void StoreGoogleMapController::mapViewDidAddAnnotationViews(MapView* mapView, const QList<MapAnnotationView*>& views)
{
    for (MapAnnotationView* view : views) {
        // A view has to exist before its annotation can be selected, hence the selection here and
        // not where the store is added. Comparing with the model leaves out other annotations,
        // such as the user's position.
        if (model() && view->annotation() == model())
            mapView->selectAnnotation(model(), false);
    }
}

void StoreGoogleMapController::Btn()
{
    if (!model())
        return;
    // The cancel button has index 0 and the confirming one index 1, which
    // alertViewClickedButtonAtIndex() relies on.
    m_showAlert = new UIAlertView(QStringLiteral("查看路线"), QStringLiteral("终点：%1").arg(model()->subtitle()), this,
        QStringLiteral("取消"), {QStringLiteral("好")});
    showAl();
}

void StoreGoogleMapController::showAl()
{
    UIAlertView* alert = m_showAlert;
    if (!alert)
        return;
    // Shown first, because the box and the buttons are measured and moved below.
    alert->show();
    QWidget* box = alert->contentView();
    // The field goes between the message and the buttons, which move down to make room.
    int buttonsTop = box->height();
    // Finds the top of the highest button. With a box 120 high and buttons at 80, the field goes
    // to 80, the buttons move to 118 and the box grows to 158. Without buttons the field goes to
    // the old bottom edge.
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        if (UIControl* button = alert->buttonAtIndex(i))
            buttonsTop = std::min(buttonsTop, button->y());
    }
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        if (UIControl* button = alert->buttonAtIndex(i))
            button->move(button->x(), button->y() + kFieldHeight + kFieldGap);
    }
    auto* field = new UITextField(box);
    field->setGeometry((box->width() - 260) / 2, buttonsTop, 260, kFieldHeight);
    QFont font(QStringLiteral("Helvetica Neue"));
    font.setPixelSize(15);
    field->setFont(font);
    field->setPlaceholder(QStringLiteral("请输入起始位置,默认当前位置"));
    field->setBorderStyle(UITextField::BorderStyleNone);
    ViewExt::setBackgroundColor(field, Qt::white);
    field->setTextInset(6);
    field->setTextColor(Qt::black);
    field->setClearButtonWhileEditing(true);
    field->show();
    m_startTextField = field;
    box->resize(box->width(), box->height() + kFieldHeight + kFieldGap);
    // The box grew only downwards, so it is centred in the alert again.
    box->move((alert->width() - box->width()) / 2, (alert->height() - box->height()) / 2);
}

void StoreGoogleMapController::start()
{
    // Index 0 is one the click handler ignores, so the dismissal cannot start a second search even
    // if it is reported there.
    if (m_showAlert)
        m_showAlert->dismissWithClickedButtonIndex(0, true);
    IndicatorView::startSharedInView(view(), kIndicatorText);
}

void StoreGoogleMapController::alertViewClickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    // Read before start(), which dismisses the alert that holds the field.
    const QString text = m_startTextField ? m_startTextField->text() : QString();
    start();
    if (text.isEmpty()) {
        // Null stands for the user's own position. Only an entirely empty field gets here; one
        // holding just spaces goes to the geocoder.
        didGeocodeAddressSuccess(nullptr);
        return;
    }
    // Drops an earlier lookup together with its callbacks, so a late answer to an old text cannot
    // open a route.
    delete m_location;
    m_location = new MVTLocation(this);
    m_location->setTarget(this);
    m_location->setDidGeocodeAddressSuccess([this](const QVariantMap& info) { didGeocodeAddressSuccess(&info); });
    m_location->setDidGeocodeAddressFailure([this](const QString& error) { didGeocodeAddressFailure(error); });
    m_location->geocode(text);
}

void StoreGoogleMapController::didGeocodeAddressSuccess(const QVariantMap* locationInfo)
{
    double latitude = 0;
    double longitude = 0;
    if (locationInfo) {
        // A typed start is reduced to single precision, while the user's position below is passed
        // on unchanged.
        latitude = MapCoordinate::toSinglePrecision(locationInfo->value(MVTLocation::kLat).toDouble());
        longitude = MapCoordinate::toSinglePrecision(locationInfo->value(MVTLocation::kLog).toDouble());
    } else {
        // An empty field means the user's position; without a fix there is none to start from.
        MapUserLocation* user = m_map ? m_map->userLocation() : nullptr;
        if (!user || !user->hasLocation()) {
            // This way out pushes no screen, so the veil from start() has to be lifted before the
            // message.
            IndicatorView::stopShared();
            ViewControllerExt::alertTitle(this, QString(), QStringLiteral("请输入您的位置"));
            return;
        }
        latitude = user->coordinate().latitude;
        longitude = user->coordinate().longitude;
    }
    auto* routes = new MapviewRoutesView;
    routes->setUserLatitude(latitude);
    routes->setUserLongitude(longitude);
    // The model is used without a check: the alert that leads here is opened by Btn() only when
    // there is one.
    routes->setRetLatitude(model()->coordinate().latitude);
    routes->setRetLongitude(model()->coordinate().longitude);
    routes->setRetTitle(model()->title());
    routes->setRetQuery(model()->query());
    // When the store was not located this is false, and the route screen asks by the address from
    // setRetQuery() instead of the coordinates.
    routes->setRetCoordinateKnown(model()->success());
    if (m_map)
        m_map->setShowsUserLocation(false);
    // Stopped before the push, because the new screen raises the same shared veil when it loads
    // and a later stop could take that one away.
    IndicatorView::stopShared();
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(routes, true);
    else
        delete routes;
}

void StoreGoogleMapController::didGeocodeAddressFailure(const QString& error)
{
    IndicatorView::stopShared();
    // The location service passes the service's status ("ZERO_RESULTS") when the reply held
    // no point, and the transfer's error text when no reply came.
    static const QRegularExpression kStatus(QStringLiteral("^[A-Z_]+$"));
    // "ZERO_RESULTS" matches and means the start was not found. A text with small letters or
    // spaces does not match, nor does an empty one, and these get the network message.
    if (kStatus.match(error).hasMatch()) {
        ViewControllerExt::alertTitle(this, QString(), QStringLiteral("未能找到起点位置"));
        return;
    }
    ViewControllerExt::alertTitle(this, QStringLiteral("查询失败"), QStringLiteral("请检查网络是否可用"));
}
