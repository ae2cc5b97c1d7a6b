#include "core/ui/HeaderFlickRule.h"

#include "platform/system/DeviceClock.h"

#include <QDateTime>

void HeaderFlickRule::dragEnded(const QPointF& offset)
{
    m_isDraggingEnd = true;
    m_timeDraggingEnd = static_cast<double>(DeviceClock::now().toMSecsSinceEpoch()) / 1000.0;
    m_contentOffsetDraggingEnd = offset;
}

bool HeaderFlickRule::shouldHideAt(const QPointF& offset)
{
    if (!m_isDraggingEnd)
        return false;
    const double elapsedMs = static_cast<double>(DeviceClock::now().toMSecsSinceEpoch()) - m_timeDraggingEnd * 1000.0;
    // No time has passed to measure a speed over; the next scroll event measures instead.
    if (elapsedMs <= 0)
        return false;
    m_isDraggingEnd = false;
    return (offset.y() - m_contentOffsetDraggingEnd.y()) / elapsedMs > kHideSpeed;
}
