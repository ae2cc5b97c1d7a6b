#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// The price of one quote over a rental: a rate per day, dearer at weekends and on
// holidays, with insurance, service, overtime, one-way and other fees, member and card
// discounts. Rounded to whole yuan, as firms quote.
struct QuotePrice {
    // What the firm, the car, the city and the customer bring.
    struct Terms {
        double dailyRate = 0; // a weekday, before discounts
        double memberRate = 1; // factor of the membership level
        double discountRate = 1; // factor of a card discount on the rent
        int insurancePerDay = 0;
        int serviceFee = 0;
        int oneWayFee = 0; // only when returned in another city
        int afterHoursFee = 0; // per pick-up or return outside 08:30-18:30
        int otherShopFee = 0;
        int doorFee = 0;
        int mileagePerDay = 0; // 0 for unlimited
        int authorizedAmount = 0;
        float kmCost = 0;
        QList<QPair<QString, int>> otherCosts;
    };
    // One rental day ("ldt" 1 weekday, 2 weekend, 3 holiday) or the overtime hours (0).
    struct Day {
        QDate date;
        int kind = 1;
        int rent = 0;
        int insurance = 0;
        int mileage = 0;
    };

    int days = 0;
    QList<Day> dayList;
    int totalRent = 0; // after discounts
    int rentBack = 0; // what the card discount took off the rent
    int totalInsurance = 0;
    int totalService = 0;
    int totalOvertime = 0;
    int overtimePerHour = 0;
    int oneWay = 0;
    int otherCostSum = 0;
    int total = 0;
    Terms terms;

    // Rentals of less than a day count as one; up to 4 hours beyond whole days are charged
    // as overtime, more as a further day.
    static QuotePrice of(const Terms& terms, const QDateTime& rentTime, const QDateTime& returnTime);
    // 1 a weekday, 2 Saturday or Sunday, 3 a national holiday.
    static int kindOfDay(const QDate& date);
    static bool isAfterHours(const QTime& time);
};
