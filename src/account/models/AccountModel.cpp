/*
 * Sends the account requests and turns their replies into the result, message and code that the
 * derived models share. A derived model calls sendAccount, which adds the request and starts it;
 * parseReply then judges the body and hands an accepted one to readAccepted, where a derived model
 * takes what it needs.
 */
#include "account/models/AccountModel.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "core/model/RequestFailure.h"
#include "platform/base/AppConfig.h"

AccountModel::AccountModel(int requestCode, const QString& networkFailureText, QObject* parent)
    : MVTModel(parent)
    , m_fixedRequestCode(requestCode)
    , m_networkFailureText(networkFailureText)
{
    setRequestCode(requestCode);
}

QString AccountModel::failureText() const
{
    return RequestFailure::of(this, resultCode(), m_message, m_networkFailureText).text();
}

QString AccountModel::failureTextOf(const MVTModel* data)
{
    const auto* model = qobject_cast<const AccountModel*>(data);
    return model ? model->failureText() : QString();
}

void AccountModel::sendAccount(const QString& path, const QList<QPair<QString, QString>>& pairs, bool withRecord)
{
    QString query = RequestAssist::defaultURLParameter();
    // Keys and values are encoded before they are joined, so an "&" or "=" inside a password is
    // not read as a separator.
    for (const auto& [key, value] : pairs)
        query += QLatin1Char('&') + StringExt::encodeString(key) + QLatin1Char('=') + StringExt::encodeString(value);
    const QString url = AppConfig::host(QStringLiteral("account")) + path;
    if (withRecord)
        SignInRecord::addRequest(*this, url, query, SignInRecord::HeaderRule::WhenStored);
    else
        addUrlStringWithParam(url, query);
    // The base's start: a model whose own load builds its request calls this.
    MVTModel::load();
}

QString AccountModel::loadCookie()
{
    return SignInRecord::loadCookie();
}

int AccountModel::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    // Cleared first, so that a reused model does not show the text or code of its previous reply.
    m_message = QString();
    m_code = QString();
    if (!m_success) {
        m_message = reply.refusalText();
        return MVTResult::Refused;
    }
    // Read before readAccepted runs, so an override can already use code().
    m_code = DictionaryExt::stringForKey(reply.dataMap(), QStringLiteral("code"));
    readAccepted(reply);
    return MVTResult::Success;
}

void AccountModel::readAccepted(const ReplyEnvelope& reply)
{
    Q_UNUSED(reply);
}

void AccountModel::response(int code)
{
    // The owner may have changed the request code since construction; it is put back before the
    // base's response runs.
    setRequestCode(m_fixedRequestCode);
    setResultCode(code);
    MVTModel::response(code);
}
