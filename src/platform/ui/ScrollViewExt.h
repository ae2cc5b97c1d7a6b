#pragma once

class UIScrollView;

// Scrolling to either end of a scroll view's content.
class ScrollViewExt
{
public:
    // The vertical offset becomes 0; the horizontal one stays.
    static void scrollToTop(UIScrollView* scrollView, bool animated);
    // The vertical offset becomes the content height minus the frame height, unless that is negative.
    static void scrollToBottom(UIScrollView* scrollView, bool animated);
    // An offset beyond the content's last screenful (after the keyboard covered the view) comes
    // back to it; the horizontal one stays.
    static void keepOffsetWithinContent(UIScrollView* scrollView, bool animated);
};
