/*
 * Checks how the order forms hold their record and let the user choose stores. Forms are made
 * directly or through the router's entries, and must keep the same record object they were given.
 * The store test pushes a form, taps a row, reads the picker from the top of the navigation stack
 * and taps a cell, which returns to the form with the choice in the row. A quote without a pick-up
 * store must leave both rows out.
 */
#include "selfdrive_booking/OrderFormController.h"

#include "TestSupport.h"

#include "../selfdrive_search/OfflineMapScreenTest.h"
#include "../selfdrive_search/models/QuoteFixtures.h"
#include "core/booking/PiontMapCell.h"
#include "core/booking/StoreSelector.h"
#include "core/flow/FlowRouter.h"
#include "platform/base/AppConfig.h"
#include "selfdrive_booking/AvisOrderController.h"
#include "selfdrive_booking/SelfDriveBookingFlows.h"
#include "selfdrive_booking/Top1OrderController.h"
#include "selfdrive_booking/VelmoraOrderController.h"
#include "selfdrive_search/OrderFormEntry.h"
#include "selfdrive_search/PointMapViewController.h"
#include "selfdrive_search/models/OrderDetails.h"

#include <gtest/gtest.h>

namespace
{

// Builds a new quote with one pick-up store on each call, so a test may add stores to its record
// without changing another's.
std::shared_ptr<OrderDetails> record()
{
    auto quote = QuoteFixtures::quote(15, QStringLiteral("威摩拉租车平台"), 1);
    quote->setSupplier(QStringLiteral("小李租车"));
    quote->costInfo()->setTotal(Amount::fromFen(55650));
    return std::make_shared<OrderDetails>(QuoteFixtures::searchParam(), quote);
}

template <class Entry> void expectFormOnlyForARecord(const char* form, const std::shared_ptr<OrderDetails>& details)
{
    SCOPED_TRACE(form);
    std::unique_ptr<UIViewController> made(FlowRouter::shared().makeEntry(Entry{.orderDetails = details}));
    auto* screen = qobject_cast<OrderFormController*>(made.get());
    ASSERT_NE(screen, nullptr);
    // The cast above would also accept a subclass, so the class name pins the exact type the entry
    // makes.
    EXPECT_STREQ(screen->metaObject()->className(), form);
    EXPECT_EQ(screen->orderDetails(), details);
    EXPECT_EQ(FlowRouter::shared().makeEntry(Entry{}), nullptr);
}

// The shared form with its store rows only, as a channel's form builds them.
class StoreRowsForm : public OrderFormController
{
public:
    using OrderFormController::OrderFormController;

protected:
    void viewDidLoad() override
    {
        OrderFormController::viewDidLoad();
        fillInStoreRows();
    }
};

class OrderFormControllerTest : public OfflineMapScreenTest
{
protected:
    // The row's store as the user reads it.
    static QString shown(StoreSelector* row)
    {
        return row->addressType()->text() + row->titleLabel()->text() + row->detailLabel()->text();
    }
    // A tap on the row, then the picker it opened.
    PointMapViewController* pickerFrom(StoreSelector* row)
    {
        // The cast gives null when the tap opened nothing or another kind of screen, so the caller
        // checks the picker before using it.
        row->button()->sendActionsForControlEvents(UIControl::TouchUpInside);
        return qobject_cast<PointMapViewController*>(navigation->topViewController());
    }
};

} // namespace

TEST_F(OrderFormControllerTest, EachFormHoldsTheVeryRecordItWasMadeWith)
{
    const auto details = record();
    const QList<OrderFormController*> forms = {new OrderFormController(details), new VelmoraOrderController(details),
        new Top1OrderController(details), new AvisOrderController(details)};
    for (OrderFormController* form : forms) {
        SCOPED_TRACE(form->metaObject()->className());
        EXPECT_EQ(form->title(), QStringLiteral("填写订单"));
        EXPECT_EQ(form->orderDetails(), details);
    }
    // These forms were never pushed, so the test itself frees them. The loop uses EXPECT checks,
    // which do not leave the test early, so this line is reached even when one fails.
    qDeleteAll(forms);
}

TEST_F(OrderFormControllerTest, TheRouterMakesEachChannelsFormOnlyForARecord)
{
    // The router is shared, so it is cleared first to find only the entries registered here, and
    // again at the end so that later tests do not inherit them. A fatal check in the helper
    // returns from the helper only, so the last clear still runs.
    FlowRouter::shared().clear();
    SelfDriveBookingFlows::registerFlows(FlowRouter::shared());
    const auto details = record();
    expectFormOnlyForARecord<VelmoraOrderEntry>("VelmoraOrderController", details);
    expectFormOnlyForARecord<Top1OrderEntry>("Top1OrderController", details);
    expectFormOnlyForARecord<AvisOrderEntry>("AvisOrderController", details);
    FlowRouter::shared().clear();
}

TEST_F(OrderFormControllerTest, EachStoreRowOpensThePickerOverItsListAndShowsTheChoice)
{
    // Without its own return list the quote returns the car where it was taken.
    auto details = record();
    OrderFormController* form = new StoreRowsForm(details);
    navigation->pushViewController(form, false);
    const auto rent = details->quotationInfo()->rentShops();
    ASSERT_NE(form->rentStoreView(), nullptr);
    EXPECT_EQ(form->returnStoreArray(), rent);
    EXPECT_EQ(shown(form->rentStoreView()), QStringLiteral("取威摩拉租车平台店1上海市黄浦区人民路101号"));
    EXPECT_EQ(shown(form->returnStoreView()), QStringLiteral("还威摩拉租车平台店1上海市黄浦区人民路101号"));

    // With one, the return row offers that list; each row its own picker.
    details = record();
    const auto own = QuoteFixtures::shop(QStringLiteral("201"), QStringLiteral("虹桥机场店"));
    details->quotationInfo()->addReturnShop(own);
    // A second pick-up store makes the last store differ from the first, so tapping the last cell
    // must really change the row. The stores go in before the push, because the rows are filled in
    // when the view loads.
    details->quotationInfo()->addRentShop(QuoteFixtures::shop(QStringLiteral("102"), QStringLiteral("人民广场店")));
    form = new StoreRowsForm(details);
    navigation->pushViewController(form, false);
    EXPECT_EQ(form->returnStore(), own);
    TestSupport::savePicture(&window, QStringLiteral("OrderFormController_stores"));
    const struct {
        StoreSelector* row;
        // The picker opened from the pick-up row carries true here, the one from the return row
        // false.
        bool isRet;
        QList<std::shared_ptr<ShopInfo>> stores;
    } cases[] = {
        {form->rentStoreView(), true, details->quotationInfo()->rentShops()}, {form->returnStoreView(), false, {own}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isRet);
        PointMapViewController* picker = pickerFrom(c.row);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->target(), form);
        EXPECT_EQ(picker->isRet(), c.isRet);
        EXPECT_EQ(picker->allCoordinateArr(), c.stores);
        EXPECT_EQ(picker->storeLatitude(), c.stores.first()->latitude());
        EXPECT_EQ(picker->storeLongitude(), c.stores.first()->longitude());
        // The last row is 1 for the two pick-up stores and 0 for the single return store.
        auto* last = dynamic_cast<PiontMapCell*>(
            picker->tableView()->cellForRowAtIndexPath(IndexPath{0, static_cast<int>(c.stores.size()) - 1}));
        ASSERT_NE(last, nullptr);
        last->seleBtn()->sendActionsForControlEvents(UIControl::TouchUpInside);
        EXPECT_EQ(navigation->topViewController(), form);
        EXPECT_EQ(c.row->titleLabel()->text(), c.stores.last()->name());
        EXPECT_EQ(c.row->detailLabel()->text(), c.stores.last()->address());
    }
    // Read after both picks, so this also shows that choosing in the return row leaves the earlier
    // pick-up choice standing.
    EXPECT_EQ(form->rentStore(), details->quotationInfo()->rentShops().last());
    EXPECT_EQ(form->returnStore(), own);
}

TEST_F(OrderFormControllerTest, AQuoteWithoutAPickUpStoreHasNoStoreRows)
{
    auto quote = QuoteFixtures::quote(12, QStringLiteral("一嗨租车"), 0);
    auto* form = new Top1OrderController(std::make_shared<OrderDetails>(QuoteFixtures::searchParam(), quote));
    navigation->pushViewController(form, false);
    EXPECT_EQ(form->rentStoreView(), nullptr);
    EXPECT_EQ(form->returnStoreView(), nullptr);
}
