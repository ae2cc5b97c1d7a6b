// The overseas order list, of this phone or of a look-up.
// fuzz-keys: success data text sn st at cn con rt ret rs res tp site stn sts r g b
// fuzz-seed: standin GET /mobile/order_list.php?mobile_imei=FUZZ
// fuzz-seed: standin GET /mobile/order_list.php?query=13912345678
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "orders/models/OrderWList.h"

namespace
{
const FuzzTarget orderWListReplyTarget(__FILE__, [](const QByteArray& input) {
    OrderWList list;
    const int result = list.parseReply(input);
    FuzzTarget::require(result == (list.success() ? 0 : 1), "the list answers 0 when accepted, else 1");
    FuzzTarget::require(result == 0 || list.count() == 0, "a refusal leaves no rows");
    for (const OrderWListItem& item : list.orders())
        FuzzTarget::require(!item.obtainStatueString().isEmpty(), "every status has its words");
});
} // namespace
