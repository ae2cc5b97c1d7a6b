/*
 * Reads a loosely typed figure in yuan and gives it back as cents, as a double or as a float. All
 * the reading is done in cents; price divides its result by 100 and amountValue narrows that of
 * price, so the three accept and refuse the same input.
 */
#include "core/foundation/AmountReading.h"

#include <QLocale>

#include <cmath>

std::optional<double> AmountReading::price(const QVariant& value)
{
    const std::optional<qint64> fen = cents(value);
    if (!fen)
        return std::nullopt;
    // Going through whole cents removes float noise: 299.899994 becomes 29990 and comes back as
    // 299.9.
    return double(*fen) / 100.0;
}

std::optional<qint64> AmountReading::cents(const QVariant& value)
{
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&ok);
        break;
    case QMetaType::QString:
        // The C locale reads the dot as the decimal point whatever the user's settings; a text
        // with a currency sign fails and gives no value.
        number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        break;
    default:
        break;
    }
    if (!ok || !std::isfinite(number) || number < 0 || number > kLargest)
        return std::nullopt;
    return centsOf(number);
}

// Does no range check of its own; cents() calls it only after refusing negative, non-finite and
// too large numbers.
qint64 AmountReading::centsOf(double yuan)
{
    // 0.1 + 0.2 is 0.30000000000000004 and 299.9 as a float is 299.899994: both are meant to
    // the fen.
    return std::llround(yuan * 100.0);
}

std::optional<float> AmountReading::amountValue(const QVariant& value)
{
    const std::optional<double> yuan = price(value);
    if (!yuan)
        return std::nullopt;
    return float(*yuan);
}
