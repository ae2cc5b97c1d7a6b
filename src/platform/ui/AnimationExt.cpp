/*
 * Animates a widget's centre, origin, frame or alpha with QVariantAnimation, writing each step
 * through ViewExt. Moves, frame changes and fades share one helper, which names the running
 * animation after its kind so that the next of that kind can find and stop it. A move and a frame
 * change have the same kind; a fade has its own and may run beside them. The shake carries no kind
 * name, so none of them replaces it.
 */
#include "platform/ui/AnimationExt.h"

#include "platform/ui/UIAnimationSettings.h"
#include "platform/ui/ViewExt.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace
{
const char* const kMoveKind = "mvt_move_animation";
const char* const kFadeKind = "mvt_fade_animation";

// Stops the view's running animation of that kind (a child named after the kind); the new
// one, when there is one, takes the name.
void replaceAnimation(QWidget* view, const char* kind, QVariantAnimation* animation)
{
    const QString name = QString::fromLatin1(kind);
    for (QVariantAnimation* running : view->findChildren<QVariantAnimation*>(name, Qt::FindDirectChildrenOnly)) {
        if (running != animation) {
            // The name goes first, so a stopped animation still waiting for its deferred deletion
            // is no longer found under this kind.
            running->setObjectName(QString());
            running->stop();
        }
    }
    if (animation)
        animation->setObjectName(name);
}

// Runs one animation of the kind from one value to another, each step applied; at once, to
// the end value, while animations are off.
void animate(QWidget* view, const char* kind, const QVariant& from, const QVariant& to, double seconds,
    const std::function<void(const QVariant&)>& apply)
{
    const int duration = UIAnimationSettings::durationMs(seconds);
    if (duration == 0) {
        // A running animation must stop first, or its next step would overwrite the end value.
        replaceAnimation(view, kind, nullptr);
        apply(to);
        return;
    }
    auto* animation = new QVariantAnimation(view);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(duration);
    // The view is the connection's context, so the callback, which holds a bare pointer to it, is
    // cut off when the view dies.
    QObject::connect(animation, &QVariantAnimation::valueChanged, view, apply);
    // The caller read the start value from the view as it stands, so a replaced animation is
    // continued from where it got to.
    replaceAnimation(view, kind, animation);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
} // namespace

QVariantAnimation* AnimationExt::shakeAnimation(const QRectF& frame)
{
    auto* animation = new QVariantAnimation;
    animation->setDuration(UIAnimationSettings::durationMs(0.5));
    const QPointF centre = frame.center();
    const qreal offset = frame.width() * 0.01;
    // Three left-right pairs and the return make 7 steps, with keys at 1/7 to 6/7; a frame 200
    // wide swings 2 to either side.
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

void AnimationExt::moveTo(QWidget* view, const QPointF& origin, double seconds)
{
    if (view)
        animate(view, kMoveKind, ViewExt::origin(view), origin, seconds,
            [view](const QVariant& value) { ViewExt::setOrigin(view, value.toPointF()); });
}

void AnimationExt::frameTo(QWidget* view, const QRectF& frame, double seconds)
{
    if (view)
        animate(view, kMoveKind, ViewExt::frame(view), frame, seconds,
            [view](const QVariant& value) { ViewExt::setFrame(view, value.toRectF()); });
}

void AnimationExt::fadeTo(QWidget* view, qreal alpha, double seconds)
{
    if (view)
        animate(view, kFadeKind, ViewExt::alpha(view), alpha, seconds,
            [view](const QVariant& value) { ViewExt::setAlpha(view, value.toReal()); });
}
