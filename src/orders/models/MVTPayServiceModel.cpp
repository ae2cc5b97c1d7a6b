#include "orders/models/MVTPayServiceModel.h"

#include "core/model/MVTResult.h"
#include "core/model/ReplyEnvelope.h"

MVTPayServiceModel::MVTPayServiceModel(QObject* parent)
    : MVTStringModel(parent)
{
}

void MVTPayServiceModel::parse(const QString& text)
{
    if (resultCode() != MVTResult::Success) {
        m_text = QStringLiteral("网络错误");
        return;
    }
    const ReplyEnvelope reply = ReplyEnvelope::decode(text.toUtf8());
    if (!reply.isObject())
        return;
    m_success = reply.succeeded();
    // A "success" that says neither yes nor no is no more the service's word than none.
    m_answered = reply.hasSuccess();
    readReply(reply);
}
