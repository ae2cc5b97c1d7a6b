// The older interface's order list of this phone.
// fuzz-keys: success data text at sn st stn cn cpn ot rt ret rs res tp y sts r g b
// fuzz-seed: standin GET /orders/v120926/OrderList.php?imei=STANDIN-DEMO-DEVICE
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "orders/models/OrderList.h"

namespace
{
const FuzzTarget olderOrderListReplyTarget(__FILE__, [](const QByteArray& input) {
    OrderList list;
    const int result = list.parseReply(input);
    FuzzTarget::require(result == (list.success() ? 0 : 1), "the list answers 0 when accepted, else 1");
    FuzzTarget::require(result == 0 || list.count() == 0, "a refusal leaves no rows");
    FuzzTarget::require(list.message().isEmpty(), "the list never keeps a server text");
});
} // namespace
