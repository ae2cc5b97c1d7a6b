// The pay service's signing reply, read as text by the signing request.
// fuzz-keys: success data text
// fuzz-seed: standin GET /go.php?order_sn=131105100001&channel=www&pay_id=6&mode=1
// fuzz-seed: standin GET /go.php?order_sn=131106600002&channel=www&pay_id=6&mode=1
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/model/MVTResult.h"
#include "orders/models/MVTSignGet.h"

namespace
{
const FuzzTarget paySignReplyTarget(__FILE__, [](const QByteArray& input) {
    MVTSignGet model;
    model.setResultCode(MVTResult::Success);
    model.parse(QString::fromUtf8(input));
    FuzzTarget::require(model.success() || model.data().isEmpty(), "only a signed order has a signed string");
    FuzzTarget::require(!model.success() || model.text().isEmpty(), "a signed order carries no refusal");
});
} // namespace
