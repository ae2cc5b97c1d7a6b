/*
 * Computes the break days of a year and writes them as JSON. breaksOfYear walks the table, has
 * anchorOf find the date of each holiday, spreads the break around it and sorts the result. The
 * lunar dates combine two sources: ICU gives the approximate day, then newMoonNear fixes the first
 * day of the month. Moments are passed as milliseconds since the epoch and turned into days in
 * Beijing time, since the hour of a new moon or of the sun's passage there decides the date.
 */
#include "HolidayBreaks.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>

#include <unicode/ucal.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr qint64 kDayMs = 86400000;

double rad(double degrees)
{
    return degrees * kPi / 180.0;
}

enum class Anchor { Date, Lunar, Qingming };

// For 春节 the offset -1 and length 8 give the day before the first of the month up to its seventh
// day. A Qingming row leaves month and day at 0, as anchorOf does not read them.
struct Break {
    const char* name;
    Anchor anchor;
    int month; // Gregorian or lunar month of the holiday itself
    int day;
    int offset; // first day of the break relative to the holiday
    int length; // days of the break
};

// The usual breaks: the lunar new year from its eve, the golden weeks of May and October.
const Break kBreaks[] = {
    {"元旦", Anchor::Date, 1, 1, 0, 3},
    {"春节", Anchor::Lunar, 1, 1, -1, 8},
    {"清明节", Anchor::Qingming, 0, 0, 0, 3},
    {"劳动节", Anchor::Date, 5, 1, 0, 5},
    {"端午节", Anchor::Lunar, 5, 5, 0, 3},
    {"中秋节", Anchor::Lunar, 8, 15, 0, 3},
    {"国庆节", Anchor::Date, 10, 1, 0, 7},
};

const QTimeZone& beijing()
{
    static const QTimeZone zone(QByteArrayLiteral("Asia/Shanghai"));
    return zone;
}

qint64 beijingMidnight(const QDate& date)
{
    return date.startOfDay(beijing()).toMSecsSinceEpoch();
}

double normalizedDegrees(double degrees)
{
    // fmod keeps the sign, so -30 stays -30 and is lifted to 330 below; 725 becomes 5.
    const double value = std::fmod(degrees, 360.0);
    return value < 0 ? value + 360.0 : value;
}

QDate anchorOf(const Break& entry, int year)
{
    switch (entry.anchor) {
    case Anchor::Date:
        return QDate(year, entry.month, entry.day);
    case Anchor::Lunar:
        return HolidayBreaks::chineseDate(year, entry.month, entry.day);
    case Anchor::Qingming:
        return HolidayBreaks::qingming(year);
    }
    return QDate();
}

struct CalendarCloser {
    void operator()(UCalendar* calendar) const { ucal_close(calendar); }
};

} // namespace

QDate HolidayBreaks::chineseDate(int year, int month, int day)
{
    UErrorCode status = U_ZERO_ERROR;
    static const UChar kZone[] = u"Asia/Shanghai";
    std::unique_ptr<UCalendar, CalendarCloser> calendar(
        ucal_open(kZone, -1, "zh_CN@calendar=chinese", UCAL_DEFAULT, &status));
    if (U_FAILURE(status) || !calendar)
        return QDate();
    // The Chinese year under way in mid-year is the one that began in this Gregorian year.
    ucal_setMillis(calendar.get(), static_cast<UDate>(beijingMidnight(QDate(year, 7, 1))), &status);
    const int chineseYear = ucal_get(calendar.get(), UCAL_EXTENDED_YEAR, &status);
    // The year must be read before this: clearing drops the July moment, so that the date comes
    // only from the fields set below.
    ucal_clear(calendar.get());
    ucal_set(calendar.get(), UCAL_EXTENDED_YEAR, chineseYear);
    // ICU counts months from 0, so the fifth month is 4.
    ucal_set(calendar.get(), UCAL_MONTH, month - 1);
    ucal_set(calendar.get(), UCAL_IS_LEAP_MONTH, 0);
    ucal_set(calendar.get(), UCAL_DATE, day);
    ucal_set(calendar.get(), UCAL_HOUR_OF_DAY, 12);
    const UDate millis = ucal_getMillis(calendar.get(), &status);
    if (U_FAILURE(status))
        return QDate();
    // For day 15 this goes back 14 days to noon on ICU's first of the month and takes the new moon
    // nearest to it. If ICU is a day off, the same new moon is still found, as the next is over 29
    // days away; day 15 is then counted from its date.
    const QDate firstDay
        = QDateTime::fromMSecsSinceEpoch(newMoonNear(static_cast<qint64>(millis) - (day - 1) * kDayMs), beijing())
              .date();
    return firstDay.addDays(day - 1);
}

qint64 HolidayBreaks::newMoonNear(qint64 msecsSinceEpoch)
{
    // The true new moon of Meeus (Astronomical Algorithms, ch. 49): mean phase, periodic
    // terms and planetary arguments, good to well under a minute.
    const double julianDay = 2440587.5 + static_cast<double>(msecsSinceEpoch) / kDayMs;
    // k counts lunations from the new moon of January 2000: a moment 45 days after it gives 45 /
    // 29.53 = 1.52 and picks number 2. The rounding goes by the mean phase, so pass a moment close
    // to the new moon wanted.
    const double k = std::round((julianDay - 2451550.09766) / 29.530588861);
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = rad(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3);
    const double mp = rad(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
    const double f = rad(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
    const double node = rad(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);
    using std::sin;
    // These terms are in days: the first alone shifts the moment by up to 0.4072 day, almost ten
    // hours, enough to change the date.
    jde += -0.40720 * sin(mp) + 0.17241 * e * sin(m) + 0.01608 * sin(2 * mp) + 0.01039 * sin(2 * f)
        + 0.00739 * e * sin(mp - m) - 0.00514 * e * sin(mp + m) + 0.00208 * e * e * sin(2 * m)
        - 0.00111 * sin(mp - 2 * f) - 0.00057 * sin(mp + 2 * f) + 0.00056 * e * sin(2 * mp + m) - 0.00042 * sin(3 * mp)
        + 0.00042 * e * sin(m + 2 * f) + 0.00038 * e * sin(m - 2 * f) - 0.00024 * e * sin(2 * mp - m)
        - 0.00017 * sin(node) - 0.00007 * sin(mp + 2 * m) + 0.00004 * sin(2 * mp - 2 * f) + 0.00004 * sin(3 * m)
        + 0.00003 * sin(mp + m - 2 * f) + 0.00003 * sin(2 * mp + 2 * f) - 0.00003 * sin(mp + m + 2 * f)
        + 0.00003 * sin(mp - m + 2 * f) - 0.00002 * sin(mp - m - 2 * f) - 0.00002 * sin(3 * mp + m)
        + 0.00002 * sin(4 * mp);
    // Each row holds an angle in degrees at k = 0, its growth per lunation, its t squared part and
    // the amplitude in days; the largest, 0.000325, is about 28 seconds.
    const double planetary[][4] = {
        {299.77, 0.107408, -0.009173, 0.000325},
        {251.88, 0.016321, 0, 0.000165},
        {251.83, 26.651886, 0, 0.000164},
        {349.42, 36.412478, 0, 0.000126},
        {84.66, 18.206239, 0, 0.000110},
        {141.74, 53.303771, 0, 0.000062},
        {207.14, 2.453732, 0, 0.000060},
        {154.84, 7.306860, 0, 0.000056},
        {34.52, 27.261239, 0, 0.000047},
        {207.19, 0.121824, 0, 0.000042},
        {291.34, 1.844379, 0, 0.000040},
        {161.72, 24.198154, 0, 0.000037},
        {239.56, 25.513099, 0, 0.000035},
        {331.55, 3.592518, 0, 0.000023},
    };
    for (const auto& [base, perLunation, perT2, amplitude] : planetary)
        jde += amplitude * sin(rad(base + perLunation * k + perT2 * t2));
    // Dynamical time runs about 69 s ahead of the clocks in these years.
    const double universal = jde - 69.0 / 86400.0;
    return static_cast<qint64>(std::llround((universal - 2440587.5) * kDayMs));
}

double HolidayBreaks::solarLongitude(qint64 msecsSinceEpoch)
{
    // The low-precision solar position of Meeus (Astronomical Algorithms, ch. 25), good to
    // about 0.01 degree: a quarter of an hour of the sun's motion.
    const double julianDay = 2440587.5 + static_cast<double>(msecsSinceEpoch) / kDayMs;
    const double t = (julianDay - 2451545.0) / 36525.0;
    const double meanLongitude = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double anomaly = rad(357.52911 + 35999.05029 * t - 0.0001537 * t * t);
    // The equation of the centre, in degrees: how far the sun is ahead of or behind its mean
    // motion because the orbit is an ellipse.
    const double centre = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(anomaly)
        + (0.019993 - 0.000101 * t) * std::sin(2 * anomaly) + 0.000289 * std::sin(3 * anomaly);
    const double node = rad(125.04 - 1934.136 * t);
    return normalizedDegrees(meanLongitude + centre - 0.00569 - 0.00478 * std::sin(node));
}

QDate HolidayBreaks::qingming(int year)
{
    // The sun passes 15 degrees in early April; the day is the one whose Beijing midnight
    // lies before the passage and whose next midnight after it.
    for (QDate day(year, 3, 30); day <= QDate(year, 4, 10); day = day.addDays(1)) {
        // Testing only the next midnight is enough as the days are tried in order: with 14.6
        // degrees at the start of 5 April and 15.6 at the start of 6 April, the answer is 5 April.
        // The bound of 180 keeps an angle just short of 360 from counting as past 15.
        const double next = solarLongitude(beijingMidnight(day.addDays(1)));
        if (next >= 15.0 && next < 180.0)
            return day;
    }
    return QDate();
}

QList<HolidayDay> HolidayBreaks::breaksOfYear(int year)
{
    QList<HolidayDay> days;
    QSet<QDate> claimed;
    for (const Break& entry : kBreaks) {
        const QDate anchor = anchorOf(entry, year);
        if (!anchor.isValid())
            continue;
        for (int i = 0; i < entry.length; ++i) {
            const QDate day = anchor.addDays(entry.offset + i);
            // In 2020 中秋节 and 国庆节 both fell on 1 October: 中秋节 stands first in the table and takes
            // 1 to 3 October, leaving 4 to 7 to 国庆节. A break is not extended for the days it
            // loses.
            if (claimed.contains(day))
                continue;
            claimed.insert(day);
            days.append(HolidayDay{day, QString::fromUtf8(entry.name)});
        }
    }
    // Table order is not always date order: in 2025 中秋节 adds 6 to 8 October before 国庆节 adds 1 to
    // 5.
    std::stable_sort(
        days.begin(), days.end(), [](const HolidayDay& a, const HolidayDay& b) { return a.date < b.date; });
    return days;
}

// Joining the years keeps date order, as no break of the table reaches into another year. A first
// year after the last gives an empty list.
QList<HolidayDay> HolidayBreaks::breaksOfYears(int firstYear, int lastYear)
{
    QList<HolidayDay> days;
    for (int year = firstYear; year <= lastYear; ++year)
        days += breaksOfYear(year);
    return days;
}

QByteArray HolidayBreaks::replyText(const QList<HolidayDay>& days)
{
    QJsonArray data;
    for (const HolidayDay& day : days)
        data.append(QJsonObject{
            {QStringLiteral("d"), day.date.toString(QStringLiteral("yyyy-MM-dd"))}, {QStringLiteral("n"), day.name}});
    return QJsonDocument(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}
