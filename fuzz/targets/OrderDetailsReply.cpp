// An order's details, as the push opener, the details screens and the reminder read them.
// fuzz-keys: success data text otp sn st ui prm n a ot ct c x y
// fuzz-seed: standin GET /orders/v121128/OrderDetails.php?sn=131105100001
// fuzz-seed: standin GET /orders/v121128/OrderDetails.php?sn=131106600002
// fuzz-seed: standin GET /orders/v121128/OrderDetails.php?sn=0
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "orders/models/VadedoOrderDetails.h"

namespace
{
const FuzzTarget target(__FILE__, [](const QByteArray& input) {
    VadedoOrderDetails model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "the details answer 0 on success, else 1");
    FuzzTarget::require(result == 0 || !model.failureText().isEmpty(), "a refusal always has words to show");
});
} // namespace
