#pragma once

#include "orders/models/SubmittedOrderLookup.h"

class OrderDetails;

// Which row of the domestic order list is the booking of a self-drive quote whose answer was
// lost: the same car, picked up in the same minute, from the same firm. The list words the car
// with its brand and the firm as the supplier, so names are compared loosely.
class SelfDriveOrderMatch
{
public:
    // What the booking of the quote holds, taken now: the form may change later. Without a
    // quote nothing tells this booking from another, so nothing matches.
    static SubmittedOrderLookup::DomesticMatch forBooking(const OrderDetails* details);
};
