#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// A day the date picker hands back and the forms keep: the moment it was made from, its
// calendar fields packed into one word (device calendar and zone), and a holiday name of at
// most two characters, empty for an ordinary day.
class HolidayDate
{
public:
    // initForDate:holiday: without a date: the present moment, every field 0.
    HolidayDate();
    // initForDate:holiday: with a date the fields are read from it; without one (invalid) the
    // value holds the present moment and 0 in every field.
    HolidayDate(const QDateTime& date, const QString& holiday);
    // initForDateString:holiday: "yyyy-MM-dd" in the device zone; a text that does not parse
    // gives the value without a date.
    HolidayDate(const QString& dateString, const QString& holiday);

    // Midnight of the day of a "yyyy-MM-dd" text in the device zone; invalid for any other text.
    static QDateTime parseDateString(const QString& dateString);
    // Nothing for nothing; the first two characters of a longer name.
    static QString formatHolidayTo2Len(const QString& holiday);
    // "%d" above 9, "0%d" otherwise.
    static QString formatTo2Len(int value);

    // The same moment n calendar days later (whole days in the device zone), an ordinary day.
    HolidayDate holidayDateAfterDays(int days) const;

    unsigned year() const { return a.year; }
    unsigned month() const { return a.month; }
    unsigned day() const { return a.day; }
    // 1 Sunday to 7 Saturday.
    unsigned week() const { return a.week; }
    QDateTime date() const { return m_date; }
    QString holiday() const { return m_holiday; }
    // The packed fields were read from a given date.
    bool hasFields() const { return a.month != 0; }

    QString dateString() const;
    QString yearString() const;
    QString monthString() const;
    QString dayString() const;
    QString weekString() const;
    // "%d年%d月%d日:%@".
    QString description() const;

    bool isHoliday() const { return !m_holiday.isEmpty(); }
    // A holiday from today to 100 days later, both included, counted in calendar days.
    bool isHolidayRecent() const;

    static constexpr int kRecentDays = 100;

private:
    void fill(const QDateTime& date);

    struct {
        unsigned month : 4;
        unsigned day : 5;
        unsigned year : 15;
        unsigned week : 7;
    } a{0, 0, 0, 0};
    QDateTime m_date;
    QString m_holiday;
};

Q_DECLARE_METATYPE(HolidayDate)
