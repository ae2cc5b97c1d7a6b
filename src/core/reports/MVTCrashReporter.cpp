/*
 * Sends the crash log's text to the server and deletes the file once the server confirms it.
 * intelligence() copies the log into the model, load() builds the request from that copy, and
 * parseReply() judges the answer.
 */
#include "core/reports/MVTCrashReporter.h"

#include "core/foundation/DeviceExt.h"
#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/reports/MVTCrashLogger.h"
#include "core/reports/ReportSupport.h"
#include "platform/base/BundleInfo.h"
#include "platform/system/DeviceInfo.h"

MVTCrashReporter::MVTCrashReporter(QObject* parent)
    : MVTModel(parent)
{
}

void MVTCrashReporter::intelligence()
{
    setLog(MVTCrashLogger::sharedInstance()->log());
    load();
}

void MVTCrashReporter::load()
{
    // Also covers a log that is too large or not UTF-8, since the logger returns a null string for
    // those.
    if (m_log.isEmpty())
        return;
    const QVariantMap fields = {
        {QStringLiteral("imei"), DeviceExt::uniqueDeviceIdentifier()},
        {QStringLiteral("st"), ReportSupport::appTypeOld()},
        {QStringLiteral("software_version"), ReportSupport::shortVersion()},
        {QStringLiteral("system_version"), DeviceInfo::systemVersion()},
        {QStringLiteral("market_id"), BundleInfo::stringForKey(QStringLiteral("MVTBundleMarketID"))},
        {QStringLiteral("log"), m_log},
    };
    addUrlStringPostParams(
        ReportSupport::urlString(QStringLiteral("interface"), QStringLiteral("/Interface/iOS/CrashLog.php")), fields);
    MVTModel::load();
}

int MVTCrashReporter::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    // Clearing waits for the confirmation, so a refused log can be sent again. It also makes the
    // logger's next report start with a new machine block.
    if (m_success)
        MVTCrashLogger::sharedInstance()->clear();
    else
        m_message = reply.text(QStringLiteral("message"));
    return m_success ? MVTResult::Success : MVTResult::Refused;
}
