/*
 * Reports each new build to the server once and keeps the track code that goes with it.
 * installed() compares the running build with the last one accepted, then either answers at once
 * or sends a report in the form its app type needs. parseReply() records the build only on
 * success, so a failed report is tried again at the next installed() call.
 */
#include "core/reports/MVTInstallation.h"

#include "core/foundation/DeviceExt.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/MVTSetting.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "core/reports/ReportSupport.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/BundleInfo.h"
#include "platform/system/DeviceInfo.h"

#include <QDateTime>
#include <QJsonDocument>

namespace
{

const QString kTrackCodeKey = QStringLiteral("TrackCode");

// The main store's key for the last build whose report was taken.
QString reportedBuildKey()
{
    // The two kinds of app use separate keys, so the build check and parseReply() must both get
    // the key from here.
    return ReportSupport::isCurrentAppType() ? QStringLiteral("app_ver") : QStringLiteral("Installation");
}

QString terminalType()
{
    return BundleInfo::stringForKey(QStringLiteral("MVTBundleTerminalType"));
}

} // namespace

MVTInstallation::MVTInstallation(QObject* parent)
    : MVTModel(parent)
{
}

MVTInstallation::MVTInstallation(int requestCode, MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(requestCode, delegate, parent)
{
}

void MVTInstallation::restoreHashCode()
{
    if (!ReportSupport::isCurrentAppType())
        return;
    const QString trackCode = SharedPreference::kNewTrackCodeSharedPreference()->obtainString(kTrackCodeKey);
    // With no stored code the current one is kept rather than overwritten with an empty string.
    if (!trackCode.isEmpty())
        MVTSetting::instance().setCurrHashCode(trackCode);
}

QString MVTInstallation::Timestamp()
{
    // Whole seconds since the epoch, rounded to the nearest rather than cut: 1700000000600 ms
    // gives "1700000001".
    return QString::asprintf("%.0f", static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
}

QString MVTInstallation::md5(const QString& text)
{
    return StringExt::stringFromMD5(text);
}

// Collects the report's fields from the state at the time of the call. The track code is read from
// MVTSetting, so it must be set before this runs.
QVariantMap MVTInstallation::dateDic()
{
    const QString identifier = DeviceExt::uniqueDeviceIdentifier();
    if (ReportSupport::isCurrentAppType()) {
        // The installation report always names the token field, empty or not.
        QVariantMap regist = ReportSupport::registration();
        regist.insert(QStringLiteral("t"), MVTSetting::instance().currDeviceToken());
        regist.insert(QStringLiteral("b"), QStringLiteral("apple"));
        return {
            {QStringLiteral("IMEI"), identifier},
            {QStringLiteral("TerminalType"), terminalType()},
            {QStringLiteral("AppType"), ReportSupport::appType()},
            {QStringLiteral("TrackCode"), MVTSetting::instance().currHashCode()},
            {QStringLiteral("Regist"), regist},
        };
    }
    return {
        {QStringLiteral("imei"), identifier},
        {QStringLiteral("model"), DeviceExt::machine()},
        {QStringLiteral("version"), ReportSupport::versionNo()},
        {QStringLiteral("sys_version"), DeviceInfo::systemVersion()},
        {QStringLiteral("market_id"), BundleInfo::stringForKey(QStringLiteral("MVTBundleMarketID"))},
        {QStringLiteral("in"), ReportSupport::appTypeOld()},
        {QStringLiteral("resolution"), DeviceExt::resolutionString()},
        {QStringLiteral("app_type"), ReportSupport::appType()},
        {QStringLiteral("app_ver"), ReportSupport::shortVersion()},
        {QStringLiteral("n_market_id"), ReportSupport::marketNumber()},
    };
}

void MVTInstallation::installed()
{
    const int reported = SharedPreference::mainSharedPreference()->obtainInt(reportedBuildKey());
    // An older build counts as reported too: with 120 recorded, 118 and 120 stop here and 121 goes
    // on. No request is sent; the delegate gets Refused straight away, after the saved track code
    // is back in place.
    if (ReportSupport::versionNumber() <= reported) {
        restoreHashCode();
        response(MVTResult::Refused);
        return;
    }
    // This kind of app creates no track code of its own; it takes the one the server sends back,
    // in parseReply().
    if (!ReportSupport::isCurrentAppType()) {
        addUrlStringWithParam(
            ReportSupport::urlString(QStringLiteral("interface"), QStringLiteral("/Interface/iOS/Installation.php")),
            DictionaryExt::queryString(dateDic()));
        load();
        return;
    }
    // A new track code for every build until its report is taken; set before the URL is
    // built, so the report itself carries it too.
    const QString trackCode = md5(terminalType() + DeviceExt::uniqueDeviceIdentifier() + Timestamp());
    MVTSetting::instance().setCurrHashCode(trackCode);
    SharedPreference* trackStore = SharedPreference::kNewTrackCodeSharedPreference();
    // Saved before the request goes out, so that once the build is recorded a later start can
    // restore the code its report carried. A retry after a failure makes a new code and overwrites
    // this one.
    trackStore->putString(trackCode, kTrackCodeKey);
    trackStore->commit();
    addUrlStringPostParamString(
        ReportSupport::urlString(QStringLiteral("statistics"), QStringLiteral("/stat/v130225/Stat.php")),
        ReportSupport::statisticsBody(dateDic()));
    load();
}

int MVTInstallation::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    const bool success = reply.succeeded();
    if (success) {
        SharedPreference* mainStore = SharedPreference::mainSharedPreference();
        // Recording the build is what makes later installed() calls skip the report, so it must
        // not happen for a failed reply.
        mainStore->putInt(ReportSupport::versionNumber(), reportedBuildKey());
        mainStore->commit();
    }
    const QString hashCode = reply.text(QStringLiteral("hashcode"));
    // Taken whether or not the reply reports success. The current app type is left out because it
    // made its code before sending, and a server value would replace the one reported.
    if (!ReportSupport::isCurrentAppType() && !hashCode.isNull())
        MVTSetting::instance().setCurrHashCode(hashCode);
    return success ? MVTResult::Success : MVTResult::Failed;
}
