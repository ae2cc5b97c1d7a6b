#pragma once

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
};
