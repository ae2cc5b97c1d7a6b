// The older interface's details of one order.
// fuzz-keys: success data text tp sn inf rt ret rs res n add rc rec bn car dc s lds com day tsc tlm oc orc f c g
// fuzz-keys: cn pn ptm mo ml rm st is_vlm dpn dtm vas p pt
// fuzz-seed: standin GET /orders/v120926/OrderDetails.php?sn=131105100001
// fuzz-seed: standin GET /orders/v120926/OrderDetails.php?sn=0
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "orders/models/Top1OrderDetails.h"

namespace
{
const FuzzTarget top1OrderDetailsReplyTarget(__FILE__, [](const QByteArray& input) {
    Top1OrderDetails model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "the details answer 0 when accepted, else 1");
    FuzzTarget::require(model.vas().isEmpty() || model.vasAry().isEmpty(), "services come as one kind only");
    if (result == 0 && !model.data().isEmpty()) {
        FuzzTarget::require(model.stall() == QStringLiteral("自动档") || model.stall() == QStringLiteral("手动档"),
            "the gearbox is one of its two words");
        FuzzTarget::require(model.gender() == QStringLiteral("女士") || model.gender() == QStringLiteral("先生"),
            "the title is one of its two words");
        FuzzTarget::require(!model.pt().isEmpty(), "the paper always has a name");
    }
});
} // namespace
