#include "selfdrive_booking/models/SelfDriveOrderMatch.h"

#include "orders/models/DaijiaOrderListItem.h"
#include "selfdrive_search/models/OrderDetails.h"

SubmittedOrderLookup::DomesticMatch SelfDriveOrderMatch::forBooking(const OrderDetails* details)
{
    const auto quote = details ? details->quotationInfo() : nullptr;
    if (!quote)
        return [](const DaijiaOrderListItem&) { return false; };
    return [car = quote->carName(), rentDate = details->rentDate(), firm = quote->obtainSupplier()](
               const DaijiaOrderListItem& item) {
        return SubmittedOrderLookup::sameName(item.carName(), car)
            && SubmittedOrderLookup::sameMinute(item.rentDate(), rentDate)
            && SubmittedOrderLookup::sameName(item.companyName(), firm);
    };
}
