// A channel's answer to a price re-check (Top1 and Avis read it alike).
// fuzz-keys: success data text m p
// fuzz-seed: text {"success":true,"text":"价格已更新","data":{"m":true,"p":298.5}}
// fuzz-seed: text {"success":false,"text":"门店已关闭"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_booking/models/AvisCheckPrice.h"
#include "selfdrive_booking/models/Top1CheckPrice.h"

namespace
{
const FuzzTarget channelCheckPriceReplyTarget(__FILE__, [](const QByteArray& input) {
    Top1CheckPrice top1;
    const int result = top1.parseReply(input);
    FuzzTarget::require(result == (top1.success() ? 0 : 1), "a check answers 0 when read, else 1");
    FuzzTarget::require(
        top1.hasPrice() || top1.price() == Amount::fromFen(0), "no price on a new model without one in the reply");
    AvisCheckPrice avis;
    FuzzTarget::require(avis.parseReply(input) == result, "both channels read a check alike");
    FuzzTarget::require(avis.price() == top1.price(), "both channels read the price alike");
});
} // namespace
