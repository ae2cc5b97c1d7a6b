// The booking platform's answer to an order.
// fuzz-keys: success data text sn m p
// fuzz-seed: text {"success":true,"data":{"sn":"131105100001"}}
// fuzz-seed: text {"success":false,"data":{"m":false,"p":300}}
// fuzz-seed: text {"success":false,"text":"库存不足"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_booking/models/VelmoraSubmitter.h"

namespace
{
const FuzzTarget velmoraSubmissionReplyTarget(__FILE__, [](const QByteArray& input) {
    VelmoraSubmitter model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1 || result == VelmoraSubmitter::kPriceChanged, "three outcomes");
    FuzzTarget::require((result == 0) == model.success(), "success only for a booked order");
    // A booking without its number is the submission path's to look up.
    FuzzTarget::require(model.orderNo().isEmpty() || result == 0, "a number comes only with a booking");
    FuzzTarget::require(result != 0 || !model.isOutcomeUnknown(), "a booking is the platform's word");
    FuzzTarget::require(result != VelmoraSubmitter::kPriceChanged || model.message().isNull(),
        "a refusal with a text is no price change");
});
} // namespace
