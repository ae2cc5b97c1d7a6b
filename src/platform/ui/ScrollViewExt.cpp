/*
 * Changes the vertical offset of a scroll view and passes the horizontal one through unchanged; a
 * null view is ignored.
 */
#include "platform/ui/ScrollViewExt.h"

#include "platform/ui/UIScrollView.h"

void ScrollViewExt::scrollToTop(UIScrollView* scrollView, bool animated)
{
    if (!scrollView)
        return;
    scrollView->setContentOffset(QPointF(scrollView->contentOffset().x(), 0), animated);
}

void ScrollViewExt::scrollToBottom(UIScrollView* scrollView, bool animated)
{
    if (!scrollView)
        return;
    const qreal bottom = scrollView->contentSize().height() - scrollView->height();
    // Content of 1000 in a frame of 480 scrolls to 520; content of 300 gives -180 and is left
    // where it is.
    if (bottom >= 0)
        scrollView->setContentOffset(QPointF(scrollView->contentOffset().x(), bottom), animated);
}

void ScrollViewExt::keepOffsetWithinContent(UIScrollView* scrollView, bool animated)
{
    if (!scrollView)
        return;
    // Content shorter than the frame has a limit of 0, so its offset returns to the top.
    const qreal limit = qMax<qreal>(0, scrollView->contentSize().height() - scrollView->height());
    if (scrollView->contentOffset().y() > limit)
        scrollView->setContentOffset(QPointF(scrollView->contentOffset().x(), limit), animated);
}
