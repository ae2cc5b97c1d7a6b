/*
 * Builds a picker day from an instant or a text, with its calendar fields read once in the device
 * zone. All constructors end in the one taking an instant, where fill() decides between real
 * fields and the dateless form. The text getters use the packed fields, except dateString(), which
 * formats the kept moment and so gives a real date even for a dateless value.
 */
#include "places/models/HolidayDate.h"

#include "core/foundation/DateExt.h"
#include "places/models/DovoDateAdditions.h"
#include "platform/system/DeviceClock.h"

#include <QRegularExpression>

HolidayDate::HolidayDate()
    : HolidayDate(QDateTime(), QString())
{
}

HolidayDate::HolidayDate(const QDateTime& date, const QString& holiday)
    : m_holiday(formatHolidayTo2Len(holiday))
{
    fill(date);
}

HolidayDate::HolidayDate(const QString& dateString, const QString& holiday)
    : HolidayDate(parseDateString(dateString), holiday)
{
}

void HolidayDate::fill(const QDateTime& date)
{
    if (!date.isValid()) {
        // The fields stay 0 here, and hasFields() relies on that to tell this value from one made
        // for today.
        m_date = DeviceClock::now();
        return;
    }
    m_date = date;
    const QDate day = DovoDateAdditions::cc_componentsForMonthDayAndYear(date);
    a.month = static_cast<unsigned>(day.month());
    a.day = static_cast<unsigned>(day.day());
    a.year = static_cast<unsigned>(day.year()) & 0x7FFFu;
    // Sunday turns from 7 into 7 % 7 + 1 = 1, Monday from 1 into 2 and Saturday from 6 into 7.
    a.week = static_cast<unsigned>(day.dayOfWeek() % 7 + 1); // Qt: Monday 1 .. Sunday 7
}

QDateTime HolidayDate::parseDateString(const QString& dateString)
{
    // Exactly "yyyy-MM-dd": "2025/10/01" or a date with a time is no day of this list.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (dateString.isNull() || !pattern.match(dateString).hasMatch())
        return QDateTime();
    // A text can fit the pattern and still name no day: "2025-02-30" gives an invalid QDate, which
    // beginningOfDay() passes on as an invalid instant.
    return DovoDateAdditions::beginningOfDay(QDate::fromString(dateString, QStringLiteral("yyyy-MM-dd")));
}

QString HolidayDate::formatHolidayTo2Len(const QString& holiday)
{
    if (holiday.isNull())
        return QString();
    return holiday.size() >= 3 ? holiday.left(2) : holiday;
}

QString HolidayDate::formatTo2Len(int value)
{
    return DateExt::formatTo2Len(value);
}

HolidayDate HolidayDate::holidayDateAfterDays(int days) const
{
    // Adding days in the device zone keeps the local clock time across a daylight-saving change,
    // where adding 86400 seconds a day would shift it.
    const QDateTime local = m_date.toTimeZone(DeviceClock::timeZone());
    return HolidayDate(local.addDays(days), QStringLiteral(""));
}

QString HolidayDate::dateString() const
{
    return m_date.toTimeZone(DeviceClock::timeZone()).toString(QStringLiteral("yyyy-MM-dd"));
}

QString HolidayDate::yearString() const
{
    return QString::number(year());
}

QString HolidayDate::monthString() const
{
    return formatTo2Len(static_cast<int>(month())) + QStringLiteral("月");
}

QString HolidayDate::dayString() const
{
    return formatTo2Len(static_cast<int>(day()));
}

QString HolidayDate::weekString() const
{
    return DateExt::weekNameForWeekday(static_cast<int>(week()));
}

QString HolidayDate::description() const
{
    return QStringLiteral("%1年%2月%3日:%4").arg(year()).arg(month()).arg(day()).arg(m_holiday);
}

bool HolidayDate::isHolidayRecent() const
{
    // Without the hasFields() check, a named value with no date would count as a holiday today,
    // since it holds the present moment.
    if (!isHoliday() || !hasFields())
        return false;
    // Calendar days are compared, not moments, so a holiday dated midnight today gives 0 and still
    // counts in the evening; yesterday gives -1 and is out.
    const qint64 ahead = DeviceClock::today().daysTo(DovoDateAdditions::cc_componentsForMonthDayAndYear(m_date));
    return ahead >= 0 && ahead <= kRecentDays;
}
