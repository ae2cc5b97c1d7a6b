#include "HomeWindow.h"
#include "TestSupport.h"
#include "TextOnScreen.h"

#include "chauffeur/views/DaiJiaPriceCell.h"
#include "core/booking/MyOrdersCell.h"
#include "core/forms/OrderFormItem2.h"
#include "core/forms/PayItem.h"
#include "core/foundation/Amount.h"
#include "orders/OrderStepView_header.h"
#include "overseas/CarOverview.h"
#include "overseas/OrderWStepView4_header.h"
#include "overseas/SearchListCellW.h"
#include "overseas/models/CarInfoWModel.h"
#include "platform/ui/ViewExt.h"
#include "selfdrive_search/PriceCell.h"
#include "selfdrive_search/SearchListCell.h"
#include "selfdrive_search/models/CostInfo.h"
#include "selfdrive_search/models/SelfDriveQuotationInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// An overseas car whose every price is the amount: paid in part ("ct") or in full ("ha").
CarInfoWModel amountsCarOf(const Amount& amount, bool deposit)
{
    const QString figure = amount.figure();
    CarInfoWModel car;
    car.parseFromDict({{QStringLiteral("site"), deposit ? QStringLiteral("ct") : QStringLiteral("ha")},
        {QStringLiteral("payment_type"), deposit ? QStringLiteral("partpaid") : QStringLiteral("fullpaid")},
        {QStringLiteral("car_name"), QStringLiteral("Ford Focus")}, {QStringLiteral("days"), 3},
        {QStringLiteral("base_price_rmb"), figure}, {QStringLiteral("base_price"), figure},
        {QStringLiteral("unit_price_rmb"), figure}, {QStringLiteral("deposit_rmb"), figure},
        {QStringLiteral("arrival_pay_rmb"), figure}});
    return car;
}

// A view that shows an amount, built as its screen builds it and given the amount through the
// setters its screen calls.
struct AmountView {
    const char* name;
    std::function<QWidget*(const Amount&)> make;
    // How the view writes the amount, where not to the fen.
    std::function<QString(const Amount&)> written = [](const Amount& amount) { return amount.figure(); };
};

const AmountView kAmountViews[] = {
    {"my_orders_cell",
        [](const Amount& amount) {
            MyOrdersCell* cell = MyOrdersCell::loadFromNib();
            cell->setOrderCost(amount);
            return cell;
        }},
    {"order_header",
        [](const Amount& amount) {
            OrderStepView_header* header = OrderStepView_header::loadFromNib();
            header->setOrderCostRmb(amount);
            return header;
        }},
    {"overseas_order_header",
        [](const Amount& amount) {
            OrderWStepView4_header* header = OrderWStepView4_header::loadFromNib();
            header->setOrderCostRmb(amount);
            header->setOrderIsDeposit(amount.figure(), amount.figure());
            return header;
        }},
    {"overseas_car_paid_in_full",
        [](const Amount& amount) {
            CarOverview* car = CarOverview::loadFromNib();
            car->setModel(amountsCarOf(amount, false), QString());
            return car;
        }},
    {"overseas_car_paid_in_part",
        [](const Amount& amount) {
            CarOverview* car = CarOverview::loadFromNib();
            car->setModel(amountsCarOf(amount, true), QString());
            return car;
        }},
    {"overseas_list_cell",
        [](const Amount& amount) {
            SearchListCellW* cell = SearchListCellW::loadFromNib();
            cell->setCellModel(std::make_shared<CarInfoWModel>(amountsCarOf(amount, true)));
            return cell;
        }},
    {"quote_price_cell",
        [](const Amount& amount) {
            PriceCell* cell = PriceCell::loadFromNib();
            cell->setCostOfCar(amount);
            cell->setCostOfInsurance(amount);
            cell->setCostOfFee(amount);
            cell->setPreAccredit(amount);
            cell->setTotalPrice(amount);
            return cell;
        }},
    {"quote_list_cell",
        [](const Amount& amount) {
            auto quote = std::make_shared<SelfDriveQuotationInfo>();
            quote->setCarName(QStringLiteral("朗逸 1.6L 自动"));
            quote->setCostInfo(std::make_shared<CostInfo>());
            quote->costInfo()->setTotal(amount);
            SearchListCell* cell = SearchListCell::build(SearchListCell::identifier(), 320);
            cell->setCellModel(quote, 1);
            return cell;
        },
        [](const Amount& amount) { return amount.text(QStringLiteral("¥ "), Amount::Places::Yuan); }},
    {"chauffeur_price_cell",
        [](const Amount& amount) {
            DaiJiaPriceCell* cell = DaiJiaPriceCell::build();
            cell->setTotalPrice(amount);
            return cell;
        }},
    {"extra_row",
        [](const Amount& amount) {
            PayItem* item = PayItem::loadFromNib();
            item->setCurrency(QStringLiteral("￥"));
            item->setPrice(amount);
            return item;
        }},
    {"order_page_row",
        [](const Amount& amount) {
            OrderFormItem2* item = OrderFormItem2::loadFromNib();
            item->setPrice(amount, QStringLiteral("￥"));
            return item;
        }},
};

} // namespace

// The largest amount a rental can cost to the fen, a six-figure one and the smallest: every label
// of the order and quote screens that shows one reads it whole, as the run command shows the
// screen (this process on its display: standin_tests_xvnc and standin_tests_qt; elsewhere the
// window's picture), in a smaller size where it is wider than its label.
TEST(AmountLabelsTest, OnScreenEveryAmountShowsWholeInItsLabel)
{
    TextOnScreen screenText;
    ASSERT_TRUE(screenText.isReady()) << "a viewer reaches the run command's display";
    HomeWindow app;
    QWidget* home = app.home->view();
    for (const qint64 fen : {999999999LL, 12345678LL, 1LL}) {
        const Amount amount = Amount::fromFen(fen);
        for (const AmountView& view : kAmountViews) {
            const QString name = QStringLiteral("%1_%2").arg(QLatin1String(view.name)).arg(fen);
            SCOPED_TRACE(name.toStdString());
            // Over the home screen, on a white page as its screen has it.
            auto* page = new QWidget(home);
            page->setGeometry(home->rect());
            ViewExt::setBackgroundColor(page, Qt::white);
            QWidget* shown = view.make(amount);
            shown->setParent(page);
            shown->move(0, 0);
            page->show();
            shown->show();
            EXPECT_GT(screenText.expectEveryWhole(shown, view.written(amount), name), 0) << "the view shows the amount";
            if (fen == 999999999LL)
                TestSupport::savePicture(&app.window, QStringLiteral("amount_whole_") + QLatin1String(view.name));
            delete page;
        }
    }
}
