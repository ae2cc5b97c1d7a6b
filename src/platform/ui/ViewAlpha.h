#pragma once

class QWidget;

// A view's alpha, as the phone's views have it: 0 is invisible and lets every touch through,
// 1 is opaque; fading runs over the given seconds (at once with animations off).
class ViewAlpha
{
public:
    static double alpha(const QWidget* view);
    static void setAlpha(QWidget* view, double alpha);
    static void animateAlpha(QWidget* view, double alpha, double seconds);
};
