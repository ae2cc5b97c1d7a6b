#include "platform/ui/AnimationExt.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/ViewExt.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

QVariantAnimation* AnimationExt::shakeAnimation(const QRectF& frame)
{
    auto* animation = new QVariantAnimation;
    animation->setDuration(UIAnimationSettings::durationMs(0.5));
    const QPointF centre = frame.center();
    const qreal offset = frame.width() * 0.01;
    const int steps = 3 * 2 + 1;
    animation->setStartValue(centre);
    for (int i = 0; i < 3; ++i) {
        animation->setKeyValueAt((2.0 * i + 1) / steps, QPointF(centre.x() - offset, centre.y()));
        animation->setKeyValueAt((2.0 * i + 2) / steps, QPointF(centre.x() + offset, centre.y()));
    }
    animation->setEndValue(centre);
    return animation;
}

void AnimationExt::shake(QWidget* view)
{
    if (!view)
        return;
    QVariantAnimation* animation = shakeAnimation(ViewExt::frame(view));
    animation->setParent(view);
    QPointer<QWidget> target(view);
    QObject::connect(animation, &QVariantAnimation::valueChanged, view, [target](const QVariant& value) {
        if (target)
            ViewExt::setCenter(target, value.toPointF());
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
