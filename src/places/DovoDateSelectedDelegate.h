#pragma once

#include "platform/base/Trackable.h"

#include <QDateTime>

// Told the day the user chose in the calendar, as 00:00 of that day.
class DovoDateSelectedDelegate : public virtual Trackable
{
public:
    virtual void didSelectedDate(const QDateTime& date) = 0;
};
