#include "selfdrive_booking/models/SelfDriveOrderMatch.h"

#include "selfdrive_search/models/OrderDetails.h"
#include "selfdrive_search/models/ShopInfo.h"

SubmissionIntent SelfDriveOrderMatch::intent(const QString& road, const OrderDetails* details,
    const std::shared_ptr<ShopInfo>& rentStore, const std::shared_ptr<ShopInfo>& returnStore, const QString& telephone)
{
    const auto quote = details ? details->quotationInfo() : nullptr;
    if (!quote)
        return SubmissionIntent();
    SubmissionIntent intent;
    intent.road = road;
    // The list names the car by brand and model ("大众 速腾"), the quote by model, engine and
    // gears ("速腾 1.6L 自动"): with the brand in front, one holds the other.
    intent.car = quote->brandName() + quote->carName();
    // Two cars of one model and engine differ in their gearbox alone, which only the order's
    // details name.
    intent.gearbox = quote->grear();
    intent.firm = quote->obtainSupplier();
    intent.rentTime = details->rentDate();
    intent.returnTime = details->returnDate();
    intent.rentPlace = rentStore ? rentStore->name() : QString();
    intent.returnPlace = returnStore ? returnStore->name() : QString();
    intent.contact = telephone.trimmed();
    return intent;
}
