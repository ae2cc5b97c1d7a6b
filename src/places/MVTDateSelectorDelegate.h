#pragma once

#include "places/models/HolidayDate.h"
#include "platform/base/Trackable.h"

#include <optional>

// Adopted by the screens that hold dates: they open the date picker and keep its choice.
class MVTDateSelectorDelegate : public virtual Trackable
{
public:
    // The client makes the picker with its window, sets itself as delegate and pushes it.
    virtual void willBeginSelectDate(const std::optional<HolidayDate>& date, int type) = 0;
    // The day chosen, with the picker's type.
    virtual void didSelectedHolidayDate(const HolidayDate& date, int type) = 0;
};
