// The booking platform's answer to a chauffeur order.
// fuzz-keys: success data text i
// fuzz-tokens: true false null
// fuzz-seed: text {"success":true,"data":{"i":"131107600010"}}
// fuzz-seed: text {"success":false,"text":"缺少参数"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "chauffeur/models/DailyVelmoraOrderSubmitModel.h"

namespace
{
const FuzzTarget daijiaPlatformOrderReplyTarget(__FILE__, [](const QByteArray& input) {
    DailyVelmoraOrderSubmitModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "booked or refused");
    FuzzTarget::require((result == 0) == model.success(), "success only for a booked order");
    // A booking without its number is the submission path's to look up.
    FuzzTarget::require(model.sn().isEmpty() || result == 0, "a number comes only with a booking");
    FuzzTarget::require(result != 0 || !model.isOutcomeUnknown(), "a booked order is known");
});
} // namespace
