/*
 * Asks one of two services, chosen by app type, for the newest version and turns the reply into
 * fields, an update text and a yes/no on whether to update. loadVersionInfo() sends the request;
 * parseReply() decodes the body and hands it to parseFormResposeObject(), which sets m_success,
 * and the result code follows from that flag.
 */
#include "core/reports/MVTGetVersionModel.h"

#include "core/foundation/AppObjectContainer.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/reports/ReportSupport.h"

#include <QUrl>

namespace
{

// The address is later opened for the user, so only a web address is taken from the reply.
bool isWebAddress(const QString& text)
{
    // Strict parsing rejects malformed text instead of repairing it. Text without a scheme, with
    // another scheme such as ftp, or without a host fails the test below.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace

MVTGetVersionModel::MVTGetVersionModel(QObject* parent)
    : MVTModel(parent)
{
    // The newest version: nothing of the user's goes or comes back.
    declarePublic();
}

MVTGetVersionModel::MVTGetVersionModel(int requestCode, MVTModelDelegate* delegate, QObject* parent)
    : MVTModel(requestCode, delegate, parent)
{
    // This constructor does not delegate to the other one, so it has to make the same declaration
    // itself.
    declarePublic();
}

void MVTGetVersionModel::loadVersionInfo()
{
    if (ReportSupport::isCurrentAppType()) {
        addUrlStringWithParam(
            ReportSupport::urlString(QStringLiteral("statistics"), QStringLiteral("/stat/v130225/GetVersion.php")),
            QStringLiteral("n_market_id=") + ReportSupport::marketNumber());
    } else {
        addUrlStringWithParam(
            ReportSupport::urlString(QStringLiteral("interface"), QStringLiteral("/Interface/iOS/GetVersion.php")),
            QStringLiteral("in=") + StringExt::encodeString(ReportSupport::appTypeOld()));
    }
    load();
}

int MVTGetVersionModel::parseReply(const QByteArray& body)
{
    parseFormResposeObject(ReplyEnvelope::decode(body).object());
    return m_success ? MVTResult::Success : MVTResult::Failed;
}

void MVTGetVersionModel::parseFormResposeObject(const QVariant& object)
{
    const QVariantMap reply = object.toMap();
    m_success = ReplyEnvelope(reply).succeeded();
    // A reply without success leaves the version fields, the message and m_needUpdate as they
    // were, so callers must check success() first.
    if (!m_success)
        return;
    const QString appType = ReportSupport::appType();
    QVariantMap payload;
    // These two app types get short keys under "data", the others long keys under "info". The
    // fields end up the same, except that "fu" is a number of which any nonzero value means
    // forced.
    if (appType == QLatin1String("301") || appType == QLatin1String("302")) {
        payload = DictionaryExt::objectNull2nilForKey(reply, QStringLiteral("data")).toMap();
        m_foreceUpdate = DictionaryExt::intForKey(payload, QStringLiteral("fu")) != 0;
        m_newestVersionNo = DictionaryExt::intForKey(payload, QStringLiteral("vc"));
        m_newestVersionName = DictionaryExt::stringForKey(payload, QStringLiteral("vn"));
        m_newestVersionDescription = DictionaryExt::stringForKey(payload, QStringLiteral("d"));
    } else {
        payload = DictionaryExt::objectNull2nilForKey(reply, QStringLiteral("info")).toMap();
        m_foreceUpdate = DictionaryExt::boolForKey(payload, QStringLiteral("forceUpdate"));
        m_newestVersionNo = DictionaryExt::intForKey(payload, QStringLiteral("versionCode"));
        m_newestVersionName = DictionaryExt::stringForKey(payload, QStringLiteral("versionName"));
        m_newestVersionDescription = DictionaryExt::stringForKey(payload, QStringLiteral("description"));
    }
    const QString notifyUrl = DictionaryExt::stringForKey(payload, QStringLiteral("notifyUrl"));
    AppObjectContainer* container = AppObjectContainer::current();
    // A rejected address leaves an earlier entry in the container untouched.
    if (container && isWebAddress(notifyUrl))
        container->setObjectForKey(notifyUrl, QStringLiteral("kMVTGetVersionModelNotifyURLString"));
    // The two-argument arg() fills both places in one pass, so a "%2" inside the version name is
    // not replaced. Name 2.1 gives "V2.1更新:" and the description on the next line, before
    // unescaping.
    m_message
        = StringExt::unescape(QStringLiteral("V%1更新:\n%2").arg(m_newestVersionName, m_newestVersionDescription));
    // Strictly greater: with build 120 running, 121 asks for an update and 120 does not.
    m_needUpdate = m_newestVersionNo > ReportSupport::versionNumber();
}
