#include "core/ui/BeijingClock.h"

#include "platform/system/DeviceClock.h"

QTimeZone BeijingClock::timeZone()
{
    return QTimeZone(QByteArrayLiteral("Asia/Shanghai"));
}

QDateTime BeijingClock::now()
{
    return DeviceClock::now().toUTC();
}

void BeijingClock::setNowForTesting(const QDateTime& now)
{
    DeviceClock::setNowForTesting(now);
}

QDateTime BeijingClock::beijingDateTime(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, timeZone());
}
