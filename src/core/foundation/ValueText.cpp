/*
 * Produces the decimal text of numbers, either from a C++ type the caller names or from a QVariant
 * whose type stringFromNumber looks up. Integers go to QString::number, while float and double
 * share the template shortestText, which lays out the digits std::to_chars gives. stringFromNumber
 * sends booleans and reals through the typed methods, so both routes give the same text.
 */
#include "core/foundation/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// Renders the shortest round-trip digits of a real the way "%.15g" would lay them out.
template <typename Real> QString shortestText(Real value)
{
    // NaN and the infinities have no exponent to split off, so they must leave before the search
    // for 'e'.
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char buffer[64];
    // Without a precision, to_chars writes the fewest digits that read back to the same Real. That
    // is why float is not widened first: 0.1f gives "1e-01", but as a double it would give
    // "1.0000000149011612e-01".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr); // e.g. "-1.2345e+02"
    const auto e = scientific.find('e');
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string mantissa = scientific.substr(0, e);
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.erase(0, 1);
    // The digits without their point: -123.45 leaves "12345" here, with exponent 2.
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.')
            digits += c;
    }
    std::string text;
    // Exponents from -4 to 14 are laid out plainly: 0.0001 stays "0.0001", while 0.00001 becomes
    // "1e-05" and 1e15 becomes "1e+15".
    if (exponent < -4 || exponent >= 15) {
        text = digits.substr(0, 1);
        if (digits.size() > 1)
            text += '.' + digits.substr(1);
        char exponentText[16];
        // The sign is written on its own, hence std::abs. Two exponent digits are the minimum, not
        // the limit: 1e100 ends in "e+100".
        std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += exponentText;
    } else if (exponent < 0) {
        // The point is followed by one zero fewer than the exponent's size: 0.05 has digits "5"
        // and exponent -2, so a single zero goes between.
        text = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        // This many digits stand before the point. 100000 has digits "1" and exponent 5, so five
        // zeros are added; "12345" with exponent 2 splits into "123" and "45".
        const size_t integral = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integral) {
            text = digits + std::string(integral - digits.size(), '0');
        } else {
            text = digits.substr(0, integral) + '.' + digits.substr(integral);
        }
    }
    // The sign was cut off before the layout and returns last, so negative zero gives "-0".
    if (negative)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString ValueText::stringFromChar(qint8 value)
{
    // The argument is promoted to int, so 65 gives "65" and not the letter "A".
    return QString::number(value);
}
QString ValueText::stringFromUnsignedChar(quint8 value)
{
    return QString::number(value);
}
QString ValueText::stringFromShort(qint16 value)
{
    return QString::number(value);
}
QString ValueText::stringFromUnsignedShort(quint16 value)
{
    return QString::number(value);
}
QString ValueText::stringFromInt(qint32 value)
{
    return QString::number(value);
}
QString ValueText::stringFromUnsignedInt(quint32 value)
{
    return QString::number(value);
}
QString ValueText::stringFromLong(qint32 value)
{
    return QString::number(value);
}
QString ValueText::stringFromUnsignedLong(quint32 value)
{
    return QString::number(value);
}
QString ValueText::stringFromLongLong(qint64 value)
{
    return QString::number(value);
}
QString ValueText::stringFromUnsignedLongLong(quint64 value)
{
    return QString::number(value);
}
QString ValueText::stringFromFloat(float value)
{
    return shortestText(value);
}
QString ValueText::stringFromDouble(double value)
{
    return shortestText(value);
}
QString ValueText::stringFromInteger(qint32 value)
{
    return QString::number(value);
}
QString ValueText::stringFromUnsignedInteger(quint32 value)
{
    return QString::number(value);
}

QString ValueText::stringFromBOOL(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool ValueText::isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString ValueText::stringFromNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return stringFromBOOL(value.toBool());
    case QMetaType::Float:
        return stringFromFloat(value.toFloat());
    case QMetaType::Double:
        return stringFromDouble(value.toDouble());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // Read as unsigned, since a quint64 above the qint64 range would not survive the
        // toLongLong() below.
        return QString::number(value.toULongLong());
    default:
        // Only signed integers and values that are no number get here.
        return isNumber(value) ? QString::number(value.toLongLong()) : QString();
    }
}
