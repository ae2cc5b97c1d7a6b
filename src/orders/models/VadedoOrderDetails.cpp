#include "orders/models/VadedoOrderDetails.h"

#include "core/foundation/DictionaryExt.h"
#include "core/foundation/StringExt.h"
#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "core/storage/SharedPreference.h"
#include "platform/base/AppConfig.h"

#include <QJsonDocument>

namespace
{
const QString kPath = QStringLiteral("/orders/v121128/OrderDetails.php");
}

VadedoOrderDetails::VadedoOrderDetails(QObject* parent)
    : MVTModel(parent)
{
    setRequestCode(kRequestCode);
}

QString VadedoOrderDetails::networkFailureText()
{
    return QStringLiteral("加载失败，请检查网络连接是否可用");
}

QString VadedoOrderDetails::loadCookie()
{
    return SharedPreference::loginMainSharedPreference()->obtainString(QStringLiteral("log_cookie"));
}

void VadedoOrderDetails::loading(const QString& sn)
{
    // The number is percent-encoded: a pushed payload is not ours to trust.
    const QString param = RequestAssist::defaultURLParameter() + QStringLiteral("&sn=") + StringExt::encodeString(sn)
        + QStringLiteral("&mapt=1");
    const QString url = AppConfig::host(QStringLiteral("orders")) + kPath;
    const QString cookie = loadCookie();
    if (cookie.isEmpty())
        addUrlStringWithParam(url, param);
    else
        addUrlStringPostParamsHeaderNameHeaderValue(url, param, QStringLiteral("cookie"), cookie);
    load();
}

QString VadedoOrderDetails::failureText() const
{
    if (resultCode() == MVTResult::Refused && !m_message.isEmpty())
        return m_message;
    return networkFailureText();
}

void VadedoOrderDetails::parseFromDictionary(const QVariant& data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return;
    m_data = data.toMap();
    m_otpInt = DictionaryExt::intForKey(m_data, QStringLiteral("otp"));
    m_snStr = DictionaryExt::stringForKey(m_data, QStringLiteral("sn"));
    m_stStr = DictionaryExt::stringForKey(m_data, QStringLiteral("st"));
}

int VadedoOrderDetails::parseReply(const QByteArray& body)
{
    const ReplyEnvelope reply = ReplyEnvelope::decode(body);
    m_success = reply.succeeded();
    if (!m_success) {
        m_message = reply.text();
        return MVTResult::Refused;
    }
    parseFromDictionary(reply.object().value(QStringLiteral("data")));
    return MVTResult::Success;
}

void VadedoOrderDetails::response(int code)
{
    setRequestCode(kRequestCode);
    setResultCode(code);
    MVTModel::response(code);
}
