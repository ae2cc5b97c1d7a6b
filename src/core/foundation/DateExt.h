#pragma once

#include <QDateTime>
#include <QString>

// Calendar readings, texts and shifts of an instant, in the Gregorian calendar and the device's local time zone.
// An invalid QDateTime stands for an absent date: readings give 0, texts absent, changes an invalid date.
class DateExt
{
public:
    // Calendar units; readings exist for Year to Weekday only, the others read 0.
    enum class Unit { Era, Year, Month, Day, Hour, Minute, Second, Weekday, WeekOfYear, Quarter, Nanosecond };

    static int component(const QDateTime& date, Unit unit);
    static int year(const QDateTime& date);
    static int month(const QDateTime& date);
    static int day(const QDateTime& date);
    static int hour(const QDateTime& date);
    static int minute(const QDateTime& date);
    static int second(const QDateTime& date);
    // 1 (Sunday) to 7 (Saturday).
    static int week(const QDateTime& date);

    // "%d", with a leading "0" when n is 9 or less ("00", "09", "10").
    static QString formatTo2Len(int n);
    static QString yearStr(const QDateTime& date);
    static QString monthStr(const QDateTime& date);
    static QString dayStr(const QDateTime& date);
    static QString hourStr(const QDateTime& date);
    static QString minuteStr(const QDateTime& date);
    static QString secondStr(const QDateTime& date);
    // "周日" to "周六".
    static QString weekStr(const QDateTime& date);
    // "周日" for 1 to "周六" for 7; the empty text for any other number.
    static QString weekNameForWeekday(int weekday);
    // hourStr + ":00".
    static QString intHourTimeStr(const QDateTime& date);

    // The date with its hour, minute or second replaced (fraction of a second dropped;
    // values outside the clock carry over into the next units); any other unit rebuilds
    // the date from its readings unchanged.
    static QDateTime setComponent(const QDateTime& date, Unit unit, int value);
    // The date at the clock time "H:m" or "H:m:s", then change2BeiJingDate; other texts
    // only shift; a null text returns the date unchanged.
    static QDateTime setTime(const QDateTime& date, const QString& text);
    // Plain seconds added: n x 86400 and n x 3600.
    static QDateTime dateAfterDay(const QDateTime& date, int n);
    static QDateTime dateAfterHour(const QDateTime& date, int n);
    // True when date is at least h hours after other.
    static bool compareWithDate(const QDateTime& date, const QDateTime& other, int h);
    // The date plus the device zone's UTC offset at that date minus China time's (+8 h):
    // a local clock reading becomes the instant Beijing clocks show it.
    static QDateTime change2BeiJingDate(const QDateTime& date);
};
