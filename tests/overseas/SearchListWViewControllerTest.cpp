/*
 * Drives the overseas car list from its query to the screens it opens, with a loopback server
 * giving the replies. The helpers build the JSON, open() pushes a list with a complete query, and
 * the tests then read the list's data, labels, buttons and cells. They cover what a car's row
 * shows, sorting and filtering, failed loads and their retry, unreadable prices, empty replies,
 * leaving during a load, and the way to booking and filters. Replies must be programmed before
 * open(), because the push starts the load.
 */
#include "overseas/SearchListWViewController.h"

#include "OverseasScreenFixture.h"
#include "TestSupport.h"

#include "overseas/FiltersWViewController.h"
#include "overseas/OrderWViewController.h"
#include "overseas/SearchListCellW.h"
#include "overseas/models/MVTSearchListWModel.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/ViewExt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace
{

// Builds one car of the reply. The price is a raw JSON value, so that a test can send it as text
// or as a number.
QJsonObject car(int id, const QJsonValue& price, const QString& name, const QJsonObject& more = {})
{
    QJsonObject entry{{"id", id}, {"site", "ha"}, {"cartype_cn", "紧凑型"}, {"car_name", name}, {"seat", "5"},
        {"car_door", "4"}, {"base_price_rmb", price}, {"transmission", "自动档"}, {"unit_price_rmb", 199.9},
        {"car_image_local", QStringLiteral("3_%1.jpg").arg(id % 4)}};
    // insert() replaces a key that is already there, so the extras win over the defaults: {"site",
    // "ct"} turns the "ha" above into "ct".
    for (auto it = more.begin(); it != more.end(); ++it)
        entry.insert(it.key(), it.value());
    return entry;
}

// Wraps the cars as a successful reply. The count follows the array, so the two cannot disagree,
// and clid is the number the booking screen is later expected to carry.
QByteArray searchListWViewControllerReply(const QJsonArray& cars, int clid = 880042)
{
    return QJsonDocument(QJsonObject{{"success", true},
                             {"data", QJsonObject{{"car_count", cars.size()}, {"clid", clid}, {"car_list_arr", cars}}}})
        .toJson(QJsonDocument::Compact);
}

// Prices as the service mixes them: "200" as text, 1000 as a number, "1000" as text again.
const QJsonArray kCars{
    car(1, "1000", "b-Corolla", {{"site", "ct"}, {"payment_type", "partpaid"}, {"deposit_rmb", "200"}}),
    car(2, 1000, "A-Yaris Hybrid Comfort Plus",
        {{"special_offer_arr", QJsonArray{QJsonObject{{"special_offer", "赠送一名驾驶员"}}}},
            {"fuel_policy_tips", QJsonObject{{"title", "满油取还"}}}}),
    car(3, "200", "C-Spark",
        {{"transmission", "手动档"}, {"site", "tj"}, {"payment_type", "partpaid"}, {"deposit_rmb", "40"}}),
    car(4, 350.5, "a-Escape", {{"seat", "7"}}),
};

class SearchListWViewControllerTest : public OverseasScreenFixture
{
protected:
    // Pushes a list for a rental that starts and ends at the same point. The whole query is set
    // before the push, since loading begins with it. With wait off it returns while the request is
    // still running, which the test of a left list needs.
    SearchListWViewController* open(bool wait = true)
    {
        auto* list = new SearchListWViewController;
        Region country(QStringLiteral("10158"), QStringLiteral("美国"));
        Region city(QStringLiteral("101"), QStringLiteral("洛杉矶"));
        Region point(QStringLiteral("1011"), QStringLiteral("洛杉矶机场"));
        // The dropoff field of the request is expected to carry this name, while pickup carries
        // the id.
        point.setNameEn(QStringLiteral("Los Angeles Airport (LAX)"));
        list->setRentCountry(country);
        list->setRentRegion(city);
        list->setRentPiont(point);
        list->setReturnCountry(country);
        list->setReturnRegion(city);
        list->setReturnPiont(point);
        list->setRentDate(QStringLiteral("2025-10-07 10:00"));
        list->setReturnDate(QStringLiteral("2025-10-12 10:00"));
        navigation->pushViewController(list, false);
        if (wait) {
            EXPECT_TRUE(TestSupport::waitUntil([] { return !IndicatorView::sharedIndicatorView()->isStarting(); }));
        }
        return list;
    }
    // The ids in the order of the list's working data, that is after sorting and filtering.
    static QList<int> rows(const SearchListWViewController* list)
    {
        QList<int> ids;
        for (const auto& one : list->workData())
            ids << one->carId();
        return ids;
    }
    // Scrolls first, since a table view keeps cells only for the rows on screen. The result is
    // null if there is no cell or it has another class. Check a cell before asking for the next
    // one, because scrolling may reuse it for another row.
    static SearchListCellW* cellAt(SearchListWViewController* list, int row)
    {
        list->tableView()->scrollToRowAtIndexPath({0, row}, UITableView::ScrollPositionTop, false);
        return qobject_cast<SearchListCellW*>(list->tableView()->cellForRowAtIndexPath({0, row}));
    }
    // Compares the pixels, so two separately loaded copies of one picture count as equal.
    static bool shows(UIButton* button, const QString& image)
    {
        return button->imageForState(UIControlStateNormal).toImage() == ImageLibrary::imageNamed(image).toImage();
    }
};

TEST_F(SearchListWViewControllerTest, TheListShowsEachCarOfTheReply)
{
    answer(MVTSearchListWModel::listPath(), LoopbackResponse::json(searchListWViewControllerReply(kCars)));
    SearchListWViewController* list = open();
    EXPECT_EQ(list->title(), QStringLiteral("车型列表"));
    EXPECT_EQ(list->lblCountry()->text(), QStringLiteral("美国"));
    EXPECT_EQ(list->lblRentRegion()->text(), QStringLiteral("洛杉矶"));
    EXPECT_EQ(list->lblRentDate()->text(), QStringLiteral("2025-10-07 10:00"));
    EXPECT_EQ(list->lblCarCount()->text(), QStringLiteral("相关车辆4辆"));
    EXPECT_TRUE(list->lblMessage()->isHidden());
    EXPECT_EQ(rows(list), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath({0, 0}).height(), 97);
    EXPECT_TRUE(list->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    EXPECT_FALSE(list->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
    // value(0) gives an empty record when nothing was requested, so a missing request fails the
    // two checks below instead of ending the run.
    const RecordedRequest request = server.requestsTo(MVTSearchListWModel::listPath()).value(0);
    EXPECT_EQ(request.queryValue(QStringLiteral("dropoff")), QStringLiteral("Los Angeles Airport (LAX)"));
    EXPECT_EQ(request.queryValue(QStringLiteral("pickup")), QStringLiteral("1011"));

    // A "ct" car paid by deposit shows its deposit without offers, in green.
    SearchListCellW* ct = cellAt(list, 0);
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ct->reuseIdentifier(), QStringLiteral("what"));
    // The text is put together from cartype_cn, a colon, car_name and a fixed ending.
    EXPECT_EQ(ct->name()->text(), QStringLiteral("紧凑型:b-Corolla 或同组车型"));
    EXPECT_FALSE(ct->prepayPriceLbl()->isHidden());
    EXPECT_EQ(ct->prepayPriceLbl()->text(), QStringLiteral("只需支付订金￥200"));
    EXPECT_EQ(ct->price()->text(), QStringLiteral("￥1000"));
    EXPECT_EQ(ct->price()->textColor(), QColor(138, 177, 56));
    EXPECT_TRUE(ct->giftImage()->isHidden());
    EXPECT_TRUE(ct->fuelTipsView()->isHidden());
    EXPECT_EQ(ct->seat()->text(), QStringLiteral("x5"));
    EXPECT_EQ(ct->carDoorLbl()->text(), QStringLiteral("x4"));
    EXPECT_EQ(ct->gearLbl()->text(), QStringLiteral("自动档"));
    EXPECT_EQ(ct->gearImg()->image().toImage(), ImageLibrary::imageNamed(QStringLiteral("ic_at.png")).toImage());
    // A "ha" car never shows one; its offers show the gift and its fuel rule the tips.
    SearchListCellW* ha = cellAt(list, 1);
    EXPECT_TRUE(ha->prepayPriceLbl()->isHidden());
    EXPECT_EQ(ha->price()->textColor(), SearchListCellW::priceColor());
    EXPECT_FALSE(ha->giftImage()->isHidden());
    // Its long name ends before the gift, which covers none of it.
    EXPECT_LE(ViewExt::maxX(ha->name()), ViewExt::x(ha->giftImage()));
    EXPECT_FALSE(ha->fuelTipsView()->isHidden());
    EXPECT_EQ(ha->fuelTipsLbl()->text(), QStringLiteral("满油取还"));
    // A "tj" car needs offers for it.
    SearchListCellW* tj = cellAt(list, 2);
    // Car 3 is "partpaid" with a deposit of 40, just as car 1 is with 200, but it has no
    // special_offer_arr, so its deposit stays hidden.
    EXPECT_TRUE(tj->prepayPriceLbl()->isHidden());
    EXPECT_EQ(tj->gearImg()->image().toImage(), ImageLibrary::imageNamed(QStringLiteral("ic_mt.png")).toImage());
    // Reading the cells has scrolled the list, so it goes back to the top for the picture.
    list->tableView()->setContentOffset(QPointF(0, 0));
    TestSupport::savePicture(&window, QStringLiteral("carlist-loaded"));
}

TEST_F(SearchListWViewControllerTest, PriceAndNameSortFlipAndAFilterBringsTheReplyOrderBack)
{
    // A copy, as kCars is shared by the tests. Car 5 makes a third price of 1000, next to cars 1
    // and 2, and so a longer tie.
    QJsonArray cars = kCars;
    cars.append(car(5, "1000", "Z-Ties"));
    answer(MVTSearchListWModel::listPath(), LoopbackResponse::json(searchListWViewControllerReply(cars)));
    SearchListWViewController* list = open();
    // Numbers, whatever the reply wrote them as; ties in reply order, then exactly reversed.
    list->clickPirce();
    // The prices are 200, 350.5 and three times 1000. Compared as text, "1000" would come before
    // "200" and car 3 would not lead.
    EXPECT_EQ(rows(list), QList<int>({3, 4, 1, 2, 5}));
    EXPECT_TRUE(shows(list->priceBtn(), SearchListWViewController::sortUpImage()));
    // False after an upward sort means that the next click sorts downwards, as the one below does.
    EXPECT_FALSE(list->isPrice());
    list->clickPirce();
    EXPECT_EQ(rows(list), QList<int>({5, 2, 1, 4, 3}));
    EXPECT_TRUE(shows(list->priceBtn(), SearchListWViewController::sortDownImage()));
    TestSupport::savePicture(&window, QStringLiteral("carlist-price-desc"));
    list->clickPirce();
    EXPECT_EQ(rows(list), QList<int>({3, 4, 1, 2, 5}));
    // Names by their characters: capitals first.
    list->clickCarName();
    // By character code the order is A, C, Z, a, b, which gives cars 2, 3, 5, 4, 1. A sort that
    // ignored case would put car 5 last.
    EXPECT_EQ(rows(list), QList<int>({2, 3, 5, 4, 1}));
    EXPECT_TRUE(shows(list->carNameBtn(), SearchListWViewController::sortUpImage()));
    EXPECT_EQ(list->lblCarCount()->text(), QStringLiteral("相关车辆5辆"));

    // Only car 3 has another transmission. The remaining cars return to reply order although the
    // list was just sorted by name.
    list->handleFilterAction(QVariantList{QVariantMap{{"transmission", "自动档"}}});
    EXPECT_EQ(rows(list), QList<int>({1, 2, 4, 5}));
    EXPECT_TRUE(shows(list->priceBtn(), SearchListWViewController::sortUpImage()));
    // The filter leaves the flag as an upward sort does, so the first click after it sorts
    // downwards.
    EXPECT_FALSE(list->isPrice());
    EXPECT_FALSE(list->isCarName());
    EXPECT_EQ(list->lblCarCount()->text(), QStringLiteral("相关车辆4辆"));
    // Sorting what the filter left.
    list->clickPirce();
    // Car 4 costs 350.5 and the others 1000. Upwards that is 4, 1, 2, 5, and the click gives the
    // exact reverse.
    EXPECT_EQ(rows(list), QList<int>({5, 2, 1, 4}));

    // The cars have 5 or 7 seats, so none of them passes.
    list->handleFilterAction(QVariantList{QVariantMap{{"seat", "8,+"}}});
    EXPECT_TRUE(rows(list).isEmpty());
    EXPECT_EQ(list->lblCarCount()->text(), QStringLiteral("相关车辆0辆"));
    EXPECT_FALSE(list->lblMessage()->isHidden());
    EXPECT_EQ(list->lblMessage()->text(), QStringLiteral("抱歉，没有找到相关的车型，请放宽筛选条件试试。"));
    TestSupport::savePicture(&window, QStringLiteral("carlist-filtered-empty"));
    // A selection that is no list keeps none; an empty one every car.
    list->handleFilterAction(QVariantMap{{"seat", "2,+"}});
    EXPECT_TRUE(rows(list).isEmpty());
    list->handleFilterAction(QVariantList());
    // All five cars are back after an empty list, so a filter works on the whole reply and not on
    // what the last one left.
    EXPECT_EQ(rows(list), QList<int>({1, 2, 3, 4, 5}));
}

TEST_F(SearchListWViewControllerTest, AFailedLoadOffersToTryTheSameQueryAgain)
{
    // No answer, a gateway's page, a cut reply: each a failure to tell, none a list without cars.
    answerOnce(MVTSearchListWModel::listPath(), LoopbackResponse::dropped());
    // The single answers are used up in the order they were added, and the lasting one below
    // serves the fourth request.
    answerOnce(MVTSearchListWModel::listPath(), LoopbackResponse::text("<html>502 Bad Gateway</html>", 502));
    // The first 120 bytes end in the middle of the JSON, so the text cannot be parsed.
    answerOnce(
        MVTSearchListWModel::listPath(), LoopbackResponse::json(searchListWViewControllerReply(kCars).left(120)));
    answer(MVTSearchListWModel::listPath(), LoopbackResponse::json(searchListWViewControllerReply(kCars)));
    SearchListWViewController* list = open();
    for (int failure = 0; failure < 3; ++failure) {
        // From the second round on the load was started by the tap below, so the alert has to be
        // waited for. Without one the test must stop here, because the next lines read from it.
        ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; })) << failure;
        EXPECT_EQ(alert()->title(), QStringLiteral("抱歉"));
        EXPECT_EQ(alert()->message(), QStringLiteral("加载列表失败了，是否重试？"));
        EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("取消"));
        EXPECT_EQ(alert()->buttonTitleAtIndex(1), QStringLiteral("重试"));
        EXPECT_EQ(list->lblCarCount()->text(), QStringLiteral("相关车辆0辆"));
        EXPECT_EQ(list->lblMessage()->text(), QStringLiteral("加载列表失败了，请稍后重试")) << failure;
        EXPECT_FALSE(list->lblMessage()->isHidden());
        if (failure == 0)
            TestSupport::savePicture(&window, QStringLiteral("carlist-retry"));
        // Button 1 is the retry. The taps of the first two rounds lead to the next failure, and
        // the third leads to the good reply.
        alert()->tapButtonAtIndex(1);
    }
    // Waits for the cars themselves, as no alert marks the end of a load that succeeds.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return list->workData().size() == 4; }));
    const QList<RecordedRequest> requests = server.requestsTo(MVTSearchListWModel::listPath());
    // One first load and three retries. The size is asserted because at(3) needs a fourth entry.
    ASSERT_EQ(requests.size(), 4);
    // The retry must repeat the query unchanged, dates and places included.
    EXPECT_EQ(requests.at(0).rawQuery, requests.at(3).rawQuery);
    EXPECT_EQ(list->lblCarCount()->text(), QStringLiteral("相关车辆4辆"));
    EXPECT_TRUE(list->lblMessage()->isHidden());
}

TEST_F(SearchListWViewControllerTest, PricesThatCannotBeReadAreToBeConfirmedAndSortLast)
{
    // Covers a text that is no usable number, a negative number, a number written as text, plain
    // words and an ordinary number. Car 4 also has a negative deposit.
    const QJsonArray cars{car(1, "NaN", "A"), car(2, -850, "B"), car(3, "199.90", "C"),
        car(4, "面议", "D", {{"site", "ct"}, {"payment_type", "partpaid"}, {"deposit_rmb", "-5"}}), car(5, 88, "E")};
    answer(MVTSearchListWModel::listPath(), LoopbackResponse::json(searchListWViewControllerReply(cars)));
    SearchListWViewController* list = open();
    ASSERT_EQ(list->workData().size(), 5);
    // "199.90" is shown as 199.9, so the text is read as a number and written anew rather than
    // copied.
    const QString shown[] = {"价格待确认", "价格待确认", "￥199.9", "价格待确认", "￥88"};
    for (int row = 0; row < 5; ++row) {
        SearchListCellW* cell = cellAt(list, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->price()->text(), shown[row]) << row;
    }
    // A deposit of -5 is as unusable as a negative price, and the same words take the place of the
    // amount.
    EXPECT_EQ(cellAt(list, 3)->prepayPriceLbl()->text(), QStringLiteral("只需支付订金价格待确认"));
    list->tableView()->setContentOffset(QPointF(0, 0));
    TestSupport::savePicture(&window, QStringLiteral("overseas_car_list_unreadable_prices"));
    // Readable prices first, the others after them in reply order; descending is the reverse.
    list->clickPirce();
    // Car 5 costs 88 and car 3 costs 199.9. Cars 1, 2 and 4 follow without a price to compare.
    EXPECT_EQ(rows(list), QList<int>({5, 3, 1, 2, 4}));
    list->clickPirce();
    // The whole list is turned round, so the cars without a readable price lead it, themselves in
    // reverse order.
    EXPECT_EQ(rows(list), QList<int>({4, 2, 1, 3, 5}));
}

TEST_F(SearchListWViewControllerTest, RefusalsAndEmptyRepliesSayNoCarWasFound)
{
    // A refusal with a message of its own and a success without cars must look the same: the label
    // shows its fixed text, not the server's message.
    for (const QByteArray& body :
        {QByteArray(R"({"success":false,"message":"没有"})"), searchListWViewControllerReply(QJsonArray())}) {
        answer(MVTSearchListWModel::listPath(), LoopbackResponse::json(body));
        SearchListWViewController* list = open();
        // No alert, because the server did answer. The offer to retry belongs to loads that
        // failed.
        EXPECT_EQ(alert(), nullptr);
        EXPECT_EQ(list->lblCarCount()->text(), QStringLiteral("相关车辆0辆"));
        EXPECT_EQ(list->lblMessage()->text(), QStringLiteral("没有找到合适的车辆"));
        EXPECT_FALSE(list->lblMessage()->isHidden());
        // Takes the list off the stack, so the second reply meets a new one. The pointer must not
        // be used after this.
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SearchListWViewControllerTest, ALeftListStopsLoadingAndHearsNothing)
{
    LoopbackResponse slow = LoopbackResponse::json(searchListWViewControllerReply(kCars));
    // Long enough for the list to be left while its request is still open.
    slow.delayMs = 300;
    answer(MVTSearchListWModel::listPath(), slow);
    // The pop may delete the list. A QPointer turns null then, where a plain pointer would dangle.
    QPointer<SearchListWViewController> list = open(false);
    EXPECT_TRUE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在加载，请稍后..."));
    navigation->popViewControllerAnimated(false);
    // The indicator is shared by all screens, so leaving must stop it at once and not wait for the
    // reply.
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    // 500 ms is longer than the delay of 300, so a reply that was still listened to would have
    // shown its effect by now.
    TestSupport::spin(500);
    EXPECT_EQ(alert(), nullptr);
    if (list) {
        EXPECT_TRUE(list->workData().isEmpty());
    }
}

TEST_F(SearchListWViewControllerTest, ARowOpensTheBookingOfItsCar)
{
    // This clid differs from the helper's default of 880042, so the booking can have it only from
    // this reply.
    answer(MVTSearchListWModel::listPath(), LoopbackResponse::json(searchListWViewControllerReply(kCars, 880077)));
    SearchListWViewController* list = open();
    // Rows count from 0, so row 2 is the third car, with id 3 and site "tj".
    list->tableViewDidSelectRowAtIndexPath(list->tableView(), {0, 2});
    auto* order = top<OrderWViewController>();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->title(), QStringLiteral("核对订单"));
    EXPECT_EQ(order->clid(), 880077);
    EXPECT_EQ(order->carId(), 3);
    EXPECT_EQ(order->site(), QStringLiteral("tj"));
    // The country is not part of the car's record. It comes from the query set in open().
    EXPECT_EQ(order->countryId(), QStringLiteral("10158"));
    // No row may stay marked for when the user comes back from the booking.
    EXPECT_FALSE(list->tableView()->indexPathForSelectedRow().has_value());
}

TEST_F(SearchListWViewControllerTest, TheFilterButtonOpensTheFiltersForThisList)
{
    answer(MVTSearchListWModel::listPath(), LoopbackResponse::json(searchListWViewControllerReply(kCars)));
    SearchListWViewController* list = open();
    list->acFilter();
    auto* filters = top<FiltersWViewController>();
    ASSERT_NE(filters, nullptr);
    // Compares the pointers, so filters tied to another list would fail here.
    EXPECT_EQ(filters->owner(), list);
}

} // namespace
