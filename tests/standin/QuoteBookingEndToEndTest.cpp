#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "PinnedClock.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "app/AppFlows.h"
#include "core/app/MVTAppDelegate.h"
#include "core/storage/MVTBuffer.h"
#include "core/ui/CustomAlertView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/ViewControllerExt.h"
#include "places/maps/StoreMapController.h"
#include "places/models/StoreMapModel.h"
#include "platform/base/AppConfig.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "selfdrive_booking/OrderFormController.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/InquireIViewController.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/PriceCell.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListViewController.h"
#include "selfdrive_search/detail/OrderDetail_StoreItem.h"
#include "selfdrive_search/detail/OrderItem.h"

#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{

const int kQuoteBookingEndToEndWaitMs = 15000;

bool hasOnlineChannel(const SelfDriveQuotationInfo& quote)
{
    return quote.companyID() == 12 || quote.companyID() == 15 || quote.companyID() == 16;
}

class QuoteBookingEndToEndTest : public SettingsTest<>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(standin.start(), 0);
        standin.config().setToday(QDate(2025, 9, 20));
        standin.config().setSearchDelayMs(300);
        pointHosts(
            {"host.statistics", "host.chauffeur", "host.overseas", "host.picture", "host.website", "host.nominatim",
                "host.osrmDriving", "host.osrmFoot", "host.otp", "host.overpass", "host.mapTiles"},
            standin.baseUrl());
        EndToEndSteps::pointPositionHostsAt(standin);
        // The interface host takes the call record with the device identifier: over TLS only.
        AppConfig::setOverride(QStringLiteral("host.interface"), standin.tlsBaseUrl());
        // In the middle of Shanghai.
        AppConfig::setOverride(QStringLiteral("location.fixed"), QStringLiteral("31.228000,121.470000"));
        MapNetwork::clearCache();
        UIAnimationSettings::setAnimationsEnabled(false);
        UrlOpener::setRecording(true);
        UrlOpener::clearRecordedURLs();
        EndToEndSteps::startAfresh();
        AppFlows::registerAll();
    }
    void TearDown() override
    {
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        IndicatorView::stopShared();
        UrlOpener::setRecording(false);
        UIAnimationSettings::setAnimationsEnabled(true);
        MVTBuffer::temporaryBuffer()->removeAllObjects();
        SettingsTest::TearDown();
    }

    template <class T> T* waitForTop() { return EndToEndSteps::waitForTop<T>(navigation); }
    // Whatever prompt the search raises is answered with its second button (search again).
    void settle(SearchListViewController* list) { EndToEndSteps::settleSearch(list, kQuoteBookingEndToEndWaitMs); }
    // The first car that a firm without an online channel quotes with a number, that an online
    // channel quotes too, and whose series has photos.
    int carToBook(SearchListViewController* list) const
    {
        const QList<std::shared_ptr<SelfDriveInfo>> cars = list->allSelfDriveCar();
        for (int row = 0; row < cars.size(); ++row) {
            bool online = false;
            bool telephone = false;
            for (const auto& quote : cars.at(row)->quotationInfos()) {
                online = online || hasOnlineChannel(*quote);
                telephone = telephone || (!hasOnlineChannel(*quote) && quote->companyID() != 30);
            }
            if (online && telephone && cars.at(row)->priorityQuotationInfo()->seriesID() % 10 != 0)
                return row;
        }
        return -1;
    }
    static int sectionOf(PriceViewController* quotes, bool online)
    {
        for (int section = 0; section < quotes->selfDriveInfo()->quotationInfoCount(); ++section) {
            const auto quote = quotes->selfDriveInfo()->quotationInfoAtIndex(section);
            if (hasOnlineChannel(*quote) == online && quote->companyID() != 30)
                return section;
        }
        return -1;
    }
    OrderDetailController* openDetail(PriceViewController* quotes, int section)
    {
        return EndToEndSteps::openDetail(navigation, quotes, section, kQuoteBookingEndToEndWaitMs);
    }
    // The gallery from a car-pictures button: the series' photos, a swipe, landscape and back
    // by the rotation key, then back to the screen it came from, in portrait.
    void browseGallery(UIButton* pictures, UIViewController* from, qint32 series, const QString& picture)
    {
        EndToEndSteps::tap(pictures);
        auto* gallery = waitForTop<CarPicListViewController>();
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(gallery->title(), QStringLiteral("车型图片"));
        EXPECT_EQ(gallery->sid(), series);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return gallery->picCount() >= 3; }, kQuoteBookingEndToEndWaitMs));
        EXPECT_EQ(EndToEndSteps::logged(standin, QStringLiteral("/database/api/series_pic.php"))
                      .last()
                      .queryItemValue(QStringLiteral("sid")),
            QString::number(series));
        UIScrollView* scroll = gallery->scrollContainer();
        const int y = scroll->height() / 2;
        TestSupport::swipe(scroll, QPoint(300, y), QPoint(80, y));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return gallery->pageControl()->currentPage() == 1; }));
        TestSupport::spin(300);
        TestSupport::savePicture(&app.window, picture);

        QTest::keyClick(&app.window, Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(UIInterfaceOrientationIsLandscape(app.window.interfaceOrientation()));
        EXPECT_EQ(gallery->pageControl()->currentPage(), 1);
        TestSupport::spin(200);
        TestSupport::savePicture(&app.window, picture + QStringLiteral("_landscape"));
        QTest::keyClick(&app.window, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(app.window.interfaceOrientation(), UIInterfaceOrientationPortrait);
        EXPECT_EQ(gallery->pageControl()->currentPage(), 1);

        gallery->backView();
        ASSERT_EQ(waitForTop<UIViewController>(), from);
        EXPECT_EQ(app.window.interfaceOrientation(), UIInterfaceOrientationPortrait);
        EXPECT_FALSE(appDelegate.container().contains(QStringLiteral("Orientations")));
        // Portrait only again: the key turns nothing.
        QTest::keyClick(&app.window, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(app.window.interfaceOrientation(), UIInterfaceOrientationPortrait);
    }

    PinnedClock pin{QDate(2025, 9, 20)};
    StandinServer standin;
    MVTAppDelegate appDelegate;
    HomeWindow app;
    UINavigationController* navigation = app.navigation;
};

} // namespace

// The user's road from the home screen: a one-way search from Shanghai to Beijing over the
// National Day, a car's quotes by company with a store list open and the car's photos, a
// telephone firm's detail with its stores on the map and its photos, the call, and an online
// channel's detail on to its order form.
TEST_F(QuoteBookingEndToEndTest, FromTheHomeScreenToTheCallAndTheOrderForm)
{
    app.home->launchSelfDrive();
    auto* inquiry = waitForTop<InquireIViewController>();
    ASSERT_NE(inquiry, nullptr);
    EXPECT_EQ(inquiry->rentCityLabel()->text(), QStringLiteral("上海"));
    EndToEndSteps::tap(inquiry->returnCityLabel());
    EndToEndSteps::pickCity(navigation, QStringLiteral("北京"));
    ASSERT_EQ(waitForTop<InquireIViewController>(), inquiry);
    if (auto* fee = qobject_cast<CustomAlertView*>(UIAlertView::topAlert()))
        fee->tapButtonAtIndex(0);
    EndToEndSteps::tap(inquiry->rentDayLabel());
    EndToEndSteps::pickDay(navigation, QDate(2025, 9, 29));
    ASSERT_EQ(waitForTop<InquireIViewController>(), inquiry);

    EndToEndSteps::tap(EndToEndSteps::buttonTitled(inquiry->view(), QStringLiteral("搜  索")));
    auto* list = waitForTop<SearchListViewController>();
    ASSERT_NE(list, nullptr);
    settle(list);
    const int row = carToBook(list);
    ASSERT_GE(row, 0);
    const std::shared_ptr<SelfDriveInfo> car = list->allSelfDriveCar().at(row);
    const qint32 series = car->priorityQuotationInfo()->seriesID();

    // The car's quotes by company, a store list opened under a telephone firm's quote.
    EndToEndSteps::tapRow(list->tableView(), {0, row});
    auto* quotes = waitForTop<PriceViewController>();
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(quotes->title(), QStringLiteral("车型报价"));
    EXPECT_EQ(quotes->selfDriveInfo(), car);
    EXPECT_EQ(quotes->tableView()->numberOfSections(), car->quotationInfoCount());
    const int telephone = sectionOf(quotes, false);
    const int online = sectionOf(quotes, true);
    ASSERT_GE(telephone, 0);
    ASSERT_GE(online, 0);
    PriceCell* cell = EndToEndSteps::cellOf(quotes, telephone);
    ASSERT_NE(cell, nullptr);
    EndToEndSteps::tap(cell->btnExpandStore());
    const int held = car->quotationInfoAtIndex(telephone)->obtainRentShopsCount();
    EXPECT_GT(held, 0);
    EXPECT_EQ(quotes->tableView()->rectForRowAtIndexPath({telephone, 0}).height(), 180 + 26 * held);
    cell = EndToEndSteps::cellOf(quotes, telephone);
    EXPECT_TRUE(cell->isExpanded());
    TestSupport::spin(200);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_quotes_store_list"));
    browseGallery(quotes->btnCarPictures(), quotes, series, QStringLiteral("e2e_quotes_gallery"));

    // The telephone firm's detail: every section, both store lists.
    OrderDetailController* detail = openDetail(quotes, telephone);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), QStringLiteral("订单详情"));
    EXPECT_TRUE(detail->btnBook()->isEnabled());
    QStringList titles;
    for (QWidget* section : detail->sections()) {
        if (auto* box = qobject_cast<OrderItem*>(section))
            titles << box->caption()->titleForState(UIControlStateDisabled);
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("取车门店地址")));
    EXPECT_TRUE(titles.contains(QStringLiteral("还车门店地址")));
    EXPECT_EQ(detail->orderDetails()->days(), 2);
    TestSupport::spin(200);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_detail"));

    // A store on the map, and back.
    auto* store = detail->sections().last()->findChild<OrderDetail_StoreItem*>();
    ASSERT_NE(store, nullptr);
    UITapGestureRecognizer::recognizerAt(store)->recognize();
    auto* map = waitForTop<StoreMapController>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->title(), store->lblName()->text());
    EXPECT_TRUE(map->model()->success());
    TestSupport::spin(300);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_detail_store_map"));
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(map));
    ASSERT_EQ(waitForTop<OrderDetailController>(), detail);
    IndicatorView::stopShared();

    browseGallery(detail->btnCarPictures(), detail, series, QStringLiteral("e2e_detail_gallery"));

    // The call: dialled after "马上拨打" and recorded with choice 1.
    EndToEndSteps::tap(detail->btnBook());
    UIAlertView* offer = UIAlertView::topAlert();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->title(), QStringLiteral("立即拨打电话预订"));
    EXPECT_TRUE(UrlOpener::recordedURLs().isEmpty());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_detail_call_offer"));
    offer->tapButtonAtIndex(1);
    const QString number = OrderDetailController::dialNumber(detail->orderDetails()->orderPhoneNo());
    // The handler is given the number as the page shows it, never the digits read as a host.
    ASSERT_EQ(UrlOpener::recordedURLs().size(), 1);
    EXPECT_EQ(UrlOpener::recordedURLs().at(0).toString(QUrl::FullyEncoded), QStringLiteral("tel:") + number);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return !EndToEndSteps::logged(standin, QStringLiteral("/Interface/iOS/Phone.php")).isEmpty(); }));
    const QUrlQuery record = EndToEndSteps::logged(standin, QStringLiteral("/Interface/iOS/Phone.php")).last();
    EXPECT_EQ(record.queryItemValue(QStringLiteral("choice")), QStringLiteral("1"));
    EXPECT_EQ(record.queryItemValue(QStringLiteral("company_id")),
        QString::number(car->quotationInfoAtIndex(telephone)->companyID()));

    // An online channel's quote goes on to its order form with the detail's record.
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(detail));
    ASSERT_EQ(waitForTop<PriceViewController>(), quotes);
    OrderDetailController* platform = openDetail(quotes, online);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->lblBookType()->text(), QStringLiteral("下一步"));
    EndToEndSteps::tap(platform->btnBook());
    auto* form = waitForTop<OrderFormController>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("填写订单"));
    EXPECT_EQ(form->orderDetails(), platform->orderDetails());
    // The platform's form offers to sign in first: the road goes on without an account.
    auto* platformForm = qobject_cast<VelmoraOrderController*>(form);
    if (platformForm) {
        ASSERT_TRUE(EndToEndSteps::goOnWithoutSigningIn(platformForm, kQuoteBookingEndToEndWaitMs));
    }
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_order_form"));
    // The header and the bar show the record's price; the car's picture comes from the
    // platform's own address or the interface host; booking with empty entries sends nothing.
    EXPECT_TRUE(form->lblRentCost()->text().startsWith(QStringLiteral("￥")))
        << form->lblRentCost()->text().toStdString();
    EXPECT_EQ(form->lblBottomPrice()->text(), form->lblRentCost()->text());
    const auto booked = form->orderDetails()->quotationInfo();
    const QString picture = platformForm ? QUrl(booked->carPictrueURL()).path() + QStringLiteral("_90.jpg")
                                         : QStringLiteral("/car_pic/%1_150.jpg").arg(booked->carID());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !EndToEndSteps::logged(standin, picture).isEmpty(); }));
    EndToEndSteps::tap(form->btnBook());
    TestSupport::spin(200);
    EXPECT_TRUE(EndToEndSteps::logged(standin, QStringLiteral("/Interface/Velmora/SaveOrder.php")).isEmpty());
    EXPECT_EQ(waitForTop<OrderFormController>(), form);
}
