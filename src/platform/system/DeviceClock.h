#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QTimeZone>
#include <QTimer>

#include <optional>

// The phone's clock, time zone and calendar settings: now, the device zone, the language
// and its first weekday. Calendar code reads them here and nowhere else, so one pin in a
// test serves every screen. A significant time change (the local date moved on, as at
// midnight, or the zone changed) is posted as the platform's notification.
class DeviceClock : public QObject
{
    Q_OBJECT
public:
    static const char* const kSignificantTimeChangeNotification; // "UIApplicationSignificantTimeChangeNotification"

    static DeviceClock* shared();

    static QDateTime now();
    static QTimeZone timeZone();
    static QLocale locale();
    static Qt::DayOfWeek firstWeekday();
    // The local date of now in the device zone.
    static QDate today();

    // Pins for tests; an invalid value (or nothing) gives the machine's own back. Each pin
    // that moves the local date or changes the zone reports a significant time change.
    static void setNowForTesting(const QDateTime& now);
    static void setTimeZoneForTesting(const QTimeZone& zone);
    static void setLocaleForTesting(const std::optional<QLocale>& locale);
    static void setFirstWeekdayForTesting(std::optional<Qt::DayOfWeek> weekday);
    static void unpinAllForTesting();

    // Grows by one at every significant time change, so caches can tell they are stale.
    quint64 significantChangeCount() const { return m_changeCount; }

signals:
    void significantTimeChange();

private:
    DeviceClock();
    // Looks at the local date and the zone and reports when either moved.
    void check();
    void arm();

    QTimer m_timer;
    QDate m_lastDate;
    QByteArray m_lastZone;
    quint64 m_changeCount = 0;
};
