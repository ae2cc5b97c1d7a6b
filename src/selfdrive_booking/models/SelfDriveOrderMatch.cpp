#include "selfdrive_booking/models/SelfDriveOrderMatch.h"

#include "orders/models/DaijiaOrderListItem.h"
#include "selfdrive_search/models/OrderDetails.h"

SubmittedOrderLookup::DomesticMatch SelfDriveOrderMatch::forBooking(const OrderDetails* details)
{
    const auto quote = details ? details->quotationInfo() : nullptr;
    if (!quote)
        return [](const DaijiaOrderListItem&) { return false; };
    // The list names the car by brand and model ("大众 速腾"), the quote by model, engine and
    // gears ("速腾 1.6L 自动"): with the brand in front, one holds the other.
    return [car = quote->brandName() + quote->carName(), rentDate = details->rentDate(),
               firm = quote->obtainSupplier()](const DaijiaOrderListItem& item) {
        return SubmittedOrderLookup::sameName(item.carName(), car)
            && SubmittedOrderLookup::sameMinute(item.rentDate(), rentDate)
            && SubmittedOrderLookup::sameName(item.companyName(), firm);
    };
}
