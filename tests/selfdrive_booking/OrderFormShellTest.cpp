/*
 * Exercises the frame that the channels' order forms share: header and prices, car picture,
 * stacking of views in the scroll view, sliding header and bottom bar, book button and alerts.
 * Most tests push a form whose validation and submission hooks only count, then drive it through
 * its buttons, scroll callbacks or setters and read back labels and geometry. The interface host
 * is pointed at a loopback server before a form is made, so picture requests stay local and can be
 * counted. The flick test pins the clock, since the outcome depends on the time between two
 * callbacks.
 */
#include "LoopbackServer.h"
#include "PinnedClock.h"
#include "TestSupport.h"

#include "../selfdrive_search/OfflineMapScreenTest.h"
#include "../selfdrive_search/models/QuoteFixtures.h"
#include "account/models/SignInRecord.h"
#include "core/model/MVTModel.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/OrderFormController.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_search/CarPicListViewController.h"
#include "selfdrive_search/models/OrderDetails.h"

#include <gtest/gtest.h>

namespace
{
// A form whose hooks count their calls.
class CountingForm : public OrderFormController
{
public:
    using OrderFormController::OrderFormController;
    bool validateForm() override
    {
        ++validations;
        return valid;
    }
    void submitForm() override { ++submissions; }
    // False at first, so a tap on book is checked but not submitted until a test sets it.
    bool valid = false;
    int validations = 0;
    int submissions = 0;
    // The will-unload hook adds 1 and the did-unload hook adds 10, so 11 means that each ran
    // exactly once, while 1 or 10 would show which one was missed.
    int unloads = 0;

protected:
    void viewWillUnload() override { ++unloads; }
    void viewDidUnload() override
    {
        OrderFormController::viewDidUnload();
        unloads += 10;
    }
};

// The default total differs from the prices the tests set themselves, such as 300, so a label
// shows whether its figure came from the quote or from the setter.
std::shared_ptr<OrderDetails> orderFormShellRecord(float total = 268.5f)
{
    auto quote = QuoteFixtures::quote(15, QStringLiteral("威摩拉租车平台"), 2);
    quote->setSupplier(QStringLiteral("小李租车"));
    quote->costInfo()->setTotal(Amount::fromYuan(total));
    auto details = std::make_shared<OrderDetails>(QuoteFixtures::searchParam(), quote);
    details->setDays(3);
    return details;
}

class OrderFormShellTest : public OfflineMapScreenTest
{
protected:
    void SetUp() override
    {
        OfflineMapScreenTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its server.
        ASSERT_TRUE(server.start());
        pointHosts({"host.interface"}, server.baseUrl());
    }
    void TearDown() override
    {
        // A saved sign-in would otherwise outlast the test that made it and change what the next
        // one sees.
        SignInRecord::clear();
        OfflineMapScreenTest::TearDown();
    }
    template <class Form = CountingForm>
    Form* shown(const std::shared_ptr<OrderDetails>& details = orderFormShellRecord())
    {
        auto* form = new Form(details);
        navigation->pushViewController(form, false);
        return form;
    }
    static QWidget* box(int height, bool hidden = false)
    {
        auto* view = new QWidget;
        view->setGeometry(0, 0, 300, height);
        if (hidden)
            view->hide();
        return view;
    }

    LoopbackServer server;
};
} // namespace

TEST_F(OrderFormShellTest, TheHeaderShowsTheQuoteAndThePriceInBothPlaces)
{
    const struct {
        // Trailing zeros are dropped, so 268.5 has one decimal and 300 none. The float nearest
        // 12345.67 is 12345.669921875, which must still show as 12345.67.
        float total;
        const char* text;
    } cases[] = {{0, "价格待确认"}, {268.5f, "￥268.5"}, {300, "￥300"}, {12345.67f, "￥12345.67"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CountingForm* form = shown(orderFormShellRecord(c.total));
        EXPECT_EQ(form->lblCarName()->text(), QStringLiteral("2013款朗逸 1.6L 自动"));
        EXPECT_EQ(form->lblCarBrand()->text(), QStringLiteral("大众"));
        EXPECT_EQ(form->lblCompany()->text(), form->orderDetails()->quotationInfo()->obtainSupplier());
        EXPECT_EQ(form->lblRentDays()->text(), QStringLiteral("租期：3天"));
        EXPECT_EQ(form->lblForegift()->text(), QStringLiteral("3000"));
        EXPECT_EQ(form->lblRentCost()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(form->lblBottomPrice()->text(), QString::fromUtf8(c.text));
        // Takes the form off again so that each case starts from the same stack.
        navigation->popViewControllerAnimated(false);
    }
}

// A figure that is no price, a total of 0 included, waits to be confirmed, with book off until
// a readable one comes, and the shown price is kept to the fen.
TEST_F(OrderFormShellTest, APriceThatCannotBeReadIsNeverFreeAndTakesBookAway)
{
    CountingForm* form = shown(orderFormShellRecord(300));
    const struct {
        double price;
        const char* text;
        // The last two rows carry binary noise: 0.1 + 0.2 is slightly above 0.3 and 299.9f
        // slightly below 299.9, and both must round to the fen. They follow the unreadable prices
        // on the same form, so they also show that book comes back.
        bool book;
    } cases[] = {{qQNaN(), "价格待确认", false}, {-546, "价格待确认", false}, {1e308, "价格待确认", false},
        {10000000.01, "价格待确认", false}, {0, "价格待确认", false}, {0.1 + 0.2, "￥0.3", true},
        {299.9f, "￥299.9", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        form->setCurrentPrice(Amount::fromYuan(c.price));
        EXPECT_EQ(form->lblRentCost()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(form->lblBottomPrice()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(form->btnBook()->isEnabled(), c.book);
        EXPECT_EQ(form->isPriceReadable(), c.book);
    }
    form->setCurrentPrice(Amount::fromYuan(qQNaN()));
    // Calls the handler directly, past the disabled button, to show that the form itself refuses
    // before it validates.
    form->onClick(form->btnBook());
    EXPECT_EQ(form->validations, 0) << "nothing is checked or booked on an unreadable price";
    // Book taken away by the form itself stays away whatever the price.
    form->setBottomEnable(false);
    // Book needs both a readable price and the form's own permission. The price of 300 meets only
    // the first, and giving the permission back below enables the button without the price being
    // set again.
    form->setCurrentPrice(Amount::fromYuan(300));
    EXPECT_FALSE(form->btnBook()->isEnabled());
    form->setBottomEnable(true);
    EXPECT_TRUE(form->btnBook()->isEnabled());
}

TEST_F(OrderFormShellTest, APriceSetBeforeTheViewOrItsReloadStays)
{
    // A figure learnt as no price keeps the form waiting: the quote's total does not stand in.
    auto* waiting = new CountingForm(orderFormShellRecord());
    // The view does not exist yet, so the form has to remember that a price was set at all.
    // Otherwise loading would fall back to the quote's 268.5.
    waiting->setCurrentPrice(Amount::fromFen(0));
    navigation->pushViewController(waiting, false);
    EXPECT_EQ(waiting->lblRentCost()->text(), QStringLiteral("价格待确认"));
    EXPECT_FALSE(waiting->btnBook()->isEnabled());
    navigation->popViewControllerAnimated(false);

    auto* form = new CountingForm(orderFormShellRecord());
    form->setCurrentPrice(Amount::fromYuan(300));
    navigation->pushViewController(form, false);
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥300"));

    form->setCurrentPrice(Amount::fromYuan(328.5));
    // Only a covered form gives up its view on a memory warning, so another screen goes on top
    // first.
    navigation->pushViewController(new UIViewController, false);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    EXPECT_FALSE(form->isViewLoaded());
    EXPECT_EQ(form->unloads, 11);
    // The label goes with the view, so a pointer fetched earlier must not be used after an unload;
    // the checks below ask the form for it again.
    EXPECT_EQ(form->lblRentCost(), nullptr);
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(form->isViewLoaded());
    // The reloaded view shows the last price set, neither the earlier 300 nor the quote's total.
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥328.5"));
    EXPECT_EQ(form->lblBottomPrice()->text(), QStringLiteral("￥328.5"));

    // A shown form keeps its view.
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    EXPECT_TRUE(form->isViewLoaded());
}

TEST_F(OrderFormShellTest, ThePictureComesFromTheInterfaceHostAndThePlaceholderStaysOnFailure)
{
    server.route(QStringLiteral("/car_pic/10301_150.jpg"), LoopbackResponse::text("missing", 404));
    CountingForm* form = shown();
    EXPECT_EQ(form->obtainCarPictureURL(), server.baseUrl() + QStringLiteral("/car_pic/10301_150.jpg"));
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return server.requestCount(QStringLiteral("/car_pic/10301_150.jpg")) == 1; }));
    // The count shows only that the server got the request. The extra wait gives the form time to
    // handle the 404, as the placeholder would match anyway before the answer arrived.
    TestSupport::spin(100);
    EXPECT_EQ(form->imvCarPic()->image().toImage(),
        ImageLibrary::imageNamed(QStringLiteral("List-DefaultCarPic.png")).toImage());
    TestSupport::savePicture(&window, QStringLiteral("OrderFormController_shell"));
}

TEST_F(OrderFormShellTest, ViewsStackBelowEachOtherAndRemovalTakesTheirPlace)
{
    CountingForm* form = shown();
    UIScrollView* scroll = form->scrollView();
    const double start = scroll->contentSize().height();
    QWidget* first = box(40);
    form->fillInScrollView(first);
    // A view goes 10 below the content so far: the top is at start + 10, and with a height of 40
    // the content ends at start + 50.
    EXPECT_EQ(ViewExt::frame(first), QRectF(0, start + 10, 300, 40));
    EXPECT_EQ(scroll->contentSize().height(), start + 50);

    QWidget* second = box(30);
    second->move(5, 2);
    form->fillInScrollViewWithInsets(second, UIEdgeInsets{5, 10, 99, 99});
    // The view's own position and the insets add up: x is 5 + 10 = 15, and y is start + 50 + 5 + 2
    // = start + 57. The insets of 99 change neither its frame nor the content height, which ends
    // at start + 87.
    EXPECT_EQ(ViewExt::frame(second), QRectF(15, start + 57, 300, 30));
    EXPECT_EQ(scroll->contentSize().height(), start + 87);

    QWidget* hidden = box(60, true);
    form->fillInScrollView(hidden);
    // A hidden view is given its place, start + 87 + 10, but adds nothing to the content height.
    EXPECT_EQ(ViewExt::y(hidden), start + 97);
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_EQ(scroll->contentSize().height(), start + 87);

    form->willRemoveScrollSubview({first, second});
    // Each removed view gives back its height and a gap of 10, here 40 + 10 and 30 + 10.
    EXPECT_EQ(scroll->contentSize().height(), start + 87 - 50 - 40);
    EXPECT_EQ(first->parentWidget(), nullptr);
    // Removal leaves the views without a parent, so the caller has to delete them.
    delete first;
    delete second;
}

TEST_F(OrderFormShellTest, TheHeaderAndTheBottomBarMoveOnceEach)
{
    CountingForm* form = shown();
    const QRect header = form->vCarInfo()->geometry();
    const QRect body = form->scrollView()->geometry();
    const QRect bottom = form->vBottom()->geometry();

    form->hideHeader();
    EXPECT_EQ(form->vCarInfo()->geometry(), header.translated(0, -header.height()));
    // The body grows into the header's place, from the top edge down to the bottom bar.
    EXPECT_EQ(form->scrollView()->geometry(), QRect(0, 0, 320, bottom.y()));
    TestSupport::savePicture(&window, QStringLiteral("OrderFormController_headerHidden"));
    // A second call must change nothing; moving again would put the header two heights up, and
    // showing it once would not bring it back.
    form->hideHeader();
    EXPECT_EQ(form->vCarInfo()->geometry(), header.translated(0, -header.height()));
    form->showHeader();
    EXPECT_EQ(form->vCarInfo()->geometry(), header);
    EXPECT_EQ(form->scrollView()->geometry(), body);

    form->hideBottom();
    form->hideBottom();
    EXPECT_EQ(form->vBottom()->y(), form->view()->height());
    // The header is showing again here, so the body keeps its top and grows only downwards, over
    // the bar's place.
    EXPECT_EQ(form->scrollView()->height(), form->view()->height() - body.y());
    form->showBottom();
    EXPECT_EQ(form->vBottom()->geometry(), bottom);
    EXPECT_EQ(form->scrollView()->geometry(), body);
}

TEST_F(OrderFormShellTest, OnlyAFastFlickHidesTheHeaderAndRestingAtTheTopShowsIt)
{
    const QDateTime start(QDate(2013, 5, 1), QTime(10, 0), QTimeZone("Asia/Shanghai"));
    PinnedClock clock(start);
    CountingForm* form = shown();
    // Eight boxes of 200 make the content tall enough to scroll to the offsets used below.
    for (int i = 0; i < 8; ++i)
        form->fillInScrollView(box(200));
    UIScrollView* scroll = form->scrollView();
    // Plays one flick: the drag ends at offset 0 at the start time, then the offset jumps after
    // the given milliseconds. The clock has to move before the offset, because the form judges the
    // movement when the offset changes.
    const auto flick = [&](double to, qint64 ms) {
        scroll->setContentOffset(QPointF(0, 0));
        PinnedClock::moveTo(start);
        form->scrollViewDidEndDragging(scroll, false);
        PinnedClock::moveTo(start.addMSecs(ms));
        scroll->setContentOffset(QPointF(0, to));
    };
    // Moving 50 in 100 ms is too slow, and the form stops watching this drag.
    flick(50, 100);
    EXPECT_FALSE(form->isHeaderHide());
    EXPECT_FALSE(form->isDraggingEnd());

    // With no time passed there is no speed to judge, so the form keeps watching. The next move,
    // 71 in 100 ms since the drag ended, is fast enough to hide the header.
    flick(70, 0);
    EXPECT_FALSE(form->isHeaderHide());
    EXPECT_TRUE(form->isDraggingEnd());
    PinnedClock::moveTo(start.addMSecs(100));
    scroll->setContentOffset(QPointF(0, 71));
    EXPECT_TRUE(form->isHeaderHide());

    scroll->setContentOffset(QPointF(0, 30));
    form->scrollViewDidEndDecelerating(scroll);
    EXPECT_TRUE(form->isHeaderHide());
    scroll->setContentOffset(QPointF(0, 0));
    form->scrollViewDidEndDecelerating(scroll);
    EXPECT_FALSE(form->isHeaderHide());
}

TEST_F(OrderFormShellTest, TheBarButtonsOpenThePicturesAndBookOnlyAValidForm)
{
    CountingForm* form = shown();
    form->btnPictures()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* pictures = qobject_cast<CarPicListViewController*>(navigation->topViewController());
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->sid(), 103);
    navigation->popViewControllerAnimated(false);

    form->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(form->validations, 1);
    EXPECT_EQ(form->submissions, 0);
    form->valid = true;
    form->btnBook()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(form->submissions, 1);

    // A sender with another tag does nothing: the count stays at 2 from the two taps on book, and
    // no screen opens.
    UIButton other;
    ViewExt::setTag(&other, 3);
    form->onClick(&other);
    EXPECT_EQ(form->validations, 2);
    EXPECT_EQ(navigation->topViewController(), form);
}

TEST_F(OrderFormShellTest, AlertsCarryTheirTagAndTheSignInTestCountsAnEmptyRecord)
{
    CountingForm* form = shown();
    const MVTModel failed;
    UIAlertView* retry = form->alertShowRetry(&failed, 4);
    EXPECT_EQ(retry->title(), QStringLiteral("网络连接错误"));
    EXPECT_EQ(retry->message(), QStringLiteral("请检查您的网络是否可用"));
    EXPECT_EQ(retry->buttonTitleAtIndex(retry->cancelButtonIndex()), QStringLiteral("好"));
    EXPECT_EQ(retry->numberOfButtons(), 2);
    EXPECT_EQ(retry->buttonTitleAtIndex(1), QStringLiteral("重试"));
    // The tag passed in comes back on the alert, whose delegate is the form, so an answer can be
    // matched to the call that raised it.
    EXPECT_EQ(retry->tag(), 4);
    EXPECT_EQ(retry->delegate(), form);
    TestSupport::savePicture(&window, QStringLiteral("OrderFormController_retry"));
    retry->tapButtonAtIndex(0);

    UIAlertView* message = form->alertShowMessage(QStringLiteral("请输入证件号码"));
    EXPECT_TRUE(message->title().isEmpty());
    EXPECT_EQ(message->numberOfButtons(), 1);
    EXPECT_EQ(message->tag(), 0);
    message->tapButtonAtIndex(0);

    // Relies on no sign-in being left from an earlier test, which the clearing in TearDown
    // provides for.
    EXPECT_FALSE(OrderFormController::hasUserLogined());
    SignInRecord::saveLoginCookie(QString(""), QStringLiteral("13800138000"));
    EXPECT_TRUE(OrderFormController::hasUserLogined());
}
