#include "core/app/MVTAppDelegate.h"

#include <QPointer>

namespace
{
QPointer<MVTAppDelegate>& currentDelegate()
{
    static QPointer<MVTAppDelegate> current;
    return current;
}
} // namespace

MVTAppDelegate::MVTAppDelegate(QObject* parent)
    : QObject(parent)
{
    currentDelegate() = this;
}

MVTAppDelegate::~MVTAppDelegate() = default;

MVTAppDelegate* MVTAppDelegate::delegateFromApplication()
{
    return currentDelegate();
}

void MVTAppDelegate::setObjectForKey(const QVariant& object, const QString& key)
{
    if (!object.isValid() || object.isNull())
        m_container.remove(key);
    else
        m_container.insert(key, object);
}

QVariant MVTAppDelegate::objectForKey(const QString& key) const
{
    return m_container.value(key);
}
