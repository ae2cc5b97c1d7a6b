#pragma once

#include "platform/ui/UIEdgeInsets.h"

#include <QPixmap>
#include <QRectF>

class QPainter;

// Draws an image stretched over a rectangle with its caps kept at their size: corners as they are,
// edges stretched along one axis, the middle along both. Without caps the whole image is scaled.
class NinePatch
{
public:
    static void draw(QPainter& painter, const QRectF& target, const QPixmap& image, const UIEdgeInsets& caps);
};
