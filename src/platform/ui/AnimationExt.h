#pragma once

#include <QPointF>
#include <QRectF>

class QVariantAnimation;
class QWidget;

// Ready-made key-frame animations.
class AnimationExt
{
public:
    // The centre ("position") of the frame goes three times left and right by 1 % of the width
    // and back, over 0.5 s. The caller owns the animation and applies its values.
    static QVariantAnimation* shakeAnimation(const QRectF& frame);
    // Runs the shake on a view; the animation deletes itself when done.
    static void shake(QWidget* view);

    // Moves the view's origin there over the seconds (at once while animations are off); a
    // new move of the view replaces the running one.
    static void moveTo(QWidget* view, const QPointF& origin, double seconds);
    // The same for the whole frame, origin and size; it replaces a running move of the view.
    static void frameTo(QWidget* view, const QRectF& frame, double seconds);
    // Fades the view's alpha (ViewExt::setAlpha) to the value over the seconds, at once while
    // animations are off; a new fade of the view replaces the running one.
    static void fadeTo(QWidget* view, qreal alpha, double seconds);
};
