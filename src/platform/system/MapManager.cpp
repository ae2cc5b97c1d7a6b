/*
 * Records the first non-empty key with its delegate; any later start, even with an empty key, just
 * succeeds.
 */
#include "platform/system/MapManager.h"

MapManager::MapManager(QObject* parent)
    : QObject(parent)
{
}

bool MapManager::start(const QString& key, QObject* generalDelegate)
{
    if (m_started)
        return true;
    if (key.isEmpty())
        return false;
    m_key = key;
    m_generalDelegate = generalDelegate;
    m_started = true;
    return true;
}
