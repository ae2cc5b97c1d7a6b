#pragma once

#include <QRect>
#include <QRectF>

class QWidget;

// Where a rectangle of a view's points lies in the pixels of the screen its window is on, and in
// a picture of that window: both scaled as the window is drawn (twice, as the run command's
// display shows it).
class ScreenPixels
{
public:
    static QRect onScreen(const QWidget* view, const QRectF& rect);
    static QRect inWindowPicture(const QWidget* view, const QRectF& rect);
};
