/*
 * Drives the chauffeur order detail screen against a loopback server and checks what it shows,
 * what it asks the server and which screen follows. A quote, a trip and the search parameters are
 * built in memory and handed to the controller before it is pushed; the tests then read its
 * labels, its stacked views and the recorded requests. The screen tests share the fixture's
 * window, navigation stack, server and the global loading overlay, while the price tests build a
 * bare controller and call its view factories directly. A reply is set up before the tap that
 * sends its request, so that it is in place when the request arrives.
 */
#include "chauffeur/DaiJiaOrderDetailController.h"

#include "ScreenServerTest.h"
#include "TestSupport.h"

#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/models/CityDistrict.h"
#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/views/Air_Ha_View.h"
#include "chauffeur/views/DaijiaDailyOrder_Input_HaView.h"
#include "chauffeur/views/DaijiaDailyTCOrder_Input_HaView.h"
#include "chauffeur/views/Song_Air_Ha_View.h"
#include "core/foundation/SignedAmount.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "places/CalendarViewController.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/ViewLayer.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/detail/OrderDetail_Footer.h"
#include "selfdrive_search/detail/OrderDetail_PriceItem.h"
#include "selfdrive_search/detail/OrderItem.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{

const QString kDaiJiaOrderDetailControllerDiscounts = QStringLiteral("/Interface/v120906/GetSourceDiscounts.php");
const QString kDistricts = QStringLiteral("/Interface/v120906/Districts.php");

// A seven-seat van of 2013, one day of 8 hours and 80 km, driver and parking included.
std::shared_ptr<DaijiaDriveQuotationInfo> van(int source = 2)
{
    auto quote = std::make_shared<DaijiaDriveQuotationInfo>();
    quote->setMYear("2013");
    quote->setCarName("别克GL8");
    quote->setBrandsName("别克");
    quote->setSeats("7");
    quote->setIsAuto("AT");
    quote->setPliersName("悦行商务车");
    quote->setTotalPrice(Amount::fromYuan(880));
    // The total is an Amount, but the two extra fees below are SignedAmounts, because a fee may
    // also be negative or unreadable and the footer words each of these cases differently.
    quote->setLHours(8);
    quote->setTMeters(80);
    quote->setOutHourFee(SignedAmount::fromYuan(50));
    quote->setOutMeterFee(SignedAmount::fromYuan(3));
    // Only the driver and parking flags are set, so the table's last line must read "司机|停车" and
    // name nothing else.
    quote->setIsDriverFee(true);
    quote->setIsParkingFee(true);
    // The source decides what booking does: with 2 the screen asks for discounts first, with 4 it
    // goes straight to the form.
    quote->setSourceId(source);
    // The "&" is there on purpose. Sent unescaped it would end the query pair early, so the
    // discount request has to carry it as "q%26101".
    quote->setDaijiaID("q&101");
    // Text here, but the car gallery takes the series as a number and must end up with 2345.
    quote->setSeriesID("2345");
    quote->setCarPhoto("ftp://x/van.jpg");
    return quote;
}

// The two districts differ, and so do the two airports, so a trip view that reads the wrong side
// of the trip fails its test: type "6" has to show the Pudong airport and 宝山区, type "7" 静安区 and
// the Hongqiao airport.
std::shared_ptr<DaijiaCarMessage> trip(const QString& type, int days = 1)
{
    auto message = std::make_shared<DaijiaCarMessage>();
    // The type selects the trip view at the head of the screen: "4", "6", "7" and "8" have one,
    // "5" has none.
    message->setRequestID(type);
    // This id goes out as "o[pci]" in the discount request and as "cid" in the district request.
    message->setPCarCityId(310100);
    message->setPCarCityName("上海");
    message->setPCarPointName("静安区");
    message->setPCarAirName("上海浦东国际机场");
    message->setDCarCityName("上海");
    message->setDCarCityPointName("宝山区");
    message->setDCarAirName("上海虹桥国际机场");
    message->setPCarDate("2030-05-06");
    message->setPCarTime("09:30");
    message->setDay(days);
    return message;
}

std::shared_ptr<DaijiaRequestParam> parameters()
{
    auto param = std::make_shared<DaijiaRequestParam>();
    // The holiday name is left empty, so the date labels fall back to the weekday and show
    // "2030-05-06-周一". With a name such as "国庆" they show the name in its place.
    param->setSelectedDate(std::make_shared<HolidayDate>(QStringLiteral("2030-05-06"), QString()));
    return param;
}

// Title and value of each line of the price table.
QList<QPair<QString, QString>> priceRows(const QWidget* box)
{
    QList<QPair<QString, QString>> rows;
    // A null box or one without a price table gives no rows, so a comparison with expected rows
    // fails instead of crashing the run.
    const auto* lines = box ? box->findChild<OrderDetail_PriceItem*>() : nullptr;
    if (!lines)
        return rows;
    const QList<QWidget*> parts = ViewExt::subviews(lines);
    // The table adds three subviews for each line: the title first, the value last and one between
    // them that is skipped. Twelve subviews give i = 0, 3, 6 and 9, so four rows; the bound i + 2
    // keeps an incomplete last group from being read past the end. The first and third of a group
    // must be labels.
    for (int i = 0; i + 2 < parts.size(); i += 3)
        rows.append({qobject_cast<UILabel*>(parts.at(i))->text(), qobject_cast<UILabel*>(parts.at(i + 2))->text()});
    return rows;
}

using Rows = QList<QPair<QString, QString>>;

using BookingDetail = DaiJiaOrderDetailController;
using Form = DaiJiaFillInformationViewController;

class DaiJiaOrderDetailTest : public ScreenServerTest
{
protected:
    DaiJiaOrderDetailTest()
        : ScreenServerTest({"host.interface", "host.statistics", "host.chauffeur", "host.picture"}, {"/car_pic/"})
    {
    }

    // All three models are set before the push, so that they are there when the screen loads and
    // stacks its content. The navigation stack is responsible for the screen from then on: popping
    // it schedules its deletion, so a test must not delete it or use it after a pop.
    BookingDetail* open(const QString& type = QStringLiteral("4"), int source = 2, int days = 1)
    {
        auto* detail = new BookingDetail;
        detail->setQuotationInfo(van(source));
        detail->setRequestParam(parameters());
        detail->setDaijiaCarMessage(trip(type, days));
        navigation->pushViewController(detail, false);
        return detail;
    }
    // The order of this list is the stacking order. With a trip view, index 0 is the trip, 1 the
    // price table and 2 the footer; without one the table moves up to 0.
    static QList<QWidget*> content(DaiJiaOrderDetailController* detail)
    {
        return ViewExt::subviews(detail->scrollView()->contentView());
    }
    // The overlay is one shared object for the whole process, so the text is compared too, and an
    // overlay showing some other text does not count.
    static bool overlayUp()
    {
        return IndicatorView::sharedIndicatorView()->isStarting()
            && IndicatorView::sharedIndicatorView()->text() == QStringLiteral("正在加载，请稍候...");
    }
    // The editable trip placed at the top of the content, as a screen that used it would.
    DaijiaDailyTCOrder_Input_HaView* editableTrip(DaiJiaOrderDetailController* detail)
    {
        // The spelling matters: this is inputTCView(), while the district test compares its result
        // with what inputTcView() returns.
        DaijiaDailyTCOrder_Input_HaView* view = detail->inputTCView();
        detail->addViewInScrollView(view, true, true);
        // The read-only trip already occupies the top of the content. Raising this one above its
        // siblings keeps it from being covered in the saved picture.
        view->raise();
        return view;
    }
};

// Positions are checked relative to the view above, so the views may change height without
// breaking the test, but their order and gaps may not change.
TEST_F(DaiJiaOrderDetailTest, ADailyQuoteShowsTheCarTheTripThePricesAndTheFooterStacked)
{
    DaiJiaOrderDetailController* detail = open("4");
    EXPECT_EQ(navigation->topViewController()->title(), "订单详情");
    // The year before the name and "款" after both, as this screen writes it.
    EXPECT_EQ(detail->lblCarName()->text(), "2013别克GL8款");
    EXPECT_EQ(detail->lblCarBrand()->text(), "别克");
    // Built from the quote's "7" and "AT"; the gearbox code must come out as words.
    EXPECT_EQ(detail->lblCarModel()->text(), "7座/自动挡");
    EXPECT_EQ(detail->lblCompany()->text(), "悦行商务车");
    EXPECT_EQ(detail->lblTotalCost()->text(), "￥880");
    // Not a web address: the placeholder stays.
    EXPECT_FALSE(detail->imvCarPic()->image().isNull());

    const QList<QWidget*> views = content(detail);
    ASSERT_EQ(views.size(), 3);
    // The cast doubles as the check of the view's type. The assertion after it has to stop the
    // test, since the labels are read through this pointer.
    auto* daily = qobject_cast<DaijiaDailyOrder_Input_HaView*>(views.at(0));
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->isCityLabel()->text(), "上海");
    EXPECT_EQ(daily->isUserDayLabel()->text(), "1天");
    EXPECT_EQ(daily->isDateLabel()->text(), "2030-05-06-周一");
    EXPECT_EQ(daily->isTimeLabel()->text(), "09:30");
    EXPECT_EQ(ViewExt::origin(views.at(0)), QPointF(10, 10));
    // The outlines: the trip's rounded in light grey, the picture's thin and faint.
    const struct {
        QWidget* view;
        QColor colour;
        qreal radius;
    } outlines[] = {{views.at(0), QColor::fromRgbF(0.7843f, 0.7843f, 0.7843f, 1), 10},
        {detail->imvCarPic(), QColor::fromRgbF(0.8235f, 0.8235f, 0.8235f, 0.8235f), 2}};
    for (const auto& outline : outlines) {
        const ViewLayer* layer = ViewLayer::layerOf(outline.view);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->borderWidth(), 1);
        // Compared as 8-bit channels, because the fractions do not survive storage exactly: 0.7843
        // of 255 rounds to 200 and 0.8235 to 210.
        EXPECT_EQ(layer->borderColor().rgba(), outline.colour.rgba());
        EXPECT_EQ(layer->cornerRadius(), outline.radius);
    }
    // The table sits 10 pt below the trip, but the footer touches the table, so both read as one
    // box. The scrollable height ends exactly at the footer's lower edge, with no margin added.
    EXPECT_EQ(ViewExt::origin(views.at(1)), QPointF(10, ViewExt::maxY(views.at(0)) + 10));
    EXPECT_EQ(ViewExt::origin(views.at(2)), QPointF(10, ViewExt::maxY(views.at(1))));
    EXPECT_EQ(detail->scrollView()->contentSize(), QSizeF(320, ViewExt::maxY(views.at(2))));

    auto* prices = qobject_cast<OrderItem*>(views.at(1));
    ASSERT_NE(prices, nullptr);
    // The caption is a button, and its text is read for the disabled state.
    EXPECT_EQ(prices->caption()->titleForState(UIControlStateDisabled), "详细报价(RMB)");
    // Loads the image by its name, because a missing picture would otherwise show only as an
    // absent background and no label check would notice.
    EXPECT_FALSE(ImageLibrary::imageNamed("PriceCell-CompanyBG(1px).png").isNull());
    EXPECT_EQ(ViewExt::x(prices->findChild<OrderDetail_PriceItem*>()), 10);
    // One day adds no day count to the titles, so "租车费" stands alone; three days would make it
    // "租车费(3天)".
    EXPECT_EQ(priceRows(prices),
        (Rows{{"租车费", "￥880"}, {"服务里程", "80公里"}, {"服务时长", "8小时"}, {"服务费包含", "司机|停车"}}));
    auto* footer = qobject_cast<OrderDetail_Footer*>(views.at(2));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->lblMiliage()->text(), "80公里");
    EXPECT_EQ(footer->lblOverMiliage()->text(), "3元/公里");
    EXPECT_EQ(footer->lblOverTime()->text(), "50元/小时");
    TestSupport::savePicture(&window, "DaiJiaOrderDetailController-4");

    // The car picture opens the gallery of the series.
    detail->btnCarPictures()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // top() gives null when the topmost screen is of another class, so this also proves that the
    // gallery was pushed.
    auto* gallery = top<CarPicListViewController>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->sid(), 2345);
}

// These tests need no window or server: priceDetails() and the static text helpers work on a
// controller that was never pushed.
TEST(DaiJiaOrderDetailPricesTest, TitlesCountTheDaysAndMissingLimitsReadUnlimited)
{
    // The day count goes on a title only from two days up and, for distance and hours, only where
    // there is a limit. So 3 days with -1 km and 0 hours give "租车费(3天)" but plain "服务里程" and
    // "服务时长". The values are not multiplied: three days at 80 km still read "80公里". Zero days read
    // like one.
    const struct {
        int days, meters, hours;
        Rows rows;
    } cases[] = {
        {3, 80, 8, {{"租车费(3天)", "￥880"}, {"服务里程(3天)", "80公里"}, {"服务时长(3天)", "8小时"}}},
        {1, 0, 0, {{"租车费", "￥880"}, {"服务里程", "无限制"}, {"服务时长", "无限制"}}},
        {3, -1, 0, {{"租车费(3天)", "￥880"}, {"服务里程", "无限制"}, {"服务时长", "无限制"}}},
        {0, 100, 4, {{"租车费", "￥880"}, {"服务里程", "100公里"}, {"服务时长", "4小时"}}},
    };
    for (const auto& c : cases) {
        // A new controller for each case, so no view or model of the case before can show through.
        DaiJiaOrderDetailController detail;
        auto quote = van();
        quote->setTMeters(c.meters);
        quote->setLHours(c.hours);
        detail.setQuotationInfo(quote);
        detail.setDaijiaCarMessage(trip("4", c.days));
        // The box was never placed in a parent view, so the test owns it. Declared after the
        // controller, it is destroyed first.
        std::unique_ptr<OrderItem> box(detail.priceDetails());
        // Only the first three rows depend on the case. The fourth, listing what is included,
        // comes from the same flags each time and is left out.
        EXPECT_EQ(priceRows(box.get()).mid(0, 3), c.rows) << c.days << " " << c.meters << " " << c.hours;
    }

    DaijiaDriveQuotationInfo quote;
    // With no flag set the text is empty, without a stray separator.
    EXPECT_EQ(DaiJiaOrderDetailController::includedText(quote), "");
    quote.setIsDriverFee(true);
    quote.setIsParkingFee(true);
    EXPECT_EQ(DaiJiaOrderDetailController::includedText(quote), "司机|停车");
    // Sets the remaining six flags through pointers to their setters. They are set in another
    // order than the text lists them, with driver and parking already on, so the expected string
    // proves that includedText() fixes the order itself.
    for (auto set : {&DaijiaDriveQuotationInfo::setIsOil, &DaijiaDriveQuotationInfo::setIsPackage,
             &DaijiaDriveQuotationInfo::setIsBridgeFee, &DaijiaDriveQuotationInfo::setIsInsuranceFee,
             &DaijiaDriveQuotationInfo::setIsMealFee, &DaijiaDriveQuotationInfo::setIsDpp})
        (quote.*set)(true);
    EXPECT_EQ(DaiJiaOrderDetailController::includedText(quote), "油|司机|套餐|路桥|停车|保险|餐|异地");

    // A year of "0" counts as missing, just like an empty one. Then both the year and the "款" are
    // dropped and the bare name is left.
    for (const char* year : {"0", ""}) {
        quote.setMYear(year);
        quote.setCarName("帕萨特");
        EXPECT_EQ(DaiJiaOrderDetailController::carNameText(quote), "帕萨特") << year;
    }
}

// The extra distance and time fees read "免费" at 0 and below, as a self-drive quote's do; a fee
// that cannot be read is no free one.
TEST(DaiJiaOrderDetailPricesTest, FooterFeesOfZeroOrBelowAreFreeAndUnreadableOnesAreNot)
{
    // A default-constructed SignedAmount holds no readable value. It must stay distinct from zero,
    // because zero is shown to the user as free.
    const SignedAmount unread;
    // The three columns are worked out independently. In the fifth case the distance fee cannot be
    // read while the time fee is 0, so one label waits for confirmation and the other reads "免费".
    // A limit of 0 or -1 reads "无限制" whatever the fees are, and 2.5 keeps its fraction.
    const struct {
        int meters;
        SignedAmount meterFee, hourFee;
        QString miliage, overMiliage, overTime;
    } cases[] = {
        {80, SignedAmount::fromYuan(3), SignedAmount::fromYuan(50), "80公里", "3元/公里", "50元/小时"},
        {0, Amount::fromFen(0), Amount::fromFen(0), "无限制", "免费", "免费"},
        {-1, SignedAmount::fromYuan(-3), SignedAmount::fromYuan(-50), "无限制", "免费", "免费"},
        {80, unread, unread, "80公里", "价格待确认", "价格待确认"},
        {80, unread, Amount::fromFen(0), "80公里", "价格待确认", "免费"},
        {0, SignedAmount::fromYuan(2.5), unread, "无限制", "2.5元/公里", "价格待确认"},
    };
    for (const auto& c : cases) {
        DaiJiaOrderDetailController detail;
        auto quote = van();
        quote->setTMeters(c.meters);
        quote->setOutMeterFee(c.meterFee);
        quote->setOutHourFee(c.hourFee);
        detail.setQuotationInfo(quote);
        std::unique_ptr<OrderDetail_Footer> footer(detail.priceDetailsFooter());
        ASSERT_NE(footer, nullptr);
        SCOPED_TRACE(c.overMiliage.toStdString() + " " + c.overTime.toStdString());
        EXPECT_EQ(footer->lblMiliage()->text(), c.miliage) << c.meters;
        EXPECT_EQ(footer->lblOverMiliage()->text(), c.overMiliage);
        EXPECT_EQ(footer->lblOverTime()->text(), c.overTime);
    }
}

// On the screen: a quote whose fees cannot be read shows them waiting to be confirmed, each drawn
// whole, and is still booked at its total.
TEST_F(DaiJiaOrderDetailTest, FeesThatCannotBeReadWaitToBeConfirmedOnTheScreen)
{
    // Built by hand, because open() makes its own quote with readable fees and leaves no room to
    // change it before the push.
    auto quote = van();
    // Two ways for a fee to be unreadable: text that is no number, and a null value such as Qt
    // gives for a JSON null.
    quote->setOutMeterFee(SignedAmount::read(QStringLiteral("abc")));
    quote->setOutHourFee(SignedAmount::read(QVariant::fromValue(nullptr)));
    auto* detail = new BookingDetail;
    detail->setQuotationInfo(quote);
    detail->setRequestParam(parameters());
    detail->setDaijiaCarMessage(trip("4"));
    navigation->pushViewController(detail, false);
    const QList<QWidget*> views = content(detail);
    ASSERT_EQ(views.size(), 3);
    auto* footer = qobject_cast<OrderDetail_Footer*>(views.at(2));
    ASSERT_NE(footer, nullptr);
    for (UILabel* fee : {footer->lblOverMiliage(), footer->lblOverTime()}) {
        // Breaks the text at the label's real size. A label too narrow for this longer wording
        // would give two lines or a shortened one, and the comparison would fail.
        EXPECT_EQ(fee->linesForSize(fee->size()), QStringList{QStringLiteral("价格待确认")});
        // Asks about visibility relative to the window, which holds even when the window itself is
        // not on a display.
        EXPECT_TRUE(fee->isVisibleTo(&window));
    }
    EXPECT_EQ(detail->lblTotalCost()->text(), "￥880");
    // Scrolled to the footer, as the user reaches it.
    UIScrollView* scroll = detail->scrollView();
    // The largest offset is the content height less the visible height. Content of 500 in a view
    // of 400 scrolls to 100; content of 300 would give -100, so it is held at 0.
    scroll->setContentOffset(QPointF(0, std::max(0.0, scroll->contentSize().height() - scroll->height())));
    TestSupport::savePicture(&window, "DaiJiaOrderDetailController-fees-unreadable");
}

// Each block pops back to the root before the next one opens, so every detail screen starts on the
// same stack. Its pointers are dead after the pop, hence the separate scopes.
TEST_F(DaiJiaOrderDetailTest, EachServiceTypeHeadsTheContentWithItsTripView)
{
    {
        DaiJiaOrderDetailController* detail = open("6");
        // value(0) gives null for an empty list where at(0) would fail, so a screen without
        // content ends in the assertion below.
        auto* pick = qobject_cast<Air_Ha_View*>(content(detail).value(0));
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->isShangcheCity()->text(), "上海");
        EXPECT_EQ(pick->isShangcheAir()->text(), "上海浦东国际机场");
        EXPECT_EQ(pick->isXiacheCity()->text(), "上海");
        EXPECT_EQ(pick->isXiahchePiont()->text(), "宝山区");
        EXPECT_EQ(pick->isDate()->text(), "2030-05-06-周一");
        EXPECT_EQ(pick->isTime()->text(), "09:30");
        TestSupport::savePicture(&window, "DaiJiaOrderDetailController-6");
        navigation->popToRootViewControllerAnimated(false);
    }
    {
        DaiJiaOrderDetailController* detail = open("7");
        // The mirror of type "6": here the pick-up side shows a district and the drop-off side an
        // airport.
        auto* drop = qobject_cast<Song_Air_Ha_View*>(content(detail).value(0));
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->isShangcheCity()->text(), "上海");
        EXPECT_EQ(drop->isShangchePiont()->text(), "静安区");
        EXPECT_EQ(drop->isXiacheCity()->text(), "上海");
        EXPECT_EQ(drop->isXiacheAir()->text(), "上海虹桥国际机场");
        navigation->popToRootViewControllerAnimated(false);
    }
    {
        DaiJiaOrderDetailController* detail = open("8");
        auto* wedding = qobject_cast<DaijiaDailyOrder_Input_HaView*>(content(detail).value(0));
        ASSERT_NE(wedding, nullptr);
        // Type "8" shares its view class with type "4", but the same label shows the quote's 8
        // hours and 80 km instead of the number of days.
        EXPECT_EQ(wedding->isUserDayLabel()->text(), "8小时/80公里");
        navigation->popToRootViewControllerAnimated(false);
    }
    // A type without a trip view: the price table comes first, still 10 pt down.
    DaiJiaOrderDetailController* detail = open("5");
    ASSERT_EQ(content(detail).size(), 2);
    EXPECT_NE(qobject_cast<OrderItem*>(content(detail).at(0)), nullptr);
    EXPECT_EQ(ViewExt::origin(content(detail).at(0)), QPointF(10, 10));
}

TEST_F(DaiJiaOrderDetailTest, APlatformQuoteGoesToTheFormAtOnce)
{
    BookingDetail* detail = open("4", 4);
    detail->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
    Form* form = top<Form>();
    ASSERT_NE(form, nullptr);
    // Compares pointers: the form works on the very objects of this screen, so what it changes in
    // them is seen here too.
    EXPECT_EQ(form->quotationInfo(), detail->quotationInfo());
    EXPECT_EQ(form->requestParam(), detail->requestParam());
    EXPECT_EQ(form->daijiaCarMessage(), detail->daijiaCarMessage());
    // No discounts were asked for, so the form gets no discount model at all, rather than an empty
    // one.
    EXPECT_EQ(form->getSdisModel(), nullptr);
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    // A count of zero would prove nothing while a request could still be on its way. The barrier
    // lets the server catch up first.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(kDaiJiaOrderDetailControllerDiscounts), 0);
}

TEST_F(DaiJiaOrderDetailTest, AnotherSourceAsksForDiscountsFirstAndAFailureCanBeTriedAgain)
{
    BookingDetail* detail = open("4", 2);
    answerOnce(kDaiJiaOrderDetailControllerDiscounts, LoopbackResponse::dropped());
    detail->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // Checked before any waiting: the overlay has to be up as soon as the tap returns, ahead of
    // the answer.
    EXPECT_TRUE(overlayUp());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(alertMessage(), "加载失败，请检查网络连接是否可用");
    EXPECT_EQ(alert()->title(), "");
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), "好");
    EXPECT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_EQ(top<DaiJiaOrderDetailController>(), detail);
    EXPECT_EQ(top<Form>(), nullptr);
    // Closed by hand, so that the check for no alert at the end speaks about the second attempt
    // only.
    alert()->dismissWithClickedButtonIndex(0, false);

    const RecordedRequest request = server.requestsTo(kDaiJiaOrderDetailControllerDiscounts).first();
    // The pairs are compared decoded, and contains() asks for a subset, so further parameters may
    // travel along. "o[pt]" joins the trip's date and time with a space.
    EXPECT_TRUE(request.queryPairs().contains(
        QSet<QString>{"o[i]=q&101", "o[s]=2", "o[l]=4", "o[pci]=310100", "o[pt]=2030-05-06 09:30"}));
    // The brackets travel as they stand; the quote id's "&" does not split the query.
    EXPECT_TRUE(request.rawQuery.contains("o[i]=q%26101")) << request.rawQuery.toStdString();

    answerOnce(kDaiJiaOrderDetailControllerDiscounts,
        LoopbackResponse::json(R"({"success":true,"data":[{"i":"7","o":"立减50","d":"满500减50"}]})"));
    // The same button again: the failure must have left the screen ready for another request, with
    // no leftover busy state.
    detail->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return top<Form>() != nullptr; }));
    EXPECT_EQ(top<Form>()->getSdisModel(), detail->getSdisModel());
    EXPECT_EQ(detail->getSdisModel()->requestCode(), DaiJiaOrderDetailController::kDiscountsRequestCode);
    // A flat list in steps of three: id, title, details. The first three are the choice of no
    // discount under id "0", put in ahead of the server's entry with its "i", "o" and "d".
    EXPECT_EQ(top<Form>()->getSdisModel()->sourceDiscountsArray(),
        (QStringList{"0", "不选择优惠", "没有选中优惠", "7", "立减50", "满500减50"}));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(DaiJiaOrderDetailTest, ARefusalStillGoesToTheFormAndAScreenGoneHearsNothing)
{
    BookingDetail* detail = open("4", 2);
    answerOnce(kDaiJiaOrderDetailControllerDiscounts, LoopbackResponse::json(R"({"success":false,"text":"无优惠"})"));
    detail->book();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return top<Form>() != nullptr; }));
    // The form does get a model after a refusal, but its list is empty, without even the choice of
    // no discount. Unlike a lost connection, a refusal raises no alert and does not stop the
    // booking.
    EXPECT_EQ(top<Form>()->getSdisModel()->sourceDiscountsArray(), QStringList());
    EXPECT_EQ(alert(), nullptr);
    navigation->popToRootViewControllerAnimated(false);

    LoopbackResponse late = LoopbackResponse::json(R"({"success":true,"data":[]})");
    // The answer comes 300 ms after the request, and the later 500 ms of spinning outlast it, so
    // it really arrives while the screen is gone.
    late.delayMs = 300;
    answerOnce(kDaiJiaOrderDetailControllerDiscounts, late);
    QPointer<DaiJiaOrderDetailController> gone = open("4", 2);
    gone->book();
    navigation->popToRootViewControllerAnimated(false);
    // Popping only schedules the deletion. Delivering the deferred deletes here makes the screen
    // go while its request is still open, which is the case under test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    TestSupport::spin(500);
    EXPECT_EQ(alert(), nullptr);
    // book() put up the shared overlay and the screen that asked for it is gone, so it is stopped
    // by hand lest it carry over into the next test.
    IndicatorView::stopShared();
}

TEST_F(DaiJiaOrderDetailTest, TheEditableTripPicksADistrictThroughTheDistrictList)
{
    DaiJiaOrderDetailController* detail = open("4");
    DaijiaDailyTCOrder_Input_HaView* view = editableTrip(detail);
    // The view must be the one the controller keeps, since the picker and calendar results are
    // written into that one.
    ASSERT_EQ(detail->inputTcView(), view);
    EXPECT_EQ(view->isCityLabel()->text(), "上海");
    EXPECT_EQ(view->isPiontLabel()->text(), "静安区");
    EXPECT_EQ(view->isDay()->text(), "1");
    EXPECT_EQ(view->isDateLabel()->text(), "2030-05-06-周一");
    EXPECT_EQ(view->isTimeLabel()->text(), "09:30");

    // A refusal alerts its text and opens no picker.
    answerOnce(kDistricts, LoopbackResponse::json(R"({"success":false,"text":"暂无地区"})"));
    view->isPiontBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return alert() != nullptr; }));
    EXPECT_EQ(alertMessage(), "暂无地区");
    EXPECT_TRUE(UIActionSheet::visibleActionSheets().isEmpty());
    alert()->dismissWithClickedButtonIndex(0, false);

    answerOnce(kDistricts,
        LoopbackResponse::json(
            R"({"success":true,"data":{"B":[{"i":310113,"n":"宝山区"}],"J":[{"i":310106,"n":"静安区"}]}})"));
    view->isPiontBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The picker opens only once the districts have come, so the test has to wait for it instead
    // of checking right after the tap.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return detail->sheetPicker() && detail->sheetPicker()->isVisible(); }));
    // The last request, because the refused one went to the same path before it.
    const RecordedRequest request = server.requestsTo(kDistricts).last();
    EXPECT_TRUE(request.queryPairs().contains(QSet<QString>{"lt=4", "cid=310100"}));
    EXPECT_EQ(detail->cityDis()->requestCode(), DaiJiaOrderDetailController::kDistrictsRequestCode);
    ActionSheetPicker* sheet = detail->sheetPicker();
    EXPECT_EQ(sheet->obtainTitle(), "请选择地区");
    // The reply groups districts by letter, and the picker shows them as one flat list in letter
    // order: row 0 from "B", row 1 from "J".
    ASSERT_EQ(sheet->picker()->numberOfRowsInComponent(0), 2);
    EXPECT_EQ(detail->pickerViewTitleForRowForComponent(sheet->picker(), 0, 0), "宝山区");
    EXPECT_EQ(detail->pickerViewTitleForRowForComponent(sheet->picker(), 1, 0), "静安区");
    sheet->picker()->selectRow(0, 0, false);
    TestSupport::savePicture(&window, "DaiJiaOrderDetailController-districts");
    // Done takes the row that is selected at that moment and writes it to two places: the name to
    // the trip view and the id 310113 to the trip itself. Both have to change together.
    detail->actionCardSheetDone(sheet);
    EXPECT_EQ(view->isPiontLabel()->text(), "宝山区");
    EXPECT_EQ(detail->daijiaCarMessage()->pCarPointId(), 310113);

    // A list under two entries changes nothing.
    answerOnce(kDistricts, LoopbackResponse::json(R"({"success":true,"data":{"A":[]}})"));
    view->isPiontBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The count shows only that the third request arrived. The wait after it is for the empty list
    // to be read, because before that Done would still find the old districts.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kDistricts) == 3; }));
    TestSupport::waitUntil([&] { return detail->cityDis()->dataArray().isEmpty() && detail->cityDis()->success(); });
    detail->actionCardSheetDone(sheet);
    EXPECT_EQ(view->isPiontLabel()->text(), "宝山区");
    EXPECT_EQ(detail->daijiaCarMessage()->pCarPointId(), 310113);
}

TEST_F(DaiJiaOrderDetailTest, TheEditableTripWritesItsDayTimeAndDaysThrough)
{
    DaiJiaOrderDetailController* detail = open("4");
    DaijiaDailyTCOrder_Input_HaView* view = editableTrip(detail);

    view->isDateBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* calendar = top<CalendarViewController>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->calendarType(), 0);
    EXPECT_EQ(calendar->maxInterval(), 8640000);
    // Calls the controller as the calendar would when a day is picked. The date goes to the label
    // and into the search parameters; the second pick, without a holiday name, brings the weekday
    // back.
    detail->didSelectedHolidayDate(HolidayDate(QStringLiteral("2030-10-01"), QStringLiteral("国庆")), 0);
    EXPECT_EQ(view->isDateLabel()->text(), "2030-10-01-国庆");
    EXPECT_EQ(detail->requestParam()->selectedDate()->dateString(), "2030-10-01");
    detail->didSelectedHolidayDate(HolidayDate(QStringLiteral("2030-10-08"), QString()), 0);
    EXPECT_EQ(view->isDateLabel()->text(), "2030-10-08-周二");
    navigation->popViewControllerAnimated(false);

    TimeActionSheetPicker* times = detail->timeActionSheetPicker();
    ASSERT_NE(times, nullptr);
    view->isTimeBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(times->isVisible());
    // The picker starts at ten on a new screen, so "09:30" shows that the tap sets it to the
    // trip's time before it opens.
    EXPECT_EQ(times->obtainTimeString(), "09:30");
    times->setSelectedTime("14:45");
    // One pick is stored three ways: split into "14" and "45" in the parameters, whole in the
    // trip, and on the label.
    detail->actionSheetDone(times);
    EXPECT_EQ(detail->requestParam()->hour(), "14");
    EXPECT_EQ(detail->requestParam()->minute(), "45");
    EXPECT_EQ(view->isTimeLabel()->text(), "14:45");
    EXPECT_EQ(detail->daijiaCarMessage()->pCarTime(), "14:45");

    view->isDay()->setText("5");
    // Ending the entry is what writes the count into the trip; setting the text alone does not get
    // checked as doing so.
    view->selectorHidenKey(nullptr);
    EXPECT_EQ(detail->daijiaCarMessage()->day(), 5);
    // Keys the service could never book are not taken; what is left is no count either.
    UITextField* days = view->isDay();
    // The arguments are start, length and replacement, applied to the text "5". They would give
    // "-3", "5x" and "50", and all three are refused, while "30" in place of the 5 is taken.
    EXPECT_FALSE(view->textFieldShouldChangeCharactersInRange(days, 0, 1, "-3"));
    EXPECT_FALSE(view->textFieldShouldChangeCharactersInRange(days, 1, 0, "x"));
    EXPECT_FALSE(view->textFieldShouldChangeCharactersInRange(days, 1, 0, "0"));
    EXPECT_TRUE(view->textFieldShouldChangeCharactersInRange(days, 0, 1, "30"));
    // Text set directly bypasses the key check, so the count is tested again when the entry ends.
    // Too large, zero and empty all leave the trip at its last good value, 5.
    for (const char* text : {"100000", "0", ""}) {
        view->isDay()->setText(text);
        view->selectorHidenKey(nullptr);
        EXPECT_EQ(detail->daijiaCarMessage()->day(), 5) << text;
    }
}

TEST_F(DaiJiaOrderDetailTest, ANewScreenPreselectsTenOClock)
{
    DaiJiaOrderDetailController* detail = open("4");
    ASSERT_NE(detail->timeActionSheetPicker(), nullptr);
    // Read before any tap on the time button, since the tap replaces this start value with the
    // trip's own time.
    EXPECT_EQ(detail->timeActionSheetPicker()->obtainTimeString(), "10:00");
    EXPECT_FALSE(detail->timeActionSheetPicker()->selCancel());
}

} // namespace
