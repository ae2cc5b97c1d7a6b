#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <functional>

// Beijing time for the pickers. Its now is the device clock's, so one pin serves both.
class BeijingClock
{
public:
    static QTimeZone timeZone();
    // The current instant; the pinned one while a test has pinned it.
    static QDateTime now();
    // An invalid instant unpins the clock.
    static void setNowForTesting(const QDateTime& now);
    static QDateTime beijingDateTime(const QDate& date, const QTime& time);
};
