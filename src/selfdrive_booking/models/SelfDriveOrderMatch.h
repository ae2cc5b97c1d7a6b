#pragma once

#include "orders/models/SubmissionIntent.h"

#include <memory>

class OrderDetails;
class ShopInfo;

// What a self-drive booking asks for, as the domestic order list can tell it: the car with its
// brand and the firm as the list words them, the times, the stores and the renter's telephone.
class SelfDriveOrderMatch
{
public:
    // What the booking of the quote holds, taken now: the form may change later. Without a
    // quote there is no intent, and nothing is sent.
    static SubmissionIntent intent(const QString& road, const OrderDetails* details,
        const std::shared_ptr<ShopInfo>& rentStore, const std::shared_ptr<ShopInfo>& returnStore,
        const QString& telephone);
};
