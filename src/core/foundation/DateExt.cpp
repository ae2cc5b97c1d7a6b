/*
 * Reads, formats and shifts instants through the device's local clock. Readings go through
 * component, which converts to local time first, and the text getters wrap those readings with a
 * validity test. Changes to the clock time go through setComponent, which rebuilds the date from
 * its local parts; setTime chains three such changes and then moves the result from device time to
 * Beijing time. There is no shared state, so the calls are independent of each other.
 */
#include "core/foundation/DateExt.h"

#include "core/foundation/StringExt.h"

#include <QStringList>

namespace
{

constexpr int kBeijingOffsetSeconds = 8 * 3600;

// The date's instant as a reading of the device's local clock.
QDateTime local(const QDateTime& date)
{
    return date.toLocalTime();
}

// Validity is tested on the date and not on the reading, because component gives 0 for an invalid
// date and that would print as "00".
QString readingText(const QDateTime& date, int reading)
{
    return date.isValid() ? DateExt::formatTo2Len(reading) : QString();
}

} // namespace

int DateExt::component(const QDateTime& date, Unit unit)
{
    if (!date.isValid())
        return 0;
    const QDateTime reading = local(date);
    switch (unit) {
    case Unit::Year:
        return reading.date().year();
    case Unit::Month:
        return reading.date().month();
    case Unit::Day:
        return reading.date().day();
    case Unit::Hour:
        return reading.time().hour();
    case Unit::Minute:
        return reading.time().minute();
    case Unit::Second:
        return reading.time().second();
    case Unit::Weekday:
        // Sunday goes 7 % 7 + 1 = 1, Monday 1 + 1 = 2 and Saturday 6 + 1 = 7, the numbering
        // weekNameForWeekday indexes by.
        return reading.date().dayOfWeek() % 7 + 1; // Qt: 1 Monday .. 7 Sunday
    default:
        return 0;
    }
}

int DateExt::year(const QDateTime& date)
{
    return component(date, Unit::Year);
}
int DateExt::month(const QDateTime& date)
{
    return component(date, Unit::Month);
}
int DateExt::day(const QDateTime& date)
{
    return component(date, Unit::Day);
}
int DateExt::hour(const QDateTime& date)
{
    return component(date, Unit::Hour);
}
int DateExt::minute(const QDateTime& date)
{
    return component(date, Unit::Minute);
}
int DateExt::second(const QDateTime& date)
{
    return component(date, Unit::Second);
}
int DateExt::week(const QDateTime& date)
{
    return component(date, Unit::Weekday);
}

QString DateExt::formatTo2Len(int n)
{
    return n <= 9 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

QString DateExt::yearStr(const QDateTime& date)
{
    return readingText(date, year(date));
}
QString DateExt::monthStr(const QDateTime& date)
{
    return readingText(date, month(date));
}
QString DateExt::dayStr(const QDateTime& date)
{
    return readingText(date, day(date));
}
QString DateExt::hourStr(const QDateTime& date)
{
    return readingText(date, hour(date));
}
QString DateExt::minuteStr(const QDateTime& date)
{
    return readingText(date, minute(date));
}
QString DateExt::secondStr(const QDateTime& date)
{
    return readingText(date, second(date));
}

QString DateExt::weekStr(const QDateTime& date)
{
    return date.isValid() ? weekNameForWeekday(week(date)) : QString();
}

QString DateExt::weekNameForWeekday(int weekday)
{
    static const char* const names[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    // The result here is empty but not null, whereas weekStr gives a null text for an invalid
    // date.
    if (weekday < 1 || weekday > 7)
        return QStringLiteral("");
    return QString::fromUtf8(names[weekday - 1]);
}

QString DateExt::intHourTimeStr(const QDateTime& date)
{
    if (!date.isValid())
        return QString();
    // The minutes are cut off, not rounded: 14:59 gives "14:00".
    return hourStr(date) + QStringLiteral(":00");
}

QDateTime DateExt::setComponent(const QDateTime& date, Unit unit, int value)
{
    if (!date.isValid())
        return QDateTime();
    const QDateTime reading = local(date);
    // Held in 64 bits so that an int value of whatever size can be multiplied by 3600 below
    // without overflow.
    qint64 hours = reading.time().hour();
    qint64 minutes = reading.time().minute();
    qint64 seconds = reading.time().second();
    switch (unit) {
    case Unit::Hour:
        hours = value;
        break;
    case Unit::Minute:
        minutes = value;
        break;
    case Unit::Second:
        seconds = value;
        break;
    default:
        break;
    }
    // The clock reading rebuilt from its parts; overflowing parts carry into the day.
    const qint64 total = hours * 3600 + minutes * 60 + seconds;
    // Hour 25 on a reading of 10:30:00 gives 91800 seconds: one day and 5400 seconds, so 01:30 on
    // the next day.
    qint64 days = total / 86400;
    qint64 rest = total % 86400;
    // Division truncates toward zero, so a negative total leaves a negative rest. Hour -1 at 0
    // minutes gives -3600, which becomes 82800 with one day less: 23:00 on the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // The rest is now between 0 and 86399, so addSecs cannot wrap past midnight and lose a day.
    return QDateTime(reading.date().addDays(days), QTime(0, 0).addSecs(static_cast<int>(rest)), Qt::LocalTime);
}

QDateTime DateExt::setTime(const QDateTime& date, const QString& text)
{
    // Only a null text leaves the date alone; an empty one splits into a single part and takes the
    // shift below.
    if (text.isNull())
        return date;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2 && parts.size() != 3)
        return change2BeiJingDate(date);
    // Hour, minute, second must run in this order, since each step may carry upward. "9:75"
    // becomes 9:00 plus 75 minutes, 10:15; setting the hour last would overwrite that carry and
    // give 9:15.
    QDateTime result = setComponent(date, Unit::Hour, StringExt::intValue(parts.at(0)));
    result = setComponent(result, Unit::Minute, StringExt::intValue(parts.at(1)));
    result = setComponent(result, Unit::Second, parts.size() == 3 ? StringExt::intValue(parts.at(2)) : 0);
    // On a device at UTC+9, "10:00" is first 10:00 local and then one hour later, 11:00 local,
    // which is 10:00 in Beijing.
    return change2BeiJingDate(result);
}

QDateTime DateExt::dateAfterDay(const QDateTime& date, int n)
{
    // Widened before multiplying, because 86400 times more than 24855 days overflows an int.
    // Across a daylight saving change the local hour moves, as a day is a fixed count of seconds
    // here.
    return date.isValid() ? date.addSecs(qint64(n) * 86400) : QDateTime();
}

QDateTime DateExt::dateAfterHour(const QDateTime& date, int n)
{
    return date.isValid() ? date.addSecs(qint64(n) * 3600) : QDateTime();
}

bool DateExt::compareWithDate(const QDateTime& date, const QDateTime& other, int h)
{
    if (!date.isValid() || !other.isValid())
        return false;
    // Equality counts as reached: 12:00 against 10:00 with h = 2 is true, one millisecond earlier
    // is false.
    return date.toMSecsSinceEpoch() >= dateAfterHour(other, h).toMSecsSinceEpoch();
}

QDateTime DateExt::change2BeiJingDate(const QDateTime& date)
{
    if (!date.isValid())
        return QDateTime();
    // The offset is taken at this very date, so daylight saving in the device's zone is included.
    const int deviceOffset = local(date).offsetFromUtc();
    return date.addSecs(deviceOffset - kBeijingOffsetSeconds);
}
