// The discounts a supplier grants on a quote: whole rows, the no-discount row first.
// fuzz-keys: success text data i o d
// fuzz-tokens: true false null [LEK] <br />
// fuzz-seed: text {"success":true,"data":[{"i":"31","o":"新客立减30元","d":"首次<br />预订"},{"i":7}]}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "chauffeur/models/DaiJiaGetSourceDiscountsModel.h"

namespace
{
const FuzzTarget sourceDiscountsReplyTarget(__FILE__, [](const QByteArray& input) {
    DaiJiaGetSourceDiscountsModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == 0 || result == 1, "the discounts answer 0 or 1");
    const QStringList rows = model.sourceDiscountsArray();
    FuzzTarget::require(rows.size() % 3 == 0, "every row has its three places");
    if (result == 0)
        FuzzTarget::require(rows.mid(0, 3) == QStringList({"0", "不选择优惠", "没有选中优惠"}), "no discount first");
    else
        FuzzTarget::require(rows.isEmpty(), "a refusal gives no rows");
});
} // namespace
