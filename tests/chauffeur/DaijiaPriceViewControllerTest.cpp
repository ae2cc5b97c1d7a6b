/*
 * Checks the page that lists chauffeur quotes for one car, from its header and rows to the screens
 * it opens. The builders at the top make the quotes and the trip; the fixture feeds them to a page
 * and pushes it on the navigation stack, and tests then call the cell's or page's handlers
 * directly and look at what is on top of that stack. Booking is the main path: a quote of source 4
 * opens the form at once, while the other sources used here first ask a loopback server for
 * discounts, whose answers are queued before the booking. Many expected texts repeat builder
 * values, so a changed builder breaks several tests.
 */
#include "chauffeur/DaijiaPriceViewController.h"

#include "ScreenServerTest.h"
#include "TestSupport.h"

#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/DaiJiaScCarListViewController.h"
#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"
#include "chauffeur/models/DaijiaCarMessage.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaRequestParam.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/views/DaiJiaPriceCell.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "core/foundation/SignedAmount.h"
#include "core/model/RequestAssist.h"
#include "core/ui/IndicatorView.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControlState.h"
#include "selfdrive_search/CarPicListViewController.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace
{

// Used both to queue the server's answers and to match and count the requests, so the two sides
// cannot drift apart.
const QString kDaijiaPriceViewControllerDiscounts = QStringLiteral("/Interface/v120906/GetSourceDiscounts.php");

// Fills what the three quotes have in common, the car itself. Colour, fee flags and secondary cars
// stay at the defaults of the quote, which is how the second and third sections come to hide those
// labels.
std::shared_ptr<DaijiaDriveQuotationInfo> daijiaPriceViewControllerQuote(
    const QString& id, int source, const QString& supplier, int price)
{
    auto q = std::make_shared<DaijiaDriveQuotationInfo>();
    q->setDaijiaID(id);
    q->setSourceId(source);
    q->setPliersName(supplier);
    q->setTotalPrice(Amount::fromYuan(price));
    q->setMYear(QStringLiteral("2013"));
    q->setCarName(QStringLiteral("别克GL8 2.4L"));
    q->setBrandsName(QStringLiteral("别克"));
    q->setCarTrain(QStringLiteral("2"));
    q->setSeats(QStringLiteral("7"));
    q->setIsAuto(QStringLiteral("AT"));
    q->setSeriesID(QStringLiteral("108"));
    q->setCarPhoto(QStringLiteral("ftp://nowhere/gl8.jpg"));
    return q;
}

// Three quotes of one car: the platform's (source 4) with a colour and two secondary cars,
// then two of direct channels.
std::shared_ptr<DaijiaSelfDriveInfo> gl8()
{
    // Source 4 makes booking skip the discount request. This is also the one quote with a colour,
    // so a header that shows white must have taken it from here.
    auto first
        = daijiaPriceViewControllerQuote(QStringLiteral("8-201-108-310100"), 4, QStringLiteral("悦行商务车"), 1500);
    first->setMCarColorName(QStringLiteral("白色"));
    first->setTMeters(60);
    first->setLHours(5);
    first->setOutMeterFee(SignedAmount::fromYuan(6));
    first->setOutHourFee(SignedAmount::fromYuan(90));
    first->setIsOil(true);
    first->setIsDriverFee(true);
    first->setIsParkingFee(true);
    // Two cars are counted but described by one set of fields, so the list of secondary cars shows
    // the same car twice.
    first->setScCarCount(2);
    first->setSccarName(QStringLiteral("帕萨特 1.8T"));
    first->setScmYear(QStringLiteral("2012"));
    first->setScbrandsName(QStringLiteral("大众"));
    first->setScseats(QStringLiteral("5"));
    auto second
        = daijiaPriceViewControllerQuote(QStringLiteral("8-203-108-310100"), 2, QStringLiteral("佳驰代驾"), 1380);
    second->setIsDriverFee(true);
    auto third
        = daijiaPriceViewControllerQuote(QStringLiteral("8-202-108-310100"), 3, QStringLiteral("安途汽车服务"), 1620);
    auto info = std::make_shared<DaijiaSelfDriveInfo>();
    // The order fixes the section numbers the tests use: 0 for source 4, 1 for source 2 and 2 for
    // source 3.
    info->setQuotationInfos({first, second, third});
    return info;
}

// The type is stored as the request ID, which selects the header layout and is sent as o[l] when
// discounts are asked for. No drop-off city or point is set, so the header falls back on the
// pick-up ones unless a test fills them in.
std::shared_ptr<DaijiaCarMessage> daijiaPriceViewControllerHeader(const QString& type)
{
    auto message = std::make_shared<DaijiaCarMessage>();
    message->setRequestID(type);
    message->setPCarCityId(310100);
    message->setPCarCityName(QStringLiteral("上海"));
    message->setPCarPointName(QStringLiteral("宝山区"));
    message->setPCarDate(QStringLiteral("2030-05-06"));
    message->setPCarTime(QStringLiteral("09:30"));
    message->setDay(3);
    message->setPCarAirName(QStringLiteral("上海浦东国际机场"));
    message->setDCarAirName(QStringLiteral("上海虹桥国际机场"));
    return message;
}

bool daijiaPriceViewControllerSameImage(UIButton* button, const QString& name)
{
    // Converting to images lets the comparison go by content, so the button's picture need not be
    // the same object as the one looked up by name.
    return button->imageForState(UIControlStateNormal).toImage() == ImageLibrary::imageNamed(name).toImage();
}

// Gives the tests a navigation stack, a window and a local server through its base, and adds ways
// to open the page, reach a cell and read the loading overlay.
class DaijiaPriceViewControllerTest : public ScreenServerTest
{
protected:
    DaijiaPriceViewControllerTest()
        : ScreenServerTest({"host.interface", "host.chauffeur", "host.picture"}, {"/car_pic/"})
    {
    }
    void TearDown() override
    {
        // The overlay is shared by the whole process, so one left running by a test that ended
        // early would still be there for the next test. It is stopped before the base takes the
        // rest down.
        IndicatorView::stopShared();
        ScreenServerTest::TearDown();
    }

    // Null arguments select the standard data; the type is used only when no message is passed,
    // since a given message carries its own.
    DaijiaPriceViewController* open(const QString& type = QStringLiteral("8"),
        std::shared_ptr<DaijiaCarMessage> message = nullptr, std::shared_ptr<DaijiaSelfDriveInfo> info = nullptr)
    {
        auto* page = new DaijiaPriceViewController;
        // The quotes, the parameters and the trip are all set before the push, so the page has its
        // data by the time it is shown. The returned pointer is not the caller's to delete:
        // popping the page disposes of it.
        page->setDaijiaDriveInfo(info ? info : gl8());
        page->setRequestParam(param);
        page->setDaijiaCarMessage(message ? message : daijiaPriceViewControllerHeader(type));
        navigation->pushViewController(page, false);
        return page;
    }
    static DaiJiaPriceCell* cellOf(DaijiaPriceViewController* page, int section)
    {
        // Scrolling comes first so that the row is on screen when its cell is asked for, as a
        // table may have no cell for a row out of view. The cast gives null for a cell of another
        // class.
        page->tableView()->scrollToRowAtIndexPath({section, 0}, UITableView::ScrollPositionTop, false);
        return qobject_cast<DaiJiaPriceCell*>(page->tableView()->cellForRowAtIndexPath({section, 0}));
    }
    static bool overlayShows(const QString& text)
    {
        // Both conditions are needed: the text alone could be left over from an overlay that has
        // already stopped.
        IndicatorView* overlay = IndicatorView::sharedIndicatorView();
        return overlay->isStarting() && overlay->text() == text;
    }

    // Shared with every page the fixture opens, so a test can compare pointers to see that the
    // form received this very object.
    std::shared_ptr<DaijiaRequestParam> param = std::make_shared<DaijiaRequestParam>();
};

} // namespace

TEST_F(DaijiaPriceViewControllerTest, EachQuoteIsASectionOfOneRowFilledFromItsQuote)
{
    DaijiaPriceViewController* page = open();
    EXPECT_EQ(page->title(), QStringLiteral("车型报价"));
    UITableView* table = page->tableView();
    ASSERT_EQ(table->numberOfSections(), 3);
    struct Row {
        const char* supplier;
        const char* total;
        const char* colour; // nothing: hidden
        const char* fees;
        const char* secondary; // nothing: hidden
    };
    // The fee text joins one sign for each flag that is set: oil, driver and parking give three
    // signs for the first quote, the driver flag alone gives one for the second, and no flag gives
    // an empty text for the third.
    const Row rows[] = {
        {"悦行商务车", "￥1500", "主车:白色", "油｜驾｜停", "副车:2辆"},
        {"佳驰代驾", "￥1380", nullptr, "驾", nullptr},
        {"安途汽车服务", "￥1620", nullptr, "", nullptr},
    };
    for (int section = 0; section < 3; ++section) {
        SCOPED_TRACE(section);
        EXPECT_EQ(page->numberOfSectionsInTableView(table), 3);
        EXPECT_EQ(page->tableViewNumberOfRowsInSection(table, section), 1);
        // The height is asked of the page itself and must be the same for every section, whether
        // or not its optional labels are shown.
        EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(table, {section, 0}), 152);
        DaiJiaPriceCell* cell = cellOf(page, section);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->target(), page);
        const Row& row = rows[section];
        EXPECT_EQ(cell->lblCompanyName()->text(), QString::fromUtf8(row.supplier));
        EXPECT_EQ(cell->lblTotalCost()->text(), QString::fromUtf8(row.total));
        EXPECT_EQ(cell->lblOrdFee()->text(), QString::fromUtf8(row.fees));
        // A reused cell keeps nothing of the quote it showed before.
        EXPECT_EQ(cell->lblCarColor()->isHidden(), row.colour == nullptr);
        if (row.colour) {
            EXPECT_EQ(cell->lblCarColor()->text(), QString::fromUtf8(row.colour));
        }
        EXPECT_EQ(cell->lblScCarCount()->isHidden(), row.secondary == nullptr);
        if (row.secondary) {
            EXPECT_EQ(cell->lblScCarCount()->text(), QString::fromUtf8(row.secondary));
        }
    }
    // The 60 comes from setTMeters on the first quote. Only the number is looked for, so the
    // wording around it may change.
    EXPECT_EQ(cellOf(page, 0)->lblTotalMileage()->text().contains(QLatin1String("60")), true);
}

// The three text functions are static and need neither window nor server, so this test does
// without the fixture.
TEST(DaijiaPriceViewControllerTexts, CarNameBrandAndModelLine)
{
    struct Case {
        const char* year;
        const char* colour;
        const char* gear;
        const char* train;
        const char* seats;
        const char* name;
        const char* brand;
        const char* model;
    };
    // A year gets its suffix only if it is a real number: "0", an empty text and "x" all leave the
    // bare name. The brand line adds the colour if there is one; failing that it adds the gear for
    // MT but not for AT. The model line joins body, seats and gear with slashes and drops parts
    // that are empty or "0", so train "0", seats "0" and MT leave the gear alone.
    const Case cases[] = {
        {"2013", "", "AT", "2", "7", "2013款别克GL8", "别克", "2厢/7座/自动挡"},
        {"0", "", "MT", "", "5", "别克GL8", "别克 (手动挡)", "5座/手动挡"},
        {"", "白色", "MT", "0", "0", "别克GL8", "别克 白色", "手动挡"},
        {"2013", "黑色", "", "3", "", "2013款别克GL8", "别克 黑色", "3厢"},
        {"x", "", "", "", "", "别克GL8", "别克", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaijiaDriveQuotationInfo q;
        q.setMYear(QString::fromUtf8(c.year));
        q.setCarName(QStringLiteral("别克GL8"));
        q.setBrandsName(QStringLiteral("别克"));
        q.setMCarColorName(QString::fromUtf8(c.colour));
        q.setIsAuto(QString::fromUtf8(c.gear));
        q.setCarTrain(QString::fromUtf8(c.train));
        q.setSeats(QString::fromUtf8(c.seats));
        EXPECT_EQ(DaijiaPriceViewController::carNameText(q), QString::fromUtf8(c.name));
        EXPECT_EQ(DaijiaPriceViewController::carBrandText(q), QString::fromUtf8(c.brand));
        EXPECT_EQ(DaijiaPriceViewController::carModelText(q), QString::fromUtf8(c.model));
    }
}

TEST_F(DaijiaPriceViewControllerTest, TheHeaderShowsEachServiceTypeWithItsIcons)
{
    struct Case {
        const char* type;
        const char* city;
        const char* cityIcon;
        const char* point;
        const char* pointIcon;
    };
    // Type 4 shows the place and the number of days, type 8 the city and the car's colour. Type 6
    // goes from airport to place and type 7 from place to airport, which swaps the sides and gives
    // the airport its own icon.
    const Case cases[] = {
        {"4", "上海宝山区", "ic_dropoff.png", "3天", "ic_number.png"},
        {"8", "上海", "ic_dropoff.png", "白色", "ic_color.png"},
        {"6", "上海浦东国际机场", "ic_airpick.png", "上海宝山区", "ic_dropoff.png"},
        {"7", "上海宝山区", "ic_dropoff.png", "上海虹桥国际机场", "ic_airdrop.png"},
    };
    for (const Case& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(c.type);
        DaijiaPriceViewController* page = open(type);
        EXPECT_EQ(page->cityLabel()->text(), QString::fromUtf8(c.city));
        EXPECT_EQ(page->pointLabel()->text(), QString::fromUtf8(c.point));
        EXPECT_EQ(page->dateTimeLabel()->text(), QStringLiteral("2030-05-06 09:30"));
        EXPECT_TRUE(daijiaPriceViewControllerSameImage(page->cityBtnIcon(), QString::fromLatin1(c.cityIcon)));
        EXPECT_TRUE(daijiaPriceViewControllerSameImage(page->pointBtnIcon(), QString::fromLatin1(c.pointIcon)));
        EXPECT_EQ(page->lblCarName()->text(), QStringLiteral("2013款别克GL8 2.4L"));
        // Of the three quotes only the first has a colour, so this text shows that the header
        // describes the quote at index 0.
        EXPECT_EQ(page->lblCarBrand()->text(), QStringLiteral("别克 白色"));
        EXPECT_EQ(page->lblCarModel()->text(), QStringLiteral("2厢/7座/自动挡"));
        // The quotes reach the bottom of the screen.
        EXPECT_EQ(page->tableView()->mapTo(&window, QPoint(0, page->tableView()->height())).y(), window.height());
        TestSupport::savePicture(&window, QStringLiteral("车型报价-") + type);
        // Returning to the root lets the next type start from the same stack instead of piling
        // pages up.
        navigation->popToRootViewControllerAnimated(false);
    }

    // The drop-off place, each part falling back on the pick-up one; a point that begins with
    // the city stands alone.
    struct Place {
        const char* pointName;
        const char* dropCity;
        const char* dropPoint;
        const char* shown;
    };
    // City and point fall back separately: drop-off city 苏州 with no point takes the pick-up point
    // and gives 苏州宝山区, while point 浦东新区 with no city takes the pick-up city and gives 上海浦东新区. In
    // the last row the point already begins with 苏州, so the city is not put before it again.
    const Place places[] = {
        {"上海宝山区", "", "", "上海宝山区"},
        {"宝山区", "", "", "上海宝山区"},
        {"宝山区", "苏州", "", "苏州宝山区"},
        {"宝山区", "", "浦东新区", "上海浦东新区"},
        {"宝山区", "苏州", "苏州工业园区", "苏州工业园区"},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.shown);
        // Type 4 is used because its first label is the place text under test.
        auto message = daijiaPriceViewControllerHeader(QStringLiteral("4"));
        message->setPCarPointName(QString::fromUtf8(p.pointName));
        message->setDCarCityName(QString::fromUtf8(p.dropCity));
        message->setDCarCityPointName(QString::fromUtf8(p.dropPoint));
        DaijiaPriceViewController* page = open(QStringLiteral("4"), message);
        EXPECT_EQ(page->cityLabel()->text(), QString::fromUtf8(p.shown));
        navigation->popToRootViewControllerAnimated(false);
    }

    // Type 5 has no layout of its own: both labels stay empty and both buttons show the drop-off
    // icon.
    DaijiaPriceViewController* other = open(QStringLiteral("5"));
    EXPECT_TRUE(other->cityLabel()->text().isEmpty());
    EXPECT_TRUE(other->pointLabel()->text().isEmpty());
    EXPECT_TRUE(daijiaPriceViewControllerSameImage(other->cityBtnIcon(), QStringLiteral("ic_dropoff.png")));
    EXPECT_TRUE(daijiaPriceViewControllerSameImage(other->pointBtnIcon(), QStringLiteral("ic_dropoff.png")));
}

TEST_F(DaijiaPriceViewControllerTest, APlatformQuoteOpensTheFormAtOnce)
{
    DaijiaPriceViewController* page = open();
    // The handler is called without a sender, so it must not rely on the button that was pressed.
    cellOf(page, 0)->book(nullptr);
    // There is no waiting here: the form has to be on top as soon as the handler returns.
    auto* form = top<DaiJiaFillInformationViewController>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("填写资料"));
    EXPECT_EQ(form->quotationInfo(), page->daijiaDriveInfo()->daijiaquotationInfoAtIndex(0));
    EXPECT_EQ(form->requestParam(), param);
    EXPECT_EQ(form->daijiaCarMessage(), page->daijiaCarMessage());
    // Without a discount request there is no model, so the form has to cope with null here.
    EXPECT_EQ(form->getSdisModel(), nullptr);
    EXPECT_EQ(form->lblCarName()->text(), QStringLiteral("2013款别克GL8 2.4L"));
    EXPECT_EQ(form->lblCompany()->text(), QStringLiteral("悦行商务车"));
    EXPECT_EQ(form->lblTotalCost()->text(), QStringLiteral("￥1500"));
    EXPECT_EQ(server.requestCount(kDaijiaPriceViewControllerDiscounts), 0);
    TestSupport::savePicture(&window, QStringLiteral("填写资料"));
}

TEST_F(DaijiaPriceViewControllerTest, AnotherSourceAsksForDiscountsFirstAndTheFormGetsThem)
{
    LoopbackResponse discounts
        = LoopbackResponse::json(R"({"success":true,"data":[{"i":"31","o":"新客立减30元","d":"首次<br />预订"}]})");
    // The delay leaves time to look at the state between the tap and the answer: overlay running,
    // model already made, page still on top.
    discounts.delayMs = 200;
    answerOnce(kDaijiaPriceViewControllerDiscounts, discounts);
    // Answers are used up in the order they are queued, so this refusal goes to the second booking
    // further down.
    answerOnce(kDaijiaPriceViewControllerDiscounts, LoopbackResponse::json(R"({"success":false,"text":"报价已失效"})"));
    DaijiaPriceViewController* page = open();
    cellOf(page, 1)->book(nullptr);
    EXPECT_TRUE(overlayShows(QStringLiteral("正在加载，请稍候...")));
    ASSERT_NE(page->getSdisModel(), nullptr);
    EXPECT_EQ(top<DaijiaPriceViewController>(), page);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return top<DaiJiaFillInformationViewController>() != nullptr; }));
    // The overlay must be gone by the time the form is there, or it would cover the new screen.
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    const RecordedRequest request = server.lastRequest();
    EXPECT_EQ(request.path, kDaijiaPriceViewControllerDiscounts);
    // The request names the quote by its ID and source, and the trip by service type, pick-up city
    // ID and date joined to time with a space. The ID and source 2 belong to section 1, which
    // shows that the tapped row was used and not the first one.
    EXPECT_EQ(request.queryValue(QStringLiteral("o[i]")), QStringLiteral("8-203-108-310100"));
    EXPECT_EQ(request.queryValue(QStringLiteral("o[s]")), QStringLiteral("2"));
    EXPECT_EQ(request.queryValue(QStringLiteral("o[l]")), QStringLiteral("8"));
    EXPECT_EQ(request.queryValue(QStringLiteral("o[pci]")), QStringLiteral("310100"));
    EXPECT_EQ(request.queryValue(QStringLiteral("o[pt]")), QStringLiteral("2030-05-06 09:30"));
    auto* form = top<DaiJiaFillInformationViewController>();
    EXPECT_EQ(form->getSdisModel(), page->getSdisModel());
    EXPECT_EQ(form->quotationInfo(), page->daijiaDriveInfo()->daijiaquotationInfoAtIndex(1));
    // One discount in the answer makes six entries, whereas a successful answer with an empty list
    // makes three. The size is therefore not the number of discounts.
    EXPECT_EQ(form->getSdisModel()->sourceDiscountsArray().size(), 6);
    EXPECT_EQ(form->requestParam(), param);

    // A refusal still opens the form, with a new model that holds no discounts.
    navigation->popViewControllerAnimated(false);
    // Kept from the first booking to prove that the second one makes a new model, so discounts of
    // one quote cannot show up under another.
    const auto first = page->getSdisModel();
    cellOf(page, 2)->book(nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return top<DaiJiaFillInformationViewController>() != nullptr; }));
    form = top<DaiJiaFillInformationViewController>();
    EXPECT_NE(form->getSdisModel(), first);
    EXPECT_TRUE(form->getSdisModel()->sourceDiscountsArray().isEmpty());
    EXPECT_EQ(form->quotationInfo()->pliersName(), QStringLiteral("安途汽车服务"));
    // The refusal's text is not shown to the user; a refused request differs in this from a failed
    // transfer, which does raise an alert.
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
}

TEST_F(DaijiaPriceViewControllerTest, AFailedTransferAlertsAndTheNextAttemptWorks)
{
    // The first connection is cut and the second answered, so the two bookings below differ only
    // in what the server does.
    answerOnce(kDaijiaPriceViewControllerDiscounts, LoopbackResponse::dropped());
    answerOnce(kDaijiaPriceViewControllerDiscounts, LoopbackResponse::json(R"({"success":true,"data":[]})"));
    DaijiaPriceViewController* page = open();
    cellOf(page, 1)->book(nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }));
    EXPECT_TRUE(alert()->title().isEmpty());
    EXPECT_EQ(alertMessage(), QStringLiteral("加载失败，请检查网络连接是否可用"));
    ASSERT_EQ(alert()->numberOfButtons(), 1);
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("好"));
    // A failure has to stop the overlay just as an answer does, and it leaves the user on the
    // quotes, with no form opened.
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_EQ(top<DaijiaPriceViewController>(), page);
    TestSupport::savePicture(&window, QStringLiteral("车型报价-优惠加载失败"));
    alert()->tapButtonAtIndex(0);

    // The same quote is booked again on the same page, so nothing left from the failed attempt may
    // block a new request.
    cellOf(page, 1)->book(nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return top<DaiJiaFillInformationViewController>() != nullptr; }));
    // An empty list in a successful answer still gives three entries; only a refusal leaves the
    // array empty.
    EXPECT_EQ(top<DaiJiaFillInformationViewController>()->getSdisModel()->sourceDiscountsArray().size(), 3);
}

TEST_F(DaijiaPriceViewControllerTest, APageGoneBeforeTheAnswerHearsNothing)
{
    LoopbackResponse late = LoopbackResponse::json(R"({"success":true,"data":[]})");
    // Long enough for the page to be destroyed while its answer is still on the way.
    late.delayMs = 150;
    answerOnce(kDaijiaPriceViewControllerDiscounts, late);
    // A QPointer turns null when its object is destroyed, which makes the page's end visible
    // without touching freed memory.
    QPointer<DaijiaPriceViewController> page = open();
    cellOf(page, 1)->book(nullptr);
    // The page is popped only after the server has seen the request; popped earlier, it might
    // never have sent one and the test would prove nothing.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(kDaijiaPriceViewControllerDiscounts) == 1; }));
    navigation->popToRootViewControllerAnimated(false);
    // Qt holds back deleteLater until control returns to the event loop. Sending these events by
    // hand destroys the page now, ahead of the late answer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(page.isNull());
    // Runs well past the 150 ms delay, so the answer arrives while the page no longer exists. A
    // callback still bound to the page would show up here as a crash, an alert or a pushed form.
    TestSupport::spin(400);
    // One controller means that just the root is left and no form was pushed by the late answer.
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
}

TEST_F(DaijiaPriceViewControllerTest, TheCountButtonListsTheSecondaryCarsAndThePictureOpensTheGallery)
{
    DaijiaPriceViewController* page = open();
    // Despite its name this is the handler of the count button, and it opens the list of secondary
    // cars.
    cellOf(page, 0)->setCountBtn(nullptr);
    auto* list = top<DaiJiaScCarListViewController>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("副车型列表"));
    EXPECT_EQ(list->quotationInfo(), page->daijiaDriveInfo()->daijiaquotationInfoAtIndex(0));
    UITableView* table = list->tableView();
    // The row count comes from the quote's secondary car count, not from a list of cars.
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 2);
    EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(table, {0, 0}), 70);
    // Both rows are built from the same secondary fields of the quote, so they read alike. The
    // price is hidden in each.
    for (int row = 0; row < 2; ++row) {
        auto* cell = qobject_cast<DaijiaSearchListCell*>(table->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->titleLabel()->text(), QStringLiteral("2012款帕萨特 1.8T"));
        EXPECT_EQ(cell->brandLabel()->text(), QStringLiteral("大众"));
        EXPECT_EQ(cell->paramLabel()->text(), QStringLiteral("5座"));
        EXPECT_TRUE(cell->priceLabel()->isHidden());
    }
    TestSupport::savePicture(&window, QStringLiteral("副车型列表"));
    // Selecting a row must lead nowhere: the list stays on top.
    list->tableViewDidSelectRowAtIndexPath(table, {0, 0});
    EXPECT_EQ(top<DaiJiaScCarListViewController>(), list);
    navigation->popViewControllerAnimated(false);

    page->viewCarPictures();
    auto* gallery = top<CarPicListViewController>();
    ASSERT_NE(gallery, nullptr);
    // The gallery is opened for the car's series: the quote's text "108" arrives as the number
    // 108.
    EXPECT_EQ(gallery->sid(), 108);
}
