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
    // Fades the view to the alpha over the seconds: it is shown first when it fades in and
    // hidden once it reaches 0. At full alpha it draws without an effect, so native children
    // (a web page) show as they are.
    static void fadeTo(QWidget* view, qreal alpha, double seconds);
    // The alpha the view has or is fading to; 0 while it is hidden.
    static qreal alpha(const QWidget* view);
};
