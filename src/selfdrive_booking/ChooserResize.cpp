/*
 * Reports a view's frame before and after a size change; a bare animation serves as the timer
 * between the two reports, and the view itself is not touched.
 */
#include "selfdrive_booking/ChooserResize.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/ViewExt.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

void ChooserResize::report(QWidget* view, bool animated, const FrameCallback& will, const FrameCallback& did)
{
    if (!view)
        return;
    if (will)
        will(ViewExt::frame(view));
    const int duration = animated ? UIAnimationSettings::durationMs(kSeconds) : 0;
    if (duration <= 0) {
        if (did)
            did(ViewExt::frame(view));
        return;
    }
    // The rows are in place already; the step only times the second report.
    auto* step = new QVariantAnimation(view);
    step->setDuration(duration);
    step->setStartValue(0.0);
    step->setEndValue(1.0);
    // The view is the step's parent and the connection's context, so deleting the view also drops
    // the callback that holds its pointer.
    QObject::connect(step, &QVariantAnimation::finished, view, [view, did] {
        if (did)
            did(ViewExt::frame(view));
    });
    step->start(QAbstractAnimation::DeleteWhenStopped);
}
