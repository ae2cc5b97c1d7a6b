#pragma once

#include <memory>

class OrderDetails;

// The booking form of an online channel, which the self-drive booking registers and a quote's
// detail opens. The form shares the detail record with the detail screen, so the record
// outlives that screen while the form is open; without a record no form is made.
template <const char* Name> struct OrderFormEntry {
    static constexpr const char* kName = Name;
    std::shared_ptr<OrderDetails> orderDetails;
};

inline constexpr char kVelmoraOrderForm[] = "VelmoraOrderController";
inline constexpr char kTop1OrderForm[] = "Top1OrderController";
inline constexpr char kAvisOrderForm[] = "AvisOrderController";

using VelmoraOrderEntry = OrderFormEntry<kVelmoraOrderForm>;
using Top1OrderEntry = OrderFormEntry<kTop1OrderForm>;
using AvisOrderEntry = OrderFormEntry<kAvisOrderForm>;
