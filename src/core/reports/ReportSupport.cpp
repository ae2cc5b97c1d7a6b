#include "core/reports/ReportSupport.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/foundation/ValueText.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/base/BundleInfo.h"

bool ReportSupport::isCurrentAppType()
{
    static const QStringList current
        = {QStringLiteral("301"), QStringLiteral("302"), QStringLiteral("303"), QStringLiteral("304")};
    return current.contains(appType());
}

QString ReportSupport::appType()
{
    return BundleInfo::stringForKey(QStringLiteral("MVTBundleAppType"));
}

QString ReportSupport::appTypeOld()
{
    return BundleInfo::stringForKey(QStringLiteral("MVTBundleAppTypeOld"));
}

QString ReportSupport::versionNo()
{
    return BundleInfo::stringForKey(QStringLiteral("MVTBundleVersionNo"));
}

int ReportSupport::versionNumber()
{
    return StringExt::intValue(versionNo());
}

QString ReportSupport::shortVersion()
{
    return BundleInfo::stringForKey(QStringLiteral("CFBundleShortVersionString"));
}

QString ReportSupport::marketNumber()
{
    return ValueText::stringFromInt(
        StringExt::intValue(BundleInfo::stringForKey(QStringLiteral("MVTBundleMarketID"))) + 2000);
}

QString ReportSupport::urlString(const QString& service, const QString& path)
{
    return RequestAssist::appendString(RequestAssist::defaultURLParameter(), AppConfig::host(service) + path);
}
