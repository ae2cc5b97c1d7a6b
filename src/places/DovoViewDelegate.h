#pragma once

#include "places/models/DovoDate.h"
#include "platform/base/Trackable.h"

#include <optional>

// What the calendar's views ask of their controller: paging and the tapped day.
class DovoViewDelegate : public virtual Trackable
{
public:
    virtual void showPreviousMonth() = 0;
    virtual void showFollowingMonth() = 0;
    // The day of the tile now selected; nothing when no tile is.
    virtual void didSelectDate(const std::optional<DovoDate>& date) = 0;
};
