/*
 * Stacks parts by reading the last sub-view's geometry. No offset is stored, so a last part that
 * was resized is taken into account when the next one is added or the view is measured.
 */
#include "selfdrive_search/detail/StackedView.h"

#include "platform/ui/ViewExt.h"

#include <cmath>

StackedView::StackedView(QWidget* parent)
    : QWidget(parent)
{
}

int StackedView::nextTop() const
{
    const QWidget* last = ViewExt::lastSubView(this);
    return last ? static_cast<int>(ViewExt::maxY(last)) + kGap : 0;
}

void StackedView::stackSubview(QWidget* part)
{
    if (!part)
        return;
    // Read before the part is added, as afterwards the part itself would be the last sub-view. A
    // last part ending at 60 puts this one at 70.
    const int top = nextTop();
    ViewExt::addSubview(this, part);
    part->move(part->x(), top);
}

QSizeF StackedView::sizeThatFits(const QSizeF& size) const
{
    const QWidget* last = ViewExt::lastSubView(this);
    if (!last)
        return size;
    return QSizeF(fixedWidth() > 0 ? fixedWidth() : size.width(), ViewExt::maxY(last));
}

void StackedView::sizeToFitWidth(qreal width)
{
    const QSizeF fitting = sizeThatFits(QSizeF(width, height()));
    resize(static_cast<int>(std::ceil(fitting.width())), static_cast<int>(std::ceil(fitting.height())));
}
