// The version check's reply, read for both generations of app types: "301" and "302" read
// the short keys under "data", every other type the long keys under "info".
// fuzz-keys: success data info fu vc vn d notifyUrl forceUpdate versionCode versionName description
// fuzz-tokens: [LEK] true false null
// fuzz-seed: standin GET /stat/v130225/GetVersion.php?app_type=301
// fuzz-seed: standin GET /stat/v130225/GetVersion.php?app_type=303
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/reports/MVTGetVersionModel.h"
#include "platform/base/BundleInfo.h"

namespace
{
const FuzzTarget versionReplyTarget(__FILE__, [](const QByteArray& input) {
    for (const char* appType : {"301", "303"}) {
        BundleInfo::setOverrideForTesting(QStringLiteral("MVTBundleAppType"), QString::fromLatin1(appType));
        MVTGetVersionModel model;
        const int result = model.parseReply(input);
        FuzzTarget::require(result == 0 || result == -1, "the version check answers 0 or -1");
        FuzzTarget::require(result == 0 || !model.needUpdate(), "a failed check offers no update");
    }
    BundleInfo::clearOverridesForTesting();
});
} // namespace
