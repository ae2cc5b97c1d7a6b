#pragma once

#include <QPointF>

// When a screen with a car header over a scroll view hides or shows the header: a drag's end
// is remembered, the next scroll event measures the flick's speed, and only a flick towards
// the end of the content faster than kHideSpeed hides it; resting at the top shows it again.
class HeaderFlickRule
{
public:
    // Points per millisecond.
    static constexpr double kHideSpeed = 0.6;

    void dragEnded(const QPointF& offset);
    // True when this scroll event judges the last drag's flick fast enough to hide the header.
    bool shouldHideAt(const QPointF& offset);
    static bool shouldShowAt(const QPointF& offset) { return offset.y() == 0; }

    bool isDraggingEnd() const { return m_isDraggingEnd; }
    // Seconds since the epoch.
    double timeDraggingEnd() const { return m_timeDraggingEnd; }
    QPointF contentOffsetDraggingEnd() const { return m_contentOffsetDraggingEnd; }

private:
    bool m_isDraggingEnd = false;
    double m_timeDraggingEnd = 0;
    QPointF m_contentOffsetDraggingEnd;
};
