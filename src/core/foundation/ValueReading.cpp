#include "core/foundation/ValueReading.h"

#include "core/foundation/StringExt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

enum class Kind { None, Boolean, Signed, Unsigned, Real, Text };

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

std::optional<qint64> integerReading(const QVariant& value, qint64 min, qint64 max)
{
    switch (kindOf(value)) {
    case Kind::Boolean:
        return value.toBool() ? 1 : 0;
    case Kind::Signed:
        return std::clamp(value.toLongLong(), min, max);
    case Kind::Unsigned:
        return qint64(std::min(value.toULongLong(), quint64(max)));
    case Kind::Real: {
        const double real = std::trunc(value.toDouble());
        if (std::isnan(real))
            return 0;
        if (real <= double(min))
            return min;
        if (real >= double(max))
            return max;
        return qint64(real);
    }
    case Kind::Text:
        return std::clamp(StringExt::longLongValue(value.toString()), min, max);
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
    case Kind::Text:
        return StringExt::boolValue(value.toString());
    case Kind::None:
        break;
    }
    return std::nullopt;
}

std::optional<int> ValueReading::intValue(const QVariant& value)
{
    const auto reading = integerReading(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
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
        return StringExt::floatValue(value.toString());
    case Kind::None:
        break;
    }
    return std::nullopt;
}
