// A channel's answer to an order (Top1 and Avis read it alike).
// fuzz-keys: success data text sn m p
// fuzz-seed: text {"success":true,"data":{"sn":"131105100001"}}
// fuzz-seed: text {"success":false,"text":"报价已更新","data":{"m":false,"p":388}}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "selfdrive_booking/models/AvisSubmitter.h"
#include "selfdrive_booking/models/Top1Submitter.h"

namespace
{
const FuzzTarget channelSubmissionReplyTarget(__FILE__, [](const QByteArray& input) {
    Top1Submitter top1;
    const int result = top1.parseReply(input);
    FuzzTarget::require(
        result == 0 || result == 1 || result == 2 || result == -1, "booked, refused, a new price or not known");
    FuzzTarget::require((result == -1) == top1.isOutcomeUnknown(), "only an unreadable answer leaves it unknown");
    // A booking without its number is the submission path's to look up.
    FuzzTarget::require(top1.orderNo().isEmpty() || result == 0, "a number comes only with a booking");
    FuzzTarget::require(result != 2 || top1.price() != Amount::fromFen(0), "a new price is never 0");
    AvisSubmitter avis;
    FuzzTarget::require(avis.parseReply(input) == result, "both channels read an order alike");
});
} // namespace
