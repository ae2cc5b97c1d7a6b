// The orders service's answer to a cancellation.
// fuzz-keys: success data text st sn
// fuzz-seed: text {"success":true,"data":{"sn":"131105100001","st":"已取消"}}
// fuzz-seed: text {"success":false,"text":"无权取消此订单"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "orders/models/Top1OrderCancelModel.h"

namespace
{
const FuzzTarget orderCancelReplyTarget(__FILE__, [](const QByteArray& input) {
    Top1OrderCancelModel model;
    const int result = model.parseReply(input);
    // A reply that is not the service's words leaves the cancellation's outcome open.
    FuzzTarget::require(result
            == (model.success()                ? 0
                    : model.isOutcomeUnknown() ? -1
                                               : 1),
        "a cancellation answers 0 when accepted, -1 when its outcome is unknown, else 1");
    FuzzTarget::require(!model.success() || model.message().isEmpty(), "an accepted cancellation has no refusal");
});
} // namespace
