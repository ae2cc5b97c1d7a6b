#include "BookedOrderCheck.h"
#include "ChauffeurRoadTest.h"
#include "MyOrdersSteps.h"

#include "chauffeur/DaijiaItinerary.h"
#include "chauffeur/views/DaiJia_Air_Order_Input.h"
#include "chauffeur/views/DaiJia_TC_Order_Input.h"
#include "chauffeur/views/StrokeView.h"
#include "core/forms/PayItem.h"
#include "core/ui/ViewControllerExt.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

const QString kChauffeurPriceRecheck = QStringLiteral("/Interface/v120906/DailyOrderValidate.php");
const QString kChauffeurPriceUpdate = QStringLiteral("好，马上更新");

// A chauffeur road: the home screen's entry and the channel of the quote booked.
struct ChauffeurPriceRoad {
    const char* name;
    void (HomeViewController::*launch)();
    int source;
    bool searchedInRealTime;

    friend void PrintTo(const ChauffeurPriceRoad& road, std::ostream* out) { *out << road.name; }
};

// What the chauffeur roads list is what they book, from the home screen, signed in as the
// demo account: the list as it first quotes or, after the real-time search's prompt, as
// "好，马上更新" shows it; the form; the order and its details.
class ChauffeurPriceEndToEndTest : public ChauffeurRoadTest
{
protected:
    void SetUp() override
    {
        ChauffeurRoadTest::SetUp();
        EndToEndSteps::signInAsDemo(kWaitMs);
    }

    // The road's list from the home screen: as it first quotes, or once the real-time search
    // prompted and "好，马上更新" quoted the list afresh.
    DaiJiaSearchListViewController* listOf(void (HomeViewController::*launch)(), bool fresh)
    {
        navigation->popToRootViewControllerAnimated(false);
        standin.config().setSearchDelayMs(fresh ? 300 : 60000);
        (app->home->*launch)();
        if (!TestSupport::waitUntil([this] { return navigation->topViewController() != app->home; }, kWaitMs))
            return nullptr;
        DaiJiaSearchListViewController* list = search();
        if (!list || !fresh)
            return list;
        UIAlertView* prompt = nullptr;
        const bool prompted = TestSupport::waitUntil(
            [&] {
                prompt = UIAlertView::topAlert();
                return prompt && prompt->buttonTitleAtIndex(1) == kChauffeurPriceUpdate;
            },
            kWaitMs);
        if (!prompted)
            return nullptr;
        prompt->tapButtonAtIndex(1);
        const bool quotedAfresh = TestSupport::waitUntil(
            [list] {
                const auto cars = list->allDaijiaDriveCar();
                return !cars.isEmpty() && !cars.first()->quotationInfos().first()->isCacheData()
                    && !list->indicatorView()->isStarting();
            },
            kWaitMs);
        return quotedAfresh ? list : nullptr;
    }
    // The form, built, of the first quote of the channel that the road's list quotes as it first
    // does or afresh.
    DaiJiaFillInformationViewController* formOf(void (HomeViewController::*launch)(), int source, bool fresh)
    {
        DaiJiaSearchListViewController* list = listOf(launch, fresh);
        if (!list)
            return nullptr;
        DaiJiaFillInformationViewController* form = bookFirst(list, [source, fresh](const DaijiaDriveQuotationInfo& q) {
            return q.sourceId() == source && q.isCacheData() != fresh;
        });
        return form && bodyBuilt(form) ? form : nullptr;
    }
    // What the quote's contact asks for: a saved driver, the payer and the people of a
    // phone-confirmed supplier, the flight and the address of an airport contact, the boarding
    // place; the first choice for a car that cannot be supplied.
    void fillContact(DaiJiaFillInformationViewController* form)
    {
        DaiJiaInputView* contact = form->booking()->contactView();
        ASSERT_NE(contact, nullptr);
        if (qobject_cast<DaiJiaOrder_Input*>(contact)) {
            ASSERT_NE(fillFullContact(form), nullptr);
        } else {
            pickSavedDriver(form);
            if (auto* air = qobject_cast<DaiJia_Air_Order_Input*>(contact))
                EndToEndSteps::typeInto(air->txfFlight, QStringLiteral("MU5101"));
            if (auto* place = qobject_cast<DaiJia_TC_Order_Input*>(contact))
                place->piontNote->setText(QStringLiteral("宝山区友谊路1号"));
        }
        if (!form->spareItems().isEmpty())
            form->spareItems().first()->setValueWithCallBack(1);
    }
    // The day section of that day on the form.
    static StrokeView* dayOf(DaiJiaFillInformationViewController* form, int day)
    {
        for (StrokeView* section : form->scrollView()->findChildren<StrokeView*>()) {
            if (ViewExt::tag(section) == day)
                return section;
        }
        return nullptr;
    }
    // The day opened and saved again; the re-check it sends answered.
    bool saveDay(StrokeView* day, qsizetype rechecks)
    {
        press(day->isXiuGaiButton);
        press(day->isXiuGaiButton);
        return TestSupport::waitUntil(
            [&] {
                return entries(kChauffeurPriceRecheck).size() == rechecks
                    && !IndicatorView::sharedIndicatorView()->isStarting();
            },
            kWaitMs);
    }
};

class ChauffeurPriceRoadEndToEndTest : public ChauffeurPriceEndToEndTest,
                                       public ::testing::WithParamInterface<ChauffeurPriceRoad>
{
};

} // namespace

// Each road books a quote at the price its list and its form showed: listed as the list first
// quotes, and again after "好，马上更新" has quoted the same search afresh.
TEST_P(ChauffeurPriceRoadEndToEndTest, ItBooksThePriceListedBeforeAndAfterTheRealTimeSearch)
{
    const ChauffeurPriceRoad& road = GetParam();
    for (const bool fresh : {false, true}) {
        if (fresh && !road.searchedInRealTime)
            continue;
        SCOPED_TRACE(fresh ? "after the real-time search" : "as first listed");
        DaiJiaFillInformationViewController* form = formOf(road.launch, road.source, fresh);
        ASSERT_NE(form, nullptr);
        const auto quote = form->quotationInfo();
        ASSERT_TRUE(quote->totalPrice().isPrice());
        EXPECT_EQ(form->lblTotalCost()->text(), quote->totalPrice().text());
        fillContact(form);
        VadedoOrderDetailsViewController* details = book(form);
        ASSERT_NE(details, nullptr);
        const VadedoOrderDetails* booked = BookedOrderCheck::loaded(details, kWaitMs);
        ASSERT_NE(booked, nullptr);
        EXPECT_EQ(booked->tpInt(), quote->totalPrice());
        BookedOrderCheck::expectAmountsAgree(
            standin.baseUrl(), details->sn(), quote->totalPrice(), Amount::fromYuan(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ChauffeurPriceRoadEndToEndTest,
    ::testing::Values(ChauffeurPriceRoad{"DailyConfirmed", &HomeViewController::launchDaijia, 3, true},
        ChauffeurPriceRoad{"DailyPlatform", &HomeViewController::launchDaijia, 4, true},
        ChauffeurPriceRoad{"PickUpDirect", &HomeViewController::launchJieji, 2, true},
        ChauffeurPriceRoad{"PickUpPlatform", &HomeViewController::launchJieji, 4, true},
        ChauffeurPriceRoad{"DropOffConfirmed", &HomeViewController::launchSongji, 3, true},
        ChauffeurPriceRoad{"DropOffPlatform", &HomeViewController::launchSongji, 4, true},
        ChauffeurPriceRoad{"WeddingPlatform", &HomeViewController::launchWedding, 4, false}),
    [](const ::testing::TestParamInfo<ChauffeurPriceRoad>& info) { return std::string(info.param.name); });

// On the direct daily form after "好，马上更新": a saved day re-checks the price the list showed,
// unchanged; once the stand-in has raised it, the next saved day shows the listed price struck
// through and the new one, and the order books the new one.
TEST_F(ChauffeurPriceEndToEndTest, ASavedDayTellsAPriceTheServiceChangedSinceTheList)
{
    DaiJiaFillInformationViewController* form = formOf(&HomeViewController::launchDaijia, 3, true);
    ASSERT_NE(form, nullptr);
    const auto quote = form->quotationInfo();
    StrokeView* day = dayOf(form, 1);
    ASSERT_NE(day, nullptr);

    ASSERT_TRUE(saveDay(day, 1));
    EXPECT_EQ(valueOf(entries(kChauffeurPriceRecheck).last(), "i"), quote->daijiaID());
    EXPECT_EQ(form->lblTotalCost()->text(), quote->totalPrice().text());
    EXPECT_TRUE(form->lblnewTotalCost()->isHidden());

    standin.config().setPriceRise(40);
    ASSERT_TRUE(saveDay(day, 2));
    const Amount risen = quote->totalPrice() + Amount::fromYuan(40);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !form->lblnewTotalCost()->isHidden(); }, kWaitMs));
    EXPECT_EQ(form->lblTotalCost()->text(), quote->totalPrice().text());
    EXPECT_EQ(form->lblnewTotalCost()->text(), risen.text());
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_price_risen_since_list"));

    fillContact(form);
    VadedoOrderDetailsViewController* details = book(form);
    ASSERT_NE(details, nullptr);
    BookedOrderCheck::expectAmountsAgree(standin.baseUrl(), details->sn(), risen, Amount::fromYuan(0));
}

// The wedding road from the home screen: a platform quote is booked, its details open, and
// "我的订单" lists it with the other kinds and opens it again.
TEST_F(ChauffeurPriceEndToEndTest, AWeddingCarIsBookedAndListedInMyOrders)
{
    DaiJiaFillInformationViewController* form = formOf(&HomeViewController::launchWedding, 4, false);
    ASSERT_NE(form, nullptr);
    const auto quote = form->quotationInfo();
    fillContact(form);
    VadedoOrderDetailsViewController* details = book(form);
    ASSERT_NE(details, nullptr);
    const QJsonObject order = theOrder(QStringLiteral("/Interface/Velmora/SaveDaijiaOrder.php"));
    EXPECT_EQ(valueOf(order, "ot"), QStringLiteral("8"));
    const QString sn = details->sn();
    EXPECT_TRUE(sn.startsWith(QStringLiteral("13158"))) << sn.toStdString();
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return details->aHeaderView() && details->aHeaderView()->lblOrderStatue()->text() == "待确认"; },
        kWaitMs));
    const VadedoOrderDetails* booked = BookedOrderCheck::loaded(details, kWaitMs);
    ASSERT_NE(booked, nullptr);
    EXPECT_EQ(booked->otpInt(), 8);
    EXPECT_EQ(booked->tpInt(), quote->totalPrice());
    EXPECT_EQ(booked->urnSrt(), QStringLiteral("张伟"));
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_wedding_booked_order"));

    // The lists' overseas side on the stand-in too.
    AppConfig::setOverride(QStringLiteral("host.overseasSecure"), standin.tlsBaseUrl());
    MyOrdersController* orders = MyOrdersSteps::openMyOrders(*app, kWaitMs);
    ASSERT_NE(orders, nullptr);
    ASSERT_GE(MyOrdersSteps::sectionOf(orders, sn), 0) << "not listed";
    MyOrdersCell* row = MyOrdersSteps::cellOf(orders, sn);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lblServiceType()->text(), QStringLiteral("婚庆用车"));
    EXPECT_EQ(row->lblOrderStatue()->text(), QStringLiteral("待确认"));
    TestSupport::savePicture(&app->window, QStringLiteral("chauffeur_wedding_in_my_orders"));
    EndToEndSteps::tapRow(orders->tableView(), IndexPath{MyOrdersSteps::sectionOf(orders, sn), 0});
    auto* again = waitForTop<VadedoOrderDetailsViewController>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->sn(), sn);
}
