/*
 * Tallies plays per sound id in one process-wide table; an id that was not played reads as 0.
 */
#include "platform/system/SystemSound.h"

#include <QHash>

namespace
{
QHash<int, int>& counts()
{
    static QHash<int, int> played;
    return played;
}
} // namespace

void SystemSound::playSystemSound(int soundId)
{
    ++counts()[soundId];
}

int SystemSound::playedCount(int soundId)
{
    return counts().value(soundId);
}

void SystemSound::resetCounts()
{
    counts().clear();
}
