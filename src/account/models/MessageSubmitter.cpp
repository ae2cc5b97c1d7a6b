/*
 * Checks the feedback fields, then sends them in one of two forms chosen by the app type. submit()
 * calls validate() first and ends there on a refusal; otherwise it adds one request, as a
 * statistics message or as form parameters, and both ways share the same load and parseReply.
 */
#include "account/models/MessageSubmitter.h"

#include "core/foundation/DeviceExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "core/reports/MVTInstallation.h"
#include "core/reports/ReportSupport.h"
#include "core/storage/SharedPreference.h"
#include "platform/system/DeviceInfo.h"

MessageSubmitter::MessageSubmitter(QObject* parent)
    : MVTModel(parent)
{
}

// Checks content, e-mail and telephone in that order and returns the first reason found. Only the
// content is required: an empty e-mail or telephone passes.
QString MessageSubmitter::refusal() const
{
    if (m_content.isEmpty())
        return QStringLiteral("给点意见吧，亲");
    if (!m_email.isEmpty()
        && !StringExt::containsMatch(
            m_email, QStringLiteral("\\b([a-zA-Z0-9%_.+\\-]+)@([a-zA-Z0-9.\\-]+?\\.[a-zA-Z]{2,6})\\b")))
        return QStringLiteral("邮件格式不正确呢");
    if (m_phone.isEmpty())
        return QString();
    // Needs a separate run of digits and at least 11 characters in all: "12345678901" passes,
    // "1234567890" with its 10 does not.
    if (StringExt::containsMatch(m_phone, QStringLiteral("\\b\\d+\\b")) && m_phone.size() > 10)
        return QString();
    return QStringLiteral("输入一个有效的手机号码吧~");
}

bool MessageSubmitter::validate()
{
    const QString reason = refusal();
    // Null, not merely empty, means the fields may be sent; refusal() must keep returning a null
    // string for that.
    if (reason.isNull())
        return true;
    // Without a presenter the refusal is silent and only the return value tells of it.
    if (m_reasonPresenter)
        m_reasonPresenter(reason);
    return false;
}

void MessageSubmitter::submit()
{
    if (!validate())
        return;
    if (ReportSupport::isCurrentAppType()) {
        addUrlStringPostParamString(
            ReportSupport::urlString(QStringLiteral("feedback"), QStringLiteral("/stat/v130225/Stat.php")),
            ReportSupport::statisticsBody(statisticsMessage()));
    } else {
        addUrlStringPostParams(
            ReportSupport::urlString(QStringLiteral("interface"), QStringLiteral("/Interface/iOS/Feedback.php")),
            obtainSubmitParams());
    }
    load();
}

QVariantMap MessageSubmitter::statisticsMessage() const
{
    // The installation report's header (device, terminal, app type, track code); the
    // registration rides along only while this build's installation is unreported.
    QVariantMap message = MVTInstallation::dateDic();
    // Taken out whatever the header brought along, so that the comparison below alone decides
    // whether it is sent.
    message.remove(QStringLiteral("Regist"));
    const int reported = SharedPreference::mainSharedPreference()->obtainInt(QStringLiteral("app_ver"));
    // With version number 12 and 11 reported the registration is added; with 12 reported it is
    // left out.
    if (ReportSupport::versionNumber() > reported)
        message.insert(QStringLiteral("Regist"), dateDic());
    message.insert(QStringLiteral("AddFeedback"), obtainNewSubmitParams());
    return message;
}

QVariantMap MessageSubmitter::obtainNewSubmitParams() const
{
    return {{QStringLiteral("p"), m_phone}, {QStringLiteral("e"), m_email}, {QStringLiteral("d"), m_content}};
}

QVariantMap MessageSubmitter::dateDic()
{
    return ReportSupport::registration();
}

QVariantMap MessageSubmitter::obtainSubmitParams() const
{
    return {
        {QStringLiteral("in"), ReportSupport::appTypeOld()},
        {QStringLiteral("imei"), DeviceExt::uniqueDeviceIdentifier()},
        {QStringLiteral("tel"), m_phone},
        {QStringLiteral("email"), m_email},
        // Encoded here and once more by the form, as the older service decodes it twice.
        {QStringLiteral("view"), StringExt::encodeString(m_content)},
        {QStringLiteral("mvt_version"), ReportSupport::shortVersion()},
        {QStringLiteral("sys_version"), DeviceInfo::systemVersion()},
    };
}

int MessageSubmitter::parseReply(const QByteArray& body)
{
    // Reset first, so an empty body answers as failed with no message instead of repeating the
    // last reply's.
    m_success = false;
    m_respondMsg.clear();
    if (!body.isEmpty()) {
        const ReplyEnvelope reply = ReplyEnvelope::decode(body);
        m_success = reply.succeeded();
        m_respondMsg = reply.text(QStringLiteral("message"));
    }
    return m_success ? MVTResult::Success : MVTResult::Failed;
}
