/*
 * Reports the device, connection, position and app numbers in the query of one request. usaged()
 * gathers the values, adds the address and starts the load; parseReply() later turns the reply
 * body into the stored success flag and message and into the result code.
 */
#include "core/reports/MVTUsageModel.h"

#include "core/foundation/DeviceExt.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/MVTSetting.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/reports/ReportSupport.h"
#include "platform/system/CarrierInfo.h"
#include "platform/system/DeviceInfo.h"

MVTUsageModel::MVTUsageModel(QObject* parent)
    : MVTUsageModel(-1, nullptr, parent)
{
}

MVTUsageModel::MVTUsageModel(int requestCode, MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(requestCode, delegate, parent)
{
}

// Turns a null name into an empty one, so the "provider" value is never a null string.
QString MVTUsageModel::obtainProvider()
{
    const QString name = CarrierInfo::carrierName();
    return name.isNull() ? QStringLiteral("") : name;
}

void MVTUsageModel::usaged()
{
    const MVTSetting& setting = MVTSetting::instance();
    const QVariantMap params = {
        {QStringLiteral("imei"), DeviceExt::uniqueDeviceIdentifier()},
        {QStringLiteral("version"), DeviceInfo::systemVersion()},
        {QStringLiteral("provider"), obtainProvider()},
        {QStringLiteral("online"), setting.currOnlineType()},
        {QStringLiteral("position"), setting.currUserPosition()},
        {QStringLiteral("software_version"), ReportSupport::versionNo()},
        {QStringLiteral("token"), setting.currDeviceToken()},
        {QStringLiteral("in"), ReportSupport::appTypeOld()},
        {QStringLiteral("app_type"), ReportSupport::appType()},
        {QStringLiteral("app_ver"), ReportSupport::shortVersion()},
        {QStringLiteral("n_market_id"), ReportSupport::marketNumber()},
    };
    // The address has to be added before load(), which is called without arguments and relies on
    // it.
    addUrlStringWithParam(
        ReportSupport::urlString(QStringLiteral("interface"), QStringLiteral("/Interface/iOS/Usage.php")),
        DictionaryExt::queryString(params));
    load();
}

// The message is kept for failed replies too, so message() can be read after either result. Both
// fields are overwritten by the next reply.
int MVTUsageModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    m_message = reply.text(QStringLiteral("message"));
    return m_success ? MVTResult::Success : MVTResult::Failed;
}
