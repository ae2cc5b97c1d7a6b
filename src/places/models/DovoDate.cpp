/*
 * Converts instants and Qt dates to packed calendar days and back, with DovoDateAdditions
 * supplying the device zone both ways. An invalid input ends as the all-zero day, which in turn
 * gives an invalid instant. Today's value is shared by callers until the clock's change count
 * moves.
 */
#include "places/models/DovoDate.h"

#include "places/models/DovoDateAdditions.h"
#include "platform/system/DeviceClock.h"

// The masks cut without checking: month 17 is stored as 1, while month 13 fits and makes isValid()
// false.
DovoDate::DovoDate(unsigned day, unsigned month, unsigned year)
    : a{month & 0xFu, day & 0x1Fu, year & 0x7FFFu}
{
}

DovoDate DovoDate::dateFromNSDate(const QDateTime& date)
{
    return fromQDate(DovoDateAdditions::cc_componentsForMonthDayAndYear(date));
}

DovoDate DovoDate::fromQDate(const QDate& date)
{
    if (!date.isValid())
        return DovoDate();
    return DovoDate(
        static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.year()));
}

QDateTime DovoDate::NSDate() const
{
    return DovoDateAdditions::beginningOfDay(toQDate());
}

DovoDate DovoDate::today()
{
    static DovoDate cached;
    static quint64 takenAt = 0;
    static bool taken = false;
    const quint64 changes = DeviceClock::shared()->significantChangeCount();
    if (!taken || takenAt != changes) {
        cached = fromQDate(DeviceClock::today());
        takenAt = changes;
        taken = true;
    }
    return cached;
}

int DovoDate::compare(const DovoDate& other) const
{
    const unsigned mine = ordinal();
    const unsigned theirs = other.ordinal();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

QString DovoDate::description() const
{
    return QString::asprintf("%u/%u/%u", month(), day(), year());
}
