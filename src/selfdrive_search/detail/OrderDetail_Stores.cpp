/*
 * Builds one row for each store, stacks it under the rows already there and grows the list to the
 * new row's bottom, so the height is current after each added row.
 */
#include "selfdrive_search/detail/OrderDetail_Stores.h"

#include "platform/ui/UIViewController.h"
#include "selfdrive_search/detail/OrderDetail_StoreItem.h"

OrderDetail_Stores::OrderDetail_Stores(UIViewController* target, QWidget* parent)
    : StackedView(parent)
    , m_target(target)
{
    resize(OrderDetail_StoreItem::kWidth, 0);
}

qreal OrderDetail_Stores::fixedWidth() const
{
    return OrderDetail_StoreItem::kWidth;
}

void OrderDetail_Stores::addStoreItemWithName(
    const QString& name, const QString& officeTime, const QString& address, StoreMapModel* model)
{
    OrderDetail_StoreItem* row = OrderDetail_StoreItem::instanceFromNib();
    // Without a row nobody takes the record, so it is deleted here; the caller has given it up
    // either way.
    if (!row) {
        delete model;
        return;
    }
    row->setTarget(m_target);
    row->setStoreMapModel(model);
    row->setStoreName(name);
    row->setOfficeTime(officeTime);
    // Comes before the stacking, because the list measures the row's bottom and the address
    // settles it.
    row->setStoreAddress(address);
    stackSubview(row);
    sizeToFitWidth(OrderDetail_StoreItem::kWidth);
}
