/*
 * Posts the payment return's query to the pay service and reads which order the answer names.
 * setSign() must come before load(), which puts the text into the request.
 */
#include "orders/models/MVTSignVerify.h"

#include "core/foundation/DictionaryExt.h"
#include "core/model/ReplyEnvelope.h"
#include "core/model/RequestAssist.h"
#include "platform/base/AppConfig.h"

MVTSignVerify::MVTSignVerify(QObject* parent)
    : MVTPayServiceModel(parent)
{
}

void MVTSignVerify::load()
{
    addUrlStringPostParams(AppConfig::host(QStringLiteral("pay")) + QStringLiteral("/alipayMobile_respond.php?mode=1&")
            + RequestAssist::defaultURLParameter(),
        {{QStringLiteral("data"), m_sign}});
    MVTPayServiceModel::load();
}

void MVTSignVerify::readReply(const ReplyEnvelope& reply)
{
    m_code = DictionaryExt::intForKey(reply.object(), QStringLiteral("code"));
    // A refusal leaves the number and channel untouched, so after a first load they are still
    // empty.
    if (success()) {
        m_orderNO = reply.text(QStringLiteral("order_sn"));
        m_orderChannel = reply.text(QStringLiteral("order_channel"));
    } else {
        setText(reply.text());
    }
}
