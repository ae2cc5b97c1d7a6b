/*
 * Lets calendar code read and move a view by its edges and sizes, each call passing straight to
 * ViewExt with no state kept here. Reads of the far edges use maxX and maxY, while the matching
 * writers turn an edge into an origin first.
 */
#include "places/DovoViewAdditions.h"

#include "platform/ui/ViewExt.h"

qreal DovoViewAdditions::left(const QWidget* view)
{
    return ViewExt::minX(view);
}

void DovoViewAdditions::setLeft(QWidget* view, qreal x)
{
    ViewExt::setX(view, x);
}

qreal DovoViewAdditions::right(const QWidget* view)
{
    return ViewExt::maxX(view);
}

// With a width of 100, a right edge of 320 becomes x = 220.
void DovoViewAdditions::setRight(QWidget* view, qreal right)
{
    ViewExt::setX(view, right - ViewExt::width(view));
}

qreal DovoViewAdditions::top(const QWidget* view)
{
    return ViewExt::minY(view);
}

void DovoViewAdditions::setTop(QWidget* view, qreal y)
{
    ViewExt::setY(view, y);
}

qreal DovoViewAdditions::bottom(const QWidget* view)
{
    return ViewExt::maxY(view);
}

void DovoViewAdditions::setBottom(QWidget* view, qreal bottom)
{
    ViewExt::setY(view, bottom - ViewExt::height(view));
}

qreal DovoViewAdditions::width(const QWidget* view)
{
    return ViewExt::width(view);
}

void DovoViewAdditions::setWidth(QWidget* view, qreal width)
{
    ViewExt::setWidth(view, width);
}

qreal DovoViewAdditions::height(const QWidget* view)
{
    return ViewExt::height(view);
}

void DovoViewAdditions::setHeight(QWidget* view, qreal height)
{
    ViewExt::setHeight(view, height);
}
