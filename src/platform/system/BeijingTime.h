#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

// China's time (Asia/Shanghai): the services give every time in it and the app shows it so,
// whatever zone the machine runs in. Times the app reads from or shows to the user go
// through here, never through the machine's local time.
class BeijingTime
{
public:
    static QTimeZone zone();
    // The instant a Beijing clock shows as date and time; invalid without a date, at midnight
    // without a time.
    static QDateTime at(const QDate& date, const QTime& time);
    // A text in the given Qt format read as a Beijing clock reading; invalid when it is not one.
    static QDateTime read(const QString& text, const QString& format);
    // The instant in the given Qt format as a Beijing clock shows it; empty when it is invalid.
    static QString text(const QDateTime& instant, const QString& format);
};
