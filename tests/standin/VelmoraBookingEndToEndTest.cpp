#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "LostAnswerRoadTest.h"
#include "PinnedClock.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/OrderLoginView.h"
#include "account/UserCarMessageController.h"
#include "core/app/MVTAppDelegate.h"
#include "core/booking/PiontMapCell.h"
#include "core/forms/PayItem.h"
#include "core/model/RequestAssist.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/base/NotificationCenter.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"
#include "selfdrive_booking/VelmoraPayMethods.h"
#include "selfdrive_booking/models/VelmoraPaySetting.h"
#include "selfdrive_search/PointMapViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
const QString kSetting = QStringLiteral("/Interface/Velmora/GetPaySetting.php");
const QString kVelmoraBookingEndToEndCheck = QStringLiteral("/Interface/Velmora/CheckPrice.php");
const QString kVelmoraBookingEndToEndSave = QStringLiteral("/Interface/Velmora/SaveOrder.php");

const QString kVelmoraBookingEndToEndPhone = QStringLiteral("13912345678");

class VelmoraBookingEndToEndTest : public LostAnswerRoadTest
{
protected:
    // A platform quote whose supplier asks for no card and no papers' validity, its form built
    // and the renter's entries typed: on the demo account, or going on as a guest. A stalled
    // answer is met by a short time-out.
    VelmoraOrderController* openTypedForm(bool signedIn)
    {
        setUpLostAnswers();
        if (signedIn)
            EndToEndSteps::signInAsDemo(kWaitMs);
        auto* form = qobject_cast<VelmoraOrderController*>(EndToEndSteps::openChannelForm(
            app.home, navigation,
            [](const SelfDriveQuotationInfo& quote) { return quote.companyID() == 15 && quote.suppplierID() > 0; },
            kWaitMs, putAsideLastSearch));
        if (!form)
            return nullptr;
        const bool built = signedIn ? TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, kWaitMs)
                                    : EndToEndSteps::goOnWithoutSigningIn(form, kWaitMs);
        if (!built)
            return nullptr;
        VelmoraOrder_Input* input = form->input();
        input->setIDNumber(QStringLiteral("110105198203074512"));
        input->setDriversLicenseNumber(QStringLiteral("110105198203074512"));
        input->setName(QStringLiteral("李雷"));
        input->setPhoneNumber(kVelmoraBookingEndToEndPhone);
        input->setEmail(QStringLiteral("lilei@example.cn"));
        if (form->setter()->shouldUseCreditCard())
            input->setDateCreditCard({2027, 9, 1});
        // Answers take long enough from here on for the look-up to be seen.
        standin.config().setDelayMs(300);
        return form;
    }
    // The platform's road, its orders under the booking telephone.
    static Road road(bool signedIn)
    {
        return {QStringLiteral("velmora"), kVelmoraBookingEndToEndSave, kVelmoraBookingEndToEndPhone, signedIn,
            QStringLiteral("1312")};
    }
    int bookingRequests()
    {
        return static_cast<int>(entries(kSetting).size() + entries(kVelmoraBookingEndToEndCheck).size()
            + entries(kVelmoraBookingEndToEndSave).size());
    }
    PointMapViewController* openPicker(VelmoraOrderController* form)
    {
        form->rentStoreView()->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
        return waitForTop<PointMapViewController>();
    }
};
} // namespace

// The platform form as a signed-in user meets it from the home screen: a long e-mail shows from
// its first letter, a drag that starts on a field scrolls the form, and the car header folded
// away for the keyboard is back once the keyboard goes.
TEST_F(VelmoraBookingEndToEndTest, TheFormScrollsFromItsFieldsAndGetsItsHeaderBackAfterTheKeyboard)
{
    VelmoraOrderController* form = openTypedForm(true);
    ASSERT_NE(form, nullptr);
    VelmoraOrder_Input* input = form->input();
    input->setEmail(QStringLiteral("zhangwei.traveller@example.com"));
    auto* editor = input->txfEmail->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->cursorPosition(), 0);

    EXPECT_GE(EndToEndSteps::dragFromField(form->scrollView(), input->txfName), 30);

    EndToEndSteps::tap(input->txfEmail);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->isHeaderHide(); }, kWaitMs));
    KeyboardToolbarHelper* helper = input->keyboardHelper();
    helper->didDone(helper->toolbar());
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return !form->isHeaderHide() && form->vCarInfo()->isVisible() && ViewExt::y(form->vCarInfo()) == 0; },
        kWaitMs));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_header_after_keyboard"));
}

// A signed-out user books a platform quote from the home screen: signs in on the panel, picks
// another store, fills the entries from a saved driver, chooses services, an invoice, an option
// and the deposit, accepts a risen price and lands on the new order's details.
TEST_F(VelmoraBookingEndToEndTest, APlatformQuoteIsBookedFromTheHomeScreen)
{
    // A platform quote with two pick-up stores whose supplier takes the deposit or the full
    // price online: the stand-in's way for a supplier and car that add up to a multiple of four.
    OrderFormController* opened = EndToEndSteps::openChannelForm(
        app.home, navigation,
        [](const SelfDriveQuotationInfo& quote) {
            return quote.companyID() == 15 && quote.suppplierID() > 0 && quote.obtainRentShopsCount() > 1
                && (quote.suppplierID() + quote.carID()) % 4 == 0;
        },
        kWaitMs);
    auto* form = qobject_cast<VelmoraOrderController*>(opened);
    ASSERT_NE(form, nullptr);
    const auto quote = form->orderDetails()->quotationInfo();

    // The panel: the demo account signs in there.
    OrderLoginView* panel = form->orderLoginView();
    ASSERT_TRUE(panel && panel->isVisible());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_panel"));
    EndToEndSteps::typeInto(panel->userName(), AccountService::kDemoMobile);
    EndToEndSteps::typeInto(panel->passWord(), AccountService::kDemoPassword);
    panel->onLoggin();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, kWaitMs));
    ASSERT_EQ(entries(kSetting).size(), 1);
    const QJsonObject settings = entries(kSetting).first();
    EXPECT_TRUE(settings.value("tls").toBool());
    EXPECT_EQ(value(settings, "car"), QString::number(quote->carID()));
    EXPECT_EQ(value(settings, "c"), QString::number(quote->suppplierID()));
    EXPECT_EQ(value(settings, "ri"), form->rentStoreArray().first()->shopID());
    EXPECT_EQ(value(settings, "rei"), form->returnStoreArray().first()->shopID());
    EXPECT_EQ(settings.value("outcome").toString(), QStringLiteral("served"));
    const unsigned firstFull = form->setter()->full();
    qInfo() << "settings" << value(settings, "c") << "full" << firstFull;

    // The second pick-up store: the platform names another price, the deposit follows.
    PointMapViewController* picker = openPicker(form);
    ASSERT_NE(picker, nullptr);
    auto* second = dynamic_cast<PiontMapCell*>(picker->tableView()->cellForRowAtIndexPath(IndexPath{0, 1}));
    ASSERT_NE(second, nullptr);
    second->seleBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_EQ(waitForTop<VelmoraOrderController>(), form);
    UIAlertView* moved = alertShown();
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(entries(kVelmoraBookingEndToEndCheck).size(), 1);
    EXPECT_EQ(value(entries(kVelmoraBookingEndToEndCheck).first(), "tp"), QString::number(firstFull));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kSetting).size() == 2; }, kWaitMs));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->setter()->full() != firstFull; }, kWaitMs));
    const unsigned storeFull = form->setter()->full();
    EXPECT_EQ(moved->message(), QStringLiteral("价格已变动，当前价格为%1元").arg(storeFull));
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥%1").arg(storeFull));
    EXPECT_EQ(form->lblBottomPrice()->text(), form->lblRentCost()->text());
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        return form->payMethods()->submethodItems().last()->currentTitle()
            == QStringLiteral("支付订金%1元").arg(form->setter()->subscription());
    }));
    moved->dismissWithClickedButtonIndex(0, false);
    qInfo() << "check at the second store" << value(entries(kVelmoraBookingEndToEndCheck).first(), "ri") << "new price"
            << storeFull;

    // The picker again, a memory warning while it is on top, back without a choice: the same
    // form, rebuilt without a request.
    form->input()->setNote(QStringLiteral("请准备儿童座椅"));
    const int before = bookingRequests();
    picker = openPicker(form);
    ASSERT_NE(picker, nullptr);
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(NotificationCenter::kMemoryWarning));
    EXPECT_FALSE(form->isViewLoaded());
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(picker));
    ASSERT_EQ(waitForTop<VelmoraOrderController>(), form);
    ASSERT_TRUE(form->didSubviewsLoaded());
    EXPECT_EQ(form->rentStore(), form->rentStoreArray().at(1));
    EXPECT_EQ(form->rentStoreView()->titleLabel()->text(), form->rentStoreArray().at(1)->name());
    EXPECT_EQ(form->input()->obtainNote(), QStringLiteral("请准备儿童座椅"));
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥%1").arg(storeFull));
    TestSupport::spin(200);
    EXPECT_EQ(bookingRequests(), before);

    // A saved driver fills the entries.
    ASSERT_NE(form->applyUserInfoButton(), nullptr);
    form->applyUserInfoButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    auto* drivers = waitForTop<UserCarMessageController>();
    ASSERT_NE(drivers, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return drivers->container() && ViewExt::viewWithTag(drivers->container(), 1); }, kWaitMs));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_drivers"));
    qobject_cast<UIButton*>(ViewExt::viewWithTag(drivers->container(), 1))
        ->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_EQ(waitForTop<VelmoraOrderController>(), form);
    EXPECT_EQ(form->input()->obtainName(), QStringLiteral("张伟"));
    EXPECT_EQ(form->input()->obtainIDKind(), QStringLiteral("1"));
    EXPECT_EQ(form->input()->obtainPhoneNumber(), QStringLiteral("13800138000"));

    // A quantity service, a text service with its text, the invoice, the flight number and the
    // deposit.
    const QList<PayItem*> vases = form->vasItems();
    ASSERT_EQ(vases.size(), 3);
    vases.at(1)->setValueWithCallBack(2);
    vases.at(2)->inputDone(QStringLiteral("人民广场"));
    form->invoiceItem()->inputDone(QStringLiteral("上海某公司"));
    PayItem* flight = nullptr;
    for (PayItem* option : form->spareItems()) {
        if (option->keyboardType() == UIKeyboardTypeNumberPad)
            flight = option;
    }
    ASSERT_NE(flight, nullptr);
    flight->inputDone(QStringLiteral("5101"));
    // A supplier that asks for the card gets one valid for two more years.
    if (form->setter()->shouldUseCreditCard())
        form->input()->setDateCreditCard({2027, 9, 1});
    // The deposit, at the bottom of the form: its toast, the price the deposit.
    ScrollViewExt::scrollToBottom(form->scrollView(), false);
    UIButton* deposit = form->payMethods()->submethodItems().last();
    ASSERT_TRUE(deposit->isEnabled());
    {
        EndToEndSteps::tap(deposit);
        const unsigned subscription = form->setter()->subscription();
        EXPECT_EQ(form->currentPrice(), subscription);
        ASSERT_NE(Toast::currentToast(), nullptr);
        EXPECT_EQ(Toast::currentToast()->text(),
            QStringLiteral("您将先支付%1元作租车订金，剩余%2元用车时支付")
                .arg(subscription)
                .arg(form->setter()->balance()));
        TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_deposit"));
    }

    // The price rises before booking: the question, "提交", the order's details.
    standin.config().setPriceRise(30);
    EndToEndSteps::tap(form->btnBook());
    UIAlertView* question = alertShown();
    ASSERT_NE(question, nullptr);
    const unsigned risen = storeFull + 30;
    EXPECT_EQ(question->message(), QStringLiteral("实时价格已经更新为 %1 元，是否确认更新并且提交？").arg(risen));
    EXPECT_EQ(form->lblRentCost()->text(), QStringLiteral("￥%1").arg(risen));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_new_price"));
    ASSERT_EQ(entries(kVelmoraBookingEndToEndSave).size(), 1);
    EXPECT_EQ(value(entries(kVelmoraBookingEndToEndSave).first(), "p"), QString::number(storeFull));
    qInfo() << "submission at" << storeFull << "answered 18273 with" << risen;
    question->tapButtonAtIndex(1);
    auto* details = waitForTop<Top1OrderDetallsController>();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(entries(kVelmoraBookingEndToEndSave).size(), 2);
    const QJsonObject booked = entries(kVelmoraBookingEndToEndSave).last();
    EXPECT_TRUE(booked.value("tls").toBool());
    EXPECT_EQ(booked.value("cookies").toInt(), 1);
    const QStringList pairs = {QStringLiteral("p=%1").arg(risen), "do=1", "paty=4", "vas[15]=2", "vas[18]=人民广场",
        "it=上海某公司", "ft=5101", "rn=张伟", "m=13800138000", "pn=110105198203074512", "pty=1", "rm=请准备儿童座椅",
        QStringLiteral("ri=%1").arg(form->rentStoreArray().at(1)->shopID())};
    const QUrlQuery sent = queryOf(booked);
    QSet<QString> arrived;
    for (const auto& [key, text] : sent.queryItems(QUrl::FullyDecoded))
        arrived.insert(key + QLatin1Char('=') + text);
    for (const QString& pair : pairs)
        EXPECT_TRUE(arrived.contains(pair)) << pair.toStdString();
    EXPECT_TRUE(sent.hasQueryItem(QStringLiteral("fo")));
    EXPECT_TRUE(details->isWpush());
    EXPECT_EQ(details->mobile(), QStringLiteral("13800138000"));
    EXPECT_TRUE(details->sn().startsWith(QStringLiteral("1312")));
    qInfo() << "booked" << details->sn() << "over TLS with" << booked.value("cookies").toInt() << "cookie header";

    // The order is the demo account's: its details come from the orders host.
    ASSERT_TRUE(orderPageServed());
    EXPECT_EQ(details->title(), QStringLiteral("订单详情"));
    TestSupport::spin(300);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_order"));

    // Back goes home.
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(details));
    EXPECT_EQ(waitForTop<HomeViewController>(), app.home);
}

// The answer of a signed-in booking is lost after the platform booked it: the order is found
// in the account's list and opens as booked, once, whatever the user taps.
TEST_F(VelmoraBookingEndToEndTest, ALostAnswerIsFoundInTheAccountsOrders)
{
    findEachLostBooking(
        road(true), [this] { return openTypedForm(true); }, QStringLiteral("velmora_found_order"));
}

// A guest's booking is found by its telephone.
TEST_F(VelmoraBookingEndToEndTest, AGuestsLostAnswerIsFoundByTheTelephone)
{
    findEachLostBooking(
        road(false), [this] { return openTypedForm(false); }, QString());
}

// The look-up fails too: the outcome is told as unknown, and every later book asks first;
// "取消" sends nothing, "再次提交" books exactly one more order.
TEST_F(VelmoraBookingEndToEndTest, ALostAnswerNotFoundIsToldUnknownAndAsksBeforeBookingAgain)
{
    VelmoraOrderController* form = openTypedForm(false);
    ASSERT_NE(form, nullptr);
    tellEachLostBookingUnknown(road(false), form, QStringLiteral("velmora_unknown_outcome_alert"),
        QStringLiteral("velmora_send_again_question"));
}

// A submission refused at the door never reached the platform: the form's own failure and
// retry, and "重试" books once.
TEST_F(VelmoraBookingEndToEndTest, ASubmissionThatNeverLeftOffersTheRetryAndBooksOnce)
{
    VelmoraOrderController* form = openTypedForm(true);
    ASSERT_NE(form, nullptr);
    retryWhatNeverLeft(road(true), form, VelmoraOrderController::kSubmitRetryTag);
}

// The interface host set to plain http: the signed-in booking, with the renter's papers and
// contact data, is not sent anywhere, and the form says why instead of booking a guest order.
TEST_F(VelmoraBookingEndToEndTest, ASignedInBookingIsNotSentWithoutTlsAndTheUserIsTold)
{
    VelmoraOrderController* form = openTypedForm(true);
    ASSERT_NE(form, nullptr);
    const QStringList before = bookedOrders(road(true));
    const qsizetype sent = entries(kVelmoraBookingEndToEndSave).size();
    AppConfig::setOverride(QStringLiteral("host.interface"), standin.baseUrl());
    EndToEndSteps::tap(form->btnBook());
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs));
    EXPECT_EQ(UIAlertView::topAlert()->message(), RequestAssist::insecureHostText());
    TestSupport::savePicture(&app.window, QStringLiteral("booking_insecure_host"));
    TestSupport::spin(200);
    EXPECT_EQ(entries(kVelmoraBookingEndToEndSave).size(), sent);
    EXPECT_EQ(entries(kOrderListPath).size(), 0) << "nothing to look up";
    EXPECT_EQ(bookedOrders(road(true)), before);
    EXPECT_EQ(navigation->topViewController(), form);
}

// The platform answers the signed-in booking with a 302 to another origin: the request with the
// sign-in record does not follow it, so the other origin never sees the record or the renter's
// papers; as the platform took the request, the form looks the order up before telling anything.
TEST_F(VelmoraBookingEndToEndTest, ARedirectToAnotherOriginNeverGetsTheSignInRecord)
{
    // Over TLS with the certificate the app already trusts for the stand-in: only the
    // redirect rule keeps the request away.
    LoopbackServer elsewhere;
    ASSERT_TRUE(elsewhere.start(true));
    VelmoraOrderController* form = openTypedForm(true);
    ASSERT_NE(form, nullptr);
    const QStringList before = bookedOrders(road(true));
    const qsizetype looked = entries(kOrderListPath).size();
    standin.config().apply(QUrlQuery(
        QStringLiteral("redirectTo=%1&redirectHost=%2").arg(kVelmoraBookingEndToEndSave, elsewhere.baseUrl())));
    EndToEndSteps::tap(form->btnBook());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kOrderListPath).size() > looked; }, kWaitMs));
    EXPECT_EQ(entries(kVelmoraBookingEndToEndSave).last().value("outcome").toString(), QStringLiteral("redirected"));
    EXPECT_EQ(entries(kVelmoraBookingEndToEndSave).last().value("cookies").toInt(), 1);
    TestSupport::spin(300);
    EXPECT_EQ(elsewhere.requestCount(), 0);
    EXPECT_EQ(bookedOrders(road(true)), before);
    standin.config().apply(QUrlQuery(QStringLiteral("reset=1")));
}
