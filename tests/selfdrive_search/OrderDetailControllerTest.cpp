/*
 * Runs the order detail screen against a loopback server and checks what the user sees, which
 * requests and URLs leave the app, and which screen opens next. A case usually builds the reply
 * from Detail, routes it, pushes the screen on the navigation stack and waits until its sections
 * appear. It then reads the widgets or taps through to a booking form, a map or a call offer. The
 * server, the alerts and the URL recorder keep their state through a case, so routes go in before
 * the push and counts are cleared between repeated taps. A derived fixture adds a pinned clock for
 * measuring scroll speed.
 */
#include "selfdrive_search/OrderDetailController.h"

#include "FakeFlows.h"
#include "PinnedClock.h"
#include "ScreenStackTest.h"
#include "SeriesGallery.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/booking/RentalInfoView.h"
#include "core/foundation/DeviceExt.h"
#include "core/model/RequestAssist.h"
#include "core/ui/IndicatorView.h"
#include "models/QuoteFixtures.h"
#include "places/maps/StoreMapController.h"
#include "platform/base/AppConfig.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/OrderFormEntry.h"
#include "selfdrive_search/detail/OrderDetail_Discount.h"
#include "selfdrive_search/detail/OrderDetail_Footer.h"
#include "selfdrive_search/detail/OrderDetail_PriceItem.h"
#include "selfdrive_search/detail/OrderDetail_StoreItem.h"
#include "selfdrive_search/detail/OrderItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace QuoteFixtures;

namespace
{

const QString kDetailPath = QStringLiteral("/Interface/SelfDriveDetail.php");
// Receives the record of how a call offer was answered. Cases count the requests here to tell
// whether a record was sent at all.
const QString kPhonePath = QStringLiteral("/Interface/iOS/Phone.php");

// The id becomes the house number, which lets a case tell the stores apart: id 201 gives
// 上海市黄浦区人民路201号, the address the map test expects. Hours and position are the same for each store;
// in "sm", x is the longitude and y the latitude.
QJsonObject storeJson(const QString& id, const QString& name)
{
    return QJsonObject{{"si", id}, {"sn", name},
        {"sa", QStringLiteral("上海市黄浦区人民路") + id + QStringLiteral("号")}, {"sp", "021-55550001"},
        {"so", "08:30"}, {"sc", "18:30"}, {"sm", QJsonObject{{"x", 121.4751}, {"y", 31.2326}}}};
}

// The detail as the interface service writes it; the fields a case changes are given.
struct Detail {
    QString phone = QStringLiteral("400-820-1234");
    double rentBack = 36;
    bool returnStores = true;
    bool extraServices = true;
    QString discountTitle = QStringLiteral("国航知音卡租金85折");
    // The id decides whether there is a discount, not the title: with 0 the screen shows its
    // no-discount text even though discountTitle is still sent.
    int discountId = 151;
    int mileage = 300;
    double overKm = 1.5;
    double overTime = 25;
    double total = 556;
    // Kept as free text, since the service's date is shown as it comes and a case can put control
    // characters or a long phrase here.
    QString firstDate = QStringLiteral("2013-05-04");

    QByteArray json() const
    {
        // The days in "d" differ on purpose. Their "ldt" values 2, 3 and 0 come out as 周末, 节假日 and
        // 超时, and the third day has no "din", so its insurance line reads 免费. The [LEK] inside
        // "dd" is expected on screen as a line break.
        QJsonObject data{{"lds", 2}, {"cpp", phone}, {"id", false},
            {"d",
                QJsonObject{{"1", QJsonObject{{"ld", firstDate}, {"dl", 300}, {"din", 40}, {"dr", 214}, {"ldt", 2}}},
                    {"2", QJsonObject{{"ld", "2013-05-05"}, {"dl", 300}, {"din", 40}, {"dr", 178}, {"ldt", 3}}},
                    {"3", QJsonObject{{"ld", "2013-05-06"}, {"dr", 30}, {"ldt", 0}}}}},
            {"csi", 103}, {"ci", 10301}, {"bi", 1}, {"di", discountId}, {"my", 2013}, {"tl", mileage}, {"s", 5},
            {"c", "3"}, {"cn", "朗逸 1.6L 自动"}, {"bn", "大众"}, {"g", "AT"}, {"do", discountTitle},
            {"dd", "持国航知音卡会员预订享租金85折[LEK]取车时请出示会员卡"}, {"cpn", "威摩拉租车平台"},
            {"ss", QJsonArray{storeJson("101", "人民广场店"), storeJson("102", "虹桥机场店")}}, {"rp", total},
            {"tr", 356}, {"ti", 80}, {"ts", 40}, {"trb", rentBack}, {"f", 3000}, {"e", overKm}, {"o", overTime},
            {"oc", QJsonArray{QJsonObject{{"n", "车辆整备费"}, {"p", 30}}}}};
        // Without return stores the key is left out altogether instead of being sent as an empty
        // array; the screen then has a single store section.
        if (returnStores)
            data.insert("rss", QJsonArray{storeJson("201", "杭州东站店")});
        // One price is sent as a string and the other as a number, so a loaded detail takes the
        // reader through both forms.
        if (extraServices) {
            data.insert("vas",
                QJsonArray{QJsonObject{{"id", "1"}, {"name", "儿童安全座椅"}, {"price", "20"},
                               {"introduce", "适合9个月至4岁儿童[LEK]按天收费"}},
                    QJsonObject{{"id", "2"}, {"name", "GPS导航仪"}, {"price", 10}, {"introduce", "车载导航仪一台"}}});
        }
        // A success carries an object under "data"; the refusal case further down sends plain text
        // under the same key.
        return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
    }
};

// The record a channel's form was opened with; nothing when another channel's form was.
template <class Entry> std::shared_ptr<OrderDetails> recordOf(const FakeFlowScreen* form)
{
    // The arguments are typed by entry, so each channel needs its own instance of this template. A
    // null result makes the caller's comparison with the screen's record fail instead of reading
    // an empty optional.
    const std::optional<Entry> arguments = form->arguments<Entry>();
    return arguments ? arguments->orderDetails : nullptr;
}

class OrderDetailControllerTest : public ServiceModelTest<ScreenStackTest>
{
protected:
    // Both hosts are named for the base fixture and served over HTTPS. The insecure-host case
    // depends on that: it swaps https for http in the server's address to see a request held back.
    OrderDetailControllerTest()
        : ServiceModelTest({"host.interface", "host.picture"}, Scheme::Https)
    {
    }
    // The base class goes first because the route below needs its server. Recording is turned on
    // before any screen exists, so that a tapped call lands in recordedURLs() and can be checked
    // there, and the list is emptied of what an earlier test left.
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        server.route(kPhonePath, LoopbackResponse::json(R"({"success":true})"));
        UrlOpener::setRecording(true);
        UrlOpener::clearRecordedURLs();
        // Stands in for the three booking forms, so a case can read which entry was opened and
        // with which arguments without building the real form.
        flows.fakeEntries<AvisOrderEntry, VelmoraOrderEntry, Top1OrderEntry>();
    }
    // Undoes the state that outlives a test, before the base class takes down its own. Index -1
    // belongs to no button, so leftover alerts close without counting as an answer.
    void TearDown() override
    {
        SeriesGallery::close();
        for (UIAlertView* alert : UIAlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(-1, false);
        UrlOpener::setRecording(false);
        ServiceModelTest::TearDown();
    }

    // The parameters and the quote must be set before the push, because pushing already starts the
    // load: the refusal case finds the indicator running straight after this returns.
    OrderDetailController* pushDetail(const std::shared_ptr<SelfDriveQuotationInfo>& quote)
    {
        auto* screen = new OrderDetailController;
        screen->setRequestParam(param);
        screen->setQuotationInfo(quote);
        navigation->pushViewController(screen, false);
        return screen;
    }
    // The screen with the detail loaded.
    OrderDetailController* loadedDetail(const std::shared_ptr<SelfDriveQuotationInfo>& quote, const Detail& detail)
    {
        // The route has to stand before the push, or the request could arrive with no answer
        // prepared for it.
        server.route(kDetailPath, LoopbackResponse::json(detail.json()));
        OrderDetailController* screen = pushDetail(quote);
        // Sections appear only once a reply has been accepted, so a non-empty list serves as the
        // sign that loading is done. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value; after a timeout the screen is still returned, without sections.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return !screen->sections().isEmpty(); }));
        return screen;
    }
    // Reads the caption through its disabled state. A section that is no OrderItem, such as the
    // rental period or the footer, gives an empty string.
    static QString titleOf(QWidget* section)
    {
        auto* box = qobject_cast<OrderItem*>(section);
        return box ? box->caption()->titleForState(UIControlStateDisabled) : QString();
    }
    // Turns the price box into text such as "保险费=￥80", one entry per line, so a whole quote can be
    // compared as a list. Without the box or its price item the list is empty.
    static QStringList priceLines(OrderDetailController* screen)
    {
        QStringList lines;
        auto* box = qobject_cast<OrderItem*>(screen->sections().value(1));
        const auto* item = box ? box->content()->findChild<OrderDetail_PriceItem*>() : nullptr;
        if (!item)
            return lines;
        const QList<QWidget*> parts = ViewExt::subviews(item);
        // A price line takes three subviews in a row: the title first, the amount third, the one
        // between unused here. Entry n therefore starts at subview 3n, and the bound i + 2 keeps
        // an incomplete group at the end from being read.
        for (int i = 0; i + 2 < parts.size(); i += 3) {
            lines << qobject_cast<UILabel*>(parts[i])->text() + QLatin1Char('=')
                    + qobject_cast<UILabel*>(parts[i + 2])->text();
        }
        return lines;
    }
    // Taps the call offer's button and waits for the record it sends.
    RecordedRequest answerCallOffer(int button)
    {
        UIAlertView* alert = UIAlertView::topAlert();
        EXPECT_NE(alert, nullptr);
        if (!alert)
            return {};
        alert->tapButtonAtIndex(button);
        // Waits for a count of exactly 1, so a caller that has already had a record sent must
        // clear the requests first. Both buttons send a record, whose "choice" is the index
        // tapped.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kPhonePath) == 1; }));
        return server.requestsTo(kPhonePath).value(0);
    }

    FakeFlows flows;
    // Supplies the cities and times that later turn up in the call record, such as
    // rent_city_id=345 and rent_time=2013-05-01 10:00.
    std::shared_ptr<SelfDriveRequestParam> param = searchParam();
};

} // namespace

TEST(DialNumberTest, OnlyTheNumberIsDialled)
{
    // Digits, commas and a leading plus are kept, spaces and hyphens dropped, and any other
    // character ends the number. So 400-820-1234转2 stops at 转 and gives 4008201234, not
    // 40082012342, and a plus after digits ends it likewise. Text without a digit gives an empty
    // string, even a lone plus.
    const struct {
        QString given;
        QString dialled;
    } cases[] = {
        {"400-820-1234", "4008201234"},
        {"+86 21 5555-1234", "+862155551234"},
        {"400-820-1234转2", "4008201234"},
        {"021-5555 1234,2", "02155551234,2"},
        {"4008201234+1", "4008201234"},
        {"—", ""},
        {"- -", ""},
        {"+", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderDetailController::dialNumber(c.given), c.dialled) << c.given.toStdString();
}

TEST_F(OrderDetailControllerTest, ALoadedDetailShowsItsSectionsInOrder)
{
    auto listed = quote(15, QStringLiteral("威摩拉租车平台"), 2);
    // The same discount as in the reply, so the list and the detail agree here; the cases below
    // let them differ.
    listed->setDiscountID(151);
    OrderDetailController* screen = loadedDetail(listed, Detail());
    EXPECT_EQ(screen->title(), QStringLiteral("订单详情"));
    EXPECT_TRUE(screen->lblMessage()->isHidden());
    EXPECT_TRUE(screen->btnBook()->isEnabled());
    EXPECT_FALSE(screen->indicatorView()->isStarting());
    // The bottom bar reads the detail's own total, the header the list's car.
    EXPECT_EQ(screen->lblTotalCost()->text(), QStringLiteral("￥556"));
    EXPECT_EQ(screen->lblForegift()->text(), QStringLiteral("3000"));
    EXPECT_EQ(screen->lblCarName()->text(), QStringLiteral("2013款朗逸 1.6L 自动"));
    EXPECT_EQ(screen->lblCompany()->text(), QStringLiteral("威摩拉租车平台"));
    EXPECT_EQ(screen->lblStoreCount()->text(), QStringLiteral("上海 2家门店有车"));
    EXPECT_EQ(screen->lblBookType()->text(), QStringLiteral("下一步"));

    const QList<QWidget*> sections = screen->sections();
    ASSERT_EQ(sections.size(), 7);
    auto* period = qobject_cast<RentalInfoView*>(sections[0]);
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->height(), RentalInfoView::kHeightWithoutSubRegions);
    EXPECT_EQ(period->lblRentCountry()->text(), QStringLiteral("上海"));
    EXPECT_EQ(period->lblReturnTime()->text(), QStringLiteral("18:30"));
    EXPECT_EQ(titleOf(sections[1]), QStringLiteral("详细报价(RMB)"));
    EXPECT_EQ(titleOf(sections[3]), QStringLiteral("本次订单适用的优惠活动"));
    EXPECT_EQ(titleOf(sections[4]), QStringLiteral("威摩拉租车平台可提供的增值服务"));
    EXPECT_EQ(titleOf(sections[5]), QStringLiteral("取车门店地址"));
    EXPECT_EQ(titleOf(sections[6]), QStringLiteral("还车门店地址"));
    // The space above each section, measured from the bottom of the one before. The zero belongs
    // to the footer, which sits flush under the price box; the others stand 10 apart, and the
    // first starts 10 from the top.
    const int gaps[] = {10, 10, 0, 10, 10, 10, 10};
    for (int i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sections[i]->x(), 10);
        EXPECT_EQ(sections[i]->y(), (i == 0 ? 0 : static_cast<int>(ViewExt::maxY(sections[i - 1]))) + gaps[i]);
    }
    EXPECT_EQ(screen->scrollView()->contentSize(), QSizeF(320, ViewExt::maxY(sections.last()) + 20));
    // Each group begins with its sum, followed by its parts. Other fees of ￥70 are the service
    // charge of 40 ("ts") plus 30 for 车辆整备费 ("oc"), and the insurance of ￥80 is two days at 40
    // with the third free.
    EXPECT_EQ(priceLines(screen),
        QStringList({"租车费 (2天)=￥356", "2013-05-04 (周末)=￥214", "2013-05-05 (节假日)=￥178",
            "2013-05-06 (超时)=￥30", "保险费=￥80", "2013-05-04=￥40", "2013-05-05=￥40", "2013-05-06=免费",
            "折扣=-￥36", "其它费用=￥70", "手续费=￥40", "车辆整备费=￥30"}));
    auto* discount = sections[3]->findChild<OrderDetail_Discount*>();
    ASSERT_NE(discount, nullptr);
    EXPECT_EQ(discount->title()->text(), QStringLiteral("国航知音卡租金85折"));
    EXPECT_EQ(discount->content()->text(), QStringLiteral("持国航知音卡会员预订享租金85折\n取车时请出示会员卡"));
    screen->scrollView()->setContentOffset(QPointF(0, 0));
    TestSupport::savePicture(&window, QStringLiteral("OrderDetailController"));
    screen->scrollView()->setContentOffset(QPointF(0, screen->scrollView()->maximumContentOffset().y()));
    TestSupport::savePicture(&window, QStringLiteral("OrderDetailController_stores"));

    // Loaded already: a second load rebuilds at once, without asking again.
    screen->load();
    EXPECT_EQ(screen->sections().size(), 7);
    // The barrier is awaited before counting, so that a second request set off by load() would not
    // be missed for being still on its way.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kDetailPath), 1);
}

// A reply's date can neither turn the app's words around it nor run under the amounts.
TEST_F(OrderDetailControllerTest, ARepliedDateNeitherReordersTheDaysKindNorOverprintsItsAmount)
{
    // U+202E makes the text after it run right to left until it is closed. Left in the date it
    // would also turn the day's kind that follows, so the expected lines have it removed.
    const QString override = QString(QChar(0x202E));
    const struct {
        const char* name;
        QString date;
        QString rentLine;
        QString insuranceLine;
    } cases[] = {
        {"right-to-left override", override + QStringLiteral("2013-05-04"), QStringLiteral("2013-05-04 (周末)=￥214"),
            QStringLiteral("2013-05-04=￥40")},
        {"override closing the kind", QStringLiteral("2013-05-04") + override,
            QStringLiteral("2013-05-04 (周末)=￥214"), QStringLiteral("2013-05-04=￥40")},
        {"long date", QStringLiteral("2013年05月04日 星期六 端午节前一天 早高峰时段"),
            QStringLiteral("2013年05月04日 星期六 端午节前一天 早高峰时段 (周末)=￥214"),
            QStringLiteral("2013年05月04日 星期六 端午节前一天 早高峰时段=￥40")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Detail detail;
        detail.firstDate = c.date;
        OrderDetailController* screen = loadedDetail(quote(15, QStringLiteral("威摩拉租车平台"), 2), detail);
        const QStringList lines = priceLines(screen);
        // Entry 0 is the rent's sum and entry 4 the insurance's, so the first day stands at 1 and
        // 5. value() gives an empty string for a short list, which fails the comparison without
        // reading past the end.
        EXPECT_EQ(lines.value(1), c.rentLine);
        EXPECT_EQ(lines.value(5), c.insuranceLine);
        auto* box = qobject_cast<OrderItem*>(screen->sections().value(1));
        const auto* item = box ? box->content()->findChild<OrderDetail_PriceItem*>() : nullptr;
        ASSERT_NE(item, nullptr);
        const QList<QWidget*> parts = ViewExt::subviews(item);
        for (int i = 0; i + 2 < parts.size(); i += 3) {
            SCOPED_TRACE(i);
            // The title ends before its amount begins, and each line starts below the last.
            EXPECT_LE(ViewExt::maxX(parts[i]), parts[i + 2]->x());
            if (i > 0) {
                // parts[i - 3] is the title of the line before. A long date may make that title
                // taller, and the next line has to move down with it.
                EXPECT_GE(parts[i]->y(), ViewExt::maxY(parts[i - 3]));
            }
        }
        // Only the long date passes 20 characters; the two override cases have 11.
        if (c.date.size() > 20)
            TestSupport::savePicture(&window, QStringLiteral("OrderDetailController_long_date"));
        // Each round pushes a screen of its own, so it is taken off again before the next.
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(OrderDetailControllerTest, OneStoreSectionWithoutReturnStoresAndNoDiscountLineWithoutRentBack)
{
    Detail detail;
    detail.returnStores = false;
    detail.rentBack = 0;
    detail.extraServices = false;
    OrderDetailController* screen = loadedDetail(quote(21, QStringLiteral("华至租车"), 1), detail);
    const QList<QWidget*> sections = screen->sections();
    // One fewer than the full seven: the two store sections become one, while the services section
    // stays and says that there are none.
    ASSERT_EQ(sections.size(), 6);
    EXPECT_EQ(titleOf(sections[5]), QStringLiteral("门店地址"));
    EXPECT_FALSE(priceLines(screen).join(QLatin1Char('|')).contains(QStringLiteral("折扣")));
    // The list's quote had no discount; the detail's, which the user books, has one.
    auto* discount = sections[3]->findChild<OrderDetail_Discount*>();
    EXPECT_EQ(discount->title()->text(), QStringLiteral("国航知音卡租金85折"));
    auto* services = qobject_cast<OrderItem*>(sections[4]);
    const QList<UILabel*> labels = services->content()->findChildren<UILabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("该公司没有提供增值服务"));
}

TEST_F(OrderDetailControllerTest, ADetailThatChangesTheQuoteIsShownAndRecordedAsTheDetailSaysIt)
{
    auto listed = quote(21, QStringLiteral("华至租车"), 1);
    listed->setDiscountID(151);
    Detail detail;
    // The reply still carries its discount title; the zero id alone has to switch the discount
    // off, against the 151 of the list.
    detail.discountId = 0;
    detail.mileage = 500;
    detail.overKm = 2;
    detail.overTime = 30;
    detail.total = 610;
    OrderDetailController* screen = loadedDetail(listed, detail);
    const QList<QWidget*> sections = screen->sections();
    ASSERT_GE(sections.size(), 4);
    auto* footer = qobject_cast<OrderDetail_Footer*>(sections[2]);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->lblMiliage()->text(), QStringLiteral("500公里"));
    EXPECT_EQ(footer->lblOverMiliage()->text(), QStringLiteral("2元/公里"));
    EXPECT_EQ(footer->lblOverTime()->text(), QStringLiteral("30元/小时"));
    // The dropped discount leaves the no-discount look, not an empty box.
    auto* discount = sections[3]->findChild<OrderDetail_Discount*>();
    ASSERT_NE(discount, nullptr);
    EXPECT_EQ(discount->title()->text(), QStringLiteral("没有适用于本次订单的优惠活动"));
    EXPECT_EQ(screen->lblTotalCost()->text(), QStringLiteral("￥610"));

    // This firm is booked by phone, so book() leads to the call offer. Declining it with button 0
    // still sends a record, which must hold the detail's 610 and 0 and not the list's values.
    screen->book();
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    EXPECT_FALSE(UIAlertView::topAlert()->message().contains(QStringLiteral("我要使用")));
    const RecordedRequest record = answerCallOffer(0);
    EXPECT_EQ(record.queryValue(QStringLiteral("price")), QStringLiteral("610"));
    EXPECT_EQ(record.queryValue(QStringLiteral("discount_id")), QStringLiteral("0"));
}

TEST_F(OrderDetailControllerTest, AStoreRowOpensItsStoreOnTheMapAsItIs)
{
    QuoteFixtures::keepMapsOffline();
    // Points geocoding at the loopback server, so an unwanted lookup would show up among its
    // requests, where the loop at the end searches for it.
    AppConfig::setOverride(QStringLiteral("host.googleGeocode"), server.baseUrl());
    OrderDetailController* screen = loadedDetail(quote(21, QStringLiteral("华至租车"), 1), Detail());
    // Section 6 holds the return stores, and its one row is store 201 of the reply.
    auto* row = screen->sections()[6]->findChild<OrderDetail_StoreItem*>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lblName()->text(), QStringLiteral("杭州东站店"));
    EXPECT_EQ(row->lblOfficeTime()->text(), QStringLiteral("08:30 - 18:30"));
    UITapGestureRecognizer::recognizerAt(row)->recognize();
    auto* map = qobject_cast<StoreMapController*>(navigation->topViewController());
    ASSERT_NE(map, nullptr);
    const StoreMapModel* store = map->model();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(map->title(), QStringLiteral("杭州东站店"));
    EXPECT_TRUE(store->success());
    // The firm as the loaded detail names it.
    EXPECT_EQ(store->title(), QStringLiteral("威摩拉租车平台 杭州东站店"));
    EXPECT_EQ(store->subtitle(), QStringLiteral("上海市黄浦区人民路201号"));
    EXPECT_DOUBLE_EQ(store->coordinate().longitude, 121.4751);
    EXPECT_DOUBLE_EQ(store->coordinate().latitude, 31.2326);
    // A return store too carries the pick-up city.
    EXPECT_EQ(store->city(), QStringLiteral("上海"));
    // Known already: nothing is geocoded.
    TestSupport::spin(100);
    for (const RecordedRequest& request : server.requests())
        EXPECT_FALSE(request.path.startsWith(QStringLiteral("/maps/"))) << request.path.toStdString();
}

TEST_F(OrderDetailControllerTest, ARefusalShowsTheServersTextAndKeepsBookingOff)
{
    server.route(kDetailPath, LoopbackResponse::json(R"({"success":false,"data":"该报价已过期"})"));
    OrderDetailController* screen = pushDetail(quote(15, QStringLiteral("威摩拉"), 1));
    // Read before the reply has been handled: while loading, the message is visible, booking is
    // off and the indicator runs. The refusal then has to replace the text and stop the indicator.
    EXPECT_FALSE(screen->lblMessage()->isHidden());
    EXPECT_FALSE(screen->btnBook()->isEnabled());
    EXPECT_TRUE(screen->indicatorView()->isStarting());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->lblMessage()->text() == QStringLiteral("该报价已过期"); }));
    EXPECT_FALSE(screen->btnBook()->isEnabled());
    EXPECT_FALSE(screen->indicatorView()->isStarting());
    EXPECT_TRUE(screen->sections().isEmpty());
}

TEST_F(OrderDetailControllerTest, ATransferFailureOffersARetry)
{
    // Queued answers are used up before the route applies, so the first two requests are dropped
    // and the third gets the detail. The counts follow from that: 1 after the first failure, still
    // 1 after the load that is never sent, then 2 for the next failure and 3 for the retry.
    server.enqueue(kDetailPath, LoopbackResponse::dropped());
    server.enqueue(kDetailPath, LoopbackResponse::dropped());
    server.route(kDetailPath, LoopbackResponse::json(Detail().json()));
    OrderDetailController* screen = pushDetail(quote(15, QStringLiteral("威摩拉"), 1));
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000));
    UIAlertView* alert = UIAlertView::topAlert();
    EXPECT_TRUE(alert->title().isEmpty());
    EXPECT_EQ(alert->message(), QStringLiteral("加载订单详情失败了，是否重试?"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("重试"));
    // Cancelling leaves the network text on the label and booking off, and asks nothing again.
    alert->tapButtonAtIndex(0);
    EXPECT_EQ(screen->lblMessage()->text(), QStringLiteral("加载失败，请检查网络是否可用"));
    EXPECT_FALSE(screen->btnBook()->isEnabled());

    // A record the app would not send for want of TLS, as it would be were it to carry a
    // secret: said so with "好" alone, which asks nothing again and blames no network.
    screen->orderDetails()->requestAssist()->setCarriesSecret(true);
    const QString secure = server.baseUrl();
    AppConfig::setOverride(QStringLiteral("host.interface"), QString(secure).replace("https:", "http:"));
    screen->load();
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000));
    EXPECT_EQ(UIAlertView::topAlert()->message(), RequestAssist::insecureHostText());
    ASSERT_EQ(UIAlertView::topAlert()->numberOfButtons(), 1);
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    // The label held exactly this text after the first failure, so the load must have replaced it
    // and not merely left it alone.
    EXPECT_NE(screen->lblMessage()->text(), QStringLiteral("加载失败，请检查网络是否可用"));
    EXPECT_EQ(server.requestCount(kDetailPath), 1);
    // The record keeps its secret flag, so the host has to be HTTPS again before the next load can
    // go out.
    AppConfig::setOverride(QStringLiteral("host.interface"), secure);

    screen->load();
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, 10000));
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !screen->sections().isEmpty(); }));
    EXPECT_EQ(server.requestCount(kDetailPath), 3);
    EXPECT_TRUE(screen->btnBook()->isEnabled());
}

TEST_F(OrderDetailControllerTest, TheOnlineChannelsBookOnTheirFormWithThisVeryRecord)
{
    // Each company id is paired with the entry it must open and with the reader for that entry's
    // arguments. The readers are held as function pointers because each is a different instance of
    // recordOf.
    const struct {
        int company;
        const char* entry;
        std::shared_ptr<OrderDetails> (*readRecord)(const FakeFlowScreen* form);
    } cases[] = {{15, VelmoraOrderEntry::kName, &recordOf<VelmoraOrderEntry>},
        {12, Top1OrderEntry::kName, &recordOf<Top1OrderEntry>}, {16, AvisOrderEntry::kName, &recordOf<AvisOrderEntry>}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        // The fake flows last through all rounds, so the entries made in the previous one would
        // spoil the comparison below.
        flows.made.clear();
        OrderDetailController* screen = loadedDetail(quote(c.company, QStringLiteral("甲"), 1), Detail());
        EXPECT_EQ(screen->lblBookType()->text(), QStringLiteral("下一步"));
        screen->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_EQ(flows.made, QStringList{QLatin1String(c.entry)});
        auto* form = qobject_cast<FakeFlowScreen*>(navigation->topViewController());
        ASSERT_NE(form, nullptr);
        const auto record = c.readRecord(form);
        // Compares the pointers: the form must hold the very object the screen loaded, not a copy
        // with equal contents.
        EXPECT_EQ(record, screen->orderDetails());
        EXPECT_EQ(UIAlertView::topAlert(), nullptr);
        // The record outlives the detail screen while the form holds it.
        std::weak_ptr<OrderDetails> held = record;
        // Detail and form both lie above the root by now, so a single pop would leave the detail
        // behind for the next round.
        navigation->popToRootViewControllerAnimated(false);
        TestSupport::waitUntil([&] { return navigation->viewControllers().size() == 1; });
        TestSupport::spin(10);
        EXPECT_FALSE(held.expired());
    }
    EXPECT_EQ(server.requestCount(kPhonePath), 0);
}

TEST_F(OrderDetailControllerTest, OtherFirmsAreOfferedACallThatDialsOnlyWhenChosen)
{
    OrderDetailController* screen = loadedDetail(quote(7, QStringLiteral("小李租车"), 1), Detail());
    EXPECT_EQ(screen->lblBookType()->text(), QStringLiteral("电话预订"));
    screen->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(flows.made.isEmpty());
    UIAlertView* alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("立即拨打电话预订"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("不用了，谢谢"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("马上拨打"));
    // Showing the offer must not dial yet; the URL may appear only after 马上拨打 is tapped.
    EXPECT_TRUE(UrlOpener::recordedURLs().isEmpty());
    TestSupport::savePicture(&window, QStringLiteral("OrderDetailController_call"));

    const RecordedRequest called = answerCallOffer(1);
    ASSERT_EQ(UrlOpener::recordedURLs().size(), 1);
    EXPECT_EQ(UrlOpener::recordedURLs().at(0).toString(), QStringLiteral("tel:4008201234"));
    // The car, price and discount are the detail's "ci", "rp" and "di"; the company comes from the
    // quote. The check is for a subset, so further parameters are allowed, and terminal_type is
    // looked up by its key alone.
    const QSet<QString> expected{QStringLiteral("choice=1"), QStringLiteral("company_id=7"),
        QStringLiteral("rent_city_id=345"), QStringLiteral("return_city_id=346"),
        QStringLiteral("rent_time=2013-05-01 10:00"), QStringLiteral("return_time=2013-05-03 18:30"),
        QStringLiteral("car_id=10301"), QStringLiteral("price=556"), QStringLiteral("discount_id=151"),
        QStringLiteral("imei=") + DeviceExt::uniqueDeviceIdentifier()};
    EXPECT_TRUE(called.queryPairs().contains(expected)) << called.rawQuery.toStdString();
    // The pairs above are compared decoded, so the raw query is read as well: the space must be
    // sent as %20 and the colon as %3A.
    EXPECT_TRUE(called.rawQuery.contains("rent_time=2013-05-01%2010%3A00"));
    EXPECT_TRUE(called.hasQueryKey(QStringLiteral("terminal_type")));
    EXPECT_EQ(called.method, "GET");

    // answerCallOffer waits for exactly one record, and the first answer has already sent one. The
    // URLs are cleared too, so that declining can be seen to dial nothing.
    server.clearRequests();
    UrlOpener::clearRecordedURLs();
    screen->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
    const RecordedRequest declined = answerCallOffer(0);
    EXPECT_TRUE(UrlOpener::recordedURLs().isEmpty());
    EXPECT_EQ(declined.queryValue(QStringLiteral("choice")), QStringLiteral("0"));
}

// Written as a host, a number of ten digits became an IPv4 address, and the handler was given
// "tel://238.198.191.194" for 4006002626.
TEST_F(OrderDetailControllerTest, TheCallIsHandedTheNumberAsShown)
{
    const struct {
        QString phone;
        QString handed;
    } cases[] = {
        {"4006002626", "tel:4006002626"},
        {"400-600-2626", "tel:4006002626"},
        {"+86 21 5555-1234", "tel:+862155551234"},
        {"021-5555 1234,2", "tel:02155551234,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone.toStdString());
        Detail detail;
        detail.phone = c.phone;
        OrderDetailController* screen = loadedDetail(quote(7, QStringLiteral("小李租车"), 1), detail);
        // Detail screens pile up over the rounds on the same server and recorder, so both are
        // emptied before each tap to keep the counts at one.
        server.clearRequests();
        UrlOpener::clearRecordedURLs();
        screen->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
        answerCallOffer(1);
        ASSERT_EQ(UrlOpener::recordedURLs().size(), 1);
        const QUrl handed = UrlOpener::recordedURLs().at(0);
        EXPECT_EQ(handed.toString(QUrl::FullyEncoded), c.handed);
        EXPECT_EQ(handed.scheme(), QStringLiteral("tel"));
        // Without "//" the number is the URL's path and no host is parsed. As a host, 4006002626
        // would be read as one 32-bit address: 238·2^24 + 198·2^16 + 191·2^8 + 194.
        EXPECT_TRUE(handed.host().isEmpty());
    }
}

TEST_F(OrderDetailControllerTest, TheCallOfferNamesTheNumberAndTheDiscount)
{
    // The message shows the number as the service wrote it, hyphens or spaces included, unlike the
    // dialled form. A title that already ends in 优惠 is used as it is, others get 的优惠 appended.
    // With a zero id or an empty title the whole phrase about the discount goes.
    const struct {
        const char* name;
        int detailDiscount;
        QString discountTitle;
        QString phone;
        QString message;
    } cases[] = {
        {"discount without 优惠", 211, "招商银行信用卡租金9折", "400-600-2121",
            "预订电话：400-600-"
            "2121\n电话预订时，请告知工作人员我是通过Movanta来预订的，我要使用招商银行信用卡租金9折的优惠"
            "。\n\n感谢您使用Movanta搜索！"},
        {"discount ending in 优惠", 211, "招行金葵花卡专享优惠", "400 600 2121",
            "预订电话：400 600 2121\n电话预订时，请告知工作人员我是通过Movanta来预订的，我要使用招行金葵花卡专享优惠"
            "。\n\n感谢您使用Movanta搜索！"},
        {"no discount on the detail", 0, "招行金葵花卡专享优惠", "400-600-2121",
            "预订电话：400-600-2121\n电话预订时，请告知工作人员我是通过Movanta来预订的。\n\n感谢您使用Movanta搜索！"},
        {"no discount text", 211, "", "400-600-2121",
            "预订电话：400-600-2121\n电话预订时，请告知工作人员我是通过Movanta来预订的。\n\n感谢您使用Movanta搜索！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto listed = quote(21, QStringLiteral("华至租车"), 1);
        // The list offers the discount in each case, so the one whose detail says 0 shows that the
        // detail has the last word.
        listed->setDiscountID(211);
        Detail detail;
        detail.discountId = c.detailDiscount;
        detail.phone = c.phone;
        detail.discountTitle = c.discountTitle;
        OrderDetailController* screen = loadedDetail(listed, detail);
        screen->book();
        UIAlertView* alert = UIAlertView::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), c.message);
        // Closes the offer without choosing a button, so that no alert is left on top for the next
        // round.
        alert->dismissWithClickedButtonIndex(-1, false);
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(OrderDetailControllerTest, WithoutANumberThereIsNothingToCallOrRecord)
{
    // Both count as no number: the dash is text, but dialNumber finds no digit in it and returns
    // an empty string. The user gets an apology with a single button instead of the offer to call.
    for (const QString& phone : {QString(), QStringLiteral("—")}) {
        SCOPED_TRACE(phone.toStdString());
        Detail detail;
        detail.phone = phone;
        OrderDetailController* screen = loadedDetail(quote(21, QStringLiteral("华至租车"), 1), detail);
        screen->book();
        UIAlertView* alert = UIAlertView::topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), QStringLiteral("非常抱歉"));
        EXPECT_EQ(alert->message(), QStringLiteral("没有找到该租车公司的预订电话"));
        ASSERT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("好"));
        alert->tapButtonAtIndex(0);
        navigation->popViewControllerAnimated(false);
    }
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kPhonePath), 0);
    EXPECT_TRUE(UrlOpener::recordedURLs().isEmpty());
}

TEST_F(OrderDetailControllerTest, TheCallRecordShowsNothingAndGoesOutAfterTheUserLeft)
{
    // Three ways for the record to fail: a cut connection, a refusal with status 500 and a body
    // that is not JSON. None of them may reach the user.
    const LoopbackResponse answers[] = {LoopbackResponse::dropped(),
        LoopbackResponse::json(R"({"success":false,"text":"拒绝"})", 500), LoopbackResponse::text("<html>")};
    for (const LoopbackResponse& answer : answers) {
        server.clearRequests();
        LoopbackResponse slow = answer;
        // Holds the answer back for 100 ms, to let the screen be gone before it comes.
        slow.delayMs = 100;
        server.route(kPhonePath, slow);
        QPointer<OrderDetailController> screen = loadedDetail(quote(21, QStringLiteral("华至租车"), 1), Detail());
        screen->book();
        UIAlertView::topAlert()->tapButtonAtIndex(1);
        // Gone at once: the record still reaches the service and nothing shows.
        navigation->popViewControllerAnimated(false);
        // QPointer turns null when the object is deleted, so this waits for the real end of the
        // screen and not merely for its leaving the stack.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return screen.isNull(); }));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kPhonePath) == 1; }));
        // Twice the delay of the answer, so the failure has come in by the time the alerts are
        // checked.
        TestSupport::spin(200);
        EXPECT_EQ(UIAlertView::topAlert(), nullptr);
        EXPECT_EQ(navigation->viewControllers().size(), 1);
    }
}

TEST_F(OrderDetailControllerTest, AReplyAfterTheScreenIsGoneReachesNothing)
{
    LoopbackResponse late = LoopbackResponse::json(Detail().json());
    late.delayMs = 200;
    server.route(kDetailPath, late);
    QPointer<OrderDetailController> screen = pushDetail(quote(15, QStringLiteral("威摩拉"), 1));
    // Holding the record here keeps it alive after the screen, so that its state can still be read
    // at the end.
    const std::shared_ptr<OrderDetails> record = screen->orderDetails();
    // The request must be under way before the screen goes; otherwise there would be no late reply
    // to test.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kDetailPath) == 1; }));
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen.isNull(); }));
    TestSupport::spin(400);
    // The 400 ms are twice the reply's delay. A null delegate means that the surviving record no
    // longer points at the deleted screen, and success() still being false shows that the reply
    // was not taken in.
    EXPECT_EQ(record->delegate(), nullptr);
    EXPECT_FALSE(record->success());
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
}

TEST_F(OrderDetailControllerTest, TheCarPicturesShowTheQuotesSeries)
{
    // Sets up the gallery's answers before the screen is loaded; TearDown closes the gallery. The
    // 103 expected below is the "csi" of the detail.
    SeriesGallery::serve(server);
    OrderDetailController* screen = loadedDetail(quote(15, QStringLiteral("威摩拉"), 1), Detail());
    screen->btnCarPictures()->sendActionsForControlEvents(UIControl::TouchUpInside);
    SeriesGallery::expectOpened(navigation, server, 103);
}

class HeaderHidingTest : public OrderDetailControllerTest
{
protected:
    void SetUp() override
    {
        OrderDetailControllerTest::SetUp();
        screen = loadedDetail(quote(15, QStringLiteral("威摩拉"), 2), Detail());
        scroll = screen->scrollView();
        // Taken after loading and before any flick, as the geometry that hiding must change and
        // showing must restore exactly.
        header = screen->vCarInfo()->geometry();
        body = scroll->geometry();
    }
    // The finger lifts at offset `from`; `ms` later the content stands at `to`.
    void flick(double from, double to, qint64 ms)
    {
        // The starting offset is set before the drag ends, so this move is not taken for the one
        // to be measured. The speed comes from the first scroll after the drag's end: from 0 to 70
        // in 100 ms is 0.7 pt/ms. The clock must therefore move on before the last offset is set.
        scroll->setContentOffset(QPointF(0, from));
        PinnedClock::moveTo(start);
        screen->scrollViewDidEndDragging(scroll, true);
        PinnedClock::moveTo(start.addMSecs(ms));
        scroll->setContentOffset(QPointF(0, to));
    }

    // Created with the fixture, so the time is already pinned when SetUp loads the screen. It
    // begins at the same instant as start, from which flick counts.
    PinnedClock clock{QDateTime(QDate(2013, 5, 1), QTime(10, 0), QTimeZone("Asia/Shanghai"))};
    QDateTime start = QDateTime(QDate(2013, 5, 1), QTime(10, 0), QTimeZone("Asia/Shanghai"));
    OrderDetailController* screen = nullptr;
    UIScrollView* scroll = nullptr;
    QRect header;
    QRect body;
};

TEST_F(HeaderHidingTest, AFastFlickUpHidesTheHeaderAndTheTopShowsItAgain)
{
    EXPECT_EQ(screen->originalHeaderRect(), QRectF(header));
    EXPECT_EQ(screen->originalBodyRect(), QRectF(body));
    // At 0.7 pt/ms this lies just above the limit of 0.6 that the next test touches exactly.
    flick(0, 70, 100);
    EXPECT_TRUE(screen->isHeaderHidden());
    EXPECT_FALSE(screen->isDraggingEnd());
    EXPECT_EQ(screen->vCarInfo()->height(), 0);
    // Only the top edge moves up, by the header's height, while the bottom stays, so the list
    // gains the room the header gave up.
    EXPECT_EQ(scroll->geometry(), body.adjusted(0, -header.height(), 0, 0));
    TestSupport::savePicture(&window, QStringLiteral("OrderDetailController_headerHidden"));

    // A second fast flick while hidden moves nothing further.
    flick(70, 150, 100);
    EXPECT_EQ(screen->vCarInfo()->height(), 0);
    EXPECT_EQ(scroll->geometry(), body.adjusted(0, -header.height(), 0, 0));

    // Coming to rest at 40 keeps the header hidden; only coming to rest at the top brings it back.
    scroll->setContentOffset(QPointF(0, 40));
    screen->scrollViewDidEndDecelerating(scroll);
    EXPECT_TRUE(screen->isHeaderHidden());
    scroll->setContentOffset(QPointF(0, 0));
    screen->scrollViewDidEndDecelerating(scroll);
    EXPECT_FALSE(screen->isHeaderHidden());
    EXPECT_EQ(screen->vCarInfo()->geometry(), header);
    EXPECT_EQ(scroll->geometry(), body);
}

TEST_F(HeaderHidingTest, ASlowFlickOrAScrollDownKeepsTheHeader)
{
    // The limit itself does not hide: 60 points in 100 ms are exactly 0.6. The downward case is
    // the fastest at 10 pt/ms, so it is the direction that keeps the header there.
    const struct {
        const char* name;
        double from;
        double to;
        qint64 ms;
    } cases[] = {{"exactly 0.6 pt/ms", 0, 60, 100}, {"slow", 0, 20, 100}, {"downwards", 100, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        flick(c.from, c.to, c.ms);
        EXPECT_FALSE(screen->isHeaderHidden());
        // The first scroll after the drag settles the matter even when nothing is hidden, so later
        // scrolling is not measured against this drag.
        EXPECT_FALSE(screen->isDraggingEnd());
        EXPECT_EQ(scroll->geometry(), body);
    }
}

TEST_F(HeaderHidingTest, AScrollEventNoTimeAfterTheDragMeasuresAtTheNextOne)
{
    // With no time passed there is no speed to compute, so the measurement stays open and
    // isDraggingEnd() remains true.
    flick(0, 80, 0);
    EXPECT_FALSE(screen->isHeaderHidden());
    EXPECT_TRUE(screen->isDraggingEnd());
    PinnedClock::moveTo(start.addMSecs(100));
    // Measured from the end of the drag, 100 points in 100 ms give 1.0 pt/ms and hide the header.
    // Counted from the event at 80 it would be 0.2 and the header would stay, so the skipped event
    // must not move the starting point.
    scroll->setContentOffset(QPointF(0, 100));
    EXPECT_TRUE(screen->isHeaderHidden());
    EXPECT_FALSE(screen->isDraggingEnd());
}
