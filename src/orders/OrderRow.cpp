/*
 * Turns one order of either kind into the texts and colours of the shared cell. The constructor
 * settles the kind and the row keeps its own copy in a variant. What both models offer under the
 * same name is read through std::visit, so a further kind would need those getters too, with
 * matching return types. What differs between them is chosen through domestic() and overseas().
 */
#include "orders/OrderRow.h"

#include "core/booking/MyOrdersCell.h"
#include "core/ui/AppPalette.h"

OrderRow::OrderRow(const DaijiaOrderListItem& item)
    : m_item(item)
{
}

OrderRow::OrderRow(const OrderWListItem& item)
    : m_item(item)
{
}

QString OrderRow::orderNo() const
{
    return std::visit([](const auto& item) { return item.orderNo(); }, m_item);
}

QString OrderRow::rentStoreName() const
{
    return std::visit([](const auto& item) { return item.rentStoreName(); }, m_item);
}

QString OrderRow::returnStoreName() const
{
    return std::visit([](const auto& item) { return item.returnStoreName(); }, m_item);
}

UILineBreakMode OrderRow::lineBreakMode() const
{
    return isDomestic() ? UILineBreakModeCharacterWrap : UILineBreakModeWordWrap;
}

void OrderRow::fillCell(MyOrdersCell* cell) const
{
    if (!cell)
        return;
    const UILineBreakMode mode = lineBreakMode();
    // The wrapping goes in before the store names below, and it is the same mode a height measured
    // for this row has to use.
    cell->lblRentStore()->setLineBreakMode(mode);
    cell->lblReturnStore()->setLineBreakMode(mode);
    std::visit(
        [cell](const auto& item) {
            // A reused cell must not keep the colour of the order it showed before.
            const QColor color = item.statueColor().value_or(AppPalette::darkText());
            cell->lblOrderCost()->setTextColor(color);
            cell->lblOrderStatue()->setTextColor(color);
        },
        m_item);
    // Overseas orders carry no service tag, and their firm under another name.
    const DaijiaOrderListItem* order = domestic();
    cell->setServiceType(order ? order->serviceType() : QString());
    cell->relocateCarName();
    // The variant has two kinds, so when domestic() is null overseas() is not, and it can be read
    // here without a check of its own.
    cell->setCarName(order ? order->carName() : overseas()->carName());
    cell->setSupplier(order ? order->companyName() : overseas()->supplier());
    std::visit(
        [cell](const auto& item) {
            cell->setRentDate(item.rentDate());
            cell->setRentStore(item.rentStoreName());
            cell->setReturnDate(item.returnDate());
            cell->setReturnStore(item.returnStoreName());
            cell->setOrderNo(item.orderNo());
            cell->setOrderDate(item.date());
            cell->setOrderCost(item.price());
            cell->setOrderStatue(item.statueString());
        },
        m_item);
}
