#include "platform/system/DeviceClock.h"

#include "platform/base/NotificationCenter.h"
#include "platform/system/BeijingTime.h"

#include <QCoreApplication>

const char* const DeviceClock::kSignificantTimeChangeNotification = "UIApplicationSignificantTimeChangeNotification";

namespace
{
// The longest wait between two looks at the machine's clock: a zone change or a resume from
// sleep is noticed within it.
constexpr int kLookIntervalMs = 60 * 1000;

struct Pins {
    QDateTime now;
    QTimeZone zone;
    std::optional<QLocale> locale;
    std::optional<Qt::DayOfWeek> firstWeekday;
};

Pins& pins()
{
    static Pins value;
    return value;
}
} // namespace

DeviceClock::DeviceClock()
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        check();
        arm();
    });
    m_lastDate = today();
    m_lastZone = timeZone().id();
    arm();
}

DeviceClock* DeviceClock::shared()
{
    static DeviceClock* clock = new DeviceClock;
    return clock;
}

QDateTime DeviceClock::now()
{
    const QDateTime pinned = pins().now;
    return (pinned.isValid() ? pinned : QDateTime::currentDateTimeUtc()).toTimeZone(timeZone());
}

QTimeZone DeviceClock::timeZone()
{
    // The app's calendar is China's, as its services' is: a machine in another zone must not
    // move "today" or any day the app shows.
    const QTimeZone pinned = pins().zone;
    return pinned.isValid() ? pinned : BeijingTime::zone();
}

QLocale DeviceClock::locale()
{
    if (pins().locale)
        return *pins().locale;
    // A system that names no language (C or POSIX) gets the app's own, not English.
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::Chinese, QLocale::China) : system;
}

Qt::DayOfWeek DeviceClock::firstWeekday()
{
    return pins().firstWeekday.value_or(locale().firstDayOfWeek());
}

QDate DeviceClock::today()
{
    return now().date();
}

void DeviceClock::setNowForTesting(const QDateTime& now)
{
    pins().now = now;
    shared()->check();
}

void DeviceClock::setTimeZoneForTesting(const QTimeZone& zone)
{
    pins().zone = zone;
    shared()->check();
}

void DeviceClock::setLocaleForTesting(const std::optional<QLocale>& locale)
{
    pins().locale = locale;
}

void DeviceClock::setFirstWeekdayForTesting(std::optional<Qt::DayOfWeek> weekday)
{
    pins().firstWeekday = weekday;
}

void DeviceClock::unpinAllForTesting()
{
    pins() = Pins();
    shared()->check();
}

void DeviceClock::check()
{
    const QDate date = today();
    const QByteArray zone = timeZone().id();
    if (date == m_lastDate && zone == m_lastZone)
        return;
    m_lastDate = date;
    m_lastZone = zone;
    ++m_changeCount;
    emit significantTimeChange();
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kSignificantTimeChangeNotification));
}

void DeviceClock::arm()
{
    if (!QCoreApplication::instance())
        return;
    // Just after the next local midnight, or sooner to notice zone changes and sleeps.
    const QDateTime current = now();
    const QDateTime midnight = current.date().addDays(1).startOfDay(timeZone());
    const qint64 untilMidnight = current.msecsTo(midnight) + 50;
    m_timer.start(static_cast<int>(qBound(qint64(50), untilMidnight, qint64(kLookIntervalMs))));
}
