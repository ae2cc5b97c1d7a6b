// The overseas web service's answer to a telephone check of an order.
// fuzz-keys: success data text site sn
// fuzz-seed: standin GET /mobile/order_phone_check.php?reference_no=W131105001&phone=13912345678
// fuzz-seed: standin GET /mobile/order_phone_check.php?reference_no=W131105001&phone=1
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "orders/models/VerificationModel.h"

namespace
{
const FuzzTarget verificationReplyTarget(__FILE__, [](const QByteArray& input) {
    VerificationModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "the check answers 0 when accepted, else 1");
    FuzzTarget::require(result == 1 || model.message().isEmpty(), "an accepted check has no refusal");
    FuzzTarget::require(result == 0 || model.site().isEmpty(), "a refusal names no site");
});
} // namespace
