#pragma once

#include <QString>

// An amount of money as the screens show it: at most two decimals, trailing zeros dropped,
// never in exponent form ("12345.67", "99.5", "1000000").
class MoneyText
{
public:
    static QString text(double amount);
};
