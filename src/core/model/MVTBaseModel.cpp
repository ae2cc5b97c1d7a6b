/*
 * Clones a model through its runtime class and streams its two codes as a bare pair.
 */
#include "core/model/MVTBaseModel.h"

#include <QMetaObject>

MVTBaseModel::MVTBaseModel(QObject* parent)
    : QObject(parent)
{
}

std::unique_ptr<MVTBaseModel> MVTBaseModel::copyWithZone() const
{
    // Without a matching Q_INVOKABLE constructor in the receiver's own class this gives null, and
    // so does the copy.
    QObject* made = metaObject()->newInstance(Q_ARG(QObject*, nullptr));
    auto* copy = qobject_cast<MVTBaseModel*>(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    copy->m_requestCode = m_requestCode;
    copy->m_resultCode = m_resultCode;
    return std::unique_ptr<MVTBaseModel>(copy);
}

void MVTBaseModel::encodeWithCoder(QDataStream& coder) const
{
    coder << qint32(m_requestCode) << qint32(m_resultCode);
}

void MVTBaseModel::initWithCoder(QDataStream& coder)
{
    // Must match the writer's width and order; a code the stream cannot supply becomes 0.
    qint32 requestCode = 0;
    qint32 resultCode = 0;
    coder >> requestCode >> resultCode;
    m_requestCode = requestCode;
    m_resultCode = resultCode;
}
