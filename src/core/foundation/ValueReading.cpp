/*
 * Turns a QVariant of unknown type into a bool, an integer or a float, and gives std::nullopt for
 * a type with no such reading. The value is first sorted by kindOf, and each kind then has its own
 * conversion. The two integer readers share integerReading and differ only in the limits they
 * pass. Texts are read from their start, so whatever follows the leading number does not matter.
 */
#include "core/foundation/ValueReading.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

enum class Kind { None, Boolean, Signed, Unsigned, Real, Text };

// The stored type alone decides, not the content: a null QString is still Text and reads as 0 or
// false, while an invalid QVariant is None and gives nothing.
Kind kindOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Kind::Signed;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return Kind::Unsigned;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Real;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::None;
    }
}

qsizetype skipBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Takes blanks, one optional sign and then ASCII digits up to the first other character. With int
// bounds "-12.9" gives -12 and "3000000000" stops at 2147483647.
qint64 leadingInteger(const QString& text, qint64 min, qint64 max)
{
    qsizetype i = skipBlanks(text);
    // The sign also picks the limit below: with int bounds it is 2147483648 after "-" and
    // 2147483647 otherwise.
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Accumulate the magnitude, stopping just past the limit so it cannot overflow.
    const quint64 limit = negative ? quint64(-(min + 1)) + 1 : quint64(max);
    quint64 magnitude = 0;
    for (; i < text.size() && isDigit(text.at(i)); ++i) {
        magnitude = magnitude * 10 + quint64(text.at(i).unicode() - '0');
        if (magnitude > limit)
            return negative ? min : max;
    }
    // Negating in unsigned arithmetic lets a magnitude of 2^63 become the lowest qint64 without
    // signed overflow.
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// The pattern cuts out the leading number before parsing, so an unfinished exponent is dropped:
// "12.5e" reads as 12.5. The C locale keeps "." as the decimal point whatever the device's
// language.
double leadingReal(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = pattern.match(text.mid(skipBlanks(text)));
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(0)) : 0.0;
}

std::optional<qint64> integerReading(const QVariant& value, qint64 min, qint64 max)
{
    switch (kindOf(value)) {
    case Kind::Boolean:
        return value.toBool() ? 1 : 0;
    case Kind::Signed:
        return std::clamp(value.toLongLong(), min, max);
    case Kind::Unsigned:
        // Compared as unsigned, because a value above the qint64 range would turn negative if read
        // as signed. For int, 4000000000 gives 2147483647.
        return qint64(std::min(value.toULongLong(), quint64(max)));
    case Kind::Real: {
        const double real = std::trunc(value.toDouble());
        // NaN would fail both comparisons below and reach the cast, which is undefined for it.
        if (std::isnan(real))
            return 0;
        if (real <= double(min))
            return min;
        // For qint64, double(max) rounds up to 2^63, so the test has to be >=: a real of exactly
        // that size no longer fits the cast.
        if (real >= double(max))
            return max;
        return qint64(real);
    }
    case Kind::Text:
        return leadingInteger(value.toString(), min, max);
    case Kind::None:
        break;
    }
    return std::nullopt;
}

} // namespace

std::optional<bool> ValueReading::boolValue(const QVariant& value)
{
    switch (kindOf(value)) {
    case Kind::Boolean:
        return value.toBool();
    case Kind::Signed:
        return value.toLongLong() != 0;
    case Kind::Unsigned:
        return value.toULongLong() != 0;
    case Kind::Real:
        return value.toDouble() != 0.0;
    case Kind::Text: {
        // "Y", "y", "T", "t" or a digit 1 to 9 after blanks, a sign and leading zeros.
        const QString text = value.toString();
        qsizetype i = skipBlanks(text);
        if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        while (i < text.size() && text.at(i) == QLatin1Char('0'))
            ++i;
        // Nothing but blanks, a sign and zeros, such as "-00", is false.
        if (i >= text.size())
            return false;
        const QChar c = text.at(i);
        // One character decides: "-007" is true, but "0.5" stops at the point and is false,
        // although the real 0.5 is true.
        return QStringLiteral("YyTt").contains(c) || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    }
    case Kind::None:
        break;
    }
    return std::nullopt;
}

std::optional<int> ValueReading::intValue(const QVariant& value)
{
    const auto reading = integerReading(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The reading already lies within int's limits, so the cast loses nothing.
    return reading ? std::optional<int>(int(*reading)) : std::nullopt;
}

std::optional<qint64> ValueReading::longValue(const QVariant& value)
{
    return integerReading(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

std::optional<float> ValueReading::floatValue(const QVariant& value)
{
    switch (kindOf(value)) {
    case Kind::Boolean:
    case Kind::Signed:
    case Kind::Unsigned:
    case Kind::Real:
        return float(value.toDouble());
    case Kind::Text:
        return float(leadingReal(value.toString()));
    case Kind::None:
        break;
    }
    return std::nullopt;
}
