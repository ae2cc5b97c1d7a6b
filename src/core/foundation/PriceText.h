#pragma once

#include <QString>

// A price as the booking screens show it, by the one reading rule: "免费" only for a real 0,
// "价格待确认" for anything that is not an amount (NaN, negative, beyond any rental), else the
// currency and at most two decimals.
class PriceText
{
public:
    static QString shown(double yuan, const QString& currency);
    // The figure alone, 0 included ("1280", "99.5"), or "价格待确认".
    static QString figure(double yuan);
    // NaN, negative and far too large amounts are not prices.
    static bool isReadable(double yuan);
};
