// The booking platform's answer to a price check.
// fuzz-keys: success data text m p
// fuzz-seed: text {"success":true,"data":{"m":false,"p":328.5}}
// fuzz-seed: text {"success":false,"text":"报价已失效"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_booking/models/VelmoraCheckPrice.h"

namespace
{
const FuzzTarget velmoraCheckPriceReplyTarget(__FILE__, [](const QByteArray& input) {
    VelmoraCheckPrice model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "a check answers 0 when read, else 1");
    const std::optional<Amount> price = model.responsePrice();
    FuzzTarget::require(!price || !price->isReadable() || (*price->fen() >= 0 && *price->fen() <= Amount::kLargestFen),
        "a price read is one a rental can cost");
});
} // namespace
