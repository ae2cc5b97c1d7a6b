#pragma once

#include <QDate>
#include <QDateTime>
#include <QHashFunctions>
#include <QMetaType>
#include <QString>

// A calendar day without a time: day, month and year packed into one 24-bit field. Days
// compare by their year, month and day only.
class DovoDate
{
public:
    DovoDate() = default;
    // initForDay:month:year:
    DovoDate(unsigned day, unsigned month, unsigned year);
    static DovoDate dateForDay(unsigned day, unsigned month, unsigned year) { return DovoDate(day, month, year); }
    // The day of the instant in the device's calendar and zone.
    static DovoDate dateFromNSDate(const QDateTime& date);
    static DovoDate fromQDate(const QDate& date);

    unsigned day() const { return a.day; }
    unsigned month() const { return a.month; }
    unsigned year() const { return a.year; }
    bool isValid() const { return toQDate().isValid(); }
    QDate toQDate() const
    {
        return QDate(static_cast<int>(a.year), static_cast<int>(a.month), static_cast<int>(a.day));
    }
    // 00:00 of the day in the device's calendar and zone.
    QDateTime NSDate() const;

    // Today as cached; taken anew after every significant time change of the device clock.
    static DovoDate today();
    bool isToday() const { return isEqual(today()); }

    // -1, 0 or 1 by year x 10000 + month x 100 + day.
    int compare(const DovoDate& other) const;
    bool isEqual(const DovoDate& other) const { return compare(other) == 0; }
    bool operator==(const DovoDate& other) const { return isEqual(other); }
    bool operator<(const DovoDate& other) const { return compare(other) < 0; }
    // "%u/%u/%u": month, day, year.
    QString description() const;

private:
    unsigned ordinal() const { return a.year * 10000 + a.month * 100 + a.day; }

    struct {
        unsigned month : 4;
        unsigned day : 5;
        unsigned year : 15;
    } a{0, 0, 0};
};

// The hash is the day, as days are mostly looked up within one month.
inline size_t qHash(const DovoDate& date, size_t seed = 0)
{
    return qHash(date.day(), seed);
}

Q_DECLARE_METATYPE(DovoDate)
