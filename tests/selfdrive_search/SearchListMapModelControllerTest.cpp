/*
 * Drives the result map through its public methods and through real mouse events, and checks pins,
 * radius filter, shop panel, place search, location and progress panel. Most tests parse a reply
 * into the model, open the map, act on it and compare the pins on the map with the full pin array,
 * which a radius leaves whole. List and search states are reported to the map as numbers, and
 * several tests depend on the order of those reports. Geocoding, location fixes and timers finish
 * in the event loop, so their results are waited for.
 */
#include "ResultMapFixture.h"

#include "core/location/MVTLocation.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/models/ChinaDatum.h"
#include "platform/system/LocationManager.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/ViewAlpha.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/PriceCell.h"
#include "selfdrive_search/PriceViewController.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/SearchProgressLook.h"
#include "selfdrive_search/models/SelfDriveInfo.h"

#include <QGeoCoordinate>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// Near Shanghai's People's Square; quarters keep the point exact in single precision.
const MapCoordinate kCentre{31.25, 121.5};

// The azimuth is in degrees clockwise from north: 0 is north, 90 east and 180 south.
MapCoordinate at(const MapCoordinate& from, double metres, double azimuth)
{
    const QGeoCoordinate to = QGeoCoordinate(from.latitude, from.longitude).atDistanceAndAzimuth(metres, azimuth);
    return MapCoordinate{to.latitude(), to.longitude()};
}

// The point on the radius itself: nudged inwards until the measure says it is not beyond.
MapCoordinate onRadius(const MapCoordinate& from, double metres)
{
    // Due north, so lowering the latitude brings the point nearer. The placing and the measuring
    // may disagree by a trace, and a step of 1e-10 degrees is about a hundredth of a millimetre,
    // so the result stays on the edge for any practical purpose.
    MapCoordinate point = at(from, metres, 0);
    while (from.distanceTo(point) > metres)
        point.latitude -= 1e-10;
    return point;
}

using SearchListMapModelControllerTest = ResultMapFixture;

} // namespace

// A shop's quotes must be looked up by firm and id together. With the id alone, the two shops
// "101" would share four quotes and both would show the price 250.
TEST_F(SearchListMapModelControllerTest, PinsShowTheirFirmAndThatFirmsCheapestQuoteOnly)
{
    // Two firms each with a shop "101" in different places; a shop without quotes; a shop
    // without coordinates; a shop whose quote names no supplier.
    answer(listReply(
        {
            {"HZZC", "101", "华至人民广场店", 31.2301, 121.4752},
            {"HZZC", "102", "华至徐家汇店", 31.1951, 121.4365},
            {"HZZC", "103", "华至无坐标店", 0, 121.47},
            {"VLM", "101", "小李租车陆家嘴店", 31.2397, 121.4998},
            {"VLM", "102", "威摩拉虹桥店", 31.1979, 121.3363},
        },
        {
            {"HZZC", "朗逸", 400, {"101"}, QString()},
            {"HZZC", "捷达", 250, {"101"}, QString()},
            {"VLM", "朗逸", 300.4, {"101"}, QStringLiteral("小李租车")},
            {"VLM", "帕萨特", 280, {"101"}, QStringLiteral("小李租车")},
            {"VLM", "途观", 199.6, {"102"}, QStringLiteral("")},
        }));
    SearchListMapModelController* map = openMap();
    const QList<PinCell*> pins = map->pinArray();
    // Five shops go in and four pins come out: the shop at latitude 0 gets none, although its
    // longitude is set.
    ASSERT_EQ(pins.size(), 4);
    // The price is the shop's lowest in whole yuan: 400 and 250 give 250, 300.4 and 280 give 280,
    // and 199.6 becomes 200. The name in front is the supplier's where the quote has one; a
    // missing or empty supplier falls back to the firm's short name. A shop without quotes still
    // gets its pin.
    const struct {
        const char* title;
        const char* title1;
        const char* title2;
        const char* subtitle;
    } expected[] = {
        {"华至  华至人民广场店", "  华至 ", " ￥250起", "共 2 个报价"},
        {"华至  华至徐家汇店", "  华至 ", " 暂无报价", "共 0 个报价"},
        {"小李租车  小李租车陆家嘴店", "  小李租车 ", " ￥280起", "共 2 个报价"},
        {"威摩拉  威摩拉虹桥店", "  威摩拉 ", " ￥200起", "共 1 个报价"},
    };
    for (int i = 0; i < pins.size(); ++i) {
        SCOPED_TRACE(i);
        // The tag is the pin's index in pinArray(). The same index finds the coordinate in
        // coordinateAry() and the shop in showQuotationsView(), so the three must stay in step.
        EXPECT_EQ(pins[i]->tag(), i);
        EXPECT_EQ(pins[i]->title(), QString::fromUtf8(expected[i].title));
        EXPECT_EQ(pins[i]->title1(), QString::fromUtf8(expected[i].title1));
        EXPECT_EQ(pins[i]->title2(), QString::fromUtf8(expected[i].title2));
        EXPECT_EQ(pins[i]->subtitle(), QString::fromUtf8(expected[i].subtitle));
        EXPECT_EQ(pins[i]->coordinate(), map->coordinateAry().at(i));
    }
    EXPECT_EQ(shopPinsOn(map).size(), 4);
    EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有4家租车门店"));
    EXPECT_EQ(map->pin(), pins.last());

    // Each firm's shop "101" lists its own firm's quotes, cheapest first.
    map->showQuotationsView(0);
    // The reply named the dearer car first (400 before 250), so the order seen here comes from
    // sorting.
    EXPECT_EQ(map->quotationAry().size(), 2);
    EXPECT_EQ(map->quotationAry().first()->carName(), QStringLiteral("捷达"));
    map->showQuotationsView(2);
    EXPECT_EQ(map->tvHeaderShopNameLbl()->text(), QStringLiteral("小李租车陆家嘴店"));
    EXPECT_EQ(map->tvHeaderCountLbl()->text(), QStringLiteral("共 2 个报价"));
    EXPECT_EQ(map->quotationAry().first()->carName(), QStringLiteral("帕萨特"));
    EXPECT_EQ(map->tableView()->numberOfRowsInSection(0), 2);

    // The bubble: the firm on the left, the price on the right, over a transparent image.
    MapAnnotationView* view = map->mapView()->viewForAnnotation(pins[2]);
    ASSERT_NE(view, nullptr);
    // The bubble carries its pin's index as well.
    EXPECT_EQ(ViewExt::tag(view), 2);
    // A tap opens the shop panel, so the map's own callout must stay away.
    EXPECT_FALSE(view->canShowCallout());
    EXPECT_EQ(view->reuseIdentifier(), QStringLiteral("CustomPinAnnotation"));
    QList<UILabel*> labels = view->findChildren<UILabel*>();
    // Children are found in the order they were added, so the firm's label has to be created
    // before the price's.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("  小李租车 "));
    EXPECT_EQ(labels[1]->text(), QStringLiteral(" ￥280起"));
    EXPECT_EQ(labels[1]->textColor(), QColor(238, 132, 5));
    EXPECT_EQ(view->image().toImage().pixelColor(0, 0).alpha(), 0);
}

// A quote whose total is 0 has no price: its shop's pin names the cheapest priced quote, or says
// "价格待确认" when it has none; the shop's rows put it last and show it so; it books nothing.
TEST_F(SearchListMapModelControllerTest, AZeroTotalIsNoPriceOnThePinAndItsRowComesLast)
{
    answer(listReply(
        {
            {"HZZC", "101", "华至人民广场店", 31.2301, 121.4752},
            {"HZZC", "102", "华至徐家汇店", 31.1951, 121.4365},
        },
        {
            {"HZZC", "朗逸", 0, {"101"}, QString()},
            {"HZZC", "捷达", 250.5, {"101"}, QString()},
            {"HZZC", "途观", 0, {"102"}, QString()},
        }));
    SearchListMapModelController* map = openMap();
    // A plain minimum of 0 and 250.5 would put a price of 0 on the first pin; the zero has to be
    // passed over first.
    const QList<PinCell*> pins = map->pinArray();
    ASSERT_EQ(pins.size(), 2);
    EXPECT_EQ(pins[0]->title2(), QStringLiteral(" ￥250起")) << "whole yuan, a half to the even one";
    EXPECT_EQ(pins[1]->title2(), QStringLiteral(" 价格待确认"));
    EXPECT_EQ(pins[1]->subtitle(), QStringLiteral("共 1 个报价"));

    map->showQuotationsView(0);
    ASSERT_EQ(map->tableView()->numberOfRowsInSection(0), 2);
    // By number the total of 0 would come first; here the priced quote leads although 250.5 is
    // larger.
    const QStringList shown[] = {{"捷达", "¥ 250"}, {"朗逸", "价格待确认"}};
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        auto* cell = qobject_cast<SearchListCell*>(map->tableView()->cellForRowAtIndexPath(IndexPath{0, row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleLabel()->text(), shown[row][0]);
        EXPECT_EQ(cell->priceLabel()->text(), shown[row][1]);
    }
    TestSupport::savePicture(&window, QStringLiteral("result_map_zero_total"));

    // Row 1 is the quote without a price. It can still be opened, and the screen it leads to is
    // where booking stops.
    map->tableViewDidSelectRowAtIndexPath(map->tableView(), IndexPath(0, 1));
    auto* quotes = qobject_cast<PriceViewController*>(navigation->topViewController());
    ASSERT_NE(quotes, nullptr);
    auto* cell = qobject_cast<PriceCell*>(quotes->tableView()->cellForRowAtIndexPath(IndexPath{0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lblTotalCost()->text(), QStringLiteral("价格待确认"));
    EXPECT_FALSE(cell->btnBook()->isEnabled());
    // Called directly, past the disabled button, so the refusal must also hold inside the method.
    cell->book();
    EXPECT_EQ(navigation->topViewController(), quotes) << "nothing is booked without a price";
    TestSupport::savePicture(&window, QStringLiteral("result_map_zero_total_quote"));
}

// Covers the whole way of a place search: text, geocoder, chosen point, then the filter by
// distance from that point. The four shops lie 0, 800, about 3000 and 3001 metres away, so each
// radius below keeps a different number.
TEST_F(SearchListMapModelControllerTest, TheRadiusKeepsShopsUpToItAroundTheChosenPoint)
{
    const MapCoordinate edge = onRadius(kCentre, 3000);
    const MapCoordinate beyond = at(kCentre, 3001, 180);
    const MapCoordinate near = at(kCentre, 800, 90);
    answer(listReply(
        {
            {"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude},
            {"HZZC", "2", "边上店", edge.latitude, edge.longitude},
            {"HZZC", "3", "稍远店", beyond.latitude, beyond.longitude},
            {"HZZC", "4", "近处店", near.latitude, near.longitude},
        },
        {{"HZZC", "朗逸", 300, {"1", "2", "3", "4"}, QString()}}));
    // The key must equal the text typed below, or the geocoder answers that it found nothing.
    places.insert(QStringLiteral("人民广场"), kCentre);
    SearchListMapModelController* map = openMap();
    // The radius is already set before the user picks one, and the search below filters by it.
    EXPECT_EQ(map->weifei(), 3000);
    map->searchBar()->setText(QStringLiteral("人民广场"));
    map->searchBarSearchButtonClicked(map->searchBar());
    // The reply arrives through the event loop; until then the chosen point is zero.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !map->selectWeizhi().isZero(); }));
    EXPECT_EQ(map->selectWeizhi(), kCentre);

    // Around the found place with the radius of 3000 m: the shop on the edge stays, the one a
    // metre beyond goes.
    EXPECT_EQ(map->weiZhiPin()->coordinate(), kCentre);
    EXPECT_TRUE(map->mapView()->annotations().contains(map->weiZhiPin()));
    QList<PinCell*> shown = shopPinsOn(map);
    EXPECT_EQ(shown.size(), 3);
    // The shop has left the map but not pinArray(), which is how a wider radius can bring it back.
    EXPECT_FALSE(shown.contains(map->pinArray().at(2)));
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("3000米"));
    EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有3家租车门店"));

    // 1000 m keeps the shops at 0 and 800, 500 m just the first, 6000 m all four and 3000 m three.
    // Going from 1 shop to 4 shows that a choice filters the full array and not what the last
    // choice left. The spans are degrees and do not grow in proportion: 1000 m asks for 0.02, 6000
    // m for 0.08.
    const struct {
        void (SearchListMapModelController::*choice)(UIControl*);
        int radius;
        double span;
        int shops;
    } choices[] = {
        {&SearchListMapModelController::one, 1000, 0.02, 2},
        {&SearchListMapModelController::meters, 500, 0.01, 1},
        {&SearchListMapModelController::six, 6000, 0.08, 4},
        {&SearchListMapModelController::three, 3000, 0.05, 3},
    };
    for (const auto& row : choices) {
        SCOPED_TRACE(row.radius);
        // Opens the radius menu; the choice that follows has to close it and release the button
        // again.
        map->fanwei(map->fanweiBtn());
        EXPECT_TRUE(map->fanweiBtn()->isSelected());
        EXPECT_EQ(ViewAlpha::alpha(map->fanweiView()), 1);
        (map->*row.choice)(nullptr);
        EXPECT_FALSE(map->fanweiBtn()->isSelected());
        EXPECT_EQ(ViewAlpha::alpha(map->fanweiView()), 0);
        EXPECT_EQ(map->weifei(), row.radius);
        // The region the map was asked to show is compared, not the one the view ended up with. It
        // keeps to the chosen point at whatever radius.
        EXPECT_EQ(map->askedRegion()->center, kCentre);
        EXPECT_EQ(map->askedRegion()->latitudeDelta, row.span);
        EXPECT_EQ(map->askedRegion()->longitudeDelta, row.span);
        EXPECT_EQ(shopPinsOn(map).size(), row.shops);
        EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("%1米").arg(row.radius));
        EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有%1家租车门店").arg(row.shops));
    }

    // Every shop again, and the radius stays for the next point.
    map->one(nullptr);
    map->all(nullptr);
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("全部"));
    EXPECT_EQ(shopPinsOn(map).size(), 4);
    EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有4家租车门店"));
    EXPECT_EQ(map->weifei(), 1000);
    // Goes back to the chosen point and filters by the remembered 1000 m, which leaves the shops
    // at 0 and 800.
    map->weiZhi(nullptr);
    EXPECT_EQ(shopPinsOn(map).size(), 2);
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("1000米"));
}

TEST_F(SearchListMapModelControllerTest, WithoutAChosenPointTheRadiusCentresOnTheFittedCentre)
{
    // Twelve shops on a spiral, from 400 m out to 4800 m, turning by 30 degrees from one to the
    // next. The lot is lopsided, so the fitted centre is taken from the map and not assumed to be
    // kCentre.
    QList<Shop> shops;
    for (int i = 0; i < 12; ++i) {
        const MapCoordinate shop = at(kCentre, 400.0 * (i + 1), 30.0 * i);
        shops.append({"HZZC", QString::number(i), QStringLiteral("店%1").arg(i), shop.latitude, shop.longitude});
    }
    answer(listReply(shops, {{"HZZC", "朗逸", 300, {"0"}, QString()}}));
    SearchListMapModelController* map = openMap();
    const MapCoordinate fitted = map->firstWeizhi();
    ASSERT_FALSE(fitted.isZero());
    EXPECT_EQ(map->askedRegion()->center, fitted);
    // Opening the map asks for this wide span around the fitted centre; a radius choice narrows it
    // later.
    EXPECT_EQ(map->askedRegion()->latitudeDelta, 0.2);

    map->one(nullptr);
    EXPECT_EQ(map->askedRegion()->center, fitted);
    // The radius borrows the fitted centre and puts the pin there, yet this does not count as a
    // choice by the user. It is weiZhi() below that makes the point the chosen one.
    EXPECT_TRUE(map->selectWeizhi().isZero());
    EXPECT_EQ(map->weiZhiPin()->coordinate(), fitted);
    map->weiZhi(nullptr);
    EXPECT_EQ(map->selectWeizhi(), fitted);
}

TEST_F(SearchListMapModelControllerTest, WithoutShopCoordinatesThereIsNothingToFilterAround)
{
    // The single shop has a quote but no position, so there is neither a pin nor a centre to fit.
    answer(listReply({{"HZZC", "1", "无坐标店", 0, 0}}, {{"HZZC", "朗逸", 300, {"1"}, QString()}}));
    SearchListMapModelController* map = openMap();
    EXPECT_TRUE(map->pinArray().isEmpty());
    const MapRegion before = map->mapView()->region();
    map->one(nullptr);
    // The label and the radius still take the choice, ready for a point found later, although the
    // map has nothing to centre on.
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("1000米"));
    EXPECT_EQ(map->weifei(), 1000);
    // No region was asked for at all; moving the map to a zero coordinate would take it far from
    // any shop.
    EXPECT_FALSE(map->askedRegion());
    EXPECT_EQ(map->weiZhiPin(), nullptr);
    map->weiZhi(nullptr);
    EXPECT_TRUE(map->mapView()->annotations().isEmpty());
    EXPECT_EQ(map->mapView()->region(), before);
    EXPECT_TRUE(map->selectWeizhi().isZero());
}

// The arrays must be emptied even when the new result brings nothing to fill them with, or later
// calls would still find old pins.
TEST_F(SearchListMapModelControllerTest, AnEmptyRebuildLeavesNoShopOfTheLastResultBehind)
{
    answer(listReply(
        {{"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude}}, {{"HZZC", "朗逸", 300, {"1"}, QString()}}));
    SearchListMapModelController* map = openMap();
    ASSERT_EQ(map->pinArray().size(), 1);
    // A new first page of nothing, as the list asks for after a filter change.
    model.clearAllSelfDrive();
    answer(listReply({}, {}));
    // The same state as before, reported again. It has to rebuild the pins all the same, since the
    // model behind it has changed.
    map->setListStatue(2);
    EXPECT_TRUE(map->pinArray().isEmpty());
    EXPECT_TRUE(map->coordinateAry().isEmpty());
    // The count keeps its text; a radius around the last fitted centre shows no old shop.
    EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有1家租车门店"));
    map->one(nullptr);
    EXPECT_TRUE(shopPinsOn(map).isEmpty());
    // Index 0 no longer names a shop, and the call must end with an empty list instead of reading
    // past the arrays.
    map->showQuotationsView(0);
    EXPECT_TRUE(map->quotationAry().isEmpty());
}

TEST_F(SearchListMapModelControllerTest, ALongPressVibratesAtEveryReportAndMovesThePointWhenItBegins)
{
    answer(listReply(
        {{"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude}}, {{"HZZC", "朗逸", 300, {"1"}, QString()}}));
    SearchListMapModelController* map = openMap();
    MapView* mapView = map->mapView();
    const QPoint press(100, 150);
    // Pressed and held: the release comes further down, so the gesture can begin by time alone.
    QTest::mousePress(mapView, Qt::LeftButton, {}, press);
    ASSERT_TRUE(TestSupport::waitUntil([] { return SystemSound::playedCount(SystemSound::kVibrate) == 1; }, 2000));
    const MapCoordinate chosen = map->selectWeizhi();
    EXPECT_FALSE(chosen.isZero());
    EXPECT_EQ(map->weiZhiPin()->coordinate(), chosen);
    // Built by hand to carry the left button as still held, 40 points right and 40 down from the
    // press.
    QMouseEvent move(QEvent::MouseMove, QPointF(140, 190), mapView->mapToGlobal(QPointF(140, 190)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(mapView, &move);
    QTest::mouseRelease(mapView, Qt::LeftButton, {}, QPoint(140, 190));
    // One vibration each for the beginning, the move and the end of the press.
    EXPECT_EQ(SystemSound::playedCount(SystemSound::kVibrate), 3);
    // The point was taken when the press began, so the later move and the release at another place
    // leave it alone.
    EXPECT_EQ(map->selectWeizhi(), chosen);
}

TEST_F(SearchListMapModelControllerTest, TheUserIsPlacedFromTheFixTurnedIntoTheMapsDatum)
{
    // The position source measures in WGS-84.
    AppConfig::setOverride(QStringLiteral("location.fixed"), QStringLiteral("31.2304,121.4737"));
    answer(listReply(
        {{"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude}}, {{"HZZC", "朗逸", 300, {"1"}, QString()}}));
    SearchListMapModelController* map = openMap();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return map->dingWeiPin() != nullptr; }));
    PinCell* user = map->dingWeiPin();
    const MapCoordinate expected = ChinaDatum::wgs84ToGcj02({31.2304, 121.4737});
    EXPECT_NEAR(user->coordinate().latitude, expected.latitude, 1e-9);
    EXPECT_NEAR(user->coordinate().longitude, expected.longitude, 1e-9);
    // The two datums lie more than 100 m apart here, so a conversion that handed back its input
    // would be noticed.
    EXPECT_GT(MapCoordinate(31.2304, 121.4737).distanceTo(user->coordinate()), 100);
    EXPECT_EQ(user->title(), QStringLiteral("当前位置"));
    // Far above the shop pins' tags, which count up from 0, so this pin is not taken for a shop.
    EXPECT_EQ(user->tag(), 1000000);
    EXPECT_TRUE(map->mapView()->annotations().contains(user));
    map->mapView()->layoutIfNeeded();

    // Locating again centres on the known position and takes the chosen pin away.
    map->one(nullptr);
    ASSERT_NE(map->weiZhiPin(), nullptr);
    map->dingWei(map->dwBtn());
    EXPECT_FALSE(map->mapView()->annotations().contains(map->weiZhiPin()));
    EXPECT_TRUE(map->mapView()->annotations().contains(user));
    EXPECT_NEAR(map->mapView()->centerCoordinate().latitude, expected.latitude, 1e-6);
    // The position is known already, so the location service is not started for it.
    EXPECT_FALSE(map->location()->manager()->isUpdatingLocation());

    // A position at latitude 0 is no position: locating starts the location service again.
    map->didObtainUserLocationInfo({});
    EXPECT_EQ(map->dingWeiPin()->coordinate(), MapCoordinate());
    map->dingWei(map->dwBtn());
    EXPECT_TRUE(map->location()->manager()->isUpdatingLocation());
}

TEST_F(SearchListMapModelControllerTest, APositionThatCannotBeHadIsExplainedByItsCause)
{
    // Opened without any reply and with states of -1, as the alerts depend on the error alone.
    SearchListMapModelController* map = openMap(-1, -1);
    using Error = SearchListMapModelController::Error;
    // The domain decides first and the code second. A location error with code 1 is a refusal and
    // gets a fixed hint in place of its own text "denied"; with code 0 the error's own text is
    // shown. An HTTP error reads as a network problem, and the last domain shares its text with a
    // missing error.
    const struct {
        std::optional<Error> error;
        const char* shown;
    } cases[] = {
        {std::nullopt, "抱歉|获取地理位置失败"},
        {Error{Error::LocationDomain, 1, QStringLiteral("denied")},
            "定位失败|请您在设置--定位服务中允许我们使用您的位置"},
        {Error{Error::LocationDomain, 0, QStringLiteral("位置不可用")}, "定位失败|位置不可用"},
        {Error{Error::HttpDomain, 3, QStringLiteral("Host not found")}, "网络错误|请检查您的网络是否可用"},
        {Error{Error::OtherDomain, 9, QStringLiteral("其他")}, "抱歉|获取地理位置失败"},
    };
    for (const auto& row : cases) {
        map->didReverseGeocodeFailure(row.error);
        EXPECT_EQ(topAlert(), QString::fromUtf8(row.shown));
        EXPECT_EQ(UIAlertView::topAlert()->buttonTitleAtIndex(0), QStringLiteral("好"));
        // Closed before the next round, so topAlert() reads the alert of its own case.
        UIAlertView::topAlert()->dismissWithClickedButtonIndex(0, false);
    }
}

TEST_F(SearchListMapModelControllerTest, ThePlaceSearchMovesTheMapDownAndFindsOrExplains)
{
    answer(listReply(
        {{"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude}}, {{"HZZC", "朗逸", 300, {"1"}, QString()}}));
    SearchListMapModelController* map = openMap();
    // The views that make room for the search bar together; one left behind would be covered or
    // leave a gap.
    const QList<QWidget*> moved{
        map->mapView(), map->dibuView(), map->fanweiView(), map->quoInfosView(), map->progressContainerView()};
    QList<qreal> tops;
    // Taken before the bar appears, so that both the shift by 44 and the way back are measured
    // from the same places.
    for (QWidget* view : moved)
        tops.append(ViewExt::y(view));
    EXPECT_TRUE(map->isShownNavBar());
    EXPECT_FALSE(map->searchBar()->isVisible());
    map->showSearchBar();
    EXPECT_FALSE(map->isShownNavBar());
    EXPECT_TRUE(map->searchBar()->isVisible());
    EXPECT_TRUE(map->searchImag()->isVisible());
    for (int i = 0; i < moved.size(); ++i)
        EXPECT_EQ(ViewExt::y(moved[i]), tops[i] + 44) << i;
    // A second call while the bar is shown must not add another 44: the map's top stays at 44 past
    // its start and does not reach 88.
    map->showSearchBar();
    EXPECT_EQ(ViewExt::y(map->mapView()), tops[0] + 44);
    EXPECT_EQ(map->searchBar()->cancelButton()->size(), QSize(45, 30));

    // A place nobody knows: the alert, and the map as it was.
    const MapRegion before = map->mapView()->region();
    map->searchBar()->setText(QStringLiteral("不存在的地方"));
    // The bar goes and the views return at once, before the geocoder has answered; the wait for
    // the alert comes after these checks.
    map->searchBarSearchButtonClicked(map->searchBar());
    for (int i = 0; i < moved.size(); ++i)
        EXPECT_EQ(ViewExt::y(moved[i]), tops[i]) << i;
    EXPECT_FALSE(map->searchBar()->isVisible());
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }));
    EXPECT_EQ(topAlert(), QStringLiteral("获取位置失败|请输入正确位置"));
    // A failed search leaves the region, the pin and the chosen point untouched, so the user loses
    // nothing by a typing error.
    EXPECT_EQ(map->mapView()->region(), before);
    EXPECT_EQ(map->weiZhiPin(), nullptr);
    EXPECT_TRUE(map->selectWeizhi().isZero());

    // The cancel button empties the text.
    map->showSearchBar();
    map->searchBar()->setText(QStringLiteral("人民"));
    // Unlike the search button, cancelling asks the geocoder nothing; it clears the text and moves
    // the views back.
    map->searchBarCancelButtonClicked(map->searchBar());
    EXPECT_TRUE(map->searchBar()->text().isEmpty());
    EXPECT_TRUE(map->isShownNavBar());
    EXPECT_EQ(ViewExt::y(map->mapView()), tops[0]);
}

TEST_F(SearchListMapModelControllerTest, StatesReportedBeforeTheViewLoadsWaitForIt)
{
    answer(listReply(
        {{"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude}, {"VLM", "2", "威摩拉店", 31.24, 121.51}},
        {{"HZZC", "朗逸", 300, {"1"}, QString()}}, 1, 3));
    // Not pushed yet, so its view does not exist while the states come in.
    auto* map = new SearchListMapModelController;
    EXPECT_EQ(map->title(), QStringLiteral("地图模式"));
    EXPECT_TRUE(map->isQuotationsViewHidden());
    EXPECT_FALSE(map->isQuotationsTipsHidden());
    wire(map, 2, 1);
    EXPECT_FALSE(map->isViewLoaded());
    // Pins belong to the data and are built without a view, whereas labels and buttons have to
    // wait for it.
    EXPECT_EQ(map->pinArray().size(), 2);
    EXPECT_EQ(map->tipTimers().size(), 1);
    // Loading the view applies the states kept so far, hence the count, the page text and the pins
    // below without a new report.
    navigation->pushViewController(map, false);
    ASSERT_TRUE(map->isViewLoaded());
    EXPECT_EQ(map->mdCountLab()->text(), QStringLiteral("有2家租车门店"));
    EXPECT_EQ(map->moreLab()->text(), QStringLiteral("(1/3)"));
    EXPECT_TRUE(map->moreBtn()->isEnabled());
    EXPECT_EQ(shopPinsOn(map).size(), 2);
    EXPECT_FALSE(map->quoInfosView()->isVisible());
    EXPECT_TRUE(map->totalCountLoadedLbl()->isVisible());
    EXPECT_EQ(map->weifei(), 3000);
    // The tall screen's frames, kept at the bottom of a view that has no status bar above it:
    // the bar ends where the window ends, with no strip below.
    const qreal extra = ViewExt::height(map->view()) - 504;
    EXPECT_EQ(map->view()->mapTo(&window, QPoint(0, map->view()->height())).y(), window.height());
    // The map reaches 34 points below the bar's top edge (495 against 461), so the bar lies over
    // it without a gap.
    EXPECT_EQ(ViewExt::frame(map->mapView()), QRectF(0, 0, 320, 495 + extra));
    EXPECT_EQ(ViewExt::frame(map->dibuView()), QRectF(0, 461 + extra, 320, 43));
    // The radius menu ends at 311 + 150 = 461, exactly where the bar begins.
    EXPECT_EQ(ViewExt::frame(map->fanweiView()), QRectF(102, 311 + extra, 100, 150));
    // The panel at its place, ending at the view's foot rather than 20 points past it.
    EXPECT_EQ(ViewExt::frame(map->quoInfosView()), QRectF(10, 264 + extra, 300, 240));
}

// A shop with more quotes than the panel shows: the panel ends inside the view, with the search
// bar shown too, so its last row scrolls fully into sight; a long name ends before the price.
TEST_F(SearchListMapModelControllerTest, TheShopPanelEndsInsideTheViewAndItsLastRowCanBeRead)
{
    // Prices run from 200 to 204 and the last quote has none, so it is also the last row after
    // sorting. The long names are there to press against the price label.
    QList<Quote> quotes;
    for (int i = 0; i < 6; ++i)
        quotes.append(
            {"HZZC", QStringLiteral("大众朗逸%1 1.6L 自动舒适版").arg(i), i == 5 ? 0.0 : 200.0 + i, {"1"}, QString()});
    answer(listReply({{"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude}}, quotes));
    SearchListMapModelController* map = openMap();
    map->showQuotationsView(0);
    ASSERT_TRUE(map->quoInfosView()->isVisible());
    UITableView* table = map->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 6);
    // The second round opens the search bar, which pushes the panel down by 44; it must then still
    // end inside the view.
    for (bool searchBarShown : {false, true}) {
        SCOPED_TRACE(searchBarShown);
        if (searchBarShown)
            map->showSearchBar();
        // Measured in the view's coordinates, because the panel's own would hide that it had
        // moved.
        const QRect panel(map->quoInfosView()->mapTo(map->view(), QPoint(0, 0)), map->quoInfosView()->size());
        EXPECT_LE(panel.bottom(), map->view()->rect().bottom());
        EXPECT_LE(ViewExt::maxY(table), ViewExt::height(map->quoInfosView()));
        // The last row is brought into sight first, so that its cell exists and has its final
        // place.
        ScrollViewExt::scrollToBottom(table, false);
        UITableViewCell* last = table->cellForRowAtIndexPath(IndexPath{0, 5});
        ASSERT_NE(last, nullptr);
        const QRect row(last->mapTo(map->view(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(map->view()->rect().contains(row)) << row.bottom() << " in " << map->view()->height();
        // Inside the view is not enough: a row beyond the panel's edge would be clipped by the
        // panel.
        EXPECT_TRUE(panel.contains(row)) << row.bottom() << " in " << panel.bottom();
    }
    // Asked for again after the loop, since scrolling may hand rows to other cells.
    auto* unpriced = qobject_cast<SearchListCell*>(table->cellForRowAtIndexPath(IndexPath{0, 5}));
    ASSERT_NE(unpriced, nullptr);
    EXPECT_EQ(unpriced->priceLabel()->text(), QStringLiteral("价格待确认"));
    EXPECT_LE(ViewExt::maxX(unpriced->titleLabel()), ViewExt::x(unpriced->priceLabel()));
    EXPECT_LE(ViewExt::maxX(unpriced->brandLabel()), ViewExt::x(unpriced->priceLabel()));
    TestSupport::savePicture(&window, QStringLiteral("SearchListMapModel-ShopPanel"));
}

TEST_F(SearchListMapModelControllerTest, TheTipHidesAtTheFirstTimerAndLaterOnesFindItHidden)
{
    answer(listReply({}, {}));
    SearchListMapModelController* map = openMap();
    map->setListStatue(1);
    QList<QTimer*> timers = map->tipTimers();
    // Opening the map and the further report have left three timers running: a new report adds one
    // and does not stop the earlier ones.
    ASSERT_EQ(timers.size(), 3);
    for (QTimer* timer : timers) {
        EXPECT_EQ(timer->interval(), 10000);
        EXPECT_TRUE(timer->isSingleShot());
    }
    // Changing the interval of a running timer starts it anew, so it fires on the next turn of the
    // event loop instead of after 10 seconds.
    timers.first()->setInterval(0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return map->isQuotationsTipsHidden(); }));
    EXPECT_FALSE(map->totalCountLoadedLbl()->isVisible());
    // The list is read afresh, because a timer that has fired leaves it.
    for (QTimer* timer : map->tipTimers())
        timer->setInterval(0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return map->tipTimers().isEmpty(); }));
    // A late timer must find the tip hidden and keep it so; switching it over would bring it back.
    EXPECT_FALSE(map->totalCountLoadedLbl()->isVisible());

    // A timer still to fire goes with the screen.
    map->setListStatue(2);
    // Watched through a guarded pointer: if the timer outlived the screen, it would later fire
    // into a deleted map.
    QPointer<QTimer> pending = map->tipTimers().first();
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pending.isNull(); }));
}

TEST_F(SearchListMapModelControllerTest, MoreWaitsForTheNextReportWhichEnablesItWhilePagesRemain)
{
    answer(listReply({{"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude}},
        {{"HZZC", "朗逸", 300, {"1"}, QString()}}, 1, 3));
    SearchListMapModelController* map = openMap();
    // A radius is set first, to show that asking for more returns the filter to all shops.
    map->one(nullptr);
    map->more(map->moreBtn());
    // Off from the press until the next list report, so a second press cannot ask for the same
    // page again.
    EXPECT_FALSE(map->moreBtn()->isEnabled());
    EXPECT_EQ(map->fanweiLab()->text(), QStringLiteral("全部"));
    EXPECT_EQ(list.loadMores, 1);
    // A search report is not the list report that the button waits for.
    map->setSearchStatue(2);
    EXPECT_FALSE(map->moreBtn()->isEnabled());

    // The next page brings its shops and the counter.
    answer(listReply({{"VLM", "7", "威摩拉店", 31.24, 121.51}}, {{"VLM", "帕萨特", 320, {"7"}, QString()}}, 2, 3),
        MVTSelfDriveModel::kSelfDriveListPage);
    // Page 2 of 3 leaves a page to ask for, so the button comes back. The new shop joins the first
    // one, since the reply was read as a further page and not as a first one.
    map->setListStatue(2);
    EXPECT_TRUE(map->moreBtn()->isEnabled());
    EXPECT_EQ(map->moreLab()->text(), QStringLiteral("(2/3)"));
    EXPECT_EQ(map->pinArray().size(), 2);
    // An empty last page still moves the counter to (3/3), and with no page left the report keeps
    // the button off.
    answer(listReply({}, {}, 3, 3), MVTSelfDriveModel::kSelfDriveListPage);
    map->setListStatue(2);
    EXPECT_FALSE(map->moreBtn()->isEnabled());
    EXPECT_EQ(map->moreLab()->text(), QStringLiteral("(3/3)"));

    // Without the list nothing is asked of it.
    map->setTarget(nullptr);
    map->more(map->moreBtn());
    map->loadRealTimeData();
    EXPECT_EQ(list.loadMores, 1);
    EXPECT_EQ(list.loads, 0);
}

TEST_F(SearchListMapModelControllerTest, ASelectedShopListsItsQuotesAndAQuoteOpensItsCar)
{
    // The rows' and the quotes' car pictures come from here.
    AppConfig::setOverride(QStringLiteral("host.picture"), server.baseUrl());
    answer(listReply(
        {
            {"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude},
            {"HZZC", "2", "空店", 31.252, 121.502},
        },
        {{"HZZC", "朗逸", 300, {"1"}, QString()}, {"HZZC", "捷达", 180, {"1"}, QString()}}));
    // Hidden beforehand, so that the check further down can show that opening a quote brings the
    // bar back.
    navigation->setNavigationBarHidden(true);
    SearchListMapModelController* map = openMap();
    MapView* mapView = map->mapView();
    // A span of 0.02 degrees holds both shops, which lie 0.002 apart, so both can have bubbles.
    map->mapView()->setRegion(MapRegion{kCentre, 0.02, 0.02}, false);
    mapView->layoutIfNeeded();

    // A shop without quotes opens an empty panel.
    mapView->selectAnnotation(map->pinArray().at(1), false);
    EXPECT_FALSE(map->isQuotationsViewHidden());
    EXPECT_TRUE(map->quoInfosView()->isVisible());
    EXPECT_EQ(map->tvHeaderCountLbl()->text(), QStringLiteral("共 0 个报价"));
    EXPECT_EQ(map->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_NEAR(mapView->centerCoordinate().latitude, 31.252, 1e-6);
    mapView->deselectAnnotation(map->pinArray().at(1), false);
    EXPECT_TRUE(map->isQuotationsViewHidden());

    // The position pins name no shop.
    map->didObtainUserLocationInfo(
        {{MVTLocation::kUserLocation, QVariant::fromValue(QGeoPositionInfo(QGeoCoordinate(31.251, 121.501), {}))}});
    // Lays out the pin just added before it is selected.
    mapView->layoutIfNeeded();
    mapView->selectAnnotation(map->dingWeiPin(), false);
    EXPECT_TRUE(map->isQuotationsViewHidden());
    // Brings in the chosen point's pin, the other one that stands for a position and must open no
    // panel.
    map->one(nullptr);
    mapView->layoutIfNeeded();
    mapView->selectAnnotation(map->weiZhiPin(), false);
    EXPECT_TRUE(map->isQuotationsViewHidden());

    // A tap on the shop's bubble, then on its cheapest quote.
    MapAnnotationView* bubble = mapView->viewForAnnotation(map->pinArray().at(0));
    ASSERT_NE(bubble, nullptr);
    // A real click inside the bubble, so the way from the mouse event to the selection is covered
    // too.
    QTest::mouseClick(bubble, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(map->quoInfosView()->isVisible());
    EXPECT_EQ(map->tvHeaderShopNameLbl()->text(), QStringLiteral("中心店"));
    EXPECT_EQ(map->tableView()->numberOfRowsInSection(0), 2);
    // The rows are the result list's, from the file "SearchListCellMapModel", cheapest first.
    auto* row = qobject_cast<SearchListCell*>(map->tableView()->cellForRowAtIndexPath(IndexPath{0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->reuseIdentifier(), QStringLiteral("SearchListCellMapModel"));
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("捷达"));
    EXPECT_EQ(row->priceLabel()->text(), QStringLiteral("¥ 180"));
    // The first row is the cheapest quote, 180, although the reply named it second.
    map->tableViewDidSelectRowAtIndexPath(map->tableView(), IndexPath(0, 0));
    auto* quotes = qobject_cast<PriceViewController*>(navigation->topViewController());
    ASSERT_NE(quotes, nullptr);
    const auto info = quotes->selfDriveInfo();
    ASSERT_TRUE(info);
    // The next screen gets the chosen quote alone, not both quotes of the shop.
    ASSERT_EQ(info->quotationInfoCount(), 1);
    EXPECT_EQ(info->quotationInfoAtIndex(0)->carName(), QStringLiteral("捷达"));
    // The very same object is passed on, so the search conditions are shared with the next screen.
    EXPECT_EQ(quotes->requestParam(), param);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // The row is released on opening, so it is not still marked when the user comes back.
    EXPECT_FALSE(map->tableView()->indexPathForSelectedRow());

    // The close button of the panel.
    navigation->popViewControllerAnimated(false);
    map->actionClose(nullptr);
    EXPECT_TRUE(map->isQuotationsViewHidden());
}

// A row of a shop's quotes counts the reply's quotes of its car, or the one quote it opens
// where the reply claims none; the panel's header counts the shop's quotes.
TEST_F(SearchListMapModelControllerTest, AShopsQuoteRowsCountTheirCarsQuotes)
{
    // The prices rise from 100 to 400, so the rows keep the order of the reply and match the
    // counts below one by one.
    answer(listReply({{"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude}},
        {{"HZZC", "朗逸", 100, {"1"}, QString(), 5}, {"HZZC", "捷达", 200, {"1"}, QString(), 1},
            {"HZZC", "途观", 300, {"1"}, QString(), 0}, {"HZZC", "帕萨特", 400, {"1"}, QString(), -3}}));
    SearchListMapModelController* map = openMap();
    map->showQuotationsView(0);
    // The header counts the shop's four quotes; the reply's own counts of 5, 1, 0 and -3 have no
    // part in it.
    EXPECT_EQ(map->tvHeaderCountLbl()->text(), QStringLiteral("共 4 个报价"));
    // The larger of the reply's count and the one quote opened: 5 stays 5, while 0 and -3 become
    // 1.
    const QString counts[] = {QStringLiteral("共5个报价"), QStringLiteral("共1个报价"), QStringLiteral("共1个报价"),
        QStringLiteral("共1个报价")};
    ASSERT_EQ(map->tableView()->numberOfRowsInSection(0), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Scrolled to first, since a row outside the visible part may have no cell.
        map->tableView()->scrollToRowAtIndexPath({0, row}, UITableView::ScrollPositionTop, false);
        auto* cell = qobject_cast<SearchListCell*>(map->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->quotationLable()->text(), counts[row]);
    }
}

TEST_F(SearchListMapModelControllerTest, AMapThatGoesLetsTheListDropItAndTheNextIsNew)
{
    SearchListMapModelController* map = openMap();
    // A guarded pointer is needed here, as the map is deleted by the stack and not by the test.
    QPointer<SearchListMapModelController> first = map;
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return first.isNull(); }));
    // Exactly one call, with null: opening the map did not use the hold action, and leaving it
    // gave the list's reference back.
    EXPECT_EQ(list.holds, QList<UIViewController*>{nullptr});
    EXPECT_TRUE(list.held.isNull());
}

TEST_F(SearchListMapModelControllerTest, TheProgressPanelMirrorsTheRealTimeSearchAndItsButtonsAskTheList)
{
    answer(listReply(
        {{"HZZC", "1", "中心店", kCentre.latitude, kCentre.longitude}}, {{"HZZC", "朗逸", 300, {"1"}, QString()}}));
    // A search state of 1 means the search is still running, so the panel starts out busy.
    SearchListMapModelController* map = openMap(2, 1);
    QWidget* panel = map->progressContainerView();
    const QList<UIButton*> buttons{map->progressRefreshBtn(), map->progressIndicateBtn()};
    const QString spin = SearchProgressLook::animationKey();
    // The panel's places are those of the tall screen, kept at the bottom of the taller view.
    const qreal extra = ViewExt::height(map->view()) - 504;
    // Running: spinning, both buttons off, the panel up.
    EXPECT_EQ(map->progressTipLabel()->text(), QStringLiteral("正在进行实时搜索"));
    EXPECT_NE(map->progressImgV()->animationForKey(spin), nullptr);
    EXPECT_EQ(ViewExt::y(panel), 396 + extra);
    for (UIButton* button : buttons)
        EXPECT_FALSE(button->isEnabled());

    // Leaving for another screen stops the spin; coming back while searching spins again.
    navigation->pushViewController(new UIViewController, false);
    EXPECT_EQ(map->progressImgV()->animationForKey(spin), nullptr);
    navigation->popViewControllerAnimated(false);
    // The state is still 1, so the spin has to be started again on return; the animation itself
    // did not survive the leaving.
    EXPECT_NE(map->progressImgV()->animationForKey(spin), nullptr);

    // States without a look change nothing.
    for (int statue : {0, 4, 7}) {
        map->setSearchStatue(statue);
        EXPECT_EQ(map->progressTipLabel()->text(), QStringLiteral("正在进行实时搜索"));
        EXPECT_EQ(map->searchStatue(), statue);
    }

    // The y values are for a view 504 high: at 396 the panel stands in sight, at 566 it lies below
    // the foot. After state 5 there is nothing left to press, so the panel leaves and its buttons
    // go off.
    const struct {
        int statue;
        const char* tip;
        bool enabled;
        qreal y;
    } looks[] = {
        {2, "实时数据已更新，点击查看实时数据", true, 396},
        {3, "实时更新失败，点击重试", true, 396},
        {5, "已为您更新为最新价格", false, 566},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.statue);
        map->setSearchStatue(look.statue);
        EXPECT_EQ(map->progressTipLabel()->text(), QString::fromUtf8(look.tip));
        // The spin belongs to the running state, so each of these three has to end it.
        EXPECT_EQ(map->progressImgV()->animationForKey(spin), nullptr);
        EXPECT_EQ(ViewExt::y(panel), look.y + extra);
        for (UIButton* button : buttons)
            EXPECT_EQ(button->isEnabled(), look.enabled);
    }

    // After a success either button asks the list once for the fresh results.
    map->setSearchStatue(2);
    for (int i = 0; i < buttons.size(); ++i) {
        // Sent as a touch, so the wiring from button to action is tested and not just the action.
        buttons[i]->sendActionsForControlEvents(UIControl::TouchUpInside);
        // The count grows by one per press: the first press does not keep the second button from
        // asking again.
        EXPECT_EQ(list.loads, i + 1);
    }
}
