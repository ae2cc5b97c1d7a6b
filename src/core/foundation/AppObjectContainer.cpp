/*
 * Holds values under text keys and publishes the latest constructed instance through one unlocked
 * process-wide pointer.
 */
#include "core/foundation/AppObjectContainer.h"

namespace
{
AppObjectContainer* g_current = nullptr;
}

AppObjectContainer::AppObjectContainer()
{
    g_current = this;
}

AppObjectContainer::~AppObjectContainer()
{
    // A later container may have taken the pointer over; destroying the earlier one must not clear
    // it.
    if (g_current == this)
        g_current = nullptr;
}

AppObjectContainer* AppObjectContainer::current()
{
    return g_current;
}

void AppObjectContainer::setObjectForKey(const QVariant& object, const QString& key)
{
    if (!object.isValid() || object.isNull())
        m_objects.remove(key);
    else
        m_objects.insert(key, object);
}

QVariant AppObjectContainer::objectForKey(const QString& key) const
{
    return m_objects.value(key);
}
