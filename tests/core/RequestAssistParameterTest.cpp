/*
 * Checks that the parameters common to requests come out in a fixed order, with the hash code
 * included even when empty.
 */
#include "core/foundation/DeviceExt.h"
#include "core/foundation/MVTSetting.h"
#include "core/model/RequestAssist.h"
#include "platform/system/BundleInfo.h"

#include <gtest/gtest.h>

TEST(RequestAssistParameterTest, CommonParametersInTheirOrder)
{
    // The settings are a process-wide singleton, so the old hash code is kept and put back at the
    // end.
    const QString before = MVTSetting::instance().currHashCode();
    MVTSetting::instance().setCurrHashCode(QStringLiteral(""));
    const QString expected
        = QStringLiteral("terminal_type=%1&imei=%2&hashcode=&app_type=%3")
              .arg(BundleInfo::stringForKey(QStringLiteral("MVTBundleTerminalType")),
                  DeviceExt::uniqueDeviceIdentifier(), BundleInfo::stringForKey(QStringLiteral("MVTBundleAppType")));
    EXPECT_EQ(RequestAssist::defaultURLParameter(), expected);
    // Without this, an empty app type on both sides would still compare equal above.
    EXPECT_FALSE(BundleInfo::stringForKey(QStringLiteral("MVTBundleAppType")).isEmpty());

    MVTSetting::instance().setCurrHashCode(QStringLiteral("h42"));
    EXPECT_TRUE(RequestAssist::defaultURLParameter().contains(QStringLiteral("&hashcode=h42&")));
    MVTSetting::instance().setCurrHashCode(before);
}
