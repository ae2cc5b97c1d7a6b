// The installation report's reply, for a current and an older app type (whose reply may
// carry the hash code every later request sends).
// fuzz-keys: success hashcode message
// fuzz-seed: standin GET /Interface/iOS/Installation.php?imei=0123456789abcdef
// fuzz-seed: standin POST /stat/v130225/Stat.php param={"IMEI":"1"}
// fuzz-seed: tests

#include "FuzzTarget.h"

#include "core/foundation/MVTSetting.h"
#include "core/reports/MVTInstallation.h"
#include "platform/base/BundleInfo.h"

namespace
{
const FuzzTarget installationReplyTarget(__FILE__, [](const QByteArray& input) {
    for (const char* appType : {"301", "201"}) {
        BundleInfo::setOverrideForTesting(QStringLiteral("MVTBundleAppType"), QString::fromLatin1(appType));
        MVTInstallation model;
        const int result = model.parseReply(input);
        FuzzTarget::require(result == 0 || result == -1, "the installation report answers 0 or -1");
    }
    BundleInfo::clearOverridesForTesting();
    MVTSetting::instance().setCurrHashCode(QString());
});
} // namespace
