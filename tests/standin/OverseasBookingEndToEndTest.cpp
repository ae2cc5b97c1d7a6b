#include "BookingRoadTest.h"
#include "EndToEndSteps.h"
#include "FakeWebView.h"
#include "FormFingers.h"
#include "TestSupport.h"

#include "core/forms/PayItem.h"
#include "core/foundation/MoneyText.h"
#include "core/ui/ViewControllerExt.h"
#include "orders/WebOrderWStepView4.h"
#include "overseas/CityOutLandViewController.h"
#include "overseas/InquireOViewController.h"
#include "overseas/MessageTipsView.h"
#include "overseas/OrderWStepView1.h"
#include "overseas/OrderWStepView2.h"
#include "overseas/OrderWStepView3.h"
#include "overseas/OrderWViewController.h"
#include "overseas/PointOutLandViewController.h"
#include "overseas/SearchListWViewController.h"
#include "overseas/models/CarInfoWModel.h"
#include "overseas/models/ExtraLocalPay.h"
#include "overseas/models/ExtraOrderPay.h"
#include "overseas/models/MVTSearchListWModel.h"
#include "platform/ui/ScrollViewExt.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UILabel.h"

#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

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
    // Home, "国际租车", Los Angeles airport, the search; the list of its cars.
    SearchListWViewController* searchAtTheAirport()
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
        if (list)
            TestSupport::waitUntil([list] { return !list->workData().isEmpty(); }, kWaitMs);
        return list;
    }
    // The row of a "ct" car paid in part, else of any "ct" car.
    static int ctRow(SearchListWViewController* list)
    {
        int any = -1;
        for (int row = 0; row < list->workData().size(); ++row) {
            const auto& car = list->workData().at(row);
            if (CarInfoWModel::text(car->site()) != QLatin1String("ct"))
                continue;
            if (CarInfoWModel::text(car->paymentType()) == QLatin1String("partpaid"))
                return row;
            if (any < 0)
                any = row;
        }
        return any;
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
        SearchListWViewController* list = searchAtTheAirport();
        if (!list) {
            ADD_FAILURE() << "no list";
            return nullptr;
        }
        const int row = ctRow(list);
        EXPECT_GE(row, 0);
        if (row < 0)
            return nullptr;
        EndToEndSteps::tapRow(list->tableView(), {0, row});
        auto* order = waitForTop<OrderWViewController>();
        if (!order || !TestSupport::waitUntil([order] { return order->stepView1() != nullptr; }, kWaitMs)) {
            ADD_FAILURE() << "no preview";
            return nullptr;
        }
        OrderWStepView1* step = order->stepView1();
        if (PayItem* second = rowOf(step, [step](PayItem* item) {
                const auto extra = step->extraLocalPayOf(item);
                return extra && extra->extraId() == QLatin1String("101.EQP");
            }))
            second->setValueWithCallBack(1);
        EXPECT_EQ(order->lblTcPrice->text(), QStringLiteral("实付订金"));
        // A prepaid extra raises the amount by its price.
        if (PayItem* prepaid = rowOf(step, [step](PayItem* item) { return step->extraOrderPayOf(item) != nullptr; })) {
            const double before = order->priceRmb();
            prepaid->setValueWithCallBack(1);
            EXPECT_DOUBLE_EQ(order->priceRmb(), before + step->extraOrderPayOf(prepaid)->price_rmb());
            EXPECT_EQ(order->lblRmb->text(), QStringLiteral("￥") + MoneyText::text(order->priceRmb()));
        } else {
            ADD_FAILURE() << "no prepaid extra";
        }
        if (MessageTipsView* tips = order->tipsView())
            tips->closeView();
        EndToEndSteps::tap(order->btnNextSetp);
        OrderWStepView2* travellers = order->stepView2();
        if (!travellers) {
            ADD_FAILURE() << "no step 2";
            return nullptr;
        }
        if (OrderWStepView2_FlightInfo* flight = travellers->flightInfoView())
            typeText(flight->flightNoTextField, QStringLiteral("CA983"));
        for (OrderWStepView2_DriverInfo* form :
            {travellers->driverInfosView()->firstDriverView(), travellers->driverInfosView()->secondDriverView()}) {
            typeText(form->firstNameTF, QStringLiteral("王"));
            typeText(form->lastNameTF, QStringLiteral("明"));
        }
        OrderWStepView2_CustomerInfo* contact = travellers->customerInfoView();
        typeText(contact->firstNameTF, QStringLiteral("王"));
        typeText(contact->lastNameTF, QStringLiteral("小明"));
        typeText(contact->cityTF, QStringLiteral("上海"));
        typeText(contact->phoneTF, QStringLiteral("13800138000"));
        typeText(contact->emailTF, QStringLiteral("wang@example.com"));
        // The keyboard goes before the next button can be reached.
        travellers->endEditing();
        EndToEndSteps::tap(order->btnNextSetp);
        if (!order->stepView3()) {
            ADD_FAILURE() << "no step 3: " << takeAlert().toStdString();
            return nullptr;
        }
        OrderWStepView3_CreditCardInfo* card = order->stepView3()->creditCardInfoView();
        typeText(card->cardholderTF, QStringLiteral("WANG XIAOMING"));
        card->actionbtnBankName();
        tapSheetDone(card->sheetPicker(), 0);
        card->displayExpiryYear(2030, 3);
        typeText(card->cvcTF, QStringLiteral("123"));
        return order;
    }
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
    typeText(order->stepView3()->creditCardInfoView()->cardNoTF, QStringLiteral("4111 1111 1111 1111"));
    order->stepView3()->endEditing();

    EndToEndSteps::tap(order->btnNextSetp);
    ASSERT_TRUE(TestSupport::waitUntil([order] { return order->stepView4() != nullptr; }, kWaitMs));
    const QList<QJsonObject> bookings = entries(QStringLiteral("/mobile/book_ct_act.php"));
    ASSERT_EQ(bookings.size(), 1);
    EXPECT_TRUE(bookings.first().value("tls").toBool());
    EXPECT_EQ(bookings.first().value("cookies").toInt(), 1);
    EXPECT_EQ(value(bookings.first(), QStringLiteral("101.EQP")), QStringLiteral("1"));
    EXPECT_FALSE(bookings.first().value("query").toString().contains(QStringLiteral("4111")));
    EXPECT_FALSE(order->referenceNo().isEmpty());
    EXPECT_EQ(order->title(), QStringLiteral("预订成功"));
    auto* web = qobject_cast<FakeWebView*>(order->stepView4()->isWebView());
    ASSERT_NE(web, nullptr);
    const QUrl page = web->requestedUrls().value(0);
    EXPECT_TRUE(page.toString().startsWith(standin.tlsBaseUrl() + QStringLiteral("/m/order.php")));
    EXPECT_EQ(QUrlQuery(page).queryItemValue(QStringLiteral("order_id")), order->referenceNo());
    web->finishLoad();
    EXPECT_EQ(order->title(), QStringLiteral("预定成功"));
    TestSupport::savePicture(&app.window, QStringLiteral("e2e_overseas_booked"));
    EndToEndSteps::tap(ViewControllerExt::obtainBackButton(order));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(OverseasBookingEndToEndTest, ARefusedCardLeavesTheCardStepAsItWas)
{
    OrderWViewController* order = toCardStep();
    ASSERT_NE(order, nullptr);
    // Luhn-valid, but declined by the stand-in's bank.
    typeText(order->stepView3()->creditCardInfoView()->cardNoTF, QStringLiteral("4000 0000 0000 0002"));
    order->stepView3()->endEditing();
    EndToEndSteps::tap(order->btnNextSetp);
    UIAlertView* refused = alertShown();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->message(), QStringLiteral("银行拒绝了这张信用卡，请更换信用卡后重试"));
    refused->tapButtonAtIndex(0);
    EXPECT_EQ(order->title(), QStringLiteral("付款信息"));
    EXPECT_EQ(order->stepView4(), nullptr);
    EXPECT_EQ(order->stepView3()->creditCardInfoView()->cardNoTF->text(), QStringLiteral("4000 0000 0000 0002"));
}
