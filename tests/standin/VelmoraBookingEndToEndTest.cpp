#include "BookedOrderCheck.h"
#include "EndToEndSteps.h"
#include "HomeWindow.h"
#include "LostAnswerRoadTest.h"
#include "PinnedClock.h"
#include "RefusedEntries.h"
#include "SettingsTest.h"
#include "StandinServer.h"
#include "TestSupport.h"

#include "account/OrderLoginView.h"
#include "account/PaperEntry.h"
#include "account/UserCarMessageController.h"
#include "core/app/MVTAppDelegate.h"
#include "core/booking/PiontMapCell.h"
#include "core/forms/PayItem.h"
#include "core/model/RequestAssist.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/KeyboardToolbarHelper.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/OrderStepView.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/base/NotificationCenter.h"
#include "platform/map/models/MapNetwork.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/UIKeyboardType.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_booking/VelmoraOrder_Input.h"
#include "selfdrive_booking/VelmoraPayMethods.h"
#include "selfdrive_booking/models/VelmoraCheckPrice.h"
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
            home(), navigation,
            [](const SelfDriveQuotationInfo& quote) { return quote.companyID() == 15 && quote.suppplierID() > 0; },
            kWaitMs, putAsideLastSearch));
        if (!form)
            return nullptr;
        const bool built = signedIn ? TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, kWaitMs)
                                    : EndToEndSteps::goOnWithoutSigningIn(form, kWaitMs);
        if (!built)
            return nullptr;
        typeEntries(form);
        // Answers take long enough from here on for the look-up to be seen.
        standin.config().setDelayMs(300);
        return form;
    }
    // The renter's entries, the card month and the household answer where the supplier asks.
    static void typeEntries(VelmoraOrderController* form, bool answers = true)
    {
        VelmoraOrder_Input* input = form->input();
        input->setIDNumber(QStringLiteral("110105198203074512"));
        input->setDriversLicenseNumber(QStringLiteral("110105198203074512"));
        input->setName(QStringLiteral("李雷"));
        input->setPhoneNumber(kVelmoraBookingEndToEndPhone);
        input->setEmail(QStringLiteral("lilei@example.cn"));
        if (!answers)
            return;
        if (form->setter()->shouldUseCreditCard())
            input->setDateCreditCard({2027, 9, 1});
        if (input->isHouseholdAsked())
            input->setHouseholdAnswer(VelmoraOrder_Input::kAnswerYes);
    }
    // A signed-in user's form of a platform quote that passes the test, built.
    VelmoraOrderController* openSignedInForm(const std::function<bool(const SelfDriveQuotationInfo&)>& wanted)
    {
        EndToEndSteps::signInAsDemo(kWaitMs);
        auto* form = qobject_cast<VelmoraOrderController*>(EndToEndSteps::openChannelForm(
            app.home, navigation,
            [&wanted](const SelfDriveQuotationInfo& quote) {
                return quote.companyID() == 15 && quote.suppplierID() > 0 && wanted(quote);
            },
            kWaitMs));
        if (!form || !TestSupport::waitUntil([&] { return form->didSubviewsLoaded(); }, kWaitMs))
            return nullptr;
        return form;
    }
    // The alert up now, its message, closed with its cancel button; empty when none came.
    QString takeAlert()
    {
        UIAlertView* alert = alertShown();
        if (!alert)
            return QString();
        const QString message = alert->message();
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
        return message;
    }
    // The pairs a logged request carried, as "key=value".
    QSet<QString> pairsOf(const QJsonObject& entry)
    {
        QSet<QString> arrived;
        for (const auto& [key, text] : queryOf(entry).queryItems(QUrl::FullyDecoded))
            arrived.insert(key + QLatin1Char('=') + text);
        return arrived;
    }
    // The form scrolled so that the view stands near its top.
    static void showInForm(VelmoraOrderController* form, QWidget* view)
    {
        UIScrollView* scroll = form->scrollView();
        const qreal y = view->mapTo(scroll->contentView(), QPoint(0, 0)).y();
        scroll->setContentOffset(QPointF(0, qMax<qreal>(0, y - 60)), false);
        ScrollViewExt::keepOffsetWithinContent(scroll, false);
    }
    // The user turns the open sheet's wheels to the rows and taps "完成".
    static void chooseOnSheet(ActionSheetPicker* sheet, const QList<int>& rows)
    {
        for (int component = 0; component < rows.size(); ++component)
            sheet->picker()->selectRow(rows.at(component), component, false);
        sheet->itemClicked(
            qobject_cast<UIButton*>(ViewExt::viewWithTag(sheet->toolbar(), ActionSheetPicker::kDoneTag)));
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
    const Amount firstFull = form->setter()->full();
    qInfo() << "settings" << value(settings, "c") << "full" << firstFull.figure();

    // The second pick-up store: the platform names another price, shown at once with the
    // platform's words; the settings of the store agree and book is live at it; the deposit
    // follows.
    PointMapViewController* picker = openPicker(form);
    ASSERT_NE(picker, nullptr);
    auto* second = dynamic_cast<PiontMapCell*>(picker->tableView()->cellForRowAtIndexPath(IndexPath{0, 1}));
    ASSERT_NE(second, nullptr);
    second->seleBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_EQ(waitForTop<VelmoraOrderController>(), form);
    UIAlertView* told = alertShown();
    ASSERT_NE(told, nullptr);
    ASSERT_EQ(entries(kVelmoraBookingEndToEndCheck).size(), 1);
    EXPECT_EQ(value(entries(kVelmoraBookingEndToEndCheck).first(), "tp"), firstFull.figure());
    ASSERT_TRUE(form->checker()->responsePrice().has_value());
    const Amount storeFull = *form->checker()->responsePrice();
    EXPECT_NE(storeFull, firstFull);
    EXPECT_EQ(told->tag(), VelmoraOrderController::kMessageTag);
    EXPECT_EQ(told->message(), QStringLiteral("该门店租金已调整为%1元").arg(storeFull.figure()));
    EXPECT_EQ(form->lblRentCost()->text(), storeFull.text());
    EXPECT_EQ(form->lblBottomPrice()->text(), storeFull.text());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->btnBook()->isEnabled(); }, kWaitMs));
    ASSERT_EQ(entries(kSetting).size(), 2);
    EXPECT_EQ(form->setter()->full(), storeFull);
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        return form->payMethods()->submethodItems().last()->currentTitle()
            == QStringLiteral("支付订金%1元").arg(form->setter()->subscription().figure());
    }));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_store_price"));
    told->tapButtonAtIndex(0);
    EXPECT_EQ(form->lblRentCost()->text(), storeFull.text());
    qInfo() << "check at the second store" << value(entries(kVelmoraBookingEndToEndCheck).first(), "ri") << "new price"
            << storeFull.figure();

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
    EXPECT_EQ(form->lblRentCost()->text(), storeFull.text());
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
    // What to do when the car is not there: four real answers, one of them a number to type.
    QStringList answers;
    for (PayItem* option : form->spareItems())
        answers << option->lblTitle()->text();
    EXPECT_EQ(answers,
        (QStringList{QStringLiteral("免费升级为同级或更高级车型"), QStringLiteral("更换为其他车型"),
            QStringLiteral("电话联系我另行安排"), QStringLiteral("取消订单并全额退款")}));
    if (!form->spareItems().isEmpty()) {
        QWidget* first = form->spareItems().first();
        form->scrollView()->setContentOffset(
            QPointF(0, first->mapTo(form->scrollView()->contentView(), QPoint()).y() - 80), false);
        TestSupport::spin(0);
        TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_unavailable_car_answers"));
    }
    PayItem* flight = nullptr;
    for (PayItem* option : form->spareItems()) {
        if (option->keyboardType() == UIKeyboardTypeNumberPad)
            flight = option;
    }
    ASSERT_NE(flight, nullptr);
    flight->inputDone(QStringLiteral("5101"));
    // A supplier that asks for the card gets one valid for two more years, and the household
    // answered.
    if (form->setter()->shouldUseCreditCard())
        form->input()->setDateCreditCard({2027, 9, 1});
    if (form->input()->isHouseholdAsked())
        form->input()->setHouseholdAnswer(VelmoraOrder_Input::kAnswerYes);
    // The deposit, at the bottom of the form: its toast, the price the deposit.
    ScrollViewExt::scrollToBottom(form->scrollView(), false);
    UIButton* deposit = form->payMethods()->submethodItems().last();
    ASSERT_TRUE(deposit->isEnabled());
    {
        EndToEndSteps::tap(deposit);
        const Amount subscription = form->setter()->subscription();
        EXPECT_EQ(form->currentPrice(), subscription);
        ASSERT_NE(Toast::currentToast(), nullptr);
        EXPECT_EQ(Toast::currentToast()->text(),
            QStringLiteral("您将先支付%1元作租车订金，剩余%2元用车时支付")
                .arg(subscription.figure(), form->setter()->balance().figure()));
        TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_deposit"));
    }

    // The price rises before booking: the question with the new price shown; "取消" keeps it
    // shown and book live, and the next book asks the same before sending anything; "提交", the
    // order's details. The platform's price counts the two child seats and the delivery besides
    // the rental.
    standin.config().setPriceRise(30);
    EndToEndSteps::tap(form->btnBook());
    UIAlertView* question = alertShown();
    ASSERT_NE(question, nullptr);
    const Amount risen = storeFull + Amount::fromYuan(30 + 2 * 30 + 50);
    EXPECT_EQ(
        question->message(), QStringLiteral("实时价格已经更新为 %1 元，是否确认更新并且提交？").arg(risen.figure()));
    EXPECT_EQ(form->lblRentCost()->text(), risen.text());
    EXPECT_EQ(form->lblBottomPrice()->text(), risen.text());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_new_price"));
    ASSERT_EQ(entries(kVelmoraBookingEndToEndSave).size(), 1);
    EXPECT_EQ(value(entries(kVelmoraBookingEndToEndSave).first(), "p"), storeFull.figure());
    qInfo() << "submission at" << storeFull.figure() << "answered 18273 with" << risen.figure();
    question->tapButtonAtIndex(0);
    EXPECT_EQ(form->lblRentCost()->text(), risen.text());
    EXPECT_TRUE(form->btnBook()->isEnabled());
    EndToEndSteps::tap(form->btnBook());
    question = alertShown();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->tag(), VelmoraOrderController::kNewPriceTag);
    EXPECT_EQ(
        question->message(), QStringLiteral("实时价格已经更新为 %1 元，是否确认更新并且提交？").arg(risen.figure()));
    TestSupport::spin(300);
    EXPECT_EQ(entries(kVelmoraBookingEndToEndSave).size(), 1) << "asked before anything is sent";
    question->tapButtonAtIndex(1);
    auto* details = waitForTop<Top1OrderDetallsController>();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(entries(kVelmoraBookingEndToEndSave).size(), 2);
    const QJsonObject booked = entries(kVelmoraBookingEndToEndSave).last();
    EXPECT_TRUE(booked.value("tls").toBool());
    EXPECT_EQ(booked.value("cookies").toInt(), 1);
    const QStringList pairs = {QStringLiteral("p=") + risen.figure(), "do=1", "paty=4", "vas[15]=2", "vas[18]=人民广场",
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
    // The details are the booking's: its renter, store and car, the two child seats and the
    // delivery it chose, in the price the user accepted.
    const VadedoOrderDetails* order = BookedOrderCheck::loaded(details, kWaitMs);
    ASSERT_NE(order, nullptr);
    BookedOrderCheck::expectShowsBooking(*order, sent, {"rn", "m", "ri"}, form->rentStoreArray().at(1)->name(), risen);
    // The deposit chosen is the one the form's pay settings name for the rental now, at the
    // risen price; the rest, extras included, is paid at the store.
    const Amount depositNow
        = Amount::read(StandinClient(standin.baseUrl())
                           .get(kSetting + QLatin1Char('?') + entries(kSetting).last().value("query").toString())
                           .json()
                           .value(QStringLiteral("data"))
                           .toObject()
                           .value(QStringLiteral("pd"))
                           .toVariant());
    EXPECT_TRUE(depositNow.isPrice());
    BookedOrderCheck::expectAmountsAgree(standin.baseUrl(), details->sn(), risen, depositNow);
    EXPECT_EQ(order->ziPtStr(), QStringLiteral("二代身份证"));
    ASSERT_EQ(order->vasAry().size(), 2);
    EXPECT_EQ(order->vasAry().at(0).toMap().value("n").toString(), QStringLiteral("儿童座椅 ×2"));
    EXPECT_EQ(order->vasAry().at(1).toMap().value("n").toString(), QStringLiteral("送车上门"));
    TestSupport::spin(300);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_order"));
    // Further down: the renter, the charges and the extras as booked.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return details->stepView() != nullptr; }, kWaitMs));
    details->stepView()->scrollView()->setContentOffset(QPointF(0, 380), false);
    TestSupport::spin(0);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_order_charges"));
    ScrollViewExt::scrollToBottom(details->stepView()->scrollView(), false);
    TestSupport::spin(0);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_order_extras"));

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

// A second booking of the same quote within a minute, reset before the platform booked it, is
// never shown as the first order.
TEST_F(VelmoraBookingEndToEndTest, ASecondBookingLostBeforeBookedIsNeverTakenForTheFirst)
{
    neverTakeTheEarlierOrder(road(true), [this] { return openTypedForm(true); });
}

// An unknown booking is remembered by what it books: a new form of the same quote asks first,
// and finds the order once the list answers.
TEST_F(VelmoraBookingEndToEndTest, AnUnknownBookingMakesANewFormOfTheSameQuoteAskFirst)
{
    askBeforeTheSameIntentAgain(
        road(false), [this] { return openTypedForm(false); }, false);
}

TEST_F(VelmoraBookingEndToEndTest, AnUnknownBookingIsAskedAboutAfterARestart)
{
    askBeforeTheSameIntentAgain(
        road(false), [this] { return openTypedForm(false); }, true);
}

// The app is killed while the platform holds the answer of a booking it made; started again,
// the same booking finds that order instead of making a second one.
TEST_F(VelmoraBookingEndToEndTest, AnAppKilledWithItsBookingOutBooksNoSecondOrderAfterTheRestart)
{
    killWhileOut(road(false), QStringLiteral("VelmoraBookingEndToEndTest.DISABLED_BooksUntilKilled"),
        [this] { return openTypedForm(false); });
}

// Run by the test above in a process of its own, which it ends.
TEST_F(VelmoraBookingEndToEndTest, DISABLED_BooksUntilKilled)
{
    bookUntilKilled([this] { return openTypedForm(false); });
}

// After an unknown outcome a new telephone alone is the same booking: asked about first.
TEST_F(VelmoraBookingEndToEndTest, AnEditedTelephoneAsksBeforeBookingTheSameCarAgain)
{
    askWhenOnlyTheContactChanged(
        road(false), [this] { return openTypedForm(false); },
        [](OrderFormController* form) -> UITextField* {
            auto* velmora = qobject_cast<VelmoraOrderController*>(form);
            return velmora && velmora->input() ? velmora->input()->txfPhone.data() : nullptr;
        });
}

// The telephone the order's texts and its cancelling go to must be a mobile number, sent as
// typed: a separator other than the blank would reach the platform inside it.
TEST_F(VelmoraBookingEndToEndTest, ATelephoneThatIsNoMobileNumberIsRefusedAndNothingIsSent)
{
    VelmoraOrderController* form = openTypedForm(false);
    ASSERT_NE(form, nullptr);
    expectRefused(standin,
        {{form->input()->txfPhone, "13800138000abc", "请填写正确的手机号码"},
            {form->input()->txfPhone, "abc", "请填写正确的手机号码"},
            {form->input()->txfPhone, "1-2-3-4-5-6", "请填写正确的手机号码"},
            {form->input()->txfPhone, "１３８００１３８０００", "请填写正确的手机号码"},
            {form->input()->txfPhone, "138\u20280013 8000", "请填写正确的手机号码"},
            {form->input()->txfPhone, "138\u30000013\u30008000", "请填写正确的手机号码"}},
        [form] { EndToEndSteps::tap(form->btnBook()); }, {kVelmoraBookingEndToEndSave});
    EXPECT_TRUE(entries(kVelmoraBookingEndToEndSave).isEmpty());
}

// A submission refused at the door never reached the platform: the form's own failure and
// retry, and "重试" books once.
TEST_F(VelmoraBookingEndToEndTest, ASubmissionThatNeverLeftOffersTheRetryAndBooksOnce)
{
    VelmoraOrderController* form = openTypedForm(true);
    ASSERT_NE(form, nullptr);
    retryWhatNeverLeft(road(true), form, SubmissionOutcome::kRetryAlertTag);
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
    ASSERT_TRUE(elsewhere.awaitBarrier());
    EXPECT_EQ(elsewhere.requestCount(), 0);
    EXPECT_EQ(bookedOrders(road(true)), before);
    standin.config().apply(QUrlQuery(QStringLiteral("reset=1")));
}

// A saved driver whose ID kind no form knows: the form shows no kind and asks for one before
// booking, so the order never goes without "pty"; the kind chosen is the one booked.
TEST_F(VelmoraBookingEndToEndTest, ASavedDriverOfAnUnknownKindIsAskedForItsKind)
{
    standin.config().apply(QUrlQuery(QStringLiteral("driverKind=9")));
    VelmoraOrderController* form = openSignedInForm([](const SelfDriveQuotationInfo&) { return true; });
    ASSERT_NE(form, nullptr);
    typeEntries(form);
    EndToEndSteps::pickSavedDriver(navigation, form, form->applyUserInfoButton(), kWaitMs);
    VelmoraOrder_Input* input = form->input();
    EXPECT_EQ(input->obtainName(), QStringLiteral("张伟"));
    EXPECT_EQ(input->btnIDKind->titleForState(UIControlStateNormal), QStringLiteral("请选择证件类型"));
    showInForm(form, input->btnIDKind);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_unknown_kind"));

    EndToEndSteps::tap(form->btnBook());
    EXPECT_EQ(takeAlert(), QStringLiteral("请选择证件类型"));
    TestSupport::spin(200);
    EXPECT_TRUE(entries(kVelmoraBookingEndToEndSave).isEmpty()) << "nothing is booked without a kind";

    // The kind's sheet, "国际护照": booked under it.
    input->btnIDKind->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(input->sheet()->isShowing());
    chooseOnSheet(input->sheet(), {1});
    EXPECT_EQ(input->btnIDKind->titleForState(UIControlStateNormal), QStringLiteral("国际护照"));
    EndToEndSteps::tap(form->btnBook());
    ASSERT_NE(waitForTop<Top1OrderDetallsController>(), nullptr);
    ASSERT_EQ(entries(kVelmoraBookingEndToEndSave).size(), 1);
    EXPECT_TRUE(pairsOf(entries(kVelmoraBookingEndToEndSave).first()).contains(QStringLiteral("pty=2")));
}

// Extras ticked before a store change stay ticked through the settings' reload and go with the
// order; the platform prices them, so the total the user accepts and the order keeps include
// them: the GPS by the day, two child seats once each.
TEST_F(VelmoraBookingEndToEndTest, TickedExtrasAreSentPricedAndKept)
{
    VelmoraOrderController* form
        = openSignedInForm([](const SelfDriveQuotationInfo& quote) { return quote.obtainRentShopsCount() > 1; });
    ASSERT_NE(form, nullptr);
    typeEntries(form);
    const QList<PayItem*> vases = form->vasItems();
    ASSERT_EQ(vases.size(), 3);
    vases.at(0)->btnCheck()->sendActionsForControlEvents(UIControl::TouchUpInside);
    vases.at(1)->setValueWithCallBack(2);
    ASSERT_TRUE(vases.at(0)->isChecked());

    // Another pick-up store: a new price, the settings again.
    const Amount firstFull = form->setter()->full();
    EndToEndSteps::pickStore(navigation, form, form->rentStoreView(), 1);
    UIAlertView* moved = alertShown();
    ASSERT_NE(moved, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return form->btnBook()->isEnabled(); }, kWaitMs));
    moved->tapButtonAtIndex(0);
    ASSERT_EQ(entries(kSetting).size(), 2);
    const Amount storeFull = form->setter()->full();
    EXPECT_NE(storeFull, firstFull);
    EXPECT_TRUE(vases.at(0)->isChecked());
    EXPECT_EQ(vases.at(1)->value(), 2);

    // Booked: both extras go, the platform names the total with them, the user accepts it.
    const int days = form->orderDetails()->days();
    const Amount total = storeFull + Amount::fromYuan(20 * days + 2 * 30);
    EndToEndSteps::tap(form->btnBook());
    UIAlertView* question = alertShown();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(
        question->message(), QStringLiteral("实时价格已经更新为 %1 元，是否确认更新并且提交？").arg(total.figure()));
    // The figure asked about is shown while the question waits.
    EXPECT_EQ(form->lblBottomPrice()->text(), total.text());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_extras_priced"));
    ASSERT_EQ(entries(kVelmoraBookingEndToEndSave).size(), 1);
    const QSet<QString> first = pairsOf(entries(kVelmoraBookingEndToEndSave).first());
    EXPECT_TRUE(first.contains(QStringLiteral("vas[12]=1")));
    EXPECT_TRUE(first.contains(QStringLiteral("vas[15]=2")));
    question->tapButtonAtIndex(1);
    auto* details = waitForTop<Top1OrderDetallsController>();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(pairsOf(entries(kVelmoraBookingEndToEndSave).last()).contains(QStringLiteral("p=") + total.figure()));
    EXPECT_EQ(form->lblBottomPrice()->text(), total.text());

    // The order keeps the extras and the total with them; the GPS at its daily price, which the
    // order page multiplies by the days.
    const OrderBook::Order* order = standin.orderBook().find(details->sn());
    ASSERT_NE(order, nullptr);
    const QJsonObject cost = order->data.value(QStringLiteral("c")).toObject();
    EXPECT_EQ(Amount::read(cost.value(QStringLiteral("tp")).toVariant()), total);
    EXPECT_EQ(cost.value(QStringLiteral("vas")).toArray(),
        QJsonArray({QJsonObject{{"n", "GPS导航仪"}, {"p", 20}}, QJsonObject{{"n", "儿童座椅 ×2"}, {"p", 60}}}));
    ASSERT_TRUE(orderPageServed());
    TestSupport::spin(300);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_extras_order"));
}

// A supplier that asks for the card month and the household: neither is made up. The card row
// says "请选择" and its wheels open at this month, the household question has its yes and no;
// booking asks for each until the renter answers, and the answers go with the order.
TEST_F(VelmoraBookingEndToEndTest, TheCardMonthAndTheHouseholdAreTheRentersAnswers)
{
    VelmoraOrderController* form
        = openSignedInForm([](const SelfDriveQuotationInfo& quote) { return quote.suppplierID() % 3 == 0; });
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->setter()->shouldUseCreditCard());
    typeEntries(form, false);
    VelmoraOrder_Input* input = form->input();
    ASSERT_TRUE(input->isHouseholdAsked());
    EXPECT_EQ(input->btnCreditCardOutdate->titleForState(UIControlStateNormal), QStringLiteral("请选择"));
    EXPECT_TRUE(input->lblHousehold->text().startsWith(QStringLiteral("户籍所在地是否为")));
    showInForm(form, input->lblHousehold);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_card_household"));

    EndToEndSteps::tap(form->btnBook());
    EXPECT_EQ(takeAlert(), QStringLiteral("请选择信用卡有效期"));

    // The wheels open at this month; three years on is chosen.
    input->btnCreditCardOutdate->sendActionsForControlEvents(UIControl::TouchUpInside);
    ASSERT_TRUE(input->sheet()->isShowing());
    UIPickerView* wheels = input->sheet()->picker();
    const PaperEntry::DateParts today = PaperEntry::today();
    const PaperEntry::DateParts shown = PaperEntry::chosenDate(wheels, today.year);
    EXPECT_EQ(shown.year, today.year);
    EXPECT_EQ(shown.month, today.month);
    chooseOnSheet(input->sheet(), {wheels->selectedRowInComponent(0) + 3, wheels->selectedRowInComponent(1)});
    EXPECT_EQ(input->btnCreditCardOutdate->titleForState(UIControlStateNormal),
        QStringLiteral("%1年%2月").arg(today.year + 3).arg(today.month));

    EndToEndSteps::tap(form->btnBook());
    EXPECT_EQ(takeAlert(), QStringLiteral("请回答“%1”").arg(input->lblHousehold->text()));
    TestSupport::spin(200);
    EXPECT_TRUE(entries(kVelmoraBookingEndToEndSave).isEmpty());

    input->btnHouseholdNo->sendActionsForControlEvents(UIControl::TouchUpInside);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_velmora_household_answered"));
    EndToEndSteps::tap(form->btnBook());
    ASSERT_NE(waitForTop<Top1OrderDetallsController>(), nullptr);
    ASSERT_EQ(entries(kVelmoraBookingEndToEndSave).size(), 1);
    const QSet<QString> sent = pairsOf(entries(kVelmoraBookingEndToEndSave).first());
    for (const QString& pair : {QStringLiteral("ccy=%1").arg(today.year + 3), QStringLiteral("ccm=%1").arg(today.month),
             QStringLiteral("pp=0")})
        EXPECT_TRUE(sent.contains(pair)) << pair.toStdString();
}
