// Top1's answer whether a renter may use the first-rental discount.
// fuzz-keys: success data text m
// fuzz-seed: text {"success":true,"data":{"m":true}}
// fuzz-seed: text {"success":false,"text":"优惠无效"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_booking/models/Top1CheckFirstRent.h"

namespace
{
const FuzzTarget top1CheckFirstRentReplyTarget(__FILE__, [](const QByteArray& input) {
    Top1CheckFirstRent model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "a check answers 0 when read, else 1");
    FuzzTarget::require(!model.isFirstRent() || result == 0, "granted only by a read reply");
});
} // namespace
