/*
 * Supplies the values and encodings that the reports have in common. The app type, versions and
 * market id are read from the bundle's information on each call, and the address and body helpers
 * put requests together from them. No state is kept apart from the fixed list of current app
 * types.
 */
#include "core/reports/ReportSupport.h"

#include "core/foundation/DeviceExt.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/MVTSetting.h"
#include "core/foundation/StringExt.h"
#include "core/foundation/ValueText.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"
#include "platform/base/BundleInfo.h"
#include "platform/system/DeviceInfo.h"

#include <QJsonDocument>

bool ReportSupport::isCurrentAppType()
{
    // Compared as whole strings, so "0301" would count as an older type.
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

// The sum is made on integers and turned back into text: a market id of "5" gives "2005".
QString ReportSupport::marketNumber()
{
    return ValueText::stringFromInt(
        StringExt::intValue(BundleInfo::stringForKey(QStringLiteral("MVTBundleMarketID"))) + 2000);
}

QString ReportSupport::urlString(const QString& service, const QString& path)
{
    // Host and path are joined as they stand, so the path brings its own leading slash.
    return RequestAssist::appendString(RequestAssist::defaultURLParameter(), AppConfig::host(service) + path);
}

QVariantMap ReportSupport::registration()
{
    // "app_ver" carries the build number here, while the usage and update reports send
    // shortVersion() under the same name.
    QVariantMap regist = {
        {QStringLiteral("n_market_id"), marketNumber()},
        {QStringLiteral("app_ver"), versionNo()},
        {QStringLiteral("m"), DeviceExt::machine()},
        {QStringLiteral("s"), DeviceInfo::systemVersion()},
        {QStringLiteral("r"), DeviceExt::resolutionString()},
    };
    const QString token = MVTSetting::instance().currDeviceToken();
    if (!token.isEmpty())
        regist.insert(QStringLiteral("t"), token);
    return regist;
}

QString ReportSupport::statisticsBody(const QVariantMap& message)
{
    // The server decodes form values, so the JSON text goes encoded like any form value.
    const QByteArray json = QJsonDocument::fromVariant(message).toJson(QJsonDocument::Compact);
    // Unencoded, an ampersand inside the JSON would end the field early.
    return QStringLiteral("param=") + StringExt::encodeString(QString::fromUtf8(json));
}
