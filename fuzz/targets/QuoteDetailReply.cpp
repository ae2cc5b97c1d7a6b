// A quote's detail, read into the quote the booking forms take over; its texts come with
// raw line breaks inside the JSON strings.
// fuzz-keys: success data message lds cpp id vas d din dl dr ld ldt name oc p price rss sm ss x y csi ci bi di my tl s introduce
// fuzz-tokens: [LEK] \r\n true false null
// fuzz-seed: standin GET /Interface/SelfDriveDetail.php?SelfDriveId=0&rci=010&reci=010&rt=2027-01-10%2010:00&ret=2027-01-12%2010:00
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_search/models/OrderDetails.h"

namespace
{
const FuzzTarget quoteDetailReplyTarget(__FILE__, [](const QByteArray& input) {
    OrderDetails model;
    const int result = model.parseReply(input);
    FuzzTarget::require(result == (model.success() ? 0 : 1), "the detail answers 0 on success, else 1");
    FuzzTarget::require(result == 0 || !model.message().isEmpty(), "a refusal always has words to show");
    // What the detail screen and the order forms read.
    for (int index = -1; index <= model.priceDetailsCount(); ++index) {
        model.dateAtPriceDetailsIndex(index);
        model.rentPriceAtPriceDetailsIndex(index);
        model.rentTypeAtPriceDetailsIndex(index);
    }
    for (int index = -1; index <= model.extraServicesCount(); ++index)
        model.idAtServicesIndex(index);
});
} // namespace
