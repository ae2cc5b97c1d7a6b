#include "BookedOrderCheck.h"
#include "ChauffeurOrderService.h"
#include "ChauffeurRoadTest.h"
#include "ChauffeurService.h"
#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "OrderBook.h"
#include "PinnedClock.h"
#include "RefusedEntries.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/ActiveViewController.h"
#include "account/LoginViewController.h"
#include "account/OrderLoginGate.h"
#include "account/UserCarMessageController.h"
#include "account/models/SignInRecord.h"
#include "chauffeur/DaiJiaFillInformationViewController.h"
#include "chauffeur/DaiJiaSearchListViewController.h"
#include "chauffeur/DaijiaItinerary.h"
#include "chauffeur/DaijiaOrderBooking.h"
#include "chauffeur/DaijiaPriceViewController.h"
#include "chauffeur/DailyChauffeurListViewController.h"
#include "chauffeur/models/DaijiaDriveQuotationInfo.h"
#include "chauffeur/models/DaijiaSelfDriveInfo.h"
#include "chauffeur/views/DaiJiaOrder_Input.h"
#include "chauffeur/views/DaiJiaPriceCell.h"
#include "chauffeur/views/DaiJia_Air_Order_Input.h"
#include "chauffeur/views/DaijiaSearchListCell.h"
#include "chauffeur/views/StrokeView.h"
#include "chauffeur/views/TravelPlan.h"
#include "core/flow/FlowRouter.h"
#include "core/forms/OrderFormItem1.h"
#include "core/forms/PayItem.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/IndicatorView.h"
#include "core/ui/TimeActionSheetPicker.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/DaijiaOrderStepView_header.h"
#include "orders/SubmissionOutcome.h"
#include "orders/VadedoOrderDetailsViewController.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/ViewExt.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

namespace
{

const QString kChauffeurOrderEndToEndFolder = QStringLiteral("/Interface/v120906/");
const QString kChauffeurOrderEndToEndDiscounts
    = kChauffeurOrderEndToEndFolder + QStringLiteral("GetSourceDiscounts.php");
const QString kPlatformOrder = QStringLiteral("/Interface/Velmora/SaveDaijiaOrder.php");
const QString kDailyOrder = kChauffeurOrderEndToEndFolder + QStringLiteral("DailyOrderSubmit.php");
const QString kRecheck = kChauffeurOrderEndToEndFolder + QStringLiteral("DailyOrderValidate.php");
const QString kConfiguration = kChauffeurOrderEndToEndFolder + QStringLiteral("DaijiaConfig.php");
const int kChauffeurOrderEndToEndWaitMs = ChauffeurRoadTest::kWaitMs;

// The chauffeur order form's two roads, from the home screen to the new order's details,
// against the stand-in over TLS: a daily hire booked directly by a user who signs in on the
// form, and an airport pick-up booked on the booking platform.
class ChauffeurOrderEndToEndTest : public ChauffeurRoadTest
{
};

} // namespace

TEST_F(ChauffeurOrderEndToEndTest, ADailyHireIsBookedDirectlyBySigningInOnTheForm)
{
    app->home->launchDaijia();
    auto* daily = waitForTop<DailyChauffeurListViewController>();
    ASSERT_NE(daily, nullptr);
    EndToEndSteps::tap(daily->increaseDayBtn());
    ASSERT_EQ(daily->isDayTextField()->text(), QStringLiteral("2"));
    DaiJiaSearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    // A phone-confirmed supplier that grants discounts (the stand-in's: its id mod 4).
    DaiJiaFillInformationViewController* form
        = bookFirst(list, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 3 && q.pliersId() % 4 > 0; });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("填写资料"));
    EXPECT_EQ(entries(kChauffeurOrderEndToEndDiscounts).size(), 1);
    const auto quote = form->quotationInfo();

    // Signed out: the panel, and no configuration until the demo account signs in on it.
    OrderLoginView* panel = nullptr;
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return (panel = form->loginGate()->orderLoginView()) && panel->isVisible(); },
            kChauffeurOrderEndToEndWaitMs));
    TestSupport::savePicture(&app->window, QStringLiteral("e2e_chauffeur_order_panel"));
    EXPECT_TRUE(entries(kConfiguration).isEmpty());
    EndToEndSteps::typeInto(panel->userName(), AccountService::kDemoMobile);
    EndToEndSteps::typeInto(panel->passWord(), AccountService::kDemoPassword);
    panel->onLoggin();
    ASSERT_TRUE(bodyBuilt(form));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !panel || !panel->isVisible(); }, kChauffeurOrderEndToEndWaitMs));
    EXPECT_EQ(entries(kConfiguration).size(), 1);
    EXPECT_TRUE(form->btnBook()->isEnabled());
    EXPECT_EQ(form->lblTotalCost()->text(), quote->totalPrice().text());

    // Day 1 from 09:00 to 20:00, a remark with a comma, away overnight; closed, it is re-priced.
    StrokeView* day = nullptr;
    for (StrokeView* section : form->scrollView()->findChildren<StrokeView*>()) {
        if (ViewExt::tag(section) == 1)
            day = section;
    }
    ASSERT_NE(day, nullptr);
    press(day->isXiuGaiButton);
    TimeActionSheetPicker* times = form->itinerary()->timeActionSheetPicker();
    ASSERT_NE(times, nullptr);
    press(day->isShangcheButton);
    ASSERT_TRUE(times->isShowing());
    times->setSelectedTime(QStringLiteral("09:00"));
    pressDone(times);
    press(day->isXiacheButton);
    ASSERT_TRUE(times->isShowing());
    times->setSelectedTime(QStringLiteral("20:00"));
    pressDone(times);
    EndToEndSteps::typeInto(day->isBeiZhuField, QStringLiteral("接机,送公司"));
    press(day->isYesButton);
    press(day->isXiuGaiButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !form->sknewView()->isHidden(); }, kChauffeurOrderEndToEndWaitMs));
    ASSERT_EQ(entries(kRecheck).size(), 1);
    const QJsonObject recheck = entries(kRecheck).first();
    EXPECT_EQ(valueOf(recheck, "i"), quote->daijiaID());
    EXPECT_EQ(valueOf(recheck, "s"), QStringLiteral("3"));
    const QString o = valueOf(recheck, "o");
    EXPECT_TRUE(o.startsWith(QStringLiteral("[0],[0],[09:00,20:00,接机，送公司,1],["))) << o.toStdString();
    const auto groups = ChauffeurOrderService::groupsOf(o);
    ASSERT_TRUE(groups && groups->size() == 4) << o.toStdString();
    const auto named = standin.chauffeur().market().quoteNamed(quote->daijiaID(), 2);
    ASSERT_TRUE(named.has_value());
    const int newPrice = ChauffeurOrderService::recheckedPrice(named->quote, groups->mid(2));
    EXPECT_GT(Amount::fromYuan(newPrice).sortKey(), quote->totalPrice().sortKey());
    EXPECT_EQ(form->lblTotalCost()->text(), quote->totalPrice().text());
    EXPECT_EQ(form->lblnewTotalCost()->text(), QStringLiteral("￥%1").arg(newPrice));
    EXPECT_FALSE(form->lblnewTotalCost()->isHidden());
    // The closed day shows the remark as typed, then its overnight answer.
    EXPECT_TRUE(day->isBeiZhuNeiRouLabel->text().startsWith(QStringLiteral("接机,送公司 — ")))
        << day->isBeiZhuNeiRouLabel->text().toStdString();
    TestSupport::savePicture(&app->window, QStringLiteral("e2e_chauffeur_order_rechecked"));

    // The supplier's first discount: its alert, its id.
    press(form->btnDiscChoose());
    ActionSheetPicker* discounts = form->discountPicker();
    ASSERT_TRUE(discounts && discounts->isShowing());
    ASSERT_GE(discounts->picker()->numberOfRowsInComponent(0), 2);
    discounts->picker()->selectRow(1, 0, false);
    pressDone(discounts);
    ASSERT_NE(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(UIAlertView::topAlert()->title(), QStringLiteral("新客立减30元"));
    UIAlertView::topAlert()->tapButtonAtIndex(0);
    EXPECT_EQ(form->isgetSdisId(), QStringLiteral("[31]"));

    // A saved driver as passenger; the payer, two people and three bags typed; both invoice rows.
    DaiJiaOrder_Input* contact = fillFullContact(form);
    ASSERT_NE(contact, nullptr);
    ASSERT_NE(form->invoiceItem(), nullptr);
    ASSERT_NE(form->invoiceAddrItem(), nullptr);
    form->invoiceItem()->inputDone(QStringLiteral("上海某公司"));
    form->invoiceAddrItem()->inputDone(QStringLiteral("上海市宝山区友谊路1号"));

    VadedoOrderDetailsViewController* details = book(form);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->sn().startsWith(QStringLiteral("13154")));
    const QJsonObject order = theOrder(kDailyOrder);
    EXPECT_EQ(valueOf(order, "i"), quote->daijiaID());
    EXPECT_EQ(valueOf(order, "s"), QStringLiteral("3"));
    EXPECT_EQ(valueOf(order, "t"), list->daijiaDate);
    EXPECT_EQ(valueOf(order, "o"), QStringLiteral("[31]") + o.mid(3));
    const QString ui = valueOf(order, "ui");
    EXPECT_EQ(ui,
        QStringLiteral("[%1,,,true,上海某公司,上海市宝山区友谊路1号,,,,zhangwei@example.cn,]")
            .arg(contact->allInputdate()));
    EXPECT_TRUE(contact->allInputdate().startsWith(QStringLiteral("李四,1,13912345678,张伟,1,13800138000,2,3")));
    // The details are the booking's: payer and passenger, head count, bags, e-mail, invoice.
    const VadedoOrderDetails* booked = BookedOrderCheck::loaded(details, kChauffeurOrderEndToEndWaitMs);
    ASSERT_NE(booked, nullptr);
    EXPECT_EQ(booked->prnSrt(), QStringLiteral("李四"));
    EXPECT_EQ(booked->urnSrt(), QStringLiteral("张伟"));
    EXPECT_EQ(booked->urmSrt(), QStringLiteral("13800138000"));
    EXPECT_EQ(booked->pcSrt(), QStringLiteral("2"));
    EXPECT_EQ(booked->lcSrt(), QStringLiteral("3"));
    EXPECT_EQ(booked->emSrt(), QStringLiteral("zhangwei@example.cn"));
    EXPECT_EQ(booked->ihSrt(), QStringLiteral("上海某公司"));
    EXPECT_TRUE(booked->panStr().isEmpty());
    // The plan says away under the day marked away alone.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return details->scrollView() && !details->scrollView()->findChildren<OrderFormItem1*>().isEmpty(); },
        kChauffeurOrderEndToEndWaitMs));
    QStringList rows;
    for (const OrderFormItem1* row : details->scrollView()->findChildren<OrderFormItem1*>())
        rows.append(row->lblTitle()->text() + row->lblField()->text());
    const QString away = QStringLiteral("在外过夜：是的");
    EXPECT_EQ(rows.count(away), 1) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rows.indexOf(away) > 0 && rows.at(rows.indexOf(away) - 1).endsWith(QStringLiteral("接机，送公司")))
        << rows.join(QLatin1Char('|')).toStdString();
    // What each of the two days includes, not the two together.
    for (const QString& row : {QStringLiteral("可用小时：8小时/天"), QStringLiteral("可用公里：100公里/天")})
        EXPECT_TRUE(rows.contains(row)) << rows.join(QLatin1Char('|')).toStdString();
    // The re-checked price, none of it paid online before the supplier confirms.
    BookedOrderCheck::expectAmountsAgree(
        standin.baseUrl(), details->sn(), Amount::fromYuan(newPrice), Amount::fromYuan(0));
    // Its row in 我的订单: where it starts and ends, and its second day ending as planned.
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    BookedOrderCheck::expectTripListed(standin.baseUrl(), details->sn(), booked->piName(), booked->diName(),
        list->daijiaDate,
        QDateTime::fromString(list->daijiaDate, format).addDays(1).toString(QStringLiteral("yyyy-MM-dd "))
            + groups->last().section(QLatin1Char(','), 1, 1));
    TestSupport::spin(300);
    TestSupport::savePicture(&app->window, QStringLiteral("e2e_chauffeur_daily_booked_order"));

    // Back goes home.
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(details));
    EXPECT_EQ(navigation->topViewController(), app->home);
}

TEST_F(ChauffeurOrderEndToEndTest, APickUpIsBookedOnThePlatformBySomeoneSignedIn)
{
    // Where the daily road left the user: signed in.
    EndToEndSteps::signInAsDemo(kChauffeurOrderEndToEndWaitMs);
    app->home->launchJieji();
    DaiJiaSearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    DaiJiaFillInformationViewController* form
        = bookFirst(list, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 4; });
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(entries(kChauffeurOrderEndToEndDiscounts).isEmpty());
    const auto quote = form->quotationInfo();
    // No panel: the configuration at once.
    ASSERT_TRUE(bodyBuilt(form));
    OrderLoginView* panel = form->loginGate()->orderLoginView();
    EXPECT_TRUE(!panel || !panel->isVisible());

    // A saved driver, the flight and the address; the first option; the invoice with a title.
    pickSavedDriver(form);
    DaiJia_Air_Order_Input* contact = form->booking()->inputAirView();
    ASSERT_NE(contact, nullptr);
    EndToEndSteps::typeInto(contact->txfFlight, QStringLiteral("MU5101"));
    ASSERT_NE(contact->piontNote, nullptr);
    contact->piontNote->setText(QStringLiteral("宝山区友谊路1号"));
    ASSERT_FALSE(form->spareItems().isEmpty());
    PayItem* option = form->spareItems().first();
    option->setValueWithCallBack(1);
    EXPECT_TRUE(option->isChecked());
    form->invoiceItem()->inputDone(QStringLiteral("上海某公司"));
    EXPECT_EQ(form->invoiceAddrItem(), nullptr);

    VadedoOrderDetailsViewController* details = book(form);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->sn().startsWith(QStringLiteral("13156")));
    const QJsonObject order = theOrder(kPlatformOrder);
    const QSet<QString> pairs = pairsOf(order);
    const QStringList wanted = {"ot=6", "in=true", "it=上海某公司", "fo=1", "uuc=1", "rn=张伟", "m=13800138000", "g=1",
        "fn=MU5101", "da=宝山区友谊路1号", "pai=3", QStringLiteral("id=%1").arg(quote->daijiaID()),
        QStringLiteral("pi=%1").arg(quote->pliersId()), QStringLiteral("ci=%1").arg(quote->carId()),
        QStringLiteral("p=") + quote->totalPrice().figure()};
    for (const QString& pair : wanted)
        EXPECT_TRUE(pairs.contains(pair)) << pair.toStdString();
    // The details are the booking's: its price, the search's airport, the contact typed.
    const VadedoOrderDetails* booked = BookedOrderCheck::loaded(details, kChauffeurOrderEndToEndWaitMs);
    ASSERT_NE(booked, nullptr);
    EXPECT_EQ(booked->tpInt(), quote->totalPrice());
    EXPECT_FALSE(booked->panStr().isEmpty());
    EXPECT_EQ(booked->urnSrt(), QStringLiteral("张伟"));
    EXPECT_EQ(booked->fnStr(), QStringLiteral("MU5101"));
    EXPECT_EQ(booked->daSrt(), QStringLiteral("宝山区友谊路1号"));
    EXPECT_EQ(booked->ihSrt(), QStringLiteral("上海某公司"));
    EXPECT_TRUE(booked->pcSrt().isEmpty());
    BookedOrderCheck::expectAmountsAgree(standin.baseUrl(), details->sn(), quote->totalPrice(), Amount::fromYuan(0));
    // Its row in 我的订单: from the airport to the address typed, for the hours offered.
    const int hours = standin.chauffeur()
                          .offered(quote->daijiaID())
                          .value(QStringLiteral("q"))
                          .toObject()
                          .value(QStringLiteral("lh"))
                          .toInt();
    ASSERT_GT(hours, 0);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    const QString pickUpTime = valueOf(order, "rt");
    BookedOrderCheck::expectTripListed(standin.baseUrl(), details->sn(), booked->panStr(),
        QStringLiteral("宝山区友谊路1号"), pickUpTime,
        QDateTime::fromString(pickUpTime, format).addSecs(hours * 3600).toString(format));
    TestSupport::spin(300);
    TestSupport::savePicture(&app->window, QStringLiteral("e2e_chauffeur_pickup_booked_order"));
}

// A pick-up's screens as a user meets them: list prices in ￥, the quotes and the form's bar
// reaching the screen's bottom edge, a drag that starts on a field scrolling the form, and the
// drop-off address a framed box of its own that a missing entry asks for by its name.
TEST_F(ChauffeurOrderEndToEndTest, APickUpsScreensFillTheScreenAndTheAddressIsAFieldOfItsOwn)
{
    EndToEndSteps::signInAsDemo(kChauffeurOrderEndToEndWaitMs);
    app->home->launchJieji();
    DaiJiaSearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    auto* row = qobject_cast<DaijiaSearchListCell*>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->priceLabel()->text().startsWith(QStringLiteral("￥"))) << row->priceLabel()->text().toStdString();
    DaiJiaFillInformationViewController* form
        = bookFirst(list, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 4; });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(bodyBuilt(form));
    const int bottom = app->window.height();
    for (UIViewController* screen : navigation->viewControllers()) {
        if (auto* quotes = dynamic_cast<DaijiaPriceViewController*>(screen)) {
            UITableView* table = quotes->tableView();
            EXPECT_EQ(table->mapTo(&app->window, QPoint(0, table->height())).y(), bottom);
        }
    }
    EXPECT_EQ(form->vTotalView()->mapTo(&app->window, QPoint(0, form->vTotalView()->height())).y(), bottom);

    DaiJia_Air_Order_Input* contact = form->booking()->inputAirView();
    ASSERT_NE(contact, nullptr);
    UIScrollView* body = form->scrollView();
    EXPECT_GE(EndToEndSteps::dragFromField(body, contact->txfFlight), 30);

    pickSavedDriver(form);
    EndToEndSteps::typeInto(contact->txfEmail, QStringLiteral("zhangwei@example.com"));
    EndToEndSteps::typeInto(contact->txfFlight, QStringLiteral("MU5101"));
    ASSERT_FALSE(form->spareItems().isEmpty());
    form->spareItems().first()->setValueWithCallBack(1);
    form->invoiceItem()->inputDone(QStringLiteral("上海某公司"));
    EXPECT_GE(ViewExt::y(contact->piontLbl), ViewExt::maxY(contact->txvNote));
    // No wrapped line of the form's tips and notes starts with closing punctuation.
    for (UILabel* label : body->contentView()->findChildren<UILabel*>()) {
        for (const QString& line : label->linesForSize(label->size()))
            EXPECT_FALSE(line.startsWith(QStringLiteral("，")) || line.startsWith(QStringLiteral("。")))
                << label->text().toStdString();
    }
    body->setContentOffset(QPointF(0, contact->mapTo(body->contentView(), QPoint(0, 0)).y()));
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_pickup_dropoff_field"));
    // The keyboard the field's press brought up goes before the bar is tapped.
    if (UITextInput* editing = KeyboardService::sharedService().firstResponder())
        editing->resignFirstResponder();
    EndToEndSteps::tap(form->btnBook());
    ASSERT_TRUE(
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kChauffeurOrderEndToEndWaitMs));
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("请填写下车地址"));
    EXPECT_TRUE(entries(kPlatformOrder).isEmpty());
}

// The form's sign-in answered with a gateway's page, then with JSON cut short: each time the
// notice says "抱歉，返回数据异常！" in words and the panel stays for another try.
TEST_F(ChauffeurOrderEndToEndTest, ASignInOnTheFormAnsweredWithoutJsonIsToldInWords)
{
    DaiJiaFillInformationViewController* form = openDailyFormSignedOut();
    ASSERT_NE(form, nullptr);
    OrderLoginView* panel = form->loginGate()->orderLoginView();
    const QString signIn = QStringLiteral("/api/login.php");
    for (const auto& [fault, outcome] :
        {std::pair{"garbleAfter", "served, garbled"}, std::pair{"cutAfter", "served, cut"}}) {
        SCOPED_TRACE(fault);
        standin.config().apply(QUrlQuery(QStringLiteral("garbleAfter=&cutAfter=&%1=%2").arg(fault, signIn)));
        const qsizetype tries = entries(signIn).size();
        QPointer<ToastView> before = Toast::currentToast();
        EndToEndSteps::typeInto(panel->userName(), AccountService::kDemoMobile);
        EndToEndSteps::typeInto(panel->passWord(), AccountService::kDemoPassword);
        panel->onLoggin();
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return Toast::currentToast() && Toast::currentToast() != before; }, kChauffeurOrderEndToEndWaitMs));
        ASSERT_EQ(entries(signIn).size(), tries + 1);
        EXPECT_EQ(entries(signIn).last().value("outcome").toString(), QString::fromLatin1(outcome));
        EXPECT_EQ(Toast::currentToast()->text(), QStringLiteral("抱歉，返回数据异常！"));
        EXPECT_TRUE(panel->isVisible());
        EXPECT_FALSE(SignInRecord::isNonEmpty());
        if (QLatin1String(fault) == QLatin1String("garbleAfter"))
            TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_signin_unreadable_alert"));
    }
    EXPECT_TRUE(entries(kConfiguration).isEmpty());
}

namespace
{
const QString kChauffeurOrderList = QStringLiteral("/orders/v121128/OrderList.php");
const QString kChauffeurBookingPhone = QStringLiteral("13912345678");
// Every answer comes this late once the user books, so the look-up stays in sight a while.
const int kChauffeurLookUpShownMs = 600;

enum class ChauffeurRoad { Direct, Platform };
// How the submission's answer goes astray: handled and then dropped, answered with a gateway's
// page or too late; dropped unhandled; never sent at all.
enum class ChauffeurFault { DropAfter, GarbleAfter, StallAfter, Fail, NotSent };

struct ChauffeurOutcomeRun {
    const char* name;
    ChauffeurRoad road;
    ChauffeurFault fault;
    bool signedIn;
};

void PrintTo(const ChauffeurOutcomeRun& run, std::ostream* out)
{
    *out << run.name;
}

std::string chauffeurRunName(const ::testing::TestParamInfo<ChauffeurOutcomeRun>& info)
{
    return info.param.name;
}

// The two order roads with the answer of their submission lost: a daily hire of a
// phone-confirmed supplier ordered directly, an airport pick-up on the booking platform, each
// from the home screen, by the demo account or by a guest who goes on without signing in.
class ChauffeurOutcomeEndToEndTest : public ChauffeurOrderEndToEndTest,
                                     public ::testing::WithParamInterface<ChauffeurOutcomeRun>
{
protected:
    static QString submissionPath(ChauffeurRoad road)
    {
        return road == ChauffeurRoad::Direct ? kDailyOrder : kPlatformOrder;
    }
    static QString hostOf(ChauffeurRoad road)
    {
        return road == ChauffeurRoad::Direct ? QStringLiteral("host.chauffeur") : QStringLiteral("host.interface");
    }

    // The road's form from the home screen, filled and ready to book; of a quote that passes the
    // test where one is given.
    DaiJiaFillInformationViewController* readyForm(const ChauffeurOutcomeRun& run, const QuoteTest& wanted = nullptr)
    {
        if (run.signedIn)
            EndToEndSteps::signInAsDemo(kChauffeurOrderEndToEndWaitMs);
        if (run.road == ChauffeurRoad::Direct) {
            app->home->launchDaijia();
            EXPECT_NE(waitForTop<DailyChauffeurListViewController>(), nullptr);
        } else {
            app->home->launchJieji();
        }
        DaiJiaSearchListViewController* list = search();
        const int source = run.road == ChauffeurRoad::Direct ? 3 : 4;
        DaiJiaFillInformationViewController* form = list ? bookFirst(list,
                                                        [source, &wanted](const DaijiaDriveQuotationInfo& q) {
                                                            return q.sourceId() == source && (!wanted || wanted(q));
                                                        })
                                                         : nullptr;
        if (!form)
            return nullptr;
        if (!run.signedIn) {
            OrderLoginView* panel = nullptr;
            EXPECT_TRUE(TestSupport::waitUntil(
                [&] { return (panel = form->loginGate()->orderLoginView()) && panel->isVisible(); },
                kChauffeurOrderEndToEndWaitMs));
            if (panel)
                panel->onScheduled();
        }
        if (!bodyBuilt(form))
            return nullptr;
        DaiJiaInputView* contact = form->booking()->contactView();
        EXPECT_NE(contact, nullptr);
        if (!contact)
            return nullptr;
        QList<std::pair<UITextField*, QString>> typed{
            {contact->txfName, QStringLiteral("张伟")}, {contact->txfEmail, QStringLiteral("zhangwei@example.cn")}};
        // The direct order's payer books it; the pick-up's contact, with a flight and an address.
        if (auto* full = qobject_cast<DaiJiaOrder_Input*>(contact)) {
            typed += {{full->fkName, QStringLiteral("李四")}, {full->fkPhone, kChauffeurBookingPhone},
                {contact->txfPhone, QStringLiteral("13800138000")}, {full->userxNum, QStringLiteral("2")},
                {full->xlTextField, QStringLiteral("1")}};
        } else if (auto* air = qobject_cast<DaiJia_Air_Order_Input*>(contact)) {
            typed += {{contact->txfPhone, kChauffeurBookingPhone}, {air->txfFlight, QStringLiteral("MU5101")}};
            air->piontNote->setText(QStringLiteral("宝山区友谊路1号"));
        }
        for (const auto& [field, text] : typed)
            EndToEndSteps::typeInto(field, text);
        if (!form->spareItems().isEmpty())
            form->spareItems().first()->setValueWithCallBack(1);
        return form;
    }

    // The run's form ready to book, its submission losing its answer as the run says.
    DaiJiaFillInformationViewController* formOfTheRun()
    {
        DaiJiaFillInformationViewController* form = readyForm(GetParam());
        if (form)
            loseTheAnswer(GetParam());
        return form;
    }
    void loseTheAnswer(const ChauffeurOutcomeRun& run)
    {
        const QString path = submissionPath(run.road);
        switch (run.fault) {
        case ChauffeurFault::DropAfter:
            EndToEndSteps::loseAnswer(standin, QStringLiteral("dropAfter"), path);
            break;
        case ChauffeurFault::GarbleAfter:
            EndToEndSteps::loseAnswer(standin, QStringLiteral("garbleAfter"), path);
            break;
        case ChauffeurFault::StallAfter:
            EndToEndSteps::giveUpOnStalls(standin);
            EndToEndSteps::loseAnswer(standin, QStringLiteral("stallAfter"), path);
            break;
        case ChauffeurFault::Fail:
            EndToEndSteps::loseAnswer(standin, QStringLiteral("fail"), path);
            break;
        case ChauffeurFault::NotSent: {
            QTcpServer probe;
            ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
            AppConfig::setOverride(hostOf(run.road), QStringLiteral("https://127.0.0.1:%1").arg(probe.serverPort()));
            break;
        }
        }
    }

    // The orders the chauffeur service has booked, on the account or under the booking phone.
    QStringList bookedOrders()
    {
        const OrderBook& book = standin.orderBook();
        QStringList found;
        for (const QString& sn :
            book.ordersOf(AccountService::kDemoMobile) + book.ordersMatching(kChauffeurBookingPhone)) {
            if (sn.startsWith(QStringLiteral("1315")) && !found.contains(sn))
                found.append(sn);
        }
        return found;
    }

    static bool lookUpShown(DaiJiaFillInformationViewController* form)
    {
        return TestSupport::waitUntil(
            [form] {
                IndicatorView* overlay = ViewControllerExt::existingIndicatorView(form);
                return overlay && overlay->isVisible() && overlay->text() == SubmissionOutcome::kCheckingText;
            },
            kChauffeurOrderEndToEndWaitMs);
    }
    static UIAlertView* alertSaying(const QString& message)
    {
        UIAlertView* shown = nullptr;
        TestSupport::waitUntil([&] { return (shown = UIAlertView::topAlert()) && shown->message() == message; },
            kChauffeurOrderEndToEndWaitMs);
        return shown && shown->message() == message ? shown : nullptr;
    }
};

class ChauffeurFoundOrderEndToEndTest : public ChauffeurOutcomeEndToEndTest
{
};
class ChauffeurUnknownOrderEndToEndTest : public ChauffeurOutcomeEndToEndTest
{
};
class ChauffeurUnsentOrderEndToEndTest : public ChauffeurOutcomeEndToEndTest
{
};
class ChauffeurSecondCarEndToEndTest : public ChauffeurOutcomeEndToEndTest
{
};
} // namespace

TEST_P(ChauffeurFoundOrderEndToEndTest, TheLookUpFindsTheOrderAndShowsItBooked)
{
    const ChauffeurOutcomeRun& run = GetParam();
    DaiJiaFillInformationViewController* form = formOfTheRun();
    ASSERT_NE(form, nullptr);
    standin.config().setDelayMs(kChauffeurLookUpShownMs);

    // A double tap, then a tap on the look-up: one order.
    EndToEndSteps::tap(form->btnBook());
    EndToEndSteps::tap(form->btnBook());
    ASSERT_TRUE(lookUpShown(form));
    EndToEndSteps::tap(form->btnBook());
    VadedoOrderDetailsViewController* details = detailsShown();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(UIAlertView::visibleAlerts().isEmpty());
    const QStringList booked = bookedOrders();
    ASSERT_EQ(booked.size(), 1);
    EXPECT_EQ(details->sn(), booked.first());
    // Shown as the service has it: booked, waiting to be confirmed.
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return details->aHeaderView() && details->aHeaderView()->lblOrderStatue()->text() == "待确认"; },
        kChauffeurOrderEndToEndWaitMs));
    EXPECT_EQ(entries(submissionPath(run.road)).size(), 1);
    // Signed in, the account's list; a guest's orders by the booking phone.
    const QList<QJsonObject> lookUps = entries(kChauffeurOrderList);
    ASSERT_EQ(lookUps.size(), 1);
    EXPECT_EQ(valueOf(lookUps.first(), "query"), run.signedIn ? QString() : kChauffeurBookingPhone);
    if (run.road == ChauffeurRoad::Direct && run.fault == ChauffeurFault::DropAfter)
        TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_found_order"));

    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(details));
    EXPECT_EQ(navigation->topViewController(), app->home);
    EXPECT_EQ(bookedOrders().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, ChauffeurFoundOrderEndToEndTest,
    ::testing::Values(ChauffeurOutcomeRun{"DirectDropAfter", ChauffeurRoad::Direct, ChauffeurFault::DropAfter, true},
        ChauffeurOutcomeRun{"DirectGarbleAfterGuest", ChauffeurRoad::Direct, ChauffeurFault::GarbleAfter, false},
        ChauffeurOutcomeRun{"DirectStallAfter", ChauffeurRoad::Direct, ChauffeurFault::StallAfter, true},
        ChauffeurOutcomeRun{"PlatformDropAfterGuest", ChauffeurRoad::Platform, ChauffeurFault::DropAfter, false},
        ChauffeurOutcomeRun{"PlatformGarbleAfter", ChauffeurRoad::Platform, ChauffeurFault::GarbleAfter, true},
        ChauffeurOutcomeRun{"PlatformStallAfterGuest", ChauffeurRoad::Platform, ChauffeurFault::StallAfter, false}),
    chauffeurRunName);

TEST_P(ChauffeurUnknownOrderEndToEndTest, NotFoundItIsToldUnknownAndBookingAgainAsksFirst)
{
    const ChauffeurOutcomeRun& run = GetParam();
    DaiJiaFillInformationViewController* form = formOfTheRun();
    ASSERT_NE(form, nullptr);
    const QString path = submissionPath(run.road);
    // A booked order cannot be found when the look-up fails too; an unhandled one is not listed.
    if (run.fault == ChauffeurFault::DropAfter)
        standin.config().addFail(kChauffeurOrderList);
    const int booked = run.fault == ChauffeurFault::DropAfter ? 1 : 0;

    EndToEndSteps::tap(form->btnBook());
    UIAlertView* unknown = alertSaying(SubmissionOutcome::kUnknownMessage);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->title(), SubmissionOutcome::kUnknownTitle);
    EXPECT_EQ(unknown->buttonTitleAtIndex(0), SubmissionOutcome::kShowOrders);
    EXPECT_EQ(unknown->buttonTitleAtIndex(1), QStringLiteral("好"));
    EXPECT_EQ(entries(kChauffeurOrderList).size(), 1);
    if (run.road == ChauffeurRoad::Direct && run.fault == ChauffeurFault::DropAfter)
        TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_unknown_outcome_alert"));
    unknown->tapButtonAtIndex(1);
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_EQ(bookedOrders().size(), booked);

    // The next tap asks first; "取消" sends nothing.
    EndToEndSteps::tap(form->btnBook());
    UIAlertView* question = alertSaying(SubmissionOutcome::kSendAgainQuestion);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(question->buttonTitleAtIndex(1), SubmissionOutcome::kSendAgain);
    if (run.road == ChauffeurRoad::Direct && run.fault == ChauffeurFault::DropAfter)
        TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_send_again_question"));
    question->tapButtonAtIndex(0);
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kChauffeurOrderEndToEndWaitMs));
    EXPECT_EQ(entries(path).size(), 1);
    EXPECT_EQ(bookedOrders().size(), booked);

    // With the list back, the next tap finds the booked order and opens it, sending nothing.
    EndToEndSteps::answerAgain(standin);
    EndToEndSteps::tap(form->btnBook());
    if (booked == 1) {
        VadedoOrderDetailsViewController* found = detailsShown();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->sn(), bookedOrders().value(0));
        EXPECT_EQ(entries(path).size(), 1);
        EXPECT_EQ(bookedOrders().size(), 1);
        return;
    }
    // Not listed: "再次提交" books exactly one more, and it opens as booked.
    question = alertSaying(SubmissionOutcome::kSendAgainQuestion);
    ASSERT_NE(question, nullptr);
    question->tapButtonAtIndex(1);
    VadedoOrderDetailsViewController* details = detailsShown();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(entries(path).size(), 2);
    const QStringList orders = bookedOrders();
    EXPECT_EQ(orders.size(), booked + 1);
    EXPECT_TRUE(orders.contains(details->sn()));
}

INSTANTIATE_TEST_SUITE_P(Runs, ChauffeurUnknownOrderEndToEndTest,
    ::testing::Values(ChauffeurOutcomeRun{"DirectDropAfter", ChauffeurRoad::Direct, ChauffeurFault::DropAfter, true},
        ChauffeurOutcomeRun{"DirectFailGuest", ChauffeurRoad::Direct, ChauffeurFault::Fail, false},
        ChauffeurOutcomeRun{"PlatformDropAfterGuest", ChauffeurRoad::Platform, ChauffeurFault::DropAfter, false},
        ChauffeurOutcomeRun{"PlatformFail", ChauffeurRoad::Platform, ChauffeurFault::Fail, true}),
    chauffeurRunName);

// A second car booked on the platform for the same pick-up, its submission reset after the
// platform read it but before it booked: the first car's order, handed to the user already, is
// never shown as the second's; the outcome is unknown, and the platform holds the one order.
TEST_F(ChauffeurSecondCarEndToEndTest, TheFirstCarsOrderIsNeverTakenForTheSecondCars)
{
    const ChauffeurOutcomeRun run{"Platform", ChauffeurRoad::Platform, ChauffeurFault::Fail, true};
    DaiJiaFillInformationViewController* form = readyForm(run);
    ASSERT_NE(form, nullptr);
    const auto first = form->quotationInfo();
    VadedoOrderDetailsViewController* details = book(form);
    ASSERT_NE(details, nullptr);
    const QStringList booked = bookedOrders();
    ASSERT_EQ(booked.size(), 1);
    navigation->popToRootViewControllerAnimated(false);

    form = readyForm(run, [&first](const DaijiaDriveQuotationInfo& q) { return q.carName() != first->carName(); });
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->quotationInfo()->carName(), first->carName());
    loseTheAnswer(run);
    standin.config().setDelayMs(kChauffeurLookUpShownMs);
    EndToEndSteps::tap(form->btnBook());
    UIAlertView* unknown = alertSaying(SubmissionOutcome::kUnknownMessage);
    ASSERT_NE(unknown, nullptr) << "the first car's order was taken for the second's";
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_EQ(entries(kChauffeurOrderList).size(), 1);
    EXPECT_EQ(entries(submissionPath(run.road)).size(), 2);
    EXPECT_EQ(bookedOrders(), booked);
    unknown->tapButtonAtIndex(1);
}

TEST_P(ChauffeurUnsentOrderEndToEndTest, NeverSentItFailsAndBookingAgainBooksOnce)
{
    DaiJiaFillInformationViewController* form = formOfTheRun();
    ASSERT_NE(form, nullptr);
    const QString path = submissionPath(GetParam().road);

    EndToEndSteps::tap(form->btnBook());
    ASSERT_TRUE(
        TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kChauffeurOrderEndToEndWaitMs));
    UIAlertView* failed = UIAlertView::topAlert();
    EXPECT_EQ(failed->title(), QStringLiteral("下订单失败"));
    EXPECT_TRUE(failed->message().isEmpty());
    EXPECT_EQ(failed->buttonTitleAtIndex(0), QStringLiteral("好"));
    failed->tapButtonAtIndex(0);
    EXPECT_TRUE(entries(path).isEmpty());
    EXPECT_TRUE(entries(kChauffeurOrderList).isEmpty());
    EXPECT_TRUE(bookedOrders().isEmpty());

    // Booking again asks nothing and books once.
    AppConfig::setOverride(hostOf(GetParam().road), standin.tlsBaseUrl());
    EndToEndSteps::tap(form->btnBook());
    ASSERT_NE(detailsShown(), nullptr);
    EXPECT_EQ(entries(path).size(), 1);
    EXPECT_EQ(bookedOrders().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, ChauffeurUnsentOrderEndToEndTest,
    ::testing::Values(ChauffeurOutcomeRun{"DirectGuest", ChauffeurRoad::Direct, ChauffeurFault::NotSent, false},
        ChauffeurOutcomeRun{"Platform", ChauffeurRoad::Platform, ChauffeurFault::NotSent, true}),
    chauffeurRunName);

// A new user registers from the form's sign-in panel: back on the form, signed in, the form is
// usable, not left dimmed under the panel's overlay.
TEST_F(ChauffeurOrderEndToEndTest, RegisteringFromTheFormComesBackToAUsableForm)
{
    DaiJiaFillInformationViewController* form = openDailyFormSignedOut();
    ASSERT_NE(form, nullptr);
    OrderLoginView* panel = form->loginGate()->orderLoginView();

    panel->onRegiste();
    auto* registration = waitForTop<LoginViewController>();
    ASSERT_NE(registration, nullptr);
    const QString mobile = QStringLiteral("13912340009");
    EndToEndSteps::typeInto(registration->userNameTextField(), mobile);
    EndToEndSteps::typeInto(registration->passwordTextField(), QStringLiteral("abc12345"));
    registration->doSubmit();
    auto* activation = waitForTop<ActiveViewController>();
    ASSERT_NE(activation, nullptr);
    const QString code = standin.accounts().waitingCode(mobile).value(QStringLiteral("code")).toString();
    ASSERT_FALSE(code.isEmpty());
    EndToEndSteps::typeInto(activation->activeNum(), code);
    activation->active();
    // Activated, the app holds the new account's sign-in record; "确定" goes back to the form.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return standin.accounts().isActive(mobile) && SignInRecord::isPresent(); },
        kChauffeurOrderEndToEndWaitMs));
    activation->ok();
    ASSERT_EQ(waitForTop<DaiJiaFillInformationViewController>(), form);
    ASSERT_TRUE(bodyBuilt(form));
    EXPECT_TRUE(form->loginGate()->isLoggine());
    EXPECT_FALSE(panel && panel->isVisible());
    IndicatorView* dimming = ViewControllerExt::existingIndicatorView(form);
    EXPECT_TRUE(
        TestSupport::waitUntil([&] { return !dimming || !dimming->isStarting(); }, kChauffeurOrderEndToEndWaitMs))
        << "the form is usable";
    EXPECT_TRUE(form->btnBook()->isEnabled());
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_form_after_registration"));
}

// Chauffeur prices that cannot be read, from the home screen: the list and the car's quotes
// show them as unconfirmed, never free or unlimited, and offer no booking; a daily hire whose re-check
// names an unreadable price books nothing until a re-check reads, then books.
TEST_F(ChauffeurOrderEndToEndTest, AnUnreadableChauffeurPriceIsNeverFreeNorBooked)
{
    const QString dailyList = kChauffeurOrderEndToEndFolder + QStringLiteral("DailyChauffeurList.php");
    const auto spoil
        = [this](const QString& path) { standin.config().apply(QUrlQuery(QStringLiteral("spoilPrice=") + path)); };
    EndToEndSteps::signInAsDemo(kChauffeurOrderEndToEndWaitMs);
    spoil(dailyList);
    app->home->launchDaijia();
    auto* daily = waitForTop<DailyChauffeurListViewController>();
    ASSERT_NE(daily, nullptr);
    DaiJiaSearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    auto* row = qobject_cast<DaijiaSearchListCell*>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->priceLabel()->text(), QStringLiteral("价格待确认"));
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_list_price_unreadable"));

    EndToEndSteps::tapRow(list->tableView(), {0, 0});
    auto* page = waitForTop<DaijiaPriceViewController>();
    ASSERT_NE(page, nullptr);
    auto* cell = qobject_cast<DaiJiaPriceCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lblTotalCost()->text(), QStringLiteral("价格待确认"));
    EXPECT_FALSE(cell->btnBook()->isEnabled());
    // Its fees per extra kilometre and hour neither unlimited nor free, and drawn whole.
    for (UILabel* fee : {cell->lblOverMileagePrice(), cell->lblOverTimePrice()})
        EXPECT_EQ(fee->linesForSize(fee->size()), QStringList{QStringLiteral("价格待确认")});
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_cell_price_unreadable"));
    cell->book(cell);
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kChauffeurOrderEndToEndWaitMs));
    EXPECT_EQ(navigation->topViewController(), page) << "no form for a price that cannot be read";
    EXPECT_TRUE(entries(kChauffeurOrderEndToEndDiscounts).isEmpty());

    // Searched again with readable prices: a daily hire booked directly, whose re-check of a
    // day answers a spoiled price.
    standin.config().apply(QUrlQuery(QStringLiteral("spoilPrice=")));
    spoil(kRecheck);
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(page));
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(waitForTop<DaiJiaSearchListViewController>()));
    ASSERT_EQ(waitForTop<DailyChauffeurListViewController>(), daily);
    list = search();
    ASSERT_NE(list, nullptr);
    DaiJiaFillInformationViewController* form
        = bookFirst(list, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 3; });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(bodyBuilt(form));
    EXPECT_TRUE(form->btnBook()->isEnabled());
    StrokeView* day = nullptr;
    for (StrokeView* section : form->scrollView()->findChildren<StrokeView*>()) {
        if (ViewExt::tag(section) == 1)
            day = section;
    }
    ASSERT_NE(day, nullptr);
    const auto recheck = [&](int count) {
        press(day->isXiuGaiButton);
        press(day->isXiuGaiButton);
        return TestSupport::waitUntil(
            [&] { return entries(kRecheck).size() == count && !IndicatorView::sharedIndicatorView()->isStarting(); },
            kChauffeurOrderEndToEndWaitMs);
    };
    ASSERT_TRUE(recheck(1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !form->lblnewTotalCost()->isHidden(); }));
    EXPECT_EQ(form->lblnewTotalCost()->text(), QStringLiteral("价格待确认"));
    EXPECT_FALSE(form->btnBook()->isEnabled());
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_form_price_unreadable"));
    form->book();
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kChauffeurOrderEndToEndWaitMs));
    EXPECT_TRUE(entries(kDailyOrder).isEmpty());

    standin.config().apply(QUrlQuery(QStringLiteral("spoilPrice=")));
    ASSERT_TRUE(recheck(2));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->btnBook()->isEnabled(); }));
    EXPECT_TRUE(form->lblnewTotalCost()->isHidden() || form->lblnewTotalCost()->text() != QStringLiteral("价格待确认"));
    ASSERT_NE(fillFullContact(form), nullptr);
    ASSERT_NE(book(form), nullptr);
    EXPECT_EQ(entries(kDailyOrder).size(), 1);
}

// A wedding quote of the two direct channels cannot be ordered from the form: "预订" is off
// from the start and a line says how to book it; a platform wedding quote books as before.
TEST_F(ChauffeurOrderEndToEndTest, AWeddingQuoteTheFormCannotOrderSaysHowToBookIt)
{
    EndToEndSteps::signInAsDemo(kChauffeurOrderEndToEndWaitMs);
    app->home->launchWedding();
    DaiJiaSearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    const QString phone = AppConfig::value(VadedoOrderDetailsViewController::kServicePhoneKey);
    ASSERT_FALSE(phone.isEmpty());
    for (const int source : {2, 3, 4}) {
        SCOPED_TRACE(source);
        DaiJiaFillInformationViewController* form
            = bookFirst(list, [source](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == source; });
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(bodyBuilt(form));
        if (source == 4) {
            EXPECT_EQ(form->unbookableLabel(), nullptr);
            EXPECT_TRUE(form->btnBook()->isEnabled());
        } else {
            ASSERT_NE(form->unbookableLabel(), nullptr);
            EXPECT_TRUE(form->unbookableLabel()->isVisible());
            EXPECT_TRUE(form->unbookableLabel()->text().contains(phone));
            EXPECT_FALSE(form->btnBook()->isEnabled());
            if (source == 3)
                TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_wedding_booked_by_phone"));
            // Filled in whole, the form still sends nothing and says why.
            pickSavedDriver(form);
            if (!form->spareItems().isEmpty())
                form->spareItems().first()->setValueWithCallBack(1);
            form->book();
            UIAlertView* alert = UIAlertView::topAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->message(), form->unbookableLabel()->text());
            alert->tapButtonAtIndex(0);
            ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kChauffeurOrderEndToEndWaitMs));
            EXPECT_TRUE(entries(kDailyOrder).isEmpty());
        }
        navigation->popToViewController(list, false);
    }
}

// The days of a daily hire are typed as digits only, from 1 to what the service books, and
// the form has one day section per day searched; the head count is never negative.
TEST_F(ChauffeurOrderEndToEndTest, DaysAndHeadCountsAreWholeNumbersTheServiceTakes)
{
    EndToEndSteps::signInAsDemo(kChauffeurOrderEndToEndWaitMs);
    app->home->launchDaijia();
    auto* daily = waitForTop<DailyChauffeurListViewController>();
    ASSERT_NE(daily, nullptr);
    UITextField* days = daily->isDayTextField();
    const struct {
        const char* typed;
        const char* shown;
    } typing[] = {{"abc", ""}, {"-3", "3"}, {"1e2", "12"}, {"45", "4"}, {"300", "30"}, {"31", "3"}};
    for (const auto& t : typing) {
        EndToEndSteps::typeInto(days, QString::fromLatin1(t.typed));
        EXPECT_EQ(days->text(), QString::fromLatin1(t.shown)) << t.typed;
    }
    EndToEndSteps::typeInto(days, QStringLiteral("30"));
    EndToEndSteps::tap(daily->increaseDayBtn());
    EXPECT_EQ(days->text(), QStringLiteral("30"));
    EndToEndSteps::typeInto(days, QStringLiteral("0"));
    daily->hiddenTextField();
    EndToEndSteps::tap(EndToEndSteps::buttonTitled(daily->view(), QStringLiteral("搜  索")));
    UIAlertView* alert = UIAlertView::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), QStringLiteral("请选择天数"));
    alert->tapButtonAtIndex(0);

    EndToEndSteps::typeInto(days, QStringLiteral("3"));
    daily->hiddenTextField();
    DaiJiaSearchListViewController* list = search();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(EndToEndSteps::logged(standin, QStringLiteral("/Interface/v120906/DailyChauffeurList.php"))
                  .last()
                  .queryItemValue(QStringLiteral("rd")),
        QStringLiteral("3"));
    DaiJiaFillInformationViewController* form
        = bookFirst(list, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 3; });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(bodyBuilt(form));
    EXPECT_EQ(form->scrollView()->findChildren<StrokeView*>().size(), 3);
    DaiJiaOrder_Input* contact = fillFullContact(form);
    ASSERT_NE(contact, nullptr);
    EndToEndSteps::typeInto(contact->userxNum, QStringLiteral("-2"));
    EXPECT_EQ(contact->userxNum->text(), QStringLiteral("2"));
    EndToEndSteps::typeInto(contact->xlTextField, QStringLiteral("-1"));
    EXPECT_EQ(contact->xlTextField->text(), QStringLiteral("1"));
    // The counts in sight: the contact view's rows start at its top.
    form->scrollView()->setContentOffset(
        QPointF(0, contact->userxNum->mapTo(contact->parentWidget(), QPoint()).y() - 120));
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_form_counts_typed"));
    ASSERT_NE(book(form), nullptr);
    const QString contactText = valueOf(theOrder(kDailyOrder), "ui");
    EXPECT_FALSE(contactText.contains(QLatin1Char('-'))) << contactText.toStdString();
    EXPECT_TRUE(contactText.contains(QStringLiteral(",2,1"))) << contactText.toStdString();

    // A list that answers days no search asked for: no rows for them, nothing to book, words why.
    standin.config().apply(QUrlQuery(QStringLiteral("spoiledDays=100000")));
    navigation->popToRootViewControllerAnimated(false);
    app->home->launchDaijia();
    daily = waitForTop<DailyChauffeurListViewController>();
    ASSERT_NE(daily, nullptr);
    // Other days than before, so the list is asked again, not read from what was kept.
    EndToEndSteps::typeInto(daily->isDayTextField(), QStringLiteral("4"));
    daily->hiddenTextField();
    list = search();
    ASSERT_NE(list, nullptr);
    form = bookFirst(list, [](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == 3; });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(bodyBuilt(form));
    EXPECT_EQ(form->daijiaCarMessage()->day(), 100000);
    EXPECT_TRUE(form->scrollView()->findChildren<StrokeView*>().isEmpty());
    EXPECT_FALSE(form->btnBook()->isEnabled());
    ASSERT_NE(form->unbookableLabel(), nullptr);
    EXPECT_EQ(form->unbookableLabel()->text(), QStringLiteral("用车天数须为1至30天，请返回修改天数后重新搜索"));
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_form_days_unreadable"));
}

// Names, flight numbers and places that pass the contact views' own checks yet are blanks,
// digits or emoji are refused in words, field by field, on each of the three views, and no
// order reaches the stand-in.
TEST_F(ChauffeurOrderEndToEndTest, NamesFlightsAndPlacesOfBlanksOrEmojiAreRefusedAndNeverSent)
{
    EndToEndSteps::signInAsDemo(kChauffeurOrderEndToEndWaitMs);
    const auto open = [this](void (HomeViewController::*launch)(), int source) {
        navigation->popToRootViewControllerAnimated(false);
        (app->home->*launch)();
        DaiJiaSearchListViewController* list = search();
        DaiJiaFillInformationViewController* form = list
            ? bookFirst(list, [source](const DaijiaDriveQuotationInfo& q) { return q.sourceId() == source; })
            : nullptr;
        return form && bodyBuilt(form) ? form : nullptr;
    };
    const auto chooseOption = [](DaiJiaFillInformationViewController* form) {
        if (!form->spareItems().isEmpty())
            form->spareItems().first()->setValueWithCallBack(1);
    };

    DaiJiaFillInformationViewController* form = nullptr;
    const auto book = [&form] { EndToEndSteps::tap(form->btnBook()); };

    // A pick-up on the platform: name, flight number and the drop-off address.
    form = open(&HomeViewController::launchJieji, 4);
    ASSERT_NE(form, nullptr);
    pickSavedDriver(form);
    DaiJia_Air_Order_Input* air = form->booking()->inputAirView();
    ASSERT_NE(air, nullptr);
    EndToEndSteps::typeInto(air->txfFlight, QStringLiteral("MU5101"));
    air->piontNote->setText(QStringLiteral("宝山区友谊路1号"));
    chooseOption(form);
    expectRefused(standin,
        {{air->txfName, "   ", "姓名不能为空"}, {air->txfName, "😀", "请填写正确的姓名"},
            {air->txfName, "123", "请填写正确的姓名"}, {air->txfFlight, " ", "航班号不能为空"},
            {air->txfFlight, "😀✈", "请填写正确的航班号"}, {air->txfFlight, "5101", "请填写正确的航班号"},
            {air->piontNote, "\u3000", "请填写下车地址"}, {air->piontNote, "😀🏠", "请填写正确的下车地址"},
            {air->txfPhone, "1-2-3-4-5-6", "请填写正确的手机号码"},
            {air->txfPhone, "１３８００１３８０００", "请填写正确的手机号码"},
            {air->txfFlight, "ＭＵ5101", "请填写正确的航班号"}},
        book, {kPlatformOrder, kDailyOrder});

    // A daily hire on the platform: name and the boarding place.
    form = open(&HomeViewController::launchDaijia, 4);
    ASSERT_NE(form, nullptr);
    pickSavedDriver(form);
    DaiJia_TC_Order_Input* boarding = form->booking()->inputTcView();
    ASSERT_NE(boarding, nullptr);
    boarding->piontNote->setText(QStringLiteral("宝山区友谊路1号"));
    chooseOption(form);
    expectRefused(standin,
        {{boarding->txfName, "🚗", "请填写正确的姓名"}, {boarding->piontNote, "  ", "请填写上车点"},
            {boarding->piontNote, "👍", "请填写正确的上车点"},
            {boarding->txfPhone, "1-2-3-4-5-6", "请填写正确的手机号码"}},
        book, {kPlatformOrder, kDailyOrder});

    // A daily hire booked directly: the payer's and the passenger's names.
    form = open(&HomeViewController::launchDaijia, 3);
    ASSERT_NE(form, nullptr);
    DaiJiaOrder_Input* full = fillFullContact(form);
    ASSERT_NE(full, nullptr);
    expectRefused(standin,
        {{full->fkName, "  ", "付款人姓名不能为空"}, {full->fkName, "😀", "请填写正确的付款人姓名"},
            {full->txfName, "99", "请填写正确的用车人姓名"}, {full->fkPhone, "1-2-3-4-5-6", "请填写正确的手机号码"},
            {full->txfPhone, "+8612345678", "请填写正确的手机号码"}},
        book, {kPlatformOrder, kDailyOrder});

    EXPECT_TRUE(entries(kPlatformOrder).isEmpty());
    EXPECT_TRUE(entries(kDailyOrder).isEmpty());
}
