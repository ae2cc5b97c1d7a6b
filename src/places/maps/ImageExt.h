#pragma once

#include <QPixmap>

// Image operations of the store map.
class ImageExt
{
public:
    // The process-wide double-size flag: once set by the store map on a screen of at least
    // 640 x 960 pixels, turned images are drawn on a canvas of twice the pixels.
    static bool isDoubleSize();
    static void setDoubleSize(bool doubleSize);

    // imageRotatedByDegrees: - a new image of the same size in points, drawn turned about its
    // centre by the degrees, clockwise on the screen; its canvas has twice the width and height
    // in pixels while the double-size flag is set.
    static QPixmap imageRotatedByDegrees(const QPixmap& image, double degrees);
};
