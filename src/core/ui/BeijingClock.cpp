#include "core/ui/BeijingClock.h"

#include "platform/system/BeijingTime.h"
#include "platform/system/DeviceClock.h"

QTimeZone BeijingClock::timeZone()
{
    return BeijingTime::zone();
}

// Read on a Beijing clock, so that its date and time are Beijing's too.
QDateTime BeijingClock::now()
{
    return DeviceClock::now().toTimeZone(BeijingTime::zone());
}

void BeijingClock::setNowForTesting(const QDateTime& now)
{
    DeviceClock::setNowForTesting(now);
}

QDateTime BeijingClock::beijingDateTime(const QDate& date, const QTime& time)
{
    return BeijingTime::at(date, time);
}
