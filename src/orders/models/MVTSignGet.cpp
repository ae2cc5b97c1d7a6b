/*
 * Asks the pay service to sign one order, then keeps the signed string, or the refusal's text. The
 * order number and both channels must be set before load(), which reads them into the address.
 */
#include "orders/models/MVTSignGet.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

MVTSignGet::MVTSignGet(QObject* parent)
    : MVTPayServiceModel(parent)
{
}

QString MVTSignGet::channelFromMVTOnlinePayChannel() const
{
    return m_payChannel == kAlipayChannel ? QStringLiteral("6") : QString();
}

void MVTSignGet::load()
{
    const QVariantMap params{{QStringLiteral("order_sn"), m_orderNO}, {QStringLiteral("channel"), m_orderChannel},
        {QStringLiteral("pay_id"), channelFromMVTOnlinePayChannel()}, {QStringLiteral("mode"), QStringLiteral("1")}};
    // mid(1) drops the built query's first character, because the joining "&" is already written
    // here.
    addUrlStringWithParam(AppConfig::host(QStringLiteral("pay")) + QStringLiteral("/go.php"),
        RequestAssist::defaultURLParameter() + QLatin1Char('&') + DictionaryExt::queryString(params).mid(1));
    MVTPayServiceModel::load();
}

void MVTSignGet::readReply(const ReplyEnvelope& reply)
{
    if (success())
        m_data = reply.text(QStringLiteral("data"));
    else
        setText(reply.text());
}
