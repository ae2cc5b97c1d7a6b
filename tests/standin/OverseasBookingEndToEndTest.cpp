#include "BookingRoadTest.h"
#include "EndToEndSteps.h"
#include "FakeWebView.h"
#include "FormFingers.h"
#include "LoopbackServer.h"
#include "ModelAnswer.h"
#include "OverseasDetailsSteps.h"
#include "OverseasFormSteps.h"
#include "OverseasOrderService.h"
#include "RefusedEntries.h"
#include "StandinClient.h"
#include "TestSupport.h"
#include "TextOnScreen.h"

#include "core/booking/RentalInfoView.h"
#include "core/booking/Takedropoff.h"
#include "core/forms/PayItem.h"
#include "core/foundation/Amount.h"
#include "core/ui/CheckboxView.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/SubmissionOutcome.h"
#include "orders/WebOrderWStepView4.h"
#include "orders/models/OrderWList.h"
#include "overseas/CarOverview.h"
#include "overseas/CityOutLandViewController.h"
#include "overseas/FiltersWViewController.h"
#include "overseas/InquireOViewController.h"
#include "overseas/MessageTipsView.h"
#include "overseas/OrderWStepView1.h"
#include "overseas/OrderWStepView2.h"
#include "overseas/OrderWStepView2_CustomerInfo.h"
#include "overseas/OrderWStepView2_DriverInfo.h"
#include "overseas/OrderWStepView2_DriverInfos.h"
#include "overseas/OrderWStepView2_FlightInfo.h"
#include "overseas/OrderWStepView3.h"
#include "overseas/OrderWStepView3_CreditCardInfo.h"
#include "overseas/OrderWStepView4_header.h"
#include "overseas/OrderWViewController.h"
#include "overseas/PointOutLandViewController.h"
#include "overseas/SearchListCellW.h"
#include "overseas/SearchListWViewController.h"
#include "overseas/TakeRegion.h"
#include "overseas/models/CarInfoWModel.h"
#include "overseas/models/ExtraLocalPay.h"
#include "overseas/models/ExtraOrderPay.h"
#include "overseas/models/MVTSearchListWModel.h"
#include "overseas/models/OrderPreviewWModel.h"
#include "overseas/models/OrderWDetails.h"
#include "overseas/models/OrderWSubmitter.h"
#include "places/maps/StoreGoogleMapController.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/ViewAlpha.h"
#include "platform/ui/ViewExt.h"

#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

class OverseasBookingEndToEndTest : public BookingRoadTest
{
protected:
    void SetUp() override
    {
        BookingRoadTest::SetUp();
        // The booking carries the card: the stand-in takes it over TLS only.
        pointHosts({"host.overseasSecure"}, standin.tlsBaseUrl());
    }

    template <class Picker> void pick(const QString& name)
    {
        auto* picker = waitForTop<Picker>();
        ASSERT_TRUE(picker && EndToEndSteps::listShown());
        EndToEndSteps::tapRow(picker->tableView(), EndToEndSteps::firstRowOf(picker, name));
    }
    // Home, "国际租车", Los Angeles airport, the search; the list of its cars, once they came
    // unless told not to wait for them.
    SearchListWViewController* searchAtTheAirport(bool waitForCars = true)
    {
        app.home->launchWorldRental();
        auto* form = waitForTop<InquireOViewController>();
        if (!form)
            return nullptr;
        EndToEndSteps::tap(form->rentCityLabel());
        pick<CityOutLandViewController>(QStringLiteral("洛杉矶"));
        EXPECT_EQ(waitForTop<InquireOViewController>(), form);
        EndToEndSteps::tap(form->rentPiontLabel());
        pick<PointOutLandViewController>(QStringLiteral("洛杉矶机场"));
        EXPECT_EQ(waitForTop<InquireOViewController>(), form);
        ScrollViewExt::scrollToBottom(form->scrollView(), false);
        EndToEndSteps::tap(form->search());
        auto* list = waitForTop<SearchListWViewController>();
        if (list && waitForCars)
            TestSupport::waitUntil([list] { return !list->workData().isEmpty(); }, kWaitMs);
        return list;
    }
    // The row of a car of the site, one paid in part first when the site offers it; the
    // stand-in gives a car three tips unless its id ends in 0, 1, 5 or 6.
    static int rowOfSite(SearchListWViewController* list, const QString& site)
    {
        int any = -1;
        for (int row = 0; row < list->workData().size(); ++row) {
            const auto& car = list->workData().at(row);
            if (CarInfoWModel::text(car->site()) != site || car->carId() % 5 < 2)
                continue;
            if (CarInfoWModel::text(car->paymentType()) == QLatin1String("partpaid"))
                return row;
            if (any < 0)
                any = row;
        }
        return any;
    }
    // From the search to the first step of a car of the site at the airport.
    OrderWViewController* openPreview(const QString& site)
    {
        SearchListWViewController* list = searchAtTheAirport();
        if (!list) {
            ADD_FAILURE() << "no list";
            return nullptr;
        }
        const int row = rowOfSite(list, site);
        EXPECT_GE(row, 0) << site.toStdString();
        if (row < 0)
            return nullptr;
        EndToEndSteps::tapRow(list->tableView(), {0, row});
        auto* order = waitForTop<OrderWViewController>();
        if (!order || !TestSupport::waitUntil([order] { return order->stepView1() != nullptr; }, kWaitMs)) {
            ADD_FAILURE() << "no preview";
            return nullptr;
        }
        return order;
    }
    // The first step of the car in the row of the list, once its preview came.
    OrderWViewController* openRow(SearchListWViewController* list, int row)
    {
        EndToEndSteps::tapRow(list->tableView(), {0, row});
        auto* order = waitForTop<OrderWViewController>();
        if (!order || !TestSupport::waitUntil([order] { return order->stepView1() != nullptr; }, kWaitMs))
            return nullptr;
        return order;
    }
    // The preview's prices spoiled at "spoilPrice=" + `spoil` in every way a figure is no price:
    // each time the car's first step is `check`ed, 下一步 is off and a tap on it leads nowhere;
    // nothing was booked once all of them are answered. The prices are whole again afterwards.
    void expectNotBookedWhenSpoiled(SearchListWViewController* list, int row, const QString& spoil,
        const std::function<void(OrderWViewController*, const QByteArray& with)>& check)
    {
        for (const char* with : {"0", "-1", "abc", "absent", "null"}) {
            SCOPED_TRACE(with);
            ASSERT_TRUE(standin.config()
                            .apply(QUrlQuery(QStringLiteral("spoilPrice=") + spoil + QStringLiteral("&spoilWith=")
                                + QLatin1String(with)))
                            .isEmpty());
            OrderWViewController* order = openRow(list, row);
            ASSERT_NE(order, nullptr);
            check(order, with);
            EXPECT_FALSE(order->btnNextSetp->isEnabled());
            order->onClick(order->btnNextSetp);
            EXPECT_EQ(order->selectedIndex(), 0);
            navigation->popViewControllerAnimated(false);
            ASSERT_EQ(waitForTop<SearchListWViewController>(), list);
        }
        ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
        EXPECT_EQ(booked(), 0);
        ASSERT_TRUE(standin.config().apply(QUrlQuery(QStringLiteral("spoilPrice=&spoilKeys="))).isEmpty());
    }
    // The first step shown to the end of a booking with a good card: the one booking the
    // stand-in received at the path, empty when there was not exactly one.
    QJsonObject bookOnce(OrderWViewController* order, const QString& path)
    {
        EXPECT_TRUE(order->btnNextSetp->isEnabled());
        if (MessageTipsView* tips = order->tipsView())
            tips->closeView();
        if (!toTravellers(order) || !toCard(order))
            return {};
        EXPECT_TRUE(submit(order, QStringLiteral("4111 1111 1111 1111"))) << takeAlert().toStdString();
        const QList<QJsonObject> bookings = entries(path);
        EXPECT_EQ(bookings.size(), 1);
        EXPECT_EQ(booked(), 1);
        return bookings.size() == 1 ? bookings.first() : QJsonObject();
    }
    // The tips box shows the first tip, turns to the second when its 4 s are up, and fades
    // when closed.
    static void turnAndCloseTips(OrderWViewController* order)
    {
        MessageTipsView* tips = order->tipsView();
        ASSERT_NE(tips, nullptr);
        ASSERT_GE(tips->isTips().size(), 2);
        const auto message
            = [tips](int index) { return tips->isTips().at(index).toMap().value(QStringLiteral("msg")).toString(); };
        EXPECT_EQ(tips->messageLab()->text(), message(0));
        EXPECT_TRUE(tips->timer()->isActive());
        EXPECT_EQ(tips->timer()->interval(), MessageTipsView::kIntervalMs);
        tips->tick();
        EXPECT_EQ(tips->messageLab()->text(), message(1));
        EXPECT_EQ(tips->page()->currentPage(), 1);
        QTest::mouseClick(tips->closeBtn(), Qt::LeftButton);
        EXPECT_EQ(ViewAlpha::alpha(tips), 0);
    }
    static PayItem* rowOf(OrderWStepView1* step, const std::function<bool(PayItem*)>& wanted)
    {
        for (PayItem* row : step->findChildren<PayItem*>()) {
            if (wanted(row))
                return row;
        }
        return nullptr;
    }
    // From the search to the filled card step of a "ct" car, its counter second driver taken.
    OrderWViewController* toCardStep()
    {
        OrderWViewController* order = openPreview(QStringLiteral("ct"));
        if (!order)
            return nullptr;
        OrderWStepView1* step = order->stepView1();
        if (PayItem* second = rowOf(step, [step](PayItem* item) {
                const auto extra = step->extraLocalPayOf(item);
                return extra && extra->extraId() == QLatin1String("101.EQP");
            }))
            second->setValueWithCallBack(1);
        EXPECT_EQ(order->lblTcPrice->text(), QStringLiteral("实付订金"));
        // A prepaid extra raises the amount by its price.
        if (PayItem* prepaid = rowOf(step, [step](PayItem* item) { return step->extraOrderPayOf(item) != nullptr; })) {
            const Amount before = order->priceRmb();
            prepaid->setValueWithCallBack(1);
            prepaidChosen = step->extraOrderPayOf(prepaid)->price_rmb();
            EXPECT_EQ(order->priceRmb(), before + prepaidChosen);
            EXPECT_EQ(order->lblRmb->text(), order->priceRmb().text());
        } else {
            ADD_FAILURE() << "no prepaid extra";
        }
        turnAndCloseTips(order);
        return toTravellers(order) && toCard(order) ? order : nullptr;
    }
    // "填写资料" of the first step, then the drivers and the contact filled; with `atTheStep`
    // the flight and the countries are filled there too before "付款信息".
    bool toTravellers(OrderWViewController* order, const std::function<void(OrderWStepView2*)>& atTheStep = {})
    {
        EndToEndSteps::tap(order->btnNextSetp);
        OrderWStepView2* travellers = order->stepView2();
        if (!travellers) {
            ADD_FAILURE() << "no step 2";
            return false;
        }
        OverseasFormSteps::fillTravellers(travellers);
        if (atTheStep)
            atTheStep(travellers);
        // The keyboard goes before the next button can be reached.
        travellers->endEditing();
        EndToEndSteps::tap(order->btnNextSetp);
        if (!order->stepView3()) {
            ADD_FAILURE() << "no step 3: " << takeAlert().toStdString();
            return false;
        }
        return true;
    }
    static bool toCard(OrderWViewController* order)
    {
        OrderWStepView3_CreditCardInfo* card = order->stepView3()->creditCardInfoView();
        typeText(card->cardholderTF, QStringLiteral("WANG XIAOMING"));
        card->actionbtnBankName();
        tapSheetDone(card->sheetPicker(), 0);
        card->displayExpiryYear(2030, 3);
        typeText(card->cvcTF, QStringLiteral("123"));
        return true;
    }
    // The card number typed and the order sent; true on "预订成功".
    bool submit(OrderWViewController* order, const QString& cardNo)
    {
        typeText(order->stepView3()->creditCardInfoView()->cardNoTF, cardNo);
        order->stepView3()->endEditing();
        EndToEndSteps::tap(order->btnNextSetp);
        TestSupport::waitUntil(
            [order] { return order->stepView4() != nullptr || UIAlertView::topAlert() != nullptr; }, kWaitMs);
        return order->stepView4() != nullptr;
    }

    // The orders the stand-in took from this road's bookings (the samples left out).
    int booked()
    {
        int count = 0;
        for (const OverseasOrderService::Order& order : standin.overseasOrders().orders())
            count += order.device.isEmpty() ? 0 : 1;
        return count;
    }
    QString lastBooked()
    {
        const QList<OverseasOrderService::Order>& orders = standin.overseasOrders().orders();
        return orders.isEmpty() ? QString() : orders.last().row.value(QStringLiteral("sn")).toString();
    }
    // The card number typed and "下一步" tapped, twice as a hurried finger does; the stand-in
    // answers a little late from now on, so that a look-up can be seen.
    void tapBook(OrderWViewController* order)
    {
        typeText(order->stepView3()->creditCardInfoView()->cardNoTF, QStringLiteral("4111 1111 1111 1111"));
        order->stepView3()->endEditing();
        standin.config().setDelayMs(300);
        EndToEndSteps::tap(order->btnNextSetp);
        EndToEndSteps::tap(order->btnNextSetp);
    }
    // The order page of step 4 shows the order the stand-in took last.
    void expectOrderPage(OrderWViewController* order)
    {
        ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView4() != nullptr; }, kWaitMs))
            << takeAlert().toStdString();
        const QString reference = lastBooked();
        EXPECT_EQ(order->referenceNo(), reference);
        EXPECT_EQ(order->title(), QStringLiteral("预订成功"));
        auto* web = qobject_cast<FakeWebView*>(order->stepView4()->isWebView());
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(QUrlQuery(web->requestedUrls().value(0)).queryItemValue(QStringLiteral("order_id")), reference);
        web->finishLoad();
    }
    // From the search to a booking whose outcome stays unknown: the look-up found nothing and
    // says so. Null when the road went otherwise.
    OrderWViewController* bookIntoTheUnknown()
    {
        OrderWViewController* order = toCardStep();
        if (!order)
            return nullptr;
        tapBook(order);
        UIAlertView* unknown = alertShown();
        if (!unknown || unknown->title() != SubmissionOutcome::kUnknownTitle) {
            ADD_FAILURE() << takeAlert().toStdString();
            return nullptr;
        }
        EXPECT_EQ(unknown->message(), SubmissionOutcome::kUnknownMessage);
        EXPECT_EQ(entries(kListPath).size(), 1);
        return order;
    }
    // The question before a second booking, answered with the button.
    // The booking looked up again, then the question answered.
    static void answerSendAgain(OrderWViewController* order, int button)
    {
        EndToEndSteps::tap(order->btnNextSetp);
        UIAlertView* question = EndToEndSteps::alertTagged(SubmissionOutcome::kSendAgainAlertTag, kWaitMs);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->message(), SubmissionOutcome::kSendAgainQuestion);
        question->tapButtonAtIndex(button);
    }

    // The prepaid extra the card step's road took.
    Amount prepaidChosen;
    const QString kBookingPath = QStringLiteral("/mobile/book_ct_act.php");
    const QString kListPath = QStringLiteral("/mobile/order_list.php");
    RecordingModelDelegate answers;
};

// The stand-in spoils the price of one prepaid extra of the "ha" cars as the key names it.
class OverseasExtraGivenBackEndToEndTest : public OverseasBookingEndToEndTest,
                                           public ::testing::WithParamInterface<const char*>
{
};

// The stand-in books, then loses the answer as the switch says.
class OverseasLostAnswerEndToEndTest : public OverseasBookingEndToEndTest,
                                       public ::testing::WithParamInterface<const char*>
{
};

} // namespace

TEST_F(OverseasBookingEndToEndTest, ACarAtTheAirportIsBookedOverTlsAndItsOrderPageOpens)
{
    EndToEndSteps::signInAsDemo(kWaitMs);
    OrderWViewController* order = toCardStep();
    ASSERT_NE(order, nullptr);
    const QList<QJsonObject> previews = entries(QStringLiteral("/mobile/book_ct.php"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(value(previews.first(), QStringLiteral("clid")), QString::number(order->clid()));
    EXPECT_EQ(value(previews.first(), QStringLiteral("id")), QString::number(order->carId()));
    EXPECT_TRUE(order->needSecondDriver());
    ASSERT_EQ(order->title(), QStringLiteral("付款信息"));
    const Amount paidNow = order->priceRmb();
    ASSERT_TRUE(submit(order, QStringLiteral("4111 1111 1111 1111")));
    const QList<QJsonObject> bookings = entries(QStringLiteral("/mobile/book_ct_act.php"));
    ASSERT_EQ(bookings.size(), 1);
    EXPECT_TRUE(bookings.first().value("tls").toBool());
    EXPECT_EQ(bookings.first().value("cookies").toInt(), 1);
    EXPECT_EQ(value(bookings.first(), QStringLiteral("101.EQP")), QStringLiteral("1"));
    // The card number in any spelling; its first digits alone may stand in a reference or a time.
    const QString query = bookings.first().value("query").toString();
    for (const char* spelling : {"4111111111111111", "4111%201111", "4111+1111", "4111 1111"})
        EXPECT_FALSE(query.contains(QLatin1String(spelling))) << spelling;
    const QString reference = order->referenceNo();
    EXPECT_FALSE(reference.isEmpty());
    EXPECT_EQ(order->title(), QStringLiteral("预订成功"));
    auto* web = qobject_cast<FakeWebView*>(order->stepView4()->isWebView());
    ASSERT_NE(web, nullptr);
    const QUrl page = web->requestedUrls().value(0);
    EXPECT_TRUE(page.toString().startsWith(standin.tlsBaseUrl() + QStringLiteral("/m/order.php")));
    EXPECT_EQ(QUrlQuery(page).queryItemValue(QStringLiteral("order_id")), reference);
    web->finishLoad();
    EXPECT_EQ(order->title(), QStringLiteral("预定成功"));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_overseas_booked"));
    // The page is the booking's: the total with the prepaid extra chosen, the extras listed and
    // the map link at the pick-up store.
    const QString html = QString::fromUtf8(
        StandinClient(standin.baseUrl())
            .get(QStringLiteral("/m/order.php?order_id=") + QString::fromLatin1(QUrl::toPercentEncoding(reference)))
            .body);
    const OverseasOrderService::Order* taken = standin.overseasOrders().find(reference);
    ASSERT_NE(taken, nullptr);
    const double total = taken->row.value(QStringLiteral("tp")).toDouble();
    EXPECT_GT(total, value(bookings.first(), QStringLiteral("append_price")).toDouble());
    EXPECT_TRUE(html.contains(QStringLiteral("<td>总价</td><td>¥%1</td>").arg(total))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("零自付额 x1")) || html.contains(QStringLiteral("第三驾驶员 x1")));
    EXPECT_TRUE(html.contains(QStringLiteral("附加驾驶员 x1")));
    EXPECT_FALSE(html.contains(QStringLiteral("lat=0.0000")));
    // The details agree: the car's price sent with the prepaid extra chosen, of which the
    // deposit the form asked to pay now, the rest at the counter.
    const Amount booked = Amount::read(value(bookings.first(), QStringLiteral("append_price"))) + prepaidChosen;
    EXPECT_EQ(Amount::fromYuan(total), booked);
    {
        const std::shared_ptr<OrderPreviewWModel> preview(order->previewModel(), [](OrderPreviewWModel*) {});
        OrderWDetails details(reference, preview, nullptr);
        ASSERT_EQ(ModelAnswer::firstResultOf(answers, details, [&details] { details.loading(); }), 0);
        EXPECT_EQ(details.totalPriceRmb(), booked);
        EXPECT_EQ(details.paymentType().toString(), QStringLiteral("partpaid"));
        EXPECT_EQ(Amount::read(details.isDeposit_rmb()), paidNow);
        EXPECT_EQ(Amount::read(details.isDeposit_rmb()) + Amount::read(details.isArrival_pay_rmb()), booked);
    }
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(order));
    EXPECT_EQ(navigation->viewControllers().size(), 1);

    // The orders of this device, and those found by the e-mail booked with, list it.
    for (const auto& ask :
        std::initializer_list<std::function<void(OrderWList&)>>{[](OrderWList& list) { list.load(); },
            [](OrderWList& list) { list.loadStr(QStringLiteral("wang@example.com")); }}) {
        OrderWList list;
        ASSERT_EQ(ModelAnswer::firstResultOf(answers, list, [&] { ask(list); }), 0);
        QStringList references;
        for (int i = 0; i < list.count(); ++i) {
            references << list.obtainItemAt(i)->orderNo();
            if (references.last() == reference) {
                EXPECT_EQ(list.obtainItemAt(i)->price(), booked);
            }
        }
        EXPECT_TRUE(references.contains(reference)) << references.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(OverseasBookingEndToEndTest, ARefusedCardLeavesTheCardStepAsItWas)
{
    OrderWViewController* order = toCardStep();
    ASSERT_NE(order, nullptr);
    // Luhn-valid, but declined by the stand-in's bank.
    EXPECT_FALSE(submit(order, QStringLiteral("4000 0000 0000 0002")));
    UIAlertView* refused = alertShown();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message(), QStringLiteral("银行拒绝了这张信用卡，请更换信用卡后重试"));
    refused->tapButtonAtIndex(0);
    EXPECT_EQ(order->title(), QStringLiteral("付款信息"));
    EXPECT_EQ(order->stepView4(), nullptr);
    EXPECT_EQ(order->stepView3()->creditCardInfoView()->cardNoTF->text(), QStringLiteral("4000 0000 0000 0002"));
}

TEST_F(OverseasBookingEndToEndTest, AHaCarBookedWithAFlightAndTwoCountriesShowsThemInItsDetails)
{
    OrderWViewController* order = openPreview(QStringLiteral("ha"));
    ASSERT_NE(order, nullptr);
    turnAndCloseTips(order);
    const auto flightAndCountries = [this, order](OrderWStepView2* step) {
        OrderWStepView2_FlightInfo* flight = step->flightInfoView();
        ASSERT_NE(flight, nullptr);
        OverseasFormSteps::tapInStep(step, flight->isAirportCBox()->control());
        OverseasFormSteps::tapInStep(step, step->oCountriesView()->clickBtn);
        OverseasFormSteps::tapInStep(step, step->oCountriesView()->selectCountryBtn);
        auto* picker = waitForTop<GoToOtherCountryViewController>();
        ASSERT_TRUE(picker && TestSupport::waitUntil([picker] { return !picker->headGroup().isEmpty(); }, kWaitMs));
        OverseasFormSteps::pickCountries(picker, 5, {QStringLiteral("加拿大"), QStringLiteral("墨西哥")});
        navigation->popViewControllerAnimated(false);
        ASSERT_EQ(waitForTop<OrderWViewController>(), order);
    };
    ASSERT_TRUE(toTravellers(order, flightAndCountries) && toCard(order));
    ASSERT_TRUE(submit(order, QStringLiteral("4111 1111 1111 1111"))) << takeAlert().toStdString();
    EXPECT_EQ(order->title(), QStringLiteral("预订成功"));
    const QString reference = order->referenceNo();
    const QList<QJsonObject> bookings = entries(QStringLiteral("/mobile/book_ha_act.php"));
    ASSERT_EQ(bookings.size(), 1);
    const QJsonObject& booked = bookings.first();
    EXPECT_EQ(value(booked, QStringLiteral("flight_no")), QStringLiteral("CA983"));

    // The booking's preview record stays with its screen, under the details.
    const std::shared_ptr<OrderPreviewWModel> preview(order->previewModel(), [](OrderPreviewWModel*) {});
    OrderWDetails details(reference, preview, nullptr);
    ASSERT_EQ(ModelAnswer::firstResultOf(answers, details, [&details] { details.loading(); }), 0);
    OrderWStepView4* view = OverseasDetailsSteps::push(navigation, &details);
    OrderWStepView4_header* header = view->header();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->lblOrderNum()->text(), reference);
    EXPECT_EQ(header->lblPrompt()->text(), QStringLiteral("此订单已发送至您填写的电子邮箱"));
    EXPECT_EQ(header->lblOrderStatue()->text(), QStringLiteral("等待确认"));
    EXPECT_EQ(header->lblOrderCostRmb()->text(), Amount::read(value(booked, QStringLiteral("append_price"))).text());
    auto* rental = view->findChild<RentalInfoView*>();
    ASSERT_NE(rental, nullptr);
    EXPECT_EQ(rental->lblRentCountry()->text(), QStringLiteral("美国"));
    EXPECT_EQ(rental->lblRentRegion()->text(), QStringLiteral("洛杉矶"));
    auto* pickUp = view->findChild<TakeRegion*>();
    auto* dropOff = view->findChild<Takedropoff*>();
    ASSERT_TRUE(pickUp && dropOff);
    EXPECT_EQ(pickUp->lblAddress()->text(), preview->pickupAddAdded());
    EXPECT_FALSE(dropOff->lblAddress()->text().isEmpty());
    using Steps = OverseasDetailsSteps;
    EXPECT_NE(Steps::rowField(view, QStringLiteral("行李")), QStringLiteral("<none>"));
    EXPECT_EQ(Steps::rowField(view, QStringLiteral("供应商")), QStringLiteral("Harbor Auto"));
    EXPECT_EQ(Steps::rowField(view, QStringLiteral("开往国家")), value(booked, QStringLiteral("go_other_region")));
    EXPECT_TRUE(Steps::rowField(view, QStringLiteral("开往国家")).contains(QStringLiteral("墨西哥")));
    EXPECT_EQ(Steps::rowField(view, QStringLiteral("到达时间")),
        QStringLiteral("%1 %2:%3")
            .arg(value(booked, QStringLiteral("arrival_dt_0")), value(booked, QStringLiteral("arrival_dt_1_0")),
                value(booked, QStringLiteral("arrival_dt_1_1"))));
    EXPECT_EQ(Steps::asked(standin, QStringLiteral("/mobile/order_details_ha.php")), QStringList{reference});
    TestSupport::savePicture(&app.window, QStringLiteral("details-ha-road"));

    // Folding the car block lifts the customer block by the car block's height.
    CaptionView* customer = Steps::captionOf(view, QStringLiteral("客户信息"));
    CaptionView* car = Steps::captionOf(view, QStringLiteral("车型信息"));
    ASSERT_TRUE(customer && car);
    const qreal before = ViewExt::y(customer);
    car->rightControl()->onClick();
    EXPECT_LT(ViewExt::y(customer), before);
    car->rightControl()->onClick();
    EXPECT_EQ(ViewExt::y(customer), before);

    // The pick-up store's map button opens its map.
    QTest::mouseClick(pickUp->btnMap(), Qt::LeftButton);
    EXPECT_NE(waitForTop<StoreGoogleMapController>(), nullptr);
}

TEST_P(OverseasLostAnswerEndToEndTest, TheBookingIsFoundInTheDevicesOrdersAndShownAsBooked)
{
    // A stalled answer is given up on long before it comes.
    EndToEndSteps::giveUpOnStalls(standin);
    EndToEndSteps::loseAnswer(standin, QString::fromLatin1(GetParam()), kBookingPath);
    OrderWViewController* order = toCardStep();
    ASSERT_NE(order, nullptr);
    tapBook(order);
    ASSERT_TRUE(TestSupport::waitUntil([order] { return order->submissionOutcome()->isChecking(); }, kWaitMs))
        << takeAlert().toStdString();
    IndicatorView* checking = ViewControllerExt::existingIndicatorView(order);
    ASSERT_NE(checking, nullptr);
    EXPECT_TRUE(checking->isStarting());
    EXPECT_EQ(checking->text(), SubmissionOutcome::kCheckingText);
    // A tap during the look-up sends nothing.
    order->onClick(order->btnNextSetp);

    expectOrderPage(order);
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(entries(kBookingPath).size(), 1);
    EXPECT_EQ(booked(), 1);
    EXPECT_EQ(entries(kListPath).size(), 1);
    if (GetParam() == std::string("dropAfter"))
        TestSupport::savePicture(&app.window, QStringLiteral("overseas_found_order"));
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(order));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
    EXPECT_EQ(booked(), 1);
}

// An "ha" car whose second driver's price cannot be read, that extra taken and given back by
// a finger: while it is taken the bar as the run command shows it says "价格待确认" and 下一步
// leads nowhere; given back, the bar on the screen reads as before, and the car books once, its
// order carrying the car's own amounts (this process on its display: standin_tests_xvnc and
// standin_tests_qt; elsewhere the window's picture).
TEST_P(OverseasExtraGivenBackEndToEndTest, OnScreenTheBarReadsAsBeforeAndTheCarBooksOnce)
{
    TextOnScreen screenText;
    ASSERT_TRUE(screenText.isReady()) << "a viewer reaches the run command's display";
    const QString spoiled = QString::fromLatin1(GetParam());
    ASSERT_TRUE(
        standin.config()
            .apply(QUrlQuery(QStringLiteral("spoilPrice=/mobile/book_ha.php&spoilWith=abc&spoilKeys=") + spoiled))
            .isEmpty());
    OrderWViewController* order = openPreview(QStringLiteral("ha"));
    ASSERT_NE(order, nullptr);
    if (MessageTipsView* tips = order->tipsView())
        tips->closeView();
    OrderWStepView1* step = order->stepView1();
    PayItem* extra = rowOf(step, [step](PayItem* item) {
        const auto prepaid = step->extraOrderPayOf(item);
        return prepaid && prepaid->extraId() == 51;
    });
    ASSERT_NE(extra, nullptr);
    const Amount rmb = order->priceRmb();
    const Amount dollars = order->priceDol();
    ASSERT_TRUE(rmb.isPrice() && dollars.isPrice());
    const QString rmbText = order->lblRmb->text();
    const QString dollarText = order->lblDol->text();
    EXPECT_EQ(rmbText, rmb.text());
    EXPECT_EQ(dollarText, QStringLiteral("费用将以$%1美元结算").arg(dollars.figure()));
    const QString name = QStringLiteral("overseas_extra_given_back_") + spoiled.section(QLatin1Char('.'), 1);
    screenText.expectWhole(order->lblRmb, name + QStringLiteral("_yuan_before"));
    screenText.expectWhole(order->lblDol, name + QStringLiteral("_dollars_before"));
    const QImage before = screenText.areaShown(order->vBottom);
    ASSERT_FALSE(before.isNull());

    OverseasFormSteps::tapScrolledTo(step, extra->btnCheck());
    ASSERT_EQ(step->extraOrderPayOf(extra)->value(), 1);
    UILabel* unreadable = spoiled.endsWith(QLatin1String("_usd")) ? order->lblDol : order->lblRmb;
    EXPECT_EQ(unreadable->text(), QStringLiteral("价格待确认"));
    screenText.expectWhole(unreadable, name + QStringLiteral("_taken"));
    EXPECT_FALSE(order->btnNextSetp->isEnabled());
    TestSupport::savePicture(&app.window, name + QStringLiteral("_taken"));
    EndToEndSteps::tap(order->btnNextSetp);
    EXPECT_EQ(order->selectedIndex(), 0);

    OverseasFormSteps::tapScrolledTo(step, extra->btnCheck());
    ASSERT_EQ(step->extraOrderPayOf(extra)->value(), 0);
    EXPECT_EQ(order->lblRmb->text(), rmbText);
    EXPECT_EQ(order->lblDol->text(), dollarText);
    screenText.expectWhole(order->lblRmb, name + QStringLiteral("_yuan_given_back"));
    screenText.expectWhole(order->lblDol, name + QStringLiteral("_dollars_given_back"));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return screenText.areaShown(order->vBottom) == before; }))
        << "the bar on the screen reads as before the extra was taken";

    const QJsonObject booking = bookOnce(order, QStringLiteral("/mobile/book_ha_act.php"));
    EXPECT_EQ(value(booking, QStringLiteral("opt_51")), QStringLiteral("0"));
    EXPECT_EQ(Amount::read(value(booking, QStringLiteral("append_price"))), rmb);
    EXPECT_EQ(Amount::read(value(booking, QStringLiteral("append_price_usd"))), dollars);
    // The order read back: the car's own total, in the stand-in's record and in its details.
    const OverseasOrderService::Order* taken = standin.overseasOrders().find(order->referenceNo());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(Amount::read(taken->row.value(QStringLiteral("tp")).toVariant()), rmb);
    EXPECT_EQ(Amount::read(taken->booked.queryItemValue(QStringLiteral("append_price_usd"))), dollars);
    const std::shared_ptr<OrderPreviewWModel> preview(order->previewModel(), [](OrderPreviewWModel*) {});
    OrderWDetails details(order->referenceNo(), preview, nullptr);
    ASSERT_EQ(ModelAnswer::firstResultOf(answers, details, [&details] { details.loading(); }), 0);
    EXPECT_EQ(details.totalPriceRmb(), rmb);
}

INSTANTIATE_TEST_SUITE_P(Spoiled, OverseasExtraGivenBackEndToEndTest,
    ::testing::Values("quxiao.price_usd", "quxiao.price"), [](const ::testing::TestParamInfo<const char*>& info) {
        return QString::fromLatin1(info.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

INSTANTIATE_TEST_SUITE_P(Faults, OverseasLostAnswerEndToEndTest,
    ::testing::Values("dropAfter", "garbleAfter", "stallAfter"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(OverseasBookingEndToEndTest, ALostBookingNotFoundIsSaidUnknownAndSentAgainOnlyWhenTheUserSaysSo)
{
    // The booking is taken but its answer lost, and the list cannot be read either.
    EndToEndSteps::loseAnswer(standin, QStringLiteral("dropAfter"), kBookingPath);
    standin.config().addFail(kListPath);
    OrderWViewController* order = bookIntoTheUnknown();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(booked(), 1);
    TestSupport::savePicture(&app.window, QStringLiteral("overseas_unknown_outcome_alert"));
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    EXPECT_EQ(order->title(), QStringLiteral("付款信息"));

    answerSendAgain(order, 0);
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
    EXPECT_EQ(entries(kBookingPath).size(), 1);
    EXPECT_EQ(booked(), 1);

    // The answer comes through this time: exactly one more order.
    EndToEndSteps::answerSubmissionsAgain(standin);
    EndToEndSteps::tap(order->btnNextSetp);
    UIAlertView* question = EndToEndSteps::alertTagged(SubmissionOutcome::kSendAgainAlertTag, kWaitMs);
    ASSERT_NE(question, nullptr);
    TestSupport::savePicture(&app.window, QStringLiteral("overseas_send_again_question"));
    question->tapButtonAtIndex(1);
    expectOrderPage(order);
    EXPECT_EQ(entries(kBookingPath).size(), 2);
    EXPECT_EQ(booked(), 2);
}

TEST_F(OverseasBookingEndToEndTest, ABookingDroppedUnreadIsNotFoundAndBookedOnceWhenSentAgain)
{
    // The connection goes before the service handles it: from the app's side the booking was
    // written, so it may have been taken.
    EndToEndSteps::loseAnswer(standin, QStringLiteral("fail"), kBookingPath);
    OrderWViewController* order = bookIntoTheUnknown();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(booked(), 0);
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    EndToEndSteps::answerAgain(standin);
    answerSendAgain(order, 1);
    expectOrderPage(order);
    EXPECT_EQ(booked(), 1);
}

// The service writes its "success" as the text "true": booked once, and the order page opens.
TEST_F(OverseasBookingEndToEndTest, ABookingAnsweredWithSuccessAsTextIsBookedOnce)
{
    standin.config().addSuccessAsText(kBookingPath);
    OrderWViewController* order = toCardStep();
    ASSERT_NE(order, nullptr);
    tapBook(order);
    expectOrderPage(order);
    EXPECT_TRUE(entries(kBookingPath).last().value("outcome").toString().endsWith(QStringLiteral("success as text")));
    EXPECT_EQ(UIAlertView::topAlert(), nullptr);
    EXPECT_EQ(entries(kListPath).size(), 0) << "nothing to look up";
    ASSERT_TRUE(EndToEndSteps::awaitBarrier(standin, kWaitMs));
    EXPECT_EQ(entries(kBookingPath).size(), 1);
    EXPECT_EQ(booked(), 1);
}

TEST_F(OverseasBookingEndToEndTest, ABookingThatNeverLeftFailsAsBeforeAndNextBooksOnce)
{
    OrderWViewController* order = toCardStep();
    ASSERT_NE(order, nullptr);
    AppConfig::setOverride(QStringLiteral("host.overseasSecure"), LoopbackServer::closedPortUrl(true));
    tapBook(order);
    UIAlertView* failed = alertShown();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message(), OrderWSubmitter::networkFailureText());
    EXPECT_EQ(failed->numberOfButtons(), 1);
    failed->tapButtonAtIndex(0);
    EXPECT_EQ(entries(kListPath).size(), 0);
    EXPECT_EQ(order->title(), QStringLiteral("付款信息"));

    AppConfig::setOverride(QStringLiteral("host.overseasSecure"), standin.tlsBaseUrl());
    EndToEndSteps::tap(order->btnNextSetp);
    expectOrderPage(order);
    EXPECT_EQ(booked(), 1);
    EXPECT_EQ(entries(kBookingPath).size(), 1);
}

TEST_F(OverseasBookingEndToEndTest, ACarListThatFailsToComeIsToldWithARetryNotAsNoCars)
{
    const QString path = MVTSearchListWModel::listPath();
    standin.config().addGarbleAfter(path);
    SearchListWViewController* list = searchAtTheAirport(false);
    ASSERT_NE(list, nullptr);
    UIAlertView* failed = alertShown();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message(), QStringLiteral("加载列表失败了，是否重试？"));
    EXPECT_EQ(failed->buttonTitleAtIndex(1), QStringLiteral("重试"));
    EXPECT_EQ(list->lblMessage()->text(), SearchListWViewController::failedListText());
    EXPECT_FALSE(list->lblMessage()->isHidden());
    TestSupport::savePicture(&app.window, QStringLiteral("overseas_car_list_failed"));

    // Tried again, the reply comes cut off halfway: a failure again.
    ASSERT_TRUE(standin.config().apply(QUrlQuery(QStringLiteral("garbleAfter=&cutAfter=") + path)).isEmpty());
    failed->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([] { return UIAlertView::topAlert() != nullptr; }, kWaitMs));
    EXPECT_EQ(UIAlertView::topAlert()->message(), QStringLiteral("加载列表失败了，是否重试？"));
    EXPECT_EQ(list->lblMessage()->text(), SearchListWViewController::failedListText());

    // The service is whole again: the same search once more brings the cars.
    standin.config().apply(QUrlQuery(QStringLiteral("cutAfter=")));
    UIAlertView::topAlert()->tapButtonAtIndex(1);
    ASSERT_TRUE(TestSupport::waitUntil([list] { return !list->workData().isEmpty(); }, kWaitMs));
    EXPECT_TRUE(list->lblMessage()->isHidden());
    const QList<QJsonObject> searches = entries(path);
    ASSERT_EQ(searches.size(), 3);
    EXPECT_EQ(searches.at(0).value("query"), searches.at(2).value("query"));
}

TEST_F(OverseasBookingEndToEndTest, CarPricesThatCannotBeReadAreToBeConfirmed)
{
    standin.config().addUnreadablePrices(MVTSearchListWModel::listPath());
    SearchListWViewController* list = searchAtTheAirport();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->workData().size(), 3);
    QStringList prices;
    for (int row = 0; row < 3; ++row) {
        list->tableView()->scrollToRowAtIndexPath({0, row}, UITableView::ScrollPositionTop, false);
        auto* cell = qobject_cast<SearchListCellW*>(list->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        prices << cell->price()->text();
    }
    EXPECT_EQ(prices.mid(0, 2), (QStringList{"价格待确认", "价格待确认"}));
    EXPECT_TRUE(prices.at(2).startsWith(QStringLiteral("￥"))) << prices.at(2).toStdString();
    for (const QString& price : prices)
        EXPECT_FALSE(price.contains(QStringLiteral("NaN")) || price.contains(QLatin1Char('-')));
    list->tableView()->setContentOffset(QPointF(0, 0));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_overseas_unreadable_prices"));
}

// Entries that pass the forms' own rules yet are plainly no city, telephone, name, flight
// number, card number or CVC are refused in words on their step, and no booking is sent.
TEST_F(OverseasBookingEndToEndTest, EntriesThatAreNoNameNumberOrCodeAreRefusedOnTheirStepAndNeverSent)
{
    OrderWViewController* order = openPreview(QStringLiteral("ha"));
    ASSERT_NE(order, nullptr);
    turnAndCloseTips(order);
    const auto next = [order] { EndToEndSteps::tap(order->btnNextSetp); };
    const auto travellers = [this, order, next](OrderWStepView2* step) {
        OrderWStepView2_FlightInfo* flight = step->flightInfoView();
        ASSERT_NE(flight, nullptr);
        OverseasFormSteps::tapInStep(step, flight->isAirportCBox()->control());
        OrderWStepView2_CustomerInfo* contact = step->customerInfoView();
        OrderWStepView2_DriverInfo* driver = step->driverInfosView()->firstDriverView();
        ASSERT_NE(driver, nullptr);
        expectRefused(standin,
            {{flight->flightNoTextField, "   ", "请输入航班号！"},
                {flight->flightNoTextField, "😀", "航班号格式不正确！"},
                {flight->flightNoTextField, "983", "航班号格式不正确！"},
                {driver->firstNameTF, "  ", "请输入驾驶员的‘姓’！"},
                {driver->lastNameTF, "😀", "驾驶员的‘名’格式不正确！"}, {contact->cityTF, "  ", "请输入城市！"},
                {contact->cityTF, "123", "城市名称不正确！"}, {contact->phoneTF, "abc", "联系电话格式不正确！"},
                {contact->phoneTF, "１３８００１３８０００", "联系电话格式不正确！"},
                // Sent as typed: no blank but the plain one beside the digits.
                {contact->phoneTF, "138\u30000013 8000", "联系电话格式不正确！"},
                {contact->phoneTF, "\u00a013800138000", "联系电话格式不正确！"},
                {contact->phoneTF, "13800138000\u2028", "联系电话格式不正确！"},
                {flight->flightNoTextField, "MU\u30005101", "航班号格式不正确！"},
                {flight->flightNoTextField, "ＭＵ５１０１", "航班号格式不正确！"},
                {contact->firstNameTF, "😀", "请输入中文姓！"}, {contact->firstNameTF, "123", "请输入中文姓！"},
                {contact->lastNameTF, " ", "请输入中文名！"}},
            next, {QStringLiteral("/mobile/book_ha_act.php")});
        EXPECT_EQ(order->stepView3(), nullptr);
    };
    ASSERT_TRUE(toTravellers(order, travellers) && toCard(order));
    OrderWStepView3_CreditCardInfo* card = order->stepView3()->creditCardInfoView();
    typeText(card->cardNoTF, QStringLiteral("4111 1111 1111 1111"));
    expectRefused(standin,
        {{card->cardNoTF, "0", "卡号位数不正确！"}, {card->cardNoTF, "18", "卡号位数不正确！"},
            {card->cvcTF, "abc", "CVC格式不正确！"}, {card->cvcTF, "   ", "请输入CVC！"},
            {card->cvcTF, "１２３", "CVC格式不正确！"},
            {card->cardNoTF, "４１１１１１１１１１１１１１１１", "卡号不正确！"},
            {card->cardholderTF, "123", "持卡人姓名格式不正确！"}},
        next, {QStringLiteral("/mobile/book_ha_act.php")});
    EXPECT_EQ(order->stepView4(), nullptr);
    EXPECT_TRUE(entries(QStringLiteral("/mobile/book_ha_act.php")).isEmpty());
    EXPECT_EQ(booked(), 0);
}

// The preview's amounts spoiled in every way: the price bar and step 1's day price and counter
// payment say "价格待确认", never ￥0 or ￥-850, and 下一步 takes nobody towards a booking; a
// readable figure, as number or as text, shows to the fen.
TEST_F(OverseasBookingEndToEndTest, APreviewPriceThatCannotBeReadTakesNoStepTowardsABooking)
{
    SearchListWViewController* list = searchAtTheAirport();
    ASSERT_NE(list, nullptr);
    const int row = rowOfSite(list, QStringLiteral("ct"));
    ASSERT_GE(row, 0);
    const struct {
        const char* with;
        const char* shown;
    } cases[] = {{"NaN", "价格待确认"}, {"abc", "价格待确认"}, {"null", "价格待确认"}, {"\"\"", "价格待确认"},
        {"-850", "价格待确认"}, {"0", "价格待确认"}, {"1e308", "价格待确认"}, {"12345.67", "￥12345.67"},
        {"\"12345.67\"", "￥12345.67"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.with);
        ASSERT_TRUE(standin.config()
                        .apply(QUrlQuery(
                            QStringLiteral("spoilPrice=/mobile/book_ct.php&spoilWith=") + QString::fromUtf8(c.with)))
                        .isEmpty());
        EndToEndSteps::tapRow(list->tableView(), {0, row});
        auto* order = waitForTop<OrderWViewController>();
        ASSERT_NE(order, nullptr);
        ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView1() != nullptr; }, kWaitMs));
        const QString shown = QString::fromUtf8(c.shown);
        const bool priced = shown.startsWith(QStringLiteral("￥"));
        EXPECT_EQ(order->lblRmb->text(), shown);
        EXPECT_EQ(order->btnNextSetp->isEnabled(), priced);
        // Step 1 says the same of the day's price and of what is left for the counter.
        auto* car = order->stepView1()->findChild<CarOverview*>();
        ASSERT_NE(car, nullptr);
        const bool deposit = !car->tcPriceView()->isHidden();
        const QString day = deposit ? car->lblTcDayPrice()->text() : car->lblDayPrice()->text();
        EXPECT_TRUE(day.startsWith(shown)) << day.toStdString();
        if (deposit) {
            EXPECT_EQ(car->lblIsArrival_pay_rmb()->text(), shown);
        }
        if (QByteArray(c.with) == "NaN")
            TestSupport::savePicture(&app.window, QStringLiteral("e2e_overseas_preview_unreadable"));
        order->onClick(order->btnNextSetp);
        EXPECT_EQ(order->selectedIndex(), priced ? 1 : 0);
        navigation->popViewControllerAnimated(false);
        ASSERT_EQ(waitForTop<SearchListWViewController>(), list);
    }
    EXPECT_TRUE(entries(QStringLiteral("/mobile/book_ct_act.php")).isEmpty());
}

// A deposit car whose deposit reads well but whose total is no price: step 1 says the total
// waits to be confirmed, the price bar shows the deposit, and 下一步 leads nowhere, since the
// booking would send that total. With its total back the same car books what step 1 showed.
TEST_F(OverseasBookingEndToEndTest, ADepositCarWhoseTotalIsNoPriceIsNotBooked)
{
    SearchListWViewController* list = searchAtTheAirport();
    ASSERT_NE(list, nullptr);
    const int row = rowOfSite(list, QStringLiteral("ct"));
    ASSERT_GE(row, 0);
    ASSERT_EQ(CarInfoWModel::text(list->workData().at(row)->paymentType()), QStringLiteral("partpaid"));
    expectNotBookedWhenSpoiled(list, row, QStringLiteral("/mobile/book_ct.php&spoilKeys=base_price_rmb"),
        [this](OrderWViewController* order, const QByteArray& with) {
            auto* car = order->stepView1()->findChild<CarOverview*>();
            ASSERT_NE(car, nullptr);
            EXPECT_EQ(car->lblTcTotalPrice()->text(), QStringLiteral("价格待确认"));
            EXPECT_EQ(order->lblTcPrice->text(), QStringLiteral("实付订金"));
            EXPECT_EQ(order->lblRmb->text(), car->lblIsDeposit_rmb()->text());
            EXPECT_TRUE(order->priceRmb().isPrice());
            if (with == "absent")
                TestSupport::savePicture(&app.window, QStringLiteral("e2e_overseas_deposit_without_total"));
        });
    EXPECT_TRUE(entries(kBookingPath).isEmpty());

    OrderWViewController* order = openRow(list, row);
    ASSERT_NE(order, nullptr);
    const QString total = order->stepView1()->findChild<CarOverview*>()->lblTcTotalPrice()->text();
    ASSERT_TRUE(total.startsWith(QStringLiteral("￥"))) << total.toStdString();
    const QJsonObject booking = bookOnce(order, kBookingPath);
    EXPECT_EQ(QStringLiteral("￥") + value(booking, QStringLiteral("append_price")), total);
}

// A dollar-settled car whose dollar price is no price: the bar says the dollars wait to be
// confirmed and 下一步 leads nowhere, since the card would be charged a figure nobody saw. With
// its price back the same car books once, at the dollars the bar named.
TEST_F(OverseasBookingEndToEndTest, ADollarSettledCarWhoseDollarPriceIsNoPriceIsNotBooked)
{
    SearchListWViewController* list = searchAtTheAirport();
    ASSERT_NE(list, nullptr);
    const int row = rowOfSite(list, QStringLiteral("ha"));
    ASSERT_GE(row, 0);
    const QString haBooking = QStringLiteral("/mobile/book_ha_act.php");
    expectNotBookedWhenSpoiled(list, row, QStringLiteral("/mobile/book_ha.php&spoilKeys=base_price"),
        [this](OrderWViewController* order, const QByteArray& with) {
            EXPECT_TRUE(order->lblRmb->text().startsWith(QStringLiteral("￥"))) << order->lblRmb->text().toStdString();
            EXPECT_EQ(order->lblDol->text(), QStringLiteral("价格待确认"));
            if (with == "abc")
                TestSupport::savePicture(&app.window, QStringLiteral("e2e_overseas_dollars_unreadable"));
        });
    EXPECT_TRUE(entries(haBooking).isEmpty());

    OrderWViewController* order = openRow(list, row);
    ASSERT_NE(order, nullptr);
    ASSERT_TRUE(order->priceDol().isPrice());
    const QString dollars = order->lblDol->text();
    EXPECT_EQ(dollars, QStringLiteral("费用将以$%1美元结算").arg(order->priceDol().figure()));
    const QJsonObject booking = bookOnce(order, haBooking);
    EXPECT_EQ(QStringLiteral("费用将以$%1美元结算").arg(value(booking, QStringLiteral("append_price_usd"))), dollars);
}

// A dollar-settled car whose every price is the largest a rental can cost, a six-figure one
// and the smallest: the price bar and the car block read each whole, as the run command shows
// the first step (this process on its display: standin_tests_xvnc and standin_tests_qt;
// elsewhere the window's picture).
TEST_F(OverseasBookingEndToEndTest, OnScreenACarsAmountsShowWholeOnItsFirstStep)
{
    TextOnScreen screenText;
    ASSERT_TRUE(screenText.isReady()) << "a viewer reaches the run command's display";
    SearchListWViewController* list = searchAtTheAirport();
    ASSERT_NE(list, nullptr);
    const int row = rowOfSite(list, QStringLiteral("ha"));
    ASSERT_GE(row, 0);
    for (const char* figure : {"9999999.99", "123456.78", "0.01"}) {
        SCOPED_TRACE(figure);
        ASSERT_TRUE(standin.config()
                        .apply(QUrlQuery(QStringLiteral("spoilPrice=/mobile/book_ha.php&spoilWith=") + figure))
                        .isEmpty());
        OrderWViewController* order = openRow(list, row);
        ASSERT_NE(order, nullptr);
        if (MessageTipsView* tips = order->tipsView())
            tips->closeView();
        EXPECT_EQ(order->lblRmb->text(), QStringLiteral("￥") + QLatin1String(figure));
        const QString name = QStringLiteral("overseas_first_step_") + QLatin1String(figure);
        EXPECT_GE(screenText.expectEveryWhole(order->view(), QLatin1String(figure), name), 3);
        if (QByteArray(figure) == "9999999.99")
            TestSupport::savePicture(&app.window, QStringLiteral("e2e_overseas_largest_amounts"));
        navigation->popViewControllerAnimated(false);
        ASSERT_EQ(waitForTop<SearchListWViewController>(), list);
    }
}

// The list's day prices read 0 or not at all: those cars show "价格待确认" when booked, so the
// cheapest range leaves them out and says so; read as given, it keeps the cheap cars.
TEST_F(OverseasBookingEndToEndTest, ACarWithoutADayPriceIsInNoPriceRange)
{
    for (const char* with : {"", "0", "abc"}) {
        SCOPED_TRACE(with);
        standin.config().apply(
            QUrlQuery(*with ? QStringLiteral("spoilPrice=/mobile/list.php&spoilWith=") + QLatin1String(with)
                            : QStringLiteral("spoilPrice=")));
        SearchListWViewController* list = searchAtTheAirport();
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->workData().isEmpty());
        EndToEndSteps::tap(list->filterBtn());
        auto* filters = waitForTop<FiltersWViewController>();
        ASSERT_NE(filters, nullptr);
        int section = -1;
        int option = -1;
        for (int i = 0; i < filters->workData().size(); ++i) {
            if (filters->workData().at(i)->key() != QLatin1String("price"))
                continue;
            section = i;
            const QVariantList options = filters->workData().at(i)->options();
            for (int j = 0; j < options.size(); ++j) {
                if (options.at(j).toMap().value(QStringLiteral("name")).toString() == QStringLiteral("300元以下"))
                    option = j;
            }
        }
        ASSERT_GE(section, 0);
        ASSERT_GE(option, 0);
        EndToEndSteps::tapRow(filters->tableView(), {section, option});
        EndToEndSteps::tap(EndToEndSteps::buttonTitled(filters->view(), QStringLiteral("确定")));
        ASSERT_EQ(waitForTop<SearchListWViewController>(), list);
        if (*with) {
            EXPECT_TRUE(list->workData().isEmpty());
            EXPECT_EQ(list->lblMessage()->text(), QStringLiteral("抱歉，没有找到相关的车型，请放宽筛选条件试试。"));
            EXPECT_FALSE(list->lblMessage()->isHidden());
        } else {
            EXPECT_FALSE(list->workData().isEmpty());
            for (const auto& car : list->workData())
                EXPECT_LT(car->dayPrice_rmb().sortKey(), 30000) << CarInfoWModel::text(car->name()).toStdString();
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}
