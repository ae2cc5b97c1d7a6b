/*
 * Turns an order's pairs into a started request, and the answer into a result code and an order
 * number. A subclass fills a dictionary through the two setters, which drop what is unset, and
 * hands it to send(); parseReply() later reads the answer's bytes and keeps the number for sn()
 * and submittedOrderNo().
 */
#include "chauffeur/models/DaijiaSubmitModel.h"

#include "account/models/SignInRecord.h"
#include "core/foundation/DictionaryExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

DaijiaSubmitModel::DaijiaSubmitModel(int requestCode, QObject* parent)
    : DaijiaOrderModel(requestCode, parent)
{
}

QString DaijiaSubmitModel::loadCookie()
{
    return SignInRecord::loadCookie();
}

void DaijiaSubmitModel::setValue(const QString& value, const QString& key, QVariantMap& dictionary)
{
    // isEmpty() holds for a null text as well as for "", so neither leaves a bare key in the
    // query.
    if (!value.isEmpty())
        dictionary.insert(key, value);
}

void DaijiaSubmitModel::setIntValue(int value, const QString& key, QVariantMap& dictionary)
{
    // An unset field and a real 0 look the same here: neither is sent.
    if (value != 0)
        dictionary.insert(key, QString::number(value));
}

QString DaijiaSubmitModel::queryString(const QVariantMap& dictionary)
{
    return DictionaryExt::queryString(dictionary);
}

QString DaijiaSubmitModel::groupText(const QString& text)
{
    // Works on a copy; "a,b[1]" becomes "a，b［1］", which still reads the same but no longer splits
    // the group.
    QString safe = text;
    safe.replace(QLatin1Char(','), QStringLiteral("，"));
    safe.replace(QLatin1Char('['), QStringLiteral("［"));
    safe.replace(QLatin1Char(']'), QStringLiteral("］"));
    return safe;
}

void DaijiaSubmitModel::send(const QString& host, const QString& path, const QVariantMap& pairs)
{
    // Only the common parameters join the address here; the own pairs are passed on separately as
    // the query string.
    const QString url = RequestAssist::appendString(RequestAssist::defaultURLParameter(), AppConfig::host(host) + path);
    SignInRecord::addRequest(*this, url, queryString(pairs), SignInRecord::HeaderRule::WhenNonEmpty);
    load();
}

int DaijiaSubmitModel::parseReply(const QByteArray& body)
{
    // The unknown mark is set before accept() because a malformed body also leaves through the
    // Refused return; a readable refusal returns the same code without the mark.
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    // Not the service's words (a gateway's page, a cut answer): the order may have been booked.
    if (!reply.isObject() || !reply.hasSuccess())
        setOutcomeUnknown();
    if (!accept(reply))
        return MVTResult::Refused;
    // Booked; without its number the submission path looks the order up.
    m_sn = DictionaryExt::stringForKey(reply.dataMap(), QStringLiteral("i"));
    return MVTResult::Success;
}
