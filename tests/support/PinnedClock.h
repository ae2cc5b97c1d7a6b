#pragma once

#include "platform/system/DeviceClock.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

// Pins the device clock for the time of a test: a moment read in a zone, the zone itself,
// the language and the first weekday; everything is the machine's again afterwards.
class PinnedClock
{
public:
    explicit PinnedClock(const QDateTime& now, const QByteArray& zone = QByteArrayLiteral("Asia/Shanghai"),
        Qt::DayOfWeek firstWeekday = Qt::Sunday, const QLocale& locale = QLocale(QLocale::Chinese, QLocale::China))
    {
        DeviceClock::setLocaleForTesting(locale);
        DeviceClock::setFirstWeekdayForTesting(firstWeekday);
        DeviceClock::setTimeZoneForTesting(QTimeZone(zone));
        DeviceClock::setNowForTesting(now);
    }
    // Local noon of a day in the zone.
    PinnedClock(const QDate& day, const QByteArray& zone = QByteArrayLiteral("Asia/Shanghai"),
        Qt::DayOfWeek firstWeekday = Qt::Sunday)
        : PinnedClock(QDateTime(day, QTime(12, 0), QTimeZone(zone)), zone, firstWeekday)
    {
    }
    ~PinnedClock() { DeviceClock::unpinAllForTesting(); }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    // Moves the pinned moment, as the clock would move on.
    static void moveTo(const QDateTime& now) { DeviceClock::setNowForTesting(now); }
};
