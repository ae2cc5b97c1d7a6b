// The chauffeur service's price re-check of an itinerary.
// fuzz-keys: success text result op np
// fuzz-tokens: true false null
// fuzz-seed: text {"success":true,"result":{"op":1280,"np":"1480"}}
// fuzz-seed: text {"success":false,"text":"行程有误"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "chauffeur/models/ZhiDailyOrderValidate.h"

namespace
{
const FuzzTarget daijiaRecheckReplyTarget(__FILE__, [](const QByteArray& input) {
    ZhiDailyOrderValidate model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "checked or refused");
    FuzzTarget::require((result == 0) == model.success(), "success only for a checked price");
    FuzzTarget::require(result == 0 || (model.oPice().isNull() && model.nPice().isNull()), "a refusal has no prices");
});
} // namespace
