// The overseas booking's reply.
// fuzz-keys: success data text
// fuzz-seed: text {"success":1,"data":"W131215001"}
// fuzz-seed: text {"success":0,"data":"信用卡已过期"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "overseas/models/OrderWSubmitter.h"

namespace
{
const FuzzTarget orderWSubmissionReplyTarget(__FILE__, [](const QByteArray& input) {
    OrderWSubmitter submitter(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, nullptr);
    const int result = submitter.parseReply(input);
    FuzzTarget::require(result == 0 || result == -1, "a booking answers 0 or -1");
    // A booking without its reference is the submission path's to look up.
    FuzzTarget::require(submitter.orderId().isEmpty() || result == 0, "a reference comes only with a booking");
    FuzzTarget::require(result == -1 || submitter.message().isEmpty(), "a booking comes without a text");
    FuzzTarget::require(!submitter.isOutcomeUnknown() || (result == -1 && submitter.message().isEmpty()),
        "an unknown outcome is neither booked nor refused in words");
});
} // namespace
