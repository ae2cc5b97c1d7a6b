// An activity's rules page, whose texts come with raw line breaks inside the JSON strings.
// fuzz-keys: success data title text
// fuzz-tokens: [LEK] \r\n
// fuzz-seed: standin GET /Interface/GetDiscount.php?id=1
// fuzz-seed: standin GET /Interface/GetDiscount.php?id=2
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/promotion/models/PromotionRulesModel.h"

namespace
{
const FuzzTarget promotionRulesReplyTarget(__FILE__, [](const QByteArray& input) {
    PromotionRulesModel model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "the rules answer 0 on success, else 1");
});
} // namespace
