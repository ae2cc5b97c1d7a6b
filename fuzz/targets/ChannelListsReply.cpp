// The channels' service and discount lists, line breaks inside their texts.
// fuzz-keys: success data text id n i p d st et t o u intr pd ir
// fuzz-seed: text {"success":true,"data":[{"id":"7","n":"GPS","i":"一\n二","p":30,"d":1}]}
// fuzz-seed: text {"success":true,"data":[{"i":"1","n":"保险","intr":"已含","p":50,"pd":1,"ir":1,"t":"check"}]}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_booking/models/AvisVASList.h"
#include "selfdrive_booking/models/Top1DiscountList.h"
#include "selfdrive_booking/models/Top1VASList.h"

namespace
{
const FuzzTarget channelListsReplyTarget(__FILE__, [](const QByteArray& input) {
    Top1VASList vases;
    const int result = vases.parseReply(input);
    FuzzTarget::require(result == (vases.success() ? 0 : 1), "a list answers 0 when read, else 1");
    FuzzTarget::require(result == 0 || vases.count() == 0, "a refusal lists nothing");
    for (int i = 0; i < vases.count(); ++i)
        FuzzTarget::require(vases.obtainVASAtIndex(i) != nullptr, "every listed service is there");
    Top1DiscountList discounts;
    FuzzTarget::require(discounts.parseReply(input) == result, "both lists read a reply alike");
    FuzzTarget::require(discounts.count() == vases.count(), "both lists take the same entries");
    AvisVASList avis;
    FuzzTarget::require(avis.parseReply(input) == result, "the Avis list reads a reply alike");
    FuzzTarget::require(avis.count() == vases.count(), "the Avis list takes the same entries");
});
} // namespace
