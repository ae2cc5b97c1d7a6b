#pragma once

#include "places/models/DovoDate.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// The month arithmetic of the calendar: which days the shown month's grid holds (with the
// days of the neighbouring months that fill its first and last weeks), and how far paging
// may go within the selectable window, which starts today and lasts `maxInterval` seconds
// counted as whole days (60, 100 or 360), so a daylight-saving change never moves a bound.
class DovoLogic : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedMonthNameAndYear READ selectedMonthNameAndYear NOTIFY selectedMonthNameAndYearChanged)
public:
    static constexpr double kDefaultMaxInterval = 8640000; // 100 days

    // initForDate:maxInterval:
    DovoLogic(const QDateTime& date, double maxInterval, QObject* parent = nullptr);
    // init: the present moment and the default window.
    explicit DovoLogic(QObject* parent = nullptr);

    QDateTime baseDate() const { return m_baseDate; }
    QDateTime fromDate() const { return m_fromDate; }
    QDateTime toDate() const { return m_toDate; }
    QList<DovoDate> daysInSelectedMonth() const { return m_daysInSelectedMonth; }
    QList<DovoDate> daysInFinalWeekOfPreviousMonth() const { return m_daysInFinalWeekOfPreviousMonth; }
    QList<DovoDate> daysInFirstWeekOfFollowingMonth() const { return m_daysInFirstWeekOfFollowingMonth; }
    bool canPrevious() const { return m_canPrevious; }
    bool canNext() const { return m_canNext; }
    // 00:00 of the window's last day.
    QDateTime lastDate() const { return m_lastDate; }
    double maxInterval() const { return m_maxInterval; }
    // "LLLL yyyy" of the shown month in the device's language.
    QString selectedMonthNameAndYear() const;

    void moveToMonthForDate(const QDateTime& date);
    void retreatToPreviousMonth();
    void advanceToFollowingMonth();
    // Works the shown days and the paging bounds out again from today (also after midnight).
    void recalculateVisibleDays();

    int numberOfDaysInPreviousPartialWeek() const;
    int numberOfDaysInFollowingPartialWeek() const;

    // Whole days of a window given in seconds.
    static int windowDays(double maxInterval);
    // The window's last day for a window starting today.
    static DovoDate lastDayOfWindow(double maxInterval);
    // The window rule: from today to the window's last day, both included.
    static bool isSelectable(const DovoDate& day, double maxInterval);

signals:
    void selectedMonthNameAndYearChanged(const QString& text);

private:
    void setBaseDate(const QDateTime& baseDate);
    QDate baseDay() const;

    QDateTime m_baseDate;
    QDateTime m_fromDate;
    QDateTime m_toDate;
    QList<DovoDate> m_daysInSelectedMonth;
    QList<DovoDate> m_daysInFinalWeekOfPreviousMonth;
    QList<DovoDate> m_daysInFirstWeekOfFollowingMonth;
    bool m_canPrevious = true;
    bool m_canNext = true;
    QDateTime m_lastDate;
    double m_maxInterval = kDefaultMaxInterval;
};
