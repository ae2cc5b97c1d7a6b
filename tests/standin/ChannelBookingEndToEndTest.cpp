#include "BookedOrderCheck.h"
#include "EndToEndSteps.h"
#include "LostAnswerRoadTest.h"
#include "RefusedEntries.h"
#include "TestSupport.h"

#include "account/UserCarMessageController.h"
#include "core/booking/PiontMapCell.h"
#include "core/forms/PayItem.h"
#include "core/model/RequestAssist.h"
#include "core/ui/ActionSheetPicker.h"
#include "core/ui/IndicatorView.h"
#include "orders/Top1OrderDetallsController.h"
#include "platform/base/AppConfig.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_booking/AvisOrderController.h"
#include "selfdrive_booking/Top1OrderController.h"
#include "selfdrive_booking/Top1Order_Input.h"
#include "selfdrive_booking/models/AvisCheckPrice.h"
#include "selfdrive_booking/models/Top1CheckPrice.h"
#include "selfdrive_search/PointMapViewController.h"
#include "selfdrive_search/models/FilterItem.h"
#include "selfdrive_search/models/FiltersModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace
{
const QString kTop1Check = QStringLiteral("/Interface/Top1cn/CheckPrice.php");
const QString kTop1FirstRent = QStringLiteral("/Interface/Top1cn/CheckFirstRent.php");
const QString kTop1Save = QStringLiteral("/Interface/Top1cn/SaveOrder.php");
const QString kAvisCheck = QStringLiteral("/Interface/Avis/CheckPrice.php");
const QString kAvisList = QStringLiteral("/Interface/Avis/GetVasList.php");
const QString kAvisSave = QStringLiteral("/Interface/Avis/SaveOrder.php");

const QString kChannelDemoPhone = QStringLiteral("13800138000");
const QString kChannelGuestPhone = QStringLiteral("13912345678");

class ChannelBookingEndToEndTest : public LostAnswerRoadTest
{
protected:
    static QStringList vasKeys(const QJsonObject& entry)
    {
        QStringList keys;
        for (const auto& [key, text] : queryOf(entry).queryItems(QUrl::FullyDecoded)) {
            if (key.startsWith(QStringLiteral("vas_")))
                keys << key + QLatin1Char('=') + text;
        }
        return keys;
    }
    // The form's overlay gone: its request answered.
    static bool answered(UIViewController* form)
    {
        return TestSupport::waitUntil(
            [form] {
                IndicatorView* overlay = ViewControllerExt::existingIndicatorView(form);
                return !overlay || overlay->isHidden();
            },
            kWaitMs);
    }
    // The search from Shanghai back in Beijing, filtered to a holder of the card, and the
    // Top1 form of a quote with its discount and its own return stores.
    Top1OrderController* openTop1Form(const QString& card)
    {
        SearchListViewController* list
            = EndToEndSteps::searchFromHome(app.home, navigation, kWaitMs, [this](InquireIViewController* inquiry) {
                  // The inquiry keeps the last return city.
                  // Searched before: the reminder of the last search, answered "知道了".
                  if (UIAlertView* reminder = UIAlertView::topAlert())
                      reminder->tapButtonAtIndex(reminder->cancelButtonIndex());
                  if (inquiry->returnCityLabel()->text() == QStringLiteral("北京"))
                      return;
                  EndToEndSteps::tap(inquiry->returnCityLabel());
                  EndToEndSteps::pickCity(navigation, QStringLiteral("北京"));
                  EXPECT_EQ(waitForTop<InquireIViewController>(), inquiry);
                  if (UIAlertView* fee = UIAlertView::topAlert())
                      fee->tapButtonAtIndex(0);
              });
        if (!list)
            return nullptr;
        auto item = std::make_shared<FilterItem>();
        item->setKey(card);
        item->addOptionName(QStringLiteral("会员卡"), card);
        item->setIndex(0);
        item->setEnable(true);
        auto filters = std::make_shared<FiltersModel>();
        filters->setData({{QStringLiteral("oc"), {item}}});
        list->doFilteringtWithFiltersModel(filters);
        EndToEndSteps::settleSearch(list, kWaitMs);
        const QList<QJsonObject> searches = entries(QStringLiteral("/Interface/SelfDriveList.php"));
        EXPECT_TRUE(!searches.isEmpty() && value(searches.last(), QStringLiteral("cd")) == card);
        // The list names no return stores; a one-way quote's detail brings them.
        auto* form = qobject_cast<Top1OrderController*>(EndToEndSteps::openFormFromList(
            list, navigation,
            [](const SelfDriveQuotationInfo& quote) { return quote.companyID() == 12 && quote.discountID() >= 1; },
            kWaitMs));
        EXPECT_TRUE(form && form->orderDetails()->quotationInfo()->obtainReturnShopsCount() > 0);
        return form;
    }
    // "常用提车人信息" and the demo account's first driver: the entries filled.
    void fillFromSavedDriver(ChannelOrderController* form)
    {
        ASSERT_NE(form->btnUserInfo(), nullptr);
        EndToEndSteps::tap(form->btnUserInfo());
        auto* drivers = waitForTop<UserCarMessageController>();
        ASSERT_NE(drivers, nullptr);
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return drivers->container() && ViewExt::viewWithTag(drivers->container(), 1); }, kWaitMs));
        qobject_cast<UIButton*>(ViewExt::viewWithTag(drivers->container(), 1))
            ->sendActionsForControlEvents(UIControl::TouchUpInside);
        ASSERT_EQ(waitForTop<ChannelOrderController>(), form);
        EXPECT_EQ(form->inputView()->obtainName(), QStringLiteral("张伟"));
        EXPECT_EQ(form->inputView()->obtainPhone(), QStringLiteral("13800138000"));
    }
    // The form's sections scrolled so that the row stands at the top, for a picture.
    static void scrollTo(OrderFormController* form, QWidget* row)
    {
        form->scrollView()->setContentOffset(
            QPointF(0, row->mapTo(form->scrollView()->contentView(), QPoint()).y()), false);
        TestSupport::spin(0);
    }
    // The renter's entries still empty: each shows what goes there, with the platform form's
    // rows; a picture of them when named.
    void emptyEntriesShown(ChannelOrderController* form, const QString& picture)
    {
        Top1Order_Input* input = form->inputView();
        ASSERT_NE(input, nullptr);
        for (UITextField* field : {input->txfName.data(), input->txfId.data(), input->txfDriversLicenceNo.data(),
                 input->txfPhone.data(), input->txfEmail.data()}) {
            EXPECT_TRUE(field->text().isEmpty());
            EXPECT_FALSE(field->placeholder().isEmpty());
        }
        // The saved-driver button above the entries stays in sight, to be tapped next.
        scrollTo(form, form->btnUserInfo() ? static_cast<QWidget*>(form->btnUserInfo()) : input);
        TestSupport::savePicture(&app.window, picture);
    }
    // The form checked once as it opened and its message shown; a saved driver in the entries.
    void openedWithDriver(
        Top1OrderController* form, int checksBefore, const QString& picture, const QString& emptyPicture = QString())
    {
        const qsizetype checks = checksBefore + 1;
        ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kTop1Check).size() == checks; }, kWaitMs));
        ASSERT_TRUE(answered(form));
        UIAlertView* opening = alertShown();
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(opening->message(), form->checkPrice()->message());
        opening->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(entries(kTop1Check).size(), checks);
        EXPECT_EQ(value(entries(kTop1Check).last(), QStringLiteral("did")), QStringLiteral("121"));

        ASSERT_NE(form->btnDiscChoose(), nullptr);
        EXPECT_EQ(form->btnDiscChoose()->currentTitle(), form->orderDetails()->quotationInfo()->discountDesc());
        if (!emptyPicture.isNull())
            emptyEntriesShown(form, emptyPicture);
        fillFromSavedDriver(form);
        scrollTo(form, form->scrollView()->contentView());
        TestSupport::savePicture(&app.window, picture);
    }
    // The Top1 and Avis roads: the demo account's saved driver when signed in, a guest's
    // entries otherwise; both firms' order numbers begin alike.
    static Road top1Road(bool signedIn)
    {
        return {QStringLiteral("top1"), kTop1Save, signedIn ? kChannelDemoPhone : kChannelGuestPhone, signedIn,
            QStringLiteral("1313")};
    }
    static Road avisRoad(bool signedIn)
    {
        return {QStringLiteral("avis"), kAvisSave, signedIn ? kChannelDemoPhone : kChannelGuestPhone, signedIn,
            QStringLiteral("1313")};
    }
    // The road's form of a quote without a discount, from the home screen, with the renter's
    // entries. From then on answers take long enough for the look-up to be seen.
    ChannelOrderController* openTypedForm(const Road& road)
    {
        setUpLostAnswers();
        const qsizetype lists = entries(kAvisList).size();
        const bool avis = road.savePath == kAvisSave;
        const int companyId = avis ? 16 : 12;
        auto* form = qobject_cast<ChannelOrderController*>(EndToEndSteps::openChannelForm(
            home(), navigation,
            [companyId](const SelfDriveQuotationInfo& quote) {
                return quote.companyID() == companyId && quote.discountID() < 1;
            },
            kWaitMs, putAsideLastSearch));
        if (!form)
            return nullptr;
        // Avis lists its services after the check it makes as it opens.
        if (avis && !TestSupport::waitUntil([&] { return entries(kAvisList).size() > lists; }, kWaitMs))
            return nullptr;
        if (!EndToEndSteps::waitForOpeningCheck(form, kWaitMs))
            return nullptr;
        if (road.signedIn) {
            fillFromSavedDriver(form);
        } else {
            Top1Order_Input* input = form->inputView();
            input->txfName->setText(QStringLiteral("李雷"));
            input->txfId->setText(QStringLiteral("310101198001011234"));
            input->txfDriversLicenceNo->setText(QStringLiteral("310101198001011234"));
            input->txfPhone->setText(kChannelGuestPhone);
            input->txfEmail->setText(QStringLiteral("li@b.cn"));
        }
        standin.config().setDelayMs(300);
        return form;
    }
    // A booking whose answer is lost, on a fresh form each time.
    void findEachLostBooking(const Road& road, const QString& picture)
    {
        if (road.signedIn)
            EndToEndSteps::signInAsDemo(kWaitMs);
        LostAnswerRoadTest::findEachLostBooking(
            road, [&] { return openTypedForm(road); }, picture);
    }
};
} // namespace

// A card holder books Top1's one-way quote with its discount: a service, an invoice, a risen
// price accepted, the order's details. Booking again as the same renter, the discount is
// refused and the order is booked without it.
TEST_F(ChannelBookingEndToEndTest, ATop1QuoteIsBookedWithItsFirstRentalDiscountOnce)
{
    EndToEndSteps::signInAsDemo(kWaitMs);
    Top1OrderController* form = openTop1Form(QStringLiteral("19"));
    ASSERT_NE(form, nullptr);
    openedWithDriver(form, 0, QStringLiteral("e2e_top1_form"), QStringLiteral("e2e_top1_empty_entries"));

    // A service adds its amount for the rental; the invoice gets a title.
    const QList<PayItem*> vases = form->vasItems();
    ASSERT_FALSE(vases.isEmpty());
    const Amount before = form->currentPrice();
    vases.first()->setValueWithCallBack(1);
    ASSERT_EQ(form->selectedVAS().size(), 1);
    const auto vas = form->selectedVAS().first();
    EXPECT_EQ(form->currentPrice(), before + form->amountOf(vas->price(), vas->isEveryday()));
    ASSERT_NE(form->invoiceItem(), nullptr);
    form->invoiceItem()->inputDone(QStringLiteral("上海某公司"));
    EXPECT_TRUE(form->isInvoiceSelected());
    scrollTo(form, vases.first());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_top1_services"));

    // Booked while the price has risen: the first-rental check, the submission, "更新保价",
    // "更新", the order's details.
    standin.config().setPriceRise(30);
    EndToEndSteps::tap(form->btnBook());
    UIAlertView* update = alertShown();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->title(), QStringLiteral("更新保价"));
    ASSERT_EQ(entries(kTop1FirstRent).size(), 1);
    EXPECT_EQ(value(entries(kTop1FirstRent).first(), QStringLiteral("did")), QStringLiteral("121"));
    ASSERT_EQ(entries(kTop1Save).size(), 1);
    const QString first = value(entries(kTop1Save).first(), QStringLiteral("p"));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_top1_update"));
    update->tapButtonAtIndex(1);
    auto* details = waitForTop<Top1OrderDetallsController>();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(entries(kTop1Save).size(), 2);
    const QJsonObject booked = entries(kTop1Save).last();
    EXPECT_TRUE(booked.value("tls").toBool());
    EXPECT_EQ(booked.value("cookies").toInt(), 1);
    EXPECT_EQ(value(booked, QStringLiteral("did")), QStringLiteral("121"));
    EXPECT_EQ(vasKeys(booked), QStringList{QStringLiteral("vas_%1=1").arg(vas->vasID())});
    EXPECT_EQ(value(booked, QStringLiteral("it")), QStringLiteral("上海某公司"));
    EXPECT_EQ(value(booked, QStringLiteral("re")), QStringLiteral("2"));
    EXPECT_EQ(value(booked, QStringLiteral("pm")), QStringLiteral("0"));
    EXPECT_EQ(value(booked, QStringLiteral("p")).toInt(), first.toInt() + 30);
    EXPECT_EQ(details->title(), QStringLiteral("订单详情"));
    EXPECT_EQ(details->mobile(), QStringLiteral("13800138000"));
    const VadedoOrderDetails* order = BookedOrderCheck::loaded(details, kWaitMs);
    ASSERT_NE(order, nullptr);
    BookedOrderCheck::expectShowsBooking(*order, queryOf(booked), {"n", "mp", "rs"}, form->rentStore()->name(),
        Amount::read(value(booked, QStringLiteral("p"))));
    // Booked with pay method "2", nothing online: all of it at the store, no payment to sign.
    BookedOrderCheck::expectAmountsAgree(
        standin.baseUrl(), details->sn(), Amount::read(value(booked, QStringLiteral("p"))), Amount::fromYuan(0));
    ASSERT_EQ(order->vasAry().size(), 1);
    EXPECT_EQ(order->vasAry().first().toMap().value("n").toString(), vas->title());
    TestSupport::spin(300);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_top1_order"));
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(details));
    ASSERT_EQ(waitForTop<HomeViewController>(), app.home);

    // The same renter again: the discount is refused, the form goes on without it.
    const int checked = static_cast<int>(entries(kTop1Check).size());
    form = openTop1Form(QStringLiteral("19"));
    ASSERT_NE(form, nullptr);
    openedWithDriver(form, checked, QStringLiteral("e2e_top1_again"));
    EndToEndSteps::tap(form->btnBook());
    UIAlertView* refused = alertShown();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message(),
        QStringLiteral("抱歉，您不能使用%1的优惠").arg(form->orderDetails()->quotationInfo()->discountDesc()));
    EXPECT_EQ(entries(kTop1Save).size(), 2);
    EXPECT_EQ(entries(kTop1FirstRent).size(), 2);
    refused->dismissWithClickedButtonIndex(0, false);

    const int checks = static_cast<int>(entries(kTop1Check).size());
    EndToEndSteps::tap(form->btnDiscChoose());
    ActionSheetPicker* sheet = form->discountPicker();
    ASSERT_NE(sheet, nullptr);
    sheet->picker()->selectRow(0, 0, false);
    EndToEndSteps::buttonTitled(sheet, QStringLiteral("完成"))->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(form->btnDiscChoose()->currentTitle(), QStringLiteral("不使用优惠"));
    ASSERT_TRUE(answered(form));
    ASSERT_EQ(entries(kTop1Check).size(), checks + 1);
    EXPECT_FALSE(queryOf(entries(kTop1Check).last()).hasQueryItem(QStringLiteral("did")));
    for (UIAlertView* alert : UIAlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);

    EndToEndSteps::tap(form->btnBook());
    details = waitForTop<Top1OrderDetallsController>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(entries(kTop1FirstRent).size(), 2);
    ASSERT_EQ(entries(kTop1Save).size(), 3);
    EXPECT_FALSE(queryOf(entries(kTop1Save).last()).hasQueryItem(QStringLiteral("did")));
    EXPECT_TRUE(details->sn().startsWith(QStringLiteral("1313")));
}

namespace
{
PayItem* rowTitled(AvisOrderController* form, const QString& title)
{
    for (QWidget* view : form->vasesview()) {
        auto* item = qobject_cast<PayItem*>(view);
        if (item && item->lblTitle() && item->lblTitle()->text() == title)
            return item;
    }
    return nullptr;
}
} // namespace

// An Avis quote in the user's own city: checked and its services listed as the form opens, the
// included insurance fixed, a pick-up service with its flight; at another return store the
// price is checked and the services listed again with the pick-up still chosen; then booked.
TEST_F(ChannelBookingEndToEndTest, AnAvisQuoteIsRebuiltAtAnotherReturnStoreAndBooked)
{
    EndToEndSteps::signInAsDemo(kWaitMs);
    auto* form = qobject_cast<AvisOrderController*>(EndToEndSteps::openChannelForm(
        app.home, navigation,
        [](const SelfDriveQuotationInfo& quote) { return quote.companyID() == 16 && quote.obtainRentShopsCount() > 1; },
        kWaitMs));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kAvisList).size() == 1; }, kWaitMs));
    ASSERT_TRUE(answered(form));
    ASSERT_EQ(entries(kAvisCheck).size(), 1);
    const QJsonObject opening = entries(kAvisCheck).first();
    EXPECT_EQ(value(opening, QStringLiteral("did")), QStringLiteral("0"));
    EXPECT_EQ(value(opening, QStringLiteral("sddi")), form->orderDetails()->quotationInfo()->selfDriveID());
    EXPECT_TRUE(vasKeys(opening).isEmpty());
    const Amount checked = form->checkPrice()->price();
    EXPECT_EQ(form->currentPrice(), checked);

    PayItem* insurance = rowTitled(form, QStringLiteral("基本保险"));
    ASSERT_NE(insurance, nullptr);
    EXPECT_TRUE(insurance->isChecked());
    EXPECT_FALSE(insurance->btnCheck()->isEnabled());
    PayItem* pickUp = rowTitled(form, QStringLiteral("接机服务"));
    ASSERT_NE(pickUp, nullptr);
    pickUp->inputDone(QStringLiteral("MU5101"));
    EXPECT_TRUE(pickUp->isChecked());
    EXPECT_EQ(form->currentPrice(), checked + Amount::fromYuan(80));
    emptyEntriesShown(form, QStringLiteral("e2e_avis_empty_entries"));
    fillFromSavedDriver(form);
    scrollTo(form, form->vasesview().first());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_avis_form"));

    // Another return store, none of whose services is missing: a check, a list, the section
    // built again with the pick-up service still chosen.
    const QList<std::shared_ptr<ShopInfo>> stores = form->returnStoreArray();
    int row = -1;
    for (int i = 0; i < stores.size() && row < 0; ++i) {
        if (stores.at(i) != form->returnStore() && !stores.at(i)->shopID().endsWith(QLatin1Char('3')))
            row = i;
    }
    ASSERT_GE(row, 0);
    EndToEndSteps::pickStore(navigation, form, form->returnStoreView(), row);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(form->returnStore(), stores.at(row));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return entries(kAvisList).size() == 2; }, kWaitMs));
    ASSERT_TRUE(answered(form));
    ASSERT_EQ(entries(kAvisCheck).size(), 2);
    EXPECT_EQ(value(entries(kAvisList).last(), QStringLiteral("resi")), stores.at(row)->shopID());
    const Amount moved = form->checkPrice()->price();
    EXPECT_NE(moved, checked);
    UIAlertView* changed = alertShown();
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->message(), form->checkPrice()->message());
    changed->dismissWithClickedButtonIndex(0, false);
    PayItem* rebuilt = rowTitled(form, QStringLiteral("接机服务"));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, pickUp);
    EXPECT_TRUE(rebuilt->isChecked());
    EXPECT_EQ(form->currentPrice(), moved + Amount::fromYuan(80));
    scrollTo(form, form->vasesview().first());
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_avis_rebuilt"));

    EndToEndSteps::tap(form->btnBook());
    auto* details = waitForTop<Top1OrderDetallsController>();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(entries(kAvisSave).size(), 1);
    const QJsonObject booked = entries(kAvisSave).first();
    EXPECT_TRUE(booked.value("tls").toBool());
    EXPECT_EQ(value(booked, QStringLiteral("did")), QStringLiteral("0"));
    EXPECT_EQ(vasKeys(booked), QStringList{QStringLiteral("vas_4=1")});
    EXPECT_EQ(value(booked, QStringLiteral("res")), stores.at(row)->shopID());
    EXPECT_EQ(Amount::read(value(booked, QStringLiteral("p"))), moved + Amount::fromYuan(80));
    EXPECT_EQ(details->title(), QStringLiteral("订单详情"));
    const VadedoOrderDetails* order = BookedOrderCheck::loaded(details, kWaitMs);
    ASSERT_NE(order, nullptr);
    BookedOrderCheck::expectShowsBooking(*order, queryOf(booked), {"n", "mp", "rs"}, form->rentStore()->name(),
        Amount::read(value(booked, QStringLiteral("p"))));
    // Avis is paid at the store.
    BookedOrderCheck::expectAmountsAgree(
        standin.baseUrl(), details->sn(), Amount::read(value(booked, QStringLiteral("p"))), Amount::fromYuan(0));
    ASSERT_EQ(order->vasAry().size(), 1);
    EXPECT_EQ(order->vasAry().first().toMap().value("n").toString(), QStringLiteral("接机服务"));
    TestSupport::spin(300);
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_avis_order"));
}

// The interface host set to plain http: the first-rental check, with the renter's papers, is
// not sent, and the form says why with "好" alone, as asking again cannot send it.
TEST_F(ChannelBookingEndToEndTest, AFirstRentalCheckNotSentWithoutTlsIsNotOfferedARetry)
{
    EndToEndSteps::signInAsDemo(kWaitMs);
    Top1OrderController* form = openTop1Form(QStringLiteral("19"));
    ASSERT_NE(form, nullptr);
    openedWithDriver(form, 0, QStringLiteral("e2e_top1_form_before_plain_host"));
    AppConfig::setOverride(QStringLiteral("host.interface"), standin.baseUrl());
    EndToEndSteps::tap(form->btnBook());
    UIAlertView* told = alertShown();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->message(), RequestAssist::insecureHostText());
    ASSERT_EQ(told->numberOfButtons(), 1);
    EXPECT_EQ(told->buttonTitleAtIndex(0), QStringLiteral("好"));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_top1_first_rent_without_tls"));
    told->tapButtonAtIndex(0);
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    EXPECT_TRUE(entries(kTop1FirstRent).isEmpty());
    EXPECT_TRUE(entries(kTop1Save).isEmpty());
    EXPECT_EQ(navigation->topViewController(), form);
}

// A signed-in Top1 booking whose answer is lost after the firm booked it: found in the
// account's orders and opened as booked, once, whatever the user taps.
TEST_F(ChannelBookingEndToEndTest, ALostTop1AnswerIsFoundInTheAccountsOrders)
{
    findEachLostBooking(top1Road(true), QStringLiteral("top1_found_order"));
}

// A guest's Top1 booking is found by its telephone.
TEST_F(ChannelBookingEndToEndTest, AGuestsLostTop1AnswerIsFoundByTheTelephone)
{
    findEachLostBooking(top1Road(false), QString());
}

TEST_F(ChannelBookingEndToEndTest, ALostAvisAnswerIsFoundInTheAccountsOrders)
{
    findEachLostBooking(avisRoad(true), QString());
}

TEST_F(ChannelBookingEndToEndTest, AGuestsLostAvisAnswerIsFoundByTheTelephone)
{
    findEachLostBooking(avisRoad(false), QStringLiteral("avis_found_order"));
}

// The look-up fails too: told as unknown, then asked before each book; "取消" sends nothing,
// "再次提交" books one more.
TEST_F(ChannelBookingEndToEndTest, ALostTop1AnswerNotFoundIsToldUnknownAndAsksBeforeBookingAgain)
{
    ChannelOrderController* form = openTypedForm(top1Road(false));
    ASSERT_NE(form, nullptr);
    tellEachLostBookingUnknown(top1Road(false), form, QStringLiteral("top1_unknown_outcome_alert"),
        QStringLiteral("top1_send_again_question"));
}

TEST_F(ChannelBookingEndToEndTest, ALostAvisAnswerNotFoundIsToldUnknownAndAsksBeforeBookingAgain)
{
    EndToEndSteps::signInAsDemo(kWaitMs);
    ChannelOrderController* form = openTypedForm(avisRoad(true));
    ASSERT_NE(form, nullptr);
    tellEachLostBookingUnknown(
        avisRoad(true), form, QStringLiteral("avis_unknown_outcome_alert"), QStringLiteral("avis_send_again_question"));
}

// A second booking of the same quote within a minute, reset before the firm booked it, is never
// shown as the first order: Top1 and Avis.
TEST_F(ChannelBookingEndToEndTest, ASecondTop1BookingLostBeforeBookedIsNeverTakenForTheFirst)
{
    const Road road = top1Road(false);
    neverTakeTheEarlierOrder(road, [&] { return openTypedForm(road); });
}

TEST_F(ChannelBookingEndToEndTest, ASecondAvisBookingLostBeforeBookedIsNeverTakenForTheFirst)
{
    EndToEndSteps::signInAsDemo(kWaitMs);
    const Road road = avisRoad(true);
    neverTakeTheEarlierOrder(road, [&] { return openTypedForm(road); });
}

// An unknown Top1 booking is remembered by what it books: a new form of the same quote, and the
// app after a restart, ask first.
TEST_F(ChannelBookingEndToEndTest, AnUnknownTop1BookingMakesANewFormOfTheSameQuoteAskFirst)
{
    const Road road = top1Road(false);
    askBeforeTheSameIntentAgain(
        road, [&] { return openTypedForm(road); }, false);
}

TEST_F(ChannelBookingEndToEndTest, AnUnknownTop1BookingIsAskedAboutAfterARestart)
{
    const Road road = top1Road(false);
    askBeforeTheSameIntentAgain(
        road, [&] { return openTypedForm(road); }, true);
}

// After an unknown outcome, an Avis booking whose telephone alone was edited asks first.
TEST_F(ChannelBookingEndToEndTest, AnEditedTelephoneAsksBeforeBookingTheSameAvisCarAgain)
{
    const Road road = avisRoad(false);
    askWhenOnlyTheContactChanged(
        road, [&] { return openTypedForm(road); },
        [](OrderFormController* form) -> UITextField* {
            auto* channel = qobject_cast<ChannelOrderController*>(form);
            return channel && channel->inputView() ? channel->inputView()->txfPhone.data() : nullptr;
        });
}

// The Top1 and Avis forms take a mobile number only, after their own checks.
TEST_F(ChannelBookingEndToEndTest, ATelephoneThatIsNoMobileNumberIsRefusedAndNothingIsSent)
{
    for (const Road& road : {top1Road(false), avisRoad(false)}) {
        SCOPED_TRACE(road.name.toStdString());
        ChannelOrderController* form = openTypedForm(road);
        ASSERT_NE(form, nullptr);
        UITextField* phone = form->inputView()->txfPhone;
        expectRefused(standin,
            {{phone, "1-2-3-4-5-6", "请填写正确的手机号码"}, {phone, "+86 1-2-3-4-5-6-7-8", "请填写正确的手机号码"},
                {phone, "１３８００１３８０００", "请填写正确的手机号码"}},
            [form] { EndToEndSteps::tap(form->btnBook()); }, {road.savePath});
        EXPECT_TRUE(entries(road.savePath).isEmpty());
        navigation->popToRootViewControllerAnimated(false);
    }
}

// A booking that never left: the form's own failure and retry, and "重试" books once.
TEST_F(ChannelBookingEndToEndTest, ATop1BookingThatNeverLeftOffersTheRetryAndBooksOnce)
{
    EndToEndSteps::signInAsDemo(kWaitMs);
    ChannelOrderController* form = openTypedForm(top1Road(true));
    ASSERT_NE(form, nullptr);
    retryWhatNeverLeft(top1Road(true), form, SubmissionOutcome::kRetryAlertTag);
}

TEST_F(ChannelBookingEndToEndTest, AnAvisBookingThatNeverLeftOffersTheRetryAndBooksOnce)
{
    ChannelOrderController* form = openTypedForm(avisRoad(false));
    ASSERT_NE(form, nullptr);
    retryWhatNeverLeft(avisRoad(false), form, SubmissionOutcome::kRetryAlertTag);
}

// The form is left while its order is looked up: the look-up goes with it, nothing opens over
// the screen the user went back to, and the order booked stays the one order.
TEST_F(ChannelBookingEndToEndTest, AFormLeftDuringTheLookUpTakesItsLookUpWithIt)
{
    const Road road = avisRoad(false);
    ChannelOrderController* form = openTypedForm(road);
    ASSERT_NE(form, nullptr);
    const QStringList before = bookedOrders(road);
    standin.config().apply(
        QUrlQuery(QStringLiteral("dropAfter=%1&stallAfter=%2&stallMs=1000").arg(kAvisSave, kOrderListPath)));
    EndToEndSteps::tap(form->btnBook());
    ASSERT_TRUE(EndToEndSteps::checkingShown(form, kWaitMs));
    UIViewController* below = navigation->viewControllers().value(navigation->viewControllers().size() - 2);
    const QPointer<ChannelOrderController> watched(form);
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return watched.isNull(); }, kWaitMs));
    // Past the moment the look-up's answer would have come.
    TestSupport::spin(1500);
    EXPECT_EQ(navigation->topViewController(), below);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(bookedOrders(road).size(), before.size() + 1);
}
