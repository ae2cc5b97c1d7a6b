#include "core/ui/BeijingClock.h"

namespace
{
QDateTime g_pinned;
}

QTimeZone BeijingClock::timeZone()
{
    return QTimeZone(QByteArrayLiteral("Asia/Shanghai"));
}

QDateTime BeijingClock::now()
{
    return g_pinned.isValid() ? g_pinned : QDateTime::currentDateTimeUtc();
}

void BeijingClock::setNowForTesting(const QDateTime& now)
{
    g_pinned = now;
}

QDateTime BeijingClock::beijingDateTime(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, timeZone());
}
