#pragma once

#include <QVariant>

#include <optional>

// An amount of money as a reply gives it: a number, or a text that is one number and
// nothing else. Negative, non-finite and far too large amounts are unreadable, so that
// they never show as "免费" or ¥0 and never reach a booking.
class AmountReading
{
public:
    // Beyond any rental or fee the services quote.
    static constexpr double kLargest = 100000000.0;

    static std::optional<float> amountValue(const QVariant& value);
};
