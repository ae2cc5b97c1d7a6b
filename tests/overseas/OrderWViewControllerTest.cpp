/*
 * Drives the four-step overseas booking screen from its preview request to the order page, with
 * both ends of the network played by loopback servers. The fixture's `server` answers the preview
 * pages, while `secure` takes the bookings and the order list lookups, so each can be counted on
 * its own. A test sets its replies first, then `open` pushes the screen and waits. The helpers
 * next type, tap and move through traveller and card steps as a user would, and the checks read
 * titles, buttons and the recorded requests. Replies that must be seen in flight are delayed, and
 * loops over cases pop to the root so that every case gets a new screen.
 */
#include "overseas/OrderWViewController.h"

#include "FakeWebView.h"
#include "FormFingers.h"
#include "OverseasScreenFixture.h"
#include "TestSupport.h"

#include "account/models/SignInRecord.h"
#include "core/forms/PayItem.h"
#include "core/foundation/DeviceExt.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "orders/WebOrderWStepView4.h"
#include "overseas/CountryViewController.h"
#include "overseas/GoToOtherCountryViewController.h"
#include "overseas/MessageTipsView.h"
#include "overseas/OrderWStepView1.h"
#include "overseas/OrderWStepView2.h"
#include "overseas/OrderWStepView3.h"
#include "overseas/OrderWViewController_StepByStep.h"
#include "overseas/models/ExtraLocalPay.h"
#include "overseas/models/ExtraOrderPay.h"
#include "overseas/models/OrderWSubmitter.h"
#include "places/CalendarViewController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewAlpha.h"
#include "platform/ui/ViewExt.h"

#include <QDateTime>
#include <QPointer>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Spells the same path that expectBookedOnlyAtAFigure builds from the site "ha". The dollar price
// test routes its reply under this constant and counts requests under the built one, so the two
// have to stay equal.
const QString kHaBooking = QStringLiteral("/mobile/book_ha_act.php");

// A preview of one car: its prices, the prepaid extras "quxiao" (second driver, 50 yuan) and
// "mianpeixian" (third driver), one counter extra and two tips; `more` goes into "data".
QByteArray preview(const char* site, const char* payment = "fullpaid", const QByteArray& more = {})
{
    // The exact spelling matters as much as the values: several tests cut or swap fields by byte
    // text such as "base_price_rmb":"1288.5", with its trailing comma. `more` is pasted straight
    // after the tips array, so it has to bring its own leading comma. A key it repeats takes the
    // place of the earlier one, which is how a test swaps in another "extras_arr".
    return QByteArray(R"({"success":true,"data":{"site":")") + site
        + R"(","reference_no":"HA-77","car_name":"Ford Focus",
 "base_price_rmb":"1288.5","base_price":"250.5","payment_type":")"
        + payment + R"(","deposit_rmb":"300","from_date_0":"2025-10-01","from_date_1":"10:00",
 "to_date_0":"2025-10-04","to_date_1":"10:00","at_airport":0,"pickup_en":"Sydney Airport",
 "quxiao":{"id":51,"title":"第二驾驶员","price":"50","price_usd":"8"},
 "mianpeixian":{"id":56,"title":"第三驾驶员","price":"70.5","price_usd":"11"},
 "extras_arr":[{"name":"101.EQP","title":"附加驾驶员","currency":"USD","price":"13","type":"text"}],
 "tips":[{"flag":1,"msg":"请携带驾照"},{"flag":2,"msg":"提前到店"}])"
        + more + "}}";
}

// A preview's figure in place of the given one, and what its booking sends of it; none: no
// booking.
struct FigureCase {
    // Shown by SCOPED_TRACE when a check fails, and compared as text to pick the one case whose
    // picture is saved, so renaming a case can silently drop its picture.
    const char* name;
    // The whole field with key, colon and trailing comma, not just the value. Empty text removes
    // the field from the reply and still leaves valid JSON, because the comma goes with it.
    QByteArray figure;
    // Null means the car may not be booked. Otherwise it is compared as text with the query value,
    // so a preview figure of "1288.50" has to go out as "1288.5".
    const char* sent;
};

// Path of a site's preview page, "ha" giving /mobile/book_ha.php. The name goes in as given: a
// site that is booked under another one, like "zz" under "ct", has to be mapped by the caller.
QString sitePage(const char* site)
{
    return QStringLiteral("/mobile/book_%1.php").arg(QLatin1String(site));
}

// Adds to the overseas fixture a second server for the booking host, started anew for each test,
// together with the ways of opening, filling and advancing the booking that the tests share.
class OrderWViewControllerTest : public OverseasScreenFixture
{
protected:
    void SetUp() override
    {
        OverseasScreenFixture::SetUp();
        // Sign-in state is static and would outlive a test, so it is cleared before each one. The
        // order lookup test relies on this when it expects the request to carry the device's
        // identifier.
        SignInRecord::clear();
        LoopbackServer::trustTestCertificate();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // host that does not answer. The host is pointed at the server only after it has started,
        // when its base URL is known.
        ASSERT_TRUE(secure.start(true));
        pointHosts({QStringLiteral("host.overseasSecure")}, secure.baseUrl());
    }
    void TearDown() override
    {
        // GoogleTest calls this even when SetUp failed. The certificate trust is set through
        // static calls, so it is withdrawn here or it would last into the tests that follow in the
        // same process.
        OverseasScreenFixture::TearDown();
        LoopbackServer::forgetTestCertificate();
    }

    // Pushes the booking of car 3 of search 880077 and waits for its preview's outcome.
    OrderWViewController* open(const char* site, bool waitForPreview = true)
    {
        // The setters come before the push so that the preview request can carry them; the price
        // bar test finds them in it as `clid` and `id`. The navigation holds the screen afterwards
        // and popping it leads to its deletion, so a caller must not use the returned pointer once
        // it has popped.
        auto* order = new OrderWViewController;
        order->setClid(880077);
        order->setCarId(3);
        order->setSite(QString::fromLatin1(site));
        order->setCountryId(QStringLiteral("10158"));
        navigation->pushViewController(order, false);
        if (waitForPreview) {
            // Either outcome ends the wait: step 1 was built or an alert came up. The returned
            // screen can therefore have a null stepView1(), and callers that need the step assert
            // on it first.
            EXPECT_TRUE(TestSupport::waitUntil([order] { return order->stepView1() || alert(); }));
        }
        return order;
    }
    static OrderWViewController_StepByStep* bar(OrderWViewController* order) { return order->stepByStep(); }
    static bool enabled(OrderWViewController* order, int index)
    {
        // The index must lie in 0 to 3, because obtainButtonAtIndex returns null outside that
        // range and the result is used without a check.
        return bar(order)->obtainButtonAtIndex(index)->isEnabled();
    }
    // Sends a real mouse click, which a disabled button ignores. Where a test has to show that the
    // screen itself refuses to go on, it calls onClick directly instead.
    static void next(OrderWViewController* order) { QTest::mouseClick(order->btnNextSetp, Qt::LeftButton); }
    // The extra rows of step 1: prepaid by id, counter ones by name.
    static PayItem* prepaid(OrderWViewController* order, int id)
    {
        // Walks all rows below step 1, since prepaid and counter extras are the same widget type
        // and differ only in the record the step keeps for them. A row without a prepaid record is
        // skipped, and null comes back if no id matches.
        for (PayItem* row : order->stepView1()->findChildren<PayItem*>()) {
            if (auto extra = order->stepView1()->extraOrderPayOf(row); extra && extra->extraId() == id)
                return row;
        }
        return nullptr;
    }
    static PayItem* atCounter(OrderWViewController* order, const QString& id)
    {
        // The id is the extra's "name" in the preview, for instance "101.EQP". With two rows of
        // one name the first found is returned, so the test with such a pair collects its rows
        // itself.
        for (PayItem* row : order->stepView1()->findChildren<PayItem*>()) {
            if (auto extra = order->stepView1()->extraLocalPayOf(row); extra && extra->extraId() == id)
                return row;
        }
        return nullptr;
    }
    // Types a traveller who passes the checks into step 2, drivers as the extras ask.
    static void fillTraveller(OrderWStepView2* step)
    {
        OrderWStepView2_DriverInfos* drivers = step->driverInfosView();
        for (OrderWStepView2_DriverInfo* form :
            {drivers->firstDriverView(), drivers->secondDriverView(), drivers->thirdDriverView()}) {
            // Only forms shown at this moment are filled. A driver added later through an extra
            // therefore starts out empty, and the step bar test counts on step 2 stopping there.
            if (form && !ViewExt::isHidden(form)) {
                typeText(form->firstNameTF, QStringLiteral("王"));
                typeText(form->lastNameTF, QStringLiteral("明"));
            }
        }
        OrderWStepView2_CustomerInfo* contact = step->customerInfoView();
        typeText(contact->firstNameTF, QStringLiteral("王"));
        typeText(contact->lastNameTF, QStringLiteral("小明"));
        typeText(contact->cityTF, QStringLiteral("上海"));
        typeText(contact->phoneTF, QStringLiteral("13800138000"));
        typeText(contact->emailTF, QStringLiteral("wang@example.com"));
    }
    static void fillCard(OrderWStepView3* step)
    {
        OrderWStepView3_CreditCardInfo* form = step->creditCardInfoView();
        typeText(form->cardholderTF, QStringLiteral("WANG XIAOMING"));
        typeText(form->cardNoTF, QStringLiteral("4111 1111 1111 1111"));
        // The bank has no text field: this call opens the sheet, and only then is there a picker
        // in which row 0 can be confirmed. The expiry is set through the form directly, as year
        // 2030 and month 3.
        form->actionbtnBankName();
        tapSheetDone(form->sheetPicker(), 0);
        form->displayExpiryYear(2030, 3);
        // The step bar test reads this code back after going to step 1 and forward again, to prove
        // that the card step was kept. Changing it here means changing it there.
        typeText(form->cvcTF, QStringLiteral("123"));
    }
    // From a shown preview to the card step, filled.
    void toFilledCardStep(OrderWViewController* order)
    {
        // The title is checked after each tap because a step that refuses its input stays in place
        // and keeps its title. Step 2 and step 3 are fetched only after the tap that leads to
        // them. The extras have to be chosen before this call, since they decide which driver
        // forms are shown and filled.
        next(order);
        ASSERT_EQ(order->title(), QStringLiteral("填写资料"));
        fillTraveller(order->stepView2());
        next(order);
        ASSERT_EQ(order->title(), QStringLiteral("付款信息"));
        fillCard(order->stepView3());
    }
    // The car of the site opened on the preview reply, checked on its first step: with a
    // figure to send it is booked once and the booking's key carries that figure; without,
    // not even a tap that reaches 下一步 gets past the first step, and nothing is sent.
    void expectBookedOnlyAtAFigure(const char* site, const QByteArray& reply, const QString& key, const char* sent,
        const std::function<void(OrderWViewController*)>& check)
    {
        const QString booking = QStringLiteral("/mobile/book_%1_act.php").arg(QLatin1String(site));
        // Requests pile up over the cases of one test, so the record is emptied here for the
        // counts of 0 or 1 below to mean this case alone.
        secure.clearRequests();
        answer(sitePage(site), LoopbackResponse::json(reply));
        OrderWViewController* order = open(site);
        ASSERT_NE(order->stepView1(), nullptr);
        check(order);
        // One rule ties the two together: the button is on exactly when the case has a figure to
        // send. For a "base_price_rmb" of "abc" `sent` is null, so the button has to be off.
        EXPECT_EQ(order->btnNextSetp->isEnabled(), sent != nullptr);
        if (!sent) {
            // Goes round the disabled button by calling the handler itself. The handler must hold
            // the booking too, or any other path to it would open step 2 without a price.
            order->onClick(order->btnNextSetp);
            EXPECT_EQ(order->selectedIndex(), 0);
            EXPECT_FALSE(enabled(order, 1));
        } else {
            toFilledCardStep(order);
            next(order);
            // Step 4 appears once the booking has been answered, so the request is on record by
            // then and can be read without a further wait.
            ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView4() != nullptr; }));
            ASSERT_EQ(secure.requestCount(booking), 1);
            EXPECT_EQ(secure.requestsTo(booking).first().queryValue(key), QString::fromUtf8(sent));
        }
        EXPECT_EQ(secure.requestCount(booking), sent ? 1 : 0);
        // Leaves only the root, so the next case's screen is not stacked on this one.
        navigation->popToRootViewControllerAnimated(false);
    }
    LoopbackServer secure;
};

} // namespace

TEST_F(OrderWViewControllerTest, ThePriceBarShowsTheAmountBySiteAndPaymentKind)
{
    // Each row gives what the bar must read for one preview. A "ha" car shows the full price even
    // when marked "partpaid" and names its dollars; a "ct" car marked the same way shows the
    // deposit of 300 instead of 1288.5. "tj" and "ct" give no dollar figure, only that the live
    // exchange rate will be used.
    const struct {
        const char* site;
        const char* payment;
        const char* kind;
        const char* rmb;
        const char* dol;
    } cases[] = {
        {"ha", "partpaid", "实付全额", "￥1288.5", "费用将以$250.5美元结算"},
        {"tj", "fullpaid", "实付全额", "￥1288.5", "费用将按实时汇率转为美元结算"},
        {"ct", "partpaid", "实付订金", "￥300", "费用将按实时汇率转为美元结算"},
        {"ct", "fullpaid", "实付全额", "￥1288.5", "费用将按实时汇率转为美元结算"},
        // Any other site books as "ct".
        {"zz", "partpaid", "实付订金", "￥300", "费用将按实时汇率转为美元结算"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.payment);
        server.clearRequests();
        // For "zz" the reply is put on ct's page, while its "site" field still says "zz". The case
        // passes only if the screen asks ct's page and also reads the returned site as ct when it
        // fills the bar.
        answer(
            sitePage(c.site == std::string("zz") ? "ct" : c.site), LoopbackResponse::json(preview(c.site, c.payment)));
        OrderWViewController* order = open(c.site);
        ASSERT_NE(order->stepView1(), nullptr);
        EXPECT_EQ(order->lblTcPrice->text(), QString::fromUtf8(c.kind));
        EXPECT_EQ(order->lblRmb->text(), QString::fromUtf8(c.rmb));
        EXPECT_EQ(order->lblDol->text(), QString::fromUtf8(c.dol));
        // Exactly one request since the clear at the top of the loop: opening the screen must ask
        // for the preview once, not again when its views are laid out.
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests().first().queryValue(QStringLiteral("clid")), QStringLiteral("880077"));
        EXPECT_EQ(server.requests().first().queryValue(QStringLiteral("id")), QStringLiteral("3"));
        navigation->popToRootViewControllerAnimated(false);
    }
}

// A deposit car shows its deposit in the price bar but books its total: a total that is no
// price holds the booking at its first step, whatever the deposit reads, and nothing is sent.
TEST_F(OrderWViewControllerTest, ADepositCarWhoseTotalIsNoPriceIsNotBooked)
{
    // Has to match preview() byte for byte. QByteArray::replace changes nothing when the text is
    // not found, so each case asserts that it is there before swapping in its own figure.
    const QByteArray given = R"("base_price_rmb":"1288.5",)";
    const FigureCase cases[] = {
        {"0", R"("base_price_rmb":"0",)", nullptr},
        {"-1", R"("base_price_rmb":-1,)", nullptr},
        {"abc", R"("base_price_rmb":"abc",)", nullptr},
        {"missing", "", nullptr},
        {"null", R"("base_price_rmb":null,)", nullptr},
        {"a real total", given, "1288.5"},
        {"a real total with a trailing zero", R"("base_price_rmb":"1288.50",)", "1288.5"},
    };
    // Routed for the refused cases as well: should one of them be sent by mistake, it would be
    // answered and counted like a real booking.
    secure.route(
        QStringLiteral("/mobile/book_ct_act.php"), LoopbackResponse::json(R"({"success":1,"data":"CT-REF-1"})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray reply = preview("ct", "partpaid");
        ASSERT_TRUE(reply.contains(given));
        // The replacement happens in `reply` itself before it is passed on. The key checked is
        // `append_price`, which must carry the total of 1288.5 although the bar reads ￥300.
        expectBookedOnlyAtAFigure("ct", reply.replace(given, c.figure), QStringLiteral("append_price"), c.sent,
            [&c](OrderWViewController* order) {
                EXPECT_EQ(order->lblTcPrice->text(), QStringLiteral("实付订金"));
                EXPECT_EQ(order->lblRmb->text(), QStringLiteral("￥300"));
                if (c.name == std::string("0"))
                    TestSupport::savePicture(order->view()->window(), QStringLiteral("deposit-car-without-total"));
            });
    }
}

// A dollar-settled car's bar names the dollars the card is charged: a dollar price that is no
// price says "价格待确认" there and holds the booking at its first step; a real one is booked at
// the figure shown.
TEST_F(OrderWViewControllerTest, ADollarSettledCarWhoseDollarPriceIsNoPriceIsNotBooked)
{
    // The closing quote right after base_price keeps this text from matching the "base_price_rmb"
    // field, so the yuan price stays as it is.
    const QByteArray given = R"("base_price":"250.5",)";
    const FigureCase cases[] = {
        {"abc", R"("base_price":"abc",)", nullptr},
        {"null", R"("base_price":null,)", nullptr},
        {"missing", "", nullptr},
        {"0", R"("base_price":0,)", nullptr},
        {"-1", R"("base_price":"-1",)", nullptr},
        {"a real price", given, "250.5"},
        {"a real price with a trailing zero", R"("base_price":"250.50",)", "250.5"},
    };
    secure.route(kHaBooking, LoopbackResponse::json(R"({"success":1,"data":"HA-REF-1"})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray reply = preview("ha");
        ASSERT_TRUE(reply.contains(given));
        expectBookedOnlyAtAFigure("ha", reply.replace(given, c.figure), QStringLiteral("append_price_usd"), c.sent,
            [&c](OrderWViewController* order) {
                // The yuan side must go on showing its amount in every case. That shows the
                // missing dollar figure alone is enough to hold the booking of a dollar-settled
                // car.
                EXPECT_EQ(order->lblRmb->text(), QStringLiteral("￥1288.5"));
                EXPECT_EQ(order->lblDol->text(),
                    c.sent ? QStringLiteral("费用将以$%1美元结算").arg(QLatin1String(c.sent))
                           : QStringLiteral("价格待确认"));
                if (c.name == std::string("abc"))
                    TestSupport::savePicture(order->view()->window(), QStringLiteral("ha-car-without-dollar-price"));
            });
    }
}

TEST_F(OrderWViewControllerTest, WhileLoadingOnlyTheFirstStepShowsAndThePriceBarWaitsForThePreview)
{
    LoopbackResponse late = LoopbackResponse::json(preview("ha"));
    // Holds the reply back long enough for the checks on the loading state to run; this is also
    // why `open` is told not to wait.
    late.delayMs = 300;
    answer(sitePage("ha"), late);
    OrderWViewController* order = open("ha", false);
    QWidget* page = order->view();
    EXPECT_EQ(order->title(), QStringLiteral("核对订单"));
    EXPECT_TRUE(ViewExt::isHidden(order->vBottom));
    // While the price bar is hidden the content reaches down to the page's edge. Once the preview
    // is in, it ends where the bar begins, so the bar covers no part of the step.
    EXPECT_EQ(ViewExt::maxY(order->vContent), ViewExt::height(page));
    // The shared indicator sits inside the content area here, which leaves the step bar uncovered.
    // During submission the same indicator is put on the whole window instead.
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->parentWidget(), order->vContent.data());
    EXPECT_EQ(IndicatorView::sharedIndicatorView()->text(), QStringLiteral("正在加载，请稍候..."));
    EXPECT_TRUE(bar(order)->button1->isSelected());
    for (int index : {0, 1, 2, 3})
        EXPECT_EQ(enabled(order, index), index == 0) << index;

    ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView1() != nullptr; }));
    EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
    EXPECT_FALSE(ViewExt::isHidden(order->vBottom));
    EXPECT_EQ(ViewExt::maxY(order->vContent), ViewExt::y(order->vBottom));
    EXPECT_EQ(ViewExt::maxY(order->vBottom), ViewExt::height(page));
    EXPECT_EQ(order->stepView1()->parentWidget(), order->vContent.data());
    EXPECT_EQ(ViewExt::size(order->stepView1()), ViewExt::size(order->vContent));

    // The tips box lies over the step until it is closed; faded, it lets taps through.
    MessageTipsView* tips = order->tipsView();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->isTips().size(), 2);
    // The centre of the box is a point in its parent's coordinates, and childAt takes it as a
    // point of the page. It returns the deepest widget there, which may be a label or button
    // inside the box, hence the ancestor test.
    const QPoint inside = ViewExt::frame(tips).center().toPoint();
    QWidget* hit = page->childAt(inside);
    EXPECT_TRUE(hit == tips || tips->isAncestorOf(hit));
    TestSupport::savePicture(page->window(), QStringLiteral("booking-preview-tips"));
    QTest::mouseClick(tips->closeBtn(), Qt::LeftButton);
    EXPECT_EQ(ViewAlpha::alpha(tips), 0);
    // Closing fades the box but keeps the object, so tipsView() is still set afterwards. Whether
    // the box is open cannot be told from that pointer; the hit test below shows what a tap really
    // reaches.
    EXPECT_EQ(order->tipsView(), tips);
    hit = page->childAt(inside);
    EXPECT_TRUE(hit != tips && !tips->isAncestorOf(hit));
}

TEST_F(OrderWViewControllerTest, AFailedPreviewOffersARetryAndAnUnusableOneIsRefused)
{
    // The one-time answer serves the first request and the standing one serves whatever follows,
    // so the retry meets a good preview without the routes being changed in between.
    answerOnce(sitePage("ha"), LoopbackResponse::dropped());
    answer(sitePage("ha"), LoopbackResponse::json(preview("ha")));
    OrderWViewController* order = open("ha");
    UIAlertView* retry = alert();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->title(), QString());
    EXPECT_EQ(retry->message(), QStringLiteral("加载数据失败了，是否重试"));
    EXPECT_EQ(retry->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(retry->buttonTitleAtIndex(1), QStringLiteral("重试"));
    EXPECT_EQ(order->stepView1(), nullptr);
    retry->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView1() != nullptr; }));
    const QList<RecordedRequest> asked = server.requestsTo(sitePage("ha"));
    ASSERT_EQ(asked.size(), 2);
    // The retry has to repeat the query unchanged, or it could load the quote of another car or
    // search.
    EXPECT_EQ(asked.at(1).rawQuery, asked.at(0).rawQuery);
    navigation->popToRootViewControllerAnimated(false);

    // "取消" leaves the screen as it is.
    answerOnce(sitePage("ha"), LoopbackResponse::dropped());
    order = open("ha");
    ASSERT_NE(alert(), nullptr);
    alert()->tapButtonAtIndex(0);
    // Waiting on the barrier gives a wrongly sent request time to reach the server before the
    // count. The expected 3 is made up of two requests from the first screen and the one dropped
    // here.
    ASSERT_TRUE(server.awaitBarrier());
    EXPECT_EQ(server.requestsTo(sitePage("ha")).size(), 3);
    EXPECT_EQ(order->stepView1(), nullptr);
    navigation->popToRootViewControllerAnimated(false);

    // A refusal is no quote to book.
    answer(sitePage("tj"), LoopbackResponse::json(R"({"success":false,"text":"车辆已售罄"})"));
    // The reply arrived but says no, so there is one button and no retry. The server's own text is
    // not shown, only the screen's general message, and neither step 1 nor the price bar may
    // appear.
    order = open("tj");
    UIAlertView* refused = alert();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->title(), QStringLiteral("抱歉"));
    EXPECT_EQ(refused->message(), QStringLiteral("返回的数据异常，请稍候再试..."));
    EXPECT_EQ(refused->numberOfButtons(), 1);
    EXPECT_EQ(refused->buttonTitleAtIndex(0), QStringLiteral("好"));
    EXPECT_TRUE(ViewExt::subviews(order->vContent).isEmpty());
    EXPECT_TRUE(ViewExt::isHidden(order->vBottom));
    EXPECT_EQ(order->tipsView(), nullptr);
}

TEST_F(OrderWViewControllerTest, PrepaidExtrasMoveTheAmountsAndCounterExtrasOnlyTheirRecord)
{
    answer(sitePage("ha"), LoopbackResponse::json(preview("ha")));
    OrderWViewController* order = open("ha");
    PayItem* secondDriver = prepaid(order, 51);
    PayItem* counter = atCounter(order, QStringLiteral("101.EQP"));
    ASSERT_NE(secondDriver, nullptr);
    ASSERT_NE(counter, nullptr);
    // Changes the row and tells the step, as a tap would. Taking the second driver adds its price
    // to both sides: 1288.5 + 50 = 1338.5 yuan and 250.5 + 8 = 258.5 dollars.
    secondDriver->setValueWithCallBack(1);
    EXPECT_EQ(order->lblRmb->text(), QStringLiteral("￥1338.5"));
    EXPECT_EQ(order->lblDol->text(), QStringLiteral("费用将以$258.5美元结算"));
    EXPECT_EQ(order->stepView1()->extraOrderPayOf(secondDriver)->value(), 1);
    if (MessageTipsView* tips = order->tipsView())
        tips->closeView();
    TestSupport::savePicture(order->view()->window(), QStringLiteral("pricebar-extra-on"));
    secondDriver->setValueWithCallBack(0);
    EXPECT_EQ(order->lblRmb->text(), QStringLiteral("￥1288.5"));
    EXPECT_EQ(order->lblDol->text(), QStringLiteral("费用将以$250.5美元结算"));
    // A counter extra is settled at the pick-up desk, so two of them at 13 each are recorded in
    // the row's value but leave the bar and priceRmb() at 1288.5.
    counter->setValueWithCallBack(2);
    EXPECT_EQ(order->stepView1()->extraLocalPayOf(counter)->value(), 2);
    EXPECT_EQ(order->lblRmb->text(), QStringLiteral("￥1288.5"));
    EXPECT_EQ(order->priceRmb(), Amount::fromYuan(1288.5));

    // Unticking the agreement holds the booking at its first step.
    order->stepView1()->leftControl()->onClick();
    EXPECT_FALSE(order->btnNextSetp->isEnabled());
    next(order);
    EXPECT_EQ(order->selectedIndex(), 0);
    order->stepView1()->leftControl()->onClick();
    EXPECT_TRUE(order->btnNextSetp->isEnabled());
}

// A prepaid extra whose price cannot be read, taken: the side of the bar it spoils says
// "价格待确认" and 下一步 is off, however often the row tells it. Given back, the bar reads as it
// did before, and the car books once at its own figures.
TEST_F(OrderWViewControllerTest, AnExtraGivenBackGivesTheBarItsPriceBack)
{
    const QString rmbBefore = QStringLiteral("￥1288.5");
    const QString dolBefore = QStringLiteral("费用将以$250.5美元结算");
    // `readable` is cut from the preview and `spoiled` put in its place, with the prices chosen so
    // that only the second driver's record matches. "both read" swaps a text for itself and is the
    // control case: the same steps with a price that can be read. In the first two cases one side
    // is spoiled and the other must still add up, for example ￥1338.5 beside "价格待确认".
    const struct {
        const char* name;
        QByteArray readable;
        QByteArray spoiled;
        const char* rmbTaken;
        const char* dolTaken;
    } cases[] = {
        {"dollars unreadable", R"("price_usd":"8")", R"("price_usd":"abc")", "￥1338.5", "价格待确认"},
        {"yuan unreadable", R"("price":"50")", R"("price":"abc")", "价格待确认", "费用将以$258.5美元结算"},
        {"both null", R"("price":"50","price_usd":"8")", R"("price":null,"price_usd":null)", "价格待确认",
            "价格待确认"},
        {"both read", R"("price":"50")", R"("price":"50")", "￥1338.5", "费用将以$258.5美元结算"},
    };
    secure.route(kHaBooking, LoopbackResponse::json(R"({"success":1,"data":"HA-REF-3"})"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool priced = c.name == std::string("both read");
        QByteArray reply = preview("ha");
        ASSERT_TRUE(reply.contains(c.readable));
        secure.clearRequests();
        answer(sitePage("ha"), LoopbackResponse::json(reply.replace(c.readable, c.spoiled)));
        OrderWViewController* order = open("ha");
        ASSERT_NE(order->stepView1(), nullptr);
        if (MessageTipsView* tips = order->tipsView())
            tips->closeView();
        // A picture of the whole bar, compared again once the extra is given back. It catches what
        // the label texts do not show, such as a colour or layout left over from the unpriced
        // state.
        const QImage before = order->vBottom->grab().toImage();
        EXPECT_EQ(order->lblRmb->text(), rmbBefore);
        EXPECT_EQ(order->lblDol->text(), dolBefore);
        EXPECT_TRUE(order->btnNextSetp->isEnabled());
        PayItem* extra = prepaid(order, 51);
        ASSERT_NE(extra, nullptr);
        // The row reports the same value twice to show that the bar is worked out from the present
        // choice and not added up per report: the second 1 must still give ￥1338.5, not ￥1388.5.
        // The two reports of 0 further down check the way back.
        for (int told = 0; told < 2; ++told) {
            extra->setValueWithCallBack(1);
            EXPECT_EQ(order->lblRmb->text(), QString::fromUtf8(c.rmbTaken));
            EXPECT_EQ(order->lblDol->text(), QString::fromUtf8(c.dolTaken));
            EXPECT_EQ(order->btnNextSetp->isEnabled(), priced);
        }
        if (!priced) {
            order->onClick(order->btnNextSetp);
            EXPECT_EQ(order->selectedIndex(), 0);
        }
        if (c.name == std::string("dollars unreadable"))
            TestSupport::savePicture(order->view()->window(), QStringLiteral("ha-car-extra-without-dollar-price"));
        for (int told = 0; told < 2; ++told)
            extra->setValueWithCallBack(0);
        EXPECT_EQ(order->lblRmb->text(), rmbBefore);
        EXPECT_EQ(order->lblDol->text(), dolBefore);
        EXPECT_TRUE(order->btnNextSetp->isEnabled());
        EXPECT_EQ(order->vBottom->grab().toImage(), before);

        toFilledCardStep(order);
        next(order);
        ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView4() != nullptr; }));
        ASSERT_EQ(secure.requestCount(kHaBooking), 1);
        const RecordedRequest booking = secure.requestsTo(kHaBooking).first();
        // An extra that was given back is still named in the booking, with a count of 0, and both
        // amounts are the car's own again.
        EXPECT_EQ(booking.queryValue(QStringLiteral("opt_51")), QStringLiteral("0"));
        EXPECT_EQ(booking.queryValue(QStringLiteral("append_price")), QStringLiteral("1288.5"));
        EXPECT_EQ(booking.queryValue(QStringLiteral("append_price_usd")), QStringLiteral("250.5"));
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(OrderWViewControllerTest, TheExtrasDecideWhichDriversStepTwoAsksFor)
{
    // Which extra stands for the second driver depends on the site. On "ct" it is the counter row
    // "101.EQP" and taking prepaid 51 asks for nobody; on "ha" it is the other way round. Prepaid
    // 56 asks for the third driver on both sites.
    const struct {
        const char* site;
        const char* second; // a counter name or a prepaid id
        bool secondOn;
        bool thirdOn;
    } cases[] = {
        {"ct", "101.EQP", true, false},
        {"ct", "51", false, true},
        {"ha", "51", true, true},
        {"ha", "101.EQP", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.second);
        answer(sitePage(c.site), LoopbackResponse::json(preview(c.site)));
        OrderWViewController* order = open(c.site);
        ASSERT_NE(order->stepView1(), nullptr);
        PayItem* row
            = QByteArray(c.second) == "51" ? prepaid(order, 51) : atCounter(order, QString::fromLatin1(c.second));
        ASSERT_NE(row, nullptr);
        row->setValueWithCallBack(1);
        if (c.thirdOn)
            prepaid(order, 56)->setValueWithCallBack(1);
        // Moving on hands the choices to step 2, so the screen and the step are both asked: the
        // first decides, the second shows the forms, and the two must agree.
        next(order);
        EXPECT_EQ(order->needSecondDriver(), c.secondOn);
        EXPECT_EQ(order->needThirdDriver(), c.thirdOn);
        EXPECT_EQ(order->stepView2()->needSecondDriver(), c.secondOn);
        EXPECT_EQ(order->stepView2()->needThirdDriver(), c.thirdOn);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(OrderWViewControllerTest, TwoPairsOfOneKeyLeaveTheDecisionToTheLater)
{
    // The added "extras_arr" repeats a key the preview already has, and the later array is the one
    // that counts. That is why exactly two counter rows are expected below and not three.
    answer(sitePage("ct"),
        LoopbackResponse::json(preview("ct", "fullpaid",
            R"(,"extras_arr":[{"name":"101.EQP","title":"附加驾驶员","price":"13","type":"text"},
 {"name":"101.EQP","title":"附加驾驶员","price":"13","type":"text"}])")));
    OrderWViewController* order = open("ct");
    QList<PayItem*> rows;
    for (PayItem* row : order->stepView1()->findChildren<PayItem*>()) {
        if (order->stepView1()->extraLocalPayOf(row))
            rows << row;
    }
    ASSERT_EQ(rows.size(), 2);
    // Row by row: with the first on and the second off the answer is no; with the first off and
    // the second on it is yes. So the last row under a key decides, and the values are not
    // combined. Prepaid extras are looked up as "opt_" plus their id, counter ones by their plain
    // name.
    rows.at(0)->setValueWithCallBack(1);
    EXPECT_FALSE(order->isCheckedOption(QStringLiteral("101.EQP")));
    rows.at(1)->setValueWithCallBack(1);
    rows.at(0)->setValueWithCallBack(0);
    EXPECT_TRUE(order->isCheckedOption(QStringLiteral("101.EQP")));
    EXPECT_FALSE(order->isCheckedOption(QStringLiteral("opt_56")));
}

TEST_F(OrderWViewControllerTest, TheBarLeadsOnlyBackAndNextTakesTheChoicesAgain)
{
    answer(sitePage("ha"), LoopbackResponse::json(preview("ha")));
    secure.route(kHaBooking, LoopbackResponse::json(R"({"success":1,"data":"HA-REF-9"})"));
    OrderWViewController* order = open("ha");
    toFilledCardStep(order);
    EXPECT_FALSE(ViewExt::isHidden(order->vBottom));
    // The steps already passed and the current one can be tapped; the last opens only through a
    // booking. Going back shuts the later steps again, so changed extras cannot skip the checks of
    // step 2.
    EXPECT_TRUE(enabled(order, 0) && enabled(order, 1) && enabled(order, 2) && !enabled(order, 3));
    TestSupport::savePicture(bar(order), QStringLiteral("stepbar-states"));

    // Back to the check through the bar: the later steps close.
    QTest::mouseClick(bar(order)->button1, Qt::LeftButton);
    EXPECT_EQ(order->title(), QStringLiteral("核对订单"));
    EXPECT_EQ(order->stepView1()->parentWidget(), order->vContent.data());
    EXPECT_TRUE(enabled(order, 0));
    EXPECT_FALSE(enabled(order, 1));
    EXPECT_FALSE(enabled(order, 2));
    // Step 3 is still filled in but its button is off, so this click must change nothing.
    QTest::mouseClick(bar(order)->button3, Qt::LeftButton);
    EXPECT_EQ(order->selectedIndex(), 0);

    // An extra changed there reaches the booking through three "next"s, each step kept.
    prepaid(order, 51)->setValueWithCallBack(1);
    next(order);
    EXPECT_EQ(order->title(), QStringLiteral("填写资料"));
    next(order);
    // The second driver asked for now is checked before the card step opens again.
    EXPECT_EQ(order->title(), QStringLiteral("填写资料"));
    EXPECT_FALSE(takeAlert().isEmpty());
    OrderWStepView2_DriverInfo* second = order->stepView2()->driverInfosView()->secondDriverView();
    typeText(second->firstNameTF, QStringLiteral("李"));
    typeText(second->lastNameTF, QStringLiteral("娜"));
    next(order);
    ASSERT_EQ(order->title(), QStringLiteral("付款信息"));
    // The card form was filled before the way back and not touched since, so finding the code here
    // proves that the step was reused rather than built anew.
    EXPECT_EQ(order->stepView3()->creditCardInfo()->cvc(), QStringLiteral("123"));
    next(order);
    ASSERT_TRUE(TestSupport::waitUntil([this] { return secure.requestCount(kHaBooking) == 1; }));
    const RecordedRequest booking = secure.requestsTo(kHaBooking).first();
    EXPECT_EQ(booking.queryValue(QStringLiteral("opt_51")), QStringLiteral("1"));
    EXPECT_EQ(booking.queryValue(QStringLiteral("opt_56")), QStringLiteral("0"));
    EXPECT_EQ(booking.queryValue(QStringLiteral("reference_no")), QStringLiteral("HA-77"));
}

TEST_F(OrderWViewControllerTest, ARefusedBookingKeepsTheCardStepAndASecondTapSendsNothing)
{
    answer(sitePage("ha"), LoopbackResponse::json(preview("ha")));
    LoopbackResponse refusal = LoopbackResponse::json(R"({"success":0,"data":"信用卡已被拒绝，请换卡重试"})");
    // Keeps the first booking in flight while the second tap lands, so the check that only one
    // request went out really tests the guard.
    refusal.delayMs = 400;
    secure.route(kHaBooking, refusal);
    OrderWViewController* order = open("ha");
    toFilledCardStep(order);
    next(order);
    next(order);
    EXPECT_TRUE(order->submitting());
    IndicatorView* overlay = IndicatorView::sharedIndicatorView();
    // The overlay hangs on the window and so lies over the back button and step bar as well,
    // unlike the indicator used for loading the preview.
    EXPECT_EQ(overlay->parentWidget(), order->view()->window());
    EXPECT_EQ(overlay->text(), QStringLiteral("提交订单中，请稍候..."));
    TestSupport::savePicture(order->view()->window(), QStringLiteral("booking-submitting"));

    ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }));
    EXPECT_EQ(secure.requestCount(kHaBooking), 1);
    EXPECT_FALSE(order->submitting());
    EXPECT_FALSE(overlay->isStarting());
    EXPECT_EQ(alert()->title(), QString());
    // For a refused booking the "data" field holds the reason in place of a reference, and it is
    // shown word for word.
    EXPECT_EQ(alert()->message(), QStringLiteral("信用卡已被拒绝，请换卡重试"));
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), QStringLiteral("好"));
    TestSupport::savePicture(order->view()->window(), QStringLiteral("booking-refused"));
    takeAlert();
    EXPECT_EQ(order->title(), QStringLiteral("付款信息"));
    EXPECT_EQ(order->stepView3()->parentWidget(), order->vContent.data());
    EXPECT_EQ(order->stepView3()->creditCardInfoView()->cardNoTF->text(), QStringLiteral("4111 1111 1111 1111"));

    // The same card can go again.
    next(order);
    // The count goes to 2 from the same untouched form, so the refusal must have ended the
    // submitting state and left the step complete.
    ASSERT_TRUE(TestSupport::waitUntil([this] { return secure.requestCount(kHaBooking) == 2; }));
}

TEST_F(OrderWViewControllerTest, ABookingWhoseAnswerCannotBeReadIsFoundInTheListAndShownAsBooked)
{
    // Only the row of this car at these times, placed just now and not cancelled, is the booking.
    const QString now = QDateTime::currentDateTimeUtc()
                            .toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Shanghai")))
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Four ways in which a reply leaves open whether the order was placed. None of them may be
    // reported as a failure, because a second try could then book the car twice; the screen has to
    // look the order up instead.
    const struct {
        const char* name;
        LoopbackResponse reply;
    } cases[] = {
        {"no reference", LoopbackResponse::json(R"({"success":1})")},
        {"a reference that is no text", LoopbackResponse::json(R"({"success":1,"data":{"id":1}})")},
        {"a gateway's page", LoopbackResponse::text("<html>502 Bad Gateway</html>", 502)},
        {"cut", LoopbackResponse::json(R"({"success":1,"da)")},
    };
    int booking = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each booking is a new order: one the app was handed before is never taken again.
        const QString found = QStringLiteral("HA-FOUND-%1").arg(++booking);
        // Both values go into one arg call, which replaces all markers in a single pass. Of the
        // three rows the first differs by car and the second by its status of 4, so only the third
        // can match.
        const QByteArray list = QStringLiteral(R"({"success":true,"data":[
 {"sn":"HA-OTHER","st":0,"at":"%1","cn":"Toyota Camry","site":"ha","rt":"2025-10-01 10:00","ret":"2025-10-04 10:00"},
 {"sn":"HA-GONE","st":4,"at":"%1","cn":"Ford Focus","site":"ha","rt":"2025-10-01 10:00","ret":"2025-10-04 10:00"},
 {"sn":"%2","st":0,"at":"%1","cn":"Ford Focus","site":"ha","rt":"2025-10-01 10:00","ret":"2025-10-04 10:00"}]})")
                                    .arg(now, found)
                                    .toUtf8();
        LoopbackResponse slowList = LoopbackResponse::json(list);
        // Gives the test time to see the lookup running and to tap during it.
        slowList.delayMs = 300;
        secure.clearRequests();
        answer(sitePage("ha"), LoopbackResponse::json(preview("ha")));
        secure.route(kHaBooking, c.reply);
        secure.route(QStringLiteral("/mobile/order_list.php"), slowList);
        OrderWViewController* order = open("ha");
        toFilledCardStep(order);
        next(order);
        ASSERT_TRUE(TestSupport::waitUntil([order] { return order->submissionOutcome()->isChecking(); }));
        // The lookup uses the screen's own indicator, not the shared one that covered the
        // submission. The shared one must have stopped by now, or two would be turning at once.
        IndicatorView* checking = ViewControllerExt::existingIndicatorView(order);
        ASSERT_NE(checking, nullptr);
        EXPECT_TRUE(checking->isStarting());
        EXPECT_EQ(checking->text(), SubmissionOutcome::kCheckingText);
        EXPECT_FALSE(IndicatorView::sharedIndicatorView()->isStarting());
        if (c.name == std::string("no reference"))
            TestSupport::savePicture(order->view()->window(), QStringLiteral("overseas_unknown_outcome_checking"));
        // A tap while the order is looked up sends nothing.
        next(order);
        ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView4() != nullptr; }));
        EXPECT_EQ(alert(), nullptr);
        EXPECT_EQ(order->referenceNo(), found);
        EXPECT_EQ(order->title(), QStringLiteral("预订成功"));
        EXPECT_FALSE(checking->isStarting());
        auto* web = qobject_cast<FakeWebView*>(order->stepView4()->isWebView());
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(QUrlQuery(web->requestedUrls().value(0)).queryItemValue(QStringLiteral("order_id")), found);
        // Still one booking in spite of the tap during the lookup. The recovered order came from
        // the list and not from sending again.
        EXPECT_EQ(secure.requestCount(kHaBooking), 1);
        // With nobody signed in, the list is asked for by the device's identifier. Taking value(0)
        // yields an empty record if no request was made, which fails the comparison instead of
        // crashing.
        EXPECT_EQ(secure.requestsTo(QStringLiteral("/mobile/order_list.php"))
                      .value(0)
                      .queryValue(QStringLiteral("mobile_imei")),
            DeviceExt::uniqueDeviceIdentifier());
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(OrderWViewControllerTest, AnUnknownBookingNotFoundIsSaidSoAndAsksBeforeItIsSentAgain)
{
    answer(sitePage("ha"), LoopbackResponse::json(preview("ha")));
    secure.route(kHaBooking, LoopbackResponse::json(R"({"success":1})"));
    // An empty list is a readable answer that the order is not there, which still does not prove
    // that nothing was booked. Hence the unknown-outcome alert rather than a plain error.
    secure.route(QStringLiteral("/mobile/order_list.php"), LoopbackResponse::json(R"({"success":true,"data":[]})"));
    OrderWViewController* order = open("ha");
    toFilledCardStep(order);
    next(order);
    ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->title(), SubmissionOutcome::kUnknownTitle);
    EXPECT_EQ(alert()->message(), SubmissionOutcome::kUnknownMessage);
    EXPECT_EQ(alert()->buttonTitleAtIndex(0), SubmissionOutcome::kShowOrders);
    EXPECT_EQ(alert()->buttonTitleAtIndex(1), QStringLiteral("好"));
    alert()->tapButtonAtIndex(1);
    EXPECT_EQ(order->title(), QStringLiteral("付款信息"));
    EXPECT_FALSE(order->submitting());

    // Looked up again first: "取消" sends nothing; "再次提交" sends the booking once more.
    next(order);
    ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->message(), SubmissionOutcome::kSendAgainQuestion);
    alert()->tapButtonAtIndex(0);
    // Lets any request already on its way arrive before the count, so a booking sent in spite of
    // "取消" would be noticed.
    ASSERT_TRUE(secure.awaitBarrier());
    EXPECT_EQ(secure.requestCount(kHaBooking), 1);
    // The route is changed only now, after both earlier looks have run against the unreadable
    // reply, so the confirmed resend is the first to get a reference. Two bookings in all is the
    // expected total: the first try and this one.
    secure.route(kHaBooking, LoopbackResponse::json(R"({"success":1,"data":"HA-REF-2"})"));
    next(order);
    ASSERT_TRUE(TestSupport::waitUntil([] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->buttonTitleAtIndex(1), SubmissionOutcome::kSendAgain);
    alert()->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView4() != nullptr; }));
    EXPECT_EQ(order->referenceNo(), QStringLiteral("HA-REF-2"));
    EXPECT_EQ(secure.requestCount(kHaBooking), 2);
}

TEST_F(OrderWViewControllerTest, AFormLeftWhileItsBookingIsLookedUpHearsNothingMore)
{
    answer(sitePage("ha"), LoopbackResponse::json(preview("ha")));
    secure.route(kHaBooking, LoopbackResponse::text("<html>502</html>", 502));
    LoopbackResponse slowList = LoopbackResponse::json(R"({"success":true,"data":[]})");
    slowList.delayMs = 400;
    secure.route(QStringLiteral("/mobile/order_list.php"), slowList);
    // A guarded pointer, since the screen is deleted while the test goes on; it turns null then
    // and can be waited for.
    QPointer<OrderWViewController> order = open("ha");
    toFilledCardStep(order);
    next(order);
    ASSERT_TRUE(TestSupport::waitUntil([order] { return order->submissionOutcome()->isChecking(); }));
    navigation->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([order] { return order.isNull(); }));
    // Runs the event loop longer than the 400 ms the list reply is held back, so a late answer has
    // the chance to raise an alert or push a screen if anything were still listening.
    TestSupport::spin(700);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(OrderWViewControllerTest, ABookedOrderShowsItsPageAndEveryWayBackLeadsHome)
{
    answer(sitePage("ha"), LoopbackResponse::json(preview("ha")));
    secure.route(kHaBooking, LoopbackResponse::json(R"({"success":1,"data":"HA-REF-9"})"));
    OrderWViewController* order = open("ha");
    toFilledCardStep(order);
    next(order);
    ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView4() != nullptr; }));
    EXPECT_EQ(order->referenceNo(), QStringLiteral("HA-REF-9"));
    EXPECT_EQ(order->title(), QStringLiteral("预订成功"));
    EXPECT_TRUE(ViewExt::isHidden(order->vBottom));
    for (int index : {0, 1, 2, 3})
        EXPECT_EQ(enabled(order, index), index == 3) << index;
    EXPECT_TRUE(bar(order)->button4->isSelected());
    // The order page fits below the step bar.
    EXPECT_LE(ViewExt::maxY(order->vContent), ViewExt::height(order->view()));
    EXPECT_EQ(ViewExt::maxY(order->stepView4()), ViewExt::height(order->vContent));
    auto* web = qobject_cast<FakeWebView*>(order->stepView4()->isWebView());
    ASSERT_NE(web, nullptr);
    const QUrl page = web->requestedUrls().value(0);
    EXPECT_TRUE(page.path().endsWith(QStringLiteral("/m/order.php"))) << page.toString().toStdString();
    EXPECT_EQ(QUrlQuery(page).queryItemValue(QStringLiteral("order_id")), QStringLiteral("HA-REF-9"));
    web->finishLoad();
    // Not the same title as before: 预订成功 is set when the step opens and 预定成功 once the page has
    // loaded, one character apart. The checks use this to tell the two moments from each other.
    EXPECT_EQ(order->title(), QStringLiteral("预定成功"));
    TestSupport::savePicture(order->view()->window(), QStringLiteral("order-page"));

    // A map page: the back button returns to the order page.
    ASSERT_TRUE(web->navigate(QUrl(secure.baseUrl() + QStringLiteral("/m/ShowGooglePoint.php?lat=1"))));
    EXPECT_EQ(order->title(), QStringLiteral("地图"));
    // The back button is fetched again before each use rather than kept, and its effect depends on
    // the page shown: on the map it goes back within the web view and the booking stays on top, on
    // the order page it leaves for the root.
    auto* backButton = qobject_cast<UIButton*>(ViewControllerExt::obtainBackButton(order));
    ASSERT_NE(backButton, nullptr);
    web->finishLoad();
    TestSupport::savePicture(order->view()->window(), QStringLiteral("order-page-map"));
    QTest::mouseClick(backButton, Qt::LeftButton);
    web->finishLoad();
    EXPECT_EQ(order->title(), QStringLiteral("预定成功"));
    EXPECT_EQ(navigation->topViewController(), order);

    backButton = qobject_cast<UIButton*>(ViewControllerExt::obtainBackButton(order));
    QTest::mouseClick(backButton, Qt::LeftButton);
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    // Before the page has loaded, the back button leads home as well.
    order = open("ha");
    toFilledCardStep(order);
    next(order);
    ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView4() != nullptr; }));
    QTest::mouseClick(ViewControllerExt::obtainBackButton(order), Qt::LeftButton);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(OrderWViewControllerTest, StepTwoPickersAnswerOnlyTheirOwnKinds)
{
    answer(sitePage("ct"), LoopbackResponse::json(preview("ct")));
    OrderWViewController* order = open("ct");
    next(order);
    OrderWStepView2* step = order->stepView2();
    ASSERT_NE(step, nullptr);

    // The last argument says what the date is for. Kind 2 opens the calendar with the long
    // overseas window, and the booking screen must be its delegate to get the chosen day back.
    order->willBeginSelectDate(std::nullopt, 2);
    auto* calendar = top<CalendarViewController>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->maxInterval(), CalendarViewController::kOverseasWindow);
    EXPECT_EQ(calendar->delegate(), order);
    navigation->popViewControllerAnimated(false);

    order->willBeginSelectRegion(
        Region(QStringLiteral("1"), QStringLiteral("中国")), std::nullopt, 4, std::nullopt, std::nullopt);
    ASSERT_NE(top<CountryViewController>(), nullptr);
    navigation->popViewControllerAnimated(false);

    // Step 2 takes a region only under kind 4. The name is noted first so that the answer of kind
    // 3 can be shown to leave the residence unchanged.
    const QString residence = step->customerInfo()->country().name();
    order->didSelectedRegion(Region(QStringLiteral("2"), QStringLiteral("美国")), 3);
    EXPECT_EQ(step->customerInfo()->country().name(), residence);
    order->didSelectedRegion(Region(QStringLiteral("2"), QStringLiteral("美国")), 4);
    EXPECT_EQ(step->customerInfo()->country().name(), QStringLiteral("美国"));

    // The countries chosen in the picker show when the booking appears again.
    order->loadSelectOtherCountryView();
    auto* picker = top<GoToOtherCountryViewController>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->countryId(), QStringLiteral("10158"));
    // The pointers themselves are compared: picker and step work on one list. What the picker adds
    // is already in the step's list when it closes, and only the displayed text, joined with
    // commas, has to be renewed when the booking reappears.
    EXPECT_EQ(picker->goToCountries(), step->goToCountries());
    *picker->goToCountries() << QStringLiteral("加拿大") << QStringLiteral("墨西哥");
    navigation->popViewControllerAnimated(false);
    EXPECT_EQ(step->noteAndCointries()->countries(), QStringLiteral("加拿大,墨西哥"));
}

TEST_F(OrderWViewControllerTest, TheStepBarSelectsByIndexAndTellsItsOwnerOnlyOfChoices)
{
    QObject owner;
    OrderWViewController_StepByStep* steps = OrderWViewController_StepByStep::loadFromNib(&owner);
    ASSERT_NE(steps, nullptr);
    // Frees the bar, which is made without a parent here. `owner` is declared earlier and so
    // outlives it.
    std::unique_ptr<OrderWViewController_StepByStep> keep(steps);
    QList<int> told;
    steps->setOwner(&owner);
    steps->setSelector([&told](int index) { told << index; });
    EXPECT_EQ(steps->count(), 4);
    // Runs one past each end: -1 and 4 must give null, and 0 to 3 must give a button that maps
    // back to the same index.
    for (int index = -1; index <= 4; ++index) {
        UIButton* button = steps->obtainButtonAtIndex(index);
        EXPECT_EQ(button != nullptr, index >= 0 && index < 4) << index;
        if (button) {
            EXPECT_EQ(OrderWViewController_StepByStep::obtainIndexOfButton(button), index);
        }
    }
    UIButton stray;
    // A button that is not one of the bar's own, with a tag outside their range, must map to -1
    // and not to a neighbouring step.
    ViewExt::setTag(&stray, 19);
    EXPECT_EQ(OrderWViewController_StepByStep::obtainIndexOfButton(&stray), -1);

    // Selecting from code marks the button without telling the owner; only with true as second
    // argument is it reported. Otherwise a screen that moves the bar itself would be called back
    // by its own change.
    steps->selectButtonAtIndex(2);
    EXPECT_TRUE(steps->button3->isSelected());
    EXPECT_TRUE(told.isEmpty());
    steps->enableButtonAtIndex(1);
    steps->enableButtonAtIndex(2);
    // Button 3 is selected already, so choosing it again is no change and goes unreported. Button
    // 2 is a new choice and is told once, as index 1.
    steps->onClick(steps->button3);
    EXPECT_TRUE(told.isEmpty());
    steps->onClick(steps->button2);
    EXPECT_EQ(told, QList<int>{1});
    EXPECT_TRUE(steps->button2->isSelected());
    EXPECT_FALSE(steps->button3->isSelected());
    // A disabled step cannot be tapped; once the owner is gone nobody is told.
    steps->disableButtonAtIndex(2);
    steps->show();
    QTest::mouseClick(steps->button3, Qt::LeftButton);
    EXPECT_EQ(told, QList<int>{1});
    steps->setOwner(nullptr);
    // Asks for the report outright, yet with no owner set the selector is not called, so the list
    // still holds only the earlier 1.
    steps->selectButtonAtIndex(0, true);
    EXPECT_EQ(told, QList<int>{1});
}
