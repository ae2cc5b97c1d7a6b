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
    // A "success" of the wrong kind (a list, an object) is no more the service's word than none.
    const QVariant success = reply.value(QStringLiteral("success"));
    m_answered = success.isValid() && success.typeId() != QMetaType::QVariantList
        && success.typeId() != QMetaType::QVariantMap;
    readReply(reply);
}
