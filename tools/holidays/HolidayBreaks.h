#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// One day of a public holiday break and the holiday's name.
struct HolidayDay {
    QDate date;
    QString name;

    bool operator==(const HolidayDay& other) const = default;
};

// The mainland's public holiday breaks, worked out without any list from outside: the
// lunar festivals (春节, 端午节, 中秋节) from ICU's Chinese calendar, 清明节 from the sun's
// position, the others by date; each spread over the usual length of its break. ICU's lunar
// theory is some minutes off, enough to put a new moon just before midnight (6 February 2027)
// on the next day, so each lunar month starts on the day of its new moon worked out here.
class HolidayBreaks
{
public:
    // Every day of the year's breaks in date order; a day two breaks claim belongs to the
    // first break of the table.
    static QList<HolidayDay> breaksOfYear(int year);
    static QList<HolidayDay> breaksOfYears(int firstYear, int lastYear);
    // The holiday reply: {"success":true,"data":[{"d":"yyyy-MM-dd","n":name},...]}.
    static QByteArray replyText(const QList<HolidayDay>& days);

    // Day `day` of month `month` (1 to 12, never a leap month) of the Chinese year that
    // begins in the Gregorian year, as a date in Beijing; invalid when ICU cannot say.
    static QDate chineseDate(int year, int month, int day);
    // The day in Beijing on which the sun reaches 15 degrees of longitude (清明).
    static QDate qingming(int year);
    // The sun's apparent ecliptic longitude in degrees at a moment (milliseconds since the epoch).
    static double solarLongitude(qint64 msecsSinceEpoch);
    // The new moon nearest to a moment, in milliseconds since the epoch.
    static qint64 newMoonNear(qint64 msecsSinceEpoch);
};
