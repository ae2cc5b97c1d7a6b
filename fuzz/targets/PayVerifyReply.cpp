// The pay service's verification of a payment app's return, read as text.
// fuzz-keys: success code order_sn order_channel text
// fuzz-seed: text {"success":true,"code":9000,"order_sn":"131105100001","order_channel":"www"}
// fuzz-seed: text {"success":false,"code":"4000","text":"支付结果验证失败"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/model/MVTResult.h"
#include "orders/models/MVTSignVerify.h"

namespace
{
const FuzzTarget payVerifyReplyTarget(__FILE__, [](const QByteArray& input) {
    MVTSignVerify model;
    model.setResultCode(MVTResult::Success);
    model.parse(QString::fromUtf8(input));
    FuzzTarget::require(model.success() || (model.orderNO().isEmpty() && model.orderChannel().isEmpty()),
        "only a verified return names its order");
});
} // namespace
