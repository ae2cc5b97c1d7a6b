/*
 * Tests the quotes screen against a loopback server: the car header, one section per firm, the
 * folding store lists, and the pages opened by the discount, booking and picture buttons.
 * pushQuotes() gives the screen its data before pushing it, and tests then act on cells fetched
 * through cellAt(). Whether a list is open is kept by the screen in cellStates, keyed by
 * IndexPath, because the table reuses its cells. Cells are therefore fetched again after a list
 * opens or the table scrolls. The header's text building and a single cell's amounts are also
 * checked without a screen.
 */
#include "selfdrive_search/PriceViewController.h"

#include "ScreenStackTest.h"
#include "SeriesGallery.h"
#include "ServiceModelTest.h"
#include "TestSupport.h"

#include "core/foundation/Amount.h"
#include "core/promotion/PromotionViewController.h"
#include "models/QuoteFixtures.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIControlState.h"
#include "platform/ui/ViewExt.h"
#include "platform/ui/WebImageCache.h"
#include "selfdrive_search/OrderDetailController.h"
#include "selfdrive_search/PriceCell.h"
#include "selfdrive_search/QuoteCarHeader.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace QuoteFixtures;

namespace
{

class PriceViewControllerTest : public ServiceModelTest<ScreenStackTest>
{
protected:
    // Names the host settings behind the two kinds of request the tests expect at the server:
    // pictures under /car_pic and calls under /Interface.
    PriceViewControllerTest()
        : ServiceModelTest({"host.picture", "host.interface"})
    {
    }
    void SetUp() override
    {
        ServiceModelTest::SetUp();
        // The width of 90 is what a test later looks for to know that this picture, and not the
        // placeholder, is on display.
        QImage picture(90, 60, QImage::Format_RGB32);
        picture.fill(QColor(40, 90, 160));
        LoopbackResponse png = LoopbackResponse::text(TestSupport::pngData(picture));
        png.headers = {{"Content-Type", "image/png"}};
        server.route(QStringLiteral("/car_pic/10301_90.jpg"), png);
        // The cache is shared across tests. A picture left in memory or on disk could be shown
        // without a request, and the wait for that request would then fail.
        WebImageCache::sharedCache()->clearMemory();
        WebImageCache::sharedCache()->clearDisk();
    }
    void TearDown() override
    {
        // The gallery is closed before the base fixture is taken down.
        SeriesGallery::close();
        ServiceModelTest::TearDown();
    }

    // The quotes screen pushed with three firms' quotes (4, 0 and 2 stores).
    PriceViewController* pushQuotes(const std::shared_ptr<SelfDriveInfo>& info)
    {
        auto* screen = new PriceViewController;
        screen->setSelfDriveInfo(info);
        screen->setRequestParam(param);
        navigation->pushViewController(screen, false);
        return screen;
    }
    // Only the first quote has a discount, and the second has no stores, so sections 0 and 1 cover
    // both the shown and the hidden discount button.
    static std::shared_ptr<SelfDriveInfo> threeFirms()
    {
        auto withDiscount = quote(15, QStringLiteral("威摩拉租车平台"), 4);
        withDiscount->setDiscountID(151);
        withDiscount->setDiscountDesc(QStringLiteral("国航知音卡租金85折"));
        return car({withDiscount, quote(21, QStringLiteral("华至租车"), 0), quote(16, QStringLiteral("Avis"), 2)});
    }
    static PriceCell* cellAt(PriceViewController* screen, int section)
    {
        // Gives null when the section is scrolled out of sight, since the table then has no cell
        // for it.
        return qobject_cast<PriceCell*>(screen->tableView()->cellForRowAtIndexPath(IndexPath{section, 0}));
    }

    // Passed to the screen as a shared pointer, so the booking test can check that the detail page
    // receives this very object.
    std::shared_ptr<SelfDriveRequestParam> param = searchParam();
};

} // namespace

TEST(QuoteCarHeaderTest, TheModelLineLeavesOutWhatTheCarDoesNotSay)
{
    const struct {
        const char* name;
        QString compartment;
        int seats;
        QString grear;
        QString model;
    } cases[] = {
        {"everything", "3", 5, "AT", "3厢/5座/自动"},
        {"no compartment", "", 7, "MT", "7座/手动"},
        {"compartment 0, gears only", "0", 0, "MT", "手动"},
        {"nothing", "", 0, "CVT", ""},
        {"a body named in words", "SUV", 5, "AT", "SUV/5座/自动"},
    };
    // An empty or "0" compartment, 0 seats and a gear other than AT or MT each drop their part
    // together with its slash. A numeric compartment gets 厢, while a word such as SUV stands as it
    // is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelfDriveQuotationInfo q;
        q.setCompartment(c.compartment);
        q.setSeatCount(c.seats);
        q.setGrear(c.grear);
        EXPECT_EQ(QuoteCarHeader::carModel(q), c.model);
    }
}

TEST_F(PriceViewControllerTest, OneClosedSectionPerFirmUnderTheCarHeader)
{
    PriceViewController* screen = pushQuotes(threeFirms());
    EXPECT_EQ(screen->title(), QStringLiteral("车型报价"));
    EXPECT_EQ(screen->tableView()->numberOfSections(), 3);
    for (int section = 0; section < 3; ++section) {
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(section), 1);
        // 180 is the height of a closed cell, to which an open list adds its rows.
        EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(IndexPath{section, 0}).height(), 180) << section;
    }
    EXPECT_EQ(screen->lblCarName()->text(), QStringLiteral("2013款朗逸 1.6L 自动"));
    EXPECT_EQ(screen->lblCarBrand()->text(), QStringLiteral("大众"));
    EXPECT_EQ(screen->lblCarModel()->text(), QStringLiteral("3厢/5座/自动"));
    EXPECT_EQ(screen->lblRentInfo()->text(), QStringLiteral("上海  2013-05-01 10:00"));
    EXPECT_EQ(screen->lblReturnInfo()->text(), QStringLiteral("杭州  2013-05-03 18:30"));
    // The car's picture is asked of the picture service by car id.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requestCount(QStringLiteral("/car_pic/10301_90.jpg")); }));
    // A request seen by the server does not mean the picture has been decoded and set, so this
    // needs a wait of its own.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return screen->imvCarPic()->image().width() == 90; }));

    PriceCell* first = cellAt(screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lblCompanyName()->text(), QStringLiteral("威摩拉租车平台"));
    EXPECT_EQ(first->lblStoreOverview()->text(), QStringLiteral("上海 4家门店报价"));
    EXPECT_EQ(first->lblCostOfCar()->text(), QStringLiteral("￥400"));
    EXPECT_EQ(first->lblTotalCost()->text(), QStringLiteral("￥520"));
    EXPECT_EQ(first->lblPreAccredit()->text(), QStringLiteral("预授权:3000"));
    EXPECT_EQ(first->lblTotalMileage()->text(), QStringLiteral("300公里"));
    EXPECT_EQ(first->lblOverMileagePrice()->text(), QStringLiteral("1.5元/公里"));
    EXPECT_EQ(first->lblOverTimePrice()->text(), QStringLiteral("25元/小时"));
    EXPECT_FALSE(first->btnDiscount()->isHidden());
    EXPECT_EQ(first->btnDiscount()->titleForState(UIControlStateNormal), QStringLiteral("国航知音卡租金85折"));
    // The quote in section 1 was given no discount, so its button must not show.
    EXPECT_TRUE(cellAt(screen, 1)->btnDiscount()->isHidden());
}

TEST_F(PriceViewControllerTest, AmountsOfNothingReadFreeOrUnlimited)
{
    // Loaded outside a table, so no screen owns the cell and the test deletes it at the end.
    PriceCell* cell = PriceCell::loadFromNib();
    ASSERT_NE(cell, nullptr);
    cell->setCostOfCar(Amount::fromFen(0));
    cell->setCostOfInsurance(Amount::fromYuan(-5));
    cell->setCostOfFee(Amount::fromFen(1250));
    // For mileage 0 means no limit, whereas for the prices around it 0 means free.
    cell->setTotalMileage(0);
    cell->setOverMileagePrice(Amount::fromFen(0));
    cell->setOverTimePrice(Amount::fromFen(0));
    cell->setPreAccredit(Amount::fromFen(0));
    EXPECT_EQ(cell->lblCostOfCar()->text(), QStringLiteral("免费"));
    EXPECT_EQ(cell->lblCostOfInsurance()->text(), QStringLiteral("价格待确认")) << "below 0 is no amount";
    // 1250 fen are 12.5 yuan; the label drops the trailing zero.
    EXPECT_EQ(cell->lblCostOfFee()->text(), QStringLiteral("￥12.5"));
    EXPECT_EQ(cell->lblTotalMileage()->text(), QStringLiteral("无限制"));
    EXPECT_EQ(cell->lblOverMileagePrice()->text(), QStringLiteral("免费"));
    EXPECT_EQ(cell->lblOverTimePrice()->text(), QStringLiteral("免费"));
    // A pre-authorisation of 0 is printed as a number, not as free.
    EXPECT_EQ(cell->lblPreAccredit()->text(), QStringLiteral("预授权:0"));
    // The total leads to a booking: 0 is no price and books nothing; a price books again.
    for (const auto& [total, text, books] : {std::tuple{Amount::fromFen(0), "价格待确认", false},
             {Amount::fromFen(52050), "￥520.5", true}, {Amount(), "价格待确认", false}}) {
        // One cell takes all three totals in turn, so booking has to be switched on by 520.5 and
        // off again by the default Amount, which counts as no price.
        cell->setTotalPrice(total);
        EXPECT_EQ(cell->lblTotalCost()->text(), QString::fromUtf8(text));
        EXPECT_EQ(cell->btnBook()->isEnabled(), books);
    }
    // Each store row adds 26 to the closed height: 180 + 4 × 26 = 284.
    EXPECT_EQ(PriceCell::obtainCellHeightForStoreCount(4), 284);
    delete cell;
}

TEST_F(PriceViewControllerTest, AnOpenStoreListKeepsItsHeightThroughCellReuse)
{
    auto info = threeFirms();
    // Four more firms make seven sections, at least 7 × 180 = 1260 high, so that the first can be
    // scrolled out of sight.
    for (int i = 0; i < 4; ++i)
        info->addSelfDriveQuotationInfo(quote(30 + i, QStringLiteral("长江租车"), 1));
    PriceViewController* screen = pushQuotes(info);
    PriceCell* first = cellAt(screen, 0);
    ASSERT_NE(first, nullptr);
    first->btnExpandStore()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_TRUE(screen->cellStates().value(IndexPath{0, 0}));
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(IndexPath{0, 0}).height(), 284);
    // Fetched again because the table may show another cell for the section once its height has
    // changed.
    first = cellAt(screen, 0);
    ASSERT_TRUE(first->isExpanded());
    // Two views per store, so four stores give eight.
    EXPECT_EQ(ViewExt::subviews(first->vStores()).size(), 8);
    EXPECT_EQ(first->vStores()->height(), 104);
    // The prices sit directly below the store list and move down by its full height, 4 × 26 = 104.
    EXPECT_EQ(first->vPrices()->y(), first->vStores()->y() + 104);
    EXPECT_TRUE(first->imvIndicator()->isHighlighted());
    TestSupport::savePicture(&window, QStringLiteral("PriceViewController"));

    // Scrolled far enough for the first cell to serve other sections, then back.
    screen->tableView()->scrollToRowAtIndexPath(IndexPath{6, 0}, UITableView::ScrollPositionBottom, false);
    // Confirms that section 0 has really lost its cell; otherwise the return below would prove
    // nothing about reuse.
    EXPECT_EQ(cellAt(screen, 0), nullptr);
    screen->tableView()->scrollToRowAtIndexPath(IndexPath{0, 0}, UITableView::ScrollPositionTop, false);
    PriceCell* again = cellAt(screen, 0);
    ASSERT_NE(again, nullptr);
    // The cell has to take its open state from cellStates, as the one now serving this section may
    // have shown another in between.
    EXPECT_TRUE(again->isExpanded());
    EXPECT_EQ(again->height(), 284);
    // The open state must not travel with a reused cell into a section that was never opened.
    EXPECT_FALSE(cellAt(screen, 1)->isExpanded());

    again->btnExpandStore()->sendActionsForControlEvents(UIControl::TouchUpInside);
    // The fallback is true, so this passes only if closing stored an explicit false; a missing
    // entry would fail.
    EXPECT_FALSE(screen->cellStates().value(IndexPath{0, 0}, true));
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(IndexPath{0, 0}).height(), 180);
    EXPECT_TRUE(cellAt(screen, 0)->vStores()->isHidden());
}

TEST_F(PriceViewControllerTest, TheOpenListShowsTheStoresTheQuoteHoldsNotTheServersCount)
{
    auto promising = quote(21, QStringLiteral("华至租车"), 2);
    // The quote holds two stores but reports six, which lets the test tell which number each part
    // of the cell uses.
    promising->setRentShopsCount(6);
    PriceViewController* screen = pushQuotes(car({promising, quote(22, QStringLiteral("悦途租车"), 0)}));
    PriceCell* cell = cellAt(screen, 0);
    EXPECT_EQ(cell->lblStoreOverview()->text(), QStringLiteral("上海 6家门店报价"));
    cell->expandStore();
    // The height follows the two stores held: 180 + 2 × 26 = 232. Counting six would give 336 and
    // leave blank rows.
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(IndexPath{0, 0}).height(), 232);
    EXPECT_EQ(ViewExt::subviews(cellAt(screen, 0)->vStores()).size(), 4);

    // No stores at all: the list opens empty and only the marker changes.
    PriceCell* empty = cellAt(screen, 1);
    // Read before opening, as the reference for checking that an empty list does not push the
    // prices down.
    const int pricesTop = empty->vPrices()->y();
    empty->expandStore();
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(IndexPath{1, 0}).height(), 180);
    empty = cellAt(screen, 1);
    EXPECT_TRUE(empty->isExpanded());
    EXPECT_TRUE(empty->imvIndicator()->isHighlighted());
    EXPECT_EQ(empty->vStores()->height(), 0);
    EXPECT_EQ(empty->vPrices()->y(), pricesTop);
}

TEST_F(PriceViewControllerTest, TheDiscountOpensItsRulesPage)
{
    server.route(QStringLiteral("/Interface/GetDiscount.php"),
        LoopbackResponse::json(R"({"success":true,"title":"国航知音卡租金85折","data":"规则"})"));
    PriceViewController* screen = pushQuotes(threeFirms());
    cellAt(screen, 0)->btnDiscount()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* rules = qobject_cast<PromotionViewController*>(navigation->topViewController());
    ASSERT_NE(rules, nullptr);
    // The page is opened with the discount id set on the first quote in threeFirms().
    EXPECT_EQ(rules->identifier(), 151u);
    EXPECT_EQ(rules->overview(), QStringLiteral("国航知音卡租金85折"));
    // The request leaves asynchronously after the push, so the test waits for the id to reach the
    // server.
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return server.lastRequest().queryValue(QStringLiteral("id")) == QStringLiteral("151"); }));
}

TEST_F(PriceViewControllerTest, BookingPushesTheSectionsQuoteDetail)
{
    // The detail call never gets an answer, so the page is examined with just what the quotes
    // screen gave it.
    server.route(QStringLiteral("/Interface/SelfDriveDetail.php"), LoopbackResponse::hanging());
    auto info = threeFirms();
    PriceViewController* screen = pushQuotes(info);
    // Uses the last section, so a screen that always booked its first quote would fail.
    cellAt(screen, 2)->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* detail = qobject_cast<OrderDetailController*>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    // Compares pointers: the detail page must hold the quote object from the list, not a copy.
    EXPECT_EQ(detail->quotationInfo(), info->quotationInfoAtIndex(2));
    EXPECT_EQ(detail->requestParam(), param);
}

TEST_F(PriceViewControllerTest, TheCarPicturesShowThePriorityQuotesSeries)
{
    SeriesGallery::serve(server);
    auto info = threeFirms();
    // Gives the second quote a different series; if the screen took the series from that quote,
    // the gallery would open for 999 instead of 103.
    info->quotationInfoAtIndex(1)->setSeriesID(999);
    PriceViewController* screen = pushQuotes(info);
    screen->btnCarPictures()->sendActionsForControlEvents(UIControl::TouchUpInside);
    SeriesGallery::expectOpened(navigation, server, 103);
}

TEST_F(PriceViewControllerTest, AnAddressThatIsNotOnTheWebKeepsThePlaceholderAndSendsNothing)
{
    auto info = threeFirms();
    // A file address has no web scheme, so it must be refused before any request is made.
    info->priorityQuotationInfo()->setCarPictrueURL(QStringLiteral("file:///tmp/car"));
    PriceViewController* screen = pushQuotes(info);
    // A count of 0 means something only after the barrier, when a request sent earlier would have
    // had time to arrive.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestCount(), 0);
    // Compared as QImage, whose equality goes by content, so it does not matter whether both sides
    // share one picture object.
    EXPECT_EQ(screen->imvCarPic()->image().toImage(),
        ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")).toImage());
}
