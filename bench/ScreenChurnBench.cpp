// Every screen that exists, opened and closed again and again in one process against the
// stand-in: resident memory after the first round and after the last must stay within 1%, and
// no object may be left behind (objects alive by class after the first round and after the
// last, counted through Qt's hooks for tools). The picture cache is bounded and fills as the
// result list shows other cars first in later rounds: what it takes is counted apart and
// reported with its bound.
// Screens of new flows join the table in screens().
//   screen_churn_bench [--rounds N] [--per-screen] [--only NAME] [--without-web-engine]
// --per-screen churns each screen alone and prints what RSS each round of it adds, to find
// the screen that grows. --without-web-engine leaves the engine unloaded and the screens that
// wait for a page out. The web engine keeps a little of every page it showed, inside its own
// library and threads, which no screen can give back; so a run of every screen also churns
// the others again in a process without the engine, holds that run to the goal, and reports
// the engine's growth as the difference.
#include "StandinEnvironment.h"
#include "TestSupport.h"

#include "account/ActiveViewController.h"
#include "account/AddUserCarMessageController.h"
#include "account/EditPasswordController.h"
#include "account/EditProfileController.h"
#include "account/InteractViewController.h"
#include "account/LoggingViewController.h"
#include "account/LoginForgetController.h"
#include "account/LoginViewController.h"
#include "account/MyMovantaController.h"
#include "account/MyMovantaV2Controller.h"
#include "account/OrderLoginGate.h"
#include "account/ResetPasswordController.h"
#include "account/UserCarMessageController.h"
#include "account/UserMessageController.h"
#include "account/UserProfileController.h"
#include "app/AppFlows.h"
#include "app/HomeViewController.h"
#include "chauffeur/AirportViewController.h"
#include "chauffeur/CityAirportController.h"
#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/DaijiaFilterViewController.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/DailyChauffeurListViewController.h"
#include "chauffeur/UnderAirportViewController.h"
#include "chauffeur/WeddingViewController.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/views/DaiJiaPriceCell.h"
#include "core/promotion/AdvertisingWebViewController.h"
#include "core/promotion/PromotionViewController.h"
#include "core/settings/AboutViewController.h"
#include "core/settings/PreferenceViewController.h"
#include "core/settings/UserGuideViewController.h"
#include "core/settings/WebViewController.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/MVTPayPopupView.h"
#include "orders/MyOrdersController.h"
#include "orders/OrderQueryController.h"
#include "orders/OrderStepView_header.h"
#include "orders/OrderWDetallsController.h"
#include "orders/Top1OrderDetallsController.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "overseas/CooperationCompanyViewController.h"
#include "overseas/CountryViewController.h"
#include "overseas/FiltersWViewController.h"
#include "overseas/GoToOtherCountryViewController.h"
#include "overseas/InquireOViewController.h"
#include "overseas/OrderWStepView4.h"
#include "overseas/OrderWViewController.h"
#include "overseas/SearchListWViewController.h"
#include "overseas/models/OrderWDetails.h"
#include "places/CalendarViewController.h"
#include "places/CityInLandViewController.h"
#include "places/RegionViewController.h"
#include "places/maps/StoreGoogleMapController.h"
#include "places/maps/StoreMapController.h"
#include "places/models/RegionType.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapView.h"
#include "platform/net/IdleClosingAccessManager.h"
#include "platform/net/NetworkAccess.h"
#include "platform/ui/SidePanelController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_booking/AvisOrderController.h"
#include "selfdrive_booking/Top1OrderController.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_booking/VelmoraOrder_InputEntry.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/FilterViewController.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/PointMapViewController.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListMapModelController.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/detail/OrderDetail_StoreItem.h"
#include "selfdrive_search/models/OrderDetails.h"
#include "selfdrive_search/models/PinCell.h"
#include "selfdrive_search/models/SelfDriveInfo.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"
#include "selfdrive_search/models/SelfDriveRequestParam.h"
#include "selfdrive_search/models/ShopInfo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_set>

#include <malloc.h>
#include <unistd.h>

// Qt's hooks for tools that follow every object: called as each QObject is made and goes.
extern quintptr Q_DECL_IMPORT qtHookData[];

namespace
{
// The indexes of Qt's hook table (stable for tools since Qt 5.4).
constexpr int kAddQObjectHook = 3;
constexpr int kRemoveQObjectHook = 4;
constexpr int kScreenChurnBenchWaitMs = 30000;

// Every QObject alive. Objects are made and go on other threads too, and some go while the
// process exits, so the set and its lock are never destroyed.
std::mutex& liveLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::unordered_set<QObject*>& live()
{
    static auto* objects = new std::unordered_set<QObject*>;
    return *objects;
}

void objectAdded(QObject* object)
{
    std::lock_guard<std::mutex> locked(liveLock());
    live().insert(object);
}

void objectRemoved(QObject* object)
{
    std::lock_guard<std::mutex> locked(liveLock());
    live().erase(object);
}

// The objects alive by class. Qt's thread pools start and retire worker threads (and their
// event dispatchers) as they see fit; those are not the screens' to keep or free.
QMap<QString, int> census()
{
    std::lock_guard<std::mutex> locked(liveLock());
    QMap<QString, int> counts;
    for (QObject* object : live()) {
        if (!object->inherits("QThread") && !object->inherits("QAbstractEventDispatcher"))
            ++counts[QString::fromLatin1(object->metaObject()->className())];
    }
    return counts;
}

int total(const QMap<QString, int>& counts)
{
    int sum = 0;
    for (int count : counts)
        sum += count;
    return sum;
}

// What the allocator has handed out and not got back: unlike RSS it does not move with pages
// the allocator keeps or returns, so a screen's leftovers show to the kilobyte.
double heapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double pictureCacheMb()
{
    return static_cast<double>(WebImageCache::sharedCache()->memoryBytes()) / (1024.0 * 1024.0);
}

double residentMb()
{
    // Measured as after a user's pause: the connections the app closes itself when idle are
    // closed, and freed memory the allocator still holds is given back, so that what remains
    // is what the screens keep.
    NetworkAccess::manager()->closeIdleConnections();
    // Closed connections hand their buffers back on the network thread.
    TestSupport::spin(50);
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch rss
        = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+) kB")).match(QString::fromLatin1(status.readAll()));
    return rss.captured(1).toDouble() / 1024.0;
}

// The app's window and stack, as the app builds them, and the ways to wait on them.
struct Shell {
    UIWindow window;
    UINavigationController* navigation = nullptr;
    SidePanelController* container = nullptr;
    QString standin;

    // Pushes the screen, waits until it is ready, pops it and lets it go.
    bool openAndClose(UIViewController* screen, const std::function<bool()>& ready = {})
    {
        navigation->pushViewController(screen, false);
        const bool shown = TestSupport::waitUntil([&] { return !ready || ready(); }, kScreenChurnBenchWaitMs);
        // Drawn at least once, as a user would see it.
        window.repaint();
        navigation->popViewControllerAnimated(false);
        settle();
        return shown;
    }
    static void settle()
    {
        TestSupport::spin(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestSupport::spin(20);
    }
};

// The stand-in's cars of Los Angeles airport a month ahead, returned downtown.
SearchListWViewController* overseasCarList()
{
    auto* list = new SearchListWViewController;
    const Region country(QStringLiteral("10158"), QStringLiteral("美国"));
    const Region city(QStringLiteral("101"), QStringLiteral("洛杉矶"));
    Region pickUp(QStringLiteral("1011"), QStringLiteral("洛杉矶机场"));
    Region giveBack(QStringLiteral("1012"), QStringLiteral("洛杉矶市区门店"));
    giveBack.setNameEn(QStringLiteral("Los Angeles Downtown"));
    list->setRentCountry(country);
    list->setRentRegion(city);
    list->setRentPiont(pickUp);
    list->setReturnCountry(country);
    list->setReturnRegion(city);
    list->setReturnPiont(giveBack);
    const QDate day = QDate::currentDate().addDays(30);
    list->setRentDate(day.toString(QStringLiteral("yyyy-MM-dd 10:00")));
    list->setReturnDate(day.addDays(3).toString(QStringLiteral("yyyy-MM-dd 10:00")));
    return list;
}

bool pageLoaded(const WebView* web)
{
    return web && !web->isLoading() && web->contentHeight() > 0;
}

// The alerts an answer left, each sent away with its first button.
void closeAlerts()
{
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->tapButtonAtIndex(0);
}

bool overlayGone()
{
    return !IndicatorView::sharedIndicatorView()->isStarting();
}

// Shanghai's cars a month ahead.
SearchListViewController* shanghaiList()
{
    auto* list = new SearchListViewController;
    const Region shanghai(QStringLiteral("345"), QStringLiteral("上海"));
    list->setRentCity(shanghai);
    list->setReturnCity(shanghai);
    const QDate day = QDate::currentDate().addDays(30);
    list->setRentDate(day.toString(QStringLiteral("yyyy-MM-dd")));
    list->setReturnDate(day.addDays(2).toString(QStringLiteral("yyyy-MM-dd")));
    list->setRentTime(QStringLiteral("10:00"));
    list->setReturnTime(QStringLiteral("10:00"));
    return list;
}

// The list's first page and its fresh prices, the prompt to take them answered.
bool listLoaded(SearchListViewController* list)
{
    if (UIAlertView* prompt = UIAlertView::topAlert())
        prompt->tapButtonAtIndex(prompt->numberOfButtons() > 1 ? 1 : 0);
    return list->listStatue() == SearchListViewController::ListLoadSuccess
        && list->searchStatue() == SearchListViewController::SearchFinish && !list->allSelfDriveCar().isEmpty();
}

template <class T> T* waitForTop(Shell& shell)
{
    T* found = nullptr;
    TestSupport::waitUntil([&] { return (found = dynamic_cast<T*>(shell.navigation->topViewController())) != nullptr; },
        kScreenChurnBenchWaitMs);
    return found;
}

// Pops whatever lies above the screen.
void backTo(Shell& shell, UIViewController* screen)
{
    while (shell.navigation->topViewController() != screen)
        shell.navigation->popViewControllerAnimated(false);
    Shell::settle();
}

// From a loaded list: a platform quote's order form, gone on without an account, its sections
// built, then closed; the customer view leaves the shared cache with the form.
bool platformOrderForm(Shell& shell, SearchListViewController* list)
{
    if (!TestSupport::waitUntil([list] { return listLoaded(list); }, kScreenChurnBenchWaitMs))
        return false;
    std::shared_ptr<SelfDriveQuotationInfo> platform;
    for (const auto& car : list->allSelfDriveCar()) {
        for (int i = 0; i < car->quotationInfoCount() && !platform; ++i) {
            if (car->quotationInfoAtIndex(i)->companyID() == 15)
                platform = car->quotationInfoAtIndex(i);
        }
    }
    if (!platform)
        return false;
    auto* form = new VelmoraOrderController(std::make_shared<OrderDetails>(list->requestParam(), platform));
    shell.navigation->pushViewController(form, false);
    if (!form->orderLoginView())
        return false;
    form->onClickScheduled();
    if (!TestSupport::waitUntil([form] { return form->didSubviewsLoaded() && overlayGone(); }, kScreenChurnBenchWaitMs))
        return false;
    closeAlerts();
    shell.window.repaint();
    backTo(shell, list);
    Shell::settle();
    return !MVTBuffer::sharedBuffer()->objectForKey(VelmoraOrder_InputEntry::bufferKey()).isValid();
}

// From a loaded list: the filter screen, a car's quotes, a quote's detail and the result map,
// each opened and closed again.
// The chauffeur quote list of a pick-up at 上海浦东国际机场 to 宝山区.
DaiJiaSearchListViewController* pudongPickUpList()
{
    auto* list = new DaiJiaSearchListViewController;
    list->daijiaTyId = QStringLiteral("6");
    list->daijiaDate = QStringLiteral("2030-05-06 09:30");
    list->isRentCityId = 310100;
    list->isRentCityAirId = 3;
    list->isRetunCityId = 310100;
    list->isRetunCityPointId = 310113;
    list->daiJiaCity = QStringLiteral("上海");
    list->daiJiaCityAir = QStringLiteral("上海浦东国际机场");
    list->daiJiaCityPointName = QStringLiteral("宝山区");
    return list;
}

// The quotes of the list's first car, once the list has loaded; null otherwise.
DaijiaPriceViewController* firstCarQuotes(Shell& shell, DaiJiaSearchListViewController* list)
{
    if (!TestSupport::waitUntil([list] { return !list->allDaijiaDriveCar().isEmpty(); }, kScreenChurnBenchWaitMs))
        return nullptr;
    list->tableViewDidSelectRowAtIndexPath(list->tableView(), {0, 0});
    return waitForTop<DaijiaPriceViewController>(shell);
}

// The list's first quote booked on the order form, going on without an account until the
// form's body stands.
bool chauffeurOrderForm(Shell& shell, DaiJiaSearchListViewController* list)
{
    auto* quotes = firstCarQuotes(shell, list);
    if (!quotes)
        return false;
    quotes->tableView()->scrollToRowAtIndexPath({0, 0}, UITableView::ScrollPositionTop, false);
    auto* cell = qobject_cast<DaiJiaPriceCell*>(quotes->tableView()->cellForRowAtIndexPath({0, 0}));
    if (!cell)
        return false;
    quotes->didPriceCellBooked(cell);
    auto* form = waitForTop<DaiJiaFillInformationViewController>(shell);
    if (!form)
        return false;
    if (!form->loginGate()->isLoggine())
        form->loginGate()->onClickScheduled();
    const bool built = TestSupport::waitUntil([form] { return form->hasBody(); }, kScreenChurnBenchWaitMs);
    shell.window.repaint();
    backTo(shell, list);
    return built;
}

bool alongTheList(Shell& shell, SearchListViewController* list)
{
    if (!TestSupport::waitUntil([list] { return listLoaded(list); }, kScreenChurnBenchWaitMs))
        return false;
    list->go2FilterView();
    auto* filters = waitForTop<FilterViewController>(shell);
    if (!filters || !TestSupport::waitUntil([filters] { return filters->model() && filters->model()->success(); }))
        return false;
    shell.window.repaint();
    backTo(shell, list);

    const std::shared_ptr<SelfDriveInfo> car = list->allSelfDriveCar().first();
    auto* quotes = new PriceViewController;
    quotes->setSelfDriveInfo(car);
    quotes->setRequestParam(list->requestParam());
    shell.navigation->pushViewController(quotes, false);
    Shell::settle();
    shell.window.repaint();
    auto* detail = new OrderDetailController;
    detail->setQuotationInfo(car->priorityQuotationInfo());
    detail->setRequestParam(list->requestParam());
    shell.navigation->pushViewController(detail, false);
    if (!TestSupport::waitUntil(
            [detail] { return !detail->sections().isEmpty() && overlayGone(); }, kScreenChurnBenchWaitMs))
        return false;
    shell.window.repaint();
    auto* storeRow = detail->view()->findChild<OrderDetail_StoreItem*>();
    if (!storeRow)
        return false;
    storeRow->onClick();
    if (!waitForTop<StoreMapController>(shell))
        return false;
    shell.window.repaint();
    backTo(shell, detail);
    // The store picker over the quote's stores, its list folded away and back.
    auto* picker = new PointMapViewController;
    picker->setAllCoordinateArr(car->priorityQuotationInfo()->rentShops());
    shell.navigation->pushViewController(picker, false);
    Shell::settle();
    shell.window.repaint();
    picker->actionClose();
    picker->actionClose();
    shell.window.repaint();
    backTo(shell, detail);
    detail->viewCarSeriesPictures();
    if (!waitForTop<CarPicListViewController>(shell))
        return false;
    Shell::settle();
    shell.window.repaint();
    backTo(shell, list);

    list->changeMapModel();
    auto* map = waitForTop<SearchListMapModelController>(shell);
    if (!map || !TestSupport::waitUntil([map] { return !map->pinArray().isEmpty(); }, kScreenChurnBenchWaitMs))
        return false;
    shell.window.repaint();
    // The radius menu, and a shop's quotations in their panel.
    map->fanweiBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    for (UIButton* radius : map->fanweiView()->findChildren<UIButton*>()) {
        if (radius->currentTitle() == QStringLiteral("全部"))
            radius->sendActionsForControlEvents(UIControl::TouchUpInside);
    }
    PinCell* shop = map->pinArray().first();
    map->mapView()->setRegion(MapRegion{shop->coordinate(), 0.02, 0.02}, false);
    map->mapView()->layoutIfNeeded();
    if (MapAnnotationView* bubble = map->mapView()->viewForAnnotation(shop))
        QTest::mouseClick(bubble, Qt::LeftButton, {}, QPoint(5, 10));
    Shell::settle();
    shell.window.repaint();
    backTo(shell, list);
    return true;
}

// Once the order's page is there: its pay popup up and down again.
bool payPopupUpAndDown(OrderDetailsScreen* screen, QWidget* page)
{
    if (!page)
        return false;
    if (auto* header = page->findChild<OrderStepView_header*>())
        header->onPay();
    else if (auto* own = qobject_cast<OrderStepView_header*>(page))
        own->onPay();
    Shell::settle();
    MVTPayPopupView* popup = screen->mvPay();
    if (popup)
        popup->hide();
    Shell::settle();
    return popup != nullptr;
}

// A quote of the firm with one store, as its detail screen hands it to the order form.
std::shared_ptr<OrderDetails> channelQuote(int companyId)
{
    auto quote = std::make_shared<SelfDriveQuotationInfo>();
    quote->setCompanyID(companyId);
    quote->setSelfDriveID(QStringLiteral("F-10301-345"));
    quote->setCarID(10301);
    quote->addRentShop(std::make_shared<ShopInfo>(
        QStringLiteral("F"), QStringLiteral("101"), QStringLiteral("静安店"), 121.4537, 31.2283));
    auto details = std::make_shared<OrderDetails>(std::make_shared<SelfDriveRequestParam>(), quote);
    details->setDays(3);
    return details;
}

// An order form that checks its price at load: until it has an answer, whichever it is.
bool checkAnswered()
{
    const bool answered = TestSupport::waitUntil(overlayGone, kScreenChurnBenchWaitMs);
    closeAlerts();
    return answered;
}

struct Screen {
    const char* name;
    std::function<bool(Shell&)> openAndClose;
    bool waitsForAPage = false;
};

QList<Screen> screens()
{
    return {
        {"home",
            [](Shell& shell) {
                auto* home = new HomeViewController;
                return shell.openAndClose(home, [home] { return home->isLoadPic(); });
            }},
        {"side menu",
            [](Shell& shell) {
                auto* home = new HomeViewController;
                return shell.openAndClose(home, [&shell, home] {
                    home->launchMore();
                    const bool opened = shell.container->state() == SidePanelController::RightVisible;
                    TestSupport::spin(20);
                    home->launchMore();
                    return opened && shell.container->state() == SidePanelController::CenterVisible;
                });
            }},
        {"preferences", [](Shell& shell) { return shell.openAndClose(new PreferenceViewController); }},
        {"About", [](Shell& shell) { return shell.openAndClose(new AboutViewController); }},
        {"user guide", [](Shell& shell) { return shell.openAndClose(new UserGuideViewController); }},
        {"promotion rules",
            [](Shell& shell) {
                auto* rules = new PromotionViewController;
                rules->setIdentifier(1);
                return shell.openAndClose(rules, [rules] {
                    return !IndicatorView::sharedIndicatorView()->isStarting() && rules->txvContent()
                        && !rules->txvContent()->text().isEmpty();
                });
            }},
        {"web page",
            [](Shell& shell) {
                auto* page = new WebViewController;
                page->setStrUrl(shell.standin + QStringLiteral("/Interface/iOS/Notice.html"));
                return shell.openAndClose(page, [page] { return pageLoaded(page->webView()); });
            },
            true},
        {"advertising page",
            [](Shell& shell) {
                auto* page = new AdvertisingWebViewController;
                page->setStrUrl(shell.standin + QStringLiteral("/activity/ad/ad2.html"));
                page->setWebTitle(QStringLiteral("接机服务8折起"));
                return shell.openAndClose(page, [page] {
                    return pageLoaded(page->webView()) && !IndicatorView::sharedIndicatorView()->isStarting();
                });
            },
            true},
        {"account home", [](Shell& shell) { return shell.openAndClose(new MyMovantaV2Controller); }},
        {"sign-in", [](Shell& shell) { return shell.openAndClose(new LoginViewController); }},
        {"registration",
            [](Shell& shell) {
                auto* registration = new LoginViewController;
                registration->setJustRegister(true);
                return shell.openAndClose(registration);
            }},
        {"SMS activation",
            [](Shell& shell) {
                auto* activation = new ActiveViewController;
                activation->setPhone(QStringLiteral("13912345678"));
                return shell.openAndClose(activation, [activation] { return activation->timer() != nullptr; });
            }},
        {"forgotten password", [](Shell& shell) { return shell.openAndClose(new LoginForgetController); }},
        {"password reset",
            [](Shell& shell) {
                auto* reset = new ResetPasswordController;
                reset->setPhone(QStringLiteral("13912345678"));
                return shell.openAndClose(reset, [reset] { return reset->timer() != nullptr; });
            }},
        {"account menu", [](Shell& shell) { return shell.openAndClose(new UserMessageController); }},
        {"password change", [](Shell& shell) { return shell.openAndClose(new EditPasswordController); }},
        {"saved drivers",
            [](Shell& shell) {
                auto* drivers = new UserCarMessageController;
                drivers->setIsFromMyMovanta(true);
                return shell.openAndClose(drivers, [] { return !IndicatorView::sharedIndicatorView()->isStarting(); });
            }},
        {"driver editor", [](Shell& shell) { return shell.openAndClose(new AddUserCarMessageController); }},
        {"profile",
            [](Shell& shell) {
                return shell.openAndClose(
                    new UserProfileController, [] { return !IndicatorView::sharedIndicatorView()->isStarting(); });
            }},
        {"profile editor", [](Shell& shell) { return shell.openAndClose(new EditProfileController); }},
        {"older account home", [](Shell& shell) { return shell.openAndClose(new MyMovantaController); }},
        {"older sign-in", [](Shell& shell) { return shell.openAndClose(new LoggingViewController); }},
        {"feedback conversation",
            [](Shell& shell) {
                auto* feedback = new InteractViewController;
                return shell.openAndClose(feedback, [feedback] {
                    const IndicatorView* overlay = ViewControllerExt::existingIndicatorView(feedback);
                    return overlay && !overlay->isStarting();
                });
            }},
        {"overseas inquiry", [](Shell& shell) { return shell.openAndClose(new InquireOViewController); }},
        {"overseas country picker",
            [](Shell& shell) {
                return shell.openAndClose(new CountryViewController(RegionTypePickupCountry, {}, {}, {}),
                    [] { return !IndicatorView::sharedIndicatorView()->isStarting(); });
            }},
        {"overseas car list",
            [](Shell& shell) {
                SearchListWViewController* list = overseasCarList();
                return shell.openAndClose(list, [list] { return !list->workData().isEmpty(); });
            }},
        {"overseas filters", [](Shell& shell) { return shell.openAndClose(new FiltersWViewController); }},
        {"chauffeur filters",
            [](Shell& shell) {
                auto* filters = new DaijiaFilterViewController;
                filters->setIsDaiJia(QStringLiteral("6"));
                return shell.openAndClose(filters, [] { return !IndicatorView::sharedIndicatorView()->isStarting(); });
            }},
        {"overseas partners",
            [](Shell& shell) {
                auto* partners = new CooperationCompanyViewController;
                return shell.openAndClose(partners, [partners] { return partners->request() == nullptr; });
            }},
        {"overseas booking", [](Shell& shell) { return shell.openAndClose(new OrderWViewController); }},
        {"further countries picker",
            [](Shell& shell) {
                auto* picker = new GoToOtherCountryViewController;
                picker->setCountryId(QStringLiteral("10158"));
                return shell.openAndClose(picker, [picker] { return !picker->headGroup().isEmpty(); });
            }},
        {"domestic city picker",
            [](Shell& shell) {
                return shell.openAndClose(new CityInLandViewController(RegionTypePickupCity), overlayGone);
            }},
        {"district picker",
            [](Shell& shell) {
                return shell.openAndClose(
                    new CityInLandViewController(RegionTypeDistrict, QStringLiteral("4"), QStringLiteral("345")),
                    overlayGone);
            }},
        {"overseas country picker with a search",
            [](Shell& shell) {
                auto* picker = new RegionViewController(RegionTypePickupCountry, QString(), QString(), QString());
                return shell.openAndClose(picker, [picker] {
                    if (!overlayGone())
                        return false;
                    picker->searchBar()->setText(QStringLiteral("美"));
                    picker->searchBarTextDidChange(picker->searchBar(), QStringLiteral("美"));
                    return true;
                });
            }},
        {"calendar", [](Shell& shell) { return shell.openAndClose(new CalendarViewController(0, std::nullopt, 90)); }},
        {"self-drive inquiry", [](Shell& shell) { return shell.openAndClose(new InquireIViewController); }},
        {"chauffeur search forms",
            [](Shell& shell) {
                auto* wedding = new WeddingViewController;
                return shell.openAndClose(new AirportViewController(QStringLiteral("AirportViewController")))
                    && shell.openAndClose(new UnderAirportViewController)
                    && shell.openAndClose(new DailyChauffeurListViewController)
                    && shell.openAndClose(wedding, [wedding] {
                           wedding->go2SelectColor();
                           return TestSupport::waitUntil([wedding] { return wedding->sheetPicker()->isShowing(); });
                       });
            }},
        {"chauffeur quote list",
            [](Shell& shell) {
                // Left with its real-time search still running, as a user who does not wait.
                DaiJiaSearchListViewController* list = pudongPickUpList();
                return shell.openAndClose(list, [list] { return !list->allDaijiaDriveCar().isEmpty(); });
            }},
        {"chauffeur car quotes",
            [](Shell& shell) {
                // A car of the list, its quotes, and a booking that asks for discounts.
                DaiJiaSearchListViewController* list = pudongPickUpList();
                return shell.openAndClose(list, [&shell, list] {
                    auto* quotes = firstCarQuotes(shell, list);
                    if (!quotes)
                        return false;
                    shell.window.repaint();
                    const auto all = quotes->daijiaDriveInfo()->quotationInfos();
                    for (int section = 0; section < all.size(); ++section) {
                        quotes->tableView()->scrollToRowAtIndexPath(
                            {section, 0}, UITableView::ScrollPositionTop, false);
                        auto* cell
                            = qobject_cast<DaiJiaPriceCell*>(quotes->tableView()->cellForRowAtIndexPath({section, 0}));
                        if (cell && all.at(section)->sourceId() != 4) {
                            quotes->didPriceCellBooked(cell);
                            const bool booked = waitForTop<DaiJiaFillInformationViewController>(shell) != nullptr;
                            shell.window.repaint();
                            backTo(shell, list);
                            return booked;
                        }
                    }
                    return false;
                });
            }},
        {"chauffeur order form",
            [](Shell& shell) {
                DaiJiaSearchListViewController* list = pudongPickUpList();
                return shell.openAndClose(list, [&shell, list] { return chauffeurOrderForm(shell, list); });
            }},
        {"city airport picker",
            [](Shell& shell) {
                auto* picker = new CityAirportController(RegionTypeChauffeurCity, QStringLiteral("6"), QString());
                picker->setShouldUseSubTable(true);
                picker->setSubRegionType(RegionTypeAirport);
                picker->setSubCityTp(QStringLiteral("6"));
                picker->setSelectedRegionId(QStringLiteral("310100"));
                return shell.openAndClose(
                    picker, [picker] { return picker->subCity().has_value() && !picker->isSubTableLoading(); });
            }},
        {"result list and the screens it opens",
            [](Shell& shell) {
                SearchListViewController* list = shanghaiList();
                return shell.openAndClose(list, [&shell, list] { return alongTheList(shell, list); });
            }},
        {"platform order form",
            [](Shell& shell) {
                SearchListViewController* list = shanghaiList();
                return shell.openAndClose(list, [&shell, list] { return platformOrderForm(shell, list); });
            }},
        {"store map",
            [](Shell& shell) {
                auto* map = new StoreMapController;
                map->setQueryString(QStringLiteral("上海市静安区南京西路1266号"), QStringLiteral("静安店"),
                    QStringLiteral("121.4537"), QStringLiteral("31.2283"), QStringLiteral("上海"));
                return shell.openAndClose(map, [map] {
                    map->onClickDaoHan(nullptr);
                    TestSupport::spin(20);
                    map->onfujin();
                    TestSupport::spin(20);
                    map->clossView();
                    return true;
                });
            }},
        {"self-drive order details",
            [](Shell& shell) {
                auto* screen = new Top1OrderDetallsController;
                screen->setSn(QStringLiteral("131105100001"));
                return shell.openAndClose(screen, [screen] { return payPopupUpAndDown(screen, screen->stepView()); });
            }},
        {"chauffeur order details",
            [](Shell& shell) {
                auto* screen = new VadedoOrderDetailsViewController;
                screen->setSn(QStringLiteral("131110400007"));
                return shell.openAndClose(
                    screen, [screen] { return payPopupUpAndDown(screen, screen->aHeaderView()); });
            }},
        {"overseas order page",
            [](Shell& shell) {
                auto* screen = new OrderWDetallsController(QStringLiteral("W131105001"));
                return shell.openAndClose(screen, [screen] {
                    return screen->stepView() && pageLoaded(screen->stepView()->isWebView()) && overlayGone();
                });
            },
            true},
        {"overseas native order details",
            [](Shell& shell) {
                // No screen of the app shows them: a plain host builds the view once the details are in.
                auto* screen = new UIViewController;
                auto* details = new OrderWDetails(QStringLiteral("W131107003"), nullptr, nullptr, screen);
                details->loading();
                return shell.openAndClose(screen, [&shell, screen, details] {
                    if (!details->success())
                        return false;
                    auto* view = new OrderWStepView4(details, shell.navigation, screen->view());
                    view->generateSubViews();
                    view->show();
                    return true;
                });
            }},
        {"my orders",
            [](Shell& shell) {
                auto* screen = new MyOrdersController;
                return shell.openAndClose(screen, [&shell, screen] {
                    if (screen->loading() > 0)
                        return false;
                    closeAlerts();
                    // With no orders the look-up opens over the list.
                    while (shell.navigation->topViewController() != screen)
                        shell.navigation->popViewControllerAnimated(false);
                    return true;
                });
            }},
        {"order look-up",
            [](Shell& shell) {
                auto* screen = new OrderQueryController;
                return shell.openAndClose(screen, [screen] {
                    screen->orderView()->orderTextField()->setText(QStringLiteral("13900000000"));
                    screen->orderView()->queryBtnPressed();
                    const bool answered = TestSupport::waitUntil(overlayGone, kScreenChurnBenchWaitMs);
                    closeAlerts();
                    return answered;
                });
            }},
        {"Top1 order form", [](Shell& shell) { return shell.openAndClose(new Top1OrderController(channelQuote(12))); }},
        {"Avis order form",
            [](Shell& shell) { return shell.openAndClose(new AvisOrderController(channelQuote(16)), checkAnswered); }},
        {"system store map",
            [](Shell& shell) {
                auto* map = new StoreGoogleMapController;
                map->setQueryString(QStringLiteral("上海市静安区南京西路1266号"), QStringLiteral("静安店"));
                return shell.openAndClose(map);
            }},
    };
}
// The growth line every run prints last, for the run that starts another.
constexpr const char* kGrowthLine = "screen_churn_bench: growth";

// What a run grew by from its first round to its last, the picture cache apart, and whether
// it met its goals.
struct Growth {
    double percent = 0;
    double megabytes = 0;
    bool goalsMet = false;
};

// This benchmark again, without the web engine, over the same rounds: its growth, and its own
// table printed under this run's once it has ended.
std::optional<Growth> growthWithoutEngine(int rounds, const QString& only)
{
    std::printf("\n== the same rounds without the web engine\n");
    std::fflush(stdout);
    QProcess child;
    QStringList arguments{QStringLiteral("--without-web-engine"), QStringLiteral("--rounds"), QString::number(rounds)};
    if (!only.isEmpty())
        arguments << QStringLiteral("--only") << only;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    // The engine left out is warned of at every screen that would show a page.
    for (const QString& line : QString::fromUtf8(child.readAllStandardError()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.contains(QLatin1String("the web engine cannot be loaded")))
            std::fprintf(stderr, "%s\n", qPrintable(line));
    }
    std::optional<Growth> growth;
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String(kGrowthLine))) {
            const QStringList figures
                = line.mid(static_cast<qsizetype>(std::strlen(kGrowthLine))).split(' ', Qt::SkipEmptyParts);
            growth = Growth{figures.value(0).toDouble(), figures.value(1).toDouble(),
                child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0};
        } else if (!line.isEmpty()) {
            std::printf("  %s\n", qPrintable(line));
        }
    }
    if (!growth)
        std::fprintf(stderr, "screen_churn_bench: the run without the web engine ended without its growth\n");
    return growth;
}

// Each screen warmed by two rounds first, so that caches it fills once are not counted. An
// alert the screen leaves is answered, as the user would, or each round would count one more.
int churnEachAlone(Shell& shell, const QList<Screen>& all, int rounds)
{
    std::printf("%-40s %-10s %s\n", "screen", "RSS", "heap in use (kB added per round)");
    for (const Screen& screen : all) {
        for (int round = 0; round < 2; ++round) {
            screen.openAndClose(shell);
            closeAlerts();
        }
        const double before = residentMb();
        const double heapBefore = heapInUseMb();
        for (int round = 0; round < rounds; ++round) {
            const bool shown = screen.openAndClose(shell);
            closeAlerts();
            if (!shown) {
                std::fprintf(stderr, "screen_churn_bench: %s was not ready in %d s\n", screen.name,
                    kScreenChurnBenchWaitMs / 1000);
                return 2;
            }
        }
        const double resident = residentMb();
        std::printf("%-40s %-10.1f %.1f\n", screen.name, (resident - before) * 1024.0 / rounds,
            (heapInUseMb() - heapBefore) * 1024.0 / rounds);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qtHookData[kAddQObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[kRemoveQObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);

    // A home of its own, on the offscreen platform, as the tests run.
    QTemporaryDir home;
    for (const auto& [name, folder] : {std::pair{"HOME", ""}, std::pair{"XDG_DATA_HOME", "/.local/share"},
             std::pair{"XDG_CACHE_HOME", "/.cache"}, std::pair{"XDG_CONFIG_HOME", "/.config"}})
        qputenv(name, (home.path() + QLatin1String(folder)).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine's sandbox cannot run for root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("movanta"));
    QCoreApplication::setApplicationName(QStringLiteral("movanta"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens and closes every screen, round after round."));
    parser.addHelpOption();
    const QCommandLineOption roundsOption(
        QStringLiteral("rounds"), QStringLiteral("Rounds over every screen (default 50)."), QStringLiteral("N"), "50");
    parser.addOption(roundsOption);
    const QCommandLineOption perScreenOption(
        QStringLiteral("per-screen"), QStringLiteral("Churn each screen alone and print its growth per round."));
    parser.addOption(perScreenOption);
    const QCommandLineOption onlyOption(QStringLiteral("only"),
        QStringLiteral("Churn only the screens whose name holds NAME."), QStringLiteral("NAME"));
    parser.addOption(onlyOption);
    const QCommandLineOption withoutEngineOption(QStringLiteral("without-web-engine"),
        QStringLiteral("Leave the web engine unloaded and the screens that wait for a page out."));
    parser.addOption(withoutEngineOption);
    parser.process(application);
    const int rounds = std::max(2, parser.value(roundsOption).toInt());

    // The stand-in runs in a process of its own: what it keeps of every search, order and
    // request is the service's memory, not the app's.
    QProcess standin;
    standin.setProgram(QStringLiteral(MOVANTA_STANDIN_PROGRAM));
    standin.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
    standin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    standin.start();
    QString baseUrl;
    QString tlsBaseUrl;
    while ((baseUrl.isEmpty() || tlsBaseUrl.isEmpty()) && standin.waitForReadyRead(10000)) {
        while (standin.canReadLine()) {
            const QString line = QString::fromUtf8(standin.readLine()).trimmed();
            const QString prefix = QStringLiteral("listening on ");
            if (line.startsWith(prefix + QStringLiteral("https://")))
                tlsBaseUrl = line.mid(prefix.size());
            else if (line.startsWith(prefix + QStringLiteral("http://")))
                baseUrl = line.mid(prefix.size());
        }
    }
    if (baseUrl.isEmpty() || tlsBaseUrl.isEmpty()) {
        std::fprintf(stderr, "screen_churn_bench: the stand-in cannot listen\n");
        return 2;
    }
    // Its later lines (the SMS codes it sends) must not fill the pipe and stop it.
    QObject::connect(&standin, &QProcess::readyReadStandardOutput, [&standin] { standin.readAllStandardOutput(); });
    for (const auto& [name, value] : StandinEnvironment::variables(baseUrl, tlsBaseUrl))
        qputenv(name.toLatin1().constData(), value.toUtf8());
    if (parser.isSet(withoutEngineOption))
        qputenv("MOVANTA_WEB_ENGINEPLUGINDIR", (home.path() + QStringLiteral("/no-web-engine")).toUtf8());
    UIAnimationSettings::setAnimationsEnabled(false);
    AppFlows::registerAll();

    Shell shell;
    shell.standin = baseUrl;
    shell.navigation = new UINavigationController(new UIViewController);
    shell.container = new SidePanelController;
    shell.container->setCenterPanel(shell.navigation);
    shell.window.setRootViewController(shell.container);
    shell.window.makeKeyAndVisible();
    Shell::settle();

    QList<Screen> all = screens();
    if (parser.isSet(onlyOption)) {
        all.removeIf([only = parser.value(onlyOption)](
                         const Screen& screen) { return !QString::fromUtf8(screen.name).contains(only); });
    }
    if (parser.isSet(withoutEngineOption))
        all.removeIf([](const Screen& screen) { return screen.waitsForAPage; });
    const auto stopStandin = [&standin] {
        standin.terminate();
        standin.waitForFinished(5000);
    };
    if (parser.isSet(perScreenOption)) {
        const int status = churnEachAlone(shell, all, rounds);
        stopStandin();
        return status;
    }
    const int objectsAtStart = total(census());
    QMap<QString, int> afterFirst;
    double residentAfterFirst = 0;
    double cacheAfterFirst = 0;
    std::printf("screen_churn_bench: %d rounds over %lld screens\n", rounds, static_cast<long long>(all.size()));
    std::printf(
        "%-8s %-12s %-16s %-20s %s\n", "round", "RSS (MB)", "heap in use (MB)", "picture cache (MB)", "QObjects alive");
    for (int round = 1; round <= rounds; ++round) {
        for (const Screen& screen : all) {
            if (!screen.openAndClose(shell)) {
                std::fprintf(stderr, "screen_churn_bench: %s was not ready in %d s\n", screen.name,
                    kScreenChurnBenchWaitMs / 1000);
                return 2;
            }
        }
        if (round == 1) {
            afterFirst = census();
            residentAfterFirst = residentMb();
            cacheAfterFirst = pictureCacheMb();
        }
        if (round == 1 || round == 2 || round % 10 == 0 || round == rounds) {
            const double resident = residentMb(); // closes idle connections before the heap is read
            std::printf(
                "%-8d %-12.1f %-16.1f %-20.1f %d\n", round, resident, heapInUseMb(), pictureCacheMb(), total(census()));
        }
    }
    const double residentAfterLast = residentMb();
    const double cacheAfterLast = pictureCacheMb();
    const QMap<QString, int> afterLast = census();
    // What more there is of any class after the last round than after the first.
    QStringList leftBehind;
    for (auto it = afterLast.cbegin(); it != afterLast.cend(); ++it) {
        if (it.value() > afterFirst.value(it.key()))
            leftBehind.append(QStringLiteral("%1 +%2").arg(it.key()).arg(it.value() - afterFirst.value(it.key())));
    }
    const double rawGrowth = (residentAfterLast - residentAfterFirst) / residentAfterFirst * 100.0;
    const double cacheGrowth = cacheAfterLast - cacheAfterFirst;
    const double growth = (residentAfterLast - residentAfterFirst - cacheGrowth) / residentAfterFirst * 100.0;
    std::printf("\nQObjects alive (Qt's pooled worker threads aside): %d before the first round, %d after it, %d after "
                "the last\n",
        objectsAtStart, total(afterFirst), total(afterLast));
    const double cacheLimit = static_cast<double>(WebImageCache::sharedCache()->memoryLimitBytes()) / (1024.0 * 1024.0);
    std::printf("RSS %.1f MB after the first round, %.1f MB after the last: %+.2f%%; of it the picture cache took "
                "%+.1f MB (%.1f MB to %.1f MB, bounded at %.1f MB)\n",
        residentAfterFirst, residentAfterLast, rawGrowth, cacheGrowth, cacheAfterFirst, cacheAfterLast, cacheLimit);
    const double grownMb = residentAfterLast - residentAfterFirst - cacheGrowth;
    std::printf("%s %.4f %.4f\n", kGrowthLine, growth, grownMb);
    std::fflush(stdout);
    stopStandin();
    // Measured apart only where some screens wait for a page and others do not.
    const bool engineLoaded = !parser.isSet(withoutEngineOption)
        && std::any_of(all.cbegin(), all.cend(), [](const Screen& screen) { return screen.waitsForAPage; })
        && std::any_of(all.cbegin(), all.cend(), [](const Screen& screen) { return !screen.waitsForAPage; });
    double heldGrowth = growth;
    bool withoutEngineMet = true;
    if (engineLoaded) {
        const std::optional<Growth> withoutEngine = growthWithoutEngine(rounds, parser.value(onlyOption));
        if (!withoutEngine)
            return 2;
        heldGrowth = withoutEngine->percent;
        withoutEngineMet = withoutEngine->goalsMet;
        const double engineMb = grownMb - withoutEngine->megabytes;
        std::printf("\nthe same rounds without the web engine (the screens that wait for a page left out): %+.2f%% "
                    "(%+.1f MB); the engine's own growth, measured apart: %+.1f MB, %+.2f%% of this run's first "
                    "round\n",
            withoutEngine->percent, withoutEngine->megabytes, engineMb, engineMb / residentAfterFirst * 100.0);
    }
    const bool memoryMet = heldGrowth <= 1.0 && cacheAfterLast <= cacheLimit;
    const bool objectsMet = leftBehind.isEmpty();
    std::printf("goals:\n  RSS after the last round within 1%% of the first, the bounded picture cache%s apart: "
                "%+.2f%%, %s\n",
        engineLoaded ? " and the web engine" : "", heldGrowth, memoryMet ? "met" : "MISSED");
    std::printf("  no object left behind: %s, %s\n",
        objectsMet ? "none" : qPrintable(leftBehind.join(QStringLiteral(", "))), objectsMet ? "met" : "MISSED");
    // The run without the engine holds to the same goals, its objects left behind included.
    return memoryMet && objectsMet && withoutEngineMet ? 0 : 1;
}
