#pragma once

#include <QVariant>

#include <optional>

// Reads a stored value (a number, a boolean or a text) as the platform's number and
// text objects answer boolValue, intValue, longLongValue and floatValue: a text gives
// its leading number ("12abc" is 12, "abc" is 0), a real is cut toward zero, and
// results beyond the target range stop at its limits. Values with no such reading
// (absent, dates, data, lists, dictionaries) give nothing.
class ValueReading
{
public:
    static std::optional<bool> boolValue(const QVariant& value);
    static std::optional<int> intValue(const QVariant& value);
    static std::optional<qint64> longValue(const QVariant& value);
    static std::optional<float> floatValue(const QVariant& value);
};
