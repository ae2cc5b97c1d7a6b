// The reply to a piece of feedback, from the statistics service (current app types) and from
// the interface service (older ones).
// fuzz-keys: success message
// fuzz-seed: standin POST /stat/v130225/Stat.php param={"IMEI":"1","AddFeedback":{"d":"好","e":"","p":""}}
// fuzz-seed: standin POST /Interface/iOS/Feedback.php imei=1&view=%25E5%25A5%25BD
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "account/models/MessageSubmitter.h"
#include "platform/base/BundleInfo.h"

namespace
{
const FuzzTarget feedbackSubmitReplyTarget(__FILE__, [](const QByteArray& input) {
    for (const char* appType : {"301", "104"}) {
        BundleInfo::setOverrideForTesting(QStringLiteral("MVTBundleAppType"), QString::fromLatin1(appType));
        MessageSubmitter model;
        const int result = model.parseReply(input);
        FuzzTarget::require(result == 0 || result == -1, "the submission answers 0 or -1");
        FuzzTarget::require((result == 0) == model.success(), "0 exactly when the service took the feedback");
        model.respondMsg().size();
    }
    BundleInfo::clearOverridesForTesting();
});
} // namespace
