/*
 * Reads loosely typed values out of string-keyed maps and writes such maps as URL queries. A
 * getter looks the key up, tests the stored type and then takes one of two routes: numbers go
 * through the shared conversion numberAs or a direct floating-point read, while texts go to the
 * StringExt parsers in the getters that accept them. A missing key yields an invalid QVariant,
 * which falls through to the same absent or zero result as an unsuitable type. The methods hold no
 * state and leave the dictionary unchanged.
 */
#include "core/foundation/DictionaryExt.h"

#include "core/foundation/StringExt.h"
#include "core/foundation/ValueText.h"

#include <cmath>
#include <limits>

namespace
{

bool isText(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

bool isReal(const QVariant& value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// An integer number's value as 64 bits, so that the narrowing casts below wrap like
// the phone's integer conversions.
quint64 integerBits(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return value.toULongLong();
    default:
        return static_cast<quint64>(value.toLongLong());
    }
}

// The value as an integer of type T when it is a number, else 0: integers wrap to the
// width, reals are truncated toward zero and saturate at T's limits (NaN gives 0).
template <typename T> T numberAs(const QVariant& value)
{
    if (!ValueText::isNumber(value))
        return T(0);
    if (!isReal(value))
        return static_cast<T>(integerBits(value));
    const double real = std::trunc(value.toDouble());
    if (std::isnan(real))
        return T(0);
    // The limits are tested before the cast because converting an out-of-range real to an integer
    // is undefined. As quint8, -5.0 gives 0 and 300.7 gives 255.
    if (real <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // The comparison must include equality: for 64-bit types the maximum rounds up as a double, to
    // 2^63 or 2^64, a value the type itself cannot hold.
    if (real >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(real);
}

} // namespace

QString DictionaryExt::valueText(const QVariant& value)
{
    if (ValueText::isNumber(value))
        return ValueText::stringFromNumber(value);
    // A value with no text form, such as a dictionary, comes out empty, so its key still appears
    // in the query with nothing after the "=".
    return value.toString();
}

QString DictionaryExt::queryString(const QVariantMap& dictionary)
{
    QString result;
    // QVariantMap iterates in ascending key order, so equal dictionaries give equal queries: b = 2
    // and a = 1 become "?a=1&b=2".
    for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
        // Every value is encoded, numbers included, so no server text can break the query.
        result += QLatin1Char('&') + StringExt::encodeString(it.key()) + QLatin1Char('=')
            + StringExt::encodeString(valueText(it.value()));
    }
    // Each pair was written with a leading "&"; turning the first one into "?" spares the loop a
    // special case.
    if (!result.isEmpty())
        result[0] = QLatin1Char('?');
    return result;
}

bool DictionaryExt::isNull(const QVariant& value)
{
    // The test is on the type, so a QVariant holding a null or empty QString is not null here.
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

QVariant DictionaryExt::objectNull2nilForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    if (isNull(value))
        return QVariant();
    // Only lists are dropped when empty; an empty dictionary or an empty text is returned as
    // stored.
    if ((value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        && value.toList().isEmpty())
        return QVariant();
    return value;
}

QVariant DictionaryExt::objectSafeForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    if (isNull(value))
        return QVariant();
    // Only a text stored directly under the key is unescaped; texts inside a list or dictionary
    // come back as they are.
    if (isText(value))
        return StringExt::unescape(value.toString());
    return value;
}

bool DictionaryExt::hasKey(const QVariantMap& dictionary, const QString& key)
{
    // A key holding the JSON null marker still counts as present, though objectNull2nilForKey
    // reports it absent.
    return !key.isNull() && dictionary.contains(key);
}

bool DictionaryExt::isDictionary(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

QVariantMap DictionaryExt::dictionaryForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    // The type test makes a missing key, a null marker and a list all read as an empty dictionary,
    // so nested lookups can be chained without checks.
    return isDictionary(value) ? value.toMap() : QVariantMap();
}

bool DictionaryExt::hasObject(const QVariantMap& dictionary, const QVariant& value)
{
    if (!value.isValid())
        return false;
    for (const QVariant& stored : dictionary) {
        // QVariant's == converts between numeric types; without the type test an int 5 would match
        // a double 5.0.
        if (stored.typeId() == value.typeId() && stored == value)
            return true;
    }
    return false;
}

QString DictionaryExt::stringForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    if (isText(value))
        return value.toString();
    if (ValueText::isNumber(value))
        return ValueText::stringFromNumber(value);
    return QString();
}

QString DictionaryExt::unescapeStringForKey(const QVariantMap& dictionary, const QString& key)
{
    return StringExt::unescape(stringForKey(dictionary, key));
}

qint8 DictionaryExt::charForKey(const QVariantMap& dictionary, const QString& key)
{
    // Integers and reals part ways beyond the range: 200 wraps to -56, while 200.0 saturates at
    // 127.
    return numberAs<qint8>(dictionary.value(key));
}

quint8 DictionaryExt::unsignedCharForKey(const QVariantMap& dictionary, const QString& key)
{
    return numberAs<quint8>(dictionary.value(key));
}

qint16 DictionaryExt::shortForKey(const QVariantMap& dictionary, const QString& key)
{
    return numberAs<qint16>(dictionary.value(key));
}

quint16 DictionaryExt::unsignedShortForKey(const QVariantMap& dictionary, const QString& key)
{
    return numberAs<quint16>(dictionary.value(key));
}

qint32 DictionaryExt::intForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    // Texts follow the parsing rules of StringExt, so the wrapping and saturation of numberAs
    // apply to stored numbers only.
    return isText(value) ? StringExt::intValue(value.toString()) : numberAs<qint32>(value);
}

quint32 DictionaryExt::unsignedIntForKey(const QVariantMap& dictionary, const QString& key)
{
    return numberAs<quint32>(dictionary.value(key));
}

qint32 DictionaryExt::longForKey(const QVariantMap& dictionary, const QString& key)
{
    // The result is 32 bits wide despite the name: an integer 3000000000 wraps to -1294967296.
    // longLongForKey keeps such values whole.
    return numberAs<qint32>(dictionary.value(key));
}

quint32 DictionaryExt::unsignedLongForKey(const QVariantMap& dictionary, const QString& key)
{
    return numberAs<quint32>(dictionary.value(key));
}

qint64 DictionaryExt::longLongForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    return isText(value) ? StringExt::longLongValue(value.toString()) : numberAs<qint64>(value);
}

quint64 DictionaryExt::unsignedLongLongForKey(const QVariantMap& dictionary, const QString& key)
{
    return numberAs<quint64>(dictionary.value(key));
}

float DictionaryExt::floatForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    if (isText(value))
        return StringExt::floatValue(value.toString());
    // A float has 24 bits of precision, so a large integer is rounded: 16777217 reads as 16777216.
    if (ValueText::isNumber(value))
        return isReal(value) ? value.toFloat() : static_cast<float>(value.toDouble());
    return 0.0f;
}

double DictionaryExt::doubleForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    if (isText(value))
        return StringExt::doubleValue(value.toString());
    if (ValueText::isNumber(value))
        return value.toDouble();
    return 0.0;
}

bool DictionaryExt::boolForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    if (isText(value))
        return StringExt::boolValue(value.toString());
    // Reals are compared untruncated, so 0.5 is true here although intForKey reads it as 0.
    if (isReal(value))
        return value.toDouble() != 0.0;
    // All 64 bits are tested; narrowing first would turn 256 into 0 in a byte and so into false.
    return ValueText::isNumber(value) && integerBits(value) != 0;
}

qint32 DictionaryExt::integerForKey(const QVariantMap& dictionary, const QString& key)
{
    const QVariant value = dictionary.value(key);
    return isText(value) ? StringExt::integerValue(value.toString()) : numberAs<qint32>(value);
}

quint32 DictionaryExt::unsignedIntegerForKey(const QVariantMap& dictionary, const QString& key)
{
    // An integer -1 wraps to 4294967295, but a real -1.0 saturates at 0, and a text gives 0 even
    // when it holds digits, unlike in integerForKey.
    return numberAs<quint32>(dictionary.value(key));
}
