#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// An amount of money as a reply gives it: a number, or a text that is one number and
// nothing else. Negative, non-finite and far too large amounts are unreadable, so that
// they never show as "免费" or ¥0 and never reach a booking or a payment.
class AmountReading
{
public:
    // Beyond anything a rental, a chauffeur or a fee costs.
    static constexpr double kLargest = 10000000.0;
    // What a screen shows in place of an amount it cannot read.
    static QString unreadableText() { return QStringLiteral("价格待确认"); }

    // The amount in yuan, kept to the fen (two decimals), or nothing when unreadable.
    static std::optional<double> price(const QVariant& value);
    // The same amount in fen, for comparing and for sending without float rounding.
    static std::optional<qint64> cents(const QVariant& value);
    static qint64 centsOf(double yuan);
    // As price(), for the quote models that keep amounts as float.
    static std::optional<float> amountValue(const QVariant& value);
};
