/*
 * Splits a rental into whole days and a few overtime hours and adds up what each part costs. Day
 * rents are rounded to whole yuan one at a time and then summed, and the card discount is applied
 * once to that sum. The total is built from amounts already rounded, so it equals the sum of its
 * parts.
 */
#include "QuotePrice.h"

#include <QTime>

#include <cmath>

namespace
{

constexpr int kGraceHours = 4;

int rounded(double amount)
{
    return static_cast<int>(std::lround(amount));
}

double dayFactor(int kind)
{
    switch (kind) {
    case 2:
        return 1.2;
    case 3:
        return 1.5;
    default:
        return 1.0;
    }
}

} // namespace

int QuotePrice::kindOfDay(const QDate& date)
{
    // New Year, Labour Day and the National Day week.
    const int month = date.month();
    const int day = date.day();
    if ((month == 1 && day == 1) || (month == 5 && day <= 3) || (month == 10 && day <= 7))
        return 3;
    return date.dayOfWeek() >= 6 ? 2 : 1;
}

bool QuotePrice::isAfterHours(const QTime& time)
{
    return time < QTime(8, 30) || time > QTime(18, 30);
}

QuotePrice QuotePrice::of(const Terms& terms, const QDateTime& rentTime, const QDateTime& returnTime)
{
    QuotePrice price;
    price.terms = terms;
    const qint64 minutes = qMax<qint64>(0, rentTime.secsTo(returnTime) / 60);
    const qint64 hours = (minutes + 59) / 60;
    qint64 days = hours / 24;
    qint64 overtimeHours = hours % 24;
    // Started hours count whole, so 52 hours are 2 days and 4 overtime hours, while 52 hours and 1
    // minute become 53 and then 3 days without overtime. A return before the pick-up gives 0
    // minutes and is still charged as one day.
    if (overtimeHours > kGraceHours || days == 0) {
        ++days;
        overtimeHours = 0;
    }
    price.days = static_cast<int>(days);

    const double rate = terms.dailyRate * terms.memberRate;
    int listRent = 0;
    for (int i = 0; i < price.days; ++i) {
        Day day;
        day.date = rentTime.date().addDays(i);
        day.kind = kindOfDay(day.date);
        day.rent = rounded(rate * dayFactor(day.kind));
        day.insurance = terms.insurancePerDay;
        day.mileage = terms.mileagePerDay;
        listRent += day.rent;
        price.dayList.append(day);
    }
    // Taken from the weekday rate whatever day the return falls on: a rate of 180 gives 30 an
    // hour.
    price.overtimePerHour = rounded(rate / 6);
    if (overtimeHours > 0) {
        Day overtime;
        overtime.date = returnTime.date();
        overtime.kind = 0;
        overtime.rent = static_cast<int>(overtimeHours) * price.overtimePerHour;
        price.dayList.append(overtime);
    }
    price.totalRent = rounded(listRent * terms.discountRate);
    // rentBack is the remainder, not a rounding of its own, so the two add up to the listed rent.
    price.rentBack = listRent - price.totalRent;
    price.totalInsurance = terms.insurancePerDay * price.days;
    price.totalService = terms.serviceFee;
    price.totalOvertime = static_cast<int>(overtimeHours) * price.overtimePerHour;
    // Each end is judged alone, so a rental can bear the fee twice; 08:30 and 18:30 themselves are
    // within hours.
    for (const QTime& time : {rentTime.time(), returnTime.time()}) {
        if (isAfterHours(time))
            price.totalOvertime += terms.afterHoursFee;
    }
    price.oneWay = terms.oneWayFee;
    for (const auto& [title, cost] : terms.otherCosts)
        price.otherCostSum += cost;
    price.total = price.totalRent + price.totalInsurance + price.totalService + price.totalOvertime + price.oneWay
        + price.otherCostSum;
    return price;
}
