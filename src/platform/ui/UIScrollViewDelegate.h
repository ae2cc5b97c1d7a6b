#pragma once

#include "platform/base/Trackable.h"

class UIScrollView;

// What a scroll view tells its delegate; every operation is optional.
class UIScrollViewDelegate : public virtual Trackable
{
public:
    virtual void scrollViewDidScroll(UIScrollView*) { }
    virtual void scrollViewWillBeginDragging(UIScrollView*) { }
    virtual void scrollViewDidEndDragging(UIScrollView*, bool /*willDecelerate*/) { }
    virtual void scrollViewDidEndDecelerating(UIScrollView*) { }
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView*) { }
};
