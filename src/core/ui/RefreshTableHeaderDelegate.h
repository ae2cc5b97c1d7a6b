#pragma once

#include "platform/base/Trackable.h"

class RefreshTableHeaderView;

// The list screen under a load-more footer.
class RefreshTableHeaderDelegate : public virtual Trackable
{
public:
    // The user let go past the threshold. Answers whether a page load started: false when no page is
    // left or a load already runs, so that the footer does not wait for an end that never comes.
    virtual bool refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView* view) = 0;
    virtual bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView* view) = 0;
};
