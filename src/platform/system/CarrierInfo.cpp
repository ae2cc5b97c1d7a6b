/*
 * Asks the settings anew at each call and keeps no copy.
 */
#include "platform/system/CarrierInfo.h"

#include "platform/base/AppConfig.h"

QString CarrierInfo::carrierName()
{
    return AppConfig::value(QStringLiteral("device.carrier"), QString());
}
